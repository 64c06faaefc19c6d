#pragma once

#include <QString>
#include <QStringList>

namespace common {

// The desktop: handlers for files and addresses, other programs, the desktop launcher.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file with the desktop's handler for it. False when nothing could open it.
    virtual bool openFile(const QString& path) = 0;
    virtual bool openUrl(const QString& url) = 0;
    // Starts a program with an argument list, never through a shell.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // A launcher named name (without extension) in the user's desktop folder.
    virtual bool createDesktopLauncher(const QString& name, const QString& program,
                                       const QString& comment) = 0;
    virtual bool removeDesktopLauncher(const QString& name) = 0;
};

class DesktopShell : public Shell {
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QString& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool createDesktopLauncher(const QString& name, const QString& program, const QString& comment) override;
    bool removeDesktopLauncher(const QString& name) override;

    // The user's desktop folder; XDG_DESKTOP_DIR, when set, names it.
    static QString desktopFolder();
};

} // namespace common
