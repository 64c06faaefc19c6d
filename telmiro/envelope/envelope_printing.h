#pragma once

#include "telmiro/envelope/envelope_layout.h"
#include "telmiro/envelope/envelope_state.h"
#include "telmiro/printjob/print_job.h"

namespace common {
class Prompter;
class TableDocument;
} // namespace common

namespace telmiro {

// Designer pixels to 0.1 mm: single-precision factors, product in double precision, truncated.
inline constexpr float kSingleFactor = 2.65f;
inline constexpr float kBatchFactor = 2.6f;
int toPrinterUnits(int pixels, float factor);

// One envelope, one job: the six postcode digits in 邮1's font, then each other field in its own font.
// False when the job did not begin or could not be finished.
bool printEnvelopeBody(PrintJob& job, const EnvelopeLayout& layout, const JobSetup& setup, float factor);
// 打印信封: the layout's paper and orientation, the print dialog first.
bool printEnvelope(PrintJob& job, const EnvelopeLayout& layout);
// One envelope of a batch: the printer's paper, landscape, no dialog.
bool printBatchEnvelope(PrintJob& job, const EnvelopeLayout& layout);

// What the batch window holds when 打印 is pressed.
struct BatchRequest {
    QString firstText; // 编辑框1
    QString lastText;  // 编辑框7
    bool fixedSender = false;
    QString senderRowText; // 编辑框6
};

// Told before every envelope of a run of several; false stops the run (the user cancelled).
class BatchProgress {
public:
    virtual ~BatchProgress() = default;
    virtual bool step(int done, int total) = 0;
    virtual void finish() = 0;
};

struct BatchOutcome {
    int printed = 0;
    int failed = 0; // jobs the printer refused
    bool cancelled = false;
};

// The message shown before envelope i of a run from the row typed as firstText.
QString batchMessage(int i, const QString& firstText, double from);

// PrintEnvelopeRange: one envelope without a message when both texts are equal, else the rows from the
// first to the last, each announced by a message box. The designer's layout ends on the last envelope.
BatchOutcome printEnvelopeRange(const BatchRequest& request, EnvelopeLayout& layout, EnvelopeState& state,
                                const common::TableDocument& table, PrintJob& job, common::Prompter& prompter,
                                BatchProgress& progress);

} // namespace telmiro
