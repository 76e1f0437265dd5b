#pragma once

#include <array>
#include <string>
#include <vector>

#include "designer/editor/VantrelDoc.h"

struct ReferenceScope;
class CProjectData;

// The tag usage search and the object search of the find sheet.

// Scope bits of the tag usage search: masks, password system, print forms, data and curve
// archive blocks, limit references, the system message tag.
namespace TagSearchScope {
inline constexpr int Masks = 1;
inline constexpr int Passwords = 2;
inline constexpr int PrintForms = 4;
inline constexpr int Blocks = 8;
inline constexpr int Limits = 16;
inline constexpr int SystemMessage = 32;
inline constexpr int All = 63;
}  // namespace TagSearchScope

// What the find sheet remembers for the run of the designer (never stored): the last
// search text, the whole-name flag and the scope bits.
struct TagSearchSettings {
    std::string text;
    bool wholeName = false;
    int scope = 0;
};
TagSearchSettings& RunSearchSettings();

// The names the text finds: in value tags, then bit tags, then error tags, the first list
// with a match; an exact name, or every name that holds the text (letter case counts).
std::vector<std::string> FindSearchedTags(const CProjectData& project, const std::string& text, bool wholeName);
// The result lines of a search: 33018 when no tag matches, 361 when nothing refers to the
// tags found, else one line per reference in the enabled places.
std::vector<std::string> SearchTagUsageLines(ReferenceScope& scope, const std::string& text, bool wholeName,
                                             int scopeBits);

// Criteria of the object search by kind: 0 mask, 1 tag, 2 recipe, 3 bitmap, 4 function,
// 5 curve archive block, 6 text, 7 data block; -1 none.
int SearchCriterionOf(int kind);
// The title of a criterion (121, 873, 33084, 33075, 875, 874, 1665, 1640; 33135 none).
unsigned CriterionTitleId(int criterion);
// The value offered for a kind: mask names, tags with their type, bitmap files of the
// image folder, functions as "name <group>", curve archive blocks, data blocks.
std::vector<std::string> SearchValueChoices(const CProjectData& project, int kind, const std::string& projectDir);
// The value searched for an entry: a function key's text before "<", a tag's name column,
// without trailing blanks.
std::string SearchValueOfEntry(int kind, const std::string& entry);
// Every object of that kind in the masks of the directory, in directory order, whose value
// matches (exact: equal ignoring case; else contains, ignoring case); a mask that is not
// open is opened without a window and closed again.
std::vector<COneSearchHit> SearchMaskObjects(ReferenceScope& scope, int kind, const std::string& value, bool exact);

// The roles of the result columns (0 value, 1 mask, 2 position) by column: a click on
// column 1 or 2 moves its role to column 0 and the role of column 0 to column 1.
struct SearchColumns {
    std::array<int, 3> roleAt = {0, 1, 2};
    void Click(int column);
    // The hit text of the column.
    const std::string& TextOf(const COneSearchHit& hit, int column) const;
};
