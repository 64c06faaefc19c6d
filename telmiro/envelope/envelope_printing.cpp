#include "telmiro/envelope/envelope_printing.h"

#include "common/platform/prompter.h"
#include "common/text/number_text.h"
#include "telmiro/envelope/envelope_fill.h"

#include <algorithm>
#include <climits>

namespace telmiro {

namespace {
const QString kJobName = QStringLiteral("信封");

int rowAt(double row) {
    return int(std::clamp<std::int64_t>(common::truncateToWhole(row), INT_MIN, INT_MAX));
}

void fillForBatch(const BatchRequest& request, EnvelopeLayout& layout, EnvelopeState& state,
                  const common::TableDocument& table, int row) {
    state.fixedSender = request.fixedSender;
    if (request.fixedSender)
        state.fixedSenderRow = rowAt(common::numberOf(request.senderRowText));
    state.currentRow = row;
    fillEnvelopeFromRow(layout, state, table, row, request.senderRowText);
}

void count(BatchOutcome& outcome, PrintJob& job, bool printed) {
    if (printed)
        ++outcome.printed;
    else if (job.failed())
        ++outcome.failed;
}
} // namespace

int toPrinterUnits(int pixels, float factor) {
    return rowAt(double(pixels) * double(factor));
}

bool printEnvelopeBody(PrintJob& job, const EnvelopeLayout& layout, const JobSetup& setup, float factor) {
    if (!job.begin(setup))
        return false;
    const auto write = [&](const EnvelopeField& f) {
        job.text(toPrinterUnits(f.left, factor), toPrinterUnits(f.top, factor), f.text);
    };
    job.setFont(toQFont(layout[Field::Post1].font));
    for (int k = 1; k <= kPostcodeBoxes; ++k)
        write(layout[postcodeBox(k)]);
    for (int i = kPostcodeBoxes; i < kFieldCount; ++i) {
        const EnvelopeField& f = layout[fieldAt(i)];
        job.setFont(toQFont(f.font));
        write(f);
    }
    return job.end();
}

bool printEnvelope(PrintJob& job, const EnvelopeLayout& layout) {
    return printEnvelopeBody(job, layout, {kJobName, layout.paperCode, layout.landscape, true},
                             kSingleFactor);
}

bool printBatchEnvelope(PrintJob& job, const EnvelopeLayout& layout) {
    return printEnvelopeBody(job, layout, {kJobName, 0, true, false}, kBatchFactor);
}

QString batchMessage(int i, const QString& firstText, double from) {
    return QStringLiteral("计数=") + QString::number(i) + QStringLiteral("    起始数=") + firstText +
           QStringLiteral("    记录数=") + common::doubleText(i + from - 1);
}

BatchOutcome printEnvelopeRange(const BatchRequest& request, EnvelopeLayout& layout, EnvelopeState& state,
                                const common::TableDocument& table, PrintJob& job, common::Prompter& prompter,
                                BatchProgress& progress) {
    BatchOutcome outcome;
    const double from = common::numberOf(request.firstText);
    if (request.firstText == request.lastText) {
        fillForBatch(request, layout, state, table, rowAt(from));
        count(outcome, job, printBatchEnvelope(job, layout));
        return outcome;
    }
    const double to = common::numberOf(request.lastText);
    const int total = rowAt(to - from + 1);
    state.currentRow = rowAt(from);
    const auto stopped = [&](int i) {
        outcome.cancelled = !progress.step(i - 1, total);
        return outcome.cancelled;
    };
    for (int i = 1; i <= total; ++i) {
        if (stopped(i))
            break;
        prompter.message(batchMessage(i, request.firstText, from));
        // Cancelling while the message was shown stops before this envelope.
        if (stopped(i))
            break;
        fillForBatch(request, layout, state, table, rowAt(i + from - 1));
        count(outcome, job, printBatchEnvelope(job, layout));
    }
    if (total > 0)
        progress.finish();
    return outcome;
}

} // namespace telmiro
