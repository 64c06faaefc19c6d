/*
 * Builds the callback that a lock wait calls with its waited milliseconds; its return value says
 * whether to go on waiting. The shared ShownWait lives as long as the callback. The progress
 * window appears only once the wait passes 1000 ms, and the closer timer shuts it 250 ms after the
 * last call.
 */
#include "corvel/widgets/busy_wait.h"

#include <QElapsedTimer>
#include <QTimer>

namespace corvel {

namespace {

constexpr int kQuietMs = 1000;
// A wait that was not told of for this long has ended.
constexpr int kEndedMs = 250;

struct ShownWait {
    explicit ShownWait(common::Prompter& p) : prompter(p) {}

    void close() {
        closer.stop();
        progress.reset();
    }

    common::Prompter& prompter;
    std::unique_ptr<common::Progress> progress;
    QElapsedTimer sinceTold;
    QTimer closer;
};

} // namespace

BusyWait visibleBusyWait(common::Prompter& prompter) {
    auto wait = std::make_shared<ShownWait>(prompter);
    wait->closer.setInterval(kEndedMs);
    ShownWait* shown = wait.get();
    // A raw pointer, not the shared_ptr: the timer lives inside ShownWait, so owning it here would
    // keep ShownWait alive forever.
    QObject::connect(&wait->closer, &QTimer::timeout, &wait->closer, [shown] {
        if (shown->sinceTold.elapsed() >= kEndedMs)
            shown->close();
    });
    return [wait](int waitedMs) {
        wait->sinceTold.start();
        if (!wait->progress && waitedMs < kQuietMs)
            return true;
        if (!wait->progress) {
            wait->progress = wait->prompter.showProgress(kBusyWaitText, kBusyWaitTitle, 0, true);
            wait->closer.start();
        }
        // false means the user pressed 取消; the window closes and the wait is told to stop.
        if (wait->progress->advance(0))
            return true;
        wait->close();
        return false;
    };
}

} // namespace corvel
