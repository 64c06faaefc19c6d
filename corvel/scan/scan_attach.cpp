#include "corvel/scan/scan_attach.h"

#include "corvel/scan/scan_files.h"
#include "corvel/scan/scan_log.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace corvel {

namespace {

// The largest page number of the scans attached under the registration number (number + page + ".bmp").
qint64 lastAttachedPage(const QString& edocFolder, const QString& registrationNumber) {
    qint64 last = 0;
    const QStringList names =
        QDir(edocFolder).entryList({registrationNumber + QStringLiteral("*.bmp")}, QDir::Files);
    for (const QString& name : names)
        last = std::max(last, leadingNumber(name.mid(registrationNumber.size())));
    return last;
}

} // namespace

EdocCopies attachScans(const QString& scanFolder, const QString& edocFolder,
                       const QString& registrationNumber) {
    const QStringList scans = scanFiles(scanFolder);
    // Pages go on from those a visit before attached, so no scan takes another's name.
    const qint64 last = lastAttachedPage(edocFolder, registrationNumber);
    const EdocCopies copies = copyEdocs(edocFolder, scans, [&](const QString&, int k) {
        return incomingEdocEntry(registrationNumber, QString::number(last + k + 1) + QStringLiteral(".bmp"));
    });
    for (const QString& scan : scans) {
        if (copies.failed.contains(scan) || copies.refused.contains(scan))
            qCWarning(corvelScan) << "cannot copy scan" << scan << "to" << edocFolder;
        // A scan that stayed would be attached again on the next visit.
        else if (!QFile::remove(scan))
            qCWarning(corvelScan) << "scan copied but not removed:" << scan;
    }
    return copies;
}

} // namespace corvel
