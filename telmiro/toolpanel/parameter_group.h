#pragma once

#include "telmiro/toolpanel/template_record.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telmiro {

// 分组框1, the parameters of the template in hand: category, name, header, initial number, source path
// with its "…" button, the print parameters and the description, and "修改保存模板参数".
class ParameterGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ParameterGroup(QWidget* parent = nullptr);

    void setCategories(const QStringList& categories);
    // Shows a record: the category when the list has it, the scale when an entry matches (else the list
    // stays as it is).
    void showRecord(const TemplateRecord& record);
    // The record the fields describe; field 6 and the mark colour are not the panel's.
    TemplateRecord typedRecord() const;
    QString templatePath() const;
    void setTemplatePath(const QString& path);

signals:
    void chooseFileRequested();
    void saveRequested();

private:
    QLineEdit* edit(const QString& name, const QString& text = {});

    QComboBox* category_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* header_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* path_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* scale_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QLineEdit* top_ = nullptr;
    QLineEdit* bottom_ = nullptr;
    QLineEdit* left_ = nullptr;
    QLineEdit* right_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
};

} // namespace telmiro
