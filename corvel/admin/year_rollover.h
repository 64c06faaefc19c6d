#pragma once

#include <QString>

namespace corvel {

struct AppState;
struct CorvelContext;

// The base information typed for the new year.
struct NewYear {
    QString unitName;
    QString year;
    QString handlingStart;
    QString readingStart;
    QString activityStart;
};

enum class RolloverOutcome { Declined, Failed, Done };

// Asks, takes a verified backup of the open registry, then in one transaction copies the year's
// incoming documents to 历史收文, empties the three class tables and writes the new base information.
// Any failure leaves the registry as it was. On success the state holds the new base information;
// the caller restarts the program.
RolloverOutcome startNewYear(CorvelContext& context, AppState& state, bool armed, const NewYear& values);

} // namespace corvel
