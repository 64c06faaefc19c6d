/*
 * Builds the batch envelope dialog by hand at fixed pixel positions and prints a run of table rows
 * when 打印 is pressed. blankLabel widens a caption's letter spacing, and boxOver places an edit box
 * over each run of spaces, so every field sits inside its sentence. The constructor fills the
 * boxes from the shared EnvelopeState and the table cursor. It writes the sender choice back into
 * that state as the radios are clicked. printRange collects the checked range radio and the box
 * texts and passes them, with the layout and state, to printEnvelopeRange.
 */
#include "telmiro/envelope/batch_window.h"

#include "common/table/table_document.h"
#include "common/text/number_text.h"
#include "telmiro/printjob/printer_job.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace telmiro {

namespace {
QLineEdit* box(const QString& name, const QString& accessible, QWidget* parent, QRect at) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    edit->setGeometry(at);
    return edit;
}

// A captioned control at its natural size.
template <typename Widget>
Widget* captioned(const QString& name, const QString& caption, QWidget* parent, QPoint at) {
    auto* w = new Widget(caption, parent);
    w->setObjectName(name);
    w->move(at);
    w->adjustSize();
    return w;
}

QLabel* label(const QString& name, const QString& caption, QWidget* parent, QPoint at) {
    return captioned<QLabel>(name, caption, parent, at);
}

QRadioButton* radio(const QString& name, const QString& caption, QWidget* parent, QPoint at) {
    return captioned<QRadioButton>(name, caption, parent, at);
}

QGroupBox* group(const QString& name, const QString& caption, QWidget* parent, QRect at) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(at);
    return g;
}

// A label whose blanks hold edit boxes: its characters are spaced out so that a box fits over each run of
// blanks.
QLabel* blankLabel(const QString& name, const QString& caption, QWidget* parent, QPoint at, int widening) {
    QLabel* l = label(name, caption, parent, at);
    QFont font = l->font();
    // Absolute spacing adds `widening` pixels after every character. This widens the runs of
    // spaces along with the text, leaving room for a box.
    font.setLetterSpacing(QFont::AbsoluteSpacing, widening);
    l->setFont(font);
    l->adjustSize();
    return l;
}

// The box over the blanks of a label that follow its first `before` characters.
QLineEdit* boxOver(const QString& name, const QString& accessible, QLabel* l, const QString& before) {
    // The metrics use the label's widened font, so the measurements include the added spacing.
    const QFontMetrics metrics(l->font());
    const QString caption = l->text();
    qsizetype end = before.size();
    // end starts right after `before` and moves past the run of spaces that follows, stopping at
    // the next character or the end of the caption.
    while (end < caption.size() && caption[end] == QLatin1Char(' '))
        ++end;
    // x is where the blanks begin on screen; the width covers only the blanks, the advance up to
    // end minus the advance up to `before`.
    const int x = l->x() + metrics.horizontalAdvance(before);
    const int width = metrics.horizontalAdvance(caption.left(end)) - metrics.horizontalAdvance(before);
    // The box sits 2 px inside each side of the blanks and reaches 3 px above and below the label,
    // in the label's parent.
    return box(name, accessible, l->parentWidget(), {x + 2, l->y() - 3, width - 4, l->height() + 6});
}
} // namespace

