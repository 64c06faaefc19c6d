#include "common/platform/font_aliases.h"
#include "common/platform/icon_theme.h"
#include "common/platform/translations.h"
#include "corvel/app/main_window.h"
#include "corvel/db/database_password.h"
#include "corvel/db/registry_db.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    common::useShippedFontAliases();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvel"));
    QApplication::setApplicationName(QStringLiteral("corvel"));
    common::installChineseTranslations(app);
    common::useShippedIconTheme();

    corvel::RegistryDb db;
    common::DialogPrompter prompter;
    common::SystemClock clock;
    common::DesktopShell shell;
    common::ProcessControl control;
    corvel::CorvelContext context{
        db, prompter, clock, shell, control, common::ProgramDir::ofExecutable(), corvel::databasePassword()};

    corvel::MainWindow window(context);
    prompter.setParent(&window);
    if (!window.start())
        return 0;
    window.showAtRememberedSize();
    return app.exec();
}
