#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/outgoing/outgoing_query.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace corvel {

class OutgoingList;

// The group "发文显示区": the outgoing list and the query that fills it, with delete, list print and
// export.
class OutgoingListArea : public QGroupBox {
    Q_OBJECT
public:
    OutgoingListArea(CorvelContext& context, const AppState& state, OutgoingList& list,
                     QWidget* parent = nullptr);

    OutgoingConditions conditions() const;
    void clearKindChoice();

    void runOutgoingQuery();
    void deleteOutgoingFromQuery();
    void printOutgoingList();
    void exportOutgoingList();

Q_SIGNALS:
    // The form is to leave registering or modifying before the list is used.
    void formStateLeft();
    void outgoingDeleted(qint64 id);

private:
    QWidget* buildQuery();

    CorvelContext& context_;
    const AppState& state_;
    OutgoingList& list_;
    QCheckBox* byDate_;
    QDateEdit* from_;
    QDateEdit* to_;
    QCheckBox* byKind_;
    QComboBox* kind_;
    QCheckBox* byTitle_;
    QLineEdit* title_;
    QCheckBox* byNumber_;
    QLineEdit* number_;
};

} // namespace corvel
