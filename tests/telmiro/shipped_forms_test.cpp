/*
 * Checks every form in the shipped library. Each form must belong to a shipped category, and its
 * laid-out table must measure ten times the summed cell widths of its first row by ten times its
 * summed row heights. It must also stay within the width limit chosen by its landscape setting and
 * hold at least five empty cells painted kMarkColor.
 */
#include "forms.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using telmiro_library::kMarkColor;

// Every shipped form is laid out at its size, prints on its paper and marks the boxes to fill in.
TEST(ShippedForms, AreLaidOutAtTheirSizeWithMarkedBoxes) {
    const QStringList categories = telmiro_library::shippedCategories();
    const QList<telmiro_library::ShippedForm> forms = telmiro_library::shippedForms();
    EXPECT_GE(forms.size(), 6);
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name.toStdString());
        EXPECT_TRUE(categories.contains(form.category));
        const common::TableDocument doc = telmiro_library::layoutForm(form.rows, kMarkColor);
        double width = 0;
        // Widths come from the first row only; for example, cells of 50.5 and 30 give
        // qRound(805.0) = 805.
        for (const auto& cell : form.rows.first().cells)
            width += cell.width;
        double height = 0;
        for (const auto& row : form.rows)
            height += row.height;
        EXPECT_EQ(doc.totalWidth(), qRound(width * 10));
        EXPECT_EQ(doc.totalHeight(), qRound(height * 10));
        const common::PrintSettings print = doc.printSettings();
        EXPECT_LE(doc.totalWidth(), print.landscape() ? 2970 : 2100);
        int marked = 0;
        int markedWithText = 0;
        for (int r = 1; r <= doc.rowCount(); ++r)
            for (int c = 1; c <= doc.columnCount(); ++c)
                if (doc.format(r, c).backRgb() == int(kMarkColor)) {
                    ++marked;
                    markedWithText += doc.text(r, c).isEmpty() ? 0 : 1;
                }
        EXPECT_GE(marked, 5);
        // A marked cell that already holds text counts against the form.
        EXPECT_EQ(markedWithText, 0); // the boxes come empty
    }
}

} // namespace
