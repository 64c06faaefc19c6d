/*
 * Provides the frame shared by the manual picture programs. runPictureProgram sets up the process
 * before QApplication exists, runs the shots, checks the manual and returns the exit code.
 * PictureBook writes PNGs of whole windows, window parts and menus into the picture folder, and
 * keeps the name of each file written and each failure. checkManual compares the manual's img
 * sources with the written names. ModalScript replaces exec(): expect records a pending window,
 * calls the code that opens it, and run matches each opening dialog by object name against what is
 * pending.
 */
#include "picture_book.h"

#include "common/platform/icon_theme.h"
#include "common/platform/translations.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

namespace manual_pictures {

QStringList picturesNamed(const QString& html) {
    // Only a src value in double quotes is matched, case-insensitively, so <IMG alt="x"
    // src="说明书图片/登录.png"> gives 说明书图片/登录.png.
    static const QRegularExpression img(QStringLiteral(R"re(<img\b[^>]*\bsrc\s*=\s*"([^"]+)")re"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = img.globalMatch(html); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

namespace {
// The offscreen platform notes each window operation it leaves out; they say nothing about the pictures.
QtMessageHandler standardHandler = nullptr;
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Notes that start with this text are dropped. Other messages go to the previous handler, or
    // are formatted to stderr when there was none.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        QTextStream(stderr) << qFormatLogMessage(type, context, message) << '\n';
}

// Before QApplication exists: the offscreen platform, the program folder's font aliases, and the user's
// settings and data folders replaced by the scratch folder.
void prepareProcess(const QString& programFolder, const QDir& scratch) {
    // The platform is chosen when QApplication is constructed, so these variables are set before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietPlatformNotes);
    // The pictures show the faces the program finds beside itself.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(QDir(programFolder).filePath(QStringLiteral("fonts.conf"))));
    const QString settings = scratch.filePath(QStringLiteral("settings"));
    // The runtime folder and both QSettings formats point into the scratch folder, so settings
    // written during the run never reach the user's.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(settings));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
}
} // namespace

int runPictureProgram(int argc, char** argv, const QString& organization, const QString& application,
                      const Shots& shots) {
    if (argc != 3) {
        QTextStream(stderr) << "usage: " << application << "-pictures PROGRAM_FOLDER MANUAL.html\n";
        return 2;
    }
    const QString shipped = QString::fromLocal8Bit(argv[1]);
    // The scratch folder lives until runPictureProgram returns and is removed when it goes out of
    // scope.
    const QTemporaryDir scratch;
    prepareProcess(shipped, QDir(scratch.path()));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(organization);
    QApplication::setApplicationName(application);
    common::installChineseTranslations(app);
    common::useShippedIconTheme();
    PictureBook book(QString::fromLocal8Bit(argv[2]));
    // The shots only record failures; checkManual then adds missing pictures, and finish reports
    // all of them together.
    shots(book, shipped, QDir(scratch.path()));
    book.checkManual();
    return book.finish();
}

void settle() {
    // Three rounds let events posted while earlier events were handled run as well.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

PictureBook::PictureBook(const QString& manualPath)
    : manualPath_(manualPath), outFolder_(QFileInfo(manualPath).dir().filePath(kPictureFolder)) {
    // Pictures of windows the manual no longer shows go too.
    QDir(outFolder_).removeRecursively();
    if (!QDir().mkpath(outFolder_))
        fail(QStringLiteral("cannot make the folder %1").arg(outFolder_));
}

QWidget* PictureBook::window(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible())
            return top;
    fail(QStringLiteral("no window %1 is shown").arg(name));
    return nullptr;
}

void PictureBook::take(QWidget* widget, const QString& picture, QSize size) {
    if (!widget)
        return fail(QStringLiteral("%1: nothing to picture").arg(picture));
    QWidget* top = widget->window();
    // QSize() is invalid, so an empty size keeps the window's own size.
    if (size.isValid())
        top->resize(size);
    top->show();
    top->raise();
    // The window is raised and made active before grabbing, so it is drawn as the active window.
    QApplication::setActiveWindow(top);
    settle();
    save(top, picture);
}

void PictureBook::takePart(QWidget* widget, const QString& picture) {
    if (!widget)
        return fail(QStringLiteral("%1: nothing to picture").arg(picture));
    // Unlike take, nothing is resized or shown here; the part is grabbed as it currently is.
    settle();
    save(widget, picture);
}

void PictureBook::takeMenu(QMenu* menu, const QString& picture) {
    if (!menu)
        return fail(QStringLiteral("%1: no menu").arg(picture));
    menu->popup(QPoint(0, 0));
    settle();
    save(menu, picture);
    // The menu is hidden after the grab so it does not stay open over later pictures.
    menu->hide();
}

void PictureBook::save(QWidget* widget, const QString& picture) {
    const QString path = QDir(outFolder_).filePath(picture + QStringLiteral(".png"));
    if (!widget->grab().save(path, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(path));
    // Stored as the bare file name; checkManual strips the folder prefix from each src before
    // comparing, so take(..., "登录") satisfies src 说明书图片/登录.png.
    written_.insert(picture + QStringLiteral(".png"));
}

void PictureBook::fail(const QString& reason) {
    failures_ << reason;
}

void PictureBook::missing(const QObject* root, const QString& name) {
    fail(QStringLiteral("no window or control %1 in %2")
             .arg(name, root ? root->objectName() : QStringLiteral("(no window)")));
}

void PictureBook::checkManual() {
    QFile file(manualPath_);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the manual %1").arg(manualPath_));
    const QString prefix = kPictureFolder + QLatin1Char('/');
    for (const QString& src : picturesNamed(QString::fromUtf8(file.readAll()))) {
        // A src outside the picture folder also fails, because no window can produce it.
        if (!src.startsWith(prefix) || !written_.contains(src.mid(prefix.size())))
            fail(QStringLiteral("the manual shows %1, which no window gave").arg(src));
    }
}

int PictureBook::finish() const {
    QTextStream err(stderr);
    for (const QString& failure : failures_)
        err << "manual pictures: " << failure << '\n';
    return failures_.isEmpty() ? 0 : 1;
}

int ModalScript::run(QDialog& dialog) {
    // The search runs from the innermost pending window outward and skips windows already handled,
    // so a window opened inside a handler matches its own expectation. The same name opening twice
    // within one expect fails.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        Expected& expected = **it;
        if (expected.opened || expected.name != dialog.objectName())
            continue;
        expected.opened = true;
        const int result = expected.handle(dialog);
        // The dialog is hidden after its handler, and the handler's result is returned in place of
        // exec's result.
        dialog.hide();
        return result;
    }
    book_.fail(QStringLiteral("window %1 opened unexpected").arg(dialog.objectName()));
    return QDialog::Rejected;
}

void ModalScript::picture(const QString& name, const std::function<void()>& open, const QString& picture,
                          QSize size, const std::function<void(QDialog&)>& prepare) {
    // The handler captures prepare, picture and size by reference, which holds because expect runs
    // it before picture returns. It always rejects, so nothing the window holds is saved.
    expect(name, open, [&](QDialog& dialog) {
        if (prepare)
            prepare(dialog);
        book_.take(&dialog, picture, size);
        return int(QDialog::Rejected);
    });
}

void ModalScript::expect(const QString& name, const std::function<void()>& open, Handler handle) {
    Expected expected{name, std::move(handle)};
    // The entry lives on this stack frame and is popped as soon as open returns, so only a window
    // opened during open can match it.
    pending_.push_back(&expected);
    open();
    pending_.pop_back();
    if (!expected.opened)
        book_.fail(QStringLiteral("window %1 did not open").arg(name));
}

} // namespace manual_pictures
