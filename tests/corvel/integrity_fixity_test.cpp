// The check of electronic documents against their fingerprints, with faults seeded among many intact files.
#include "corvel/db/audit_query.h"
#include "corvel/integrity/fixity_check.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_fixity.h"
#include "support/registry_fixture.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace corvel;
using corvel_testing::TempRegistry;

namespace {

using testing_support::writeFile;

// Each test gets its own temporary registry, and both electronic-copy directories are created at
// construction so they exist before any check reads them.
struct FixityFixture {
    TempRegistry r;
    QString incoming = r.file(QStringLiteral("收文电子版"));
    QString outgoing = r.file(QStringLiteral("发文电子版"));

    FixityFixture() {
        QDir().mkpath(incoming);
        QDir().mkpath(outgoing);
    }

    // A document of 承办文件 naming its files, each file written and fingerprinted as at attaching.
    void attach(int n, const QStringList& entries, bool fingerprint = true) {
        // The n % 97 padding varies content and size per document; for example, n = 2 appends two
        // 'x' bytes after the entry name.
        for (const QString& entry : entries)
            writeFile(QDir(incoming).filePath(entry),
                      QByteArray("内容 ") + entry.toUtf8() + QByteArray(n % 97, 'x'));
        // The document number is 2012 followed by n zero-padded to four digits (n = 2 gives
        // 20120002), and 审核 holds the file list as attachmentText renders it.
        ASSERT_TRUE(r.db.execute(
            QStringLiteral("insert into 承办文件 (文件编号, 审核, 份数) values (?, ?, 1)"),
            {QStringLiteral("2012%1").arg(n, 4, 10, QLatin1Char('0')), attachmentText(entries)}));
        // With fingerprint false the file exists and is listed but has no stored fingerprint, so a
        // later check reports it under late rather than as a finding.
        if (fingerprint)
            recordAttachedEdocs(r.db, kIncomingEdocKind, incoming, entries);
    }

