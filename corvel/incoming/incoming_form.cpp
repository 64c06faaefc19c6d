/*
 * Builds and drives the incoming-document registration area: a row of fields, four text groups
 * beside the electronic-document list, the register and modify buttons, and pick panels offering
 * stored senders, document numbers and departments. The register button first starts a
 * registration and proposes the checked class's next number; a second click saves it. The modify
 * button asks for confirmation, and a second click saves over the record loaded from the list.
 * loadedNumber_ ties the form to that record and is dropped whenever the texts are cleared, while
 * proposedNumber_ lets a save tell a typed number from the proposed one. Results are reported
 * through context_.prompter and copied into list_ in place.
 */
#include "corvel/incoming/incoming_form.h"

#include "common/ini/ini_file.h"
#include "corvel/core/base_info.h"
#include "corvel/core/local_config.h"
#include "corvel/core/read_failure.h"
#include "corvel/incoming/incoming_edocs.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/pick_sources.h"
#include "corvel/incoming/start_number.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/entry_text.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/pick_panel.h"
#include "corvel/widgets/widget_helpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace corvel {

namespace {

const QString kDuplicateNumber = QStringLiteral("对不起，编号重复，请重新输入！");
const QString kSaveTitle = QStringLiteral("保存");

QDateEdit* dateBox(const QString& name) {
    auto* box = named<QDateEdit>(name);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    box->setCalendarPopup(true);
    allowNoDate(box);
    return box;
}

// Three lines of text: the boxes grow with the row of groups and scroll beyond it, so that the list
// below keeps its rows on a small screen.
int textBoxHeight(const QWidget* box) {
    // Example: with a line spacing of 17 px and a frame width of 1 px, the height is 3 × 17 + 2 ×
    // 1 + 6 = 59 px.
    return 3 * box->fontMetrics().lineSpacing() +
           2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 6;
}

QPlainTextEdit* textBox(const QString& name, const QString& caption) {
    auto* box = named<QPlainTextEdit>(name);
    box->setAccessibleName(caption);
    box->setTabChangesFocus(true);
    // Only a minimum is set, so the box can still grow with its group.
    box->setMinimumHeight(textBoxHeight(box));
    return box;
}

QGroupBox* groupOf(const QString& caption, QWidget* content) {
    auto* group = named<QGroupBox>(caption, caption);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    // Other content gets a stretch below it so it stays at the top, while a text box fills its
    // whole group.
    if (!qobject_cast<QPlainTextEdit*>(content))
        layout->addStretch();
    return group;
}

} // namespace

IncomingForm::IncomingForm(CorvelContext& context, AppState& state, ListGrid& list, QWidget* parent)
    : QGroupBox(QStringLiteral("文件登记区"), parent), context_(context), state_(state), list_(list),
      number_(named<QLineEdit>(QStringLiteral("编辑框流水"))),
      sender_(named<QLineEdit>(QStringLiteral("编辑框来文"))),
      docNumber_(named<QLineEdit>(QStringLiteral("编辑框字号"))),
      title_(named<QLineEdit>(QStringLiteral("编辑框标题"))), issued_(dateBox(QStringLiteral("日期发文"))),
      received_(dateBox(QStringLiteral("日期收文"))),
      secrecy_(named<QComboBox>(QStringLiteral("组合框密级"))),
      grade_(named<QComboBox>(QStringLiteral("组合框等级"))),
      kind_(named<QComboBox>(QStringLiteral("组合框紧急"))),
      copies_(named<QLineEdit>(QStringLiteral("编辑框份数"), QStringLiteral("1"))),
      pages_(named<QLineEdit>(QStringLiteral("编辑框收文页数"), QStringLiteral("1"))),
      abstract_(
          textBox(QStringLiteral("编辑框摘要"), incomingClass(IncomingClassId::Handling).abstractCaption)),
      proposal_(textBox(QStringLiteral("编辑框拟办"), QStringLiteral("拟办意见"))),
      instructions_(textBox(QStringLiteral("编辑框批示"), QStringLiteral("领导批示"))),
      departments_(named<QLineEdit>(QStringLiteral("编辑框承办"))),
      outcome_(textBox(QStringLiteral("编辑框结果"), QStringLiteral("办理情况"))),
      attachments_(named<QListWidget>(QStringLiteral("列表框收文附件"))), classes_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("文件登记区"));
    const QDate today = context_.clock.now().date();
    issued_->setDate(today);
    received_->setDate(today);
    // Copies accept only digits or nothing. The validator is parented to the box, which deletes
    // it.
    copies_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), copies_));
    departments_->setAccessibleName(QStringLiteral("承办部门"));
    attachments_->setAccessibleName(QStringLiteral("电子版文档"));
    // The placeholder stands for an empty document list from the start.
    attachments_->addItem(kNoElectronicDocument);
    for (QComboBox* combo : {secrecy_, grade_, kind_})
        setSelectionFieldHeight(combo);

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildTextGroups(), 1);
    lower->addWidget(buildButtons());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(buildFields());
    layout->addLayout(lower);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The pick panels must exist before the event filter is installed below, because eventFilter
    // dereferences them.
    buildPickPanels();

    for (QWidget* box : {static_cast<QWidget*>(sender_), static_cast<QWidget*>(docNumber_),
                         static_cast<QWidget*>(departments_)})
        box->installEventFilter(this);
    connect(docNumber_, &QLineEdit::textEdited, this, [this] { docNumberEdited_ = true; });
    // setFormState uses the buttons made by buildButtons, so it runs last. The form starts in
    // Browse with its fields read-only.
    setFormState(FormState::Browse);
}

