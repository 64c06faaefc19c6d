/*
 * Reads and writes per-printer calibration offsets in PRINTER.INI, each printer a section with X
 * and Y keys. An IniFile is opened on each call, so the store caches nothing.
 */
#include "telmiro/printjob/calibration.h"

#include "common/ini/ini_file.h"
#include "common/text/number_text.h"

#include <algorithm>

namespace telmiro {

namespace {
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");

int clampedOffset(const QString& text) {
    // Whatever is stored is clamped to ±500, so 800 reads back as 500 and -900 as -500.
    return int(
        std::clamp<std::int64_t>(common::wholeNumberOf(text), -kMaxCalibrationOffset, kMaxCalibrationOffset));
}
} // namespace

CalibrationStore::CalibrationStore(const common::ProgramDir& dir)
    : path_(dir.file(QStringLiteral("PRINTER.INI"))) {}

CalibrationOffset CalibrationStore::offset(const QString& printer) const {
    const common::IniFile ini(path_);
    return {clampedOffset(ini.read(printer, kX)), clampedOffset(ini.read(printer, kY))};
}

bool CalibrationStore::setOffset(const QString& printer, CalibrationOffset offset) const {
    const common::IniFile ini(path_);
    // The && stops after a failed X write, so Y is then not written.
    return ini.write(printer, kX, QString::number(offset.x)) &&
           ini.write(printer, kY, QString::number(offset.y));
}

} // namespace telmiro
