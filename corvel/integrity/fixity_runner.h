#pragma once

#include "corvel/db/registry_db.h"
#include "corvel/integrity/fixity_check.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

namespace corvel {

// Runs the check of electronic documents on a connection and a thread of its own, so the window goes on
// while every file is read. Its signals arrive on the thread that made the runner.
class FixityRunner : public QObject {
    Q_OBJECT
public:
    FixityRunner(RegistryDb::Connector connector, EdocFolders folders, QObject* parent = nullptr);
    // Stops a running check and waits for its thread.
    ~FixityRunner() override;

    // Starts a check unless one is running.
    void start();
    void cancel();
    bool running() const { return running_; }
    // The last finished check; null before the first.
    const std::shared_ptr<const FixityResult>& result() const { return result_; }

Q_SIGNALS:
    void progressed(int done, int total);
    // connected false when the registry could not be opened for the check.
    void finished(bool connected);

private:
    void join();

    RegistryDb::Connector connector_;
    EdocFolders folders_;
    std::thread thread_;
    std::atomic_bool cancel_{false};
    std::shared_ptr<const FixityResult> result_;
    bool running_ = false;
};

} // namespace corvel
