/*
 * Tests the .grd byte image and the file handling of TableDocument. Round trips must keep every
 * attribute, and equal documents must give equal bytes. Truncated, bit-flipped, hostile or
 * malformed images must be refused with a message while the document keeps what it held. A
 * document must not depend on the bytes it was read from, saves must replace files whole, and load
 * and save failures must be logged with their paths. Hand-built images come from handMade and the
 * document lambda below, and resealed recomputes the check value so that an edit reaches the
 * structural checks instead of being caught by the check value alone.
 */
#include "common/table/grd_codec.h"
#include "common/table/table_document.h"
#include "grd_seal.h"
#include "sample_documents.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace common;
using table_testing::expectSameDocument;
using table_testing::handMade;
using table_testing::resealed;
using table_testing::richDocument;

TEST(GrdFormat, ByteImageRestoresEveryAttribute) {
    const TableDocument doc = richDocument();
    // Starting from a 3 by 3 table shows that fromBytes replaces the content instead of merging
    // into it, and the byte comparison shows the image is stable across a round trip.
    TableDocument back(3, 3);
    QString error;
    ASSERT_TRUE(back.fromBytes(doc.toBytes(), &error)) << error.toStdString();
    expectSameDocument(back, doc);
    EXPECT_EQ(back.toBytes(), doc.toBytes());
}

TEST(GrdFormat, FileRestoresEveryAttribute) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("收文处理单.grd"));
    const TableDocument doc = richDocument();
    QString error;
    ASSERT_TRUE(doc.saveFile(path, &error)) << error.toStdString();
    TableDocument back;
    ASSERT_TRUE(back.loadFile(path, &error)) << error.toStdString();
    expectSameDocument(back, doc);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the byte image, with nothing added around it.
    EXPECT_EQ(file.readAll(), doc.toBytes());
}

TEST(GrdFormat, EqualDocumentsGiveEqualBytes) {
    // Built in different orders, with detours that leave unused formats and texts behind.
    TableDocument a(4, 4);
    a.setText(1, 1, QStringLiteral("甲"));
    a.setAlignment(CellRange{1, 1, 2, 2}, 5);
    a.setFontSize(cellAt(2, 2), 50);
    a.addLines(a.all(), 15);
    a.merge(CellRange{3, 3, 2, 2});

    TableDocument b(4, 4);
    b.merge(CellRange{3, 3, 2, 2});
    // 63 with the 48 bits removed leaves 15, the value that a adds in one step.
    b.addLines(b.all(), 63);
    b.removeLines(b.all(), 48);
    b.setFontSize(cellAt(2, 2), 70);
    b.setFontSize(cellAt(2, 2), 50);
    b.setText(1, 1, QStringLiteral("一段很长很长的文字"));
    b.setText(1, 1, QStringLiteral("甲"));
    b.setInputFormat(b.all(), 3);
    b.setInputFormat(b.all(), 0);
    b.setAlignment(CellRange{1, 1, 2, 2}, 5);
    b.setData(4, 4, "x");
    b.setData(4, 4, QByteArray());

    EXPECT_EQ(a.toBytes(), b.toBytes());
    // A single space is text, so the images must differ.
    b.setText(4, 4, QStringLiteral(" "));
    EXPECT_NE(a.toBytes(), b.toBytes());
    // Two separately built rich documents give the same bytes, so nothing that varies between runs
    // reaches the image.
    EXPECT_EQ(richDocument().toBytes(), richDocument().toBytes());
}

TEST(GrdFormat, EmptyDocumentsRoundTrip) {
    // Zero rows, zero columns or both must survive, each read into a 7 by 7 table that they fully
    // replace.
    for (auto [rows, columns] : {std::pair{0, 0}, {0, 5}, {5, 0}, {1, 1}}) {
        TableDocument doc(rows, columns);
        TableDocument back(7, 7);
        ASSERT_TRUE(back.fromBytes(doc.toBytes()));
        expectSameDocument(back, doc);
    }
}

