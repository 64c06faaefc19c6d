#pragma once

#include <QString>

namespace corvel {

// The registration form's states; its captions and field flags follow from the state alone.
enum class FormState { Browse, Registering, Modifying };

struct FormLook {
    QString registerCaption; // 按钮登记
    QString modifyCaption;   // 按钮修改
    bool editable;           // text boxes writable, combo and date boxes enabled
};

FormLook formLook(FormState state);

// What a click on 按钮登记 or 按钮修改 does in a state.
enum class RegisterStep { Start, Save };
enum class ModifyStep { Confirm, Save };

RegisterStep registerStepIn(FormState state);
ModifyStep modifyStepIn(FormState state);

inline const QString kRegisterCaption = QStringLiteral("登记文件");
inline const QString kModifyCaption = QStringLiteral("修改补充");
inline const QString kSaveCaption = QStringLiteral("保存");

} // namespace corvel
