#pragma once

#include "telmiro/printjob/print_job.h"

namespace telmiro {

// The two crosses of the alignment test page, in 0.1 mm from the paper's top-left corner.
inline constexpr int kAlignmentNear = 200;
inline constexpr int kAlignmentFar = 1000;

// Prints the alignment test page on A4: two crosses at known distances from the paper's edges with the
// distances written beside them, and how to turn what the user measures into offsets. False when the job
// did not begin or could not be finished.
bool printAlignmentPage(PrintJob& job, const QString& printer, bool askFirst);

} // namespace telmiro