TEST(GrdFormat, RefusesTruncatedAndDamagedImagesAndKeepsTheDocument) {
    const QByteArray good = richDocument().toBytes();
    TableDocument doc(2, 2);
    doc.setText(1, 1, QStringLiteral("保留"));
    const QByteArray before = doc.toBytes();
    QString error;
    // Every proper prefix of a good image is refused with a message, from the empty array up to
    // one byte short.
    for (qsizetype size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(doc.fromBytes(good.left(size), &error)) << size;
        EXPECT_FALSE(error.isEmpty());
    }
    // Seed 7 makes the 2000 single-bit flips the same on every run, and none is resealed, so the
    // check value alone must catch them.
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bad = good;
        bad[random.bounded(int(bad.size()))] ^= char(1 << random.bounded(8));
        EXPECT_FALSE(doc.fromBytes(bad)) << i;
    }
    EXPECT_FALSE(doc.fromBytes(good + QByteArray("x")));
    // Byte 8 is changed and the image resealed, so only that byte can cause the refusal, and the
    // message names the version.
    QByteArray future = good;
    future[8] = 2;
    EXPECT_FALSE(doc.fromBytes(resealed(future), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("version")));
    // After all the refusals the document still gives its own image.
    EXPECT_EQ(doc.toBytes(), before);
}

