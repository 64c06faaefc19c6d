/*
 * Registers .zdb files with the desktop for the current user by writing a shared-mime-info package
 * and a hidden desktop entry under the generic data folder. keepFile writes each file only when
 * its text differs, and only a changed mime package starts update-mime-database in the background.
 * desktopExecLine quotes the program for the Exec key, and desktopValue then escapes the whole
 * value as a desktop-entry string.
 */
#include "file_association.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace telmiro {

namespace {
// Writes text unless the file already holds it; false on failure. changed tells whether it wrote.
bool keepFile(const QString& path, const QByteArray& text, bool& changed) {
    QFile current(path);
    // A file that cannot be opened, such as one not yet there, falls through to writing. An equal
    // file returns without touching changed, so the caller must start it at false.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return false;
    changed = true;
    return true;
}

QByteArray mimeEntry() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Pel数据库</comment>\n"
                          "    <glob pattern=\"*.zdb\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(kZdbMimeType)
        .toUtf8();
}

// A string value of a desktop entry: backslashes and line breaks escaped.
QString desktopValue(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

QByteArray desktopEntry(const QString& program, const QString& icon) {
    return (QStringLiteral("[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Telmiro\n"
                           "Comment=Pel数据库\n"
                           "Exec=%1\n"
                           "Icon=%2\n"
                           "MimeType=%3;\n"
                           "NoDisplay=true\n"
                           "Terminal=false\n")
                .arg(desktopValue(desktopExecLine(program)), desktopValue(icon), kZdbMimeType))
        .toUtf8();
}
} // namespace

QString desktopExecLine(const QString& program) {
    QString quoted;
    // Example: /opt/a$b/x gives "/opt/a\$b/x" %f, and a path holding 50% gives 50%%.
    for (QChar ch : program) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += ch;
        // Field codes start with %, so a literal one is doubled.
        if (ch == QLatin1Char('%'))
            quoted += ch;
    }
    return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

bool registerZdbFileType(const QString& program, const QString& icon) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return false;
    bool mimeChanged = false;
    bool desktopChanged = false;
    if (!keepFile(data + QStringLiteral("/mime/packages/telmiro-zdb.xml"), mimeEntry(), mimeChanged))
        return false;
    if (!keepFile(data + QStringLiteral("/applications/telmiro-zdb.desktop"), desktopEntry(program, icon),
                  desktopChanged))
        return false;
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // If the tool is missing, registration still counts as done; otherwise the result is whether
    // the process started.
    if (mimeChanged && !update.isEmpty())
        return QProcess::startDetached(update, {data + QStringLiteral("/mime")});
    return true;
}

} // namespace telmiro
