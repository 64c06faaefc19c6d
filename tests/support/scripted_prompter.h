#pragma once

#include "common/platform/prompter.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>
#include <deque>
#include <variant>
#include <vector>

namespace testing_support {

struct PromptCall {
    QString kind; // message, yesno, yesnocancel, input, password, item, openFile, openFiles, saveFile,
                  // folder, font, color, pageSetup, print, directPrint, preview, progress
    QString text; // message text, prompt or caption
    QString title;
    common::MessageIcon icon = common::MessageIcon::None;
    QString output; // the PDF written, for print jobs
};

// Records every dialog and answers from a script; a dialog with no scripted answer fails the test.
// Print jobs go to PDF files in a temporary folder.
class ScriptedPrompter : public common::Prompter {
public:
    ScriptedPrompter();

    void answerYes() { push(common::Answer::Yes); }
    void answerNo() { push(common::Answer::No); }
    void answerCancel() { push(common::Answer::Cancel); }
    void answerText(std::optional<QString> text) { push(std::move(text)); }
    void answerFile(const QString& path) { push(QStringList{path}); }
    void answerFiles(const QStringList& paths) { push(paths); }
    void answerFont(std::optional<QFont> font) { push(std::move(font)); }
    void answerColor(std::optional<QColor> color) { push(std::move(color)); }
    // For the page set-up and print dialogs: accepted or cancelled.
    void answerPrint(bool accept) { push(accept); }

    // The next progress window reports a cancel once its work reaches done steps.
    void cancelProgressAt(int done) { cancelProgressAt_ = done; }

    // From now on print jobs go to a folder that does not exist, so they fail as a gone printer does.
    void breakPrinter() { printerBroken_ = true; }

    const std::vector<PromptCall>& calls() const { return calls_; }
    // Message boxes only, in order.
    std::vector<PromptCall> messages() const;
    bool scriptUsedUp() const { return script_.empty(); }
    void clear() { calls_.clear(); }
    // The PDF files written by print jobs, in order.
    QStringList pdfs() const;

    void message(const QString& text, const QString& title, common::MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, common::MessageIcon icon) override;
    common::Answer askYesNoCancel(const QString& text, const QString& title,
                                  common::MessageIcon icon) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& initial) override;
    // Recorded as kind "password", its text the prompt and the note on a new line; answered by answerText.
    std::optional<QString> inputPassword(const QString& prompt, const QString& title,
                                         const QString& note) override;
    // Recorded as kind "item", its text the prompt and the items on lines below; answered by answerText.
    std::optional<QString> inputItem(const QString& prompt, const QString& title,
                                     const QStringList& items) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override;
    bool pageSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;
    bool directPrint(QPrinter& printer) override;
    void printPreview(QPrinter& printer, const common::PaintJob& job, const QString& title) override;
    // Recorded as kind "progress" with the text and title; never asks for a scripted answer.
    std::unique_ptr<common::Progress> showProgress(const QString& text, const QString& title, int total,
                                                   bool cancellable) override;

private:
    using Scripted = std::variant<common::Answer, std::optional<QString>, QStringList, std::optional<QFont>,
                                  std::optional<QColor>, bool>;
    template <typename T> std::optional<T> next(const QString& kind);
    // Out of line: inlined into every test, the variant's move trips GCC's uninitialized-use warning.
    void push(Scripted answer);
    QString toPdf(QPrinter& printer, const QString& kind, const QString& title);

    std::deque<Scripted> script_;
    std::vector<PromptCall> calls_;
    QTemporaryDir pdfDir_;
    bool printerBroken_ = false;
    std::optional<int> cancelProgressAt_;
};

// The text pdftotext reads from a PDF (layout kept), or an empty string when it fails.
QString pdfText(const QString& pdfPath);

} // namespace testing_support
