#pragma once

#include "telmiro/envelope/envelope_context.h"
#include "telmiro/envelope/envelope_layout.h"
#include "telmiro/envelope/envelope_state.h"
#include "telmiro/envelope/field_label.h"
#include "telmiro/envelope/layout_operations.h"
#include "telmiro/printjob/calibration.h"

#include <QDialog>
#include <QPrinter>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QToolBar;

namespace common {
class TableDocument;
}

namespace telmiro {

// The envelope designer: the thirteen fields as labels on the envelope canvas, the property panel, the
// template commands and printing. Rules live in layout_operations, envelope_fill, envelope_template and
// envelope_printing; this window binds them to its controls.
class EnvelopeDesigner : public QDialog {
    Q_OBJECT
public:
    EnvelopeDesigner(EnvelopeContext& context, EnvelopeState& state, const common::TableDocument& table,
                     TableCursor cursor, QWidget* parent = nullptr);
    ~EnvelopeDesigner() override;

    EnvelopeLayout& layout() { return layout_; }
    const Selection& selection() const { return selection_; }
    QLabel& fieldLabel(Field field) { return *labels_[size_t(indexOf(field))]; }
    QWidget& client() { return *client_; }

    // Pressing a field's label or its 选择 item.
    void selectField(Field field);
    // The mouse over a field label.
    void refresh(Field hovered);
    // The mouse over the canvas or the handle, or the handle released.
    void resizeSelectedToHandle();
    // Spinners of the geometry boxes (k = 1..4) and of the font boxes.
    void stepGeometryBox(int k, int step);
    void changeFont();
    void showTarget();

    void saveTemplate();
    void loadTemplate();
    void useLastTemplate();
    void printCurrent();
    void openBatch();
    void previous();
    void next();
    void fixSenderByMenu();
    void releaseSender();
    void calibratePrinters();
    // Every label from the layout: geometry, font, colour, border, text.
    void showLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildClient();
    void buildPropertyPanel();
    void buildMenus(QMenuBar* bar);
    void buildToolbar();
    QAction* command(const QString& name, const QString& text, std::function<void()> handler);
    void showField(Field field);
    void showGeometry(const EnvelopeField& field);
    void placeHandle();
    void emptyGeometryBoxes();
    void setTemplateTitle(const QString& path);
    bool fieldMouse(Field field, QEvent* event);
    bool handleMouse(QEvent* event);
    bool panelMouse(QEvent* event);
    QString senderRowText() const;

    EnvelopeContext& context_;
    EnvelopeState& state_;
    const common::TableDocument& table_;
    TableCursor cursor_;
    CalibrationStore calibration_;
    EnvelopeLayout layout_ = initialLayout();
    Selection selection_;
    QPrinter printer_{QPrinter::HighResolution}; // 打印机1

    QWidget* client_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QFrame* canvas_ = nullptr;
    QFrame* handle_ = nullptr;
    QFrame* panel_ = nullptr;
    QLabel* target_ = nullptr;
    std::array<QLineEdit*, 6> boxes_{}; // 编辑框1 … 编辑框6
    std::array<FieldLabel*, kFieldCount> labels_{};
    QComboBox* paper_ = nullptr;
    QComboBox* envelopeSizes_ = nullptr;
    QCheckBox* senderCheck_ = nullptr;
    QLineEdit* senderRow_ = nullptr;
    QAction* portrait_ = nullptr;
    QAction* landscape_ = nullptr;
    QPoint dragOffset_;
    bool dragging_ = false;
};

} // namespace telmiro
