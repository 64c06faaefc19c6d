#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

#include "common/table/commit_subscription.h"

namespace telmiro {

class MainWindow;

// One recovery copy of the open document in the user's state folder, written at most once a second while
// the document holds unsaved changes and removed once it holds none (saved, discarded or closed). A lock
// beside it marks it as belonging to a running program; a copy whose program has gone is offered at the
// next start.
class RecoveryFile : public QObject {
    Q_OBJECT
public:
    explicit RecoveryFile(MainWindow& window);
    ~RecoveryFile() override;

    static QString folder();
    QString path() const { return path_; }
    // Offers each copy left by a program that ended without saving, then removes it.
    void offerLeftCopies();
    // Writes or removes the copy as the document stands.
    void update();

private:
    void remove();

    MainWindow& window_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    common::CommitSubscription commits_;
    bool changed_ = false;
};

} // namespace telmiro
