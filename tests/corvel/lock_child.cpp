// Another workstation holding a registry file: takes its exclusive lock (no other connection reads or
// writes), says "locked" on standard output, holds the lock for the given time and lets go:
// lock_child <file> <password> <milliseconds>.
#include "corvel/db/sqlcipher_engine.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    corvel::SqlCipherEngine engine;
    if (engine.open(args[1], args[2]) != corvel::DbError::None)
        return 3;
    if (!engine.executeScript(QStringLiteral("BEGIN EXCLUSIVE")))
        return 4;
    std::puts("locked");
    std::fflush(stdout);
    QThread::msleep(args[3].toULong());
    return engine.commit() ? 0 : 5;
}
