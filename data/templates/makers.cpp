/*
 * Pairs each template maker with its file name. The list is built on the first call, and every
 * later call returns the same vector.
 */
#include "templates.h"

namespace corvel_templates {

common::TableDocument makeSwcl();
common::TableDocument makeSwcyd();
common::TableDocument makePlcyd();
common::TableDocument makeHdbld();
common::TableDocument makeSwdjb();
common::TableDocument makeFwmbz();

const std::vector<TemplateMaker>& templateMakers() {
    static const std::vector<TemplateMaker> makers = {
        {"swcl.grd", makeSwcl},
        {"swcyd.grd", makeSwcyd},
        {"plcyd.grd", makePlcyd},
        {"hdbld.grd", makeHdbld},
        {"swdjb.grd", makeSwdjb},
        {"fwmbz.grd", makeFwmbz},
    };
    return makers;
}

} // namespace corvel_templates
