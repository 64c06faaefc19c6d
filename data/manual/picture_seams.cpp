/*
 * Gives PicturePrompter its printing behaviour. Every print goes to a numbered PDF file in the
 * prompter's folder. A print preview is shown without blocking, settled, fitted to its first page,
 * and then handed once to the onPreview callback.
 */
#include "picture_seams.h"

#include "common/platform/dialog_setup.h"
#include "picture_book.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace manual_pictures {

bool PicturePrompter::directPrint(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The counter is incremented before use, so the first print writes 1.pdf and the second writes
    // 2.pdf in the same folder.
    printer.setOutputFileName(QDir(pdfFolder_).filePath(QStringLiteral("%1.pdf").arg(++printed_)));
    return true;
}

void PicturePrompter::printPreview(QPrinter& printer, const common::PaintJob& job, const QString& title) {
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(title);
    common::setUpPreviewDialog(dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&job](QPrinter* p) { job(*p); });
    dialog.show();
    settle();
    // The whole first page, as a reader of the manual should see it.
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>())
        pages->fitInView();
    settle();
    // std::exchange clears onPreview before the call, so a later preview is pictured only if a new
    // callback has been set.
    if (const auto shoot = std::exchange(onPreview, nullptr))
        shoot(dialog);
}

} // namespace manual_pictures
