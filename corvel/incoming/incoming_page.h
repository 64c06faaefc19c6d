#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QWidget>

namespace corvel {

class IncomingForm;
class IncomingListArea;
class ListGrid;

// The tab "收文处理": the registration form above the incoming list.
class IncomingPage : public QWidget {
    Q_OBJECT
public:
    IncomingPage(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

    IncomingForm& form() const { return *form_; }
    IncomingListArea& listArea() const { return *listArea_; }
    ListGrid& list() const;

private:
    IncomingListArea* listArea_;
    IncomingForm* form_;
};

} // namespace corvel
