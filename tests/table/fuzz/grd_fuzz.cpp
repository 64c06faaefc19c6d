// Feeds arbitrary bytes to the .grd reader: once as they are (nearly always stopped by the check
// value), once resealed so the structural checks get them. A document that is accepted must be sound:
// every cell readable, its own image read back unchanged, edits possible.
#include "common/table/table_document.h"
#include "grd_seal.h"

#include <cstdint>

using common::TableDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    TableDocument doc;
    doc.fromBytes(raw);
    if (!doc.fromBytes(table_testing::resealed(raw)))
        return 0;
    for (int r = 1; r <= doc.rowCount(); ++r) {
        for (int c = 1; c <= doc.columnCount(); ++c) {
            if (doc.mergedRange(r, c).isEmpty() || !common::isValidFormat(doc.format(r, c)))
                __builtin_trap();
            (void)doc.text(r, c).size();
            (void)doc.data(r, c).size();
        }
    }
    const QByteArray image = doc.toBytes();
    TableDocument again;
    if (!again.fromBytes(image) || again.toBytes() != image)
        __builtin_trap();
    if (doc.rowCount() > 0 && doc.columnCount() > 0) {
        const TableDocument block = doc.extract(doc.all());
        doc.setText(1, 1, QStringLiteral("改"));
        doc.insertRows(1);
        doc.deleteColumns(1);
        doc.paste(block, 1, 1, true);
        if (!again.fromBytes(doc.toBytes()))
            __builtin_trap();
    }
    return 0;
}
