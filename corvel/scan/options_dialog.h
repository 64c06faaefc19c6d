#pragma once

#include "corvel/scan/scan_types.h"

#include <QDialog>
#include <QList>
#include <QPair>

namespace corvel {

// The settings of one source, one control per option the device describes, grouped as the device
// groups them; "扫描" accepts, "取消" scans nothing. Each control is named after its option.
class ScanOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ScanOptionsDialog(const QString& sourceName, const QList<ScanOption>& options, QWidget* parent = nullptr);
    // The options whose values the user changed, in the device's order.
    QList<QPair<QString, QVariant>> changedValues() const;

private:
    struct Field {
        ScanOption option;
        QWidget* control;
    };
    static QWidget* controlFor(const ScanOption& option);
    static QVariant valueOf(const Field& field);

    QList<Field> fields_;
};

} // namespace corvel
