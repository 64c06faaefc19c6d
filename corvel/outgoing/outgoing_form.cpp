/*
 * Runs the outgoing registration form as a small state machine over View, Register and Modify,
 * with OutgoingList as the shared record of what the clerk sees. The register and modify buttons
 * toggle: the first press enters Register, or Modify after a confirmation, and the next press in
 * that state builds a record with formRecord, writes it to the database, updates the list row and
 * resets the form. loadOutgoingRow copies a double-clicked list row into the fields and remembers
 * its id and shown record. Modifying needs that remembered id, while deleting acts on the list's
 * current row instead. An event filter on the number box opens the number-style picker and
 * normalises typed numbers when focus leaves.
 */
#include "corvel/outgoing/outgoing_form.h"

#include "corvel/core/read_failure.h"
#include "corvel/outgoing/number_style.h"
#include "corvel/outgoing/outgoing_edoc_buttons.h"
#include "corvel/outgoing/outgoing_list.h"
#include "corvel/outgoing/outgoing_note.h"
#include "corvel/outgoing/outgoing_store.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/entry_text.h"
#include "corvel/widgets/pick_panel.h"
#include "corvel/widgets/sheet_notice.h"
#include "corvel/widgets/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

OutgoingForm::OutgoingForm(CorvelContext& context, const AppState& state, OutgoingList& list, QWidget* parent)
    : QGroupBox(parent), context_(context), state_(state), list_(list),
      sent_(named<QDateEdit>(QStringLiteral("日期发文1"))),
      department_(named<QComboBox>(QStringLiteral("组合框拟稿"))),
      signer_(named<QLineEdit>(QStringLiteral("编辑框签发人"))),
      scope_(named<QLineEdit>(QStringLiteral("编辑框发文范围"))),
      kind_(named<QComboBox>(QStringLiteral("组合框文种2"))),
      docNumber_(named<QLineEdit>(QStringLiteral("编辑框字号1"))),
      secrecy_(named<QComboBox>(QStringLiteral("组合框密级1"))),
      grade_(named<QComboBox>(QStringLiteral("组合框等级发"))),
      pages_(named<QLineEdit>(QStringLiteral("编辑框页数"), QStringLiteral("1"))),
      copies_(named<QLineEdit>(QStringLiteral("编辑框印刷份"), QStringLiteral("1"))),
      publicity_(named<QComboBox>(QStringLiteral("组合框公开"))),
      title_(named<QLineEdit>(QStringLiteral("编辑框标题1"))),
      reportTo_(named<QLineEdit>(QStringLiteral("编辑框抄报"))),
      copyTo_(named<QLineEdit>(QStringLiteral("编辑框抄送"))),
      edocs_(named<QListWidget>(QStringLiteral("列表框发文附件"))),
      register_(named<QPushButton>(QStringLiteral("按钮登记1"))),
      modify_(named<QPushButton>(QStringLiteral("按钮修改1"))) {
    setObjectName(QStringLiteral("发文登记区"));
    sent_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    sent_->setCalendarPopup(true);
    allowNoDate(sent_);
    sent_->setDate(context_.clock.now().date());
    // The list starts with the main-text entry, so attachments follow it. formRecord stores every
    // entry, and the processing note skips the first one.
    edocs_->addItem(kNoMainText);
    for (QComboBox* combo : {department_, kind_, secrecy_, grade_, publicity_}) {
        setSelectionFieldHeight(combo);
        combo->setMinimumWidth(100);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildFields(), 1);
    layout->addWidget(buildSide());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // The picker is parented to the form but not placed in the layout; it appears only through
    // openOn in the event filter. It must exist before the filter below is installed, because the
    // filter uses it.
    numberStyles_ =
        new PickPanel(QStringLiteral("列表框发文号"), QString(), QStringLiteral("文号样式"), this);
    connect(numberStyles_, &PickPanel::picked, this, &OutgoingForm::pickNumberStyle);
    // textEdited fires only for user edits, never for setText, so this flag marks typed numbers
    // only.
    connect(docNumber_, &QLineEdit::textEdited, this, [this] { numberEdited_ = true; });
    docNumber_->installEventFilter(this);
    // formState_ already defaults to View, but the widgets take View's captions and locks only
    // through this call.
    setFormState(OutgoingFormState::View);
}

