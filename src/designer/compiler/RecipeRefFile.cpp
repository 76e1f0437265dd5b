/*
 * Writes or checks a recipe's reference file during a compile. WriteRecipeRefFile refuses a name
 * that cannot name a file, then either builds the file from the recipe's tag names or, for a
 * recipe already compiled, reads the stored file back and logs the differences. Both paths return
 * the size held in the file header, and 0 tells the caller that there is no file to work with.
 * What is compared must be narrowed exactly as it was stored, or a recipe would differ from its
 * own file.
 */
#include "designer/compiler/RecipeRefFile.h"

#include <algorithm>
#include <memory>

#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/model/FileHeader.h"
#include "designer/model/NameCase.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"
#include "designer/model/VfRecipe.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr int kBitThenValueTags = 3;
constexpr uint32_t kMaxColumns = 2000;

void LogError(CCompileContext& context, const std::string& text)
{
    context.CompileLogLine(text, CCompileContext::kError);
}

// MakeColumn logs an unknown tag as an error, except for these names, which stand for a column
// without a tag.
bool IsNoTagMark(const std::string& name)
{
    return name.empty() || platform::NamesEqualIgnoringCase(name, std::string(kMissingTagMark));
}

// The column of a tag name: the tag's name, number and kind code, or an empty column.
std::unique_ptr<COneRcpTag> MakeColumn(CCompileContext& context, const std::string& name)
{
    auto column = std::make_unique<COneRcpTag>();
    COneTagInfo* tag = nullptr;
    // The result is narrowed to 16 bits first, so that the test against kNoTag works on the same
    // width as the stored index.
    const auto number = static_cast<uint16_t>(FindTagNumberByName(context.Project(), kBitThenValueTags, name, &tag));
    if (number == CCompileContext::kNoTag || !tag) {
        if (!IsNoTagMark(name))
            LogError(context, FormatResString(33018, {name}));
        return column;
    }
    column->m_name = name;
    column->m_tagIndex = static_cast<int16_t>(number);
    column->m_typeCode = context.MapTagKindCode(*tag);
    return column;
}

// Shared by the writer and the comparison: without levels an m_optionC of 3 is written as 0 and
// later compared as 0, so no false difference arises.
uint16_t FirstGroupAsStored(const CProjectData& project, const CVfRecipe& recipe)
{
    // Without password levels the first group is stored as 0, and compared so.
    return project.m_projInfo.m_levels.empty() ? 0 : static_cast<uint16_t>(recipe.m_optionC);
}

// The header is serialized twice: first to take up its room in front of the columns, then over
// itself once the column count and the size are known. Both passes must produce the same number of
// bytes, or the second would run into the first column.
uint32_t WriteNewRefFile(CCompileContext& context, const std::string& path, uint32_t compileCounter,
                         const CVfRecipe& recipe)
{
    CRcpHeader head;
    head.m_recordCount = static_cast<uint16_t>(recipe.m_recordCount);
    head.m_layoutValue1 = FirstGroupAsStored(context.Project(), recipe);
    head.m_layoutValue2 = static_cast<uint16_t>(recipe.m_optionD);
    platform::Archive archive;
    head.Serialize(archive);
    SetFileHeaderFields(head.m_head, "RCPREF", 0, GetCompiledFormatVersion(), compileCounter, 0);
    // A name without a tag still gets a column, which keeps column i of the file matched to
    // m_tagNames[i]; ColumnsDiffer relies on that.
    for (const std::string& name : recipe.m_tagNames)
        MakeColumn(context, name)->Serialize(archive);

    const auto columns = static_cast<uint32_t>(recipe.m_tagNames.size());
    head.m_tagCount = static_cast<uint16_t>(columns);
    // The context keeps the largest column count so far: after a recipe with 40 columns, one with
    // 25 leaves it at 40.
    context.m_maxListEntries = std::max(context.m_maxListEntries, columns);
    if (columns > kMaxColumns)
        LogError(context, FormatResString(454, {recipe.m_recipeName, static_cast<int>(kMaxColumns)}));

    // The position is still behind the last column here, so it is the size of the whole file; it
    // must be taken before the seek to 0.
    head.m_head.m_size = static_cast<uint32_t>(archive.Position());
    archive.Seek(0);
    head.Serialize(archive);
    if (!platform::WriteFileBytes(path, archive.Bytes()).ok) {
        LogError(context, FormatResString(120, {path}));
        return 0;
    }
    return head.m_head.m_size;
}

