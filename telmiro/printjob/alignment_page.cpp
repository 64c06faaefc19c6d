/*
 * Prints an A4 page with two crosses at known distances from the paper's top-left corner and the
 * instructions for turning measured distances into calibration offsets, all in 0.1 mm.
 */
#include "telmiro/printjob/alignment_page.h"

namespace telmiro {

namespace {
// Each cross arm reaches 6 mm either side of its centre.
constexpr int kArm = 60;
constexpr int kA4Paper = 2;

void cross(PrintJob& job, int x, int y) {
    job.line(x - kArm, y, x + kArm, y);
    job.line(x, y - kArm, x, y + kArm);
}

QString distanceNote(int at) {
    const QString mm = QString::number(at / 10.0, 'f', 1);
    return QStringLiteral("十字中心应距纸张左边 %1 毫米、上边 %1 毫米").arg(mm);
}
} // namespace

bool printAlignmentPage(PrintJob& job, const QString& printer, bool askFirst) {
    if (!job.begin({QStringLiteral("打印机校准页"), kA4Paper, std::nullopt, false, askFirst}))
        return false;
    job.setFont(QFont(QStringLiteral("宋体"), 10));
    for (const int at : {kAlignmentNear, kAlignmentFar}) {
        cross(job, at, at);
        // The note starts two arms right of the centre and 2 mm above it: the near cross at 200
        // gets its text at (320, 180) reading 20.0 mm.
        job.text(at + 2 * kArm, at - 20, distanceNote(at));
    }
    job.text(kAlignmentNear, 1400, QStringLiteral("打印机：") + printer);
    job.text(kAlignmentNear, 1480,
             QStringLiteral("量出十字中心的实际位置：应有的距离减去量得的距离，就是要填的偏移"));
    job.text(kAlignmentNear, 1560, QStringLiteral("（单位 0.1 毫米；向右、向下为正）。"));
    // False when the job cannot be finished, even though the page was drawn.
    return job.end();
}

} // namespace telmiro
