/*
 * Each button reads the list box's current entries, forms the new list with the outgoing_edocs
 * helpers and writes it back whole through setEntries. Adding copies the chosen files into the
 * outgoing document folder under names built from the document number, records the copies in the
 * database, updates the list and then reports the files that failed to copy. The number is read
 * from the form afresh at each click through docNumber_. Removing and clearing change only the
 * list; no file or record is touched here.
 */
#include "corvel/outgoing/outgoing_edoc_buttons.h"

#include "corvel/core/app_state.h"
#include "corvel/outgoing/outgoing_edocs.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/edoc_fixity.h"
#include "corvel/widgets/widget_helpers.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace corvel {

OutgoingEdocButtons::OutgoingEdocButtons(CorvelContext& context, QListWidget& list,
                                         std::function<QString()> docNumber, QWidget* parent)
    : QWidget(parent), context_(context), list_(list), docNumber_(std::move(docNumber)) {
    auto* mainText = named<QPushButton>(QStringLiteral("按钮加正文"), QStringLiteral("加正文"));
    auto* attachments = named<QPushButton>(QStringLiteral("按钮加附件"), QStringLiteral("加附件"));
    auto* open = named<QPushButton>(QStringLiteral("按钮附件打开2"), QStringLiteral("打开"));
    auto* remove = named<QPushButton>(QStringLiteral("按钮删除"), QStringLiteral("删除"));
    auto* clear = named<QPushButton>(QStringLiteral("按钮清空"), QStringLiteral("清空"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    int at = 0;
    // Three buttons per row: positions 0–2 fill row 0, and 3–4 fill row 1. Turning off autoDefault
    // keeps Enter in the form from pressing one.
    for (QPushButton* button : {mainText, attachments, open, remove, clear}) {
        button->setAutoDefault(false);
        layout->addWidget(button, at / 3, at % 3);
        ++at;
    }
    connect(mainText, &QPushButton::clicked, this, &OutgoingEdocButtons::addMainText);
    connect(attachments, &QPushButton::clicked, this, &OutgoingEdocButtons::addAttachments);
    connect(open, &QPushButton::clicked, this, &OutgoingEdocButtons::openSelected);
    connect(remove, &QPushButton::clicked, this, &OutgoingEdocButtons::removeSelected);
    connect(clear, &QPushButton::clicked, this, &OutgoingEdocButtons::clearList);
}

QStringList listEntries(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

void OutgoingEdocButtons::setEntries(const QStringList& entries) {
    list_.clear();
    list_.addItems(entries);
}

bool OutgoingEdocButtons::numberUsable(const QString& number) {
    const QString problem = edocNamePartProblem(number, QStringLiteral("发文字号"));
    if (problem.isEmpty())
        return true;
    context_.prompter.message(problem, kFriendlyTitle, common::MessageIcon::Warning);
    return false;
}

// The current item may no longer be selected; only a selected current item counts.
QListWidgetItem* OutgoingEdocButtons::selectedItem() const {
    QListWidgetItem* item = list_.currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void OutgoingEdocButtons::addMainText() {
    const QString number = docNumber_();
    // An empty number is refused with its own message before the file-name check.
    if (number.isEmpty()) {
        context_.prompter.message(QStringLiteral("请先确定发文字号"), kFriendlyTitle,
                                  common::MessageIcon::None);
        return;
    }
    if (!numberUsable(number))
        return;
    const QString chosen =
        context_.prompter.openFile(QStringLiteral("请选择正文文件"), QString(), edocFileFilter(false));
    if (chosen.isEmpty())
        return;
    const QString folder = outgoingEdocFolder(context_.dir);
    // The entries from before the copy are kept to build the new list.
    const QStringList listed = entries();
    const EdocCopies copies = copyEdocs(
        folder, {chosen}, [&number](const QString& file, int) { return outgoingMainTextEntry(number, file); },
        listed);
    // The copies are recorded before the list shows them.
    recordAttachedEdocs(context_.db, kOutgoingEdocKind, folder, copies.entries);
    // Only the first copied entry takes the main text's place; if the copy failed, the list stays
    // as it was.
    if (!copies.entries.isEmpty())
        setEntries(withMainText(listed, copies.entries.front()));
    reportFailedEdocCopies(context_.prompter, folder, copies);
}

void OutgoingEdocButtons::addAttachments() {
    const QString number = docNumber_();
    if (!numberUsable(number))
        return;
    const QStringList chosen = context_.prompter.openFiles(QStringLiteral("请选择要添加的附件（可多选）...."),
                                                           QString(), edocFileFilter(false));
    if (chosen.isEmpty())
        return;
    const QStringList listed = entries();
    // A list starting with 暂无 takes no attachments; this is checked only after the files are
    // chosen.
    if (!acceptsAttachments(listed))
        return;
    // Each attachment is numbered by the entries listed before it.
    const QString folder = outgoingEdocFolder(context_.dir);
    const EdocCopies copies = copyEdocs(
        folder, chosen,
        [&](const QString& file, int k) {
            // Attachment k is numbered listed.size()+k, e.g. with three entries already listed,
            // file k gets 3+k.
            return outgoingAttachmentEntry(number, int(listed.size()) + k, file);
        },
        listed);
    recordAttachedEdocs(context_.db, kOutgoingEdocKind, folder, copies.entries);
    setEntries(listed + copies.entries);
    reportFailedEdocCopies(context_.prompter, folder, copies);
}

void OutgoingEdocButtons::openSelected() {
    QListWidgetItem* item = selectedItem();
    if (!item) {
        context_.prompter.message(QStringLiteral("选择要打开的文档"));
        return;
    }
    // The placeholder names no file.
    if (item->text() != kNoMainText)
        openEdoc(context_.shell, context_.prompter, outgoingEdocFolder(context_.dir), item->text());
}

void OutgoingEdocButtons::removeSelected() {
    QListWidgetItem* item = selectedItem();
    if (!item) {
        context_.prompter.message(QStringLiteral("请选择要删除的项目"), kFriendlyTitle);
        return;
    }
    // Removing row 0 puts the placeholder back in the main text's place instead of dropping the
    // row.
    setEntries(withoutEdoc(entries(), list_.row(item)));
}

void OutgoingEdocButtons::clearList() {
    // Resets the list to the placeholder alone, so the main text's place remains.
    setEntries(clearedOutgoingEdocs());
}

} // namespace corvel
