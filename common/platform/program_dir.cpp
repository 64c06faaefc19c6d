/*
 * Resolves a relative name against the data folder first; with separate roots, a missing user copy
 * falls back to the packaged original, and when neither exists the data-folder path is returned so
 * the file can be created there.
 */
#include "program_dir.h"

#include <QFileInfo>

namespace common {

QString ProgramDir::file(const QString& relative) const {
    const QString own = root_ + QLatin1Char('/') + relative;
    if (program_ == root_ || QFileInfo::exists(own))
        return own;
    const QString original = program_ + QLatin1Char('/') + relative;
    return QFileInfo::exists(original) ? original : own;
}

} // namespace common
