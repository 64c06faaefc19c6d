#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/incoming/incoming_list_query.h"

#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPushButton;

namespace corvel {

class ListGrid;

// The list area "收文显示区": the incoming list of the current year and the filter that fills it.
class IncomingListArea : public QGroupBox {
    Q_OBJECT
public:
    IncomingListArea(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

    // A button of the page placed at the end of the filter's second row, where it takes no height.
    void addFilterButton(QPushButton* button);

    ListGrid& list() const { return *list_; }
    IncomingListFilter filter() const;

    // Builds the statement from the filter, empties the list and fills it.
    void showIncomingList();
    // The 勾选 actions over the selected rows.
    void tickSelection(bool ticked);

Q_SIGNALS:
    // The form is to show no record before the list changes.
    void listingStarted();
    // The processing sheets of the ticked rows are to be previewed or printed.
    void sheetsRequested(bool preview);

private:
    QWidget* buildFilter();
    QGridLayout* filterGrid_ = nullptr;

    CorvelContext& context_;
    AppState& state_;
    ListGrid* list_;
    QButtonGroup* classes_;
    QCheckBox* byDate_;
    QDateEdit* date_;
    QCheckBox* byTitle_;
    QLineEdit* title_;
    QCheckBox* byDocNumber_;
    QLineEdit* docNumber_;
    QMenu* tickMenu_;
    QMenu* sheetMenu_;
};

} // namespace corvel
