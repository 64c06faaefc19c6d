#pragma once

#include <QString>

namespace corvel {

// A statement of the registry's SQL as the database server runs it with the same effect: "?" placeholders
// numbered ($1, $2, …), every "like" made the file engine's (ASCII case folded: ilike, on columns of code
// point order; no escape character: escape '') and a name for every subquery in a from clause, which the
// server requires. Quoted text, quoted names and comments stay untouched.
struct ServerStatement {
    QString text;
    int parameters = 0;
};
ServerStatement serverStatement(const QString& sql);

} // namespace corvel
