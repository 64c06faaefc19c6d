#pragma once

#include <QString>
#include <optional>

namespace corvel {

// The overlapping two-character pieces that the past-years index keeps of a text, so that a substring
// test finds its candidates in the index. Pieces are written as tokens the engine's simple tokenizer
// keeps whole: ASCII letters folded to lower case as LIKE folds them, other ASCII characters moved into a
// private-use plane, pieces separated by spaces.
QString textPieces(const QString& text);

// The stored form of a pieces text, as short as the folded text itself, and its inverse.
QString packPieces(const QString& pieces);
QString unpackPieces(const QString& packed);

// How the index answers "column like '%' || part || '%'": a match expression that every matching text
// satisfies (a phrase of pieces for each run of two or more characters between wildcards), and whether it
// is the substring test itself, so that no recheck is needed. Nullopt: no run is long enough, scan.
struct PiecesMatch {
    QString expression;
    bool exact = false;
};
std::optional<PiecesMatch> piecesMatch(const QString& likePart);

} // namespace corvel
