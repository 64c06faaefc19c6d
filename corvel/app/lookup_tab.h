#pragma once

#include "corvel/core/corvel_context.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace corvel {

// Tab "来文单位及承办单位设置": the editor of the lookup lists.
class LookupTab : public QWidget {
    Q_OBJECT
public:
    explicit LookupTab(CorvelContext& context, QWidget* parent = nullptr);

    void fillList();

signals:
    void closeRequested();

private:
    void entrySelected();

    CorvelContext& context_;
    QComboBox* category_;
    QTreeWidget* list_;
    QLineEdit* text_;
    // The entry last selected in the list shown now.
    std::optional<QString> selected_;
};

} // namespace corvel
