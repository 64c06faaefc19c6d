#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace corvel {

// Tab "其他设置": print fonts, the number flag and the two start-up flags of peizi.ini.
class OtherSettingsTab : public QWidget {
    Q_OBJECT
public:
    OtherSettingsTab(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

signals:
    void closeRequested();

private:
    struct FontLabels {
        QLabel* name;
        QLabel* size;
    };
    QWidget* fontGroup(const QString& caption, const QString& prefix, const QString& button,
                       const QString& name, int size, FontLabels& labels);
    void chooseFont(const FontLabels& labels, const QString& caption);
    void save();

    CorvelContext& context_;
    AppState& state_;
    FontLabels title_{};
    FontLabels body_{};
    QCheckBox* printNumber_;
    QCheckBox* showShortcut_;
    QCheckBox* standAlone_;
};

} // namespace corvel
