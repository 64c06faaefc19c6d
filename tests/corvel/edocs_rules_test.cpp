// The shared rules of electronic documents: folders by mode, stored names and entries, names that
// must stay inside their folder, copies and what a failed copy leaves.
#include "common/platform/program_dir.h"
#include "corvel/core/app_state.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_files.h"
#include "support/scripted_prompter.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

using testing_support::writeFile;

// Gives empty bytes when the file cannot be opened, so a copy that was never made fails the
// comparison instead of stopping the test.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The incoming folder depends on networkMode. When it is off, the folder is fixed under the
// program directory and attachmentRoot is ignored. When it is on, the folder is attachmentRoot
// exactly as stored. The outgoing folder takes no state, so it cannot change between modes.
TEST(EdocFolders, IncomingFollowsTheModeOutgoingStaysBesideTheProgram) {
    const common::ProgramDir dir(QStringLiteral("/opt/corvel"));
    AppState state;
    state.attachmentRoot = QStringLiteral("/srv/共享/收文");
    EXPECT_EQ(incomingEdocFolder(state, dir), QStringLiteral("/opt/corvel/收文电子版"));
    EXPECT_EQ(outgoingEdocFolder(dir), QStringLiteral("/opt/corvel/发文电子版"));
    state.networkMode = true;
    EXPECT_EQ(incomingEdocFolder(state, dir), QStringLiteral("/srv/共享/收文"));
    EXPECT_EQ(outgoingEdocFolder(dir), QStringLiteral("/opt/corvel/发文电子版"));
}

// An incoming entry is the number followed directly by the source's file name, with no separator.
// The directory is dropped, but every dotted suffix is kept, so 'a.b.tar.gz' stays whole and a
// name without an extension stays as it is.
TEST(EdocNames, EntriesBeginWithTheNumberAndKeepTheFileName) {
    EXPECT_EQ(incomingEdocEntry(QStringLiteral("CY20260003"), QStringLiteral("/home/u/扫描/报告.doc")),
              QStringLiteral("CY20260003报告.doc"));
    EXPECT_EQ(incomingEdocEntry(QStringLiteral("20260001"), QStringLiteral("/tmp/a.b.tar.gz")),
              QStringLiteral("20260001a.b.tar.gz"));
    EXPECT_EQ(incomingEdocEntry(QStringLiteral("20260001"), QStringLiteral("/tmp/说明")),
              QStringLiteral("20260001说明"));
    // The main-text entry removes every space from the number, leading and inner alike, then puts
    // 【正文】 before the file name.
    EXPECT_EQ(outgoingMainTextEntry(QStringLiteral(" 县发 〔2026〕 3号"), QStringLiteral("/tmp/正文.docx")),
              QStringLiteral("县发〔2026〕3号【正文】正文.docx"));
    // An attachment entry keeps the number's spaces, then adds 附件, the index as passed, 、 and the
    // file name. An empty number makes the entry start at 附件.
    EXPECT_EQ(outgoingAttachmentEntry(QStringLiteral("县发 3号"), 2, QStringLiteral("/tmp/表.xls")),
              QStringLiteral("县发 3号附件2、表.xls"));
    EXPECT_EQ(outgoingAttachmentEntry(QString(), 1, QStringLiteral("/tmp/表.xls")),
              QStringLiteral("附件1、表.xls"));
}

TEST(EdocNames, ACommaInANameOrNumberStaysOneEntry) {
    // Stored lists join entries with ",": a comma kept inside a name would split it into broken entries.
    const QString incoming =
        incomingEdocEntry(QStringLiteral("20260001"), QStringLiteral("/tmp/通知,附件.pdf"));
    const QString mainText =
        outgoingMainTextEntry(QStringLiteral("县发,3号"), QStringLiteral("/tmp/正文.docx"));
    const QString attachment =
        outgoingAttachmentEntry(QStringLiteral("县发3号"), 1, QStringLiteral("/tmp/表,一.xls"));
    // Every ASCII comma, whether in the source name or in the number, becomes the full-width '，',
    // which the list separator does not split on.
    EXPECT_EQ(incoming, QStringLiteral("20260001通知，附件.pdf"));
    EXPECT_EQ(mainText, QStringLiteral("县发，3号【正文】正文.docx"));
    EXPECT_EQ(attachment, QStringLiteral("县发3号附件1、表，一.xls"));
    const QStringList entries{incoming, mainText, attachment};
    // Joining the three entries and reading them back gives the same three, so no converted name
    // was cut at a comma.
    EXPECT_EQ(attachmentEntries(attachmentText(entries)), entries);
}