// Each image is refused with a message, and the 1 by 1 document keeps its single row.
TEST(GrdFormat, RefusesHostileStructures) {
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"huge table in a small file", handMade({1000000, 16384, 0, 0})},
        {"more cells than bytes", handMade({1000, 1000, 0, 0}, QByteArray(2000, '\0'))},
        {"header beyond the table", handMade({1, 1, 2, 0})},
        {"overlong number", handMade({1, 1, 0, 0}, QByteArray("\xff\xff\xff\xff\xff\x01", 6))},
        {"print settings out of range", handMade({1, 1, 0, 0, 99, 0, 230, 230, 230, 230, 1, 200, 0})},
        {"scale out of range", handMade({1, 1, 0, 0, 2, 0, 230, 230, 230, 230, 1, 7, 0})},
        {"row runs too long", handMade({1, 1, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 5, 56})},
        {"row runs too short", handMade({2, 1, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 1, 56})},
        {"title longer than the file", handMade({1, 1, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 100000})},
        // Empty font names cost one byte in the file and a whole string in memory.
        {"a million empty font names",
         handMade({4, 4, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 4, 56, 1, 4, 256, 1000000},
                  QByteArray(1000000, '\0'))},
        {"more fonts than cells",
         handMade({1, 1, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 1, 56, 1, 1, 256, 2},
                  QByteArray("\x01\x61\x00\x01\x62\x00", 6) + QByteArray(64, '\0'))},
        {"an empty font name",
         handMade({2, 2, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 2, 56, 1, 2, 256, 1},
                  QByteArray(64, '\0'))},
        {"more formats than cells",
         handMade({1, 1, 0, 0, 2, 0, 230, 230, 230, 230, 1, 200, 0, 1, 1, 56, 1, 1, 256, 1, 1, 0x61, 0, 2},
                  QByteArray(64, '\0'))},
    };
    for (const Case& c : cases) {
        TableDocument doc(1, 1);
        QString error;
        EXPECT_FALSE(doc.fromBytes(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(doc.rowCount(), 1) << c.what;
    }
}

TEST(GrdFormat, RefusesBadCellsFormatsDataAndMerges) {
    // Two by two, sizes of one run each, one font, one format, padding; then cells, texts, data and merges.
    const QByteArray oneFont("\x01\x01\x61\x00", 4); // "a"
    // Builds a resealed 2 by 2 image: the header, print settings, sizes, fonts, formatCount
    // formats, pad bytes up to kGrdCellAlignment, the cell records, the tail and a zeroed trailer.
    // The defaults give one font and one format.
    auto document = [&](QByteArray format, QByteArray cells, QByteArray tail, char pad = 0,
                        const QByteArray& fonts = {}, char formatCount = 1) {
        QByteArray bytes(kGrdMagic, sizeof kGrdMagic);
        bytes.append("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
        bytes.append("\x02\x02\x00\x00", 4);
        bytes.append("\x02\x00\xe6\x01\xe6\x01\xe6\x01\xe6\x01\x01\xc8\x01\x00", 14); // print settings
        bytes.append("\x01\x02\x38\x01\x02\x80\x02", 7);                              // sizes
        bytes.append(fonts.isEmpty() ? oneFont : fonts);
        bytes.append(formatCount);
        bytes.append(format);
        while (bytes.size() % kGrdCellAlignment != 0)
            bytes.append(pad);
        bytes.append(cells);
        bytes.append(tail);
        bytes.append(QByteArray(kGrdTrailerSize, '\0'));
        return resealed(bytes);
    };
    const QByteArray format("\x01\x00\x04\x00\x00\x25\x09\x00\x00\x00\xff\x00\x00\x00\x00", 15);
    // Cell records: text offset, text length with the line bits above bit 21, format number.
    QByteArray cells(48, '\0');
    cells[4] = 1; // the first cell holds one character
    // The three empty cells point at offset 1, just past the one character of the first cell;
    // moving one of them back to 0 is the text out of place case.
    for (int i = 1; i < 4; ++i)
        cells[12 * i] = 1;
    const QByteArray text("B\x00", 2);
    // The two zero bytes after the text are the data count and the merge count, and the later tail
    // cases change the first or the second of them.
    const QByteArray noDataNoMerges = text + QByteArray("\x00\x00", 2);
    TableDocument doc;
    QString error;
    // The hand-built image is accepted before any edit, so each refusal below comes from its one
    // changed byte or part.
    ASSERT_TRUE(doc.fromBytes(document(format, cells, noDataNoMerges), &error)) << error.toStdString();
    EXPECT_EQ(doc.rowCount(), 2);
    EXPECT_EQ(doc.text(1, 1), QStringLiteral("B"));
    EXPECT_EQ(doc.text(2, 2), QString());

    QByteArray badAlignment = format;
    badAlignment[2] = 15;
    // Centred is a sound format on its own; it is refused only as a second format that no cell
    // uses.
    QByteArray centred = format;
    centred[2] = 5;
    QByteArray badFont = format;
    badFont[4] = 1;
    QByteArray badColour = format;
    badColour[10] = 0x7f;
    QByteArray badFormatNumber = cells;
    // Setting it to 1 points past the single format.
    badFormatNumber[20] = 1;
    QByteArray badLines = cells;
    badLines[7] = 0x02; // bit 16: an inner line, never stored on a cell
    QByteArray textTooLong = cells;
    textTooLong[4] = 5;
    QByteArray textOutOfPlace = cells;
    textOutOfPlace[24] = 0;
    // After every refusal the document keeps the 2 by 2 image it read first.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"alignment", document(badAlignment, cells, noDataNoMerges)},
        {"font number", document(badFont, cells, noDataNoMerges)},
        {"text colour", document(badColour, cells, noDataNoMerges)},
        {"repeated format",
         document(QByteArray("\x02", 1) + format.mid(1) + format.mid(1), cells, noDataNoMerges)},
        {"padding", document(format, cells, noDataNoMerges, 7)},
        {"unused font",
         document(format, cells, noDataNoMerges, 0, QByteArray("\x02\x01\x61\x00\x01\x62\x00", 7))},
        {"unused format", document(format + centred, cells, noDataNoMerges, 0, {}, 2)},
        {"format number", document(format, badFormatNumber, noDataNoMerges)},
        {"line bits", document(format, badLines, noDataNoMerges)},
        {"text length", document(format, textTooLong, noDataNoMerges)},
        {"text out of place", document(format, textOutOfPlace, noDataNoMerges)},
        {"data outside", document(format, cells, text + QByteArray("\x01\x04\x01\x41\x00", 5))},
        {"data count", document(format, cells, text + QByteArray("\x09\x00\x01\x41\x00", 5))},
        {"merge of one cell", document(format, cells, text + QByteArray("\x00\x01\x01\x01\x01\x01", 6))},
        {"merge outside", document(format, cells, text + QByteArray("\x00\x01\x02\x02\x02\x01", 6))},
        {"overlapping merges",
         document(format, cells, text + QByteArray("\x00\x02\x01\x01\x02\x01\x02\x01\x01\x02", 10))},
        {"merges out of order",
         document(format, cells, text + QByteArray("\x00\x02\x02\x01\x01\x02\x01\x01\x01\x02", 10))},
        {"bytes after the end", document(format, cells, noDataNoMerges + QByteArray("\x00", 1))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(doc.fromBytes(c.bytes, &error)) << c.what;
        EXPECT_EQ(doc.rowCount(), 2) << c.what;
    }
}

TEST(GrdFormat, DocumentsReadInPlaceCopyOnTheirFirstChange) {
    QByteArray image = richDocument().toBytes();
    TableDocument doc;
    ASSERT_TRUE(doc.fromBytes(image));
    // The copy must keep the old text and image after doc changes, and it must outlive the image
    // it was read from.
    TableDocument copy = doc;
    doc.setText(3, 3, QStringLiteral("改"));
    doc.insertRows(1);
    EXPECT_EQ(copy.text(3, 3), richDocument().text(3, 3));
    EXPECT_EQ(copy.toBytes(), image);
    // The image may go away; the document keeps what it needs.
    image.fill('\0');
    image.clear();
    EXPECT_EQ(copy.text(1, 1), QStringLiteral("收文处理单"));
    // Raw bytes are never kept.
    const QByteArray source = richDocument().toBytes();
    // fromRawData makes an array over source's bytes without copying them, and the reader must not
    // hold on to those bytes.
    QByteArray borrowed = QByteArray::fromRawData(source.constData(), source.size());
    TableDocument fromRaw;
    ASSERT_TRUE(fromRaw.fromBytes(borrowed));
    EXPECT_EQ(fromRaw.toBytes(), source);
}

TEST(GrdFormat, SeededMutationsNeverCrash) {
    // The structural checks behind the check value: mutate, reseal, read. Whatever is accepted must be a
    // sound document: its own image reads back to the same image.
    const QByteArray good = richDocument().toBytes();
    QRandomGenerator random(20240501);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        // Each round drops the trailer, edits only past the header, then puts back a zeroed
        // trailer and reseals, so the refusals come from the structure between header and trailer.
        QByteArray bad = good.left(good.size() - kGrdTrailerSize);
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            const int at = kGrdHeaderSize + random.bounded(int(bad.size()) - kGrdHeaderSize);
            // An edit overwrites a byte, removes up to 8 bytes, inserts up to 4 equal bytes, or
            // cuts the image at that point.
            switch (random.bounded(4)) {
            case 0:
                bad[at] = char(random.bounded(256));
                break;
            case 1:
                bad.remove(at, 1 + random.bounded(8));
                break;
            case 2:
                bad.insert(at, QByteArray(1 + random.bounded(4), char(random.bounded(256))));
                break;
            default:
                bad.truncate(at);
                break;
            }
        }
        bad.append(QByteArray(kGrdTrailerSize, '\0'));
        TableDocument doc;
        if (doc.fromBytes(resealed(bad))) {
            ++accepted;
            TableDocument again;
            ASSERT_TRUE(again.fromBytes(doc.toBytes()));
            EXPECT_EQ(again.toBytes(), doc.toBytes());
        }
    }
    // At least one mutation must be refused.
    EXPECT_LT(accepted, 20000);
}

