#pragma once

#include "corvel/db/registry_db.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <mutex>

namespace common {
class Prompter;
}

namespace corvel {

// Reads that can take long (a scan of the past years, a whole result's keys) run on a connection of their
// own in a thread of their own, while the window's thread goes on: it repaints, its clock ticks, and once
// the read lasts a progress window offers 取消. The connection is opened at the first read and kept.
class BackgroundReader : public QObject {
    Q_OBJECT
public:
    // db is the window's connection: the background one opens the same database.
    explicit BackgroundReader(RegistryDb& db, QObject* parent = nullptr);
    ~BackgroundReader() override;

    enum class Outcome { Done, Cancelled, Unconnected };
    using Read = std::function<void(RegistryDb& db)>;
    // Runs read on the background connection and returns when it has ended or the user cancelled, with the
    // wait cursor meanwhile; the window's events are handled in between. A cancelled read is stopped by
    // the engine, or left to end unseen: read must keep what it gives back in something it shares (a
    // shared_ptr), never in the caller's locals.
    Outcome run(Read read, common::Prompter& prompter, const QString& text, const QString& title);
    // Whether a read is being waited for.
    bool busy() const { return busy_; }

Q_SIGNALS:
    // From the background thread: the read of ticket has ended; connected false when no connection opened.
    void ended(quint64 ticket, bool connected);

private:
    void perform(quint64 ticket, const Read& read, const QString& path,
                 const RegistryDb::Connector& connector);

    RegistryDb& db_;
    QThread thread_;
    QObject* worker_; // lives in thread_: the reads run in its slots
    std::mutex connectionLock_;
    std::unique_ptr<RegistryDb> connection_; // opened, used and closed in thread_
    QString connectedPath_;                  // thread_ only
    quint64 reads_ = 0;                      // thread_ only: the idle close knows a later read by it
    quint64 tickets_ = 0;
    bool busy_ = false;
};

} // namespace corvel
