/*
 * Program entry: sets up fonts, translations, icons, popup access and access keys, then finds or
 * prepares the data folder holding the registry database and the document folders. It builds the
 * shared CorvelContext from the database, prompter, clock, shell and process control, and hands it
 * to MainWindow. MainWindow's start opens the registry and runs the login before the event loop
 * begins.
 */
#include "common/platform/access_keys.h"
#include "common/platform/accessible_popups.h"
#include "common/platform/data_folder.h"
#include "common/platform/font_aliases.h"
#include "common/platform/icon_theme.h"
#include "common/platform/translations.h"
#include "corvel/app/main_window.h"
#include "corvel/db/database_password.h"
#include "corvel/db/registry_db.h"
#include "corvel/scan/sane_device.h"
#include "corvel/scan/scan_opener.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // This runs before the QApplication exists.
    common::useShippedFontAliases();
    QApplication app(argc, argv);
    // The organization and application names are set before anything reads per-user settings
    // through QSettings.
    QApplication::setOrganizationName(QStringLiteral("Corvel"));
    QApplication::setApplicationName(QStringLiteral("corvel"));
    common::installChineseTranslations(app);
    common::useShippedIconTheme();
    common::installPopupAccess();
    common::installAccessKeys();

    common::DialogPrompter prompter;
    // Installed read-only, the registry, settings, templates and document folders live in a data folder.
    const common::ShippedData shipped{{QStringLiteral("swdata.mdb")},
                                      {QStringLiteral("mb"), QStringLiteral("backup"),
                                       QStringLiteral("收文电子版"), QStringLiteral("发文电子版"),
                                       QStringLiteral("图像文件")}};
    QString failure;
    const auto dir = common::runningProgramDir(
        common::dataFolderPlace(QStringLiteral("corvel"), QStringLiteral("Corvel")), shipped, &failure);
    // Without a data folder nothing can run: the reason is shown and the program ends with status
    // 1.
    if (!dir) {
        prompter.message(failure, QStringLiteral("温馨提示"), common::MessageIcon::Critical);
        return 1;
    }

    corvel::RegistryDb db;
    common::SystemClock clock;
    common::DesktopShell shell;
    common::ProcessControl control;
    corvel::CorvelContext context{db, prompter, clock, shell, control, *dir, corvel::databasePassword()};
    // The scanner stays with the program between visits of the scanning window.
    corvel::SaneScanDevice scanner;
    context.scanImages = corvel::scanWindowOpener(scanner, prompter, context.dir, context.runModal);

    corvel::MainWindow window(context);
    prompter.setParent(&window);
    // When start fails, because opening failed or the login was not accepted, the program returns
    // 0 without entering the event loop.
    if (!window.start())
        return 0;
    window.showAtRememberedSize();
    return app.exec();
}
