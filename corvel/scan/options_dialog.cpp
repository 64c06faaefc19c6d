/*
 * Builds the scan-settings dialog from a device's option list and reports which values the user
 * changed. The constructor makes one control per option through controlFor, and keeps each option
 * with its control in fields_. It starts a new group box whenever an option's group differs from
 * the one before, so options of one group that are not adjacent land in separate boxes.
 * changedValues reads each control back through valueOf and compares it with the value the control
 * was built from.
 */
#include "corvel/scan/options_dialog.h"

#include "corvel/widgets/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace corvel {

namespace {

QString choiceText(const QVariant& v) {
    // Doubles print through QString::number, so 300.0 shows as "300".
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString();
}

bool hasRange(const ScanOption& o) {
    // Equal or reversed bounds count as no range; for example, 0 and 0 give the int spin box its
    // full int range.
    return o.minimum < o.maximum;
}

} // namespace

QWidget* ScanOptionsDialog::controlFor(const ScanOption& o) {
    QWidget* control = nullptr;
    if (o.kind == ScanOption::Kind::Bool) {
        auto* box = new QCheckBox;
        box->setChecked(o.value.toBool());
        control = box;
    } else if (!o.choices.isEmpty()) {
        auto* combo = new QComboBox;
        for (const QVariant& choice : o.choices)
            combo->addItem(choiceText(choice) + (o.unit.isEmpty() ? QString() : QLatin1Char(' ') + o.unit),
                           choice);
        // If the current value is not among the choices, indexOf gives -1 and the first item is
        // selected.
        combo->setCurrentIndex(qMax(0, o.choices.indexOf(o.value)));
        control = combo;
    } else if (o.kind == ScanOption::Kind::Int) {
        auto* spin = new QSpinBox;
        spin->setRange(hasRange(o) ? int(o.minimum) : std::numeric_limits<int>::min(),
                       hasRange(o) ? int(o.maximum) : std::numeric_limits<int>::max());
        // A step below 1, such as 0 or 0.5, becomes 1.
        spin->setSingleStep(qMax(1, int(o.step)));
        spin->setSuffix(o.unit.isEmpty() ? QString() : QLatin1Char(' ') + o.unit);
        spin->setValue(o.value.toInt());
        control = spin;
    } else if (o.kind == ScanOption::Kind::Decimal) {
        auto* spin = new QDoubleSpinBox;
        spin->setDecimals(3);
        // With no usable range, the box is limited to ±1e9.
        spin->setRange(hasRange(o) ? o.minimum : -1e9, hasRange(o) ? o.maximum : 1e9);
        spin->setSingleStep(o.step > 0 ? o.step : 1);
        spin->setSuffix(o.unit.isEmpty() ? QString() : QLatin1Char(' ') + o.unit);
        spin->setValue(o.value.toDouble());
        control = spin;
    } else {
        // Any other kind is edited as plain text.
        control = new QLineEdit(o.value.toString());
    }
    control->setObjectName(o.name);
    control->setToolTip(o.description);
    // An option that cannot be set is still shown, but disabled; changedValues skips it as well.
    control->setEnabled(o.settable);
    return control;
}

QVariant ScanOptionsDialog::valueOf(const Field& f) {
    if (auto* box = qobject_cast<QCheckBox*>(f.control))
        return box->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(f.control))
        return combo->currentData();
    if (auto* spin = qobject_cast<QSpinBox*>(f.control))
        return spin->value();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(f.control))
        return spin->value();
    // controlFor makes only these five widget types, so when every cast above fails the control is
    // a line edit.
    return qobject_cast<QLineEdit*>(f.control)->text();
}

ScanOptionsDialog::ScanOptionsDialog(const QString& sourceName, const QList<ScanOption>& options,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("扫描设置"));
    setWindowTitle(QStringLiteral("扫描设置 - %1").arg(sourceName));
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    QFormLayout* form = nullptr;
    QString group;
    for (const ScanOption& o : options) {
        // The !form test starts a box for the first option, even when its group is empty and so
        // equals group's starting value.
        if (!form || o.group != group) {
            group = o.group;
            auto* box = new QGroupBox(group);
            form = new QFormLayout(box);
            pageLayout->addWidget(box);
        }
        QWidget* control = controlFor(o);
        form->addRow(labelFor(o.title + QLatin1Char(':'), control), control);
        // fields_ keeps the device's order, which changedValues returns.
        fields_.append({o, control});
    }
    pageLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(QStringLiteral("扫描选项"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    auto* scan = named<QPushButton>(QStringLiteral("扫描按钮"), QStringLiteral("扫描"));
    auto* cancel = named<QPushButton>(QStringLiteral("取消按钮"), QStringLiteral("取消"));
    scan->setDefault(true);
    connect(scan, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(scan);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    resize(460, 520);
}

QList<QPair<QString, QVariant>> ScanOptionsDialog::changedValues() const {
    QList<QPair<QString, QVariant>> changed;
    for (const Field& f : fields_) {
        const QVariant v = valueOf(f);
        // Decimal values count as unchanged when they differ by less than 1e-9; all other values
        // must compare equal.
        const bool same = f.option.kind == ScanOption::Kind::Decimal
                              ? std::abs(v.toDouble() - f.option.value.toDouble()) < 1e-9
                              : v == f.option.value;
        if (f.option.settable && !same)
            changed.append({f.option.name, v});
    }
    return changed;
}

} // namespace corvel
