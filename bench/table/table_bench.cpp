// Opening, saving and imaging a table of 100,000 cells, and painting one screen of it, each next to
// the plain operation it should stay close to.
#include "common/table/grid_view.h"
#include "common/table/table_document.h"

#include "support/bench_support.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

using namespace common;

namespace {
constexpr int kRows = 10000;
constexpr int kColumns = 10;
constexpr int kScreenRow = 5000; // the middle of the table, around cell 50,000

// A register-like table: a bold frozen header, dates, numbers right-aligned, alternating back colours,
// a merged remark every hundred rows, lines everywhere.
TableDocument registerTable() {
    // CellRange arguments read as first row, first column, row count, column count, so {1, 1, 1,
    // kColumns} is the whole header row.
    TableDocument doc(kRows, kColumns);
    doc.setHeaderRows(1);
    for (int c = 1; c <= kColumns; ++c)
        doc.setText(1, c, QStringLiteral("栏目%1").arg(c));
    doc.setFontAttributes(CellRange{1, 1, 1, kColumns}, font_bits::Bold);
    doc.setFontName(CellRange{1, 1, 1, kColumns}, QStringLiteral("黑体"));
    for (int r = 2; r <= kRows; ++r) {
        doc.setText(r, 1, QString::number(r - 1));
        doc.setText(r, 2, QStringLiteral("2012年%1月%2日").arg(r % 12 + 1).arg(r % 28 + 1));
        doc.setText(r, 3, QStringLiteral("市政府办公室"));
        doc.setText(r, 4, QStringLiteral("府办发〔2012〕%1号").arg(r));
        doc.setText(r, 5, QStringLiteral("关于做好第%1批文件处理工作的通知").arg(r));
        doc.setText(r, 6, QString::number(r * 13.25, 'f', 2));
        doc.setText(r, 7, r % 3 ? QStringLiteral("办公室") : QStringLiteral("财务科"));
        doc.setText(r, 8, QString::number(r % 7));
        // Every hundredth row is also divisible by five, so the remark set below replaces this
        // text in those rows.
        if (r % 5 == 0)
            doc.setText(r, 9, QStringLiteral("已办结"));
        if (r % 2 == 0)
            doc.setBackColor(CellRange{r, 1, 1, kColumns}, qRgb(235, 245, 255));
        // A merged remark spans columns 9 and 10, for example at rows 100, 200 and so on up to
        // 10000.
        if (r % 100 == 0) {
            doc.setText(r, 9, QStringLiteral("阶段小结，共%1件").arg(r));
            doc.merge(CellRange{r, 9, 1, 2});
        }
    }
    // Starting at row 2 with kRows - 1 rows covers every data row down to row 10000.
    doc.setAlignment(CellRange{2, 6, kRows - 1, 3}, 6);
    doc.setInputFormat(CellRange{2, 6, kRows - 1, 1}, 6);
    doc.setInputFormat(CellRange{2, 2, kRows - 1, 1}, 8);
    doc.setColumnWidth(5, 1, 600);
    doc.addLines(doc.all(), 63);
    return doc;
}

// Built on first call and then shared, read-only, by every benchmark that uses it.
const TableDocument& table() {
    static const TableDocument doc = registerTable();
    return doc;
}

// The serialised bytes are computed once; they are both the input of the loading benchmarks and
// the length that sets the bytes-processed figures.
const QByteArray& image() {
    static const QByteArray bytes = table().toBytes();
    return bytes;
}

// A single temporary folder serves the whole program, and each benchmark rewrites its own file in
// it.
QString path(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QLatin1String(name));
}

// QSaveFile writes to a temporary file and replaces the target only on commit. Any failed open,
// short write or failed commit aborts, so no benchmark times a partial file.
void writeBytes(const QString& file, const QByteArray& bytes) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        std::abort();
}

// Each iteration counts the image's size as processed bytes, so the throughput column of
// ByteImage, ReadByteImage and MemcpyImage compares like with like.
void ByteImage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(table().toBytes());
    state.SetBytesProcessed(state.iterations() * image().size());
}

void ReadByteImage(benchmark::State& state) {
    for (auto _ : state) {
        TableDocument doc;
        if (!doc.fromBytes(image()))
            std::abort();
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * image().size());
}

