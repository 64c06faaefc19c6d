#pragma once

#include "telmiro/envelope/envelope_layout.h"

namespace common {
class ProgramDir;
}

namespace telmiro {

// SETUP.INI beside the program: the layout saved last.
QString setupIniPath(const common::ProgramDir& dir);

// Writes the thirteen field sections (左边, 顶边, 高度, 宽度, 字体, 字号) and then 打印 (纸张大小, 纸张方向)
// key by key; other content of an existing file stays. False when the file cannot be written.
bool saveEnvelopeTemplate(const EnvelopeLayout& layout, const QString& path);
// Reads geometry, face and size of the thirteen fields; a missing key reads as empty (0, no face).
// Styles, colours, texts, paper and orientation stay as they are.
void loadEnvelopeTemplate(EnvelopeLayout& layout, const QString& path);

} // namespace telmiro
