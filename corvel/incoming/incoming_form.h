#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/incoming/form_state.h"
#include "corvel/incoming/numbering.h"
#include "corvel/widgets/incoming_record.h"

#include <QGroupBox>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace corvel {

class ListGrid;
class PickPanel;
enum class StoreResult;

// The registration area "文件登记区": registers a new incoming document, shows one picked from the
// incoming list and modifies it.
class IncomingForm : public QGroupBox {
    Q_OBJECT
public:
    IncomingForm(CorvelContext& context, AppState& state, ListGrid& list, QWidget* parent = nullptr);

    FormState formState() const { return formState_; }

    void registerDocument();
    void modifyDocument();
    void cancelFormState();
    void loadRowIntoForm();

    // The next number of the class and its abstract caption.
    void showNextNumber(IncomingClassId id);
    void enterBrowse() { setFormState(FormState::Browse); }
    // Before the list is filled anew: no record shown, browse state, dates of today.
    void resetForListing();

    IncomingClassId checkedClass() const;
    // The electronic-document list, for the buttons that add and remove its entries.
    QListWidget* attachmentList() const { return attachments_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFields();
    QWidget* buildTextGroups();
    QGroupBox* buildButtons();
    void buildPickPanels();

    void setFormState(FormState state);
    void startRegistering();
    // False when a check stopped the save before anything was written.
    bool saveRegistration();
    void saveModification();
    void clearTexts();
    void fillPresets();
    void setAbstractCaption(const QString& caption);
    IncomingRecord formRecord() const;
    void showRecord(const IncomingRecord& record);
    bool refuse(const QString& text, const QString& title, QWidget* focus);
    void reportStoreFailure(StoreResult result);

    CorvelContext& context_;
    AppState& state_;
    ListGrid& list_;
    FormState formState_ = FormState::Browse;
    // The stored number of the record loaded from the list; empty when none is shown.
    QString loadedNumber_;
    QString proposedNumber_; // the number last proposed: saved as it stands, it is decided at the store
    bool docNumberEdited_ = false;

    QLineEdit* number_;
    QLineEdit* sender_;
    QLineEdit* docNumber_;
    QLineEdit* title_;
    QDateEdit* issued_;
    QDateEdit* received_;
    QComboBox* secrecy_;
    QComboBox* grade_;
    QComboBox* kind_;
    QLineEdit* copies_;
    QLineEdit* pages_;
    QGroupBox* abstractGroup_ = nullptr;
    QPlainTextEdit* abstract_;
    QPlainTextEdit* proposal_;
    QPlainTextEdit* instructions_;
    QLineEdit* departments_;
    QPlainTextEdit* outcome_;
    QListWidget* attachments_;
    QButtonGroup* classes_;
    QPushButton* register_ = nullptr;
    QPushButton* modify_ = nullptr;
    PickPanel* senderPicks_ = nullptr;
    PickPanel* numberPicks_ = nullptr;
    PickPanel* departmentPicks_ = nullptr;
};

} // namespace corvel