void MemcpyImage(benchmark::State& state) {
    // The destination is allocated once outside the loop, so only the copy is timed.
    QByteArray copy(image().size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), image().constData(), size_t(image().size()));
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * image().size());
}

void SaveGrd(benchmark::State& state) {
    for (auto _ : state)
        if (!table().saveFile(path("save.grd")))
            std::abort();
}

void WriteFileBytes(benchmark::State& state) {
    for (auto _ : state)
        writeBytes(path("write.grd"), image());
}

void LoadGrd(benchmark::State& state) {
    // The file is written once before the loop, so each iteration times only loading it.
    writeBytes(path("load.grd"), image());
    for (auto _ : state) {
        TableDocument doc;
        if (!doc.loadFile(path("load.grd")))
            std::abort();
        benchmark::DoNotOptimize(doc);
    }
}

// A document read from a file uses the file's bytes in place until its first change copies them out:
// this is the cost a user sees when opening a table and typing into it.
void LoadAndEditOneCell(benchmark::State& state) {
    writeBytes(path("edit.grd"), image());
    for (auto _ : state) {
        TableDocument doc;
        // Row 5000, column 3: a single small edit, so the time is opening plus the first change.
        if (!doc.loadFile(path("edit.grd")) || !doc.setText(kScreenRow, 3, QStringLiteral("改")))
            std::abort();
        benchmark::DoNotOptimize(doc);
    }
}

// The baseline reads the same bytes from disk without parsing them.
void ReadFileBytes(benchmark::State& state) {
    writeBytes(path("read.grd"), image());
    for (auto _ : state) {
        QFile in(path("read.grd"));
        if (!in.open(QIODevice::ReadOnly))
            std::abort();
        benchmark::DoNotOptimize(in.readAll());
    }
}

// One 1280 × 800 screen of the grid view scrolled to the middle of the table.
void paintScreen(benchmark::State& state, TableDocument& doc) {
    GridView view;
    view.setDocument(&doc);
    view.resize(1280, 800);
    view.setCursorCell(kScreenRow, 1);
    // Sized after the resize, and allocated once, so each iteration times only the render.
    QImage screen(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.bits());
    }
    // The counter records how many rows one screen held, which makes PaintScreen and
    // PaintEmptyGrid comparable.
    state.counters["rows shown"] = view.visibleBlock().rows;
}

void PaintScreen(benchmark::State& state) {
    // A copy, because paintScreen needs a mutable document and the shared table is const.
    TableDocument doc = table();
    paintScreen(state, doc);
}

// Same size and the same width for column 5, so the same cells show; with no text, colours or
// lines the ratio isolates the cost of the content.
void PaintEmptyGrid(benchmark::State& state) {
    TableDocument doc(kRows, kColumns);
    doc.setColumnWidth(5, 1, 600);
    paintScreen(state, doc);
}

BENCHMARK(ByteImage)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadByteImage)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyImage)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveGrd)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGrd)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndEditOneCell)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintEmptyGrid)->Unit(benchmark::kMillisecond);

// A target of 10 means loading or saving may take at most ten times the plain read or write; 0
// prints the ratio without a verdict.
[[maybe_unused]] const bool compared = bench::compare({
    {"load .grd / read", "LoadGrd", "ReadFileBytes", 10},
    {"load+edit / read", "LoadAndEditOneCell", "ReadFileBytes", 0},
    {"save .grd / write", "SaveGrd", "WriteFileBytes", 10},
    {"image / memcpy", "ByteImage", "MemcpyImage", 0},
    {"read image / memcpy", "ReadByteImage", "MemcpyImage", 0},
    {"paint / empty grid", "PaintScreen", "PaintEmptyGrid", 0},
});

[[maybe_unused]] const bool noted = bench::note([](const bench::RealTime& real) {
    std::printf("Table of %d cells, image of %lld bytes\n", kRows * kColumns, qlonglong(image().size()));
    // When PaintScreen was filtered out the lookup is empty and this line is skipped; 0.012 s
    // prints as 12.000 ms, met.
    if (const std::optional<double> paint = real("PaintScreen"))
        std::printf("%-22s %10.3f ms (frame budget 16 ms: %s)\n", "paint one screen", *paint * 1e3,
                    *paint < 0.016 ? "met" : "MISSED");
});
} // namespace