void ReportDifference(CCompileContext& context, const std::string& name, unsigned what)
{
    // text numbers: 719-723
    LogError(context, FormatResString(716, {name, name, LoadResString(what)}));
}

// Only the columns both sides have are compared, as a differing count gets its own message: with 5
// stored and 7 current columns the first 5 are checked. The first mismatch ends the search, so the
// columns give one message at most.
bool ColumnsDiffer(CCompileContext& context, const CRcpHeader& stored, const CVfRecipe& recipe)
{
    const size_t common = std::min(stored.m_tags.size(), recipe.m_tagNames.size());
    for (size_t i = 0; i < common; ++i) {
        const COneRcpTag& column = *stored.m_tags[i];
        // A column stored without a tag has no number to compare and counts as equal.
        if (static_cast<uint16_t>(column.m_tagIndex) == CCompileContext::kNoTag)
            continue;
        const int number = FindTagNumberByName(context.Project(), kBitThenValueTags, recipe.m_tagNames[i]);
        if (static_cast<uint16_t>(number) == CCompileContext::kNoTag ||
            static_cast<uint16_t>(number) != static_cast<uint16_t>(column.m_tagIndex))
            return true;
    }
    return false;
}

// The stored size is returned even when differences were logged, so the caller goes on as after a
// match; only a failed read gives 0.
uint32_t CompareWithRefFile(CCompileContext& context, const std::string& folder, const CVfRecipe& recipe)
{
    CRcpHeader stored;
    if (ReadRecipeDataFile(nullptr, folder, recipe.m_recipeName, stored, false) == 0)
        return 0;
    const std::string& name = recipe.m_recipeName;
    if (stored.m_recordCount != static_cast<uint16_t>(recipe.m_recordCount))
        ReportDifference(context, name, TextId(719));
    if (stored.m_layoutValue2 != static_cast<uint16_t>(recipe.m_optionD))
        ReportDifference(context, name, TextId(720));
    if (stored.m_layoutValue1 != FirstGroupAsStored(context.Project(), recipe))
        ReportDifference(context, name, TextId(721));
    if (stored.m_tagCount != recipe.m_tagNames.size())
        ReportDifference(context, name, TextId(723));
    if (ColumnsDiffer(context, stored, recipe))
        ReportDifference(context, name, TextId(722));
    return stored.m_head.m_size;
}

}  // namespace

bool IsRecipeFileName(const std::string& name)
{
    // The test for an empty name is needed because all_of is true for an empty range.
    return !name.empty() && std::all_of(name.begin(), name.end(), platform::IsShortNameCharacter);
}

// For example, "Pump" with "ref" gives "pump.ref".
std::string RecipeFileName(const std::string& name, const std::string& extension)
{
    return LowerCaseName(name) + "." + extension;
}

uint32_t WriteRecipeRefFile(CCompileContext& context, const std::string& folder, uint32_t compileCounter,
                            const CVfRecipe& recipe, bool existing)
{
    const std::string& name = recipe.m_recipeName;
    if (recipe.m_tagNames.empty())
        LogError(context, FormatResString(511, {name}));
    if (!IsRecipeFileName(name)) {
        // A later object of the name was refused with the first one.
        if (!existing)
            LogError(context, FormatResString(44250, {name}));
        return 0;
    }
    // The log names the reference file for a later object too, which compares itself with it.
    const std::string path = folder + RecipeFileName(name, "ref");
    uint32_t size = 0;
    if (existing) {
        size = CompareWithRefFile(context, folder, recipe);
        if (size == 0)
            return 0;
    } else {
        size = WriteNewRefFile(context, path, compileCounter, recipe);
        if (size == 0)
            return 0;
    }
    context.CompileLogText(FormatResString(449, {path}), false);
    return size;
}
