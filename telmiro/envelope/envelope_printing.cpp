/*
 * Prints envelopes from a layout and runs the batch window's range printing. A field's pixel
 * geometry becomes printer units through toPrinterUnits, and printEnvelopeBody writes all thirteen
 * texts as one job. A batch works in this order: batchRows picks the rows, the user is asked once,
 * a progress window is shown, and then for each row the shared layout and EnvelopeState are
 * refilled through fillEnvelopeFromRow before that envelope prints without a dialog. Because the
 * designer's own layout and state are filled for each envelope, they end on the last row handled.
 */
#include "telmiro/envelope/envelope_printing.h"

#include "common/platform/prompter.h"
#include "common/table/table_document.h"
#include "common/text/number_text.h"
#include "telmiro/envelope/envelope_fill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace telmiro {

namespace {
const QString kJobName = QStringLiteral("信封");

// Far beyond any paper (10 m), and far from int's limits whatever a calibration adds.
constexpr double kMaxPageUnits = 100000;

// The whole part from truncateToWhole is clamped into int, so a huge typed row number cannot
// overflow the cast.
int rowAt(double row) {
    return int(std::clamp<std::int64_t>(common::truncateToWhole(row), INT_MIN, INT_MAX));
}

void fillForBatch(const BatchRequest& request, EnvelopeLayout& layout, EnvelopeState& state,
                  const common::TableDocument& table, int row) {
    // The batch window's fixed-sender choice and row replace the designer's values for each
    // envelope and are still in EnvelopeState after the batch.
    state.fixedSender = request.fixedSender;
    if (request.fixedSender)
        state.fixedSenderRow = rowAt(common::numberOf(request.senderRowText));
    // currentRow follows the batch, so the designer's 上一封信 and 下一封信 go on from the last printed
    // row.
    state.currentRow = row;
    fillEnvelopeFromRow(layout, state, table, row, request.senderRowText);
}

// A false print counts as failed only when job.failed() says so; any other false result is counted
// nowhere.
void count(BatchOutcome& outcome, PrintJob& job, bool printed) {
    if (printed)
        ++outcome.printed;
    else if (job.failed())
        ++outcome.failed;
}
} // namespace

int toPrinterUnits(int pixels) {
    // The product is truncated, then clamped to ±kMaxPageUnits. For example, left 44 gives 44 ×
    // 2.65f ≈ 116.6, which becomes 116.
    return int(std::clamp(std::trunc(double(pixels) * double(kPrintFactor)), -kMaxPageUnits, kMaxPageUnits));
}

bool printEnvelopeBody(PrintJob& job, const EnvelopeLayout& layout, const JobSetup& setup) {
    if (!job.begin(setup))
        return false;
    const auto write = [&](const EnvelopeField& f) {
        job.setColor(f.color);
        job.text(toPrinterUnits(f.left), toPrinterUnits(f.top), f.text);
    };
    // All six postcode boxes print in 邮1's font, set once; their own font fields are not read
    // here.
    job.setFont(toQFont(layout[Field::Post1].font));
    for (int k = 1; k <= kPostcodeBoxes; ++k)
        write(layout[postcodeBox(k)]);
    // The fields from Address1 through SenderPostcode each set their own font before being
    // written.
    for (int i = kPostcodeBoxes; i < kFieldCount; ++i) {
        const EnvelopeField& f = layout[fieldAt(i)];
        job.setFont(toQFont(f.font));
        write(f);
    }
    return job.end();
}

JobSetup envelopeSetup(const EnvelopeLayout& layout, bool askFirst) {
    // With no page, the paper code decides the page size; askFirst shows the print dialog only for
    // a single 打印信封.
    JobSetup setup{kJobName, layout.paperCode, std::nullopt, layout.landscape, askFirst};
    if (layout.envelopeSize > 0)
        setup.page = envelopePage(layout.envelopeSize);
    return setup;
}

bool printEnvelope(PrintJob& job, const EnvelopeLayout& layout) {
    return printEnvelopeBody(job, layout, envelopeSetup(layout, true));
}

bool printBatchEnvelope(PrintJob& job, const EnvelopeLayout& layout) {
    return printEnvelopeBody(job, layout, envelopeSetup(layout, false));
}

