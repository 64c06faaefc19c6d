/*
 * Provides two Prompter implementations for benchmarks that drive real windows with nobody at the
 * keyboard. SilentPrompter answers every question with no or cancel and returns nothing from every
 * chooser, so the calling code takes its declining path each time; it counts only plain messages.
 * PdfPrompter keeps that behaviour but lets direct printing go ahead into numbered PDF files in a
 * caller's folder.
 */
#pragma once

#include "common/platform/prompter.h"

#include <QPrinter>
#include <QTemporaryDir>

// Answers every dialog at once with "no" or nothing, and counts the messages.
class SilentPrompter : public common::Prompter {
public:
    // Only message increments this, once per call; no other answer changes it.
    int messages = 0;

    void message(const QString&, const QString&, common::MessageIcon) override { ++messages; }
    bool askYesNo(const QString&, const QString&, common::MessageIcon) override { return false; }
    common::Answer askYesNoCancel(const QString&, const QString&, common::MessageIcon) override {
        return common::Answer::Cancel;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> inputPassword(const QString&, const QString&, const QString&) override {
        return {};
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return {}; }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
    bool directPrint(QPrinter&) override { return false; }
    void printPreview(QPrinter&, const common::PaintJob&, const QString&) override {}
};

// Direct prints go to numbered PDF files in a folder, as the tests' prompter sends them.
class PdfPrompter : public SilentPrompter {
public:
    PdfPrompter(const QTemporaryDir& dir, QString prefix) : dir_(dir), prefix_(std::move(prefix)) {}
    // Returning true lets the caller go on and print. jobs is incremented before it is used, so
    // with prefix "job" the first file is job-1.pdf and the second job-2.pdf.
    bool directPrint(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QStringLiteral("%1-%2.pdf").arg(prefix_).arg(++jobs)));
        return true;
    }
    int jobs = 0;

private:
    // Only a reference is held, so the folder must outlive the prompter.
    const QTemporaryDir& dir_;
    QString prefix_;
};
