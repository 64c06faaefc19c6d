#pragma once

#include "common/platform/program_dir.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace corvel {

class RegistryDb;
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

enum class RolloverOutcome { Declined, Refused, Cancelled, BackupFailed, Failed, Done };

// Why the new year's values would make wrong numbers, empty when they are sound: the year has four
// digits and comes after the registry's year, each start number is a whole number from 1 to 9999 (a
// sequence has four digits).
QString newYearRefusal(const AppState& state, const NewYear& values);

// The points the rollover passes, in order. All but Committed come before anything is final.
enum class RolloverStage { BackedUp, HistoryCopied, TablesCleared, BaseInfoWritten, Committed };
inline constexpr int kRolloverStages = 5;

// Told of each stage reached; false asks to stop, which rolls back unless the stage is Committed.
using RolloverStageHook = std::function<bool(RolloverStage)>;

// Refuses values newYearRefusal refuses; otherwise takes a verified backup of the open registry, then in
// one transaction copies the year's incoming documents to 历史收文, empties the three class tables and
// writes the new base information. Any failure or stop before the commit leaves the registry as it was
// (the backup stays).
RolloverOutcome rollOverYear(RegistryDb& db, const common::ProgramDir& dir, const QString& password,
                             const AppState& state, const NewYear& values, const QDateTime& now,
                             const RolloverStageHook& stage);

// Asks, rolls over with a progress window, reports the outcome and on success loads the new base
// information into the state; the caller restarts the program.
RolloverOutcome startNewYear(CorvelContext& context, AppState& state, bool armed, const NewYear& values);

} // namespace corvel
