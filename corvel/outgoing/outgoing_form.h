#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/outgoing/outgoing_checks.h"
#include "corvel/outgoing/outgoing_form_state.h"
#include "corvel/outgoing/outgoing_record.h"

#include <QGroupBox>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvel {

class OutgoingList;
class PickPanel;

// The form of the tab "发文登记管理": registers an outgoing document, shows one loaded from the
// outgoing list, modifies and deletes it and prints its processing note.
class OutgoingForm : public QGroupBox {
    Q_OBJECT
public:
    OutgoingForm(CorvelContext& context, const AppState& state, OutgoingList& list,
                 QWidget* parent = nullptr);

    OutgoingFormState formState() const { return formState_; }
    void setFormState(OutgoingFormState state);

    void registerOutgoing();
    void modifyOutgoing();
    void deleteOutgoing();
    void loadOutgoingRow();
    void resetOutgoingForm();
    void printOutgoingNote();
    void pickNumberStyle(const QString& style);
    // A document deleted elsewhere is no longer the one the form modifies.
    void forgetRecord(qint64 id);

Q_SIGNALS:
    // A document was deleted: the list is to be queried anew.
    void outgoingDeleted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFields();
    QWidget* buildSide();
    void startRegistering();
    void saveRegistration();
    void saveModification();
    void refuse(const OutgoingRefusal& refusal);
    OutgoingRecord formRecord() const;
    void showRecord(const OutgoingRecord& record);

    CorvelContext& context_;
    const AppState& state_;
    OutgoingList& list_;
    OutgoingFormState formState_ = OutgoingFormState::View;
    // The row id of the document last loaded from the list; 0 when the form shows none.
    qint64 loadedId_ = 0;
    OutgoingRecord loadedShown_; // the loaded document as the list showed it
    // The number was typed into since it was last normalised.
    bool numberEdited_ = false;

    QDateEdit* sent_;
    QComboBox* department_;
    QLineEdit* signer_;
    QLineEdit* scope_;
    QComboBox* kind_;
    QLineEdit* docNumber_;
    QComboBox* secrecy_;
    QComboBox* grade_;
    QLineEdit* pages_;
    QLineEdit* copies_;
    QComboBox* publicity_;
    QLineEdit* title_;
    QLineEdit* reportTo_;
    QLineEdit* copyTo_;
    QListWidget* edocs_;
    QPushButton* register_;
    QPushButton* modify_;
    PickPanel* numberStyles_ = nullptr;
};

} // namespace corvel
