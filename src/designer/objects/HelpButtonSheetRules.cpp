/*
 * Checks a help text number against the edited list, skipping empty slots, and falls back to
 * kNoHelpText when nothing matches.
 */
#include "designer/objects/HelpButtonSheetRules.h"

#include <algorithm>

namespace HelpButtonSheetRules {

int HelpTextAfterDefinition(const TextList& helpTexts, int number)
{
    const bool listed = std::any_of(helpTexts.begin(), helpTexts.end(), [number](const auto& text) {
        return text && text->m_number == number;
    });
    return listed ? number : kNoHelpText;
}

}  // namespace HelpButtonSheetRules