QWidget* OutgoingForm::buildFields() {
    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    // Puts the label in the given column and the box in the next one, spanning span columns. For
    // example, docNumber_ at (1,0) with span 3 fills columns 1 to 3, which leaves columns 4 and 5
    // for the secrecy label and box.
    const auto place = [grid](int row, int column, const QString& label, QWidget* box, int span = 1) {
        grid->addWidget(labelFor(label, box), row, column, Qt::AlignRight);
        grid->addWidget(box, row, column + 1, 1, span);
    };
    place(0, 0, QStringLiteral("发文日期"), sent_);
    place(0, 2, QStringLiteral("拟稿部门"), department_);
    place(0, 4, QStringLiteral("签发人"), signer_);
    place(0, 6, QStringLiteral("文  种"), kind_);
    place(1, 0, QStringLiteral("发文字号"), docNumber_, 3);
    place(1, 4, QStringLiteral("文件密级"), secrecy_);
    place(1, 6, QStringLiteral("文件等级"), grade_);
    place(2, 0, QStringLiteral("文件标题"), title_, 5);
    place(2, 6, QStringLiteral("公开属性"), publicity_);
    place(3, 0, QStringLiteral("发文范围"), scope_, 3);
    place(3, 4, QStringLiteral("文件页数"), pages_);
    place(3, 6, QStringLiteral("印刷份数"), copies_);
    place(4, 0, QStringLiteral("抄报："), reportTo_, 3);
    place(4, 4, QStringLiteral("抄送："), copyTo_, 3);
    // Labels sit only in even columns, so the two stretching columns are box columns and the extra
    // width never goes to a label.
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return fields;
}

