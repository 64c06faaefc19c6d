/*
 * Reads PDFs in tests through the pdftotext and pdftoppm tools. pdftotext -bbox gives each word
 * with its page and box, and also the page size; pdftoppm draws the first page as an image. A
 * timeout adds a gtest failure, but the helpers still return what they read.
 */
#pragma once

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>
#include <vector>

namespace testing_support {

// A word pdftotext found, in points from the page's top left.
struct PdfWord {
    int page;
    QRectF box;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    std::vector<PdfWord> words;
    int page = 0;
    // One pattern matches both page openings and words, so going through the matches in order
    // tells each word's page. Pages count from 1 because each page tag comes before its words.
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        // Coordinates are taken as written, in points, and the word's text is unescaped from HTML,
        // so &amp; becomes &.
        words.push_back({page,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText()});
    }
    return words;
}

inline int pdfPages(const QString& pdf) {
    int pages = 0;
    // Trailing pages without words are not counted, and a PDF without any words gives 0.
    for (const PdfWord& w : pdfWords(pdf))
        pages = std::max(pages, w.page);
    return pages;
}

// The size of the first page, in points.
inline QSizeF pdfPageSize(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch m = page.match(QString::fromUtf8(process.readAllStandardOutput()));
    // An empty size when no page tag is found, as when the tool cannot read the file.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The first page drawn by pdftoppm at a resolution, to look at its colours; a null image when it fails.
inline QImage pdfPageImage(const QString& pdf, int dpi = 36) {
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf});
    EXPECT_TRUE(process.waitForFinished(30000));
    // With no output name given, pdftoppm writes the PNG to standard output; nothing written
    // decodes to a null image.
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

// How many pixels of an image have exactly this colour.
inline int pixelsOf(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffffu) == (color & 0xffffffu) ? 1 : 0;
    return count;
}

} // namespace testing_support
