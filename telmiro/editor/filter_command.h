#pragma once

#include <QObject>
#include <QString>

namespace telmiro {

class MainWindow;

// 筛选: hides the rows whose text in the cursor column does not contain a typed text; an empty text shows
// every row again. Only the grid hides them: the document, saving and printing keep every row.
class FilterCommand : public QObject {
    Q_OBJECT
public:
    explicit FilterCommand(MainWindow& window);

private:
    void filter();

    MainWindow& window_;
    QString lastText_;
};

} // namespace telmiro
