// Registers documents on a registry as a clerk at a workstation would, each under the next number of its
// class as the store decides it: register_child <address> <password> <count> <workstation>. Exits 0 once
// all are stored, each at the first attempt.
#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/numbering.h"
#include "support/scripted_prompter.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    corvel::RegistryDb db;
    if (!db.open(args[1], args[2]))
        return 3;
    db.auditActor().workstation = args[4];
    corvel::AppState state;
    if (!corvel::loadBaseInfo(db, state))
        return 3;
    testing_support::ScriptedPrompter prompter;
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        corvel::IncomingRecord record;
        record.sender = args[4];
        record.docNumber = QStringLiteral("%1-%2").arg(args[4]).arg(i);
        record.title = QStringLiteral("并发登记");
        record.copies = QStringLiteral("1");
        record.number = corvel::nextIncomingNumber(db, corvel::IncomingClassId::Handling, state.year,
                                                   state.handlingStart, prompter);
        const corvel::NumberBasis basis{corvel::IncomingClassId::Handling, state.year, state.handlingStart};
        if (corvel::registerIncoming(db, basis, record) != corvel::StoreResult::Saved)
            return 1;
    }
    return 0;
}
