#pragma once

#include <string>
#include <vector>

class COneBlockInfo;
class COneTagInfo;
class CProjectData;

// The places of a project outside its masks that name tags, each walked in two modes:
// listing (mode 0: one line per reference goes to the lines) and applying (mode 1: every
// reference takes the new name; an empty new name leaves an empty name, which removes
// it). Each walker returns 1 when it found a reference. With the exact flag a reference
// matches when it equals a name, without it when it holds the name (case-sensitive).

// The four limit tag names of every tag of list 0 that takes its limits from tags, except
// the tag that has the name itself; always by equality, and applied only with the exact flag.
int ReplaceTagInTagLimits(CProjectData& project, const std::vector<std::string>& names,
                          std::vector<std::string>* lines, bool exact, int mode, const std::string& newName);
// Every entry of every data block.
int ReplaceTagInDataBlocks(CProjectData& project, const std::vector<std::string>& names,
                           std::vector<std::string>* lines, bool exact, int mode, const std::string& newName);
// The two group tags and every entry of the tag list of each curve archive block.
int ReplaceTagInCurveBlocks(CProjectData& project, const std::vector<std::string>& names,
                            std::vector<std::string>* lines, bool exact, int mode, const std::string& newName);
// The tag of every entry of every print form.
int ReplaceTagInPrintForms(CProjectData& project, const std::vector<std::string>& names,
                           std::vector<std::string>* lines, bool exact, int mode, const std::string& newName);
// The password settings' tag and the tag of every level, by equality.
int ReplaceTagInPasswordSettings(CProjectData& project, const std::vector<std::string>& names,
                                 std::vector<std::string>* lines, int mode, const std::string& newName);
// The system-message tag of the project information, by equality.
int ReplaceTagInSystemMessages(CProjectData& project, const std::vector<std::string>& names,
                               std::vector<std::string>* lines, int mode, const std::string& newName);

// For a tag of data type 0 to 2: from the start index on, the first tag of list 0 that
// takes its limits from tags, has another name and names the tag in one of them; 1 with
// the index and message 33027, else 0 (at once for types 3 and 4).
int FindTagLimitReference(const CProjectData& project, const COneTagInfo& tag, std::string* message, int* start);
// The name in the given block (or all, -1) at the given entry (or all, -1); an index
// outside its list counts as -1. 1 with message 33060 and the block at the first match;
// 0 and no block for an empty name or no match.
int FindTagInDataBlocks(const CProjectData& project, const std::string& name, std::string* message, int blockIndex,
                        int entryIndex, bool exact, COneBlockInfo** block = nullptr);
