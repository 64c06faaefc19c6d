/*
 * Runs the Pel数据库 menu and keeps a bound database in step with the grid. Opening binds a ZdbFile
 * to the DatabaseLink and builds a one-row table, with a bold header of field names if asked. The
 * link fills that table with records, and the session puts it in place of the document; only then
 * does the state switch to Provider::Database. Editing does the same without a header and sets
 * DocumentMode::Database, while the provider stays General. As a result, edits go back only when
 * leaveDatabaseMode stores the grid and closes the link. While the provider is Database, each
 * document commit runs storeEdits, and each left click moves the current record.
 */
#include "database_commands.h"

#include "common/platform/wait_cursor.h"
#include "common/table/grid_view.h"
#include "telmiro/database/database_link.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/editor/status_panes.h"

#include <QTimer>

namespace telmiro {

namespace {
// The attribute value setFontAttributes gets for the header row.
constexpr int kBold = 1;

} // namespace

// Binding enables the three database items. The commit subscription and the grid's mouse signal
// drive write-back and record-following, which both act only while the provider is Database.
DatabaseCommands::DatabaseCommands(MainWindow& window)
    : QObject(&window), window_(window), link_(window.database()) {
    EditorActions& actions = window.actions();
    actions.bind(QStringLiteral("用Telmiro打开数据库"), [this] { openDatabase(); });
    actions.bind(QStringLiteral("用Telmiro修改数据库"), [this] { editDatabase(); });
    actions.bind(QStringLiteral("退出数据库修改"), [this] { leaveDatabaseMode(); });
    commits_ = window.document().subscribe([this] { storeEdits(); });
    connect(&window.grid(), &common::GridView::mouseButtonPressed, this,
            [this](Qt::MouseButton button) { followMousePress(button); });
}

QString DatabaseCommands::askDatabasePath() {
    return window_.context().prompter.openFile(QStringLiteral("请输入欲打开的数据库文件名："), {},
                                               kDatabaseFilter);
}

// A file that did not open leaves the current database as it was.
std::unique_ptr<common::ZdbFile> DatabaseCommands::openFile(const QString& path, QString& password) {
    auto file = std::make_unique<common::ZdbFile>();
    // nullopt means the file was not opened. Otherwise it holds the password to bind with.
    const std::optional<QString> opened = openDatabaseAsking(*file, path, window_.context().prompter);
    if (!opened)
        return nullptr;
    password = *opened;
    return file;
}

bool DatabaseCommands::showOnProvider(std::unique_ptr<common::ZdbFile> file, const QString& password,
                                      bool header) {
    const common::WaitCursor wait;
    EditorState& state = window_.state();
    // Off the provider while the document is rebuilt, so that nothing is written back meanwhile.
    state.provider = Provider::General;
    // The mode is Table rather than Database, so leaveDatabaseMode ignores a grid shown through
    // the provider.
    state.mode = DocumentMode::Table;
    // The last argument matches the table built below: 2 when row 1 holds field names, 1
    // otherwise.
    link_.bind(std::move(file), password, header ? 2 : 1);
    const QList<int>& fields = link_.fields();
    // std::max keeps one column when there are no fields. For example, 5 fields give a 1-row,
    // 5-column table.
    common::TableDocument shown(1, std::max<int>(1, int(fields.size())));
    if (header) {
        // Table columns count from 1 and fields from 0, so column 1 takes fields[0].
        for (int column = 1; column <= fields.size(); ++column)
            shown.setText(1, column, link_.current().fieldName(fields[column - 1]));
        shown.setFontAttributes({1, 1, 1, shown.columnCount()}, kBold);
        shown.setHeaderRows(1);
    }
    // On a refusal the provider stays General, and refuseRecords has already reset the window to a
    // new table.
    if (!putInPlace(shown))
        return false;
    // The provider is switched only after the new document is in place, so the commit inside
    // replaceDocument finds the provider General and storeEdits writes nothing.
    state.provider = Provider::Database;
    window_.showProvider();
    return true;
}

bool DatabaseCommands::putInPlace(common::TableDocument& shown) {
    // Any result other than Shown (too many records, or not a database) refuses the whole table.
    if (const RecordsShown result = link_.showRecords(shown); result != RecordsShown::Shown) {
        refuseRecords(result);
        return false;
    }
    // Cleared so that a later save asks for a .grd name instead of writing to the previous file.
    window_.state().currentFile.clear();
    // replaceDocument drops the undo history and leaves the document unmodified. This fill cannot
    // fail.
    window_.session().replaceDocument([&] {
        window_.document() = std::move(shown);
        return true;
    });
    return true;
}

// Records that could not all be read or held are not shown: a grid written back would replace them.
void DatabaseCommands::refuseRecords(RecordsShown why) {
    window_.resetToNewTable();
    window_.context().prompter.message(why == RecordsShown::TooMany ? kTooManyRecordsMessage
                                                                    : kNotDatabaseMessage,
                                       kErrorTitle, common::MessageIcon::Critical);
}

bool DatabaseCommands::openDatabaseFile(const QString& path) {
    QString password;
    std::unique_ptr<common::ZdbFile> file = openFile(path, password);
    return file && showOnProvider(std::move(file), password, true);
}

bool DatabaseCommands::showDatabaseFile(const QString& path) {
    QString password;
    std::unique_ptr<common::ZdbFile> file = openFile(path, password);
    return file && showOnProvider(std::move(file), password, false);
}

void DatabaseCommands::openDatabase() {
    // lowered keeps the floating panels down through the save question and the file dialog, and
    // raises them again on every return.
    const auto lowered = window_.session().lowerPanels();
    if (!window_.session().confirmDiscard())
        return;
    const QString path = askDatabasePath();
    // An empty path means no file was chosen. The title changes only once the records are shown.
    if (!path.isEmpty() && openDatabaseFile(path))
        window_.setFileTitle(path);
}

void DatabaseCommands::editDatabase() {
    const auto lowered = window_.session().lowerPanels();
    if (!window_.session().confirmDiscard())
        return;
    const QString path = askDatabasePath();
    QString password;
    std::unique_ptr<common::ZdbFile> file = path.isEmpty() ? nullptr : openFile(path, password);
    if (!file)
        return;
    const common::WaitCursor wait;
    EditorState& state = window_.state();
    state.provider = Provider::General;
    // The copy has no header row, so the records start at row 1.
    link_.bind(std::move(file), password, 1);
    common::TableDocument copy(1, std::max<int>(1, int(link_.fields().size())));
    if (!putInPlace(copy))
        return;
    // The provider stays General, so commits are not written to the file. The grid goes back only
    // through leaveDatabaseMode.
    state.mode = DocumentMode::Database;
    window_.showProvider();
    window_.setFileTitle(path);
}

void DatabaseCommands::leaveDatabaseMode() {
    EditorState& state = window_.state();
    // Only a grid copied from a database goes back into it.
    if (state.mode != DocumentMode::Database || !link_.isBound())
        return;
    // If the cell being typed in refuses its text, the command stops with the database still
    // bound.
    if (!window_.session().finishCellEdit())
        return;
    {
        const common::WaitCursor wait;
        // On failure nothing is closed: the binding and the grid stay, so the command can be run
        // again.
        if (!link_.storeChanges(window_.document(), true)) {
            window_.context().prompter.message(QStringLiteral("写入数据库失败，数据库保持原样！"),
                                               kErrorTitle, common::MessageIcon::Critical);
            return;
        }
    }
    // The link is closed before the reset, so the new table is not tied to the old file.
    link_.close();
    window_.resetToNewTable();
}

// 数据库提供者1 writes what a commit changed into the records.
void DatabaseCommands::storeEdits() {
    if (window_.state().provider != Provider::Database || !link_.isBound())
        return;
    if (!link_.storeChanges(window_.document(), false))
        QTimer::singleShot(0, this, [this] {
            window_.context().prompter.message(QStringLiteral("写入数据库失败！"), kErrorTitle,
                                               common::MessageIcon::Critical);
        });
}

void DatabaseCommands::followMousePress(Qt::MouseButton button) {
    if (button == Qt::LeftButton && window_.state().provider == Provider::Database && link_.isBound())
        link_.current().moveTo(link_.recordOfRow(window_.grid().cursorRow()));
}

} // namespace telmiro
