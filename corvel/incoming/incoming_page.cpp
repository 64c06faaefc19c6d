#include "corvel/incoming/incoming_page.h"

#include "corvel/incoming/incoming_form.h"
#include "corvel/incoming/incoming_list_area.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/widget_helpers.h"

#include <QPushButton>
#include <QSplitter>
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
    // The clerk may give the form more room; by default the list takes every pixel the form does not need.
    auto* split = named<QSplitter>(QStringLiteral("收文分隔条"), Qt::Vertical);
    split->addWidget(form_);
    split->addWidget(listArea_);
    split->setCollapsible(0, false);
    split->setCollapsible(1, false);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // Proportions, so the form starts at its least height, which keeps every control whole.
    split->setSizes({1, QWIDGETSIZE_MAX / 2});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);
}

ListGrid& IncomingPage::list() const {
    return listArea_->list();
}

} // namespace corvel
