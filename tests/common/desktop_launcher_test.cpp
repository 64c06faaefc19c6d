/*
 * Checks that DesktopShell writes a desktop entry into the folder XDG_DESKTOP_DIR names. The Exec
 * line carries the quoted program path. An Icon line appears only once an svg with the program's
 * base name sits beside it.
 */
#include "common/platform/shell.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the launcher named after the entry and splits it into non-empty lines. An unopened file
// yields an empty list, so the filters below simply find nothing.
QStringList launcherLines(const QString& folder, const QString& name) {
    QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The launcher names the picture shipped beside the program (corvel.svg beside corvel), and names none
// when the picture is missing rather than a file that is not there.
TEST(DesktopLauncher, IconLineNamesThePictureBesideTheProgram) {
    QTemporaryDir program;
    QTemporaryDir desktop;
    ASSERT_TRUE(program.isValid() && desktop.isValid());
    // Points the desktop folder at a temporary one so the launcher lands there. It is unset at the
    // end so later tests see the usual environment.
    qputenv("XDG_DESKTOP_DIR", desktop.path().toLocal8Bit());
    const QString corvel = program.filePath(QStringLiteral("corvel"));
    // Creates the program file empty, since the launcher only needs its path.
    QFile(corvel).open(QIODevice::WriteOnly);

    common::DesktopShell shell;
    ASSERT_TRUE(shell.createDesktopLauncher(QStringLiteral("Corvel"), corvel, QStringLiteral("收文登记")));
    QStringList lines = launcherLines(desktop.path(), QStringLiteral("Corvel"));
    EXPECT_TRUE(lines.filter(QStringLiteral("Icon=")).isEmpty());

    QFile svg(program.filePath(QStringLiteral("corvel.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg'/>");
    svg.close();
    // The second call with the same name rewrites the launcher, and the test expects exactly one
    // Icon line, naming the svg's full path.
    ASSERT_TRUE(shell.createDesktopLauncher(QStringLiteral("Corvel"), corvel, QStringLiteral("收文登记")));
    lines = launcherLines(desktop.path(), QStringLiteral("Corvel"));
    EXPECT_EQ(lines.filter(QStringLiteral("Icon=")), QStringList{QStringLiteral("Icon=") + svg.fileName()});
    EXPECT_EQ(lines.first(), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"") + corvel + QLatin1Char('"')));
    qunsetenv("XDG_DESKTOP_DIR");
}
