/*
 * Brings the recipe tables of the data folder in line with the new references of the application
 * folder. For each usable definition of the run, WriteRecipeDataFiles reads the new reference and,
 * where there is one, the old, lets WriteRecipeDataFile build the table, and then copies the new
 * reference over the old. The old reference describes the columns of the existing table, so it
 * must be read before that copy. The convert flag passes through the calls by reference and is
 * cleared when the table is to be built without old values.
 */
#include "designer/compiler/RecipeDataFiles.h"

#include <vector>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/RecipeRefFile.h"
#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"
#include "designer/model/VfRecipe.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {

struct RecipeLayout {
    std::string name;
    size_t records = 0;
    std::vector<std::string> columns;
};

// The property record wins over the new head, which is read only without a recipe and must then
// not be null. A negative record count becomes 0, and a null column gives an empty name so that
// the columns after it keep their positions.
RecipeLayout LayoutOf(const CVfRecipe* recipe, const std::string& name, const CRcpHeader* newHead)
{
    RecipeLayout layout;
    if (recipe) {
        layout.name = recipe->m_recipeName;
        layout.records = recipe->m_recordCount > 0 ? static_cast<size_t>(recipe->m_recordCount) : 0;
        layout.columns = recipe->m_tagNames;
        return layout;
    }
    layout.name = name;
    layout.records = newHead->m_recordCount;
    for (const auto& column : newHead->m_tags)
        layout.columns.push_back(column ? column->m_name : std::string());
    return layout;
}

void LogError(CCompileContext* context, const std::string& text)
{
    if (context)
        context->CompileLogLine(text, CCompileContext::kError);
}

// Brings an existing table into the old head's fixed columns; false when it is to stay as
// it is. A table that does not fit the old head is written anew when the user agrees.
bool PrepareOldTable(CCompileContext* context, const std::string& table, bool& convert, const CRcpHeader& oldHead)
{
    std::string buffer;
    const int rewritten = WriteRecipeTextFile(context, table, buffer, RecipeRecordLength(oldHead.m_tagCount), oldHead);
    if (rewritten == 0)
        return true;
    // Result 0 means that the table now fits the old head; only result 1 puts the question. After
    // Yes the caller goes on with convert cleared and builds a fresh table, otherwise it returns
    // before writing anything.
    if (rewritten == 1 &&
        platform::ShowMessage(FormatResString(765, {table}), platform::MessageStyle::YesNo |
                                                                  platform::MessageStyle::IconWarning) ==
            platform::MessageResult::Yes) {
        convert = false;
        return true;
    }
    return false;
}

std::string BuildTable(const RecipeLayout& layout, const std::vector<std::string>& oldLines, const CRcpHeader* oldHead)
{
    const size_t length = RecipeRecordLength(layout.columns.size());
    const bool converting = oldHead && !oldLines.empty();
    // The first character of the old table's first line carries over into the new lines; a fresh
    // table gets '*'.
    const char flag = converting && !oldLines[0].empty() ? oldLines[0][0] : '*';
    std::string line;
    FormatRecipeRecordLine(layout.name, layout.columns, line, length, flag);
    std::string content = line;
    static const CRcpHeader kNoOldColumns;
    for (size_t r = 0; r < layout.records; ++r) {
        const size_t old = r + 1;
        const std::string oldLine = converting && old < oldLines.size() ? oldLines[old] : std::string();
        FormatRecipeHeaderLine(layout.columns, line, length, oldLine, flag, converting ? *oldHead : kNoOldColumns);
        content += line;
    }
    // Takes the CR LF off the last line. The heading line is there even with 0 records, so content
    // is not empty here.
    content.resize(content.size() - 2);
    return content;
}

}  // namespace

int WriteRecipeDataFile(CCompileContext* context, const std::string& folder, const CVfRecipe* recipe,
                        bool& convert, const CRcpHeader* oldHead, const std::string& name,
                        const CRcpHeader* newHead)
{
    if ((!recipe && (name.empty() || !newHead)) || (convert && !oldHead))
        return 1;
    const RecipeLayout layout = LayoutOf(recipe, name, newHead);
    if (!IsRecipeFileName(layout.name))
        return 1;
    const std::string table = platform::ResolvePathForWriting(folder + RecipeFileName(layout.name, "tab"));
    // Without an existing table there are no values to carry over, so a requested conversion
    // becomes a plain new table.
    if (!platform::FileExists(table))
        convert = false;
    std::vector<std::string> oldLines;
    if (convert) {
        if (!PrepareOldTable(context, table, convert, *oldHead))
            return 1;
    }
    // Tested again because PrepareOldTable may have cleared the flag. The file is read only now,
    // since the preparation may have rewritten it in the fixed columns.
    if (convert) {
        const platform::FileReadResult read = platform::ReadFileBytes(table);
        if (!read.ok)
            return 1;
        oldLines = platform::SplitTextLines(read.bytes);
    }
    const std::string content = BuildTable(layout, oldLines, convert ? oldHead : nullptr);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    if (!platform::WriteFileBytes(table, bytes).ok) {
        LogError(context, FormatResString(120, {table}));
        return 1;
    }
    return 0;
}

void WriteRecipeDataFiles(CCompileContext& context, const std::string& applicationFolder,
                          const std::string& dataFolder)
{
    context.CompileLogText(LoadResString(975), false);
    for (const auto& def : context.m_recipeDefs) {
        const std::string& name = def->m_name;
        if (!def->m_valid) {
            context.CompileLogLine(FormatResString(869, {name, name}), CCompileContext::kError);
            continue;
        }
        // A name that cannot be a file name was refused when its reference was due.
        if (!IsRecipeFileName(name))
            continue;
        CRcpHeader newHead;
        if (ReadRecipeDataFile(nullptr, applicationFolder, name, newHead, false) == 0)
            continue;
        CRcpHeader oldHead;
        bool convert = FindFileByPattern(dataFolder + RecipeFileName(name, "act"));
        if (convert) {
            ReadRecipeDataFile(&context, dataFolder, name, oldHead, true);
            context.CompileLogText(FormatResString(777, {name, name}), true);
        } else {
            context.CompileLogText(FormatResString(776, {name, name}), true);
        }
        // oldHead is passed even when no old reference was found. It is then not used, because
        // WriteRecipeDataFile looks at it only while convert is set and does not set the flag
        // itself.
        WriteRecipeDataFile(&context, dataFolder, nullptr, convert, &oldHead, name, &newHead);
        const std::string reference = platform::ResolvePathOrKeep(applicationFolder + RecipeFileName(name, "ref"));
        const std::string data = platform::ResolvePathForWriting(dataFolder + RecipeFileName(name, "act"));
        CopyFileChecked(reference, data, false, true, &context, false);
    }
}
