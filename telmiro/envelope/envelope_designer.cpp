/*
 * Builds the designer window: a menu bar above a fixed-size client area that holds a toolbar, a
 * white canvas, one draggable label per field, a black corner handle, the paper, sender and
 * envelope-size controls under the canvas, and a movable property panel of six boxes with
 * spinners. layout_ is the model. showField and showLayout copy it onto the labels, and the handle
 * is placed from the selected field. The constructor builds the client before the menus, and the
 * menus before the toolbar. It then fills the layout from the cursor's row and shows it.
 */
#include "telmiro/envelope/envelope_designer.h"

#include "common/platform/accessible_popups.h"
#include "common/table/table_document.h"
#include "telmiro/envelope/designer_pictures.h"
#include "telmiro/envelope/envelope_fill.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace telmiro {

namespace {
// Client, canvas and panel geometry in pixels. Everything placed under the canvas starts at
// kCanvas.bottom() + 8 = 33 + 424 − 1 + 8 = 464.
const QSize kClientSize(851, 553);
const QRect kCanvas(8, 33, 816, 424);
const QRect kPanel(24, 200, 114, 208);
constexpr int kRowHeight = 28;

// The up and down arrows beside a box; named after the box with 微调.
QWidget* spinner(const QString& boxName, QWidget* parent, const std::function<void(int)>& stepped) {
    auto* spin = new QWidget(parent);
    spin->setObjectName(boxName + QStringLiteral("微调"));
    auto* column = new QVBoxLayout(spin);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& [name, arrow, step] : {std::tuple{u"上", Qt::UpArrow, 1}, {u"下", Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(spin);
        button->setObjectName(QString::fromUtf16(name));
        button->setArrowType(arrow);
        button->setFixedSize(14, 11);
        button->setAccessibleName(boxName + QString::fromUtf16(name));
        // The step is copied into the lambda, so each button keeps its own ±1 after the loop has
        // ended.
        QObject::connect(button, &QToolButton::clicked, spin, [stepped, step = step] { stepped(step); });
        column->addWidget(button);
    }
    return spin;
}
} // namespace

EnvelopeDesigner::EnvelopeDesigner(EnvelopeContext& context, EnvelopeState& state,
                                   const common::TableDocument& table, TableCursor cursor, QWidget* parent)
    : QDialog(parent), context_(context), state_(state), table_(table), cursor_(cursor),
      calibration_(context.dir) {
    setObjectName(QStringLiteral("EnvelopeDesigner"));
    setWindowTitle(QStringLiteral("信封打印"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("客户区"));
    client_->setFixedSize(kClientSize);
    outer->addWidget(client_);
    buildClient();
    buildPropertyPanel();
    buildMenus(bar);
    buildToolbar();

    // The sender starts unfixed, so the first fill takes the sender fields from the cursor's own
    // row. senderRowText reads senderRow_, so buildClient must already have run.
    state_.currentRow = cursor_.row;
    state_.fixedSender = false;
    fillEnvelopeFromRow(layout_, state_, table_, state_.currentRow, senderRowText());
    showLayout();
}

EnvelopeDesigner::~EnvelopeDesigner() = default;

void EnvelopeDesigner::buildClient() {
    // Widgets are created in stacking order, since later siblings of client_ are drawn above
    // earlier ones.
    canvas_ = new QFrame(client_);
    canvas_->setObjectName(QStringLiteral("图片框3"));
    canvas_->setGeometry(kCanvas);
    canvas_->setFrameShape(QFrame::Box);
    canvas_->setAutoFillBackground(true);
    QPalette white = canvas_->palette();
    white.setColor(QPalette::Window, Qt::white);
    canvas_->setPalette(white);
    // Tracking lets hover moves over the canvas reach eventFilter with no button held.
    canvas_->setMouseTracking(true);
    canvas_->installEventFilter(this);
    client_->installEventFilter(this);

    // The labels are children of client_, not of the canvas, so their coordinates, and the
    // layout's left and top, are in client coordinates.
    for (int i = 0; i < kFieldCount; ++i) {
        auto* label = new FieldLabel(client_);
        label->setObjectName(labelOf(fieldAt(i)));
        label->setAccessibleDescription(menuTextOf(fieldAt(i))); // read by its text, described by its field
        label->setMouseTracking(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop); // where the text prints
        label->setCursor(Qt::SizeAllCursor);
        label->installEventFilter(this);
        labels_[size_t(i)] = label;
    }

    handle_ = new QFrame(client_);
    handle_->setObjectName(QStringLiteral("画板右下"));
    handle_->setFixedSize(kHandleSize, kHandleSize);
    handle_->setAutoFillBackground(true);
    QPalette black = handle_->palette();
    black.setColor(QPalette::Window, Qt::black);
    handle_->setPalette(black);
    handle_->setCursor(Qt::SizeFDiagCursor);
    handle_->setMouseTracking(true);
    handle_->installEventFilter(this);
    // The handle stays hidden until a field is selected and placeHandle shows it.
    handle_->hide();

    const int y = kCanvas.bottom() + 8;
    auto* paperLabel = new QLabel(QStringLiteral("纸张"), client_);
    paperLabel->setObjectName(QStringLiteral("标签1"));
    paperLabel->setGeometry(8, y, 32, 24);
    paper_ = new QComboBox(client_);
    paper_->setObjectName(QStringLiteral("组合框1"));
    paper_->addItems({kPaperA4Text, kPaperA3Text});
    paper_->setGeometry(44, y, 80, 24);
    paperLabel->setBuddy(paper_);
    // The page is the paper chosen last or the envelope size chosen last.
    connect(paper_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        layout_.paperCode = paperCodeOf(text);
        if (envelopeSizes_)
            envelopeSizes_->setCurrentIndex(-1);
    });

    senderCheck_ = new QCheckBox(QStringLiteral("固定发件人"), client_);
    senderCheck_->setObjectName(QStringLiteral("选择框"));
    senderCheck_->setGeometry(140, y, 96, 24);
    senderRow_ = new QLineEdit(QStringLiteral("1"), client_);
    senderRow_->setObjectName(QStringLiteral("发件人编辑框"));
    senderRow_->setAccessibleName(QStringLiteral("发件人行"));
    senderRow_->setGeometry(240, y, 48, 24);
    // clicked fires only for the user's own clicks, not for setChecked. Unticking only clears the
    // flag, yet the layout is redrawn either way.
    connect(senderCheck_, &QCheckBox::clicked, this, [this](bool ticked) {
        fixSenderByBox(layout_, state_, table_, ticked, senderRowText());
        showLayout();
    });

    envelopeSizes_ = new QComboBox(client_);
    envelopeSizes_->setObjectName(QStringLiteral("组合框2"));
    envelopeSizes_->setAccessibleName(QStringLiteral("信封尺寸"));
    for (int n = 1; n <= 7; ++n)
        envelopeSizes_->addItem(QString::number(n) + QStringLiteral("号信封"));
    envelopeSizes_->setCurrentIndex(-1);
    envelopeSizes_->setGeometry(304, y, 100, 24);
    connect(envelopeSizes_, &QComboBox::currentIndexChanged, this,
            [this](int index) { layout_.envelopeSize = index + 1; });
}

void EnvelopeDesigner::buildPropertyPanel() {
    panel_ = new QFrame(client_);
    panel_->setObjectName(QStringLiteral("图片框1"));
    panel_->setGeometry(kPanel);
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Raised);
    panel_->setAutoFillBackground(true);
    panel_->setCursor(Qt::OpenHandCursor);
    panel_->installEventFilter(this);
    // The inner frame is inset by 2 px on each side, and all the captions and boxes live in it.
    auto* inner = new QFrame(panel_);
    inner->setObjectName(QStringLiteral("图片框2"));
    inner->setGeometry(2, 2, kPanel.width() - 4, kPanel.height() - 4);
    inner->installEventFilter(this);

