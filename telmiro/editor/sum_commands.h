#pragma once

#include "telmiro/sums/sums.h"

#include <QObject>

namespace telmiro {

class MainWindow;

// The type of the current database's field shown in a column; 0 when there is none (a summed column).
int currentFieldType(MainWindow& window, int column);

// Accumulation (→横向, ↓纵向, →↓横纵累加计算) and the four 智能填充 items, over the selection recorded at
// each left-button release in the grid. A database's field types choose the summed columns; on
// 数据库提供者1 the vertical sums go into the records themselves.
class SumCommands : public QObject {
    Q_OBJECT
public:
    explicit SumCommands(MainWindow& window);

private:
    void record();
    int fieldType(int column) const;
    void sumRows();
    void sumColumns();
    void sumRecords();
    void fill(void (*rule)(common::TableDocument&, const RecordedSelection&, FillColumns),
              FillColumns columns);

    MainWindow& window_;
};

} // namespace telmiro
