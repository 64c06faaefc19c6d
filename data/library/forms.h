#pragma once

#include "form_layout.h"

#include <QList>
#include <QString>

namespace telmiro_library {

// The overlay mark colour of the shipped forms: a light yellow.
inline constexpr QRgb kMarkColor = 0xffffc0;

// One shipped form: its category, name, file name in 数据/模板, description and layout.
struct ShippedForm {
    QString category;
    QString name;
    QString fileName;
    QString description;
    QList<FormRow> rows;
};

// The categories in tree order, and every form.
QStringList shippedCategories();
QList<ShippedForm> shippedForms();

} // namespace telmiro_library
