#pragma once

#include "corvel/outgoing/outgoing_record.h"

#include <optional>

namespace corvel {

// The boxes a refused registration hands the focus to.
enum class OutgoingField { None, Signer, Scope, Copies, DocNumber, Title };

struct OutgoingRefusal {
    QString message;
    OutgoingField focus;
};

// The first reason a new outgoing document cannot be saved, checked in the order the clerk fills the
// form. Empty means no characters at all: a box holding spaces passes.
std::optional<OutgoingRefusal> registrationRefusal(const OutgoingRecord& record, bool departmentChosen);

} // namespace corvel
