#pragma once

#include <QDialog>
#include <functional>

class QListWidget;

namespace corvel {

// The window "电子文档清单": the electronic documents of one record, each opened on request.
class EdocListWindow : public QDialog {
    Q_OBJECT
public:
    // open is called with the selected entry.
    EdocListWindow(const QStringList& entries, std::function<void(const QString&)> open,
                   QWidget* parent = nullptr);

private:
    QListWidget* list_;
    std::function<void(const QString&)> open_;
};

} // namespace corvel