BatchEnvelopeWindow::BatchEnvelopeWindow(EnvelopeContext& context, EnvelopeState& state,
                                         EnvelopeLayout& layout, const common::TableDocument& table,
                                         TableCursor cursor, const CalibrationStore& calibration,
                                         QWidget* parent)
    : QDialog(parent), context_(context), state_(state), layout_(layout), table_(table),
      calibration_(calibration) {
    setObjectName(QStringLiteral("BatchEnvelopeWindow"));
    setWindowTitle(QStringLiteral("批量信封打印设置"));
    // The fixed size matches the hand-placed geometry below, which does not adapt to resizing.
    setFixedSize(380, 345);

    QGroupBox* range = group(QStringLiteral("分组框1"), QStringLiteral("范围"), this, {10, 8, 360, 150});
    // The list order matches BatchRange, so a radio's index is its range value; printRange and the
    // postcode handler rely on this.
    ranges_ = {radio(QStringLiteral("单选框2"), QStringLiteral("选定信封"), range, {12, 22}),
               radio(QStringLiteral("单选框1"), QStringLiteral("所有信封"), range, {180, 22}),
               radio(QStringLiteral("单选框3"), QStringLiteral("当前信封    选区内第一封"), range, {12, 48}),
               radio(QStringLiteral("单选框4"), QStringLiteral("条件选择"), range, {250, 48})};
    // 选定信封 is checked by default.
    ranges_.first()->setChecked(true);
    const QString rangeCaption = QStringLiteral("从第:      封到第      封");
    QLabel* rangeLabel = blankLabel(QStringLiteral("标签1"), rangeCaption, range, {12, 84}, 3);
    // Each box is placed by the caption text that comes before its blanks: first_ covers the
    // blanks after "从第:", last_ those after "封到第".
    first_ = boxOver(QStringLiteral("编辑框1"), QStringLiteral("从第"), rangeLabel, QStringLiteral("从第:"));
    last_ = boxOver(QStringLiteral("编辑框7"), QStringLiteral("封到第"), rangeLabel,
                    QStringLiteral("从第:      封到第"));
    QLabel* countLabel =
        blankLabel(QStringLiteral("标签4"), QStringLiteral("有效信封为:          封"), range, {12, 118}, 1);
    QLineEdit* count = boxOver(QStringLiteral("编辑框5"), QStringLiteral("有效信封为"), countLabel,
                               QStringLiteral("有效信封为:"));
    // Shows the table's row count only; printRange does not read it.
    count->setReadOnly(true);
    QLabel* prefixLabel = label(QStringLiteral("标签3"), QStringLiteral("邮编开头为:"), range, {200, 118});
    // Starts 4 px right of its label, so the label's natural width decides where the box starts.
    prefix_ = box(QStringLiteral("编辑框3"), QStringLiteral("邮编开头为"), range,
                  {prefixLabel->geometry().right() + 4, 114, 70, 24});
    prefixLabel->setBuddy(prefix_);
    // Typing a postcode beginning means choosing by it.
    connect(prefix_, &QLineEdit::textEdited, this,
            [this] { ranges_[int(BatchRange::Postcode)]->setChecked(true); });
    rangeLabel->setBuddy(first_);
    countLabel->setBuddy(count);

    QGroupBox* templ = group(QStringLiteral("分组框2"), QStringLiteral("模板"), this, {10, 164, 360, 56});
    QLabel* templLabel =
        label(QStringLiteral("标签2"), QStringLiteral("当前模板名为:          "), templ, {12, 26});
    // The box starts 4 px after the caption without its trailing spaces and ends 10 px before the
    // group's right edge.
    const int pathLeft =
        12 + templLabel->fontMetrics().horizontalAdvance(QStringLiteral("当前模板名为:")) + 4;
    QLineEdit* path = box(QStringLiteral("编辑框2"), QStringLiteral("当前模板名为"), templ,
                          {pathLeft, 22, templ->width() - pathLeft - 10, 24});
    templLabel->setBuddy(path);

    QGroupBox* sender =
        group(QStringLiteral("分组框3"), QStringLiteral("发件人信息"), this, {10, 226, 360, 76});
    fixed_ = radio(QStringLiteral("单选框6"), QStringLiteral("固定"), sender, {12, 22});
    QLabel* rowLabel = blankLabel(QStringLiteral("标签5"), QStringLiteral("固定为第        行的内容  "),
                                  sender, {70, 24}, 2);
    senderRow_ =
        boxOver(QStringLiteral("编辑框6"), QStringLiteral("固定为第"), rowLabel, QStringLiteral("固定为第"));
    rowLabel->setBuddy(senderRow_);
    QRadioButton* each = radio(QStringLiteral("单选框5"), QStringLiteral("每条"), sender, {12, 48});
    label(QStringLiteral("标签6"), QStringLiteral("一行一个发件人信息!"), sender, {70, 50});
    auto* senderChoice = new QButtonGroup(this);
    senderChoice->addButton(fixed_);
    senderChoice->addButton(each);

    auto* print = new QPushButton(QStringLiteral("打印"), this);
    print->setObjectName(QStringLiteral("按钮1"));
    print->setGeometry(190, 310, 80, 28);
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("按钮2"));
    cancel->setGeometry(280, 310, 80, 28);

    path->setText(state_.templatePath);
    first_->setText(QString::number(cursor.row));
    // The run defaults to the cursor's selected rows. For example, row 5 with 3 rows selected
    // gives 5 to 7.
    last_->setText(QString::number(cursor.row + cursor.selectedRows - 1));
    count->setText(QString::number(table_.rowCount()));
    // With no fixed sender, the row box offers 1.
    senderRow_->setText(state_.fixedSender ? QString::number(state_.fixedSenderRow) : QStringLiteral("1"));
    (state_.fixedSender ? fixed_ : each)->setChecked(true);

    // Only clicks update the state, so the setChecked above changes nothing. Choosing 固定 also
    // stores the row typed so far, read as a whole number.
    connect(fixed_, &QRadioButton::clicked, this, [this](bool on) {
        state_.fixedSender = on;
        if (on)
            state_.fixedSenderRow = int(common::wholeNumberOf(senderRow_->text()));
    });
    connect(each, &QRadioButton::clicked, this, [this](bool on) { state_.fixedSender = !on; });
    connect(print, &QPushButton::clicked, this, &BatchEnvelopeWindow::printRange);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BatchEnvelopeWindow::printRange() {
    PrinterJob job(printer_, context_.prompter, calibration_);
    // Chosen stays if no radio is checked; otherwise the checked radio's index gives the range.
    BatchRange range = BatchRange::Chosen;
    for (int i = 0; i < ranges_.size(); ++i)
        if (ranges_[i]->isChecked())
            range = BatchRange(i);
    // The range bounds, postcode beginning and sender row are passed as typed text.
    const BatchOutcome outcome = printEnvelopeRange(
        {range, first_->text(), last_->text(), prefix_->text(), fixed_->isChecked(), senderRow_->text()},
        layout_, state_, table_, job, context_.prompter);
    // Only failures produce a message; a fully printed run stays silent.
    if (outcome.failed > 0)
        context_.prompter.message(QStringLiteral("有 %1 封信封未能打印，请检查打印机。").arg(outcome.failed),
                                  QStringLiteral("错误"), common::MessageIcon::Critical);
}

} // namespace telmiro
