/*
 * Starts the editor: installs font aliases, translations, icons, popup access and access keys
 * around the QApplication. It then looks for the program's data folder with the shipped setup and
 * printer files; when that fails it shows the failure and exits with code 1 before any window
 * exists. Otherwise it builds the main window on the prompter, shell, process control and folder,
 * shows it through WindowPlacement under 主窗口 and starts it with the command-line arguments.
 */
#include "common/platform/access_keys.h"
#include "common/platform/accessible_popups.h"
#include "common/platform/app_control.h"
#include "common/platform/data_folder.h"
#include "common/platform/font_aliases.h"
#include "common/platform/icon_theme.h"
#include "common/platform/translations.h"
#include "common/platform/window_placement.h"
#include "telmiro/editor/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    common::useShippedFontAliases();
    QApplication app(argc, argv);
    // The organization and application names are where QSettings and Qt's standard paths look for
    // this program.
    QApplication::setOrganizationName(QStringLiteral("Telmiro"));
    QApplication::setApplicationName(QStringLiteral("telmiro"));
    common::installChineseTranslations(app);
    common::useShippedIconTheme();
    common::installPopupAccess();
    common::installAccessKeys();

    common::DialogPrompter prompter;
    // Installed read-only, the envelope and printer settings and the template library live in a data folder.
    const common::ShippedData shipped{{QStringLiteral("SETUP.INI"), QStringLiteral("PRINTER.INI")},
                                      {QStringLiteral("数据")}};
    QString failure;
    const auto dir = common::runningProgramDir(
        common::dataFolderPlace(QStringLiteral("telmiro"), QStringLiteral("Telmiro")), shipped, &failure);
    if (!dir) {
        prompter.message(failure, QStringLiteral("错误"), common::MessageIcon::Critical);
        return 1;
    }
    common::DesktopShell shell;
    common::ProcessControl control;
    telmiro::MainWindow window(prompter, shell, control, *dir);
    // The prompter exists before the window so the folder failure above can be shown; it takes the
    // window as parent only once the window exists.
    prompter.setParent(&window);
    common::WindowPlacement placement(window);
    placement.show(QStringLiteral("主窗口"));
    // mid(1) drops the program path, so start receives only the user's arguments.
    window.start(QApplication::arguments().mid(1));
    return app.exec();
}
