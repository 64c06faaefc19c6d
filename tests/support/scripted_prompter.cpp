/*
 * Answers dialogs from a queue of scripted answers and records each dialog as a PromptCall. Each
 * asking method first appends its call and then takes an answer through next, so an unexpected
 * dialog is reported with its text. When the queue is empty or the answer has the wrong type, it
 * falls back to the cautious answer: No, Cancel or nothing chosen. Printing methods write a PDF in
 * pdfDir_ instead, and showProgress returns a progress that can stop at a scripted step.
 */
#include "scripted_prompter.h"

#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>
#include <utility>

namespace testing_support {

using common::Answer;
using common::MessageIcon;

ScriptedPrompter::ScriptedPrompter() = default;

void ScriptedPrompter::push(Scripted answer) {
    script_.push_back(std::move(answer));
}

// A wrong-type answer is still consumed, so later dialogs keep their scripted order. calls_.back()
// is the call the caller has just recorded.
template <typename T> std::optional<T> ScriptedPrompter::next(const QString& kind) {
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << kind.toStdString() << " \""
                      << calls_.back().text.toStdString() << "\"";
        return std::nullopt;
    }
    Scripted front = std::move(script_.front());
    script_.pop_front();
    if (!std::holds_alternative<T>(front)) {
        ADD_FAILURE() << "scripted answer does not fit dialog " << kind.toStdString();
        return std::nullopt;
    }
    return std::get<T>(std::move(front));
}

std::vector<PromptCall> ScriptedPrompter::messages() const {
    std::vector<PromptCall> out;
    for (const PromptCall& c : calls_)
        if (c.kind == QLatin1String("message"))
            out.push_back(c);
    return out;
}

QStringList ScriptedPrompter::pdfs() const {
    QStringList out;
    // Only toPdf sets output, so these are the printed and previewed files in order.
    for (const PromptCall& c : calls_)
        if (!c.output.isEmpty())
            out << c.output;
    return out;
}

void ScriptedPrompter::message(const QString& text, const QString& title, MessageIcon icon) {
    calls_.push_back({QStringLiteral("message"), text, title, icon, {}});
}

bool ScriptedPrompter::askYesNo(const QString& text, const QString& title, MessageIcon icon) {
    calls_.push_back({QStringLiteral("yesno"), text, title, icon, {}});
    // An empty or mismatched script reads as No.
    return next<Answer>(QStringLiteral("yesno")).value_or(Answer::No) == Answer::Yes;
}

Answer ScriptedPrompter::askYesNoCancel(const QString& text, const QString& title, MessageIcon icon) {
    calls_.push_back({QStringLiteral("yesnocancel"), text, title, icon, {}});
    // An empty or mismatched script reads as Cancel.
    return next<Answer>(QStringLiteral("yesnocancel")).value_or(Answer::Cancel);
}

std::optional<QString> ScriptedPrompter::inputText(const QString& prompt, const QString& title,
                                                   const QString&) {
    calls_.push_back({QStringLiteral("input"), prompt, title, MessageIcon::None, {}});
    // A scripted nullopt and a missing answer both give nullopt, as a dismissed dialog would.
    return next<std::optional<QString>>(QStringLiteral("input")).value_or(std::nullopt);
}

std::optional<QString> ScriptedPrompter::inputItem(const QString& prompt, const QString& title,
                                                   const QStringList& items) {
    // The text holds the prompt and then one item per line; prompt Pick with items a and b gives
    // Pick, a and b on three lines.
    calls_.push_back({QStringLiteral("item"),
                      QStringList{prompt, items.join(QLatin1Char('\n'))}.join(QLatin1Char('\n')),
                      title,
                      MessageIcon::None,
                      {}});
    return next<std::optional<QString>>(QStringLiteral("item")).value_or(std::nullopt);
}

std::optional<QString> ScriptedPrompter::inputPassword(const QString& prompt, const QString& title,
                                                       const QString& note) {
    calls_.push_back(
        {QStringLiteral("password"), prompt + QLatin1Char('\n') + note, title, MessageIcon::None, {}});
    return next<std::optional<QString>>(QStringLiteral("password")).value_or(std::nullopt);
}

QString ScriptedPrompter::openFile(const QString& caption, const QString&, const QString& filter) {
    // The filter goes into the title field. The answer is the first scripted path, or an empty
    // string when the list is empty.
    calls_.push_back({QStringLiteral("openFile"), caption, filter, MessageIcon::None, {}});
    return next<QStringList>(QStringLiteral("openFile")).value_or(QStringList{}).value(0);
}