QWidget* OutgoingForm::buildSide() {
    auto* side = new QWidget;
    auto* layout = new QHBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* edocArea = new QVBoxLayout;
    edocArea->addWidget(labelFor(QStringLiteral("电子文档"), edocs_));
    edocs_->setFixedSize(260, 96);
    edocArea->addWidget(edocs_);
    // The buttons get the document number through a callback, so they read the box's text when
    // they act and not at construction.
    edocArea->addWidget(new OutgoingEdocButtons(context_, *edocs_, [this] { return docNumber_->text(); }));
    layout->addLayout(edocArea);

    // The delete and print buttons are local; only their click connections below refer to them.
    auto* remove = named<QPushButton>(QStringLiteral("按钮发文删除"), QStringLiteral("删除"));
    auto* print = named<QPushButton>(QStringLiteral("按钮打印处理笺"), QStringLiteral("打印处理笺"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {register_, modify_, remove, print}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(register_, &QPushButton::clicked, this, &OutgoingForm::registerOutgoing);
    connect(modify_, &QPushButton::clicked, this, &OutgoingForm::modifyOutgoing);
    connect(remove, &QPushButton::clicked, this, &OutgoingForm::deleteOutgoing);
    connect(print, &QPushButton::clicked, this, &OutgoingForm::printOutgoingNote);
    return side;
}

bool OutgoingForm::eventFilter(QObject* watched, QEvent* event) {
    // An event that opens the picker returns openOn's result; every other event, on any object,
    // goes on to QGroupBox::eventFilter.
    if (watched == docNumber_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Entering the number box hides any picker left open.
            numberStyles_->hide();
            break;
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            // PickPanel::opens decides which double-clicks or keys open the picker. The style rows
            // are read from the database again each time it opens.
            if (PickPanel::opens(event))
                return numberStyles_->openOn(
                    event, rowsOrTell(numberStyles(context_.db), context_.prompter, context_.db), docNumber_);
            break;
        case QEvent::FocusOut:
            // Only typed text is normalised: a number already normalised keeps its later brackets.
            if (numberEdited_) {
                numberEdited_ = false;
                docNumber_->setText(normaliseDocNumber(docNumber_->text()));
            }
            break;
        default:
            break;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// The look sets both captions and the lock on five line edits and all five combo boxes. The date,
// scope, report-to, copy-to and attachment boxes stay editable in every state.
void OutgoingForm::setFormState(OutgoingFormState state) {
    formState_ = state;
    const OutgoingFormLook look = outgoingFormLook(state);
    register_->setText(look.registerCaption);
    modify_->setText(look.modifyCaption);
    for (QLineEdit* box : {signer_, copies_, docNumber_, title_, pages_})
        box->setReadOnly(!look.open);
    for (QComboBox* combo : {department_, kind_, secrecy_, grade_, publicity_})
        combo->setEnabled(look.open);
}

void OutgoingForm::pickNumberStyle(const QString& style) {
    // A picked style replaces the number with the next one generated for that style. Clearing the
    // flag keeps that generated number from being normalised on focus out.
    numberStyles_->hide();
    numberEdited_ = false;
    docNumber_->setText(nextStyledNumber(context_.db, style));
}

void OutgoingForm::registerOutgoing() {
    // The register button toggles: in Register it saves, and in any other state it starts a new
    // registration.
    if (formState_ == OutgoingFormState::Register)
        saveRegistration();
    else
        startRegistering();
}

void OutgoingForm::startRegistering() {
    // Only signer, number and title are cleared, so the other fields carry over to the next
    // document. Emptying the list and dropping loadedId_ makes modify refuse until a row is loaded
    // again.
    for (QLineEdit* box : {signer_, docNumber_, title_})
        box->clear();
    loadedId_ = 0;
    list_.clear();
    setFormState(OutgoingFormState::Register);
}

void OutgoingForm::refuse(const OutgoingRefusal& refusal) {
    context_.prompter.message(refusal.message);
    // A refusal whose field has no entry here only shows the message and moves no focus.
    const std::pair<OutgoingField, QLineEdit*> boxes[] = {{OutgoingField::Signer, signer_},
                                                          {OutgoingField::Scope, scope_},
                                                          {OutgoingField::Copies, copies_},
                                                          {OutgoingField::DocNumber, docNumber_},
                                                          {OutgoingField::Title, title_}};
    for (const auto& [field, box] : boxes)
        if (field == refusal.focus)
            box->setFocus();
}

void OutgoingForm::saveRegistration() {
    const OutgoingRecord record = formRecord();
    // The department counts as chosen when its combo has a current index, that is any index other
    // than -1.
    if (const std::optional<OutgoingRefusal> refusal =
            registrationRefusal(record, department_->currentIndex() >= 0)) {
        refuse(*refusal);
        return;
    }
    const std::optional<qint64> id = insertOutgoing(context_.db, record);
    // On a failed insert the form keeps its fields and stays in Register, so saving can be pressed
    // again.
    if (!id) {
        context_.prompter.message(QStringLiteral("对不起，保存失败，请检查。"), common::kDefaultTitle,
                                  common::MessageIcon::Warning);
        return;
    }
    // The new row is numbered rowCount()+1 and keeps the database id in its hidden cell.
    list_.append(*id, record);
    resetOutgoingForm();
    context_.prompter.message(QStringLiteral("保存成功！"));
}

void OutgoingForm::modifyOutgoing() {
    // Pressing modify while registering abandons the registration first; after that, a loaded row
    // is required.
    if (formState_ == OutgoingFormState::Register)
        setFormState(OutgoingFormState::View);
    // loadedId_ is 0 after a reset, after starting a registration, and after the loaded document
    // is deleted. In those cases modify refuses even if the list has a current row.
    if (list_.rowCount() == 0 || list_.currentRow() == 0 || loadedId_ == 0) {
        context_.prompter.message(QStringLiteral("请选择要修改的记录"));
        return;
    }
    // The second press in Modify saves; the first press asks for confirmation before opening the
    // fields.
    if (formState_ == OutgoingFormState::Modify) {
        saveModification();
        return;
    }
    if (context_.prompter.askYesNo(QStringLiteral("确认要修改吗？"), common::kDefaultTitle))
        setFormState(OutgoingFormState::Modify);
}

void OutgoingForm::saveModification() {
    const OutgoingRecord record = formRecord();
    // The store receives loadedShown_, the document as the list showed it when it was loaded,
    // together with the edited record. A false result leaves the form in Modify with its edits.
    if (!toldOutgoingChange(context_.prompter,
                            corvel::modifyOutgoing(context_.db, loadedId_, loadedShown_, record),
                            QStringLiteral("数据修改保存失败！")))
        return;
    context_.prompter.message(QStringLiteral("修改并保存成功！"));
    // rewrite finds the row by id, so the loaded document's row is the one updated even if another
    // row is now current.
    list_.rewrite(loadedId_, record);
    resetOutgoingForm();
}

void OutgoingForm::deleteOutgoing() {
    // Delete first leaves registering or modifying, then acts on the list's current row rather
    // than on the loaded document.
    setFormState(OutgoingFormState::View);
    const int row = list_.currentRow();
    if (list_.rowCount() == 0 || row == 0) {
        context_.prompter.message(QStringLiteral("请选择要删除的记录"));
        return;
    }
    const std::optional<QString> reason = askDeleteReason(context_.prompter);
    // An empty optional stops here and deletes nothing.
    if (!reason)
        return;
    const qint64 id = list_.idOf(row);
    const OutgoingRecord record = list_.recordOf(row);
    if (!toldOutgoingChange(
            context_.prompter,
            corvel::deleteOutgoing(context_.db, id, record, {*reason, outgoingEdocFolder(context_.dir)}),
            QStringLiteral("删除失败，请检查")))
        return;
    // If the deleted row was the loaded one, modify must no longer reach it.
    forgetRecord(id);
    context_.prompter.message(QStringLiteral("删除") + record.docNumber + QStringLiteral("文件成功！"));
    // The page answers this signal by running the query again, which rebuilds the list without the
    // deleted row.
    Q_EMIT outgoingDeleted();
}

void OutgoingForm::forgetRecord(qint64 id) {
    if (loadedId_ == id)
        loadedId_ = 0;
}

void OutgoingForm::loadOutgoingRow() {
    const int row = list_.currentRow();
    // Row 0 means there is no current data row, and the form is left untouched.
    if (row == 0)
        return;
    showRecord(list_.recordOf(row));
    loadedId_ = list_.idOf(row);
    // This copy of the row as shown is what saveModification later hands to the store alongside
    // the edited record.
    loadedShown_ = list_.recordOf(row);
    setFormState(OutgoingFormState::View);
}

void OutgoingForm::resetOutgoingForm() {
    // Pages, copies, report-to, copy-to, the date and the attachments keep their values. The
    // choices are blanked by showing an empty stored value.
    for (QLineEdit* box : {signer_, docNumber_, title_, scope_})
        box->clear();
    for (QComboBox* combo : {department_, kind_, secrecy_, grade_, publicity_})
        showStoredChoice(combo, QString());
    loadedId_ = 0;
    setFormState(OutgoingFormState::View);
}

void OutgoingForm::printOutgoingNote() {
    const int row = list_.currentRow();
    if (const std::optional<SheetNotice> refusal =
            sheetPrintRefusal(false, row == 0 ? 0 : list_.rowCount())) {
        showNotice(context_.prompter, *refusal);
        return;
    }
    previewOutgoingNote(context_, state_.unitName, list_.recordOf(row));
}

OutgoingRecord OutgoingForm::formRecord() const {
    OutgoingRecord r;
    const QDate sent = optionalDate(sent_);
    // An empty date gives a null QDateTime; a set date is stored at 00:00 of that day.
    r.sent = sent.isValid() ? QDateTime(sent, QTime(0, 0)) : QDateTime();
    r.department = department_->currentText();
    r.signer = signer_->text();
    r.scope = scope_->text();
    r.secrecy = secrecy_->currentText();
    r.copies = copies_->text();
    r.docNumber = docNumber_->text();
    r.title = title_->text();
    r.kind = kind_->currentText();
    r.pages = pages_->text();
    // Every entry of the edoc list, main text first, is joined into one stored text.
    r.attachments = attachmentText(listEntries(*edocs_));
    r.grade = grade_->currentText();
    r.publicity = publicity_->currentText();
    r.reportTo = reportTo_->text();
    r.copyTo = copyTo_->text();
    return r;
}

void OutgoingForm::showRecord(const OutgoingRecord& r) {
    showOptionalDate(sent_, r.sent.date());
    signer_->setText(r.signer);
    scope_->setText(r.scope);
    copies_->setText(r.copies);
    docNumber_->setText(r.docNumber);
    // The flag is reset after the fill so a loaded number is not normalised when the box loses
    // focus.
    numberEdited_ = false;
    title_->setText(r.title);
    pages_->setText(r.pages);
    reportTo_->setText(r.reportTo);
    copyTo_->setText(r.copyTo);
    showStoredChoice(department_, r.department);
    showStoredChoice(secrecy_, r.secrecy);
    showStoredChoice(kind_, r.kind);
    showStoredChoice(grade_, r.grade);
    showStoredChoice(publicity_, r.publicity);
    // The edoc list is rebuilt from the stored text, which replaces the main-text entry the
    // constructor added.
    edocs_->clear();
    edocs_->addItems(attachmentEntries(r.attachments));
}

} // namespace corvel
