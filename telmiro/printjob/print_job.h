#pragma once

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QString>
#include <optional>

namespace telmiro {

// How a print job starts. Paper codes are the table's (1 A3, 2 A4); 0 keeps the printer's paper. A page
// size, when given, is used instead of the paper code (an envelope of a standard size).
struct JobSetup {
    QString name;
    int paperCode = 0;
    std::optional<QPageSize> page;
    bool landscape = false;
    bool askFirst = false; // the print dialog first; cancelling it prints nothing
};

// One print job of one page: positions in 0.1 mm from the paper's top-left corner, x to the right and y
// downward; a text's position is the top-left corner of its line.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // False when the job does not begin (dialog cancelled, printer unavailable); nothing is printed then.
    virtual bool begin(const JobSetup& setup) = 0;
    virtual void setFont(const QFont& font) = 0;
    // The colour of the texts that follow; each job begins in black.
    virtual void setColor(const QColor& color) = 0;
    virtual void text(int x, int y, const QString& text) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // False when the page could not be finished.
    virtual bool end() = 0;
    // Whether the last begin failed for a reason other than the user's cancelling.
    virtual bool failed() const = 0;
};

} // namespace telmiro
