#pragma once

#include "common/platform/program_dir.h"

#include <QString>

namespace corvel {

struct CorvelContext;

// This workstation's anchors of the audit trail: a file of the program's folder, never in the database.
QString auditAnchorFile(const common::ProgramDir& dir);

// Anchors the trail's current head (at start, after a backup, after a passing check). A failure is logged
// and keeps nothing from working.
void anchorAuditTrail(CorvelContext& context);

} // namespace corvel
