/*
 * Builds and runs the editor's main window. The constructor creates the session over the table
 * document, lays out the client area by hand from fixed pixel constants, binds the commands,
 * starts the recovery copy and polls the cursor for the edge reveal. The destructor detaches the
 * grid before the document and the session go. Resize events of the client widget, relayed through
 * eventFilter, drive layoutClient. layoutClient places the toolbars, the input row, the grid, the
 * ruler, the reference line and the status bars, and placeRuler lines the ruler and the reference
 * line up with the grid's cells. The window serves the session as its SessionWindow, so the
 * session updates the title, the modified pane and the undo buttons through it.
 */
#include "main_window.h"

#include "common/table/grid_view.h"
#include "common/table/paper.h"
#include "telmiro/editor/action_pictures.h"
#include "telmiro/editor/alignment_palette.h"
#include "telmiro/editor/database_commands.h"
#include "telmiro/editor/display_options.h"
#include "telmiro/editor/dropped_files.h"
#include "telmiro/editor/editor_menus.h"
#include "telmiro/editor/editor_titles.h"
#include "telmiro/editor/editor_toolbars.h"
#include "telmiro/editor/file_association.h"
#include "telmiro/editor/recovery_file.h"
#include "telmiro/editor/ruler_picture.h"
#include "telmiro/editor/status_panes.h"
#include "telmiro/editor/status_tips.h"
#include "telmiro/properties/reference_line.h"
#include "telmiro/widgets/color_picker.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

// Warnings from this file go to the telmiro.editor category, apart from the recovery category used
// for the copies.
Q_LOGGING_CATEGORY(telmiroEditor, "telmiro.editor")

namespace telmiro {

namespace {
// The client area: toolbars and the input row above the grid, the two status bars below it.
constexpr int kGridLeft = 5;
// 84 is the two 28-pixel toolbar rows (56), a 3-pixel gap, the 22-pixel input row ending at 81,
// and 3 more pixels.
constexpr int kGridTop = 84;
// Height of each toolbar row; taller widgets are cut to it and shorter ones are centred in it.
constexpr int kRowHeight = 28;
// Height of each of the two status bars; together they take the bottom 40 pixels of the client.
constexpr int kStatusHeight = 20;
// Width in pixels given to every column of the new table at start-up.
constexpr int kStartColumnWidth = 258;
} // namespace

// The members are built in declaration order, so document_ and state_ already exist when session_
// is built over them; the grid is attached later, in buildClient.
MainWindow::MainWindow(common::Prompter& prompter, common::Shell& shell, common::AppControl& control,
                       common::ProgramDir dir, QWidget* parent)
    : QMainWindow(parent), context_{prompter, shell, control, std::move(dir)},
      document_(kNewRows, kNewColumns), session_(document_, state_, prompter, *this), actions_(this) {
    setObjectName(QStringLiteral("主窗口"));
    setWindowIcon(QIcon(context_.dir.file(QStringLiteral("telmiro.png"))));
    setUntitledTitle();
    setWindowState(Qt::WindowMaximized);
    resize(1024, 720);

    buildMenuBar(*menuBar(), actions_);
    // buildClient creates grid_ and the status bars, which bindCommands and the status calls below
    // dereference, so it must run first.
    buildClient();
    // Start-up shapes the untitled table before the commands read it; it is not an edit.
    session_.replaceDocument([this] {
        document_.setColumnWidth(1, kNewColumns, kStartColumnWidth);
        document_.setBackColor(document_.all(), qRgb(255, 255, 255));
        return true;
    });
    bindCommands();
    // The recovery copy is parented to the window and starts its one-second timer at once.
    recovery_ = new RecoveryFile(*this);
    // Only actions parented directly to the window are passed.
    dressActions(findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly));

    showProvider();
    showCounts();
    // Pane 7 of 状态条2 is the pane that showModifiedPane rewrites for the session later.
    statusPanes(2).setText(7, QStringLiteral("未修改"));

    // The grid is set to kNativeZoom, the zoom the ruler picture is drawn for, before the ruler is
    // placed from the grid's cell geometry.
    grid_->setZoom(kNativeZoom);
    layoutClient();
    placeRuler();
    refreshReferenceLine();
    grid_->setFocus();
    // The history is cleared last, so nothing done during start-up can be undone.
    session_.resetUndoHistory();

