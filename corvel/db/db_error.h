#pragma once

namespace corvel {

// Why the last statement failed. Unreachable: a database server that cannot be reached, or whose
// connection was lost. OutcomeUnknown: a commit was sent and the connection lost before its answer, and
// the server could not be asked since. NoFreeConnection: the server refused a new connection because all
// of its connections are in use.
enum class DbError {
    None,
    NotOpen,
    NotADatabase,
    Busy,
    Duplicate,
    Constraint,
    Unreachable,
    Other,
    OutcomeUnknown,
    NoFreeConnection
};

} // namespace corvel
