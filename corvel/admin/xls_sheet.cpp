/*
 * Reads an .xls sheet by running the separate corvel-xls-reader program from the application's
 * directory, passing it the path and sheet name. readXlsSheet gathers the program's standard
 * output under both a deadline and a size cap, and kills it if either is reached. It decodes the
 * reply only after a normal exit with code 0. Text from standard error is logged, but does not
 * decide the result.
 */
#include "corvel/admin/admin_log.h"
#include "corvel/admin/workbook_formats.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <algorithm>

namespace corvel::workbook {

namespace {

const QString kReaderProgram = QStringLiteral("corvel-xls-reader");
// Far more than the largest sheet takes; a reader past it is stuck on a damaged file.
constexpr int kReaderSeconds = 120;
// A reply holds each cell with its place: bounded by the most cells a table may span.
constexpr qint64 kReplyLimit = kSheetCellLimit * 64;

} // namespace

SheetReadError readXlsSheet(const QString& path, const QString& sheet, SheetCells& cells) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(kReaderProgram);
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments({path, sheet});
    // Read-only: the reader gets nothing on standard input.
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted()) {
        qCWarning(corvelAdmin) << "the .xls reader" << program << "did not start:" << reader.errorString();
        return SheetReadError::Unreadable;
    }
    QByteArray reply;
    const QDeadlineTimer deadline(kReaderSeconds * 1000);
    // Waits in slices of at most one second, so the deadline and size are rechecked even while the
    // reader is silent. With 2500 ms left, the wait is 1000 ms. The loop ends when the reader
    // exits, time runs out, or the reply grows past kReplyLimit.
    while (reader.state() != QProcess::NotRunning && !deadline.hasExpired() && reply.size() <= kReplyLimit) {
        reader.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
        reply += reader.readAllStandardOutput();
    }
    // A reader still running means the loop stopped on time or size. Killing it and waiting for it
    // leaves no process behind. When the deadline has passed, the result is Unreadable, even if
    // the reply is also large.
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished();
        qCWarning(corvelAdmin) << "the .xls reader was stopped on" << path
                               << (deadline.hasExpired() ? "after its time ran out"
                                                         : "for a reply too large");
        return deadline.hasExpired() ? SheetReadError::Unreadable : SheetReadError::TooLarge;
    }
    // Collects output written between the last read in the loop and the reader's exit.
    reply += reader.readAllStandardOutput();
    // Standard error is cut to 1000 bytes so a flood of messages cannot fill the log.
    const QByteArray reason = reader.readAllStandardError().left(1000).trimmed();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        qCWarning(corvelAdmin) << "the .xls reader failed on" << path << "with"
                               << (reader.exitStatus() == QProcess::CrashExit ? "a crash" : "exit code")
                               << reader.exitCode() << reason;
        return SheetReadError::Unreadable;
    }
    if (!reason.isEmpty())
        qCWarning(corvelAdmin) << "the .xls reader on" << path << "says" << reason;
    const SheetReadError error = decodeXlsReply(reply, cells);
    // Only a damaged reply is logged here; outcomes such as NoSuchSheet or TooLarge go back to the
    // caller unlogged.
    if (error == SheetReadError::Unreadable)
        qCWarning(corvelAdmin) << "the .xls reader's reply on" << path << "is damaged";
    return error;
}

} // namespace corvel::workbook
