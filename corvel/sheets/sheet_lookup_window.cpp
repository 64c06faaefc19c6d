/*
 * Runs the 打印单查询 window: class radio buttons, a search box and a fixed-height result list on the
 * left, and a GridView of sheet_ on the right. template_ holds the loaded sheet template, and
 * sheet_ the copy filled for the chosen result. class_ picks the sheet layout and table_ the table
 * read; a class click changes class_ and a search changes table_. Choosing a result row reads its
 * records and redraws sheet_, and 打印 prints sheet_ as it stands.
 */
#include "corvel/sheets/sheet_lookup_window.h"

#include "common/table/grid_view.h"
#include "corvel/core/read_failure.h"
#include "corvel/sheets/incoming_sheets.h"
#include "corvel/sheets/sheet_lookup.h"
#include "corvel/sheets/sheet_printing.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/widget_helpers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvel {

namespace {
constexpr int kInitialZoom = 70;
} // namespace

SheetLookupWindow::SheetLookupWindow(CorvelContext& context, const AppState& state, QWidget* parent)
    : QDialog(parent), context_(context), state_(state), classes_(new QButtonGroup(this)),
      search_(named<QLineEdit>(QStringLiteral("编辑框1"))), hint_(named<QLabel>(QStringLiteral("标签2"))),
      zoom_(named<QSpinBox>(QStringLiteral("编辑框2"))),
      results_(named<ListGrid>(QStringLiteral("高级表格1"))),
      view_(named<common::GridView>(QStringLiteral("表格1"))) {
    setObjectName(QStringLiteral("打印单查询"));
    setWindowTitle(QStringLiteral("打印单查询"));
    resize(837, 635);

    auto* banner = named<QLabel>(QStringLiteral("图片框1"));
    banner->setFixedHeight(52);
    banner->setScaledContents(true);
    // The banner picture is read from the program folder; a file that cannot be read leaves a null
    // pixmap.
    banner->setPixmap(QPixmap(context_.dir.file(QStringLiteral("swbt.jpg"))));
    auto* caption = named<QLabel>(QStringLiteral("标签1"), QStringLiteral("当年打印单查询"), banner);
    caption->setStyleSheet(
        QStringLiteral("background: transparent; color: #8b0000; font-size: 24px; font-weight: bold;"));
    // The caption is a child of the banner, so it is drawn over the picture.
    caption->setGeometry(100, 6, 400, 40);

    results_->setColumns({{QStringLiteral("序号"), 30}, {QStringLiteral("打印单号"), 200}});
    results_->setAccessibleName(QStringLiteral("查询结果列表"));
    // Room for the header and every result row without scrolling.
    results_->setFixedHeight(results_->horizontalHeader()->sizeHint().height() +
                             kLookupRows * ListGrid::kRowHeight + 2 * results_->frameWidth());
    // Moving the current row, by mouse or keys, redraws the sheet for that row's number.
    connect(results_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SheetLookupWindow::showFoundSheet);
    auto* found = named<QGroupBox>(QStringLiteral("查询结果列表"), QStringLiteral("查询结果列表"));
    auto* foundLayout = new QVBoxLayout(found);
    foundLayout->addWidget(results_);

    // The view is given sheet_'s address, so it shows whatever sheet_ holds at the time.
    view_->setDocument(&sheet_);
    view_->setShowRuler(false);
    view_->setDashedEmptyLines(false);

    auto* print = named<QPushButton>(QStringLiteral("按钮3"), QStringLiteral("打印"));
    connect(print, &QPushButton::clicked, this, &SheetLookupWindow::printSheet);
    auto* exit = named<QPushButton>(QStringLiteral("按钮2"), QStringLiteral("退出"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(buildConditions());
    left->addWidget(found);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(exit);
    left->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(view_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(body, 1);

    openSheetLookup();
}

QWidget* SheetLookupWindow::buildConditions() {
    auto* group = named<QGroupBox>(QStringLiteral("查询选择录入"), QStringLiteral("查询选择录入"));
    auto* grid = new QGridLayout(group);
    for (const IncomingClass& c : incomingClasses()) {
        auto* radio = named<QRadioButton>(c.formRadio, c.name);
        // Handling starts checked; openSheetLookup relies on that for its first hint, template and
        // list.
        radio->setChecked(c.id == IncomingClassId::Handling);
        // The button ids are the class ids, which checkedClass casts back.
        classes_->addButton(radio, int(c.id));
        grid->addWidget(radio, 0, int(c.id));
        // Only a click selects a class here; setChecked above emits no clicked signal.
        connect(radio, &QRadioButton::clicked, this, [this, id = c.id] { selectLookupClass(id); });
    }
    grid->addWidget(labelFor(QStringLiteral("请输入打印单号："), search_), 1, 0);
    grid->addWidget(search_, 1, 1, 1, 2);
    hint_->setWordWrap(true);
    grid->addWidget(hint_, 3, 0, 1, 3);
    zoom_->setRange(10, 400);
    zoom_->setValue(kInitialZoom);
    // Zoom follows the spin box at once; a search applies it again.
    connect(zoom_, &QSpinBox::valueChanged, view_, &common::GridView::setZoom);
    grid->addWidget(labelFor(QStringLiteral("打印单显示比例%"), zoom_), 4, 0, 1, 2);
    grid->addWidget(zoom_, 4, 2);
    auto* search = named<QPushButton>(QStringLiteral("按钮查询"), QStringLiteral("查询"));
    search->setDefault(true);
    connect(search, &QPushButton::clicked, this, &SheetLookupWindow::searchSheetNumbers);
    grid->addWidget(search, 5, 0, 1, 3);
    return group;
}

void SheetLookupWindow::openSheetLookup() {
    showHint(IncomingClassId::Handling);
    if (state_.templateChoice == TemplateChoice::Simple)
        for (const IncomingClass& c : incomingClasses())
            classes_->button(int(c.id))->setEnabled(c.usableWithSimpleTemplate);
    // When the choice maps to no sheet, no template loads and template_ stays as constructed.
    if (const std::optional<IncomingSheet> sheet = incomingSheetFor(state_.templateChoice, checkedClass()))
        loadTemplate(incomingSheetTemplate(*sheet).fileName);
    view_->setZoom(kInitialZoom);
    class_ = checkedClass();
    table_ = incomingClass(class_).table;
    // The first list holds the printed numbers of 承办件, which matches the checked Handling class
    // and table_.
    showNumbers(rowsOrTell(printedSheetNumbers(context_.db), context_.prompter, context_.db));
}

void SheetLookupWindow::showHint(IncomingClassId id) {
    hint_->setText(lookupHint(id));
    // The hint tells what the number box takes: a screen reader reads it with the box.
    search_->setAccessibleDescription(hint_->text());
}

void SheetLookupWindow::selectLookupClass(IncomingClassId id) {
    showHint(id);
    // Under Enhanced each class has its own template, loaded at once; under Simple the template
    // loaded at opening stays.
    if (state_.templateChoice == TemplateChoice::Enhanced)
        loadTemplate(incomingSheetTemplate(*incomingSheetFor(state_.templateChoice, id)).fileName);
    class_ = id;
    // The table follows at the next search; until then the list is empty.
    results_->model().clearRows();
}

void SheetLookupWindow::searchSheetNumbers() {
    view_->setZoom(zoom_->value());
    // table_ follows the checked radio, which class_ already matches after selectLookupClass.
    table_ = incomingClass(checkedClass()).table;
    showNumbers(rowsOrTell(matchingSheetNumbers(context_.db, table_, search_->text()), context_.prompter,
                           context_.db));
}

void SheetLookupWindow::showFoundSheet() {
    const QString number = results_->model().text(results_->currentDataRow(), 1);
    // Padding rows hold an empty number and show nothing.
    if (number.isEmpty())
        return;
    const std::optional<IncomingSheet> sheet = incomingSheetFor(state_.templateChoice, class_);
    if (!sheet) {
        showNotice(context_.prompter, noSuchTemplate());
        return;
    }
    for (const IncomingRecord& record :
         rowsOrTell(sheetRecords(context_.db, table_, number), context_.prompter, context_.db)) {
        // Each record starts from a fresh copy of the template, so sheet_ ends holding the last
        // record's cells alone.
        sheet_ = template_;
        applySheetFill(sheet_, foundSheetFill(*sheet, record, state_.sheetFonts, state_.unitName));
    }
}

void SheetLookupWindow::printSheet() {
    printSheetAsking(context_.prompter, sheet_, QStringLiteral("打印单打印"), view_->lineColor());
}

void SheetLookupWindow::loadTemplate(const QString& fileName) {
    std::optional<common::TableDocument> loaded = readSheetTemplate(context_.dir, fileName);
    // An unreadable template is reported, and an empty document takes its place.
    if (!loaded)
        showNotice(context_.prompter, unreadableTemplate());
    template_ = loaded.value_or(common::TableDocument());
    sheet_ = template_;
    sheet_.commit();
}

void SheetLookupWindow::showNumbers(const QStringList& numbers) {
    // Cleared first, so the list holds only the kLookupRows rows of this result.
    results_->model().clearRows();
    results_->model().appendRows(lookupRows(numbers));
}

IncomingClassId SheetLookupWindow::checkedClass() const {
    // The id is one of the class ids given to the buttons in buildConditions.
    return static_cast<IncomingClassId>(classes_->checkedId());
}

} // namespace corvel
