// Pictures of telmiro's windows for its manual: telmiro-pictures PROGRAM_FOLDER MANUAL.html.
// Runs telmiro on a copy of the program folder's template library with two sample tables, opens each
// window the manual shows and writes it as PNG; exits non-zero, naming what is missing, when a window or
// control the manual relies on is not there.
#include "common/table/cell_format.h"
#include "common/table/grid_view.h"
#include "common/table/table_document.h"
#include "picture_book.h"
#include "picture_seams.h"
#include "telmiro/editor/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QTreeWidget>

using namespace manual_pictures;

namespace {

// The main window is resized to this in shootTelmiro, and every main-window picture is taken at
// the same size, so the pictures line up.
const QSize kMainSize(1280, 800);

// A stock list: a title over the whole width, a shaded header, quantities and prices to add up.
common::TableDocument stockTable() {
    const QStringList header{QStringLiteral("物品名称"), QStringLiteral("规格"),     QStringLiteral("数量"),
                             QStringLiteral("单价"),     QStringLiteral("领用部门"), QStringLiteral("备注")};
    const QList<QStringList> rows{
        {QStringLiteral("复印纸"), QStringLiteral("A4 70克"), QStringLiteral("20"), QStringLiteral("24.5"),
         QStringLiteral("办公室")},
        {QStringLiteral("签字笔"), QStringLiteral("0.5毫米 黑色"), QStringLiteral("60"),
         QStringLiteral("2.2"), QStringLiteral("运输科")},
        {QStringLiteral("文件盒"), QStringLiteral("75毫米"), QStringLiteral("30"), QStringLiteral("8.8"),
         QStringLiteral("财务科")},
        {QStringLiteral("墨盒"), QStringLiteral("黑色"), QStringLiteral("6"), QStringLiteral("168"),
         QStringLiteral("办公室")},
        {QStringLiteral("笔记本"), QStringLiteral("B5"), QStringLiteral("40"), QStringLiteral("6.5"),
         QStringLiteral("人事科")},
    };
    // The table has one title row, one header row, five item rows and four blank rows: 11 rows by
    // 6 columns. Cells are addressed from 1.
    common::TableDocument table(2 + int(rows.size()) + 4, int(header.size()));
    table.setText(1, 1, QStringLiteral("办公用品领用登记表"));
    // Ranges read {row, column, rows, columns}, so this joins row 1 across all six columns for the
    // title.
    table.merge({1, 1, 1, int(header.size())});
    table.setFontSize({1, 1, 1, 1}, 70);
    table.setFontAttributes({1, 1, 1, 1}, common::font_bits::Bold);
    table.setRowHeight(1, 1, 120);
    // Centres two rows: the title and the header.
    table.setAlignment({1, 1, 2, int(header.size())}, common::alignment::Center);
    table.setBackColor({2, 1, 1, int(header.size())}, qRgb(0xd9, 0xe6, 0xf2));
    table.setFontAttributes({2, 1, 1, int(header.size())}, common::font_bits::Bold);
    for (int c = 0; c < header.size(); ++c)
        table.setText(2, c + 1, header[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table.setText(3 + r, c + 1, rows[r][c]);
    // Ruling starts at the header row and covers rows + 1 = 6 rows, i.e. rows 2 to 7. The title
    // and the four blank rows stay unruled.
    table.addLines({2, 1, int(rows.size()) + 1, int(header.size())}, common::line_bits::Border |
                                                                         common::line_bits::InnerHorizontal |
                                                                         common::line_bits::InnerVertical);
    table.setColumnWidth(1, 1, 300);
    table.setColumnWidth(2, 1, 320);
    table.setHeaderRows(2);
    table.commit();
    return table;
}

// Envelope rows: recipient postcode, two address lines, name, telephone; the sender's address, unit and
// postcode.
common::TableDocument envelopeTable() {
    const QList<QStringList> rows{
        {QStringLiteral("100010"), QStringLiteral("北京市东城区东长安街8号"), QStringLiteral("示例大厦12层"),
         QStringLiteral("张建华 收"), QStringLiteral("010-65001234"), QStringLiteral("示例市中山路18号"),
         QStringLiteral("示例市交通运输局办公室"), QStringLiteral("510030")},
        {QStringLiteral("200001"), QStringLiteral("上海市黄浦区人民大道200号"), QStringLiteral("市政大楼"),
         QStringLiteral("李秀英 收"), QStringLiteral("021-63211234"), QStringLiteral("示例市中山路18号"),
         QStringLiteral("示例市交通运输局办公室"), QStringLiteral("510030")},
        {QStringLiteral("310006"), QStringLiteral("杭州市上城区解放路138号"), QStringLiteral(""),
         QStringLiteral("王志强 收"), QStringLiteral("0571-87001234"), QStringLiteral("示例市中山路18号"),
         QStringLiteral("示例市交通运输局办公室"), QStringLiteral("510030")},
    };
    // One row per envelope, with the eight fields in the order listed above. The third envelope
    // leaves its second address line empty.
    common::TableDocument table(int(rows.size()), 8);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table.setText(r + 1, c + 1, rows[r][c]);
    table.setColumnWidth(2, 1, 520);
    // Widens the first address column alone, then the sender's address and unit columns (6 and 7)
    // together.
    table.setColumnWidth(6, 2, 420);
    table.commit();
    return table;
}

// The program folder as shipped: the template library copied, the sample tables beside it.
bool makeProgramFolder(const QString& shipped, const QString& folder, QString& error) {
    const QDir from(shipped);
    const QDir to(folder);
    // The sample folder is made here because the copy loop below only creates folders for files it
    // copies.
    to.mkpath(QStringLiteral("示例"));
    // The icon plus every file under 数据 at any depth, kept as paths relative to the shipped folder
    // so the same relative path serves both source and copy.
    QStringList files{QStringLiteral("telmiro.png")};
    for (QDirIterator it(from.filePath(QStringLiteral("数据")), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << from.relativeFilePath(it.next());
    for (const QString& file : files) {
        // The file's parent folder is created first, because QFile::copy does not create folders.
        // QFile::copy also fails when the target already exists, so the folder must not already
        // hold these files.
        to.mkpath(QFileInfo(to.filePath(file)).path());
        if (!QFile::copy(from.filePath(file), to.filePath(file))) {
            error = QStringLiteral("cannot copy %1 from %2").arg(file, shipped);
            return false;
        }
    }
    // With &&, the envelope table is not written once the stock table fails; saveFile puts its
    // reason into error.
    return stockTable().saveFile(to.filePath(QStringLiteral("示例/办公用品领用登记表.grd")), &error) &&
           envelopeTable().saveFile(to.filePath(QStringLiteral("示例/信封地址.grd")), &error);
}

// Walks one telmiro main window through the manual's pictures. It holds only references, so the
// book, script, prompter and window must outlive it.
class TelmiroShots {
public:
    TelmiroShots(PictureBook& book, ModalScript& modals, PicturePrompter& prompter,
                 telmiro::MainWindow& window, const QDir& folder)
        : book_(book), modals_(modals), prompter_(prompter), w_(window), folder_(folder) {}

    // sums selects cells of the stock list that table opens, so table must come before it. The
    // pictures after envelopes follow whichever file envelopes or database last opened.
    void all() {
        table();
        menus();
        sums();
        propertyPanel();
        envelopes();
        toolPanel();
        database();
        smallTools();
        about();
    }

private:
    // Names are looked up under the main window. T defaults to QWidget.
    template <typename T = QWidget> T* find(const QString& name) { return book_.find<T>(&w_, name); }
    // trigger does nothing when no action of that name is found.
    void trigger(const QString& action) {
        if (auto* a = find<QAction>(action))
            a->trigger();
    }
    void open(const QString& sample) {
        // Sets the answer to the file dialog that 打开 raises, so the sample opens instead of the
        // dialog being cancelled. openFile clears the answer after one use.
        prompter_.nextOpen = folder_.filePath(QStringLiteral("示例/") + sample);
        trigger(QStringLiteral("打开"));
    }
    void shoot(const QString& picture) { book_.take(&w_, picture, kMainSize); }
    // Selects a block as a mouse drag over it would, recorded for the commands that use the last drag.
    void select(const common::CellRange& range) {
        w_.grid().setSelection(range);
        // Stores the block as first row, last row, first column, last column: {3, 3, 5, 2} becomes
        // {3, 7, 3, 4}.
        w_.state().recordedSelection = {range.row, range.lastRow(), range.column,
                                        range.column + range.columns - 1};
    }

    void table() {
        open(QStringLiteral("办公用品领用登记表.grd"));
        // Puts the cursor on the first item row, below the title and header.
        w_.grid().setCursorCell(3, 1);
        shoot(QStringLiteral("主窗口"));
    }

    void menus() {
        // Each menu is pictured as 菜单- followed by its own title.
        for (const char16_t* menu :
             {u"文件", u"编辑", u"行列", u"智能填充", u"单元格", u"边框或线条", u"工具", u"语言转换",
              u"Pel数据库", u"表单", u"信封打印", u"窗口", u"帮助"})
            book_.takeMenu(find<QMenu>(QString::fromUtf16(menu)),
                           QStringLiteral("菜单-") + QString::fromUtf16(menu));
    }

    void sums() {
        // Rows 3 to 7 in columns 3 and 4: the quantities and unit prices of the five items.
        select({3, 3, 5, 2});
        trigger(QStringLiteral("→↓横纵累加计算"));
        shoot(QStringLiteral("累加计算"));
    }

    void propertyPanel() {
        trigger(QStringLiteral("表格属性"));
        // The panel is pictured and closed only if a window of that name is found.
        if (QWidget* panel = book_.window(QStringLiteral("属性面板"))) {
            book_.take(panel, QStringLiteral("属性面板"));
            panel->close();
        }
    }

    void database() {
        // The database action's file dialog receives the copied library, not the shipped one.
        prompter_.nextOpen = folder_.filePath(QStringLiteral("数据/模板库.zdb"));
        trigger(QStringLiteral("用Telmiro打开数据库"));
        w_.grid().setCursorCell(2, 1);
        shoot(QStringLiteral("数据库视图"));
        // Database mode is left again so the pictures after it start from the ordinary table view.
        trigger(QStringLiteral("退出数据库修改"));
    }

    void envelopes() {
        open(QStringLiteral("信封地址.grd"));
        w_.grid().setCursorCell(1, 1);
        shoot(QStringLiteral("信封表格"));
        // shootTelmiro routes the window's modal dialogs through modals_. The designer raised by
        // the trigger is handled here: it is pictured, the calibration dialog opened from inside
        // it is pictured, and the designer is then given a result.
        modals_.expect(
            QStringLiteral("EnvelopeDesigner"), [this] { trigger(QStringLiteral("信封打印模板管理")); },
            [this](QDialog& designer) {
                book_.take(&designer, QStringLiteral("信封设计"));
                modals_.picture(
                    QStringLiteral("打印机校准"),
                    [&] {
                        // Looked up inside the designer, because the calibration action belongs to
                        // that dialog rather than to the main window.
                        if (auto* a = book_.find<QAction>(&designer, QStringLiteral("打印机校准")))
                            a->trigger();
                    },
                    QStringLiteral("打印机校准"));
                // The handler's return value becomes the designer's modal result, so it ends as if
                // cancelled.
                return int(QDialog::Rejected);
            });
        modals_.picture(
            QStringLiteral("BatchEnvelopeWindow"), [this] { trigger(QStringLiteral("批量打印信封")); },
            QStringLiteral("批量打印信封"));
    }

    void toolPanel() {
        trigger(QStringLiteral("显示表单面板"));
        QWidget* panel = book_.window(QStringLiteral("工具面板"));
        if (!panel)
            return;
        // Every panel picture uses the same 260 by 560 size so the four panel modes match.
        book_.take(panel, QStringLiteral("表单面板-模板"), QSize(260, 560));
        // The first form of the library, opened as a double click opens it.
        if (auto* tree = book_.find<QTreeWidget>(panel, QStringLiteral("树型框1"))) {
            QTreeWidgetItem* category = tree->topLevelItem(0);
            // An empty tree or a first category without children fails the run with a message,
            // rather than skipping the picture silently.
            if (QTreeWidgetItem* form = category ? category->child(0) : nullptr)
                Q_EMIT tree->itemActivated(form, 0);
            else
                book_.fail(QStringLiteral("the template library shows no form"));
        }
        panel->hide();
        shoot(QStringLiteral("表单模板"));
        // Each button switches the panel to one mode. The panel is pictured after each click under
        // that mode's picture name.
        const std::array<std::pair<const char*, QString>, 3> modes{
            std::pair{"按钮4", QStringLiteral("表单面板-参数")},
            {"按钮5", QStringLiteral("表单面板-套打")},
            {"按钮2", QStringLiteral("表单面板-函数")}};
        for (const auto& [button, picture] : modes) {
            if (auto* b = book_.find<QAbstractButton>(panel, QString::fromUtf8(button)))
                b->click();
            book_.take(panel, picture, QSize(260, 560));
        }
        panel->hide();
    }

    void smallTools() {
        // Pairs each action with the window it opens. The picture is named after the action.
        for (const auto& [action, window] : {std::pair{QStringLiteral("计算器"), QStringLiteral("Pel计算器")},
                                             {QStringLiteral("万年历"), QStringLiteral("Pel万年历")}}) {
            trigger(action);
            if (QWidget* tool = book_.window(window)) {
                book_.take(tool, action);
                tool->hide();
            }
        }
    }

    void about() {
        modals_.picture(
            QStringLiteral("关于窗口"), [this] { trigger(QStringLiteral("关于Telmiro")); },
            QStringLiteral("关于Telmiro"));
    }

    PictureBook& book_;
    ModalScript& modals_;
    PicturePrompter& prompter_;
    telmiro::MainWindow& w_;
    QDir folder_;
};

// Starts telmiro on a copy of the shipped library in the scratch folder and pictures it.
void shootTelmiro(PictureBook& book, const QString& shipped, const QDir& scratch) {
    // The copied program folder lives in its own subfolder, while the prompter writes its PDFs
    // into the scratch folder itself.
    const QString folder = scratch.filePath(QStringLiteral("telmiro"));
    QString error;
    if (!makeProgramFolder(shipped, folder, error))
        return book.fail(error);
    PicturePrompter prompter(scratch.path());
    QuietShell shell;
    QuietControl control;
    ModalScript modals(book);
    telmiro::MainWindow window(prompter, shell, control, common::ProgramDir(folder));
    // The dialog's result is whatever the script returns for it.
    window.context().runModal = [&modals](QDialog& dialog) { return modals.run(dialog); };
    // Resized before show so the window first appears at the picture size.
    window.resize(kMainSize);
    window.show();
    window.start({});
    // A temporary drives all the pictures while window, prompter and script are still alive in
    // this scope.
    TelmiroShots(book, modals, prompter, window, QDir(folder)).all();
}

} // namespace

int main(int argc, char* argv[]) {
    return runPictureProgram(argc, argv, QStringLiteral("Telmiro"), QStringLiteral("telmiro"), shootTelmiro);
}
