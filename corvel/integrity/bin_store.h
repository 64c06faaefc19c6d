#pragma once

#include "corvel/core/app_state.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvel {

class RegistryDb;

// One entry of the recycle bin as the bin window lists it.
struct BinRecord {
    qint64 id = 0;
    QString table;
    QString number;
    QString title;
    QString reason;
    QString deletedBy;
    QString deletedAt; // storage text
    QString state;     // 在回收站 or 已清除
    QString purgedBy;
    QString purgedAt;
    QStringList edocs;
};

// Where the electronic documents of incoming and outgoing documents are stored.
struct EdocFolders {
    QString incoming;
    QString outgoing;
    QString of(const QString& table) const;
};

// The entries waiting in the bin, and those purged when withPurged, newest first.
std::vector<BinRecord> binRecords(RegistryDb& db, bool withPurged);

enum class BinOutcome { Done, NumberTaken, Gone, Failed };

// Puts a binned document back under its number: an incoming one into its class table when its year is
// the current one (lowering the class's start number by the one its deletion raised), else into the
// past years' table; an outgoing one under its key. Refused (NumberTaken) when the number is stored
// again meanwhile. Its electronic documents come back from the bin folder once the transaction stands.
BinOutcome restoreFromBin(RegistryDb& db, AppState& state, qint64 id, const EdocFolders& folders);

// Purges an entry for good: its row and files are gone, the entry stays as the trace of its number.
BinOutcome purgeFromBin(RegistryDb& db, qint64 id, const EdocFolders& folders);

} // namespace corvel
