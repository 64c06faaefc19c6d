/*
 * Saves and loads the designer's layout as an INI template, with one section per field named by
 * keyOf plus a 打印 section for paper and orientation. Saving writes each field's geometry, face and
 * size key by key through common::IniFile. Loading reads back only geometry, face and size.
 * Geometry passes through geometryValue, so the bounds the designer keeps also hold for edited or
 * damaged files; sizes are only kept within int.
 */
#include "telmiro/envelope/envelope_template.h"

#include "common/ini/ini_file.h"
#include "common/platform/program_dir.h"
#include "common/text/number_text.h"
#include "telmiro/envelope/layout_operations.h"

#include <algorithm>
#include <climits>

namespace telmiro {

namespace {
const QString kLeft = QStringLiteral("左边");
const QString kTop = QStringLiteral("顶边");
const QString kHeight = QStringLiteral("高度");
const QString kWidth = QStringLiteral("宽度");
const QString kFace = QStringLiteral("字体");
const QString kSize = QStringLiteral("字号");
const QString kPrint = QStringLiteral("打印");
const QString kPaper = QStringLiteral("纸张大小");
const QString kOrientation = QStringLiteral("纸张方向");

// The wholeNumberOf result is clamped to the int range, the only bound a font size gets here.
int numberIn(const common::IniFile& ini, const QString& section, const QString& key) {
    return int(std::clamp<std::int64_t>(common::wholeNumberOf(ini.read(section, key)), INT_MIN, INT_MAX));
}
} // namespace

QString setupIniPath(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("SETUP.INI"));
}

bool saveEnvelopeTemplate(const EnvelopeLayout& layout, const QString& path) {
    QList<common::IniEntry> entries;
    for (int i = 0; i < kFieldCount; ++i) {
        const Field field = fieldAt(i);
        const EnvelopeField& f = layout[field];
        const QString section = keyOf(field);
        // Keys go in the order 左边, 顶边, 高度, 宽度, 字体, 字号, with numbers in decimal through
        // QString::number.
        entries << common::IniEntry{section, kLeft, QString::number(f.left)}
                << common::IniEntry{section, kTop, QString::number(f.top)}
                << common::IniEntry{section, kHeight, QString::number(f.height)}
                << common::IniEntry{section, kWidth, QString::number(f.width)}
                << common::IniEntry{section, kFace, f.font.face}
                << common::IniEntry{section, kSize, QString::number(f.font.size)};
    }
    // Orientation is stored as "1" for landscape and "0" for portrait, beside the numeric paper
    // code.
    entries << common::IniEntry{kPrint, kPaper, QString::number(layout.paperCode)}
            << common::IniEntry{kPrint, kOrientation,
                                layout.landscape ? QStringLiteral("1") : QStringLiteral("0")};
    return common::IniFile(path).write(entries);
}

void loadEnvelopeTemplate(EnvelopeLayout& layout, const QString& path) {
    const common::IniFile ini(path);
    for (int i = 0; i < kFieldCount; ++i) {
        const Field field = fieldAt(i);
        EnvelopeField& f = layout[field];
        const QString section = keyOf(field);
        // Each value is clamped to ±kMaxGeometry; a missing or non-numeric key reads as 0.
        f.left = geometryValue(ini.read(section, kLeft));
        f.top = geometryValue(ini.read(section, kTop));
        f.height = geometryValue(ini.read(section, kHeight));
        f.width = geometryValue(ini.read(section, kWidth));
        // The face is taken raw, so a missing key leaves an empty face.
        f.font.face = ini.read(section, kFace);
        f.font.size = numberIn(ini, section, kSize);
    }
}

} // namespace telmiro
