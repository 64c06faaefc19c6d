/*
 * Builds the template parameter box and moves a TemplateRecord into and out of its fields.
 * showRecord fills the fields from a record, and typedRecord reads them back into a new one. The
 * "…" and save buttons only emit chooseFileRequested and saveRequested, which leaves the file
 * choice and the saving to the receivers. setCategories has to fill the category list before
 * showRecord, because showRecord only selects categories the list already holds. Combo indices
 * stand directly for the record's paper and orientation numbers, while the scale goes through
 * scaleEntryOf and scaleOfEntry.
 */
#include "telmiro/toolpanel/parameter_group.h"

#include "common/text/number_text.h"
#include "telmiro/toolpanel/template_parameters.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telmiro {

namespace {
// This many millimetres go into each margin box before any record is shown.
constexpr int kInitialMargin = 15;

// The entries may be empty, as they are for the category list, which setCategories fills later.
QComboBox* list(const QString& name, const QStringList& entries, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

// A label named labelName as the buddy of its field.
void addRow(QFormLayout* form, const QString& labelName, const QString& caption, QWidget* field,
            QWidget* shown = nullptr) {
    // The label's buddy and the accessible name go to field even when shown, a wrapper row, is
    // what the form displays, so the label leads to the edit box itself.
    auto* label = new QLabel(caption);
    label->setObjectName(labelName);
    label->setBuddy(field);
    field->setAccessibleName(caption);
    form->addRow(label, shown ? shown : field);
}

// A margin box followed by "mm".
QWidget* millimetres(QLineEdit* box) {
    // The row is created without a parent; form->addRow reparents it along with the rest of the
    // page.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(new QLabel(QStringLiteral("mm")));
    return row;
}
} // namespace

ParameterGroup::ParameterGroup(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("分组框1"));
    category_ = list(QStringLiteral("组合框1"), {}, this);
    name_ = edit(QStringLiteral("编辑框1"));
    header_ = edit(QStringLiteral("编辑框3"));
    // The initial number reads 1 until a record is shown.
    number_ = edit(QStringLiteral("编辑框4"), QStringLiteral("1"));
    path_ = edit(QStringLiteral("编辑框2"));
    auto* choose = new QPushButton(QStringLiteral("…"), this);
    choose->setObjectName(QStringLiteral("按钮8"));
    choose->setAccessibleName(QStringLiteral("选择模板源表格"));
    choose->setFixedWidth(24);

