/*
 * Pairs each *.ref file with the .tab file of the same title and has the shared recipe code
 * rewrite that table by the reference's header. The first recipe that fails ends the loop, so
 * tables handled before it have already been rewritten. failedName must not be null.
 */
#include "workshop/RecipeTableCheck.h"

#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"
#include "platform/Files.h"

int CheckRecipeTables(const std::string& applFolder, const std::string& dataFolder, std::string* failedName)
{
    const std::string appl = platform::WithTrailingSlash(applFolder);
    const std::string data = platform::WithTrailingSlash(dataFolder);
    for (const platform::FolderEntry& entry : platform::ListMatching(appl, "*.ref")) {
        if (entry.kind != platform::EntryKind::File)
            continue;
        const std::string title = platform::WithoutExtension(entry.name);
        CRcpHeader header;
        if (ReadRecipeDataFile(nullptr, appl, entry.name, header, false) == 0) {
            *failedName = appl + entry.name;
            return RecipeTableResult::ReferenceUnreadable;
        }
        const std::string table = platform::StoredNamePath(data, title + ".tab");
        // An empty stored name is not resolved but counts as a missing table, like a path that is
        // no regular file.
        const std::string found = table.empty() ? std::string() : platform::ResolvePath(table);
        if (found.empty() || !platform::IsRegularFileAt(found)) {
            *failedName = data + title + ".tab";
            return RecipeTableResult::TableMissing;
        }
        // The work line holds one fixed-column record; a longer line is refused, never overrun.
        std::string line;
        // Just the result 1 stops the check; after other results the loop goes on.
        if (WriteRecipeTextFile(nullptr, found, line, RecipeRecordLength(header.m_tagCount), header) == 1) {
            *failedName = found;
            return RecipeTableResult::TableFormat;
        }
    }
    return 0;
}
