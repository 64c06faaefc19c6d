#pragma once

class QCoreApplication;

namespace common {

// Loads Qt's own Chinese translations so standard buttons read 确定, 取消, 是, 否.
void installChineseTranslations(QCoreApplication& app);

} // namespace common
