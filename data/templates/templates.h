#pragma once

#include "common/table/table_document.h"

#include <vector>

namespace corvel_templates {

// One shipped print template of corvel's mb folder.
struct TemplateMaker {
    const char* fileName;
    common::TableDocument (*make)();
};

const std::vector<TemplateMaker>& templateMakers();

} // namespace corvel_templates
