#pragma once

#include "corvel/core/app_state.h"
#include "corvel/incoming/numbering.h"

#include <utility>

namespace corvel {

// The start number of a class as loaded from 基础信息.
inline const QString& startNumberOf(const AppState& state, IncomingClassId id) {
    switch (id) {
    case IncomingClassId::Reading:
        return state.readingStart;
    case IncomingClassId::Activity:
        return state.activityStart;
    case IncomingClassId::Handling:
        break;
    }
    return state.handlingStart;
}

inline QString& startNumberOf(AppState& state, IncomingClassId id) {
    return const_cast<QString&>(startNumberOf(std::as_const(state), id));
}

} // namespace corvel
