#pragma once

#include "corvel/widgets/edoc_files.h"

namespace corvel {

// Moves every *.bmp of the scan folder, in the order of their numbers, into the electronic-document
// folder as the registration number followed by a page number and ".bmp", the pages numbered on from
// those already attached under that number. A scan is deleted only once its copy is complete.
EdocCopies attachScans(const QString& scanFolder, const QString& edocFolder,
                       const QString& registrationNumber);

} // namespace corvel
