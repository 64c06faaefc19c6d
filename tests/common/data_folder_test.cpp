/*
 * Tests where the program keeps its data and how that folder is filled. dataFolderSetting reads a
 * folder from a system setting's [data] section. chooseDataFolder picks between the program
 * folder, that setting and a folder in the user's home. fillDataFolder copies the shipped files
 * without replacing the user's. ProgramDir resolves a relative name to the data copy, the packaged
 * original or a new file in the data folder. programDirFor combines these steps for a program
 * folder the user cannot write.
 */
#include "common/platform/data_folder.h"
#include "common/platform/data_folder_setting.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

using testing_support::writeFile;

QByteArray readFile(const QString& path) {
    QFile file(path);
    // "<missing>" makes an absent file compare unequal to any expected content and shows up in the
    // failure message.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A program folder as a package delivers it: the registry, a template in a subfolder, an empty
// document folder and a picture that stays with the program.
void makeProgramFolder(const QString& root) {
    writeFile(root + QStringLiteral("/swdata.mdb"), "registry");
    writeFile(root + QStringLiteral("/mb/swcl.grd"), "sheet");
    writeFile(root + QStringLiteral("/mb/plain/inner.grd"), "inner");
    QDir().mkpath(root + QStringLiteral("/backup"));
    writeFile(root + QStringLiteral("/swbt.jpg"), "banner");
}

// The first list names files and the second folders: the fill test shows swdata.mdb copied, mb
// copied with its subfolder, backup created, and the unlisted swbt.jpg left behind.
const common::ShippedData kShipped{{QStringLiteral("swdata.mdb"), QStringLiteral("SETUP.INI")},
                                   {QStringLiteral("mb"), QStringLiteral("backup")}};

} // namespace

// The section and key match regardless of case, and blanks and CRLF are trimmed. Lines starting
// with # are skipped, and the last folder= wins. The key counts only inside [data], so it is
// ignored before the section or after another one starts. Relative or empty values and lines
// without a key give no folder.
TEST(DataFolderSetting, TakesTheAbsoluteFolderOfSectionData) {
    const struct {
        QByteArray text;
        QString folder;
    } cases[] = {
        {"[data]\nfolder=/srv/corvel\n", QStringLiteral("/srv/corvel")},
        {"# shared\r\n[Data]\r\n  Folder = /srv/公文 \r\n", QStringLiteral("/srv/公文")},
        {"[data]\nfolder=/a\nfolder=/b", QStringLiteral("/b")},
        {"folder=/srv/corvel\n", {}},
        {"[data]\n# folder=/srv/corvel\n", {}},
        {"[data]\n[other]\nfolder=/srv/corvel\n", {}},
        {"[data]\nfolder=srv/corvel\n", {}},
        {"[data]\nfolder=\n", {}},
        {"[data]\n=/srv\nfolder\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::dataFolderSetting(c.text), c.folder) << c.text.toStdString();
}

// A writable program folder is used whatever the setting says. Otherwise the setting's folder is
// used, and a missing setting falls back to home. A setting padded with 70 KiB is treated like a
// missing one, though its first lines are valid.
TEST(DataFolder, WritableProgramFolderKeepsEverythingBesideTheProgram) {
    QTemporaryDir etc;
    ASSERT_TRUE(etc.isValid());
    const QString setting = etc.filePath(QStringLiteral("corvel.conf"));
    const QString big = etc.filePath(QStringLiteral("big.conf"));
    writeFile(setting, "[data]\nfolder=/srv/corvel\n");
    writeFile(big, "[data]\nfolder=/srv/corvel\n" + QByteArray(70 * 1024, '#'));
    const QString home = QStringLiteral("/home/u/.local/share/Corvel");
    const struct {
        bool writable;
        QString systemSetting;
        QString folder;
    } cases[] = {
        {true, setting, QStringLiteral("/opt/corvel")},
        {false, setting, QStringLiteral("/srv/corvel")},
        {false, etc.filePath(QStringLiteral("missing.conf")), home},
        {false, big, home},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            common::chooseDataFolder(QStringLiteral("/opt/corvel"), c.writable, {c.systemSetting, home}),
            c.folder)
            << c.writable << " " << c.systemSetting.toStdString();
}

// The first start copies what the program delivers; later starts (a newer package among them) add only
// what is missing, so the user's registry and edited templates survive an upgrade.
TEST(DataFolder, FillCopiesWhatIsMissingAndNeverReplacesTheUsersFiles) {
    QTemporaryDir program;
    QTemporaryDir data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    makeProgramFolder(program.path());
    // The original is read-only, yet the copy must be writable by its owner, as the check below
    // requires.
    QFile::setPermissions(program.filePath(QStringLiteral("swdata.mdb")),
                          QFile::ReadOwner | QFile::ReadOther);
    const QString root = data.filePath(QStringLiteral("Corvel"));

    // An empty string means the fill succeeded; otherwise it holds the failure.
    ASSERT_EQ(common::fillDataFolder(program.path(), root, kShipped), QString());
    EXPECT_EQ(readFile(root + QStringLiteral("/swdata.mdb")), "registry");
    EXPECT_EQ(readFile(root + QStringLiteral("/mb/plain/inner.grd")), "inner");
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/backup")).isDir());
    EXPECT_TRUE(QFile::permissions(root + QStringLiteral("/swdata.mdb")) & QFile::WriteOwner);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/swbt.jpg")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/SETUP.INI")));

    writeFile(root + QStringLiteral("/swdata.mdb"), "registered documents");
    writeFile(root + QStringLiteral("/mb/swcl.grd"), "edited sheet");
    // A newer package changes a template the user already has and adds a new one: only the new one
    // may reach the data folder.
    writeFile(program.filePath(QStringLiteral("mb/swcl.grd")), "newer sheet");
    writeFile(program.filePath(QStringLiteral("mb/fwmbz.grd")), "new template");
    ASSERT_EQ(common::fillDataFolder(program.path(), root, kShipped), QString());
    EXPECT_EQ(readFile(root + QStringLiteral("/swdata.mdb")), "registered documents");
    EXPECT_EQ(readFile(root + QStringLiteral("/mb/swcl.grd")), "edited sheet");
    EXPECT_EQ(readFile(root + QStringLiteral("/mb/fwmbz.grd")), "new template");
}

