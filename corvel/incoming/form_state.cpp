/*
 * Derives what the registration form's state decides. In Registering the register button reads 保存
 * and saves, and in Modifying the modify button does. Only those two states make the fields
 * editable.
 */
#include "corvel/incoming/form_state.h"

namespace corvel {

FormLook formLook(FormState state) {
    switch (state) {
    case FormState::Registering:
        return {kSaveCaption, kModifyCaption, true};
    case FormState::Modifying:
        return {kRegisterCaption, kSaveCaption, true};
    case FormState::Browse:
        break;
    }
    return {kRegisterCaption, kModifyCaption, false};
}

RegisterStep registerStepIn(FormState state) {
    return state == FormState::Registering ? RegisterStep::Save : RegisterStep::Start;
}

ModifyStep modifyStepIn(FormState state) {
    return state == FormState::Modifying ? ModifyStep::Save : ModifyStep::Confirm;
}

} // namespace corvel
