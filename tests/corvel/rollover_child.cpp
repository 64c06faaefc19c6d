// Runs a year rollover on a registry and kills itself at the stage named on the command line, as a power
// cut or a killed process would end it: rollover_child <program folder> <password> <stage number>.
#include "corvel/admin/year_rollover.h"
#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/db/registry_db.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const common::ProgramDir dir(args[1]);
    corvel::RegistryDb db;
    if (!db.open(dir.file(QStringLiteral("swdata.mdb")), args[2]))
        return 3;
    corvel::AppState state;
    if (!corvel::loadBaseInfo(db, state))
        return 3;
    const int killAt = args[3].toInt();
    const corvel::NewYear values{QStringLiteral("新单位"), QStringLiteral("2027"), QStringLiteral("1"),
                                 QStringLiteral("1"), QStringLiteral("1")};
    const auto outcome =
        corvel::rollOverYear(db, dir, args[2], state, values, QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3)),
                             [killAt](corvel::RolloverStage at) {
                                 if (int(at) == killAt)
                                     std::raise(SIGKILL);
                                 return true;
                             });
    return outcome == corvel::RolloverOutcome::Done ? 0 : 1;
}
