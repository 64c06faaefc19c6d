#pragma once

#include <QObject>

namespace telmiro {

class MainWindow;

// The 行列 submenu, 添加数据, equal heights and widths, 相等行高, the display scale and the ruler: rows and
// columns at the cursor and over the selected ones.
class StructureCommands : public QObject {
    Q_OBJECT
public:
    explicit StructureCommands(MainWindow& window);

    // 前插入行 (before) or 后插入行; a database appends a record instead.
    void insertRow(bool after);

private:
    void insertRows(bool after);
    void insertRowsAt(bool after, int count);
    void deleteRows();
    void insertColumn(bool after);
    void deleteColumns();
    // 置行高 (rows) or 置列宽.
    void askSize(bool rows);
    void askHeaderCount(bool rows);
    void appendTable();
    void equalHeights();
    void equalWidths();
    void setZoom(int zoom);
    void askZoom();
    // A database shown or copied: rows stay with their records, columns with their fields.
    bool showsDatabase() const;
    bool refusedOnDatabase(const QString& message);
    void refuseBeyondLimits();

    MainWindow& window_;
};

} // namespace telmiro
