/*
 * Turns the chosen boxes and list rows into an ordered list of print steps. A list's rows count
 * only while a part that uses them is chosen, and the same two tests decide this for enabling the
 * lists, allowing the print and dropping selections. CanPrint is true exactly when PrintSteps
 * would return at least one step, so a new part has to be added to both.
 */
#include "designer/settings/DocumentationChoice.h"

#include <algorithm>

namespace Documentation {

namespace {

bool AnySelected(const std::vector<bool>& rows)
{
    return std::find(rows.begin(), rows.end(), true) != rows.end();
}

bool AnyTextPart(const Choice& choice)
{
    return choice.standardTexts || choice.errorTexts || choice.helpTexts;
}

void AddRows(std::vector<Step>& steps, Section section, const std::vector<bool>& rows)
{
    // The step keeps the row's place in the full list, not among the chosen ones: true, false,
    // true gives rows 0 and 2.
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row])
            steps.push_back({section, static_cast<int>(row)});
}

}  // namespace

bool IsMaskListEnabled(const Choice& choice)
{
    return choice.maskInfo || choice.maskGraphics;
}

bool IsLanguageListEnabled(const Choice& choice)
{
    return AnyTextPart(choice);
}

bool CanPrint(const Choice& choice)
{
    if (choice.panelSettings || choice.tagList || choice.blockList || choice.passwords || choice.palette)
        return true;
    return (IsMaskListEnabled(choice) && AnySelected(choice.masks)) ||
           (IsLanguageListEnabled(choice) && AnySelected(choice.languages));
}

void DropUnusedSelections(Choice& choice)
{
    if (!IsMaskListEnabled(choice))
        std::fill(choice.masks.begin(), choice.masks.end(), false);
    if (!IsLanguageListEnabled(choice))
        std::fill(choice.languages.begin(), choice.languages.end(), false);
}

std::vector<Step> PrintSteps(const Choice& choice)
{
    std::vector<Step> steps;
    if (choice.panelSettings)
        steps.push_back({Section::PanelSettings});
    if (choice.tagList)
        steps.push_back({Section::TagList});
    if (choice.blockList)
        steps.push_back({Section::BlockList});
    if (choice.passwords)
        steps.push_back({Section::Passwords});
    if (choice.maskInfo)
        AddRows(steps, Section::MaskInfo, choice.masks);
    if (choice.palette)
        steps.push_back({Section::Palette});
    // Grouped by language, not by text kind: with rows 0 and 1 chosen and standard and help texts
    // on, the steps are standard 0, help 0, standard 1, help 1. With no text part chosen, selected
    // languages add nothing.
    for (size_t row = 0; row < choice.languages.size(); ++row) {
        if (!choice.languages[row])
            continue;
        const int language = static_cast<int>(row);
        if (choice.standardTexts)
            steps.push_back({Section::StandardTexts, language});
        if (choice.errorTexts)
            steps.push_back({Section::ErrorTexts, language});
        if (choice.helpTexts)
            steps.push_back({Section::HelpTexts, language});
    }
    // A separate pass over the masks, since the palette and texts print between a mask's
    // information and its graphics.
    if (choice.maskGraphics)
        AddRows(steps, Section::MaskGraphics, choice.masks);
    return steps;
}

bool IsPortrait(Section section)
{
    return section == Section::Palette || section == Section::StandardTexts || section == Section::ErrorTexts ||
           section == Section::HelpTexts;
}

}  // namespace Documentation
