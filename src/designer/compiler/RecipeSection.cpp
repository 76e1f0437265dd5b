/*
 * Appends the context's recipe definitions to the archive and then offers to delete recipe data
 * that belongs to none of them. Each definition is checked against the earlier ones, gets its
 * references and size rebuilt from its tag names, and only then is serialized, because the record
 * contains what was just computed. The cleanup looks file titles up in the same list of
 * definitions, so that list must be complete before the section is written.
 */
#include "designer/compiler/RecipeSection.h"

#include <vector>

#include "designer/app/RememberedQuestion.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/RecipeBlockTable.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

constexpr int kMaxRecipeReferences = 32;
constexpr int kDefinitionSizeEntry = 27;

// Only definitions before index are looked at, so a clashing pair is logged once, by the later
// one. Three different names with number 5 give three lines: second with first, third with first,
// third with second. Names that differ only in case do not clash.
void CheckFixedNumber(CCompileContext& context, size_t index)
{
    const COneRcpDef& def = *context.m_recipeDefs[index];
    if (def.m_number == COneRcpDef::kNoNumber)
        return;
    for (size_t i = 0; i < index; ++i) {
        const COneRcpDef& earlier = *context.m_recipeDefs[i];
        if (earlier.m_number == def.m_number && !platform::NamesEqualIgnoringCase(earlier.m_name, def.m_name))
            context.CompileLogLine(FormatResString(472, {def.m_name, earlier.m_name, int(def.m_number)}),
                                   CCompileContext::kError);
    }
}

void CollectReferences(CCompileContext& context, COneRcpDef& def)
{
    def.m_refs.clear();
    // The table builder gets a copy through a non-const pointer, so the definition's own tag names
    // stay as they are.
    std::vector<std::string> names = def.m_tagNames;
    const int count = BuildRecipeBlockTable(context.Project(), &names, nullptr, RecipeBlockMode::Recipe, &def.m_refs,
                                            false);
    def.m_refCount = static_cast<uint16_t>(count);
    if (count > kMaxRecipeReferences)
        context.CompileLogLine(FormatResString(832, {def.m_name, count, kMaxRecipeReferences}),
                               CCompileContext::kError);
    // Each reference adds 2 to the fixed part, so 3 references give the table entry plus 6. The
    // count must therefore be known first.
    def.m_size = static_cast<uint16_t>(context.m_typeSizes.Get(kDefinitionSizeEntry) + 2 * count);
}

bool IsCurrentRecipe(const CCompileContext& context, const std::string& title)
{
    for (const auto& def : context.m_recipeDefs) {
        if (platform::NamesEqualIgnoringCase(def->m_name, title))
            return true;
    }
    return false;
}

// Both extensions are tried, since a title may have only one of the two files; a path that does
// not resolve is skipped.
void DeleteRecipeData(const std::string& dataFolder, const std::string& title)
{
    for (const char* extension : {".act", ".tab"}) {
        const std::string real = platform::ResolvePath(dataFolder + title + extension);
        if (!real.empty())
            platform::RemoveFile(real);
    }
}

void RemoveStaleRecipeData(const CCompileContext& context, const std::string& dataFolder)
{
    std::vector<std::string> titles;
    ListFiles(&titles, dataFolder + "*.act", nullptr, false, true, true, false, false);
    ListFiles(&titles, dataFolder + "*.tab", nullptr, false, false, true, false, false);
    // Kept outside the loop so that an answer given for all can carry over to the following
    // titles.
    int remembered = 0;
    for (const std::string& title : titles) {
        if (IsCurrentRecipe(context, title))
            continue;
        const platform::Question question{"Vantrel", FormatResString(771, {title}), platform::QuestionButtons::All};
        const int answer = AskRemembered(question, remembered);
        if (answer == platform::QuestionAnswer::Yes || answer == platform::QuestionAnswer::YesToAll)
            DeleteRecipeData(dataFolder, title);
    }
}

}  // namespace

SectionPlace WriteRecipeSection(CCompileContext& context, platform::Archive& archive, const std::string& dataFolder)
{
    archive.Flush();
    SectionPlace place;
    place.m_offset = static_cast<uint32_t>(archive.Position());
    for (size_t i = 0; i < context.m_recipeDefs.size(); ++i) {
        CheckFixedNumber(context, i);
        CollectReferences(context, *context.m_recipeDefs[i]);
        context.m_recipeDefs[i]->Serialize(archive);
    }
    place.m_count = static_cast<uint32_t>(context.m_recipeDefs.size());
    context.CompileLogText(FormatResString(193, {static_cast<int>(place.m_count), LoadResString(473)}), false);
    RemoveStaleRecipeData(context, dataFolder);
    return place;
}