BatchRows batchRows(const BatchRequest& request, const common::TableDocument& table) {
    const int tableRows = table.rowCount();
    BatchRows chosen;
    // The lower bound is at least 1 and the upper bound is cut at tableRows. pastEnd counts the
    // asked rows above max(first − 1, tableRows), never below 0. With 10 rows, 3 to 12 gives rows
    // 3…10 and pastEnd 2; 15 to 20 gives no rows and pastEnd 6; 8 to 5 gives neither.
    const auto span = [&](double from, double to) {
        const std::int64_t first = std::max<std::int64_t>(1, common::truncateToWhole(from));
        const std::int64_t last = common::truncateToWhole(to);
        for (std::int64_t row = first; row <= std::min<std::int64_t>(last, tableRows); ++row)
            chosen.rows.append(int(row));
        chosen.pastEnd = std::max<std::int64_t>(0, last - std::max<std::int64_t>(first - 1, tableRows));
    };
    const double from = common::numberOf(request.firstText);
    switch (request.range) {
    case BatchRange::Chosen:
        span(from, common::numberOf(request.lastText));
        break;
    case BatchRange::All:
        span(1, tableRows);
        break;
    // Current is a one-row span; a row of 0 or less gives no rows and pastEnd 0.
    case BatchRange::Current:
        span(from, from);
        break;
    // Rows are matched on their trimmed postcode column, in table order, and may be scattered.
    // This case never sets pastEnd.
    case BatchRange::Postcode: {
        const QString prefix = request.postcodePrefix.trimmed();
        for (int row = 1; row <= tableRows; ++row)
            if (table.text(row, kPostcodeColumn).trimmed().startsWith(prefix))
                chosen.rows.append(row);
        break;
    }
    }
    return chosen;
}

QString batchQuestion(const BatchRows& rows, int tableRows) {
    // rows must not be empty, since first() and last() are read; printEnvelopeRange calls this
    // only when total > 0. For a postcode choice the text names the first and last matches only.
    QString text = QStringLiteral("将打印 %1 封信封（第 %2 行到第 %3 行）。")
                       .arg(rows.rows.size())
                       .arg(rows.rows.first())
                       .arg(rows.rows.last());
    if (rows.pastEnd > 0)
        text += QStringLiteral("\n表格只有 %1 行，其后的 %2 封不打印。").arg(tableRows).arg(rows.pastEnd);
    return text + QStringLiteral("\n开始打印吗？");
}

QString nothingToPrint(const BatchRows& rows, int tableRows) {
    if (rows.pastEnd > 0)
        return QStringLiteral("没有可打印的信封：所选的行都在表格之外（表格只有 %1 行）。").arg(tableRows);
    return QStringLiteral("没有可打印的信封。");
}

BatchOutcome printEnvelopeRange(const BatchRequest& request, EnvelopeLayout& layout, EnvelopeState& state,
                                const common::TableDocument& table, PrintJob& job,
                                common::Prompter& prompter) {
    BatchOutcome outcome;
    const BatchRows chosen = batchRows(request, table);
    const int total = int(chosen.rows.size());
    if (total == 0) {
        // A reversed range asks for nothing, as before; rows past the end or no match are said.
        if (chosen.pastEnd > 0 || request.range == BatchRange::Postcode)
            prompter.message(nothingToPrint(chosen, table.rowCount()), kBatchTitle,
                             common::MessageIcon::Warning);
        return outcome;
    }
    // A single envelope inside the table prints without a question; one with rows past the end
    // still asks.
    if ((total > 1 || chosen.pastEnd > 0) &&
        !prompter.askYesNo(batchQuestion(chosen, table.rowCount()), kBatchTitle)) {
        outcome.cancelled = true;
        return outcome;
    }
    // The cancellable progress window appears only for several envelopes. It is checked before
    // each envelope, so a cancel keeps the counts of envelopes already printed.
    const std::unique_ptr<common::Progress> progress =
        total > 1 ? prompter.showProgress(QStringLiteral("正在打印信封…"), kBatchTitle, total, true)
                  : std::make_unique<common::NoProgress>();
    for (int i = 0; i < total; ++i) {
        if (!progress->advance(i)) {
            outcome.cancelled = true;
            break;
        }
        // Filling comes before printing because printBatchEnvelope reads the layout as it stands.
        fillForBatch(request, layout, state, table, chosen.rows[i]);
        count(outcome, job, printBatchEnvelope(job, layout));
    }
    return outcome;
}

} // namespace telmiro
