#pragma once

#include "telmiro/envelope/envelope_layout.h"
#include "telmiro/envelope/envelope_state.h"
#include "telmiro/printjob/print_job.h"

#include <QList>

namespace common {
class Prompter;
class TableDocument;
} // namespace common

namespace telmiro {

// Designer pixels to 0.1 mm: a single-precision factor, product in double precision, truncated and kept
// inside what a page can hold.
inline constexpr float kPrintFactor = 2.65f;
int toPrinterUnits(int pixels);

// One envelope, one job: the six postcode digits in 邮1's font, then each other field in its own font.
// False when the job did not begin or could not be finished.
bool printEnvelopeBody(PrintJob& job, const EnvelopeLayout& layout, const JobSetup& setup);
// The page of a layout: the chosen envelope size, else the chosen paper; the layout's orientation.
JobSetup envelopeSetup(const EnvelopeLayout& layout, bool askFirst);
// 打印信封: the layout's page and orientation, the print dialog first.
bool printEnvelope(PrintJob& job, const EnvelopeLayout& layout);
// One envelope of a batch: the same page and positions as 打印信封, without the dialog, so that one layout
// prints alike both ways.
bool printBatchEnvelope(PrintJob& job, const EnvelopeLayout& layout);

// The batch window's four range choices.
enum class BatchRange {
    Chosen,  // 选定信封: the rows from 编辑框1 to 编辑框7
    All,     // 所有信封: every row of the table
    Current, // 当前信封: the first row of the selection, 编辑框1
    Postcode // 条件选择: every row whose postcode begins with 编辑框3
};

// What the batch window holds when 打印 is pressed.
struct BatchRequest {
    BatchRange range = BatchRange::Chosen;
    QString firstText;      // 编辑框1
    QString lastText;       // 编辑框7
    QString postcodePrefix; // 编辑框3
    bool fixedSender = false;
    QString senderRowText; // 编辑框6
};

// The rows a batch prints, in order, and how many of the rows asked for lie past the table's end.
struct BatchRows {
    QList<int> rows;
    qint64 pastEnd = 0;
};
BatchRows batchRows(const BatchRequest& request, const common::TableDocument& table);

struct BatchOutcome {
    int printed = 0;
    int failed = 0; // jobs the printer refused
    bool cancelled = false;
};

// The one question before a run of several envelopes, naming the rows left out past the table's end.
QString batchQuestion(const BatchRows& rows, int tableRows);
// Said instead when nothing is left to print.
QString nothingToPrint(const BatchRows& rows, int tableRows);
inline const QString kBatchTitle = QStringLiteral("批量打印");

// PrintEnvelopeRange: the rows of the range choice, asked once for a run of several and shown in a
// progress window (取消 stops before the next envelope). The designer's layout ends on the last envelope.
BatchOutcome printEnvelopeRange(const BatchRequest& request, EnvelopeLayout& layout, EnvelopeState& state,
                                const common::TableDocument& table, PrintJob& job,
                                common::Prompter& prompter);

} // namespace telmiro
