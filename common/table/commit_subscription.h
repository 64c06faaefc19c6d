#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace common {

// The views to tell when a document commits.
struct CommitObservers {
    std::vector<std::pair<int, std::function<void()>>> entries;
    int next = 1;
};

// Ends a commit observation when it goes (or is reset).
class CommitSubscription {
public:
    CommitSubscription() = default;
    CommitSubscription(std::weak_ptr<CommitObservers> observers, int id)
        : observers_(std::move(observers)), id_(id) {}
    CommitSubscription(CommitSubscription&& other) noexcept { *this = std::move(other); }
    CommitSubscription& operator=(CommitSubscription&& other) noexcept;
    ~CommitSubscription() { reset(); }
    void reset();

private:
    std::weak_ptr<CommitObservers> observers_;
    int id_ = 0;
};

} // namespace common
