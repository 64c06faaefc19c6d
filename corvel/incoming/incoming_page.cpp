#include "corvel/incoming/incoming_page.h"

#include "corvel/incoming/incoming_form.h"
#include "corvel/incoming/incoming_list_area.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/widget_helpers.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

IncomingPage::IncomingPage(CorvelContext& context, AppState& state, QWidget* parent)
    : QWidget(parent), listArea_(new IncomingListArea(context, state)),
      form_(new IncomingForm(context, state, listArea_->list())) {
    connect(listArea_, &IncomingListArea::listingStarted, form_, &IncomingForm::resetForListing);
    connect(&listArea_->list(), &ListGrid::rowDoubleClicked, form_, &IncomingForm::loadRowIntoForm);

    auto* exit = named<QPushButton>(QStringLiteral("按钮退出"), QStringLiteral("退出"));
    connect(exit, &QPushButton::clicked, this, [&context] { context.control.exit(0); });
    listArea_->addFilterButton(exit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(form_);
    layout->addWidget(listArea_, 1);
}

ListGrid& IncomingPage::list() const {
    return listArea_->list();
}

} // namespace corvel
