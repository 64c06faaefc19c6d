#pragma once

#include "common/platform/app_control.h"
#include "common/platform/prompter.h"
#include "common/platform/shell.h"

#include <QSize>
#include <QStringList>
#include <functional>
#include <utility>

class QWidget;

namespace manual_pictures {

// Answers like a user who says No to every question (so changes made for a picture are never saved) and
// cancels every other dialog, prints to PDF files in a folder, and shows print previews for as long as it
// takes to picture them.
class PicturePrompter : public common::Prompter {
public:
    explicit PicturePrompter(QString pdfFolder) : pdfFolder_(std::move(pdfFolder)) {}

    // Called with each preview window once its pages are drawn; cleared after one call.
    std::function<void(QWidget&)> onPreview;
    // The message texts shown, so a run can tell a refusal from success.
    QStringList messages;
    // How many of the next yes/no questions are answered Yes; the others are answered No.
    int yesAnswers = 0;
    // The answer of the next dialog that opens files; other file dialogs are cancelled.
    QString nextOpen;

    void message(const QString& text, const QString&, common::MessageIcon) override { messages << text; }
    bool askYesNo(const QString&, const QString&, common::MessageIcon) override {
        return yesAnswers > 0 && yesAnswers-- > 0;
    }
    common::Answer askYesNoCancel(const QString&, const QString&, common::MessageIcon) override {
        return common::Answer::No;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> inputPassword(const QString&, const QString&, const QString&) override {
        return {};
    }
    QString openFile(const QString&, const QString&, const QString&) override {
        return std::exchange(nextOpen, {});
    }
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override {
        const QString chosen = openFile(caption, dir, filter);
        return chosen.isEmpty() ? QStringList() : QStringList{chosen};
    }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString& dir) override { return dir; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return {}; }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter& printer) override { return directPrint(printer); }
    bool directPrint(QPrinter& printer) override;
    void printPreview(QPrinter& printer, const common::PaintJob& job, const QString& title) override;

private:
    QString pdfFolder_;
    int printed_ = 0;
};

// Opens and starts nothing; the manual's pictures need no desktop.
class QuietShell : public common::Shell {
public:
    bool openFile(const QString&) override { return true; }
    bool openUrl(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool createDesktopLauncher(const QString&, const QString&, const QString&) override { return true; }
    bool removeDesktopLauncher(const QString&) override { return true; }
};

// A run of pictures never ends or restarts the process from inside a window.
class QuietControl : public common::AppControl {
public:
    void exit(int) override {}
    void restart() override {}
};

} // namespace manual_pictures
