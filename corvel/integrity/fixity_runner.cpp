/*
 * Runs the fixity check on a thread of its own. The thread connects to the registry, reads the
 * plan and drops the connection before the long file check. It then queues the result back to this
 * object's thread, where result_ and running_ are set and finished reports whether a connection
 * was made.
 */
#include "corvel/integrity/fixity_runner.h"

#include <QMetaObject>

namespace corvel {

FixityRunner::FixityRunner(RegistryDb::Connector connector, EdocFolders folders, QObject* parent)
    : QObject(parent), connector_(std::move(connector)), folders_(std::move(folders)) {}

FixityRunner::~FixityRunner() {
    // The thread captures this, so destruction cancels the check and waits for the thread to end.
    cancel_ = true;
    join();
}

void FixityRunner::join() {
    if (thread_.joinable())
        thread_.join();
}

void FixityRunner::start() {
    if (running_)
        return;
    // The finished thread is joined before its std::thread is replaced; assigning over a joinable
    // thread would terminate the program.
    join();
    running_ = true;
    cancel_ = false;
    thread_ = std::thread([this, connector = connector_, folders = folders_] {
        std::unique_ptr<RegistryDb> db = connector();
        auto result = std::make_shared<FixityResult>();
        const bool connected = db != nullptr;
        if (connected) {
            const FixityPlan plan = readFixityPlan(*db, folders);
            db.reset();
            int shown = -1;
            *result = runFixityCheck(
                plan,
                [this, &shown](int done, int total) {
                    // A step per hundredth keeps the window's queue short on many small files.
                    const int step = total > 0 ? done * 100 / total : 100;
                    if (step != shown) {
                        shown = step;
                        Q_EMIT progressed(done, total);
                    }
                },
                cancel_);
        }
        QMetaObject::invokeMethod(
            this,
            [this, result, connected] {
                result_ = result;
                running_ = false;
                Q_EMIT finished(connected);
            },
            Qt::QueuedConnection);
    });
}

void FixityRunner::cancel() {
    cancel_ = true;
}

} // namespace corvel
