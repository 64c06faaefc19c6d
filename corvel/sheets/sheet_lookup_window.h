#pragma once

#include "common/table/table_document.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/widgets/incoming_classes.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace common {
class GridView;
}

namespace corvel {

class ListGrid;

// The window "打印单查询": finds this year's printed processing sheets by their number, redraws the
// picked one on its template and prints it again.
class SheetLookupWindow : public QDialog {
    Q_OBJECT
public:
    SheetLookupWindow(CorvelContext& context, const AppState& state, QWidget* parent = nullptr);

    void selectLookupClass(IncomingClassId id);
    void searchSheetNumbers();
    void showFoundSheet();
    void printSheet();

private:
    QWidget* buildConditions();
    void openSheetLookup();
    void showHint(IncomingClassId id);
    void loadTemplate(const QString& fileName);
    void showNumbers(const QStringList& numbers);
    IncomingClassId checkedClass() const;

    CorvelContext& context_;
    const AppState& state_;
    IncomingClassId class_ = IncomingClassId::Handling;
    QString table_;
    common::TableDocument template_;
    common::TableDocument sheet_;
    QButtonGroup* classes_;
    QLineEdit* search_;
    QLabel* hint_;
    QSpinBox* zoom_;
    ListGrid* results_;
    common::GridView* view_;
};

} // namespace corvel
