/*
 * Finds where a data block or a curve archive block is used and, once the user agrees, puts a new
 * name in those places. Each Run function first collects text lines without changing anything,
 * shows them through the scope's viewer, and then goes over the same places again with apply set.
 * Both passes use the same Check functions, so listing and changing follow the same name match.
 * Blocks store their uses as mask numbers, which are turned into mask names for the listing.
 */
#include "designer/app/DataBlockChecks.h"

#include <algorithm>
#include <memory>

#include "designer/app/MaskDocuments.h"
#include "designer/app/TagReferences.h"
#include "designer/base/TextResources.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"

namespace {

// Reporting looks up each number and leaves the masks alone; applying hands the whole number list
// to RenameInMasksByNumber in one call and reduces its result to 1 or 0, so both ways answer
// alike.
int CheckMaskUses(ReferenceScope& scope, const std::vector<uint16_t>& uses, const std::string& blockName,
                  std::vector<std::string>* list, bool apply, const std::string& newName,
                  platform::Progress* progress)
{
    CProjectData& project = scope.project;
    int found = 0;
    if (!apply) {
        for (uint16_t number : uses) {
            std::string maskName;
            // A number without a mask name gives no line and does not count as a use.
            if (!project.GetMaskNameByNumber(&maskName, number))
                continue;
            if (list)
                list->push_back(FormatResString(1623, {blockName, maskName}));
            found = 1;
        }
        return found;
    }
    return RenameInMasksByNumber(scope, uses, true, {blockName}, newName, progress) > 0 ? 1 : 0;
}

void PrepareProgress(platform::Progress* progress, size_t steps)
{
    if (progress)
        progress->SetRange(0, static_cast<int>(steps));
}

// The listing shown and confirmed; for a deletion the question follows. True to apply.
bool ConfirmBlockListing(ReferenceScope& scope, const std::string& blockName, const std::vector<std::string>& lines,
                         int mode, int helpTopic)
{
    // Rename outranks delete: with mode 7 all three bits are set, so rename is true and remove
    // false. With mode 4 neither holds and confirmId stays 0.
    const bool rename = (mode & TagReferenceMode::kRename) != 0;
    const bool remove = !rename && (mode & TagReferenceMode::kRemove) != 0;
    const int confirmId = rename ? static_cast<int>(TextId(940)) : remove ? static_cast<int>(TextId(939)) : 0;
    const ReferenceListing listing{lines, remove ? static_cast<int>(TextId(957)) : static_cast<int>(TextId(956)),
                                   confirmId, helpTopic};
    // The viewer runs before confirmId is tested, so a list with no action to confirm is still
    // shown, but the answer is then false.
    if (!scope.viewer || !scope.viewer(listing) || confirmId == 0)
        return false;
    // A rename returns true here without a question, since !remove ends the expression before the
    // message box opens.
    return !remove || MessageBoxById(33034, blockName, platform::MessageStyle::YesNo |
                                                           platform::MessageStyle::IconQuestion) ==
                          platform::MessageResult::Yes;
}

std::unique_ptr<platform::Progress> MakeProgress(ReferenceScope& scope, int mode)
{
    if (!scope.makeProgress)
        return nullptr;
    const bool rename = (mode & TagReferenceMode::kRename) != 0;
    return scope.makeProgress(rename ? static_cast<int>(TextId(940)) : static_cast<int>(TextId(939)));
}

}  // namespace

int CheckDataBlockUse(ReferenceScope& scope, const std::string& blockName, std::vector<std::string>* list,
                      bool apply, const std::string& newName, platform::Progress* progress)
{
    if (apply)
        PrepareProgress(progress, scope.project.m_blocks.size());
    // Results are combined with |= so that the call runs for every block of this name, even after
    // one was found in use.
    int found = 0;
    for (const auto& block : scope.project.m_blocks)
        if (block && block->m_name == blockName)
            found |= CheckMaskUses(scope, block->m_maskUses, blockName, list, apply, newName, progress);
    return found;
}

int CollectMissingName(CProjectData& project, const std::string& blockName, std::vector<std::string>* list,
                       bool apply, const std::string& newName)
{
    std::string& settingsBlock = project.m_projInfo.m_passwordSettings.m_blockName;
    // Without the empty test, an empty name would match settings that name no block.
    if (blockName.empty() || settingsBlock != blockName)
        return 0;
    if (apply)
        settingsBlock = newName;
    else if (list)
        list->push_back(FormatResString(941, {blockName}));
    return 1;
}

int RunDataBlockCheck(ReferenceScope& scope, const std::string& blockName, const std::string& newName,
                      std::vector<std::string>* list, int* mode, bool checkMasks, bool checkSettings)
{
    std::vector<std::string> ownList;
    std::vector<std::string>& lines = list ? *list : ownList;
    const int bits = mode ? *mode : 0;
    const bool usedOnMasks = checkMasks && CheckDataBlockUse(scope, blockName, &lines, false, {}, nullptr);
    const bool usedInSettings = checkSettings && CollectMissingName(scope.project, blockName, &lines, false, {});
    // Without the show bit, or with nothing to show, this returns before any change. Lines the
    // caller already had in the list count here too and appear in the listing.
    if (!(bits & TagReferenceMode::kShowList) || lines.empty())
        return 1;
    // 0 also comes back for a missing viewer and for a list shown without a rename or delete bit;
    // nothing has been changed by then.
    if (!ConfirmBlockListing(scope, blockName, lines, bits, 162))
        return 0;
    // The second pass visits only the kinds of places where the first one found a use, and its
    // null list keeps lines from being added twice.
    if (usedOnMasks) {
        std::unique_ptr<platform::Progress> progress = MakeProgress(scope, bits);
        CheckDataBlockUse(scope, blockName, nullptr, true, newName, progress.get());
    }
    if (usedInSettings)
        CollectMissingName(scope.project, blockName, nullptr, true, newName);
    if (!list)
        ownList.clear();
    return 1;
}

int CheckGraphBlockUse(ReferenceScope& scope, const GraphBlockList& blocks, const std::string& blockName,
                       std::vector<std::string>* list, bool apply, const std::string& newName,
                       platform::Progress* progress)
{
    if (apply)
        PrepareProgress(progress, blocks.size());
    int found = 0;
    for (const auto& block : blocks)
        if (block && block->m_name == blockName)
            found |= CheckMaskUses(scope, block->m_wordList, blockName, list, apply, newName, progress);
    return found;
}

int RunGraphBlockCheck(ReferenceScope& scope, const GraphBlockList& blocks, const std::string& blockName,
                       const std::string& newName, std::vector<std::string>* list, int* mode)
{
    std::vector<std::string> ownList;
    std::vector<std::string>& lines = list ? *list : ownList;
    const int bits = mode ? *mode : 0;
    const bool used = CheckGraphBlockUse(scope, blocks, blockName, &lines, false, {}, nullptr);
    if (!(bits & TagReferenceMode::kShowList) || lines.empty())
        return 1;
    if (!ConfirmBlockListing(scope, blockName, lines, bits, 1588))
        return 0;
    // used can be false although lines is not empty, when the caller's list came with entries of
    // its own; no mask is then renamed.
    if (used) {
        std::unique_ptr<platform::Progress> progress = MakeProgress(scope, bits);
        CheckGraphBlockUse(scope, blocks, blockName, nullptr, true, newName, progress.get());
    }
    return 1;
}
