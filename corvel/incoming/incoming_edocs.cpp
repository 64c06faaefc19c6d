/*
 * Builds the button panel over a list widget owned by the form. The list's entries name the stored
 * electronic documents, with kNoElectronicDocument standing in when none remain. Adding copies the
 * chosen files into the incoming folder under names that begin with the form's current
 * registration number, records the copies in the database and merges them into the list. Scanning
 * does the same with the entries the context's scan function returns. Opening passes the selected
 * entry to openEdoc, while removing and clearing change only the list.
 */
#include "corvel/incoming/incoming_edocs.h"

#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/edoc_fixity.h"
#include "corvel/widgets/widget_helpers.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace corvel {

IncomingEdocButtons::IncomingEdocButtons(CorvelContext& context, const AppState& state, QListWidget& list,
                                         std::function<QString()> registrationNumber, QWidget* parent)
    : QWidget(parent), context_(context), state_(state), list_(list),
      registrationNumber_(std::move(registrationNumber)) {
    auto* add = named<QPushButton>(QStringLiteral("按钮附件"), QStringLiteral("添加"));
    auto* open = named<QPushButton>(QStringLiteral("按钮附件打开1"), QStringLiteral("打开"));
    auto* remove = named<QPushButton>(QStringLiteral("按钮收删除"), QStringLiteral("删除"));
    auto* clear = named<QPushButton>(QStringLiteral("按钮收清空"), QStringLiteral("清空"));
    auto* scan = named<QPushButton>(QStringLiteral("按钮扫描"), QStringLiteral("扫描"));
    // Scanning is offered only when the context supplies a scan function.
    scan->setEnabled(bool(context_.scanImages));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    int at = 0;
    for (QPushButton* button : {add, open, remove, clear, scan}) {
        button->setAutoDefault(false);
        // The layout has three columns, so the five buttons go to cells (0,0), (0,1), (0,2), (1,0)
        // and (1,1).
        layout->addWidget(button, at / 3, at % 3);
        ++at;
    }
    connect(add, &QPushButton::clicked, this, &IncomingEdocButtons::addIncomingEdocs);
    connect(open, &QPushButton::clicked, this, &IncomingEdocButtons::openSelected);
    connect(remove, &QPushButton::clicked, this, &IncomingEdocButtons::removeSelected);
    connect(clear, &QPushButton::clicked, this, &IncomingEdocButtons::clearList);
    connect(scan, &QPushButton::clicked, this, &IncomingEdocButtons::scanImages);
}

QStringList IncomingEdocButtons::entries() const {
    QStringList texts;
    for (int i = 0; i < list_.count(); ++i)
        texts << list_.item(i)->text();
    return texts;
}

void IncomingEdocButtons::setEntries(const QStringList& entries) {
    list_.clear();
    list_.addItems(entries);
}

void IncomingEdocButtons::addIncomingEdocs() {
    const QStringList chosen = context_.prompter.openFiles(QStringLiteral("请选择要添加的附件（可多选）..."),
                                                           QString(), edocFileFilter(true));
    if (chosen.isEmpty())
        return;
    // The number is read and checked only after files have been chosen. A non-empty problem text
    // cancels the whole addition.
    const QString number = registrationNumber_();
    const QString problem = edocNamePartProblem(number, QStringLiteral("收文编号"));
    if (!problem.isEmpty()) {
        context_.prompter.message(problem, kFriendlyTitle, common::MessageIcon::Warning);
        return;
    }
    const QString folder = incomingEdocFolder(state_, context_.dir);
    const QStringList listed = entries();
    // Each stored name comes from the registration number and the chosen file, and the index is
    // ignored. The entries already listed are passed to copyEdocs as well.
    const EdocCopies copies = copyEdocs(
        folder, chosen, [&number](const QString& file, int) { return incomingEdocEntry(number, file); },
        listed);
    // Only the entries actually copied are recorded and listed; failures are reported after the
    // list is updated.
    recordAttachedEdocs(context_.db, kIncomingEdocKind, folder, copies.entries);
    setEntries(withEdocsAdded(listed, copies.entries, kNoElectronicDocument));
    reportFailedEdocCopies(context_.prompter, folder, copies);
}

void IncomingEdocButtons::scanImages() {
    const QString folder = incomingEdocFolder(state_, context_.dir);
    const QStringList added = context_.scanImages(window(), folder, registrationNumber_());
    recordAttachedEdocs(context_.db, kIncomingEdocKind, folder, added);
    setEntries(withEdocsAdded(entries(), added, kNoElectronicDocument));
}

void IncomingEdocButtons::openSelected() {
    QListWidgetItem* item = list_.currentItem();
    if (!item || !item->isSelected()) {
        context_.prompter.message(QStringLiteral("请选择要打开的文件"), kFriendlyTitle);
        return;
    }
    // The placeholder names no file.
    if (item->text() != kNoElectronicDocument)
        openEdoc(context_.shell, context_.prompter, incomingEdocFolder(state_, context_.dir), item->text());
}

void IncomingEdocButtons::removeSelected() {
    QListWidgetItem* item = list_.currentItem();
    if (!item || !item->isSelected()) {
        context_.prompter.message(QStringLiteral("请选择要删除的项目"), kFriendlyTitle);
        return;
    }
    // Removing the last entry restores the placeholder instead of leaving the list empty.
    // Otherwise takeItem hands the item over and it is deleted.
    if (list_.count() == 1)
        setEntries({kNoElectronicDocument});
    else
        delete list_.takeItem(list_.row(item));
}

void IncomingEdocButtons::clearList() {
    setEntries({kNoElectronicDocument});
}

} // namespace corvel
