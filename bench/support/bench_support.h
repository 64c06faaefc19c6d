#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

struct sqlite3;

// What every benchmark program shares: the registry databases it measures on, the SQLCipher C API as the
// baseline, and the main that runs the benchmarks and prints each comparison after the table.
namespace bench {

inline const QString kPassword = QStringLiteral("bench-口令");

// A new, empty registry database (administrator 管理员, password "1") of the year in a temporary folder
// that lives as long as the program.
QString makeBenchDatabase(const QString& year);

// The database opened with the C API alone: keyed, with the registry's busy timeout.
sqlite3* openRaw(const QString& path);

// Opens the database with the program, whose first open builds the past-years index of rows written
// past it, and waits for that; stops the program when it fails.
void buildPastIndex(const QString& path);

// Runs sql (no result rows wanted) on a raw connection; stops the program when it fails.
void rawExecute(sqlite3* db, const char* sql);

// A line printed after the table: the median (or only) real time of ours against a baseline's.
struct Comparison {
    const char* label;
    const char* ours; // benchmark function names
    const char* baseline;
    double target; // the ratio ours / baseline must not exceed; 0: shown for information
};

// Registers the comparisons of one program; used to initialise a static, so it returns true.
bool compare(std::initializer_list<Comparison> comparisons);
// CPU seconds of the calling thread, so that other programs on a shared machine do not count. A
// benchmark that times part of each iteration with it reports the time with UseManualTime.
double threadSeconds();

// The median (or only) real time of a benchmark in seconds, once the benchmarks have run.
using RealTime = std::function<std::optional<double>(const char* benchmark)>;
// Registers lines printed after the comparisons (figures that are no ratio of two benchmarks' times);
// returns true like compare.
bool note(std::function<void(const RealTime&)> print);

} // namespace bench