// A file the data folder holds wins. One only in the program folder stays there. One in neither,
// even under a subfolder, is placed in the data folder. Given only a program folder, ProgramDir
// resolves everything there.
TEST(DataFolder, FileIsTheUsersCopyElseThePackagedOriginalElseNewInTheDataFolder) {
    const QTemporaryDir program;
    const QTemporaryDir data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    makeProgramFolder(program.path());
    writeFile(data.filePath(QStringLiteral("swdata.mdb")), "copy");
    const common::ProgramDir dir(program.path(), data.path());
    const struct {
        QString relative;
        QString expected;
    } cases[] = {
        {QStringLiteral("swdata.mdb"), data.filePath(QStringLiteral("swdata.mdb"))},
        {QStringLiteral("swbt.jpg"), program.filePath(QStringLiteral("swbt.jpg"))},
        {QStringLiteral("peizi.ini"), data.filePath(QStringLiteral("peizi.ini"))},
        {QStringLiteral("backup/2026年度收文记录.mdb"),
         data.filePath(QStringLiteral("backup/2026年度收文记录.mdb"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dir.file(c.relative), c.expected) << c.relative.toStdString();
    EXPECT_EQ(dir.root(), data.path());
    EXPECT_EQ(common::ProgramDir(program.path()).file(QStringLiteral("peizi.ini")),
              program.filePath(QStringLiteral("peizi.ini")));
}

// The rule proper, with a program folder this user cannot write. Root may write anywhere, so as root the
// test runs itself again as an ordinary user.
TEST(DataFolder, ReadOnlyProgramFolderMovesTheDataIntoTheFilledDataFolder) {
    // As root, the test runs this same binary again through setpriv as nobody, filtered to this
    // test alone. It passes only if the child exits with 0 and its output reports the test passed.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(
            QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
             QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
             QStringLiteral("--"), QCoreApplication::applicationFilePath(),
             QStringLiteral(
                 "--gtest_filter=DataFolder.ReadOnlyProgramFolderMovesTheDataIntoTheFilledDataFolder")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 1 test"))) << said.toStdString();
        return;
    }
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString program = scratch.filePath(QStringLiteral("lib/corvel"));
    makeProgramFolder(program);
    // After filling, the program folder is made unwritable even for its owner, so programDirFor
    // must move the data elsewhere.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    const QString home = scratch.filePath(QStringLiteral("home/.local/share/Corvel"));
    const QString shared = scratch.filePath(QStringLiteral("srv/corvel"));
    const QString setting = scratch.filePath(QStringLiteral("etc/corvel.conf"));
    const QString missing = scratch.filePath(QStringLiteral("etc/missing.conf"));
    writeFile(setting, "[data]\nfolder=" + shared.toUtf8() + "\n");

    // Without the setting the data goes to the home folder, and with it to the shared folder. Both
    // runs copy the registry and templates there, while swbt.jpg still resolves to the program
    // folder.
    for (const auto& [systemSetting, expected] : {std::pair{missing, home}, std::pair{setting, shared}}) {
        QString failure;
        const auto dir = common::programDirFor(program, {systemSetting, home}, kShipped, &failure);
        ASSERT_TRUE(dir.has_value()) << failure.toStdString();
        EXPECT_EQ(dir->root(), expected);
        EXPECT_EQ(dir->file(QStringLiteral("swdata.mdb")), expected + QStringLiteral("/swdata.mdb"));
        EXPECT_EQ(dir->file(QStringLiteral("swbt.jpg")), program + QStringLiteral("/swbt.jpg"));
        EXPECT_EQ(readFile(expected + QStringLiteral("/mb/swcl.grd")), "sheet");
    }

    // A data folder that cannot be made is reported with its path, never run from the read-only copy.
    const QString closed = scratch.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    // closed cannot be written, so the Corvel folder inside it cannot be made.
    ASSERT_TRUE(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner));
    QString failure;
    EXPECT_FALSE(
        common::programDirFor(program, {missing, closed + QStringLiteral("/Corvel")}, kShipped, &failure));
    EXPECT_TRUE(failure.contains(closed + QStringLiteral("/Corvel"))) << failure.toStdString();
    // Write permission is restored on both folders so that QTemporaryDir can delete the tree
    // afterwards.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