    FixityResult check() {
        std::atomic_bool cancel{false};
        // The cancel flag is never set, so the check always runs to the end over both directories.
        return runFixityCheck(readFixityPlan(r.db, {incoming, outgoing}), {}, cancel);
    }
};

QStringList described(const FixityResult& result) {
    QStringList lines;
    for (const FixityFinding& f : result.findings)
        lines << f.file.second + QLatin1Char(' ') + fixityProblemText(f.problem);
    // Sorting makes comparisons independent of the order in which findings were produced.
    lines.sort();
    return lines;
}

TEST(FixityCheck, FindsEachSeededFaultAndNothingElseAmongFiveThousandFiles) {
    FixityFixture f;
    // One transaction wraps all 5000 inserts and fingerprints so they commit together.
    ASSERT_TRUE(f.r.db.beginTransaction());
    for (int n = 1; n <= 5000; ++n) {
        const QString entry = QStringLiteral("2012%1正文.pdf").arg(n, 4, 10, QLatin1Char('0'));
        writeFile(QDir(f.incoming).filePath(entry),
                  QByteArray("正文 ") + entry.toUtf8() + QByteArray(n % 251, 'y'));
        ASSERT_TRUE(
            f.r.db.execute(QStringLiteral("insert into 承办文件 (文件编号, 审核, 份数) values (?, ?, 1)"),
                           {QStringLiteral("2012%1").arg(n, 4, 10, QLatin1Char('0')), entry}));
        // The fingerprint is dereferenced unchecked because the file was written just above.
        ASSERT_TRUE(storeFingerprint(f.r.db, kIncomingEdocKind, entry,
                                     *fingerprintOf(QDir(f.incoming).filePath(entry)), false));
    }
    ASSERT_TRUE(f.r.db.commitTransaction());
    // The intact baseline must count all 5000 files and report nothing before any fault is seeded.
    const FixityResult clean = f.check();
    EXPECT_EQ(clean.files, 5000);
    EXPECT_TRUE(clean.findings.empty()) << described(clean).join('\n').toStdString();

    const auto path = [&f](int n) {
        return QDir(f.incoming).filePath(QStringLiteral("2012%1正文.pdf").arg(n, 4, 10, QLatin1Char('0')));
    };
    ASSERT_TRUE(QFile::remove(path(10)));
    {
        QFile changed(path(20));
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
        // One byte at offset 3 is overwritten in place, so the size is unchanged and only the hash
        // can reveal the change.
        changed.seek(3);
        ASSERT_TRUE(changed.putChar('Z'));
    }
    // A rename shows up twice: the recorded name as missing and the new name as an extra file.
    ASSERT_TRUE(QFile::rename(path(30), QDir(f.incoming).filePath(QStringLiteral("改名.pdf"))));
    writeFile(QDir(f.incoming).filePath(QStringLiteral("多余.doc")), "orphan");
    // Document 40 keeps its real file but now also names one that was never written, with a
    // trailing comma after the last entry.
    ASSERT_TRUE(f.r.db.execute(QStringLiteral("update 承办文件 set 审核=? where 文件编号='20120040'"),
                               {QStringLiteral("20120040正文.pdf,不存在.pdf,")}));

    const FixityResult found = f.check();
    EXPECT_EQ(described(found), (QStringList{"20120010正文.pdf 文件缺失", "20120020正文.pdf 文件已改变",
                                             "20120030正文.pdf 文件缺失", "不存在.pdf 记录指向的文件不存在",
                                             "多余.doc 多余文件", "改名.pdf 多余文件"}));
    // The extra file's detail is expected to mention the name it was recorded under.
    for (const FixityFinding& finding : found.findings)
        if (finding.file.second == QStringLiteral("改名.pdf"))
            EXPECT_TRUE(finding.detail.contains(QStringLiteral("20120030正文.pdf")))
                << finding.detail.toStdString();
}

TEST(FixityCheck, FingerprintsOldFilesLateAndTakesADeliberateReplacement) {
    FixityFixture f;
    f.attach(1, {QStringLiteral("20120001甲.doc")}, false);
    f.attach(2, {QStringLiteral("20120002乙.doc")});
    // An outgoing list's placeholder names no file.
    ASSERT_TRUE(f.r.db.execute(QStringLiteral("insert into 制发文件 (发文字号, 附件) values ('1号', ?)"),
                               {QStringLiteral("正文无,")}));

    const FixityResult first = f.check();
    EXPECT_TRUE(first.findings.empty()) << described(first).join('\n').toStdString();
    // Only document 1, attached without a fingerprint, is late; document 2 and the placeholder are
    // not.
    ASSERT_EQ(first.late.size(), 1u);
    EXPECT_EQ(first.late[0].first.second, QStringLiteral("20120001甲.doc"));
    // Late fingerprints are stored with 补记 = 1, while attach-time ones hold 0, and a second check
    // then finds nothing late.
    ASSERT_TRUE(recordLateFingerprints(f.r.db, first));
    EXPECT_EQ(
        f.r.db.scalarInteger(QStringLiteral("select 补记 from 电子文档指纹 where 文件名='20120001甲.doc'")),
        1);
    EXPECT_EQ(
        f.r.db.scalarInteger(QStringLiteral("select 补记 from 电子文档指纹 where 文件名='20120002乙.doc'")),
        0);
    EXPECT_TRUE(f.check().late.empty());

    // Overwriting document 2's file stands for a deliberate replacement, which the check first
    // reports as changed.
    writeFile(QDir(f.incoming).filePath(QStringLiteral("20120002乙.doc")), "换过的新版本");
    const FixityResult replaced = f.check();
    ASSERT_EQ(described(replaced), QStringList{QStringLiteral("20120002乙.doc 文件已改变")});
    // Re-recording accepts the new content so the next check is clean, and it leaves an audit
    // entry keyed by directory and file name.
    ASSERT_TRUE(rerecordFingerprint(f.r.db, replaced.findings[0]));
    EXPECT_TRUE(f.check().findings.empty());
    const std::vector<AuditRecord> trail =
        auditRecords(f.r.db, {QDate(2000, 1, 1), QDate(2100, 1, 1), {}, {}, {}});
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(trail.back().action, QStringLiteral("重新记录指纹"));
    EXPECT_EQ(trail.back().key, QStringLiteral("收文电子版/20120002乙.doc"));
}

TEST(FixityCheck, FingerprintIsTheSha256OfTheWholeFile) {
    QTemporaryDir dir;
    // Published digests, and one read across the 1 MiB chunks (as sha256sum gives it).
    const struct {
        const char* name;
        QByteArray bytes;
        const char* sha256;
    } cases[] = {
        {"空.bin", QByteArray(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"小.bin", QByteArray("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"跨块.bin", QByteArray((1 << 20) + 7, 'q'),
         "a4334770e7fcb94668bdd026ee7b6dce246138d0f51ab3b8d666825ee080363f"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        writeFile(path, c.bytes);
        const std::optional<Fingerprint> print = fingerprintOf(path);
        ASSERT_TRUE(print) << c.name;
        // The recorded size must equal the byte count, including 0 for the empty file.
        EXPECT_EQ(print->size, c.bytes.size());
        EXPECT_EQ(print->sha256, QString::fromLatin1(c.sha256)) << c.name;
    }
    // A missing file yields no fingerprint at all.
    EXPECT_FALSE(fingerprintOf(dir.filePath(QStringLiteral("没有.bin"))));
    std::atomic_bool cancel{true};
    // A cancel flag that is already set yields no fingerprint even for an existing file.
    EXPECT_FALSE(fingerprintOf(dir.filePath(QStringLiteral("小.bin")), &cancel));
}

} // namespace
