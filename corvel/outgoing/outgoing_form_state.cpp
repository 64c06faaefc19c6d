/*
 * Maps each form state to its two button captions and an open flag: registering or modifying shows
 * 保存 on that state's own button and opens the inputs, while viewing locks them.
 */
#include "corvel/outgoing/outgoing_form_state.h"

namespace corvel {

OutgoingFormLook outgoingFormLook(OutgoingFormState state) {
    switch (state) {
    case OutgoingFormState::Register:
        return {kOutgoingSaveCaption, kOutgoingModifyCaption, true};
    case OutgoingFormState::Modify:
        return {kOutgoingRegisterCaption, kOutgoingSaveCaption, true};
    case OutgoingFormState::View:
        break;
    }
    return {kOutgoingRegisterCaption, kOutgoingModifyCaption, false};
}

} // namespace corvel