TEST(GrdFormat, SaveReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.grd"));
    // Saving the small document over the rich one must shrink the file and leave no other file
    // beside it.
    ASSERT_TRUE(richDocument().saveFile(path));
    TableDocument small(1, 1);
    ASSERT_TRUE(small.saveFile(path));
    TableDocument back;
    ASSERT_TRUE(back.loadFile(path));
    EXPECT_EQ(back.rowCount(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.grd")});

    QString error;
    // Saving into a missing folder fails with a message, and a failed load leaves back at its 1
    // row.
    EXPECT_FALSE(small.saveFile(dir.filePath(QStringLiteral("无此目录/b.grd")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(back.loadFile(dir.filePath(QStringLiteral("无此文件.grd")), &error));
    EXPECT_EQ(back.rowCount(), 1);
    // A folder in the way: the save fails and the folder stays.
    QDir(dir.path()).mkdir(QStringLiteral("c.grd"));
    EXPECT_FALSE(small.saveFile(dir.filePath(QStringLiteral("c.grd"))));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("c.grd"))).isDir());
}

// Why a file could not be read or written goes to the log with its path; the caller shows its message.
TEST(GrdFormat, FailuresAreLoggedWithPathAndReason) {
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("坏的.grd"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(richDocument().toBytes().left(100));
    file.close();
    // Captures the warnings of the table.grd category, and the list reference is read after the
    // three failures.
    const testing_support::LogCapture log("table.grd");
    const QStringList& grdWarnings = log.warnings();
    TableDocument doc;
    QString error;
    EXPECT_FALSE(doc.loadFile(broken, &error));
    EXPECT_FALSE(doc.loadFile(dir.filePath(QStringLiteral("没有.grd"))));
    EXPECT_FALSE(doc.saveFile(dir.filePath(QStringLiteral("无此目录/新.grd"))));
    // There is one warning per failure, in order: a damaged file, a missing file and a save into a
    // missing folder. The first warning also carries the error message returned to the caller.
    ASSERT_EQ(grdWarnings.size(), 3);
    EXPECT_TRUE(grdWarnings[0].contains(QStringLiteral("坏的.grd")));
    EXPECT_TRUE(grdWarnings[0].contains(error)) << grdWarnings[0].toStdString();
    EXPECT_TRUE(grdWarnings[1].contains(QStringLiteral("没有.grd")));
    EXPECT_TRUE(grdWarnings[2].contains(QStringLiteral("无此目录/新.grd")));
}