    // Polling every 200 ms lets the edge reveal follow the cursor even outside the window, where
    // the window gets no mouse events.
    revealTimer_ = new QTimer(this);
    revealTimer_->setObjectName(QStringLiteral("时钟1"));
    revealTimer_->setInterval(200);
    connect(revealTimer_, &QTimer::timeout, this,
            [this] { edgeReveal_.tick(QCursor::pos(), frameGeometry()); });
    revealTimer_->start();
    // Activation is followed both here and through changeEvent, so the floating panels react when
    // the focus moves between any of the program's windows.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::followActivation);
}

MainWindow::~MainWindow() {
    // Closing windows move the focus while the base classes are taken down.
    disconnect(qApp, nullptr, this, nullptr);
    // The display options are stored while grid_ still exists; the grid is deleted only later,
    // with the child widgets.
    storeDisplayOptions(displayOptionsOf(*grid_));
    // The grid goes with the child widgets, after the document and the session it reaches.
    session_.attachGrid(nullptr);
    grid_->setDocument(nullptr);
}

void MainWindow::buildClient() {
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("客户区"));
    setCentralWidget(client_);

    toolbars_ = {buildMainToolbar(actions_), buildEditToolbar(actions_), buildFormatToolbar(actions_)};
    for (QToolBar* bar : toolbars_)
        bar->setParent(client_);
    // Only the first toolbar is watched for mouse moves, so moving over it hides the alignment
    // palette.
    watchMouseMoves(toolbars_[0]);

    textColorPicker_ = new ColorPicker(QStringLiteral("文本颜色"), client_);
    textColorPicker_->setObjectName(QStringLiteral("颜色选择器1"));
    backColorPicker_ = new ColorPicker(QStringLiteral("背景颜色"), client_);
    backColorPicker_->setObjectName(QStringLiteral("颜色选择器2"));
    textColorPicker_->setColor(Qt::black);
    backColorPicker_->setColor(Qt::white);
    spareBox_ = new QComboBox(client_);
    spareBox_->setObjectName(QStringLiteral("组合框1"));
    spareBox_->setAccessibleName(QStringLiteral("组合框1"));
    // Their behaviour comes with the formatting and status commands.
    for (QWidget* w : {static_cast<QWidget*>(textColorPicker_), static_cast<QWidget*>(backColorPicker_),
                       static_cast<QWidget*>(spareBox_)})
        w->setEnabled(false);
    buildInputRow();

    grid_ = new common::GridView(client_);
    grid_->setObjectName(QStringLiteral("表格1"));
    grid_->setAccessibleName(QStringLiteral("表格"));
    grid_->setDocument(&document_);
    session_.attachGrid(grid_);
    // Drops arrive at the viewport, which eventFilter watches so that it can accept file URLs.
    grid_->setAcceptDrops(true);
    grid_->viewport()->setAcceptDrops(true);
    grid_->viewport()->installEventFilter(this);

    ruler_ = new RulerPicture(client_);
    referenceLine_ = new QLabel(client_);
    referenceLine_->setObjectName(QStringLiteral("透明标签1"));
    referenceLine_->setAccessibleName(QStringLiteral("页面参考线")); // drawn as a column of "|"
    referenceLine_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    referenceLine_->setStyleSheet(QStringLiteral("background: transparent; color: #0000c0;"));

    palette_ = new AlignmentPalette(client_);
    palette_->hide();
    // Choosing an alignment applies it to the selection and closes the palette in one step.
    connect(palette_, &AlignmentPalette::alignmentChosen, this, [this](int alignment) {
        alignSelection(alignment);
        palette_->hide();
    });

    statusBars_ = {new StatusPanes(QStringLiteral("状态条1"), 7, client_),
                   new StatusPanes(QStringLiteral("状态条2"), 8, client_)};
    // Widths of the first six panes of 状态条1; the widths of 状态条2 depend on the window width and are
    // set in layoutClient.
    statusPanes(1).setWidths({170, 60, 100, 100, 110, 110});
    showStatusTipsIn(*this, statusPanes(1), 1);
    // The client's resize events come back through eventFilter to layoutClient; no layout manager
    // places these widgets.
    client_->installEventFilter(this);
}

void MainWindow::buildInputRow() {
    inputBox_ = new QLineEdit(client_);
    inputBox_->setObjectName(QStringLiteral("编辑框1"));
    inputLabel_ = new QLabel(QStringLiteral("输入框"), client_);
    inputLabel_->setBuddy(inputBox_);
    fontSizeBox_ = new QComboBox(client_);
    fontSizeBox_->setObjectName(QStringLiteral("组合框2"));
    fontSizeBox_->setAccessibleName(QStringLiteral("字号"));
    fontSizeBox_->setEditable(true);
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        fontSizeBox_->addItem(QString::number(size));
    // No size is shown until the cell under the cursor supplies one.
    fontSizeBox_->setCurrentIndex(-1);
    // The cell mirror and the size box follow the cursor once the grid's events are bound.
    inputBox_->setEnabled(false);
    fontSizeBox_->setEnabled(false);
}

