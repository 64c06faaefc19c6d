/*
 * Answers the Prompter calls with modal Qt dialogs parented to parent_: message boxes, text, item
 * and password requests, file and folder choosers, font and colour pickers, printing dialogs and a
 * progress window. Each call blocks in exec() or a static Qt helper. It turns a cancelled dialog
 * into std::nullopt, an empty string or false. showProgress returns a DialogProgress whose
 * QProgressDialog lives exactly as long as the returned object.
 */
#include "prompter.h"

#include "common/platform/color_request.h"
#include "common/platform/dialog_setup.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

namespace common {

namespace {

// A Progress backed by a QProgressDialog with the range 0..total. advance sets the value and
// returns false once the user has cancelled.
class DialogProgress : public Progress {
public:
    DialogProgress(QWidget* parent, const QString& text, const QString& title, int total, bool cancellable)
        : dialog_(text, cancellable ? QStringLiteral("取消") : QString(), 0, total, parent) {
        dialog_.setWindowTitle(title);
        dialog_.setWindowModality(Qt::ApplicationModal);
        // With auto close and auto reset off, reaching total neither hides nor resets the window;
        // it stays until the Progress object is destroyed.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        // Work that cannot tell its progress shows a busy bar at once: nothing updates it until it ends.
        dialog_.setMinimumDuration(total > 0 ? 400 : 0);
        dialog_.setValue(0);
        // One pass of the event loop lets the busy window paint, because the caller's work may not
        // return to the loop before it ends.
        if (total <= 0)
            QCoreApplication::processEvents();
    }
    bool advance(int done) override {
        dialog_.setValue(done);
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value outside the enum, fall through to no icon.
    return QMessageBox::NoIcon;
}

int runBox(QWidget* parent, const QString& text, const QString& title, MessageIcon icon,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton fallback) {
    QMessageBox box(toQt(icon), title, text, buttons, parent);
    // The fallback is the button that Enter presses; both askYesNo and askYesNoCancel pass Yes.
    box.setDefaultButton(fallback);
    return box.exec();
}
} // namespace

void DialogPrompter::message(const QString& text, const QString& title, MessageIcon icon) {
    runBox(parent_, text, title, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool DialogPrompter::askYesNo(const QString& text, const QString& title, MessageIcon icon) {
    return runBox(parent_, text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

Answer DialogPrompter::askYesNoCancel(const QString& text, const QString& title, MessageIcon icon) {
    switch (runBox(parent_, text, title, icon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                   QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel, Escape and closing the box all end up as Answer::Cancel.
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> DialogPrompter::inputText(const QString& prompt, const QString& title,
                                                 const QString& initial) {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> DialogPrompter::inputItem(const QString& prompt, const QString& title,
                                                 const QStringList& items) {
    bool ok = false;
    // Item 0 is preselected and the combo box is editable, so the answer may be text that is not
    // among items.
    QString text = QInputDialog::getItem(parent_, title, prompt, items, 0, true, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> DialogPrompter::inputPassword(const QString& prompt, const QString& title,
                                                     const QString& note) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(title);
    auto* entry = new QLineEdit(&dialog);
    entry->setObjectName(QStringLiteral("密码"));
    entry->setEchoMode(QLineEdit::Password);
    auto* label = new QLabel(prompt, &dialog);
    label->setBuddy(entry);
    auto* noteLabel = new QLabel(note, &dialog);
    noteLabel->setObjectName(QStringLiteral("提示"));
    auto* buttons = new QDialogButtonBox(&dialog);
    // The buttons' roles make the box emit accepted or rejected, which the connections below turn
    // into the dialog's result.
    buttons->addButton(QStringLiteral("确认(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(entry);
    layout->addWidget(noteLabel);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return entry->text();
}

QString DialogPrompter::openFile(const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, caption, dir, filter);
}

QStringList DialogPrompter::openFiles(const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileNames(parent_, caption, dir, filter);
}

// Takes the extension of the first *.ext pattern in the filter. For example, "Text (*.txt *.md)"
// gives "txt", and a filter without such a pattern gives an empty suffix.
QString defaultSuffixOf(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^*?;)\\s]+)"));
    return pattern.match(filter).captured(1);
}

void setUpSaveDialog(QFileDialog& dialog, const QString& filter) {
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With a default suffix set, QFileDialog appends it to a name typed without an extension.
    dialog.setDefaultSuffix(defaultSuffixOf(filter));
}

QString DialogPrompter::saveFile(const QString& caption, const QString& dir, const QString& filter) {
    QFileDialog dialog(parent_, caption, dir);
    setUpSaveDialog(dialog, filter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}

QString DialogPrompter::chooseFolder(const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent_, caption, dir);
}

std::optional<QFont> DialogPrompter::chooseFont(const QFont& initial, const QString& caption) {
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, initial, parent_, caption);
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> DialogPrompter::chooseColor(const QColor& initial, const QString& caption) {
    // The caption becomes the picker's prompt label; the window title stays the one
    // ColorRequestDialog sets.
    ColorRequestDialog dialog(caption, initial, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.color();
}

bool DialogPrompter::pageSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

bool DialogPrompter::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

// Shows no dialog and always returns true, so the printer keeps its current settings.
bool DialogPrompter::directPrint(QPrinter&) {
    return true;
}

void setUpPreviewDialog(QPrintPreviewDialog& dialog) {
    // Sizes the preview to 85% of the available area of the parent's screen, else the dialog's own
    // screen, else an assumed 1024x768, then centres it. For example, 1920x1040 available gives
    // 1632x884.
    const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : dialog.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    dialog.resize(room.size() * 0.85);
    dialog.move(room.center() - dialog.rect().center());
    // fitToWidth makes the page fill the preview's width when it opens.
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        preview->fitToWidth();
}

void DialogPrompter::printPreview(QPrinter& printer, const PaintJob& job, const QString& title) {
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(title);
    setUpPreviewDialog(dialog);
    // job is captured by reference. It stays valid because exec() blocks until the dialog closes,
    // and paintRequested may fire several times while the preview is open.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&job](QPrinter* p) { job(*p); });
    dialog.exec();
}

std::unique_ptr<Progress> DialogPrompter::showProgress(const QString& text, const QString& title, int total,
                                                       bool cancellable) {
    return std::make_unique<DialogProgress>(parent_, text, title, total, cancellable);
}

} // namespace common
