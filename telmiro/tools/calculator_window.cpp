/*
 * Builds a small tool window whose buttons and keyboard keys feed CalculatorKey values into
 * press() over a CalculatorState held by reference, so the state survives when the window is
 * closed and deleted. Every key, clicked or typed, goes through run(), which applies press(),
 * repaints the three labels from the state and then returns focus to the digit-1 button. That
 * button's event filter turns key presses into calculator keys, so typed input reaches the
 * calculator only while focus sits there; this is why each handler refocuses it. The two copy
 * buttons hand the state's display text or amount text to writeCell_.
 */
#include "calculator_window.h"

#include "common/platform/prompter.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace telmiro {

CalculatorWindow::CalculatorWindow(CalculatorState& state, common::Prompter& prompter, CellWriter writeCell,
                                   QWidget* parent)
    : QWidget(parent, Qt::Tool), state_(state), prompter_(prompter), writeCell_(std::move(writeCell)) {
    setObjectName(QStringLiteral("Pel计算器"));
    setWindowTitle(QStringLiteral("Pel计算器"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The size is fixed before the background reads rect(), so the gradient label covers the whole
    // window. It is not in the grid, and as the first child it lies beneath the widgets created
    // after it.
    setFixedSize(253, 286);

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("底图标签"));
    background->setGeometry(rect());
    background->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fa, stop:1 #d5e0ee);"));

    // The three displays are read by their values; what they are is their description.
    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("数字显示"));
    display_->setAccessibleDescription(QStringLiteral("数字显示"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::Panel);
    display_->setFrameShadow(QFrame::Sunken);
    display_->setStyleSheet(QStringLiteral("background: white; font-size: 16px;"));
    display_->setMinimumHeight(28);
    amount_ = new QLabel(this);
    amount_->setObjectName(QStringLiteral("结果显示"));
    amount_->setAccessibleDescription(QStringLiteral("结果显示"));
    amount_->setWordWrap(true);
    amount_->setMinimumHeight(30);
    amount_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    memory_ = new QLabel(this);
    memory_->setObjectName(QStringLiteral("内存显示"));
    memory_->setAccessibleDescription(QStringLiteral("内存显示"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(3);
    // Grid rows run as follows. Row 0 holds the display and row 1 the amount text. Row 2 has the
    // memory keys and memory label, and row 3 has clear, backspace, root and divide. Rows 4 to 6
    // hold the digits with ×, - and +. Row 7 has 0, 00, point and equals, row 8 the copy buttons,
    // and row 9 close.
    grid->addWidget(display_, 0, 0, 1, 4);
    grid->addWidget(amount_, 1, 0, 1, 4);

    // Every calculator key button is created and bound the same way; only the copy and close
    // buttons are made without bindKey.
    const auto keyButton = [this](const QString& name, const QString& caption, CalculatorKey key) {
        QPushButton* button = addButton(name, caption);
        bindKey(button, key);
        return button;
    };
    grid->addWidget(keyButton(QStringLiteral("储存"), QStringLiteral("储  存"), CalculatorKey::MemoryStore),
                    2, 0);
    grid->addWidget(keyButton(QStringLiteral("读出"), QStringLiteral("读  出"), CalculatorKey::MemoryRecall),
                    2, 1);
    grid->addWidget(keyButton(QStringLiteral("清除"), QStringLiteral("清  除"), CalculatorKey::MemoryClear),
                    2, 2);
    grid->addWidget(memory_, 2, 3);

    grid->addWidget(keyButton(QStringLiteral("按钮C"), QStringLiteral("清零"), CalculatorKey::Clear), 3, 0);
    grid->addWidget(keyButton(QStringLiteral("退格"), QStringLiteral("→"), CalculatorKey::Backspace), 3, 1);
    grid->addWidget(keyButton(QStringLiteral("按钮根号"), QStringLiteral("√"), CalculatorKey::SquareRoot), 3,
                    2);
    grid->addWidget(keyButton(QStringLiteral("按钮除"), QStringLiteral("÷"), CalculatorKey::Divide), 3, 3);
    const int digitRows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    const std::pair<QString, CalculatorKey> operators[3] = {
        {QStringLiteral("按钮乘"), CalculatorKey::Multiply},
        {QStringLiteral("按钮减"), CalculatorKey::Subtract},
        {QStringLiteral("按钮加"), CalculatorKey::Add},
    };
    const QString operatorCaptions[3] = {QStringLiteral("×"), QStringLiteral("-"), QStringLiteral("+")};
    // Loop row 0 puts 7, 8, 9 and × in grid row 4, and row 2 puts 1, 2, 3 and + in grid row 6.
    // This loop is what creates the button named 按钮1.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int d = digitRows[row][column];
            grid->addWidget(keyButton(QStringLiteral("按钮%1").arg(d), QString::number(d), digitKey(d)),
                            4 + row, column);
        }
        grid->addWidget(keyButton(operators[row].first, operatorCaptions[row], operators[row].second),
                        4 + row, 3);
    }
    grid->addWidget(keyButton(QStringLiteral("按钮0"), QStringLiteral("0"), CalculatorKey::Digit0), 7, 0);
    grid->addWidget(keyButton(QStringLiteral("按钮00"), QStringLiteral("00"), CalculatorKey::DoubleZero), 7,
                    1);
    grid->addWidget(keyButton(QStringLiteral("按钮点"), QStringLiteral(" ．"), CalculatorKey::Point), 7, 2);
    grid->addWidget(keyButton(QStringLiteral("按钮等于"), QStringLiteral("="), CalculatorKey::Equals), 7, 3);

    QPushButton* copyNumber = addButton(QStringLiteral("按钮10"), QStringLiteral("复制结果到单元格"));
    // Copies the display text as it stands in the state, then refocuses so keyboard input keeps
    // working.
    connect(copyNumber, &QPushButton::clicked, this, [this] {
        writeCell_(state_.display);
        focusButton_->setFocus();
    });
    QPushButton* copyAmount = addButton(QStringLiteral("按钮11"), QStringLiteral("大写到单元格"));
    connect(copyAmount, &QPushButton::clicked, this, [this] {
        writeCell_(state_.amountText);
        focusButton_->setFocus();
    });
    QPushButton* close = addButton(QStringLiteral("退出"), QStringLiteral("关  闭"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    grid->addWidget(copyNumber, 8, 0, 1, 2);
    grid->addWidget(copyAmount, 8, 2, 1, 2);
    grid->addWidget(close, 9, 2, 1, 2);

    // The lookup is by object name, so it must come after the digit buttons are built and the name
    // must stay 按钮1; the lines below assume the button is found.
    focusButton_ = findChild<QPushButton*>(QStringLiteral("按钮1"));
    focusButton_->installEventFilter(this);
    // The focus proxy passes focus given to the window on to this button, where eventFilter reads
    // the keys.
    setFocusProxy(focusButton_);
    focusButton_->setFocus();
    // showInitialTexts is given the state before showState copies the state into the labels.
    showInitialTexts(state_);
    showState();
}

QPushButton* CalculatorWindow::addButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The accessible name drops spacing from captions: 储  存 becomes 储存, and " ．" becomes ．.
    button->setAccessibleName(caption.simplified().remove(QLatin1Char(' ')));
    button->setAutoDefault(false);
    button->setMinimumHeight(22);
    return button;
}

void CalculatorWindow::bindKey(QPushButton* button, CalculatorKey key) {
    // The key is captured by value, so each button keeps its own key.
    connect(button, &QPushButton::clicked, this, [this, key] { run(key); });
}

// press() changes state_ and reports an outcome. The labels are refreshed before any
// division-by-zero message, so the display already shows the state press() left behind.
void CalculatorWindow::run(CalculatorKey key) {
    const CalculatorOutcome outcome = press(state_, key);
    showState();
    if (outcome == CalculatorOutcome::DivisionByZero)
        prompter_.message(QStringLiteral("注意！被除数不能为0！"), QStringLiteral("错误！"),
                          common::MessageIcon::Critical);
    // Focus goes back to the digit-1 button after every key, so typed keys keep reaching
    // eventFilter.
    focusButton_->setFocus();
}

void CalculatorWindow::showState() {
    display_->setText(state_.display);
    amount_->setText(state_.amountText);
    memory_->setText(memoryLabel(state_));
}

// Only key presses on the focus button are examined. A key that calculatorKeyFor maps is run and
// consumed, so the button does not also handle it. Unmapped keys and all other events go to
// QWidget's default.
bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == focusButton_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const auto mapped = calculatorKeyFor(key->key(), key->modifiers())) {
            run(*mapped);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace telmiro
