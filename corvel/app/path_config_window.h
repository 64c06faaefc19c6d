#pragma once

#include "corvel/core/corvel_context.h"

#include <QDialog>

class QLineEdit;

namespace corvel {

// The two windows that edit NetPeizi.ini: "配置内网数据库" (the shared database file) and
// "配置电子文档路径" (the folder of incoming electronic documents).
enum class PathSetting { SharedDatabase, SharedDocuments };

class PathConfigWindow : public QDialog {
    Q_OBJECT
public:
    PathConfigWindow(CorvelContext& context, PathSetting setting, QWidget* parent = nullptr);

signals:
    // "退出并重启程序": nothing is saved; the program is to start anew.
    void restartRequested();

private:
    void choose();
    void save();

    CorvelContext& context_;
    PathSetting setting_;
    QLineEdit* path_;
    // The stored server address, whose password the box does not show: saved back unless edited.
    QString stored_;
};

} // namespace corvel
