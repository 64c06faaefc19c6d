#include "program_dir.h"

#include <QCoreApplication>

namespace common {

ProgramDir ProgramDir::ofExecutable() {
    return ProgramDir(QCoreApplication::applicationDirPath());
}

} // namespace common
