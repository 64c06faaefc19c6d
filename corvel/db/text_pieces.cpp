#include "corvel/db/text_pieces.h"

#include <QList>

namespace corvel {

namespace {

// ASCII characters that are not letters or digits split tokens: they move up to this private-use plane.
constexpr uint kEscapeBase = 0xF0000;

bool asciiWord(uint c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

uint folded(uint c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

uint tokenCharacter(uint c) {
    c = folded(c);
    return c < 0x80 && !asciiWord(c) ? c + kEscapeBase : c;
}

QList<uint> tokenCharacters(const QString& text) {
    QList<uint> out = text.toUcs4();
    for (uint& c : out)
        c = tokenCharacter(c);
    return out;
}

// Characters that another text may share in escaped form: a match on them needs a recheck.
bool ambiguous(uint c) {
    return tokenCharacter(c) >= kEscapeBase && tokenCharacter(c) < kEscapeBase + 0x80;
}

QString piecesOf(const QList<uint>& chars) {
    QString out;
    for (qsizetype i = 0; i + 1 < chars.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        const uint pair[2] = {chars[i], chars[i + 1]};
        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(pair), 2);
    }
    return out;
}

} // namespace

QString textPieces(const QString& text) {
    return piecesOf(tokenCharacters(text));
}

QString packPieces(const QString& pieces) {
    const QList<uint> chars = pieces.toUcs4();
    QList<uint> packed;
    // "ab bc cd": every third character after the first two is the next one of the text.
    for (qsizetype i = 0; i < chars.size(); ++i)
        if (i < 2 || i % 3 == 1)
            packed << chars[i];
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(packed.constData()), packed.size());
}

QString unpackPieces(const QString& packed) {
    return piecesOf(packed.toUcs4());
}

std::optional<PiecesMatch> piecesMatch(const QString& likePart) {
    PiecesMatch match;
    match.exact = true;
    QStringList phrases;
    QList<uint> run;
    const auto endRun = [&] {
        if (run.size() >= 2)
            phrases << QLatin1Char('"') + piecesOf(run) + QLatin1Char('"');
        else if (!run.isEmpty())
            match.exact = false;
        run.clear();
    };
    for (const uint c : likePart.toUcs4()) {
        if (c == '%' || c == '_') {
            match.exact = false;
            endRun();
            continue;
        }
        if (ambiguous(c))
            match.exact = false;
        run << tokenCharacter(c);
    }
    endRun();
    if (phrases.isEmpty())
        return std::nullopt;
    // Two phrases match in any order and place: only the pattern itself decides.
    if (phrases.size() > 1)
        match.exact = false;
    match.expression = phrases.join(QLatin1Char(' '));
    return match;
}

} // namespace corvel
