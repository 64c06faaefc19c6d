/*
 * Runs long reads on a second connection in a worker thread while the window thread keeps handling
 * events. run() posts perform() to worker_, then spins a local event loop until the ended signal
 * carries its own ticket or the user cancels from the progress window. connection_ is opened, used
 * and closed in the worker thread, but the window thread also takes connectionLock_ to interrupt
 * it, so every access holds the lock. After each read an idle timer closes the connection unless a
 * later read came first. The destructor interrupts, closes the connection in its own thread, then
 * stops the thread.
 */
#include "corvel/widgets/background_reader.h"

#include "common/platform/progress.h"
#include "common/platform/prompter.h"
#include "common/platform/wait_cursor.h"
#include "corvel/db/db_log.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <optional>

namespace corvel {

namespace {
// A read shorter than this shows no progress window.
constexpr int kQuietMs = 1000;
// How often run() checks the elapsed time and whether the progress window was cancelled.
constexpr int kPollMs = 50;
// A second connection kept for nothing holds one of a server's connections: closed after this idle time.
constexpr int kIdleCloseMs = 30000;
} // namespace

BackgroundReader::BackgroundReader(RegistryDb& db, QObject* parent)
    : QObject(parent), db_(db), worker_(new QObject) {
    thread_.setObjectName(QStringLiteral("background reads"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

BackgroundReader::~BackgroundReader() {
    {
        const std::lock_guard lock(connectionLock_);
        // Interrupting first lets a running read end quickly, since the blocking call below waits
        // until the worker thread has finished perform().
        if (connection_)
            connection_->interrupt();
    }
    // The connection is closed in the thread that opened it, once its last read has ended.
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            const std::lock_guard lock(connectionLock_);
            connection_.reset();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void BackgroundReader::perform(quint64 ticket, const Read& read, const QString& path,
                               const RegistryDb::Connector& connector) {
    std::unique_lock lock(connectionLock_);
    // A changed database path needs a new connection, so the old one is dropped before the
    // connector opens the other.
    if (!connection_ || connectedPath_ != path) {
        connection_.reset();
        connection_ = connector();
        connectedPath_ = path;
        if (!connection_)
            qCWarning(corvelDb) << "no background connection to" << path;
    }
    RegistryDb* db = connection_.get();
    // The lock is released for the read itself, so the window thread can take it to interrupt the
    // connection while the read runs.
    lock.unlock();
    if (db)
        read(*db);
    // reads_ counts finished reads: read 3 schedules its close, and if read 4 ends within 30 s
    // reads_ becomes 4, so read 3's timer returns without closing.
    const quint64 done = ++reads_;
    QTimer::singleShot(kIdleCloseMs, worker_, [this, done] {
        if (done != reads_)
            return;
        const std::lock_guard idle(connectionLock_);
        connection_.reset();
    });
    // Emitted in the worker thread, so it reaches run()'s loop as a queued call in the window
    // thread.
    Q_EMIT ended(ticket, db != nullptr);
}

BackgroundReader::Outcome BackgroundReader::run(Read read, common::Prompter& prompter, const QString& text,
                                                const QString& title) {
    // Each run has its own ticket, so a late ended signal from an earlier, cancelled read cannot
    // end this wait.
    const quint64 ticket = ++tickets_;
    busy_ = true;
    QEventLoop loop;
    std::optional<bool> connected;
    bool cancelled = false;
    // The lambda writes to run()'s locals by reference; tying the connection to loop removes it
    // when loop is destroyed, before those locals go.
    connect(this, &BackgroundReader::ended, &loop, [&](quint64 done, bool opened) {
        if (done == ticket) {
            connected = opened;
            loop.quit();
        }
    });
    std::unique_ptr<common::Progress> progress;
    QElapsedTimer waited;
    QTimer poll;
    poll.setInterval(kPollMs);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        // Polled every 50 ms, the progress window appears somewhere between 1000 and 1050 ms into
        // the read.
        if (!progress && waited.elapsed() >= kQuietMs)
            progress = prompter.showProgress(text, title, 0, true);
        // advance returning false means 取消 was pressed: the read is interrupted and the loop left
        // at once, without waiting for ended.
        if (progress && !progress->advance(0) && !cancelled) {
            cancelled = true;
            const std::lock_guard lock(connectionLock_);
            if (connection_)
                connection_->interrupt();
            loop.quit();
        }
    });
    // The path and connector are taken here in the window thread, so the worker never touches db_.
    QMetaObject::invokeMethod(worker_,
                              [this, ticket, read = std::move(read), path = db_.path(),
                               connector = db_.connector()] { perform(ticket, read, path, connector); });
    {
        const common::WaitCursor wait;
        waited.start();
        poll.start();
        loop.exec();
    }
    busy_ = false;
    if (cancelled)
        return Outcome::Cancelled;
    return connected.value_or(false) ? Outcome::Done : Outcome::Unconnected;
}

} // namespace corvel
