#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace telmiro {

// A status bar of numbered panes, labels named "<bar>面板<n>" from 0, placed side by side at the widths
// given; panes without a width share what is left.
class StatusPanes : public QFrame {
    Q_OBJECT
public:
    StatusPanes(const QString& name, int panes, QWidget* parent = nullptr);

    QLabel* pane(int index) const { return panes_.value(index); }
    QString text(int index) const;
    void setText(int index, const QString& text);
    void setWidths(const QList<int>& widths);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanes();

    QList<QLabel*> panes_;
    QList<int> widths_;
};

// 状态条2's pane widths for a client width: counted from the last pane, the first one takes the rest.
QList<int> cellBarWidths(int clientWidth);

} // namespace telmiro
