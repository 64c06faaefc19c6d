#include "corvel/scan/scan_attach.h"

#include "corvel/widgets/edoc_files.h"
#include "corvel/scan/scan_files.h"
#include "corvel/scan/scan_log.h"

#include <QFile>

namespace corvel {

ScanAttachment attachScans(const QString& scanFolder, const QString& edocFolder,
                           const QString& registrationNumber) {
    const QStringList scans = scanFiles(scanFolder);
    const EdocCopies copies = copyEdocs(edocFolder, scans, [&registrationNumber](const QString& scan, int) {
        return incomingEdocEntry(registrationNumber, scan);
    });
    for (const QString& scan : scans) {
        if (copies.failed.contains(scan))
            qCWarning(corvelScan) << "cannot copy scan" << scan << "to" << edocFolder;
        // A scan that stayed would be attached again on the next visit.
        else if (!QFile::remove(scan))
            qCWarning(corvelScan) << "scan copied but not removed:" << scan;
    }
    return {copies.entries, copies.failed};
}

} // namespace corvel
