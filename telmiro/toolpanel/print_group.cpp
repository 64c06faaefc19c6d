/*
 * Builds the print box and holds the overlay mark colour. The copy count stays as text: the
 * spinner arrows replace it through steppedCopies, and copies() hands it out raw. The mark colour
 * is kept as 24-bit RGB and shown as a swatch icon on its button; choosing a new one is left to
 * whoever receives colorRequested, and setMarkColor is how a colour gets in. The print and
 * calibration buttons only emit signals.
 */
#include "telmiro/toolpanel/print_group.h"

#include "telmiro/toolpanel/template_parameters.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace telmiro {

namespace {
// A mark colour no template uses by chance: a light yellow.
constexpr QRgb kInitialMark = 0xffffc0;

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QToolButton* arrow(const QString& name, Qt::ArrowType type, const QString& caption, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(type);
    b->setAccessibleName(caption);
    // Each arrow is 18 by 11 pixels, so the two stack with no spacing into a spinner 22 pixels
    // high beside the copies box.
    b->setFixedSize(18, 11);
    return b;
}

QLabel* label(const QString& name, const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    // The buddy also takes the caption as its accessible name; for the colour button, which has no
    // text of its own, this is its only name.
    buddy->setAccessibleName(caption);
    return l;
}
} // namespace

PrintGroup::PrintGroup(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("分组框2"));
    preview_ = new QCheckBox(QStringLiteral("预览"), this);
    preview_->setObjectName(QStringLiteral("选择框1"));
    autoSave_ = new QCheckBox(QStringLiteral("自动保存"), this);
    autoSave_->setObjectName(QStringLiteral("选择框2"));

    // The copy count starts at "1".
    copies_ = new QLineEdit(QStringLiteral("1"), this);
    copies_->setObjectName(QStringLiteral("编辑框16"));
    auto* spinner = new QWidget(this);
    spinner->setObjectName(QStringLiteral("调节器1"));
    auto* up = arrow(QStringLiteral("调节器1上"), Qt::UpArrow, QStringLiteral("增加份数"), spinner);
    auto* down = arrow(QStringLiteral("调节器1下"), Qt::DownArrow, QStringLiteral("减少份数"), spinner);
    auto* arrows = new QVBoxLayout(spinner);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(label(QStringLiteral("标签34"), QStringLiteral("打印份数"), copies_, this));
    copiesRow->addWidget(copies_, 1);
    copiesRow->addWidget(spinner);

    // The button has no caption and shows only the swatch set by setMarkColor.
    color_ = button(QStringLiteral("颜色选择器1"), {}, this);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(label(QStringLiteral("标签33"), QStringLiteral("套打印记"), color_, this));
    colorRow->addWidget(color_, 1);
    // This call has to come after color_ exists, because setMarkColor sets its icon and tooltip.
    setMarkColor(kInitialMark);

    auto* overlay = button(QStringLiteral("按钮10"), QStringLiteral("套打打印"), this);
    auto* full = button(QStringLiteral("按钮9"), QStringLiteral("完整打印"), this);
    auto* calibrate = button(QStringLiteral("按钮校准"), QStringLiteral("打印机校准…"), this);
    // The note stays empty until showNote is called.
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("标签20"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(preview_);
    layout->addWidget(autoSave_);
    layout->addLayout(copiesRow);
    layout->addLayout(colorRow);
    layout->addWidget(overlay);
    layout->addWidget(full);
    layout->addWidget(calibrate);
    // Stretch 1 lets the top-aligned note take the spare height.
    layout->addWidget(note_, 1);

    connect(up, &QToolButton::clicked, this, [this] { step(true); });
    connect(down, &QToolButton::clicked, this, [this] { step(false); });
    connect(color_, &QPushButton::clicked, this, &PrintGroup::colorRequested);
    connect(overlay, &QPushButton::clicked, this, &PrintGroup::overlayRequested);
    connect(full, &QPushButton::clicked, this, &PrintGroup::fullRequested);
    connect(calibrate, &QPushButton::clicked, this, &PrintGroup::calibrationRequested);
}

bool PrintGroup::preview() const {
    return preview_->isChecked();
}

bool PrintGroup::autoSave() const {
    return autoSave_->isChecked();
}

QString PrintGroup::copies() const {
    return copies_->text();
}

void PrintGroup::setMarkColor(QRgb color) {
    // The alpha byte is dropped, so 0x80ffffc0 is kept as 0xffffc0.
    mark_ = color & 0xffffffu;
    QPixmap swatch(40, 12);
    // QColor::fromRgb ignores alpha, so the swatch is filled opaque.
    swatch.fill(QColor::fromRgb(mark_));
    // The painter is a temporary, so it finishes at the end of this statement, before the pixmap
    // becomes the icon. Its default pen draws a one-pixel outline whose far edge lies on column 39
    // and row 11, the pixmap's last ones.
    QPainter(&swatch).drawRect(0, 0, 39, 11);
    color_->setIcon(QIcon(swatch));
    color_->setIconSize(swatch.size());
    // The tooltip gives the colour as #rrggbb.
    color_->setToolTip(QColor::fromRgb(mark_).name());
}

void PrintGroup::showNote() {
    note_->setText(QStringLiteral("※ 套打印记用于指定套打部分的背景色，其余部分套打将不打印。\r\n\r\n\r\n※ "
                                  "套打凭证单据可将凭证原始单据号填写入关键词。"));
}

void PrintGroup::step(bool up) {
    // The arrows never change the box directly; steppedCopies works out the new text from the old.
    copies_->setText(steppedCopies(copies_->text(), up));
}

} // namespace telmiro
