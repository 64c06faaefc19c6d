/*
 * Assembles the outgoing tab: a single ListGrid wrapped in one OutgoingList that both the form and
 * the list area share, plus the signal wiring that keeps them consistent.
 */
#include "corvel/outgoing/outgoing_page.h"

#include "corvel/outgoing/outgoing_form.h"
#include "corvel/outgoing/outgoing_list.h"
#include "corvel/outgoing/outgoing_list_area.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/widget_helpers.h"

#include <QVBoxLayout>

namespace corvel {

OutgoingPage::OutgoingPage(CorvelContext& context, const AppState& state, QWidget* parent)
    : QWidget(parent), grid_(named<ListGrid>(QStringLiteral("高级表格发文"))),
      list_(std::make_unique<OutgoingList>(*grid_)), form_(new OutgoingForm(context, state, *list_)),
      listArea_(new OutgoingListArea(context, state, *list_)) {
    grid_->setAccessibleName(QStringLiteral("发文列表"));
    // A double-clicked row loads into the form, a delete in the form reruns the query, every list
    // action returns the form to View, and a delete from the query makes the form forget that id.
    connect(grid_, &ListGrid::rowDoubleClicked, form_, &OutgoingForm::loadOutgoingRow);
    connect(form_, &OutgoingForm::outgoingDeleted, listArea_, &OutgoingListArea::runOutgoingQuery);
    connect(listArea_, &OutgoingListArea::formStateLeft, form_,
            [this] { form_->setFormState(OutgoingFormState::View); });
    connect(listArea_, &OutgoingListArea::outgoingDeleted, form_, &OutgoingForm::forgetRecord);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
    layout->addWidget(listArea_, 1);
}

OutgoingPage::~OutgoingPage() = default;

void OutgoingPage::enterBrowse() {
    // Entering browse mode resets the form and clears the query's kind choice.
    form_->resetOutgoingForm();
    listArea_->clearKindChoice();
}

ListGrid& OutgoingPage::grid() const {
    return *grid_;
}

} // namespace corvel
