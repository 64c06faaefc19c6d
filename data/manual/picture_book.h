#pragma once

#include <QDir>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;
class QMenu;
class QWidget;

namespace manual_pictures {

// The folder, beside each manual, that holds its pictures; the manuals' img elements name files in it.
inline const QString kPictureFolder = QStringLiteral("说明书图片");

// The pictures a manual's img elements name, as written in their src attributes.
QStringList picturesNamed(const QString& html);

// Finds the windows and controls a manual shows and writes their pictures into the picture folder beside
// it, emptied first. Whatever is missing is a failure, named on standard error at the end, and makes the
// program's exit code non-zero, so the manual cannot drift from the program.
class PictureBook {
public:
    explicit PictureBook(const QString& manualPath);

    // The descendant of root named name; nullptr, and a failure, when it is missing.
    template <typename T = QWidget> T* find(const QObject* root, const QString& name) {
        T* found = root ? root->findChild<T*>(name) : nullptr;
        if (!found)
            missing(root, name);
        return found;
    }
    // A shown top-level window by object name; nullptr, and a failure, when there is none.
    QWidget* window(const QString& name);

    // Writes widget's window, laid out at size (or at its own size when size is empty), as picture.png.
    void take(QWidget* widget, const QString& picture, QSize size = {});
    // Writes one part of a window as it is laid out.
    void takePart(QWidget* widget, const QString& picture);
    // Pops menu up at the top left of owner's window and writes it.
    void takeMenu(QMenu* menu, const QString& picture);

    void fail(const QString& reason);
    // Every picture the manual names has been written.
    void checkManual();
    // Names the failures on standard error; the exit code of the program.
    int finish() const;

    const QStringList& failures() const { return failures_; }
    const QSet<QString>& written() const { return written_; }

private:
    void missing(const QObject* root, const QString& name);
    void save(QWidget* widget, const QString& picture);

    QString manualPath_;
    QString outFolder_;
    QStringList failures_;
    QSet<QString> written_;
};

// Runs the programs' modal windows in place of exec(): each is expected by name before it opens, and
// its handler pictures and closes it. A window that does not open, or opens unexpected, is a failure.
class ModalScript {
public:
    using Handler = std::function<int(QDialog&)>;
    explicit ModalScript(PictureBook& book) : book_(book) {}

    // The runner to give the program's context.
    int run(QDialog& dialog);
    // Calls open, which is to open the modal window name; handle runs on it.
    void expect(const QString& name, const std::function<void()>& open, Handler handle);
    // The common case: the window named name, which open opens, pictured at size after prepare ran on
    // it, then closed.
    void picture(const QString& name, const std::function<void()>& open, const QString& picture,
                 QSize size = {}, const std::function<void(QDialog&)>& prepare = {});

private:
    struct Expected {
        QString name;
        Handler handle;
        bool opened = false;
    };
    PictureBook& book_;
    std::vector<Expected*> pending_;
};

// Lets queued events (layouts, deferred fills, paints) run.
void settle();

// What a picture program's shots get: the book, the shipped program folder and a scratch folder that
// lives as long as the run.
using Shots = std::function<void(PictureBook& book, const QString& shipped, const QDir& scratch)>;

// The frame of a picture program called with PROGRAM_FOLDER MANUAL.html: the offscreen application
// named as the program names itself, with the program folder's font aliases and its settings kept out of
// the user's, then the shots, then the check of the manual. Returns the exit code.
int runPictureProgram(int argc, char** argv, const QString& organization, const QString& application,
                      const Shots& shots);

} // namespace manual_pictures
