/*
 * Builds the about dialog: a fixed 128 by 128 picture loaded from picturePath on the left, a
 * wrapping description beside it, and a default 返回 button that accepts the dialog.
 */
#include "about_window.h"

#include "telmiro/editor/editor_titles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace telmiro {

AboutWindow::AboutWindow(const QString& picturePath, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("关于窗口"));
    setWindowTitle(QStringLiteral("关于 - ") + kProductName);

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("关于图片框"));
    picture->setPixmap(QPixmap(picturePath));
    picture->setFixedSize(128, 128);
    picture->setScaledContents(true);

    auto* note = new QLabel(
        kProductName +
        QStringLiteral("\n\n一个表格编辑器：建立、打开、编辑和打印表格文件（.grd），"
                       "这些表格也是公文登记程序打印处理单所用的模板。\n"
                       "它还能按表格的行打印信封，把表单套打到印好的票据上，并带有计算器、万年历和字符集转换"
                       "等小工具。\n\n"
                       "本程序最初为单位收发文工作中的表格和信封打印而编写，后来逐步增加了数据库查看、"
                       "累加计算和表单面板等功能。"));
    note->setObjectName(QStringLiteral("关于说明标签"));
    note->setWordWrap(true);
    note->setMinimumWidth(360);

    auto* back = new QPushButton(QStringLiteral("返回"));
    back->setObjectName(QStringLiteral("返回按钮"));
    back->setDefault(true);
    // As the default button, 返回 is also triggered by Enter.
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto* content = new QHBoxLayout;
    // The picture stays at the top while the note, with stretch 1, takes the spare width; its 360
    // minimum keeps wrapped lines from growing too narrow.
    content->addWidget(picture, 0, Qt::AlignTop);
    content->addWidget(note, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addWidget(back, 0, Qt::AlignRight);
}

} // namespace telmiro
