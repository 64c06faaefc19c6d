#pragma once

#include <QDialog>

class QListWidget;

namespace corvel {

// "选择来源": the installed image sources; a double click or "选择" takes one.
class SourceDialog : public QDialog {
    Q_OBJECT
public:
    SourceDialog(const QStringList& names, int current, QWidget* parent = nullptr);
    // The source chosen, -1 when none is selected.
    int chosenIndex() const;

private:
    QListWidget* list_;
};

} // namespace corvel
