/*
 * Copies one table row into the layout's texts: the recipient postcode one character per box, the
 * addresses, name and phone from columns 2 to 5, and three sender fields from the columns starting
 * at kSenderFirstColumn. While a sender row is fixed, the sender fields come from that row and the
 * rest from the current row. The other functions fix or release the sender and step the current
 * row, and each clamps its row before filling.
 */
#include "telmiro/envelope/envelope_fill.h"

#include "common/table/table_document.h"
#include "common/text/gbk.h"
#include "common/text/number_text.h"

#include <algorithm>
#include <climits>

namespace telmiro {

namespace {
int rowOf(const QString& text) {
    // Values outside int range are clamped, so "99999999999" gives INT_MAX rather than wrapping.
    return int(std::clamp<std::int64_t>(common::wholeNumberOf(text), INT_MIN, INT_MAX));
}
} // namespace

void fillSender(EnvelopeLayout& layout, const common::TableDocument& table, int row) {
    layout[Field::SenderAddress].text = table.text(row, kSenderFirstColumn);
    layout[Field::SenderDetails].text = table.text(row, kSenderFirstColumn + 1);
    layout[Field::SenderPostcode].text = table.text(row, kSenderFirstColumn + 2);
}

void fillEnvelopeFromRow(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                         int row, const QString& senderRowText) {
    const QByteArray postcode = common::toGbk(table.text(row, kPostcodeColumn));
    // Boxes past the code's length are emptied, so a short code leaves no digits from an earlier
    // row. For example, "1000" fills boxes 1 to 4 and clears the rest.
    for (int k = 1; k <= kPostcodeBoxes; ++k)
        layout[postcodeBox(k)].text =
            k <= postcode.size() ? common::fromGbk(postcode.mid(k - 1, 1)) : QString();
    layout[Field::Address1].text = table.text(row, 2);
    layout[Field::Address2].text = table.text(row, 3);
    layout[Field::Name].text = table.text(row, 4);
    layout[Field::Phone].text = table.text(row, 5);
    if (state.fixedSender)
        state.fixedSenderRow = rowOf(senderRowText);
    fillSender(layout, table, state.fixedSender ? state.fixedSenderRow : row);
}

void fixSenderByBox(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                    bool ticked, const QString& senderRowText) {
    state.fixedSender = ticked;
    // Unticking leaves the sender texts as they are until the next fill replaces them.
    if (!ticked)
        return;
    state.fixedSenderRow = rowOf(senderRowText);
    fillSender(layout, table, state.fixedSenderRow);
}

int fixSenderByMenu(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                    const std::optional<QString>& answer) {
    state.fixedSender = true;
    state.fixedSenderRow = answer ? rowOf(*answer) : 1;
    // Row 0 and rows past the table's end fall back to 1. For example, with 20 rows, "25" gives 1.
    // A cancelled answer also gives 1.
    if (state.fixedSenderRow == 0 || state.fixedSenderRow > table.rowCount())
        state.fixedSenderRow = 1;
    fillSender(layout, table, state.fixedSenderRow);
    return state.fixedSenderRow;
}

void previousEnvelope(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                      const QString& senderRowText) {
    int row = state.currentRow - 1;
    // The row is clamped to at least 1 and then to at most rowCount. From row 1 the step stays on
    // row 1.
    if (row < 1)
        row = 1;
    if (row > table.rowCount())
        row = table.rowCount();
    state.currentRow = row;
    fillEnvelopeFromRow(layout, state, table, row, senderRowText);
}

void nextEnvelope(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                  const QString& senderRowText) {
    int row = state.currentRow + 1;
    if (row == -1)
        row = 0;
    // At the last row the step stays put. For example, with 20 rows, row 20 steps to 21 and is
    // clamped back to 20.
    if (row > table.rowCount())
        row = table.rowCount();
    state.currentRow = row;
    fillEnvelopeFromRow(layout, state, table, row, senderRowText);
}

} // namespace telmiro
