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
    // False when the file cannot be written, or a name or value holds a character cannotHold finds (then
    // nothing is written). A value read back would lose its surrounding blanks or enclosing quotes is
    // written between quotes, so read gives it back exactly.
    bool write(const QString& section, const QString& key, const QString& value) const;
    // The entries written one after the other, as that many single writes would, in one replacement of
    // the file.
    bool write(const QList<IniEntry>& entries) const;

    // The characters of text a file in GBK cannot keep: those GBK has no code for, and line breaks and
    // other control characters, which would end or garble the line; each once, in order. Empty when the
    // text can be written as it is.
    static QString cannotHold(const QString& text);

private:
    QString path_;
};

} // namespace common
