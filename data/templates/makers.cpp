#include "templates.h"

namespace corvel_templates {

const std::vector<TemplateMaker>& templateMakers() {
    static const std::vector<TemplateMaker> makers = {};
    return makers;
}

} // namespace corvel_templates
