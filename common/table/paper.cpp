/*
 * Maps paper codes onto a fixed list of Qt page sizes and back, and sends every other code to a
 * default paper. The default comes from a callback held in an atomic, which is read once per
 * lookup. Print settings are then turned into a printable area in 0.1 mm.
 */
#include "common/table/paper.h"

#include <algorithm>
#include <atomic>

namespace common {

namespace {
// Entry i is paper code i + 1. The order must match the code list in print_settings.h, because
// paperCode returns the index plus one.
constexpr QPageSize::PageSizeId kPapers[] = {
    QPageSize::A3,     QPageSize::A4,     QPageSize::A5,     QPageSize::B4,     QPageSize::B5,
    QPageSize::Quarto, QPageSize::Prc16K, QPageSize::Prc32K, QPageSize::Letter, QPageSize::Legal,
};

std::atomic<PaperSource> defaultPaper{nullptr};
} // namespace

void setDefaultPaperSource(PaperSource source) {
    defaultPaper = source;
}

QPageSize paperSize(int code) {
    if (code >= 1 && code <= kLastPaperCode)
        return QPageSize(kPapers[code - 1]);
    const PaperSource source = defaultPaper;
    const QPageSize fallback = source ? source() : QPageSize();
    // When no callback is set, or it returns an invalid size, the result is A4.
    return fallback.isValid() ? fallback : QPageSize(QPageSize::A4);
}

int paperCode(const QPageSize& size) {
    const auto* at = std::find(std::begin(kPapers), std::end(kPapers), size.id());
    return at == std::end(kPapers) ? 0 : int(at - std::begin(kPapers)) + 1;
}

QSize printablePageSize(const PrintSettings& settings) {
    // Millimetres × 10 give 0.1 mm. For example, portrait A4 at 210 × 297 mm becomes 2100 × 2970,
    // and the default 230 margins leave 1640 × 2510.
    QSizeF paper = paperSize(settings.paper).size(QPageSize::Millimeter) * 10.0;
    if (settings.landscape())
        paper.transpose();
    return {std::max(1, qRound(paper.width()) - settings.marginLeft - settings.marginRight),
            std::max(1, qRound(paper.height()) - settings.marginTop - settings.marginBottom)};
}

} // namespace common
