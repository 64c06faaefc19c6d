/*
 * Binds the four import and export actions. Each runs the same flow: settle the current document,
 * ask for a path with the panels lowered, then read or write under a wait cursor. The transfer
 * functions report failures as a TransferError, which errorText turns into a message shown with
 * the wait cursor lifted. CSV import replaces the document with a new table. Database import
 * appends to the current table in one undo edit. Both exports write the texts as the document
 * shows them.
 */
#include "transfer_commands.h"

#include "common/platform/wait_cursor.h"
#include "telmiro/database/database_link.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/transfer/table_transfer.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(telmiroTransferCommands, "telmiro.transfer")

namespace telmiro {

namespace {
const QString kCsvFilter = QStringLiteral("CSV逗号分隔文件(*.csv)");
const QString kExportTitle = QStringLiteral("导出");

// Any error without a text of its own, including an open failure, gets the generic open-failure
// message.
QString errorText(TransferError error) {
    switch (error) {
    case TransferError::TooLarge:
        return QStringLiteral("文件太大，超出表格的容量，无法导入！");
    case TransferError::NotEncodable:
        return QStringLiteral("表格中有GBK编码无法表示的字符，请改用UTF-8编码导出！");
    case TransferError::Unwritable:
        return QStringLiteral("导出文件失败！");
    default:
        return QStringLiteral("打开文件失败！");
    }
}
} // namespace

TransferCommands::TransferCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    actions.bind(QStringLiteral("导入CSV逗号分隔文件"), [this] { importCsv(); });
    actions.bind(QStringLiteral("导出为CSV逗号分隔文件"), [this] { exportCsv(); });
    actions.bind(QStringLiteral("导入Pellan数据库"), [this] { importDatabase(); });
    actions.bind(QStringLiteral("导出为Pellan数据库"), [this] { exportDatabase(); });
}

void TransferCommands::reportError(const QString& text) {
    window_.context().prompter.message(text, kErrorTitle, common::MessageIcon::Critical);
}

// An open cell edit that cannot be committed returns empty, the same as a cancelled dialog.
QString TransferCommands::askExportPath(const QString& caption, const QString& filter,
                                        const QString& suffix) {
    if (!window_.session().finishCellEdit())
        return {};
    const auto lowered = window_.session().lowerPanels();
    const QString path = window_.context().prompter.saveFile(caption, {}, filter);
    // A path that already has any suffix is kept as typed. For example, "out" becomes "out.csv"
    // while "out.txt" stays "out.txt".
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

// Like opening a table: the CSV's rows become a new untitled table, modified until it is saved.
void TransferCommands::importCsv() {
    DocumentSession& session = window_.session();
    // Asked before the file dialog, so refusing to discard stops the import before anything else
    // happens.
    if (!session.confirmDiscard())
        return;
    QString path;
    {
        // The inner block ends the lowering as soon as the dialog closes, before the file is read.
        const auto lowered = session.lowerPanels();
        path =
            window_.context().prompter.openFile(QStringLiteral("请输入欲导入的CSV文件名："), {}, kCsvFilter);
    }
    if (path.isEmpty())
        return;
    common::WaitCursor wait;
    TransferError error = TransferError::None;
    const std::optional<QList<QStringList>> rows = readCsvFile(path, error);
    if (!rows) {
        // The report runs with the wait cursor lifted, so the message box shows the normal cursor.
        wait.lifted([&] { reportError(errorText(error)); });
        return;
    }
    // The table is reset even for a CSV with no rows, which gives an empty new table.
    window_.resetToNewTable();
    if (!rows->isEmpty())
        session.edit(Snapshot::After, [&] { window_.document().pasteTexts(*rows, 1, 1, true); });
    window_.showCounts();
}

void TransferCommands::exportCsv() {
    const QString path =
        askExportPath(QStringLiteral("请输入欲导出到的CSV文件名："), kCsvFilter, QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // Yes writes UTF-8 and No writes GBK; Cancel stops before anything is written.
    const common::Answer encoding = window_.context().prompter.askYesNoCancel(
        QStringLiteral("用UTF-8编码导出吗？\n选“否”则用GBK编码，供只认GBK的旧程序读取。"), kExportTitle);
    if (encoding == common::Answer::Cancel)
        return;
    common::WaitCursor wait;
    const TransferError error = writeCsvFile(path, shownTexts(window_.document()),
                                             encoding == common::Answer::Yes ? common::TextEncoding::Utf8
                                                                             : common::TextEncoding::Gbk);
    // A NotEncodable error from a GBK export becomes the advice to export as UTF-8 instead.
    if (error != TransferError::None)
        wait.lifted([&] { reportError(errorText(error)); });
}

// The records go below the last row holding text; into a table without text the field names go first.
void TransferCommands::importDatabase() {
    // The current table is kept and extended rather than replaced, so no discard is asked for;
    // only the open cell edit must be committed.
    if (!window_.session().finishCellEdit())
        return;
    QString path;
    {
        const auto lowered = window_.session().lowerPanels();
        path = window_.context().prompter.openFile(QStringLiteral("请输入欲导入的数据库文件名："), {},
                                                   kDatabaseFilter);
    }
    if (path.isEmpty())
        return;
    common::ZdbFile zdb;
    // Declining or failing here stops the import without any further message from this method.
    if (!openDatabaseAsking(zdb, path, window_.context().prompter))
        return;
    common::WaitCursor wait;
    // The same field list sets both the columns read and the header names, so names and values
    // stay in the same order.
    const QList<int> fields = shownFields(zdb);
    std::optional<QList<QStringList>> records = zdb.readRecords(fields);
    if (!records) {
        // The log keeps the path and the database's own error, while the user sees only a general
        // message.
        qCWarning(telmiroTransferCommands) << "reading the records failed:" << path << zdb.lastError();
        wait.lifted([&] { reportError(QStringLiteral("读取数据库失败！")); });
        return;
    }
    common::TableDocument& document = window_.document();
    const int row = rowAfterTexts(document);
    // Row 1 means no row holds text, so the field names become the first row.
    if (row == 1) {
        QStringList names;
        for (int number : fields)
            names << zdb.fieldName(number);
        records->prepend(names);
    }
    // The size check includes the header row just added, so a header that overflows the table is
    // refused as well.
    if (!fitsTable(*records, row)) {
        wait.lifted([&] { reportError(errorText(TransferError::TooLarge)); });
        return;
    }
    // This can only be reached below existing text, because an empty table always gets the header
    // row.
    if (records->isEmpty())
        return;
    window_.session().edit(Snapshot::Before, [&] {
        // When the target row is past the end, one row is added there first so the paste starts
        // inside the table.
        if (row > document.rowCount())
            document.insertRows(row, 1);
        document.pasteTexts(*records, row, 1, true);
    });
    window_.showCounts();
}

void TransferCommands::exportDatabase() {
    const QString path = askExportPath(QStringLiteral("请输入欲导出到的数据库文件名："), kDatabaseFilter,
                                       QStringLiteral("zdb"));
    if (path.isEmpty())
        return;
    common::WaitCursor wait;
    // Writes the texts as shown in the document; a failure is reported through errorText.
    const TransferError error = writeZdbFile(path, shownTexts(window_.document()));
    if (error != TransferError::None)
        wait.lifted([&] { reportError(errorText(error)); });
}

} // namespace telmiro
