#pragma once

#include <QGroupBox>
#include <QRgb>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telmiro {

// 分组框2, overlay and full printing: 预览, 自动保存, the copies box with its spinner, the mark colour,
// "套打打印", "完整打印", the alignment test print (打印机校准) and the note 标签20.
class PrintGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PrintGroup(QWidget* parent = nullptr);

    bool preview() const;
    bool autoSave() const;
    QString copies() const;
    QRgb markColor() const { return mark_; }
    void setMarkColor(QRgb color);
    void showNote();

signals:
    void overlayRequested();
    void fullRequested();
    void calibrationRequested();
    void colorRequested();

private:
    void step(bool up);

    QCheckBox* preview_ = nullptr;
    QCheckBox* autoSave_ = nullptr;
    QLineEdit* copies_ = nullptr;
    QPushButton* color_ = nullptr;
    QLabel* note_ = nullptr;
    QRgb mark_ = 0;
};

} // namespace telmiro
