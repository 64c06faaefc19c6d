#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QWidget>
#include <memory>

namespace corvel {

class ListGrid;
class OutgoingForm;
class OutgoingList;
class OutgoingListArea;

// The tab "发文登记管理": the registration form above "发文显示区".
class OutgoingPage : public QWidget {
    Q_OBJECT
public:
    OutgoingPage(CorvelContext& context, const AppState& state, QWidget* parent = nullptr);
    ~OutgoingPage() override;

    OutgoingForm& form() const { return *form_; }
    OutgoingListArea& listArea() const { return *listArea_; }
    ListGrid& grid() const;

    // After the lookup lists are filled at start-up: the form empty and locked, no choice made.
    void enterBrowse();

private:
    ListGrid* grid_;
    std::unique_ptr<OutgoingList> list_;
    OutgoingForm* form_;
    OutgoingListArea* listArea_;
};

} // namespace corvel
