#pragma once

#include <QString>

namespace corvel {

// Why a text cannot be saved in corvel's INI files as typed, for a message box that names it by its
// caption; empty when it can. Those files stay in GBK for the programs that read them too.
QString settingTextProblem(const QString& text, const QString& caption);

} // namespace corvel
