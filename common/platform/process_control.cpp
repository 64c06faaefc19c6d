/*
 * exit ends the process at once through std::exit; restart first launches a detached copy of the
 * same executable without arguments, then exits with 0.
 */
#include "app_control.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>

namespace common {

void ProcessControl::exit(int code) {
    std::exit(code);
}

void ProcessControl::restart() {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    std::exit(0);
}

} // namespace common
