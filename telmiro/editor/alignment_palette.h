#pragma once

#include <QFrame>

namespace telmiro {

// 图片框1: nine buttons 图形按钮1 … 图形按钮9 for the text alignments 1 (上左) to 9 (下右).
class AlignmentPalette : public QFrame {
    Q_OBJECT
public:
    explicit AlignmentPalette(QWidget* parent = nullptr);

signals:
    void alignmentChosen(int alignment);
};

} // namespace telmiro