QStringList ScriptedPrompter::openFiles(const QString& caption, const QString&, const QString& filter) {
    calls_.push_back({QStringLiteral("openFiles"), caption, filter, MessageIcon::None, {}});
    return next<QStringList>(QStringLiteral("openFiles")).value_or(QStringList{});
}

QString ScriptedPrompter::saveFile(const QString& caption, const QString&, const QString& filter) {
    calls_.push_back({QStringLiteral("saveFile"), caption, filter, MessageIcon::None, {}});
    return next<QStringList>(QStringLiteral("saveFile")).value_or(QStringList{}).value(0);
}

QString ScriptedPrompter::chooseFolder(const QString& caption, const QString&) {
    calls_.push_back({QStringLiteral("folder"), caption, {}, MessageIcon::None, {}});
    return next<QStringList>(QStringLiteral("folder")).value_or(QStringList{}).value(0);
}

std::optional<QFont> ScriptedPrompter::chooseFont(const QFont&, const QString& caption) {
    calls_.push_back({QStringLiteral("font"), caption, {}, MessageIcon::None, {}});
    return next<std::optional<QFont>>(QStringLiteral("font")).value_or(std::nullopt);
}

std::optional<QColor> ScriptedPrompter::chooseColor(const QColor&, const QString& caption) {
    calls_.push_back({QStringLiteral("color"), caption, {}, MessageIcon::None, {}});
    return next<std::optional<QColor>>(QStringLiteral("color")).value_or(std::nullopt);
}

bool ScriptedPrompter::pageSetup(QPrinter&) {
    calls_.push_back({QStringLiteral("pageSetup"), {}, {}, MessageIcon::None, {}});
    return next<bool>(QStringLiteral("pageSetup")).value_or(false);
}

QString ScriptedPrompter::toPdf(QPrinter& printer, const QString& kind, const QString& title) {
    // Files are numbered by their place in calls_, so with two calls recorded a preview goes to
    // preview-3.pdf. printerBroken_ gives a fixed path under a subfolder this code never creates.
    const QString path = printerBroken_
                             ? pdfDir_.filePath(QStringLiteral("无此目录/不能打印.pdf"))
                             : pdfDir_.filePath(QStringLiteral("%1-%2.pdf").arg(kind).arg(calls_.size() + 1));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The title fills both text and title, and the path is what marks the call for pdfs.
    calls_.push_back({kind, title, title, MessageIcon::None, path});
    return path;
}

bool ScriptedPrompter::printDialog(QPrinter& printer) {
    calls_.push_back({QStringLiteral("print"), {}, {}, MessageIcon::None, {}});
    const bool accepted = next<bool>(QStringLiteral("print")).value_or(false);
    // The record was there only so next could report an unexpected dialog. It is removed so that
    // toPdf numbers the file and records the dialog itself, and a refused dialog gets its record
    // back.
    calls_.pop_back();
    if (!accepted) {
        calls_.push_back({QStringLiteral("print"), {}, {}, MessageIcon::None, {}});
        return false;
    }
    toPdf(printer, QStringLiteral("print"), printer.docName());
    return true;
}

bool ScriptedPrompter::directPrint(QPrinter& printer) {
    // No answer is scripted: direct printing always succeeds and writes a PDF.
    toPdf(printer, QStringLiteral("directPrint"), printer.docName());
    return true;
}

void ScriptedPrompter::printPreview(QPrinter& printer, const common::PaintJob& job, const QString& title) {
    toPdf(printer, QStringLiteral("preview"), title);
    // The job paints into the PDF that toPdf set up, in place of what a preview would show.
    job(printer);
}

namespace {

class ScriptedProgress : public common::Progress {
public:
    ScriptedProgress(std::optional<int> cancelAt, bool cancellable)
        : cancelAt_(cancellable ? cancelAt : std::nullopt) {}
    // Example: with cancelAt 3, advance(2) is true and advance(3) is false, the answer of a
    // cancelled dialog.
    bool advance(int done) override { return !cancelAt_ || done < *cancelAt_; }

private:
    std::optional<int> cancelAt_;
};

} // namespace

std::unique_ptr<common::Progress> ScriptedPrompter::showProgress(const QString& text, const QString& title,
                                                                 int, bool cancellable) {
    calls_.push_back({QStringLiteral("progress"), text, title, MessageIcon::None, {}});
    // exchange consumes the scripted step, so it applies to the next progress dialog only.
    return std::make_unique<ScriptedProgress>(std::exchange(cancelProgressAt_, std::nullopt), cancellable);
}

QString pdfText(const QString& pdfPath) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // Empty when pdftotext times out or fails; -layout keeps the page's columns in the text.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testing_support
