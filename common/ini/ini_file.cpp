/*
 * Reads and writes single keys of a GBK-encoded INI file, loading the whole file again on every
 * call. readLines decodes and splits the text, and locate finds the named section and key without
 * regard to case. read removes one pair of enclosing quotes, and write stores the form storedValue
 * gives so a value round-trips exactly. A write first rejects any text cannotHold finds, then
 * edits the line list in memory. It replaces the file in one QSaveFile commit, ending every line
 * with CR LF.
 */
#include "ini_file.h"

#include "common/text/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace common {

namespace {

// A missing or unreadable file reads as no lines, so read falls back and write creates the file.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = fromGbk(file.readAll());
    // Turns CR LF and lone CR into LF. A final line break would leave an empty last element, which
    // is removed so a rewrite adds no blank line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']')))
        return t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    return QString();
}

bool isKeyLine(const QString& line, const QString& key) {
    // eq > 0 means a line starting with '=' never matches. The trimmed key is compared without
    // case, so " Width =5" matches "width".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

struct Found {
    qsizetype sectionLine = -1; // the "[section]" line
    qsizetype lastLine = -1;    // last non-blank line of the section
    qsizetype keyLine = -1;
};

// The search stops at the next header after the wanted section, so only the first matching section
// counts. Only the first line with a duplicated key counts too. lastLine lets a new key go after
// the section's last non-blank line, ahead of any trailing blank lines.
Found locate(const QStringList& lines, const QString& section, const QString& key) {
    Found f;
    bool inside = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull()) {
            if (inside)
                break;
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inside)
                f.sectionLine = f.lastLine = i;
            continue;
        }
        if (!inside)
            continue;
        if (!lines[i].trimmed().isEmpty())
            f.lastLine = i;
        if (f.keyLine < 0 && isKeyLine(lines[i], key))
            f.keyLine = i;
    }
    return f;
}

// The value as a line holds it: quoted when read would otherwise take off its blanks or quotes.
QString storedValue(const QString& value) {
    // " a" is stored as "\" a\"", and 'x' inside single quotes becomes "'x'", so read removes only
    // the outer pair.
    const bool quoted = value.size() >= 2 &&
                        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
                        value.back() == value.front();
    if (value.trimmed() != value || quoted)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

} // namespace

QString IniFile::cannotHold(const QString& text) {
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, so toGbk sees a character outside the BMP
        // whole.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        const bool control = character.size() == 1 && character[0].category() == QChar::Other_Control;
        if ((control || toGbk(character).isEmpty()) && !found.contains(character))
            found += character;
    }
    return found;
}

bool IniFile::exists() const {
    return QFileInfo(path_).isFile();
}

QString IniFile::read(const QString& section, const QString& key, const QString& fallback) const {
    const QStringList lines = readLines(path_);
    const Found f = locate(lines, section, key);
    if (f.keyLine < 0)
        return fallback;
    const QString& line = lines[f.keyLine];
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const {
    return write({{section, key, value}});
}

bool IniFile::write(const QList<IniEntry>& entries) const {
    // Every entry is checked before the file is touched, so one bad entry means nothing is
    // written.
    for (const IniEntry& e : entries)
        if (!cannotHold(e.section + e.key + e.value).isEmpty())
            return false;
    QStringList lines = readLines(path_);
    for (const IniEntry& e : entries) {
        // Each entry is located in the lines as earlier entries left them. Two new keys for a
        // missing section therefore add its header only once.
        const Found f = locate(lines, e.section, e.key);
        const QString entry = e.key + QLatin1Char('=') + storedValue(e.value);
        if (f.keyLine >= 0)
            lines[f.keyLine] = entry;
        else if (f.sectionLine >= 0)
            lines.insert(f.lastLine + 1, entry);
        else
            lines << QLatin1Char('[') + e.section + QLatin1Char(']') << entry;
    }

    // QSaveFile writes a temporary file and replaces the target only on commit. A failed write
    // leaves the old file in place.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return file.commit();
}

} // namespace common
