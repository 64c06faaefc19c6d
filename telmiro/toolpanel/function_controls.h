#pragma once

#include "telmiro/functions/function_list.h"

#include <QObject>

class QAction;
class QListWidget;
class QPushButton;
class QToolBar;
class QWidget;

namespace telmiro {

// The function mode's controls on the panel: the list 选择列表框1 (one entry ticked, the selected one),
// the toolbar 工具条1 with the direction and scope toggles, and "作用于Telmiro" (按钮3).
class FunctionControls : public QObject {
    Q_OBJECT
public:
    explicit FunctionControls(QWidget* panel);

    QListWidget* list() const { return list_; }
    QToolBar* toolbar() const { return toolbar_; }
    QPushButton* applyButton() const { return apply_; }

    Calculation calculation() const;
    Direction direction() const { return direction_; }
    Scope scope() const { return scope_; }
    // 纵向 and 选区, with their buttons shown pressed.
    void reset();

signals:
    void applyRequested(Calculation calculation, Direction direction, Scope scope);

private:
    QAction* toggle(const QString& text, const QString& shown, const QString& statusTip,
                    const std::function<void()>& chosen);
    void tickOnly(int row);

    QListWidget* list_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QPushButton* apply_ = nullptr;
    QAction* vertical_ = nullptr;
    QAction* selection_ = nullptr;
    Direction direction_ = Direction::Vertical;
    Scope scope_ = Scope::Selection;
};

} // namespace telmiro
