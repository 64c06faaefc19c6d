#pragma once

#include "corvel/app/path_config_window.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace corvel {

// Tab "其他设置": print fonts, the number flag, the two start-up flags of peizi.ini, the template choice
// and the path windows.
class OtherSettingsTab : public QWidget {
    Q_OBJECT
public:
    OtherSettingsTab(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

signals:
    void closeRequested();
    // The template choice was stored; the main window applies it.
    void templateChoiceSaved(TemplateChoice choice);
    // A path window asked to start the program anew.
    void restartRequested();

private:
    struct FontLabels {
        QLabel* name;
        QLabel* size;
    };
    QWidget* fontGroup(const QString& caption, const QString& prefix, const QString& button,
                       const QString& name, int size, FontLabels& labels);
    void chooseFont(const FontLabels& labels, const QString& caption);
    void save();
    QWidget* templateGroup();
    QWidget* pathButtons();
    void saveTemplateChoiceClicked();
    void openPathWindow(PathSetting setting);

    CorvelContext& context_;
    AppState& state_;
    FontLabels title_{};
    FontLabels body_{};
    QCheckBox* printNumber_;
    QCheckBox* showShortcut_;
    QCheckBox* standAlone_;
    QRadioButton* enhanced_ = nullptr;
};

} // namespace corvel
