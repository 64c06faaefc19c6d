#pragma once

#include "corvel/core/corvel_context.h"

#include <QWidget>

class QLineEdit;

namespace corvel {

// Tab "预设内容": the preset texts of the incoming form.
class PresetTab : public QWidget {
    Q_OBJECT
public:
    explicit PresetTab(CorvelContext& context, QWidget* parent = nullptr);

signals:
    void closeRequested();

private:
    CorvelContext& context_;
    QLineEdit* proposal_;
    QLineEdit* instructions_;
    QLineEdit* outcome_;
};

} // namespace corvel