QWidget* IncomingForm::buildFields() {
    auto* fields = new QWidget;
    auto* rows = new QVBoxLayout(fields);
    rows->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* row = nullptr;
    // row is captured by reference, so place always adds the label and box to the row currently
    // being built.
    const auto place = [&row](const QString& label, QWidget* box, int stretch = 0) {
        row->addWidget(labelFor(label, box));
        row->addWidget(box, stretch);
    };
    // Two rows: the number, class and sender with the document number; the title with dates and counts.
    row = new QHBoxLayout;
    place(QStringLiteral("收文编号"), number_);
    // Each class's id is its button id, which checkedClass and loadRowIntoForm read back. The
    // Handling class starts checked.
    for (const IncomingClass& c : incomingClasses()) {
        auto* radio = named<QRadioButton>(c.formRadio, c.name);
        radio->setChecked(c.id == IncomingClassId::Handling);
        classes_->addButton(radio, int(c.id));
        row->addWidget(radio);
    }
    place(QStringLiteral("来文单位"), sender_, 1);
    place(QStringLiteral("文件字号"), docNumber_);
    place(QStringLiteral("承办部门"), departments_);
    rows->addLayout(row);
    row = new QHBoxLayout;
    place(QStringLiteral("文件标题"), title_, 1);
    place(QStringLiteral("发文日期"), issued_);
    place(QStringLiteral("收文日期"), received_);
    place(QStringLiteral("文件密级"), secrecy_);
    place(QStringLiteral("等  级"), grade_);
    place(QStringLiteral("文  种"), kind_);
    place(QStringLiteral("份数"), copies_);
    place(QStringLiteral("文件页数"), pages_);
    rows->addLayout(row);

    number_->setFixedWidth(130);
    docNumber_->setFixedWidth(200);
    departments_->setFixedWidth(200);
    for (QComboBox* combo : {secrecy_, grade_, kind_})
        combo->setMinimumWidth(80);
    for (QLineEdit* small : {copies_, pages_})
        small->setFixedWidth(40);
    // Clicking a class proposes that class's next number and switches the abstract group's
    // caption.
    connect(classes_, &QButtonGroup::idClicked, this,
            [this](int id) { showNextNumber(static_cast<IncomingClassId>(id)); });
    return fields;
}

QWidget* IncomingForm::buildTextGroups() {
    auto* groups = new QWidget;
    auto* layout = new QHBoxLayout(groups);
    layout->setContentsMargins(0, 0, 0, 0);
    // The title comes from the abstract box's accessible name, which was set from the Handling
    // class; setAbstractCaption keeps the two equal afterwards.
    abstractGroup_ = groupOf(abstract_->accessibleName(), abstract_);
    abstractGroup_->setObjectName(QStringLiteral("分组框7"));
    layout->addWidget(abstractGroup_);
    layout->addWidget(groupOf(QStringLiteral("拟办意见"), proposal_));
    layout->addWidget(groupOf(QStringLiteral("领导批示"), instructions_));
    layout->addWidget(groupOf(QStringLiteral("办理情况"), outcome_));
    // The list beside its buttons, as low as the text boxes.
    attachments_->setMinimumHeight(textBoxHeight(attachments_));
    auto* edocs = named<QGroupBox>(QStringLiteral("电子版文档"), QStringLiteral("电子版文档"));
    auto* edocLayout = new QHBoxLayout(edocs);
    edocLayout->setContentsMargins(4, 4, 4, 4);
    edocLayout->addWidget(attachments_, 1);
    // The lambda reads the number box at each click, so stored names follow whatever number is
    // shown at that moment.
    edocLayout->addWidget(
        new IncomingEdocButtons(context_, state_, *attachments_, [this] { return number_->text(); }));
    layout->addWidget(edocs);
    return groups;
}

