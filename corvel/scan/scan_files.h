#pragma once

#include "common/platform/program_dir.h"
#include "corvel/scan/scan_types.h"

namespace corvel {

// 图像文件 beside the program, where every scan is saved before it is attached.
QString scanFolder(const common::ProgramDir& dir);

// The number that begins a file name ("7.bmp" 7, "12b.bmp" 12, "b.bmp" 0).
qint64 leadingNumber(const QString& fileName);

// The *.bmp files of the folder, in the order of their numbers.
QStringList scanFiles(const QString& folder);

// One more than the largest number that begins the name of a *.bmp file of the folder (1 when none).
qint64 nextScanNumber(const QString& folder);

// Saves a page as N.bmp with its resolution in the header; the path written, or empty when the folder
// is missing or the file cannot be written (the reason goes to the log).
QString saveScannedImage(const ScannedImage& page, const QString& folder);

} // namespace corvel
