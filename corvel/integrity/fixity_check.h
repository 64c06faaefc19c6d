#pragma once

#include "corvel/integrity/bin_store.h"
#include "corvel/widgets/edoc_fixity.h"

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace corvel {

class RegistryDb;

// 电子文档检查: every stored electronic document against the fingerprint taken when it was attached.

// A stored file: its folder kind (收文, 发文) and name.
using EdocKey = std::pair<QString, QString>;

struct RecordedPrint {
    Fingerprint print;
    bool late = false;
};

// What the check compares the folders with, read from the registry.
struct FixityPlan {
    std::vector<std::pair<QString, QString>> folders; // kind, path
    std::map<EdocKey, RecordedPrint> recorded;
    std::set<EdocKey> named; // the files the documents' lists name
};

FixityPlan readFixityPlan(RegistryDb& db, const EdocFolders& folders);

enum class FixityProblem {
    Missing,      // fingerprinted, and the file is gone
    Changed,      // the file differs from its fingerprint
    Orphan,       // a file no document names and none was fingerprinted
    NamedMissing, // a document names a file that is not there
    Unreadable,   // the file is there but cannot be read
    FolderMissing // the folder is not there (a network folder out of reach): its files are not judged
};

struct FixityFinding {
    EdocKey file; // for FolderMissing: the kind and the folder
    FixityProblem problem;
    QString detail;
    Fingerprint now; // of the file as it is, for Changed
};

struct FixityResult {
    std::vector<FixityFinding> findings;
    // Files named by a document but never fingerprinted: taken now, to be stored as recorded late.
    std::vector<std::pair<EdocKey, Fingerprint>> late;
    int files = 0;
    qint64 bytes = 0;
    bool cancelled = false;
};

// Reads every file of the plan's folders (not their bin folders) once. Needs no registry, so it can run
// on any thread; progress(done, total) counts files. Stops early, cancelled, when cancel is set.
FixityResult runFixityCheck(const FixityPlan& plan, const std::function<void(int, int)>& progress,
                            const std::atomic_bool& cancel);

// Stores the late fingerprints of a finished check in one transaction; false when that failed.
bool recordLateFingerprints(RegistryDb& db, const FixityResult& result);

// A file deliberately replaced: its fingerprint becomes the one it has now, with an audit entry.
bool rerecordFingerprint(RegistryDb& db, const FixityFinding& finding);

QString fixityProblemText(FixityProblem problem);

} // namespace corvel
