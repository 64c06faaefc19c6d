#pragma once

namespace corvel {

// Why the last statement failed.
enum class DbError { None, NotOpen, NotADatabase, Busy, Duplicate, Constraint, Other };

} // namespace corvel
