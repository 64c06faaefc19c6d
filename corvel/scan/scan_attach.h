#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

struct ScanAttachment {
    QStringList entries; // the list entries of the scans moved, in order
    QStringList failed;  // the scans that could not be copied; they stay where they were
};

// Moves every *.bmp of the scan folder into the electronic-document folder as the registration number
// followed by the scan's file name. A scan is deleted only once its copy is complete.
ScanAttachment attachScans(const QString& scanFolder, const QString& edocFolder,
                           const QString& registrationNumber);

} // namespace corvel
