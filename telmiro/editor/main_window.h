#pragma once

#include "common/table/table_document.h"
#include "telmiro/database/database_link.h"
#include "telmiro/editor/document_session.h"
#include "telmiro/editor/editor_actions.h"
#include "telmiro/editor/editor_context.h"
#include "telmiro/editor/editor_state.h"
#include "telmiro/editor/floating_panels.h"

#include <QMainWindow>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;

namespace common {
class GridView;
}

namespace telmiro {

class AlignmentPalette;
class DatabaseCommands;
class ColorPicker;
class RecoveryFile;
class RulerPicture;
class StatusPanes;
struct FeatureNote;

// The zoom the grid starts with; the ruler picture is drawn for it.
inline constexpr int kNativeZoom = 120;
inline constexpr int kNewRows = 25;
inline constexpr int kNewColumns = 8;

// The editor's main window: one table document (数据源1) in the grid 表格1, the menus, three toolbars, the
// input box, two status bars, the alignment palette, the ruler and the page reference line.
//
// Adding a command: write its handler (a member or a free function over this window's accessors) and
// bind it by item name in bindCommands() — actions().bind(QStringLiteral("组合"), [this] { … }). The menu
// item, its shortcut and any toolbar button sharing its action then become enabled together. A handler
// changes the document only through session().edit() (see document_session.h).
class MainWindow : public QMainWindow, private SessionWindow {
    Q_OBJECT
public:
    MainWindow(common::Prompter& prompter, common::Shell& shell, common::AppControl& control,
               common::ProgramDir dir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up steps that reach outside the window: the .zdb file type for the user, and a table file
    // named as the first argument or else the recovery copies an unclean end left.
    void start(const QStringList& arguments);

    EditorContext& context() { return context_; }
    EditorState& state() { return state_; }
    // ConfirmDiscard, SaveDocument, OpenTableFile, EnsureSnapshot, undo and redo.
    DocumentSession& session() { return session_; }
    EditorActions& actions() { return actions_; }
    FloatingPanels& panels() { return panels_; }
    EdgeReveal& edgeReveal() { return edgeReveal_; }
    common::TableDocument& document() { return document_; }
    // The current database and 数据库提供者1.
    DatabaseLink& database() { return database_; }
    common::GridView& grid() { return *grid_; }
    // 状态条1 (bar 1) and 状态条2 (bar 2).
    StatusPanes& statusPanes(int bar) { return *statusBars_[size_t(bar - 1)]; }
    QToolBar& toolbar(int number) { return *toolbars_[size_t(number - 1)]; }
    // 编辑框1, 组合框2, 颜色选择器1 and 2, 图片框3.
    QLineEdit& inputBox() { return *inputBox_; }
    QComboBox& fontSizeBox() { return *fontSizeBox_; }
    ColorPicker& colorPicker(int number) { return number == 1 ? *textColorPicker_ : *backColorPicker_; }
    RulerPicture& ruler() { return *ruler_; }
    // 透明标签1, the page reference line.
    QLabel& referenceLine() { return *referenceLine_; }
    // "总行数 = " and "总列数 = " in panes 4 and 5 of 状态条1.
    void showCounts();

    // The file menu.
    void newDocument();
    // An untitled 25 × 8 table in table mode on the general provider, unmodified.
    void resetToNewTable();
    void showProvider() override;
    void openDocument();
    void saveDocument();
    void saveDocumentAs();
    // True when the set-up was confirmed.
    bool printSetup();
    void print();
    void printPreview();
    void exitProgram();
    // The first file opens here, every further one in a new copy of the program.
    void openDroppedFiles(const QStringList& files);

    void showAbout();
    // The manual beside the program, in the desktop's browser.
    void openManual();
    void showFeatureNote(const FeatureNote& note);
    // The colour chooser with the floating panels lowered meanwhile; nothing when cancelled.
    std::optional<QColor> chooseColor(const QColor& initial);
    void refreshReferenceLine();
    void setUntitledTitle();
    void setFileTitle(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SessionWindow
    QString title() const override { return windowTitle(); }
    void setTitle(const QString& title) override { setWindowTitle(title); }
    void showModifiedPane(const QString& text) override;
    void showUndoState(bool undoEnabled, bool redoEnabled) override;
    void lowerPanels() override { panels_.lower(); }
    void raisePanels() override { panels_.raise(); }

    void buildClient();
    void buildInputRow();
    void layoutClient();
    void placeRuler();
    void fitRuler();
    void bindCommands();
    void bindFormatToolbar();
    void alignSelection(int alignment);
    void showAlignmentName();
    void setFontBit(int bit, bool on);
    void alignWithin(bool horizontal, int position);
    void pickBackColor();
    void pickTextColor();
    void showPalette();
    void watchMouseMoves(QWidget* widget);
    void followActivation();

    EditorContext context_;
    common::TableDocument document_;
    EditorState state_;
    DatabaseLink database_;
    DocumentSession session_;
    EditorActions actions_;
    FloatingPanels panels_;
    EdgeReveal edgeReveal_;
    bool closeConfirmed_ = false;
    DatabaseCommands* databaseCommands_ = nullptr;

    QWidget* client_ = nullptr;
    common::GridView* grid_ = nullptr;
    std::array<QToolBar*, 3> toolbars_{};
    std::array<StatusPanes*, 2> statusBars_{};
    QLabel* inputLabel_ = nullptr;
    QLineEdit* inputBox_ = nullptr;
    QComboBox* fontSizeBox_ = nullptr;
    QComboBox* spareBox_ = nullptr;
    ColorPicker* textColorPicker_ = nullptr;
    ColorPicker* backColorPicker_ = nullptr;
    AlignmentPalette* palette_ = nullptr;
    RulerPicture* ruler_ = nullptr;
    QLabel* referenceLine_ = nullptr;
    QTimer* revealTimer_ = nullptr;
    RecoveryFile* recovery_ = nullptr;
};

} // namespace telmiro
