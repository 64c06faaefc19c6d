#include "corvel/core/app_state.h"

namespace corvel {

// Converts the template choice and the rights between their stored texts and the enums.
TemplateChoice templateChoiceOf(const QString& text) {
    // Matching is exact, so any other text, empty included, gives Other. Other converts back to an
    // empty string, so an unknown stored text is not kept.
    if (text == kSimpleTemplates)
        return TemplateChoice::Simple;
    if (text == kEnhancedTemplates)
        return TemplateChoice::Enhanced;
    return TemplateChoice::Other;
}

QString templateChoiceName(TemplateChoice choice) {
    switch (choice) {
    case TemplateChoice::Simple:
        return kSimpleTemplates;
    case TemplateChoice::Enhanced:
        return kEnhancedTemplates;
    case TemplateChoice::Other:
        break;
    }
    return QString();
}

Rights rightsOf(const QString& text) {
    // Only the exact administrator text gives Administrator; every other text, empty included, is
    // Ordinary.
    return text == kAdministratorRights ? Rights::Administrator : Rights::Ordinary;
}

QString rightsName(Rights rights) {
    return rights == Rights::Administrator ? kAdministratorRights : kOrdinaryRights;
}

} // namespace corvel
