#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QWidget>
#include <functional>

class QListWidget;

namespace corvel {

// The buttons of the group "电子版文档" over the registration form's electronic-document list: add
// (copies the chosen files into the incoming folder), open, remove, clear; scanning stays disabled.
class IncomingEdocButtons : public QWidget {
    Q_OBJECT
public:
    // registrationNumber gives the text the stored names begin with.
    IncomingEdocButtons(CorvelContext& context, const AppState& state, QListWidget& list,
                        std::function<QString()> registrationNumber, QWidget* parent = nullptr);

    void addIncomingEdocs();
    void openSelected();
    void removeSelected();
    void clearList();

private:
    QStringList entries() const;
    void setEntries(const QStringList& entries);

    CorvelContext& context_;
    const AppState& state_;
    QListWidget& list_;
    std::function<QString()> registrationNumber_;
};

} // namespace corvel