// The size handler: the grid fills the client area between the input row and the status bars.
void MainWindow::layoutClient() {
    const int width = client_->width();
    const int height = client_->height();
    // Two rows of toolbars: 工具条1 and 工具条3, then 工具条2 with the colour pickers.
    const auto row = [width](int top, std::initializer_list<QWidget*> widgets) {
        int x = 0;
        for (QWidget* w : widgets) {
            const QSize hint = w->sizeHint();
            const int h = std::min(hint.height(), kRowHeight);
            w->setGeometry(x, top + (kRowHeight - h) / 2, std::min(hint.width(), std::max(0, width - x)), h);
            x += w->width() + 4;
        }
    };
    row(0, {toolbars_[0], toolbars_[2]});
    row(kRowHeight, {toolbars_[1], textColorPicker_, backColorPicker_, spareBox_});
    // 59 is the two toolbar rows plus 3, so the 22-pixel row ends at 81, 3 pixels above the grid.
    const int inputTop = 2 * kRowHeight + 3;
    inputLabel_->setGeometry(kGridLeft, inputTop, 42, 22);
    // In a 1000-pixel client the input box spans 48 to 914 and the size box 918 to 995, leaving 5
    // pixels on the right, as the grid does.
    inputBox_->setGeometry(48, inputTop, std::max(0, width - 134), 22);
    fontSizeBox_->setGeometry(width - 82, inputTop, 77, 22);

    // 124 is kGridTop plus the two status bars (84 + 40), so the grid ends exactly where 状态条1
    // begins.
    const int gridHeight = std::max(0, height - 124);
    grid_->setGeometry(kGridLeft, kGridTop, std::max(0, width - 10), gridHeight);
    fitRuler();
    // The line keeps the x that placeRuler and the property commands give it, and only follows the
    // grid's top and height.
    referenceLine_->setGeometry(referenceLine_->x(), kGridTop, 3, gridHeight);
    // One bar per 6 pixels of height, plus one; a 600-pixel grid gets 101 lines of text.
    referenceLine_->setText(QStringLiteral("|\n").repeated(gridHeight / 6 + 1));
    statusPanes(1).setGeometry(0, height - 2 * kStatusHeight, width, kStatusHeight);
    statusPanes(2).setGeometry(0, height - kStatusHeight, width, kStatusHeight);
    statusPanes(2).setWidths(cellBarWidths(width));
}

// The ruler lies over the grid's column numbers with its zero on the first column's left edge; the page
// reference line starts where the printable width of the page ends.
void MainWindow::placeRuler() {
    // Cell (1, 1) gives the first column's left edge and, through its top, the height of the
    // column-number header that the ruler covers.
    const QRect first = grid_->cellRect(1, 1);
    const QPoint origin = grid_->viewport()->mapTo(client_, QPoint(first.left(), 0));
    const double pixelsPerMm = grid_->dotsPerUnit() * 10;
    ruler_->setPixelsPerMillimetre(pixelsPerMm);
    // The width is 0 here; fitRuler then stretches the ruler to the viewport's right edge.
    ruler_->setGeometry(origin.x(), origin.y(), 0, std::max(12, first.top()));
    fitRuler();
    const int pageWidth = common::printablePageSize(document_.printSettings()).width();
    // The printable page width, divided by ten, is turned into a client x by lineX with the grid's
    // current scale.
    referenceLine_->move(lineX(pageWidth / 10.0, lineScaleOf(*grid_, *client_)), kGridTop);
    // Raised so the line is drawn over the grid and the ruler.
    referenceLine_->raise();
}

// The ruler ends where the grid's cells end on screen.
void MainWindow::fitRuler() {
    // Maps the viewport's top-right corner into client coordinates; a negative width is clamped to
    // 0.
    const int right = grid_->viewport()->mapTo(client_, grid_->viewport()->rect().topRight()).x();
    ruler_->resize(std::max(0, right - ruler_->x()), ruler_->height());
}

void MainWindow::refreshReferenceLine() {
    // The two moves cancel out, so the line ends at the x it had.
    referenceLine_->move(referenceLine_->pos() - QPoint(1, 0));
    referenceLine_->move(referenceLine_->pos() + QPoint(1, 0));
}

