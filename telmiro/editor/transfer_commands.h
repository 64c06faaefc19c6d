#pragma once

#include <QObject>

namespace telmiro {

class MainWindow;

// The file menu's 导入 and 导出: a CSV file opened as a new untitled table and the table written as one;
// the table written as a .zdb database (text fields named by its first row) and a database's records
// appended below the table's text.
class TransferCommands : public QObject {
    Q_OBJECT
public:
    explicit TransferCommands(MainWindow& window);

private:
    void importCsv();
    void exportCsv();
    void importDatabase();
    void exportDatabase();
    // The path chosen in the save dialog, with the suffix added when it has none; empty when cancelled.
    QString askExportPath(const QString& caption, const QString& filter, const QString& suffix);
    void reportError(const QString& text);

    MainWindow& window_;
};

} // namespace telmiro
