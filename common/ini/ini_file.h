#pragma once

#include <QList>
#include <QString>

namespace common {

// One key's value, for writing several at once.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

// An INI file in GBK with the semantics of the Windows private-profile calls: every read and write
// goes to the file, names match without regard to case, a write changes its key in place and keeps
// every other line, and writing to a missing file creates it.
class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    bool exists() const;

    // The value with surrounding blanks and one pair of enclosing quotes removed; fallback when the
    // file, section or key is missing.
    QString read(const QString& section, const QString& key, const QString& fallback = {}) const;
    // False when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value) const;
    // The entries written one after the other, as that many single writes would, in one replacement of
    // the file.
    bool write(const QList<IniEntry>& entries) const;

private:
    QString path_;
};

} // namespace common
