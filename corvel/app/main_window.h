#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace common {
class WindowPlacement;
}

namespace corvel {

class FixityRunner;
class IncomingPage;
class IncomingQueryPage;
class OutgoingPage;

// corvel's main window: banner, the three tabs with their lists, menus and the status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(CorvelContext& context, QWidget* parent = nullptr);

    // The start-up sequence: open the database, log in, load the unit's settings and fill the window.
    // False when the program is to end instead.
    bool start();

    // Shows the window at the size this operator left it, maximized the first time; from then on its
    // size and place are remembered.
    void showAtRememberedSize();

    AppState& state() { return state_; }
    void openSettings(int tab);
    void showAbout();
    void openSheetLookup();
    void openAuditLog();
    void openRecycleBin();
    void openNumberReport();
    void openFixityCheck();
    // The check of electronic documents started by an administrator's login; null for other operators.
    FixityRunner* backgroundCheck() { return fixityRunner_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBanner();
    // A low window (a laptop screen) shows no banner, so the lists keep their rows.
    void fitBanner();
    void buildTabs();
    void buildMenus();
    void buildStatusBar();
    QWidget* buildIncomingPage();
    QWidget* buildQueryPage();
    QWidget* buildOutgoingPage();
    void keepDesktopLauncher();
    void applyRights();
    void refreshClock();
    void openDocument(const QString& fileName);
    void openForAdministrator(const std::function<std::unique_ptr<QDialog>()>& make);
    void startBackgroundCheck();
    void finishBackgroundCheck(bool connected);

    CorvelContext& context_;
    AppState state_;
    QString baseTitle_;
    QLabel* banner_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    IncomingPage* incomingPage_ = nullptr;
    IncomingQueryPage* queryPage_ = nullptr;
    OutgoingPage* outgoingPage_ = nullptr;
    QMenu* adminMenu_ = nullptr;
    QAction* auditLog_ = nullptr;
    std::array<QAction*, 3> integrityActions_{};
    FixityRunner* fixityRunner_ = nullptr;
    QProgressBar* fixityProgress_ = nullptr;
    QPushButton* fixityCancel_ = nullptr;
    QLabel* fixityNote_ = nullptr;
    std::array<QLabel*, 6> panels_{};
    QTimer* clock_ = nullptr;
    common::WindowPlacement* placement_ = nullptr;
};

} // namespace corvel