    auto* form = new QFormLayout;
    // WrapAllRows puts each label on its own line above its field.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    addRow(form, QStringLiteral("标签2"), QStringLiteral("分类"), category_);
    addRow(form, QStringLiteral("标签4"), QStringLiteral("名称"), name_);
    addRow(form, QStringLiteral("标签5"), QStringLiteral("单头"), header_);
    addRow(form, QStringLiteral("标签6"), QStringLiteral("初始号"), number_);
    auto* pathRow = new QWidget(this);
    auto* pathLayout = new QHBoxLayout(pathRow);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->addWidget(path_);
    pathLayout->addWidget(choose);
    // The path edit is the buddy and carries the name, while the row holding it and "…" is what
    // the form shows.
    addRow(form, QStringLiteral("标签3"), QStringLiteral("模板源表格路径"), path_, pathRow);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("选择夹1"));
    // printPage and description_ get their parent when addTab takes them.
    auto* printPage = new QWidget;
    auto* printForm = new QFormLayout(printPage);
    paper_ = list(QStringLiteral("组合框2"), paperEntries(), printPage);
    scale_ = list(QStringLiteral("组合框3"), scaleEntries(), printPage);
    orientation_ = list(QStringLiteral("组合框5"), orientationEntries(), printPage);
    addRow(printForm, QStringLiteral("标签纸张"), QStringLiteral("纸张"), paper_);
    addRow(printForm, QStringLiteral("标签比例"), QStringLiteral("比例"), scale_);
    addRow(printForm, QStringLiteral("标签方向"), QStringLiteral("方向"), orientation_);
    // All four margin boxes start from the same text, "15".
    const QString margin = QString::number(kInitialMargin);
    top_ = edit(QStringLiteral("编辑框8"), margin);
    bottom_ = edit(QStringLiteral("编辑框5"), margin);
    left_ = edit(QStringLiteral("编辑框6"), margin);
    right_ = edit(QStringLiteral("编辑框7"), margin);
    addRow(printForm, QStringLiteral("标签上距"), QStringLiteral("上距"), top_, millimetres(top_));
    addRow(printForm, QStringLiteral("标签下距"), QStringLiteral("下距"), bottom_, millimetres(bottom_));
    addRow(printForm, QStringLiteral("标签左距"), QStringLiteral("左距"), left_, millimetres(left_));
    addRow(printForm, QStringLiteral("标签右距"), QStringLiteral("右距"), right_, millimetres(right_));
    tabs->addTab(printPage, QStringLiteral("打印参数"));
    description_ = new QPlainTextEdit;
    description_->setObjectName(QStringLiteral("编辑框9"));
    description_->setAccessibleName(QStringLiteral("表单说明"));
    tabs->addTab(description_, QStringLiteral("表单说明"));

    auto* save = new QPushButton(QStringLiteral("修改保存模板参数"), this);
    save->setObjectName(QStringLiteral("按钮7"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(form);
    // Stretch 1 gives the tab widget the group's spare height.
    layout->addWidget(tabs, 1);
    layout->addWidget(save);

    connect(choose, &QPushButton::clicked, this, &ParameterGroup::chooseFileRequested);
    connect(save, &QPushButton::clicked, this, &ParameterGroup::saveRequested);
}

QLineEdit* ParameterGroup::edit(const QString& name, const QString& text) {
    // The edit is parented to the group, so every box made here lives as long as the group does.
    auto* box = new QLineEdit(text, this);
    box->setObjectName(name);
    return box;
}

void ParameterGroup::setCategories(const QStringList& categories) {
    category_->clear();
    category_->addItems(categories);
    // An empty list gets index -1, so typedRecord reads no category; otherwise the first category
    // is chosen.
    category_->setCurrentIndex(categories.isEmpty() ? -1 : 0);
}

void ParameterGroup::showRecord(const TemplateRecord& record) {
    // A category the list lacks leaves the current choice unchanged.
    if (const int at = category_->findText(record.category, Qt::MatchExactly); at >= 0)
        category_->setCurrentIndex(at);
    name_->setText(record.name);
    header_->setText(record.header);
    number_->setText(record.number);
    description_->setPlainText(record.description);
    path_->setText(record.path);
    // A paper number outside the list gives index -1, an empty box, which typedRecord reads back
    // as -1; orientation below works the same way.
    paper_->setCurrentIndex(record.paper >= 0 && record.paper < paper_->count() ? record.paper : -1);
    // When no entry matches, the scale box stays on its previous entry.
    if (const auto entry = scaleEntryOf(record.scale))
        scale_->setCurrentIndex(*entry);
    orientation_->setCurrentIndex(
        record.orientation >= 0 && record.orientation < orientation_->count() ? record.orientation : -1);
    top_->setText(common::doubleText(record.top));
    bottom_->setText(common::doubleText(record.bottom));
    left_->setText(common::doubleText(record.left));
    right_->setText(common::doubleText(record.right));
}

TemplateRecord ParameterGroup::typedRecord() const {
    TemplateRecord r;
    r.name = name_->text();
    // Index -1 gives an empty category.
    r.category = category_->currentIndex() >= 0 ? category_->currentText() : QString();
    r.path = path_->text();
    r.header = header_->text();
    r.number = number_->text();
    r.description = description_->toPlainText();
    // The combo index is stored as the paper number as it stands, -1 included.
    r.paper = paper_->currentIndex();
    // scaleOfEntry maps the chosen entry back to the scale value that showRecord matched through
    // scaleEntryOf.
    r.scale = scaleOfEntry(scale_->currentIndex());
    r.top = common::numberOf(top_->text());
    r.bottom = common::numberOf(bottom_->text());
    r.left = common::numberOf(left_->text());
    r.right = common::numberOf(right_->text());
    r.orientation = orientation_->currentIndex();
    return r;
}

QString ParameterGroup::templatePath() const {
    return path_->text();
}

void ParameterGroup::setTemplatePath(const QString& path) {
    path_->setText(path);
}

} // namespace telmiro