void MainWindow::setUntitledTitle() {
    setWindowTitle(untitledTitle());
}

void MainWindow::setFileTitle(const QString& path) {
    setWindowTitle(fileTitle(path));
}

void MainWindow::showCounts() {
    statusPanes(1).setText(4, QStringLiteral("总行数 = %1").arg(document_.rowCount()));
    statusPanes(1).setText(5, QStringLiteral("总列数 = %1").arg(document_.columnCount()));
}

void MainWindow::showModifiedPane(const QString& text) {
    statusPanes(2).setText(7, text);
}

void MainWindow::showProvider() {
    // Either the provider flag or database mode shows the database provider in pane 0 of 状态条1.
    const bool onDatabase = state_.onDatabaseProvider() || state_.inDatabaseMode();
    statusPanes(1).setText(0, onDatabase ? QStringLiteral("数据提供者 = 数据库提供者1")
                                         : QStringLiteral("数据提供者 = 通用提供者1"));
}

void MainWindow::showUndoState(bool undoEnabled, bool redoEnabled) {
    // The menu actions and buttons 10 and 11 of 工具条1 are set separately, so both places show the
    // session's undo and redo state.
    actions_.action(QStringLiteral("恢复"))->setEnabled(undoEnabled);
    actions_.action(QStringLiteral("重复"))->setEnabled(redoEnabled);
    toolbarButton(toolbar(1), 10)->setEnabled(undoEnabled);
    toolbarButton(toolbar(1), 11)->setEnabled(redoEnabled);
}

void MainWindow::start(const QStringList& arguments) {
    // The user is not told: the program works without the file type.
    if (!registerZdbFileType(context_.programPath(), context_.dir.file(QStringLiteral("telmiro.png"))))
        qCWarning(telmiroEditor) << "registering the .zdb file type for the user failed";
    // value(0) gives an empty string when no argument was passed; that is not a file, so the
    // recovery copies are offered.
    const QString named = arguments.value(0);
    const bool isFile = QFileInfo(named).isFile();
    // A database file is shown, and the recovery copies are not offered.
    if (isFile && fileKind(named) == FileKind::Database) {
        databaseCommands_->showDatabaseFile(named);
        return;
    }
    // Anything that is not a table file also leads to the recovery offer.
    if (!isFile || fileKind(named) != FileKind::Table) {
        recovery_->offerLeftCopies();
        return;
    }
    // The title changes only when the table file opened.
    if (session_.openTableFile(named))
        setFileTitle(named);
}

void MainWindow::watchMouseMoves(QWidget* widget) {
    // Mouse tracking delivers moves made without a pressed button; only the children that exist
    // now are covered, not ones added later.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A set closeConfirmed_ skips the discard question once and is then cleared, so the next close
    // asks again; refusing to discard keeps the window open.
    if (!closeConfirmed_ && !session_.confirmDiscard()) {
        event->ignore();
        return;
    }
    closeConfirmed_ = false;
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        followActivation();
    QMainWindow::changeEvent(event);
}

// A panel of ours taking the focus keeps the others up; any other window sends them back.
void MainWindow::followActivation() {
    // The panels stay on top while this window or one of the panels is active; a null active
    // window, when another program has the focus, lowers them.
    QWidget* active = QApplication::activeWindow();
    panels_.setOnTop(active == this || panels_.contains(active));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The client's resize drives the whole manual layout.
    if (watched == client_ && event->type() == QEvent::Resize) {
        layoutClient();
    } else if (watched == grid_->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Only drags that carry URLs are accepted; any other drag goes on to the base filter.
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // droppedFiles reduces the mime data to file names; an empty list leaves the drop
            // unhandled.
            const QStringList files = droppedFiles(*drop->mimeData());
            if (!files.isEmpty()) {
                drop->acceptProposedAction();
                // Returning true keeps the viewport from handling the drop as well.
                openDroppedFiles(files);
                return true;
            }
            break;
        }
        // Moving over the grid closes both the alignment palette and the edge-reveal panel; a
        // press closes only the panel.
        case QEvent::MouseMove:
            palette_->hide();
            edgeReveal_.hidePanel();
            break;
        case QEvent::MouseButtonPress:
            edgeReveal_.hidePanel();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::MouseMove) {
        palette_->hide();
    }
    // The base filter is called even for handled resizes and mouse moves, so these events are
    // never stopped here.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace telmiro