// An empty result means the text is accepted, including empty text and a lone dot. A slash, a
// backslash or two dots anywhere, even inside 'a..b', yield a message that starts with the label
// and the quoted text.
TEST(EdocNames, TextThatCouldLeaveTheFolderIsRefused) {
    for (const char* fine : {"20260001", "CY20260001", "县发〔2026〕3号", "", "a.b"})
        EXPECT_TRUE(edocNamePartProblem(QString::fromUtf8(fine), QStringLiteral("收文编号")).isEmpty())
            << fine;
    for (const char* bad : {"../20260001", "2026/0001", "2026\\0001", "..", "a..b"}) {
        const QString problem = edocNamePartProblem(QString::fromUtf8(bad), QStringLiteral("收文编号"));
        EXPECT_TRUE(
            problem.startsWith(QStringLiteral("收文编号“") + QString::fromUtf8(bad) + QStringLiteral("”")))
            << bad;
        EXPECT_TRUE(problem.contains(QStringLiteral("不能用作电子文档的文件名"))) << bad;
    }
    // edocPath refuses by returning an empty string. It is looser than the name-part check:
    // '报告..doc' is accepted. An empty name, '.', '..' and any name holding a separator are
    // refused.
    EXPECT_EQ(edocPath(QStringLiteral("/d"), QStringLiteral("20260001报告.doc")),
              QStringLiteral("/d/20260001报告.doc"));
    EXPECT_EQ(edocPath(QStringLiteral("/d"), QStringLiteral("报告..doc")), QStringLiteral("/d/报告..doc"));
    for (const char* bad : {"", ".", "..", "../x.doc", "a/b.doc", "a\\b.doc"})
        EXPECT_TRUE(edocPath(QStringLiteral("/d"), QString::fromUtf8(bad)).isEmpty()) << bad;
}

// A scratch folder holding an empty electronic-document folder.
struct EdocScratch {
    // tmp is declared before folder, so it is built first, which folder's initializer needs when
    // it calls tmp.filePath.
    QTemporaryDir tmp;
    QString folder = tmp.filePath(QStringLiteral("收文电子版"));
    EdocScratch() { EXPECT_TRUE(QDir().mkpath(folder)); }
};

// copyEdocs gets the sources, a naming function and the entries already listed. A name taken on
// disk ('0-…甲.doc') and a name only listed ('1-…乙.pdf', with no file behind it) both move to the
// '(2)' form before the extension. Source b is third yet gets k = 1, so the missing file's failed
// copy used up no index.
TEST(EdocCopies, CopiesNeverReplaceAFileOrAListedEntryAndFailuresAreKeptApart) {
    EdocScratch scratch;
    const QTemporaryDir& tmp = scratch.tmp;
    const QString& folder = scratch.folder;
    const QString a = tmp.filePath(QStringLiteral("甲.doc"));
    const QString b = tmp.filePath(QStringLiteral("乙.pdf"));
    const QString missing = tmp.filePath(QStringLiteral("没有.doc"));
    writeFile(a, "first");
    // 3 << 20 is 3,145,728 bytes. The size check below shows the whole file arrived.
    writeFile(b, QByteArray(3 << 20, 'x')); // several chunks
    // This file takes exactly the name the first source would get, so that copy must choose
    // another name and leave these bytes alone.
    writeFile(QDir(folder).filePath(QStringLiteral("0-20260001甲.doc")), "older");

    const QStringList listed{QStringLiteral("1-20260001乙.pdf")};
    const EdocCopies copies = copyEdocs(
        folder, {a, missing, b},
        [](const QString& file, int k) {
            return QStringLiteral("%1-").arg(k) + incomingEdocEntry(QStringLiteral("20260001"), file);
        },
        listed);
    EXPECT_EQ(copies.entries,
              (QStringList{QStringLiteral("0-20260001甲(2).doc"), QStringLiteral("1-20260001乙(2).pdf")}));
    EXPECT_EQ(copies.failed, QStringList{missing});
    EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("0-20260001甲.doc"))), QByteArray("older"));
    EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("0-20260001甲(2).doc"))), QByteArray("first"));
    EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("1-20260001乙(2).pdf"))).size(), 3 << 20);

    // Again under a name taken twice, under a name without extension, a file of the folder under its own
    // name; a copy that cannot be made leaves nothing behind.
    const QString own = QDir(folder).filePath(QStringLiteral("0-20260001甲.doc"));
    // copyEdoc returns the name it wrote. '甲.doc' and '甲(2).doc' are taken, so the next is '(3)'.
    // '说明' is free at first and is written as is; the second time it gets '(2)' appended at the
    // end. The folder's own file copied onto its own name gets '(4)' rather than overwriting
    // itself.
    for (const auto& [file, entry, written] :
         {std::tuple{a, "0-20260001甲.doc", "0-20260001甲(3).doc"}, std::tuple{a, "说明", "说明"},
          std::tuple{a, "说明", "说明(2)"}, std::tuple{own, "0-20260001甲.doc", "0-20260001甲(4).doc"}})
        EXPECT_EQ(copyEdoc(file, folder, QString::fromUtf8(entry)), QString::fromUtf8(written)) << written;
    EXPECT_EQ(copyEdoc(missing, folder, QStringLiteral("0-20260001甲.doc")), std::nullopt);
    EXPECT_EQ(readFile(own), QByteArray("older"));
    // There are seven files: 甲, 甲(2) and 乙(2) from copyEdocs, then 甲(3), 说明, 说明(2) and 甲(4).
    // Hidden files count too, so a leftover partial file would raise the number.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 7) << "no half-written copy stays";
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("说明"))).permissions() & QFile::ReadOther);

    // The folder is never created, and nothing is written outside it.
    EXPECT_FALSE(copyEdoc(a, tmp.filePath(QStringLiteral("缺少")), QStringLiteral("x.doc")));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("缺少"))));
    // An entry that climbs out with '../' is refused. The absence of the file one level up
    // confirms that nothing was written there.
    EXPECT_FALSE(copyEdoc(a, folder, QStringLiteral("../逃出.doc")));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("逃出.doc"))));
}

