#include "corvel/db/server_dialect.h"

#include <algorithm>
#include <vector>

namespace corvel {

namespace {

enum class Kind { Space, Word, Quoted, Placeholder, Concat, Open, Close, Other };

struct Token {
    Kind kind;
    QString text;
};

bool wordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() > 0x7f;
}

// Splits the text so that every character belongs to exactly one token.
std::vector<Token> tokens(const QString& sql) {
    std::vector<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        Kind kind = Kind::Other;
        if (c.isSpace()) {
            while (end < n && sql[end].isSpace())
                ++end;
            kind = Kind::Space;
        } else if (c == QLatin1Char('-') && end < n && sql[end] == QLatin1Char('-')) {
            while (end < n && sql[end] != QLatin1Char('\n'))
                ++end;
            kind = Kind::Space;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is part of the text; it reads as a close and a reopen.
            while (end < n) {
                if (sql[end] == c && !(end + 1 < n && sql[end + 1] == c)) {
                    ++end;
                    break;
                }
                end += sql[end] == c ? 2 : 1;
            }
            kind = Kind::Quoted;
        } else if (c == QLatin1Char('?')) {
            kind = Kind::Placeholder;
        } else if (c == QLatin1Char('|') && end < n && sql[end] == QLatin1Char('|')) {
            ++end;
            kind = Kind::Concat;
        } else if (c == QLatin1Char('(')) {
            kind = Kind::Open;
        } else if (c == QLatin1Char(')')) {
            kind = Kind::Close;
        } else if (wordChar(c)) {
            while (end < n && (wordChar(sql[end]) || sql[end] == QLatin1Char('.')))
                ++end;
            kind = Kind::Word;
        }
        out.push_back({kind, sql.mid(i, end - i)});
        i = end;
    }
    return out;
}

bool isWord(const Token& token, const char* word) {
    return token.kind == Kind::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::size_t skipSpace(const std::vector<Token>& t, std::size_t i) {
    while (i < t.size() && t[i].kind == Kind::Space)
        ++i;
    return i;
}

// The end of one operand of a pattern: a text, a placeholder, a name or number, or a bracketed group.
std::size_t operandEnd(const std::vector<Token>& t, std::size_t i) {
    if (i >= t.size())
        return 0;
    switch (t[i].kind) {
    case Kind::Quoted:
    case Kind::Placeholder:
    case Kind::Word:
        return i + 1;
    case Kind::Open: {
        int depth = 0;
        for (; i < t.size(); ++i) {
            depth += t[i].kind == Kind::Open ? 1 : t[i].kind == Kind::Close ? -1 : 0;
            if (depth == 0)
                return i + 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

// Where an escape clause goes after the pattern that starts at i (operands joined by ||); 0 when the
// pattern has another form or already names its escape character.
std::size_t patternEnd(const std::vector<Token>& t, std::size_t i) {
    std::size_t end = operandEnd(t, skipSpace(t, i));
    while (end) {
        const std::size_t next = skipSpace(t, end);
        if (next >= t.size() || t[next].kind != Kind::Concat)
            break;
        end = operandEnd(t, skipSpace(t, next + 1));
    }
    if (!end)
        return 0;
    const std::size_t after = skipSpace(t, end);
    return after < t.size() && isWord(t[after], "escape") ? 0 : end;
}

// Words that may follow a subquery in a from clause without being its alias.
bool followsWithoutAlias(const Token& token) {
    static const char* const words[] = {"union",   "where", "order",  "group",  "limit",     "offset",
                                        "join",    "left",  "right",  "inner",  "full",      "cross",
                                        "natural", "on",    "having", "except", "intersect", "window",
                                        "fetch",   "for",   "using"};
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return isWord(token, w); });
}

// Where a subquery of a from clause without alias ends: the server wants a name for it.
std::size_t unnamedSubqueryEnd(const std::vector<Token>& t, std::size_t from) {
    const std::size_t open = skipSpace(t, from + 1);
    if (open >= t.size() || t[open].kind != Kind::Open)
        return 0;
    const std::size_t end = operandEnd(t, open);
    if (!end)
        return 0;
    const std::size_t next = skipSpace(t, end);
    const bool named = next < t.size() && t[next].kind == Kind::Word && !followsWithoutAlias(t[next]);
    return named ? 0 : end;
}

} // namespace

ServerStatement serverStatement(const QString& sql) {
    const std::vector<Token> t = tokens(sql);
    // Text inserted before a token: " escape ''" after a pattern, an alias after an unnamed subquery.
    std::vector<std::pair<std::size_t, QString>> inserts;
    int subqueries = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (isWord(t[i], "like")) {
            if (const std::size_t end = patternEnd(t, i + 1))
                inserts.emplace_back(end, QStringLiteral(" escape ''"));
        } else if (isWord(t[i], "from") || isWord(t[i], "join")) {
            if (const std::size_t end = unnamedSubqueryEnd(t, i))
                inserts.emplace_back(end, QStringLiteral(" as corvel_subquery_%1").arg(++subqueries));
        }
    }
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ServerStatement out;
    std::size_t next = 0;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        for (; next < inserts.size() && inserts[next].first == i; ++next)
            out.text += inserts[next].second;
        if (i == t.size())
            break;
        if (t[i].kind == Kind::Placeholder)
            out.text += QLatin1Char('$') + QString::number(++out.parameters);
        else if (isWord(t[i], "like"))
            out.text += QStringLiteral("ilike");
        else
            out.text += t[i].text;
    }
    return out;
}

} // namespace corvel
