/*
 * Keeps a recovery copy of the unsaved table for each running program and offers the copies that
 * ended programs left behind. A commit subscription marks the document changed. A one-second timer
 * then writes the copy while the window state says modified, and removes it once that flag clears.
 * Each copy is named by process id and guarded by a lock file held while its program runs.
 * offerLeftCopies uses that lock to skip the copies of programs that are still running.
 */
#include "recovery_file.h"

#include "telmiro/editor/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(telmiroRecovery, "telmiro.recovery")

namespace telmiro {

namespace {
constexpr int kIntervalMs = 1000;

QString lockPath(const QString& copy) {
    return copy + QStringLiteral(".lock");
}
} // namespace

RecoveryFile::RecoveryFile(MainWindow& window)
    : QObject(&window), window_(window),
      path_(QDir(folder()).filePath(QString::number(QCoreApplication::applicationPid()) +
                                    QStringLiteral(".grd"))) {
    // changed_ is only a flag; the writing waits for the timer, so several commits within a second
    // cause one write.
    commits_ = window.document().subscribe([this] { changed_ = true; });
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("恢复时钟"));
    timer->setInterval(kIntervalMs);
    connect(timer, &QTimer::timeout, this, &RecoveryFile::update);
    timer->start();
}

RecoveryFile::~RecoveryFile() {
    // A clean end deletes the copy.
    remove();
}

QString RecoveryFile::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/恢复");
}

void RecoveryFile::update() {
    if (!window_.state().modified) {
        remove();
        return;
    }
    // With nothing new and the copy still on disk the write is skipped; a copy deleted from
    // outside is written again.
    if (!changed_ && QFile::exists(path_))
        return;
    changed_ = false;
    // The folder and the lock come with the first copy.
    if (!lock_) {
        if (!QDir().mkpath(folder()))
            qCWarning(telmiroRecovery) << "cannot create the recovery folder" << folder();
        lock_ = std::make_unique<QLockFile>(lockPath(path_));
        lock_->setStaleLockTime(0);
        if (!lock_->tryLock(0))
            qCWarning(telmiroRecovery) << "cannot lock" << lockPath(path_) << lock_->error();
    }
    QSaveFile file(path_);
    // QSaveFile writes to a temporary file and replaces the copy only on commit, so a failed write
    // leaves the previous copy whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(window_.document().toBytes()) < 0 || !file.commit())
        qCWarning(telmiroRecovery) << "writing the recovery copy" << path_ << "failed:" << file.errorString();
}

void RecoveryFile::remove() {
    if (QFile::exists(path_) && !QFile::remove(path_))
        qCWarning(telmiroRecovery) << "removing the recovery copy" << path_ << "failed";
}

void RecoveryFile::offerLeftCopies() {
    const QDir dir(folder());
    for (const QString& name : dir.entryList({QStringLiteral("*.grd")}, QDir::Files, QDir::Name)) {
        const QString copy = dir.filePath(name);
        // This program's own copy is skipped.
        if (copy == path_)
            continue;
        // The lock is held through the question and released when owner goes out of scope.
        QLockFile owner(lockPath(copy));
        if (!owner.tryLock(0))
            continue; // its program still runs
        QFile file(copy);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(telmiroRecovery)
                << "reading the recovery copy" << copy << "failed:" << file.errorString();
            continue;
        }
        const QByteArray bytes = file.readAll();
        file.close();
        if (window_.context().prompter.askYesNo(QStringLiteral("发现未保存的表格，是否恢复？"),
                                                QStringLiteral("恢复表格"))) {
            common::TableDocument restored;
            QString error;
            if (restored.fromBytes(bytes, &error)) {
                // The restored table replaces the document through the session, and the file name
                // is cleared, so the table stays untitled.
                window_.session().edit(Snapshot::After, [&] { window_.document() = std::move(restored); });
                window_.state().currentFile.clear();
                window_.setUntitledTitle();
                window_.session().refreshModifiedMarker();
            } else {
                qCWarning(telmiroRecovery) << "the recovery copy" << copy << "is damaged:" << error;
                window_.context().prompter.message(QStringLiteral("未保存的表格已损坏，无法恢复。"),
                                                   kErrorTitle, common::MessageIcon::Critical);
            }
        }
        // The copy is deleted whether it was restored, declined or damaged; with several copies,
        // each accepted one replaces the document in turn.
        QFile::remove(copy);
    }
}

} // namespace telmiro