QGroupBox* IncomingForm::buildButtons() {
    register_ = named<QPushButton>(QStringLiteral("按钮登记"));
    modify_ = named<QPushButton>(QStringLiteral("按钮修改"));
    auto* cancel = named<QPushButton>(QStringLiteral("按钮6"), QStringLiteral("取消状态"));
    auto* group = named<QGroupBox>(QStringLiteral("登记与修改"), QStringLiteral("登记与修改"));
    // Two rows, as low as the text boxes beside them.
    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(register_, 0, 0);
    layout->addWidget(modify_, 0, 1);
    layout->addWidget(cancel, 1, 0);
    // The stretch below the second row keeps the buttons at the top.
    layout->setRowStretch(2, 1);
    connect(register_, &QPushButton::clicked, this, &IncomingForm::registerDocument);
    connect(modify_, &QPushButton::clicked, this, &IncomingForm::modifyDocument);
    connect(cancel, &QPushButton::clicked, this, &IncomingForm::cancelFormState);
    return group;
}

void IncomingForm::buildPickPanels() {
    senderPicks_ =
        new PickPanel(QStringLiteral("列表框3"), QStringLiteral("按钮8"), QStringLiteral("来文单位"), this);
    numberPicks_ = new PickPanel(QStringLiteral("列表框收文号"), QString(), QStringLiteral("文件字号"), this);
    departmentPicks_ =
        new PickPanel(QStringLiteral("列表框2"), QStringLiteral("按钮9"), QStringLiteral("承办部门"), this);
    connect(senderPicks_, &PickPanel::picked, this, [this](const QString& item) {
        sender_->setText(joinPicked(sender_->text(), item));
        // After a sender pick, the document-number list is refilled with the numbers stored for
        // that sender in the checked class.
        numberPicks_->refill(rowsOrTell(docNumbersFromSender(context_.db, checkedClass(), sender_->text()),
                                        context_.prompter, context_.db));
    });
    connect(numberPicks_, &PickPanel::picked, this, [this](const QString& item) {
        // setText does not emit textEdited, so a picked number is not normalised when the box
        // loses focus.
        docNumber_->setText(item);
        numberPicks_->hide();
    });
    connect(departmentPicks_, &PickPanel::picked, this,
            [this](const QString& item) { departments_->setText(joinPicked(departments_->text(), item)); });
}

