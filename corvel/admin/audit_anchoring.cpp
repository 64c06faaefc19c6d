/*
 * Finds this workstation's audit anchor file in the program folder and records the trail's current
 * head there, stamped with the context clock's time.
 */
#include "corvel/admin/audit_anchoring.h"

#include "common/text/date_text.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/audit_anchor.h"

namespace corvel {

QString auditAnchorFile(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("操作日志锚点.txt"));
}

void anchorAuditTrail(CorvelContext& context) {
    writeAuditAnchor(context.db, auditAnchorFile(context.dir), common::isoDateTime(context.clock.now()));
}

} // namespace corvel