    const auto label = [&](const QString& name, const QString& caption, int row) {
        auto* l = new QLabel(caption, inner);
        l->setObjectName(name);
        // Row k sits at y = 4 + 28k. For example, row 3, the width row, is at y = 88.
        l->setGeometry(2, 4 + row * kRowHeight, 40, 22);
        return l;
    };
    target_ = label(QStringLiteral("标签目标"), QStringLiteral("目标："), 0);
    // The target caption spans the whole panel width, unlike the 40 px row captions, and clicking
    // it calls showTarget.
    target_->setGeometry(2, 4, kPanel.width() - 8, 22);
    target_->installEventFilter(this);
    const std::array<std::pair<const char16_t*, const char16_t*>, 6> rows{{
        {u"标签左边", u"左边："},
        {u"标签顶边", u"顶边："},
        {u"标签宽度", u"宽度："},
        {u"标签高度", u"高度："},
        {u"标签高度1", u"字体："},
        {u"标签高度2", u"字号："},
    }};
    for (int k = 1; k <= 6; ++k) {
        const auto& [labelName, caption] = rows[size_t(k - 1)];
        QLabel* l = label(QString::fromUtf16(labelName), QString::fromUtf16(caption), k);
        auto* box = new QLineEdit(inner);
        const QString boxName = QStringLiteral("编辑框") + QString::number(k);
        box->setObjectName(boxName);
        box->setGeometry(42, 4 + k * kRowHeight, 48, 22);
        l->setBuddy(box);
        boxes_[size_t(k - 1)] = box;
        // Boxes 1 to 4 hold geometry and step it. Boxes 5 and 6 hold the font, and either of their
        // arrows opens the font change instead.
        QWidget* spin = spinner(boxName, inner, [this, k](int step) {
            if (k <= 4)
                stepGeometryBox(k, step);
            else
                changeFont();
        });
        spin->setGeometry(92, 4 + k * kRowHeight, 14, 22);
        if (k <= 4) {
            // textChanged fires for setText and clear too, so showGeometry and emptyGeometryBoxes
            // pass through here as well as typing does. Box k edits geometry k−1 of the selected
            // field.
            connect(box, &QLineEdit::textChanged, this, [this, k](const QString& text) {
                setFieldGeometry(layout_, selection_, Geometry(k - 1), text);
                // The handle follows, or the next mouse move over the canvas would size the field back.
                if (selection_) {
                    showField(*selection_);
                    placeHandle();
                }
            });
        } else {
            // The font boxes are read-only, so only changeFont can change their text.
            box->setReadOnly(true);
        }
    }
}

