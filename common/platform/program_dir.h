#pragma once

#include <QDir>
#include <QString>

namespace common {

// The folder the program runs from, with the data beside it. An installed program keeps its users' data
// in a data folder of their own instead: then a file is the user's copy when there is one, else the
// packaged original, else a new file in the data folder.
class ProgramDir {
public:
    explicit ProgramDir(const QString& root) : ProgramDir(root, root) {}
    ProgramDir(const QString& programRoot, const QString& dataRoot)
        : program_(QDir::cleanPath(QDir(programRoot).absolutePath())),
          root_(QDir::cleanPath(QDir(dataRoot).absolutePath())) {}

    // Where the user's data live: the program's folder unless the program runs from a read-only one.
    const QString& root() const { return root_; }
    const QString& programRoot() const { return program_; }
    QString file(const QString& relative) const;

private:
    QString program_;
    QString root_;
};

} // namespace common
