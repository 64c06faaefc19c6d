#pragma once

#include "common/table/table_document.h"
#include "support/pdf_words.h"
#include "support/scripted_prompter.h"
#include "telmiro/envelope/envelope_context.h"
#include "telmiro/envelope/envelope_layout.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace envelope_testing {

inline constexpr int kRows = 8;

// Row r of the sample envelope table: every cell tells its row and column.
inline QString cellText(int row, int column) {
    switch (column) {
    case 1:
        return QStringLiteral("10008") + QString::number(row);
    case 8:
        return QStringLiteral("51000") + QString::number(row);
    default:
        return QStringLiteral("行%1列%2").arg(row).arg(column);
    }
}

inline common::TableDocument sampleTable(int rows = kRows) {
    common::TableDocument table(rows, 8);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 8; ++c)
            table.setText(r, c, cellText(r, c));
    return table;
}

inline QStringList texts(const telmiro::EnvelopeLayout& layout) {
    QStringList all;
    for (const telmiro::EnvelopeField& f : layout.fields)
        all << f.text;
    return all;
}

// The thirteen texts of row r, the sender's from row sender.
inline QStringList rowTexts(int r, int sender = 0) {
    sender = sender ? sender : r;
    const QString postcode = cellText(r, 1);
    QStringList all;
    for (int k = 0; k < 6; ++k)
        all << postcode.mid(k, 1);
    for (int c = 2; c <= 5; ++c)
        all << cellText(r, c);
    for (int c = 6; c <= 8; ++c)
        all << cellText(sender, c);
    return all;
}

// 0.1 mm from points.
inline double units(double points) {
    return points * 254.0 / 72.0;
}

// The first word of a PDF with this text, or nothing.
inline std::optional<testing_support::PdfWord> wordOf(const std::vector<testing_support::PdfWord>& words,
                                                      const QString& text) {
    for (const testing_support::PdfWord& w : words)
        if (w.text == text)
            return w;
    return std::nullopt;
}

// A temporary program folder, a scripted prompter and the sample table.
class EnvelopeFixture : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    testing_support::ScriptedPrompter prompter;
    telmiro::EnvelopeContext context{prompter, common::ProgramDir(dir.path())};
    common::TableDocument table = sampleTable();
};

} // namespace envelope_testing
