#pragma once

#include <QDir>
#include <QString>

namespace common {

// The folder the program runs from, with the data beside it.
class ProgramDir {
public:
    explicit ProgramDir(QString root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}
    // The running executable's folder.
    static ProgramDir ofExecutable();

    const QString& root() const { return root_; }
    QString file(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

private:
    QString root_;
};

} // namespace common