// Sources whose names hold control characters go to refused, kept apart from failed, and are never
// copied. The naming function here ignores the index.
TEST(EdocCopies, NamesWithControlCharactersAreRefusedAndSaidSo) {
    EdocScratch scratch;
    const QTemporaryDir& tmp = scratch.tmp;
    const QString& folder = scratch.folder;
    const QString tab = tmp.filePath(QStringLiteral("甲\t乙.doc"));
    const QString bell = tmp.filePath(QStringLiteral("丙\x07.doc"));
    const QString fine = tmp.filePath(QStringLiteral("丁.doc"));
    for (const QString& file : {tab, bell, fine})
        writeFile(file, "x");
    const EdocCopies copies = copyEdocs(folder, {tab, bell, fine}, [](const QString& file, int) {
        return incomingEdocEntry(QStringLiteral("20260001"), file);
    });
    EXPECT_EQ(copies.entries, QStringList{QStringLiteral("20260001丁.doc")});
    EXPECT_EQ(copies.refused, (QStringList{tab, bell}));
    EXPECT_TRUE(copies.failed.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("20260001丁.doc")});
    // edocPath also refuses an entry with a NUL or a newline inside.
    for (const QString& entry :
         {QStringLiteral("a") + QChar(0) + QStringLiteral("b.doc"), QStringLiteral("a\nb.doc")})
        EXPECT_TRUE(edocPath(folder, entry).isEmpty());

    // With refused files but no failed ones, the report is one warning that lists each refused
    // path on its own line, with control characters shown as '?'.
    testing_support::ScriptedPrompter prompter;
    reportFailedEdocCopies(prompter, folder, copies);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text,
              QStringLiteral(
                  "以下文件的文件名中含有控制字符（显示为“?”），不能用作电子文档的文件名，没有加入列表：\n") +
                  tmp.filePath(QStringLiteral("甲?乙.doc")) + QLatin1Char('\n') +
                  tmp.filePath(QStringLiteral("丙?.doc")));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(prompter.messages()[0].icon, common::MessageIcon::Warning);

    // A control character in a name part gives a different message, one that names the label but
    // does not quote the text.
    EXPECT_EQ(edocNamePartProblem(QString(QStringLiteral("2026")) + QChar(0) + QStringLiteral("0001"),
                                  QStringLiteral("收文编号")),
              QStringLiteral("收文编号中含有控制字符（如制表符、换行符），不能用作电子文档的文件名。请先修改"
                             "收文编号，再添加电子文档。"));
}

// withEdocsAdded takes the current list, the new entries and the placeholder that means 'nothing'.
// A list holding only that placeholder is replaced by the new entries, or kept as it is when there
// are none. Any other list gets the new entries appended, skipping those already present.
TEST(EdocLists, NewEntriesReplaceOnlyAPlaceholderStandingAlone) {
    const QString none = kNoElectronicDocument;
    EXPECT_EQ(withEdocsAdded({none}, {QStringLiteral("a"), QStringLiteral("b")}, none),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(withEdocsAdded({none}, {}, none), QStringList{none});
    EXPECT_EQ(withEdocsAdded({QStringLiteral("a")}, {QStringLiteral("b")}, none),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(withEdocsAdded({kNoMainText}, {QStringLiteral("附件1、x")}, kNoMainText),
              (QStringList{QStringLiteral("附件1、x")}));
    EXPECT_EQ(withEdocsAdded({QStringLiteral("a"), QStringLiteral("b")},
                             {QStringLiteral("b"), QStringLiteral("c")}, none),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}))
        << "an entry is listed once";
    // Two entries stored as text and read back, an empty inner entry included.
    EXPECT_EQ(attachmentText({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a,b,"));
    // Reading drops only the empty piece after the final comma, so 'a,,b,' gives three entries
    // with an empty one in the middle.
    EXPECT_EQ(attachmentEntries(QStringLiteral("a,,b,")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

// The flag only adds the tif filter before the catch-all. Filters are separated by ';;'.
TEST(EdocFilter, OpenDialogFilters) {
    EXPECT_EQ(
        edocFileFilter(true),
        QStringLiteral("Word文档 (*.doc);;Word2010文档 (*.docx);;Pdf文档 (*.pdf);;EXCEL工作簿文件 (*.xls);;"
                       "Tif文件 (*.tif);;所有文件 (*.*)"));
    EXPECT_EQ(edocFileFilter(false),
              QStringLiteral("Word文档 (*.doc);;Word2010文档 (*.docx);;Pdf文档 (*.pdf);;"
                             "EXCEL工作簿文件 (*.xls);;所有文件 (*.*)"));
}
