#pragma once

#include "common/platform/program_dir.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace common {
class Prompter;
}

namespace corvel {

class ScanDevice;

// Opens "数码设备文件扫描" for a document and gives the list entries of the scans it attached.
using ScanOpener =
    std::function<QStringList(QWidget* parent, const QString& edocFolder, const QString& registrationNumber)>;

// Every visit uses the same device, which stays open between visits; runModal is read at each visit.
ScanOpener scanWindowOpener(ScanDevice& device, common::Prompter& prompter, const common::ProgramDir& dir,
                            const std::function<int(QDialog&)>& runModal);

} // namespace corvel
