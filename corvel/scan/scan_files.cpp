/*
 * Lists, orders, numbers and saves scanned *.bmp pages. scanFiles lists them in number order,
 * nextScanNumber takes one past the largest number, and saveScannedImage writes a page under that
 * number with its resolution stored.
 */
#include "corvel/scan/scan_files.h"

#include "corvel/scan/scan_log.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace corvel {

namespace {

// About 39.37; 300 dpi times this value rounds to 11811 dots per metre.
constexpr double kInchesPerMetre = 1 / 0.0254;

} // namespace

QString scanFolder(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("图像文件"));
}

qint64 leadingNumber(const QString& fileName) {
    qsizetype digits = 0;
    while (digits < fileName.size() && fileName[digits] >= u'0' && fileName[digits] <= u'9')
        ++digits;
    // Longer runs do not fit; such a name can never be one we write.
    if (digits == 0 || digits > 18)
        return 0;
    return fileName.left(digits).toLongLong();
}

QStringList scanFiles(const QString& folder) {
    QStringList names =
        QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The name sort first orders files that share a number, such as those with no number at all.
    // The stable sort by number then keeps that order, so 9.bmp comes before 10.bmp.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return leadingNumber(a) < leadingNumber(b); });
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    return paths;
}

qint64 nextScanNumber(const QString& folder) {
    qint64 largest = 0;
    for (const QString& path : scanFiles(folder))
        largest = std::max(largest, leadingNumber(QFileInfo(path).fileName()));
    return largest + 1;
}

QString saveScannedImage(const ScannedImage& page, const QString& folder) {
    if (page.image.isNull())
        return {};
    if (!QFileInfo(folder).isDir()) {
        qCWarning(corvelScan) << "scan folder missing:" << folder;
        return {};
    }
    const QString path =
        QDir(folder).filePath(QString::number(nextScanNumber(folder)) + QStringLiteral(".bmp"));
    QImage image = page.image;
    if (page.resolutionX > 0)
        image.setDotsPerMeterX(int(std::lround(page.resolutionX * kInchesPerMetre)));
    if (page.resolutionY > 0)
        image.setDotsPerMeterY(int(std::lround(page.resolutionY * kInchesPerMetre)));
    // QSaveFile writes to a temporary file, and only commit() puts it in place, so a failed write
    // leaves no partial N.bmp.
    QSaveFile file(path);
    QImageWriter writer(&file, "bmp");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit()) {
        qCWarning(corvelScan) << "cannot save scan" << path << writer.errorString() << file.errorString();
        return {};
    }
    return path;
}

} // namespace corvel
