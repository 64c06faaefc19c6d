#pragma once

#include "common/platform/progress.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace common {

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class Answer { Yes, No, Cancel };

// The default title of a box shown without one.
inline const QString kDefaultTitle = QStringLiteral("信息：");

using PaintJob = std::function<void(QPrinter&)>;

// Every modal interaction with the user goes through here, so tests can script the answers.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual void message(const QString& text, const QString& title = kDefaultTitle,
                         MessageIcon icon = MessageIcon::Information) = 0;
    // True only on Yes.
    virtual bool askYesNo(const QString& text, const QString& title,
                          MessageIcon icon = MessageIcon::Question) = 0;
    virtual Answer askYesNoCancel(const QString& text, const QString& title,
                                  MessageIcon icon = MessageIcon::Question) = 0;
    // Empty optional when cancelled.
    virtual std::optional<QString> inputText(const QString& prompt, const QString& title,
                                             const QString& initial = {}) = 0;
    // A masked entry with OK and Cancel; note is a line below the prompt (about a failed attempt).
    // Empty optional when cancelled.
    virtual std::optional<QString> inputPassword(const QString& prompt, const QString& title,
                                                 const QString& note) = 0;
    // One of items or a text typed instead. Empty optional when cancelled. A prompter without a list
    // offers the first item as the initial text.
    virtual std::optional<QString> inputItem(const QString& prompt, const QString& title,
                                             const QStringList& items) {
        return inputText(prompt, title, items.value(0));
    }

    // File dialogs return empty results when cancelled. filter uses Qt's "名称 (*.ext)" form.
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& dir) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) = 0;
    // The colour request window "请选择颜色:" with caption as its prompt.
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) = 0;

    // Printing. Each returns false when the user cancels.
    virtual bool pageSetup(QPrinter& printer) = 0;
    virtual bool printDialog(QPrinter& printer) = 0;
    // A job that prints without asking; tests redirect it to a PDF file.
    virtual bool directPrint(QPrinter& printer) = 0;
    // Shows a preview that calls job to paint; the user may print from it.
    virtual void printPreview(QPrinter& printer, const PaintJob& job, const QString& title) = 0;

    // A modal progress window for work of total steps, with "取消" when cancellable, shown only when the
    // work lasts; total 0 shows a busy bar at once. By default nothing is shown.
    virtual std::unique_ptr<Progress> showProgress(const QString& text, const QString& title, int total,
                                                   bool cancellable) {
        (void)text, (void)title, (void)total, (void)cancellable;
        return std::make_unique<NoProgress>();
    }
};

// Production: Qt's own dialogs, owned by parent.
class DialogPrompter : public Prompter {
public:
    explicit DialogPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon) override;
    Answer askYesNoCancel(const QString& text, const QString& title, MessageIcon icon) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& initial) override;
    std::optional<QString> inputPassword(const QString& prompt, const QString& title,
                                         const QString& note) override;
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
    void printPreview(QPrinter& printer, const PaintJob& job, const QString& title) override;
    std::unique_ptr<Progress> showProgress(const QString& text, const QString& title, int total,
                                           bool cancellable) override;

private:
    QWidget* parent_;
};

} // namespace common