// Serves the sender, document-number and department boxes. Gaining focus hides the box's panel,
// and an event that PickPanel::opens accepts opens the panel filled from the database. openOn's
// result decides whether the event is consumed; other events go on to QGroupBox.
bool IncomingForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == sender_ || watched == departments_) {
        PickPanel* panel = watched == sender_ ? senderPicks_ : departmentPicks_;
        auto* box = static_cast<QLineEdit*>(watched);
        if (type == QEvent::FocusIn) {
            panel->hide();
        } else if (PickPanel::opens(event)) {
            // The sender and department boxes are emptied before their list opens, while the
            // document-number box keeps its text.
            box->clear();
            return panel->openOn(
                event,
                rowsOrTell(watched == sender_ ? senderUnits(context_.db) : departments(context_.db),
                           context_.prompter, context_.db),
                box);
        }
    } else if (watched == docNumber_) {
        if (type == QEvent::FocusIn) {
            numberPicks_->hide();
        } else if (PickPanel::opens(event)) {
            return numberPicks_->openOn(
                event, rowsOrTell(handlingDocNumbers(context_.db), context_.prompter, context_.db),
                docNumber_);
        } else if (type == QEvent::FocusOut && docNumberEdited_) {
            // Normalised once after an edit: normalising a normalised number again alters it.
            docNumberEdited_ = false;
            // docNumberEdited_ is set only by textEdited, that is by typing, so text set by code
            // is never normalised here.
            docNumber_->setText(normaliseDocNumber(docNumber_->text()));
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

IncomingClassId IncomingForm::checkedClass() const {
    // checkedId is -1 when no radio is checked, and std::max turns that into the class whose id is
    // 0.
    return static_cast<IncomingClassId>(std::max(classes_->checkedId(), 0));
}

void IncomingForm::setFormState(FormState state) {
    formState_ = state;
    const FormLook look = formLook(state);
    register_->setText(look.registerCaption);
    modify_->setText(look.modifyCaption);
    // The number and page boxes are not in these lists, so they stay editable in every state.
    for (QLineEdit* box : {sender_, docNumber_, title_, departments_, copies_})
        box->setReadOnly(!look.editable);
    for (QPlainTextEdit* box : {proposal_, abstract_, instructions_, outcome_})
        box->setReadOnly(!look.editable);
    for (QWidget* box : std::initializer_list<QWidget*>{secrecy_, kind_, grade_, received_, issued_})
        box->setEnabled(look.editable);
}

void IncomingForm::showNextNumber(IncomingClassId id) {
    // proposedNumber_ keeps the proposal so that a later save can tell whether the clerk typed
    // another number.
    proposedNumber_ =
        nextIncomingNumber(context_.db, id, state_.year, startNumberOf(state_, id), context_.prompter);
    number_->setText(proposedNumber_);
    setAbstractCaption(incomingClass(id).abstractCaption);
}

void IncomingForm::setAbstractCaption(const QString& caption) {
    if (abstractGroup_->title() == caption)
        return;
    abstractGroup_->setTitle(caption);
    abstract_->setAccessibleName(caption);
}

void IncomingForm::clearTexts() {
    for (QLineEdit* box : {sender_, docNumber_, title_, departments_})
        box->clear();
    for (QPlainTextEdit* box : {proposal_, abstract_, instructions_, outcome_})
        box->clear();
    // An emptied form shows no stored record any more, so nothing may be saved over one.
    loadedNumber_.clear();
    docNumberEdited_ = false;
}

void IncomingForm::registerDocument() {
    sender_->setFocus();
    // While the list shows the Handling or Reading class, its rows are emptied on both the start
    // click and the save click.
    if (state_.listClass == IncomingClassId::Handling || state_.listClass == IncomingClassId::Reading)
        list_.model().clearRows();
    if (registerStepIn(formState_) == RegisterStep::Start)
        startRegistering();
    else if (!saveRegistration())
        return;
    // Reached after a start and after any save that was not refused, including one whose storing
    // failed, because saveRegistration then returns true.
    state_.listClass.reset();
}

void IncomingForm::startRegistering() {
    state_.pastYearsMode = false;
    // pastYearsMode is cleared before loading. If loading fails, the form keeps its state and
    // texts.
    if (!loadBaseInfo(context_.db, state_)) {
        showReadFailure(context_.prompter, context_.db);
        return;
    }
    received_->setDate(context_.clock.now().date());
    setFormState(FormState::Registering);
    clearTexts();
    for (QComboBox* combo : {kind_, secrecy_, grade_})
        showStoredChoice(combo, QString());
    fillPresets();
    attachments_->clear();
    attachments_->addItem(kNoElectronicDocument);
    // The number is proposed last, for the class still checked, after the texts have been cleared.
    showNextNumber(checkedClass());
}

void IncomingForm::fillPresets() {
    const common::IniFile ini(localConfigPath(context_.dir));
    // Each preset is read from kManagedSection of the local configuration. Most boxes get two keys
    // joined as two lines.
    const auto preset = [&ini](const char16_t* key) {
        return ini.read(kManagedSection, QString::fromUtf16(key));
    };
    const QChar lineBreak(u'\n');
    abstract_->setPlainText(preset(u"预留拟办1") + lineBreak + preset(u"预留拟办2"));
    proposal_->setPlainText(preset(u"预留分管1") + lineBreak + preset(u"预留分管2"));
    instructions_->setPlainText(preset(u"预留批示1") + lineBreak + preset(u"预留批示2"));
    outcome_->setPlainText(preset(u"预留结果1"));
}

bool IncomingForm::refuse(const QString& text, const QString& title, QWidget* focus) {
    context_.prompter.message(text, title);
    focus->setFocus();
    // Always returns false, so a check in a bool function can end with return refuse(...).
    return false;
}

bool IncomingForm::saveRegistration() {
    const IncomingClassId id = checkedClass();
    // In network mode the number box is refilled with a fresh proposal before the record is read,
    // so the number compared below is that proposal.
    if (state_.networkMode)
        showNextNumber(id);
    IncomingRecord record = formRecord();
    record.number = withoutSpaces(record.number);
    // A number the clerk typed is kept or refused; the proposed one is only the likely number.
    const bool typed = record.number != proposedNumber_;
    // Only a number that differs from the proposal counts as typed and is checked for being free;
    // a proposed number is left to registerIncoming.
    if (typed && !isNumberFree(context_.db, record.number, context_.prompter)) {
        number_->setFocus();
        return false;
    }
    if (record.sender.isEmpty())
        return refuse(QStringLiteral("请填写或选择来文单位名称"), kSaveTitle, sender_);
    if (record.docNumber.isEmpty())
        return refuse(QStringLiteral("请填写来文字号"), kSaveTitle, docNumber_);
    if (record.title.isEmpty())
        return refuse(QStringLiteral("请填写文件标题"), kSaveTitle, title_);

    // A typed number is inserted as it stands, while a proposed one goes to registerIncoming
    // together with the class, year and start number.
    const StoreResult result =
        typed ? insertIncoming(context_.db, id, record)
              : registerIncoming(context_.db, {id, state_.year, startNumberOf(state_, id)}, record);
    if (result != StoreResult::Saved) {
        reportStoreFailure(result);
        // Returns true although nothing was saved. The form stays in Registering, so the next
        // click tries the save again.
        return true;
    }
    // Here record.number can differ from the proposal only through registerIncoming. That case is
    // reported as the number having been taken by another workstation, and the box then shows the
    // number actually used.
    if (record.number == proposedNumber_ || typed) {
        context_.prompter.message(QStringLiteral("保存成功！"));
    } else {
        context_.prompter.message(QStringLiteral("保存成功！编号%1已被其他工作站先用，本文件的编号为%2。")
                                      .arg(proposedNumber_, record.number));
        number_->setText(record.number);
    }
    showClassColumns(list_, id);
    // formRecord is read again after the box received the final number, so the new row shows that
    // number.
    list_.model().appendRow(incomingListRow(formRecord()));
    setFormState(FormState::Browse);
    return true;
}

void IncomingForm::reportStoreFailure(StoreResult result) {
    // Specific failures get their own message and return. Failed falls through to the generic
    // message, worded for a modification or a registration according to the form's state.
    switch (result) {
    case StoreResult::Duplicate:
        refuse(kDuplicateNumber, kFriendlyTitle, number_);
        return;
    case StoreResult::CopyFailed:
        context_.prompter.message(QStringLiteral("记录复制失败"), common::kDefaultTitle,
                                  common::MessageIcon::Warning);
        return;
    case StoreResult::DeleteFailed:
        context_.prompter.message(QStringLiteral("原记录删除失败"), common::kDefaultTitle,
                                  common::MessageIcon::Warning);
        return;
    case StoreResult::OutcomeUnknown:
        context_.prompter.message(
            QStringLiteral("与数据库服务器的连接在提交时中断，至今无法确认文件是否已保存。请在连接恢复后"
                           "查看列表中是否已有该文件，再决定是否重新保存。"),
            common::kDefaultTitle, common::MessageIcon::Warning);
        return;
    case StoreResult::Failed:
    case StoreResult::Saved:
        break;
    }
    context_.prompter.message(formState_ == FormState::Modifying ? QStringLiteral("数据修改保存失败！")
                                                                 : QStringLiteral("保存失败！"),
                              common::kDefaultTitle, common::MessageIcon::Warning);
}

void IncomingForm::modifyDocument() {
    if (state_.pastYearsMode) {
        context_.prompter.message(QStringLiteral("列表中是历年文件，只能查看，不能修改补充。"
                                                 "请显示本年度文件后再修改。"),
                                  kFriendlyTitle);
        return;
    }
    // A current data row of 0 means no data row is selected. loadedNumber_ is empty unless a row
    // was loaded or saved and the texts have not been cleared since.
    if (list_.currentDataRow() == 0 || loadedNumber_.isEmpty()) {
        context_.prompter.message(QStringLiteral("请找出要修改补充的数据，选择一行再点击修改！"));
        return;
    }
    if (modifyStepIn(formState_) == ModifyStep::Save) {
        saveModification();
        return;
    }
    // Confirming only unlocks the fields; the next click on this button saves.
    if (context_.prompter.askYesNo(QStringLiteral("确认要修改此行数据吗？"), kFriendlyTitle))
        setFormState(FormState::Modifying);
}

void IncomingForm::saveModification() {
    IncomingRecord record = formRecord();
    record.number = withoutSpaces(record.number);
    if (record.number.isEmpty()) {
        context_.prompter.message(QStringLiteral("编号不能为空！！"));
        return;
    }
    // A changed number must be free, while keeping the loaded number needs no check.
    if (record.number != loadedNumber_ && !isNumberFree(context_.db, record.number, context_.prompter)) {
        number_->setFocus();
        return;
    }
    // The stored record is found by loadedNumber_, the number it had when loaded, so the number
    // itself can be changed.
    const StoreResult result = modifyIncoming(context_.db, loadedNumber_, checkedClass(), record);
    if (result != StoreResult::Saved) {
        reportStoreFailure(result);
        return;
    }
    context_.prompter.message(QStringLiteral("修改并保存成功！"));
    ListGridModel& model = list_.model();
    const QStringList cells = incomingListRow(formRecord());
    // The list row is searched by its old number in column 1. If no row above 0 is found, the list
    // is not updated, though the record stays saved.
    if (const int row = model.findRow(1, loadedNumber_, list_.currentDataRow()); row > 0)
        for (int column = 1; column < cells.size(); ++column)
            model.setText(row, column, cells[column]);
    // The form now refers to the saved number, so a further modification finds the record.
    loadedNumber_ = record.number;
    setFormState(FormState::Browse);
}

void IncomingForm::cancelFormState() {
    setFormState(FormState::Browse);
    // Clearing drops loadedNumber_, so modifying again requires loading a row anew.
    clearTexts();
}

void IncomingForm::resetForListing() {
    // The list now shows current-year documents again.
    state_.pastYearsMode = false;
    clearTexts();
    const QDate today = context_.clock.now().date();
    received_->setDate(today);
    issued_->setDate(today);
    showStoredChoice(secrecy_, QString());
    showStoredChoice(kind_, QString());
    setFormState(FormState::Browse);
}

void IncomingForm::loadRowIntoForm() {
    const int row = list_.currentDataRow();
    // A value of 0 means no data row is selected, and the form is left as it is.
    if (row == 0)
        return;
    showRecord(recordOfListRow(list_.model().rowTexts(row)));
    // The number is taken from the box with spaces removed, the same way saves compare numbers.
    loadedNumber_ = withoutSpaces(number_->text());
    ListGridModel& model = list_.model();
    // Only the loaded row stays ticked.
    model.clearTicks();
    model.setTicked(row, true);
    setFormState(FormState::Browse);
    // The class is derived from the number itself, so the radio matches the loaded record rather
    // than the last choice.
    const IncomingClassId id = classOfNumber(number_->text());
    classes_->button(int(id))->setChecked(true);
    setAbstractCaption(incomingClass(id).abstractCaption);
}

IncomingRecord IncomingForm::formRecord() const {
    // The placeholder entry is collected like any other entry.
    QStringList entries;
    for (int i = 0; i < attachments_->count(); ++i)
        entries << attachments_->item(i)->text();
    IncomingRecord r;
    // Texts are taken as shown; callers remove spaces from the number themselves.
    r.number = number_->text();
    r.sender = sender_->text();
    r.docNumber = docNumber_->text();
    r.title = title_->text();
    r.issued = optionalDate(issued_);
    r.received = optionalDate(received_);
    r.secrecy = secrecy_->currentText();
    r.grade = grade_->currentText();
    r.copies = copies_->text();
    r.abstract = abstract_->toPlainText();
    r.proposal = proposal_->toPlainText();
    r.instructions = instructions_->toPlainText();
    r.attachments = attachmentText(entries);
    r.departments = departments_->text();
    r.outcome = outcome_->toPlainText();
    r.kind = kind_->currentText();
    r.pages = pages_->text();
    return r;
}

void IncomingForm::showRecord(const IncomingRecord& r) {
    showOptionalDate(received_, r.received);
    number_->setText(r.number);
    showOptionalDate(issued_, r.issued);
    sender_->setText(r.sender);
    docNumber_->setText(r.docNumber);
    // Clears a flag left by earlier typing, so the loaded number is not normalised on the next
    // loss of focus.
    docNumberEdited_ = false;
    title_->setText(r.title);
    showStoredChoice(secrecy_, r.secrecy);
    showStoredChoice(grade_, r.grade);
    copies_->setText(r.copies);
    abstract_->setPlainText(r.abstract);
    proposal_->setPlainText(r.proposal);
    instructions_->setPlainText(r.instructions);
    attachments_->clear();
    attachments_->addItems(attachmentEntries(r.attachments));
    departments_->setText(r.departments);
    outcome_->setPlainText(r.outcome);
    showStoredChoice(kind_, r.kind);
    pages_->setText(r.pages);
}

} // namespace corvel
