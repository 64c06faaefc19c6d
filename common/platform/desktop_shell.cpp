/*
 * Carries out desktop actions for the programs. It opens files and links with the desktop's
 * default handlers, starts programs detached, and writes or deletes a .desktop launcher in the
 * user's desktop folder. That folder comes from XDG_DESKTOP_DIR when it is set, else from Qt's
 * standard desktop location.
 */
#include "shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace common {

QString DesktopShell::desktopFolder() {
    const QString configured = qEnvironmentVariable("XDG_DESKTOP_DIR");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

bool DesktopShell::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool DesktopShell::createDesktopLauncher(const QString& name, const QString& program,
                                         const QString& comment) {
    const QString folder = desktopFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Truncate makes a second call replace an existing launcher of the same name.
    QFile file(QDir(folder).filePath(name + QStringLiteral(".desktop")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The quotes keep spaces in the program path from splitting the Exec value. Path sets the
    // working folder to the one holding the program.
    const QString quoted = QLatin1Char('"') + program + QLatin1Char('"');
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%2\nExec=%3\n"
                                  "Path=%4\nTerminal=false\n")
                       .arg(name, comment, quoted, QFileInfo(program).absolutePath());
    // The program's picture ships beside it under the program's own name.
    const QString icon = program + QStringLiteral(".svg");
    if (QFileInfo::exists(icon))
        text += QStringLiteral("Icon=%1\n").arg(icon);
    file.write(text.toUtf8());
    file.close();
    // The launcher is made executable for its owner. The returned value is only that of setting
    // these permissions.
    return file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

bool DesktopShell::removeDesktopLauncher(const QString& name) {
    const QString folder = desktopFolder();
    if (folder.isEmpty())
        return false;
    return QFile::remove(QDir(folder).filePath(name + QStringLiteral(".desktop")));
}

} // namespace common
