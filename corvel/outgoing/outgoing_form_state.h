#pragma once

#include <QString>

namespace corvel {

// The outgoing form's states; the captions of 按钮登记1 and 按钮修改1 and the locks follow from the state.
enum class OutgoingFormState { View, Register, Modify };

struct OutgoingFormLook {
    QString registerCaption; // 按钮登记1
    QString modifyCaption;   // 按钮修改1
    bool open;               // the locked inputs writable and their combo boxes enabled
};

OutgoingFormLook outgoingFormLook(OutgoingFormState state);

inline const QString kOutgoingRegisterCaption = QStringLiteral("登记");
inline const QString kOutgoingModifyCaption = QStringLiteral("修改");
inline const QString kOutgoingSaveCaption = QStringLiteral("保存");

} // namespace corvel
