#pragma once

namespace corvel {

// Why the last statement failed. Unreachable: a database server that cannot be reached, or whose
// connection was lost.
enum class DbError { None, NotOpen, NotADatabase, Busy, Duplicate, Constraint, Unreachable, Other };

} // namespace corvel