// The object name lets buildToolbar find the same action again with findChild. A null handler
// leaves the action disabled, which is how every menu item without a command is shown.
QAction* EnvelopeDesigner::command(const QString& name, const QString& text, std::function<void()> handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    if (handler)
        connect(action, &QAction::triggered, this, std::move(handler));
    else
        action->setEnabled(false);
    return action;
}

void EnvelopeDesigner::buildMenus(QMenuBar* bar) {
    const auto menu = [&](const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(title);
        return m;
    };
    const auto item = [&](QMenu* m, const QString& text, std::function<void()> handler,
                          const QKeySequence& keys = {}) {
        // The text is also the object name, so the toolbar finds these actions by their menu text.
        QAction* a = command(text, text, std::move(handler));
        // An empty key sequence leaves the item with no shortcut.
        a->setShortcut(keys);
        m->addAction(a);
        return a;
    };

    QMenu* templates = menu(QStringLiteral("信封模板"));
    item(
        templates, QStringLiteral("上一封信"), [this] { previous(); }, Qt::Key_PageUp);
    item(
        templates, QStringLiteral("下一封信"), [this] { next(); }, Qt::Key_PageDown);
    item(
        templates, QStringLiteral("保存信封模板"), [this] { saveTemplate(); }, QKeySequence::Save);
    item(
        templates, QStringLiteral("取回信封模板"), [this] { loadTemplate(); }, QKeySequence::Open);
    item(templates, QStringLiteral("使用最近一次模板"), [this] { useLastTemplate(); });
    templates->addSeparator();
    item(
        templates, QStringLiteral("打印信封"), [this] { printCurrent(); }, QKeySequence::Print);
    item(templates, QStringLiteral("批量打印"), [this] { openBatch(); });
    item(templates, QStringLiteral("打印机校准"), [this] { calibratePrinters(); });
    templates->addSeparator();
    item(templates, QStringLiteral("退出"), [this] { close(); });

    QMenu* edit = menu(QStringLiteral("编辑"));
    item(edit, QStringLiteral("字体"), nullptr);
    item(edit, QStringLiteral("背景"), nullptr);
    item(edit, QStringLiteral("固定发信人信息为表中某行"), [this] { fixSenderByMenu(); });
    item(edit, QStringLiteral("取消固定发信人信息"), [this] { releaseSender(); });

    QMenu* select = menu(QStringLiteral("选择"));
    QMenu* postcodes = select->addMenu(QStringLiteral("对方邮编"));
    postcodes->setObjectName(QStringLiteral("对方邮编"));
    for (int i = 0; i < kFieldCount; ++i) {
        const Field field = fieldAt(i);
        // Postcode boxes go into the 对方邮编 submenu and every other field goes into the 选择 menu.
        // Either way, the item selects that field.
        item(isPostcodeBox(field) ? postcodes : select, menuTextOf(field),
             [this, field] { selectField(field); });
    }

    QMenu* align = menu(QStringLiteral("对齐"));
    // Each alignment command changes the layout and then redraws every label, because more than
    // one field moves.
    item(align, QStringLiteral("上对齐邮编"), [this] {
        alignPostcodeTops(layout_);
        showLayout();
    })->setIcon(alignPicture(AlignPicture::Tops));
    item(align, QStringLiteral("左对齐地址"), [this] {
        alignAddressLefts(layout_);
        showLayout();
    })->setIcon(alignPicture(AlignPicture::Lefts));
    align->addSeparator();
    item(align, QStringLiteral("邮编水平等距(1-2)"), [this] {
        spacePostcodesByFirstPair(layout_);
        showLayout();
    })->setIcon(alignPicture(AlignPicture::SpaceFirstPair));
    item(align, QStringLiteral("邮编水平等距(1-6)"), [this] {
        spacePostcodesEvenly(layout_);
        showLayout();
    })->setIcon(alignPicture(AlignPicture::SpaceEvenly));

    QMenu* size = menu(QStringLiteral("尺寸"));
    // These four size items have no handler, so they stay disabled.
    for (const char16_t* text : {u"邮编宽度相等", u"邮编高度相等", u"邮编大小相等", u"邮编等比宽度"})
        item(size, QString::fromUtf16(text), nullptr);

    QMenu* show = menu(QStringLiteral("显示"));
    // true builds the show-borders item and false the hide-borders item. Both set every field's
    // border and redraw.
    for (const bool on : {true, false})
        item(show, on ? QStringLiteral("显示所有边框") : QStringLiteral("隐藏所有边框"), [this, on] {
            setAllBorders(layout_, on);
            showLayout();
        });

    QMenu* help = menu(QStringLiteral("帮助"));
    item(help, QStringLiteral("关于"), [this] {
        context_.prompter.message(QStringLiteral("为Telmiro加入一个特色,特色不是空想出来的,而是实干出来的!"));
    });
    item(help, QStringLiteral("如何使用批量打印"), nullptr);
}

