#pragma once

#include "telmiro/envelope/envelope_layout.h"
#include "telmiro/envelope/envelope_state.h"

#include <optional>

namespace common {
class TableDocument;
}

namespace telmiro {

// The table's eight envelope columns.
inline constexpr int kPostcodeColumn = 1;
inline constexpr int kSenderFirstColumn = 6;

// Sets the thirteen texts from a row of the table. With the fixed sender on, the sender row becomes the
// number in senderRowText and the sender fields come from that row.
void fillEnvelopeFromRow(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                         int row, const QString& senderRowText);
// The sender fields (址3, 址4, 尾) from columns 6, 7 and 8 of a row.
void fillSender(EnvelopeLayout& layout, const common::TableDocument& table, int row);

// The designer's check box 固定发件人 clicked: the flag follows it; ticked, the sender comes from the row
// in the box (no range check).
void fixSenderByBox(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                    bool ticked, const QString& senderRowText);
// 固定发信人信息为表中某行 with the input box's answer (nullopt when cancelled): the row, 1 when cancelled,
// 0 or past the table; the flag goes on. Returns the row for the designer's box.
int fixSenderByMenu(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                    const std::optional<QString>& answer);

// 上一封信 and 下一封信: move the current row within the table, then fill from it.
void previousEnvelope(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                      const QString& senderRowText);
void nextEnvelope(EnvelopeLayout& layout, EnvelopeState& state, const common::TableDocument& table,
                  const QString& senderRowText);

} // namespace telmiro
