#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class COneTagInfo;
class CProjectData;
struct ReferenceScope;

// The checks and changes of the tag property sheet's list page. Each refusal shows its
// message through the message sink and leaves the project as it was.

// What the list page shows for a tag: data type, number format and class.
struct TagSettings {
    int dataType = 1;
    int format = 0;
    int tagClass = 0;

    friend bool operator==(const TagSettings&, const TagSettings&) = default;
};

// The presets of an empty list: word class 0, error class 2, bit class 0.
TagSettings DefaultSettingsOfList(int list);
// The data type a tag of the list gets: the shown one for list 0, else 3 or 4.
int EffectiveDataType(int list, int shownDataType);
// The list of a tag's data type: error 1, bit 2, any other 0.
int ListOfDataType(int dataType);
// A double word shows no unsigned decimal: that format becomes signed decimal. True
// when it did.
bool CorrectDoubleWordFormat(TagSettings& settings);
// The class the list allows: list 1 always 2, the others 0 or 1 (anything else is 0).
int ClassForList(int list, int tagClass);

// Whether the text can be a tag name: 1 to 16 ASCII letters, digits, "_", "-" or "&".
bool IsTagNameText(const std::string& name);

// The next name of a numbered series: the trailing digits plus 1, zero padded to their
// length (Pump007 -> Pump008, Pump9 -> Pump10, Pump -> Pump1). False with message 33021
// when the name would exceed 16 characters; any run of digits is counted, however long.
bool NextNumberedName(const std::string& name, std::string& next);

// False when the name is free; otherwise shows 33014 with the name and the type name of the
// tag that has it and returns true.
bool ReportTakenTagName(const CProjectData& project, const std::string& name);

// Adds a tag of the list with the settings and the full range of its type as limits:
// refused with 33015 for an empty name, 43701 for a text that is no tag name, 33014 for
// a name any list has. The new tag, or nullptr.
COneTagInfo* AddProjectTag(CProjectData& project, const std::string& name, int list, const TagSettings& settings);

// Adds a copy of the tag under the next numbered name (NextNumberedName; 33014 when that
// name is taken). The copy, or nullptr.
COneTagInfo* DuplicateProjectTag(CProjectData& project, const COneTagInfo& tag);

// Writes the shown settings into the tag: for list 0 the data type and format, the class
// by the list's rule. A changed data type or format sets the changed flag (cleared
// otherwise) and, with limit mode 0, resets the limits to the new type; then the limits
// are normalised. Marks the project modified when anything changed. True when changed.
bool StoreTagSettings(COneTagInfo& tag, int list, TagSettings shown, const TagSettings& atSelection);

// Invalid limits go back to the type's range with message 538 (tag name); both display
// widths grow to the digits the limits need and the sample texts are rebuilt.
void NormalizeTagLimits(COneTagInfo& tag);

// The five values of the presets page, in field order.
struct LimitValues {
    int64_t maximum = 0;
    int64_t upperLimit = 0;
    int64_t preset = 0;
    int64_t lowerLimit = 0;
    int64_t minimum = 0;
};

LimitValues LimitValuesOf(const COneTagInfo& tag);
// The label (1249, 1251, 1274, 1276, 1278) of a value field (COneTagInfo::LimitField).
int LimitFieldLabel(int field);

// Checks the values against the tag's type and each other; a fault shows 108 with the
// label text or 33059 with both, and gives the label of the field to focus (0 when valid).
int CheckLimitValues(const COneTagInfo& tag, const LimitValues& values);
// Takes the values into the tag when they pass CheckLimitValues (then the widths grow and
// the samples are rebuilt) and marks the project modified; a refusal changes nothing.
// The label of the field in fault, 0 when taken.
int ApplyLimitValues(COneTagInfo& tag, const LimitValues& values);

// The tags offered as limit sources: tags of the tag's list with the tag's data type and
// limit mode 0 or 1, in list order.
std::vector<std::string> LimitSourceCandidates(const CProjectData& project, const COneTagInfo& tag);
// The candidate a stored limit name selects: the first that the name begins with,
// ignoring letter case; the first candidate for an empty name; -1 when none matches.
int MatchLimitSource(const std::vector<std::string>& candidates, const std::string& name);

// The values a limit mode gives on activation or after a change: a bit tag 1/0; mode 0 the
// type range; mode 1 the type range when the tag's definition changed or the previous mode
// was 2; mode 2 empty limit names and preset 0.
void ApplyModeDefaults(COneTagInfo& tag, int previousMode);
// Switches the tag to the limit mode. Mode 2 for a tag that another tag takes a limit
// from is refused with 33027 (both names) and 33024, and nothing changes. True when
// switched (the project is marked modified).
bool ChangeLimitMode(CProjectData& project, COneTagInfo& tag, int mode);
// Limit mode 2: the four source names (maximum, upper, lower, minimum) and the preset;
// each name must be a candidate or the name kept for that limit (a source that cannot be
// found stays), else it is stored empty. Marks the project modified.
void ApplyLimitSources(const CProjectData& project, COneTagInfo& tag, const std::array<std::string, 4>& names,
                       int64_t preset, const std::array<std::string, 4>& kept = {});

// The bit preset (0 or 1) of a bit or error tag. Marks the project modified.
void SetBitPreset(COneTagInfo& tag, int preset);

// The five value texts of a stored limit group row ("%s\t%s\t%s\t%s\t%s": minimum, lower,
// preset, upper, maximum): words split at TABs and blanks, a missing word "0", each cut
// to 31 characters.
std::array<std::string, 5> SplitLimitGroupRow(const std::string& row);
std::string JoinLimitGroupRow(const std::array<std::string, 5>& words);

// Renames the tag and every reference to it (the listing is shown first and must be
// confirmed): refused with 33020 for an empty name and 33014 for a taken one; the tag keeps
// its record and usage list under the new name. True when renamed.
bool RenameListedTag(ReferenceScope& scope, const std::string& oldName, const std::string& newName);
// Removes the tags after one listing of all their references (confirmed, then question
// 33035; nothing asked when nothing refers to them); a name no longer found gives 33022.
// True unless the user cancelled.
bool RemoveListedTags(ReferenceScope& scope, const std::vector<std::string>& names);
