#pragma once

#include <QString>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace corvel {

class RegistryDb;

// A substring test "column like '%' || part || '%'" ("%" and "_" in part keep their wildcard meaning).
struct ContainsTest {
    QString column;
    QString part;
};

// The substring tests as plain scanning conditions (" and …"), values appended.
QString plainContains(const std::vector<ContainsTest>& tests, QVariantList& values);

// Adds the index and its bookkeeping to a registry that has none.
bool createPastIndex(RegistryDb& db);
bool hasPastIndex(RegistryDb& db);

// The index of 历史收文 over the two-character pieces of 文件标题, 发文单位 and 发文字号.
//
// This connection keeps it with temporary triggers, so every write of the program through RegistryDb is
// covered. A trigger stored in the file counts every change of the table by anyone; the index counts the
// changes it took in. When the two disagree (another program wrote the table) or the row counts differ, the
// index is rebuilt on a second connection in the background, and searches scan meanwhile. Deletes leave
// their entries behind until a rebuild, so a large delete costs no more than the table's own.
class PastIndex {
public:
    using Connect = std::function<std::unique_ptr<RegistryDb>()>;
    // connect opens a second connection to the same database for the rebuild.
    PastIndex(RegistryDb& db, Connect connect);
    ~PastIndex();
    PastIndex(const PastIndex&) = delete;
    PastIndex& operator=(const PastIndex&) = delete;

    // After the database was opened: installs this connection's triggers and checks the index.
    void attach();
    // Before the database is closed: stops a rebuild.
    void detach();

    // Whether the index answers now; starts a rebuild when it is found out of step.
    bool usable();
    // Blocks until a running rebuild has ended.
    void waitForRebuild();

    // The condition text (" and …") that selects exactly the 历史收文 rows passing every test, with its
    // values appended: candidates from the index where it can answer, rechecked by the plain test where
    // the index alone does not decide; the plain tests when it cannot.
    QString contains(const std::vector<ContainsTest>& tests, QVariantList& values);

private:
    void rebuild();
    void stopRebuild();

    RegistryDb& db_;
    Connect connect_;
    bool present_ = false; // the file holds the index
    bool live_ = false;    // this connection's triggers keep it
    std::thread rebuilder_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> rebuilding_{false};
    std::atomic<bool> failed_{false}; // a rebuild failed: scan until the next open rather than retry
};

} // namespace corvel