void EnvelopeDesigner::buildToolbar() {
    toolbar_ = new QToolBar(client_);
    toolbar_->setObjectName(QStringLiteral("工具条1"));
    // The toolbar fills the strip above the canvas: the full client width and 33 − 2 = 31 px high.
    toolbar_->setGeometry(0, 0, kClientSize.width(), kCanvas.top() - 2);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    common::nameOverflowButton(toolbar_);
    // Finds actions that buildMenus created, by their object name. Reusing the same QAction puts
    // the menu item and the toolbar button on one handler and one enabled state. Called before
    // buildMenus, it would give null.
    const auto shared = [this](const QString& name) { return findChild<QAction*>(name); };
    toolbar_->addSeparator();
    toolbar_->addAction(command(QStringLiteral("上一封"), QStringLiteral("上一封"), [this] { previous(); }));
    toolbar_->addAction(command(QStringLiteral("下一封"), QStringLiteral("下一封"), [this] { next(); }));
    toolbar_->addSeparator();
    toolbar_->addAction(
        command(QStringLiteral("打开模板"), QStringLiteral("打开模板"), [this] { loadTemplate(); }));
    toolbar_->addAction(
        command(QStringLiteral("保存模板"), QStringLiteral("保存模板"), [this] { saveTemplate(); }));
    // These toolbar commands have names of their own but call the same members as the menu items.
    toolbar_->addAction(command(QStringLiteral("取回上次模板"), QStringLiteral("取回上次模板"),
                                [this] { useLastTemplate(); }));
    toolbar_->addSeparator();
    toolbar_->addAction(shared(QStringLiteral("打印信封")));
    toolbar_->addAction(shared(QStringLiteral("批量打印")));
    toolbar_->addSeparator();
    for (const char16_t* name : {u"上对齐邮编", u"左对齐地址", u"邮编水平等距(1-2)", u"邮编水平等距(1-6)"}) {
        QAction* action = shared(QString::fromUtf16(name));
        toolbar_->addAction(action);
        // The toolbar shows text beside icons, but the four alignment buttons show only their
        // drawn pictures.
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    toolbar_->addAction(command(QStringLiteral("工具条1按钮15"), QString(), nullptr));
    // A picture button without a command: named for screen readers all the same.
    toolbar_->widgetForAction(toolbar_->actions().constLast())->setAccessibleName(QStringLiteral("备用按钮"));
    toolbar_->addSeparator();
    auto* orientation = new QActionGroup(this);
    // Both orientation actions are created without a handler, which disables them, and then turned
    // on again just below.
    portrait_ = command(QStringLiteral("竖打"), QStringLiteral("竖打"), nullptr);
    landscape_ = command(QStringLiteral("横打"), QStringLiteral("横打"), nullptr);
    for (QAction* a : {portrait_, landscape_}) {
        a->setEnabled(true);
        a->setCheckable(true);
        // A QActionGroup is exclusive by default, so checking portrait unchecks landscape.
        orientation->addAction(a);
        toolbar_->addAction(a);
    }
    portrait_->setChecked(true);
    // Only landscape is connected. Picking portrait unchecks landscape, and that toggled(false)
    // sets landscape back to false.
    connect(landscape_, &QAction::toggled, this, [this](bool on) { layout_.landscape = on; });
    toolbar_->addAction(shared(QStringLiteral("退出")));
}

QString EnvelopeDesigner::senderRowText() const {
    return senderRow_->text();
}

void EnvelopeDesigner::showField(Field field) {
    const EnvelopeField& f = layout_[field];
    FieldLabel* label = labels_[size_t(indexOf(field))];
    // A negative width or height is shown as 0, while the layout keeps its own value. For example,
    // a width of −5 gives a zero-width label.
    label->setGeometry(f.left, f.top, std::max(0, f.width), std::max(0, f.height));
    label->setFont(toQFont(f.font));
    label->setTextColor(f.color);
    label->setFrameShape(f.border ? QFrame::Box : QFrame::NoFrame);
    label->setText(f.text);
}

void EnvelopeDesigner::showLayout() {
    for (int i = 0; i < kFieldCount; ++i)
        showField(fieldAt(i));
    // The handle is only moved when a field is selected, because placeHandle dereferences
    // selection_.
    if (selection_)
        placeHandle();
}

void EnvelopeDesigner::showGeometry(const EnvelopeField& field) {
    for (int k = 1; k <= 4; ++k)
        boxes_[size_t(k - 1)]->setText(QString::number(geometryOf(field, Geometry(k - 1))));
}

void EnvelopeDesigner::placeHandle() {
    handle_->move(handlePosition(layout_[*selection_]));
    handle_->show();
    // Raising keeps the handle above the field labels it sits on.
    handle_->raise();
}

void EnvelopeDesigner::emptyGeometryBoxes() {
    for (int k = 1; k <= 4; ++k)
        boxes_[size_t(k - 1)]->clear();
}

void EnvelopeDesigner::setTemplateTitle(const QString& path) {
    setWindowTitle(QStringLiteral("信息打印 - ") + path);
}

} // namespace telmiro
