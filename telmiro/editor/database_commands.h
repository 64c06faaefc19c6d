#pragma once

#include "common/table/commit_subscription.h"
#include "common/table/table_document.h"

#include <QObject>
#include <memory>

namespace common {
class ZdbFile;
}

namespace telmiro {

class DatabaseLink;
enum class RecordsShown;
class MainWindow;

// The menu Pel数据库: a database shown through 数据库提供者1 (its edits written back at each commit),
// copied into the grid for editing (database mode) and written back on leaving it; dropped .zdb files
// and a .zdb named on the command line. How the document and the provider meet: docs/database-view.md.
class DatabaseCommands : public QObject {
    Q_OBJECT
public:
    explicit DatabaseCommands(MainWindow& window);

    // OpenDatabaseFile: the records below a bold, frozen header row of field names.
    bool openDatabaseFile(const QString& path);
    // The command line: the records alone, through the provider.
    bool showDatabaseFile(const QString& path);

private:
    void openDatabase();
    void editDatabase();
    void leaveDatabaseMode();
    // Opens path as the current database, asking for a password when it has one; a file that is not a
    // database is refused with a message.
    std::unique_ptr<common::ZdbFile> openFile(const QString& path, QString& password);
    QString askDatabasePath();
    bool showOnProvider(std::unique_ptr<common::ZdbFile> file, const QString& password, bool header);
    // Fills shown with the records below what it holds and puts it in place of the document; a refusal
    // is reported.
    bool putInPlace(common::TableDocument& shown);
    void refuseRecords(RecordsShown why);
    void storeEdits();
    void followMousePress(Qt::MouseButton button);

    MainWindow& window_;
    DatabaseLink& link_;
    common::CommitSubscription commits_;
};

} // namespace telmiro
