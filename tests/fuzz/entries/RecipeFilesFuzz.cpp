/*
 * Both functions seed a recipe header with named columns, run one reader on the input and return a
 * sentence if the outcome is inconsistent. The data check looks at the header left in memory, the
 * text check at the file left on disk.
 */
#include "FuzzEntries.h"

#include <memory>

#include "FuzzFolder.h"
#include "designer/model/OneRcpTag.h"
#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"

// The recipe files: the head and columns of reference and data files, and the recipe text
// file a user edits, which is rewritten in fixed columns or left as it was.

namespace {

// Keeps m_tagCount equal to the length of m_tags, the same equality FuzzRecipeData demands after a
// read.
void AddColumn(CRcpHeader& header, const char* name)
{
    auto tag = std::make_unique<COneRcpTag>();
    tag->m_name = name;
    header.m_tags.push_back(std::move(tag));
    header.m_tagCount = static_cast<uint16_t>(header.m_tags.size());
}

}  // namespace

std::string fuzz::FuzzRecipeData(std::span<const uint8_t> bytes)
{
    FuzzFolder& folder = FuzzFolder::Instance();
    folder.Put("fuzz.ref", bytes);
    CRcpHeader header;
    AddColumn(header, "kept");
    const uint32_t size = ReadRecipeDataFile(nullptr, folder.Path(), "fuzz", header, false);
    // A size of 0 with the seeded column untouched ends the check. If the columns were replaced,
    // even a result of 0 goes on to the consistency checks below.
    if (size == 0 && header.m_tags.size() == 1 && header.m_tags[0]->m_name == "kept")
        return {};
    if (header.m_tags.size() != header.m_tagCount)
        return "a recipe head of " + std::to_string(header.m_tagCount) + " columns gave " +
               std::to_string(header.m_tags.size());
    for (const auto& tag : header.m_tags)
        if (!tag)
            return "a recipe head gave an empty column";
    return {};
}

std::string fuzz::FuzzRecipeText(std::span<const uint8_t> bytes)
{
    FuzzFolder& folder = FuzzFolder::Instance();
    const std::string path = folder.Put("fuzz.txt", bytes);
    CRcpHeader header;
    AddColumn(header, "speed");
    AddColumn(header, "length");
    std::string buffer;
    // The record length is worked out for 2 columns, matching the two added above.
    const int result = WriteRecipeTextFile(nullptr, path, buffer, RecipeRecordLength(2), header);
    if (result != 0 && folder.Get("fuzz.txt") != std::vector<uint8_t>(bytes.begin(), bytes.end()))
        return "a refused recipe text file was changed";
    return {};
}
