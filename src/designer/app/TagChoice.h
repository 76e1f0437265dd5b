#pragma once

#include <cstdint>
#include <string>
#include <vector>

class COneTagInfo;
class CProjectData;

// The name that stands for no tag in tag fields and boxes.
inline constexpr const char* kNoTagName = "#NONE";

// A combo box or a list box as the tag choice code sees it. A combo box shows an entry
// with its type as "name    type" (blank-separated), a list box as "name<TAB>type".
// Entry texts are the model's 8-bit names; the window adapters convert.
class ChoiceBox {
public:
    virtual ~ChoiceBox() = default;
    // True for a combo box (blank-separated entries), false for a list box (TAB form).
    virtual bool IsCombo() const = 0;
    virtual int GetCount() const = 0;
    // The text of the entry; "" outside the box.
    virtual std::string GetEntryText(int index) const = 0;
    // The first entry that equals the text exactly (case-sensitive), -1 when none.
    virtual int FindExact(const std::string& text) const = 0;
    // Selects the entry; its index, or -1 when the box has no such entry (then nothing is
    // selected).
    virtual int Select(int index) = 0;
    virtual void ClearSelection() = 0;
    // Appends an entry; its index.
    virtual int AddEntry(const std::string& text) = 0;
    // Room for that many entries before a long fill; a hint only.
    virtual void Reserve(int count) = 0;
};

// The entry of a tag with its type abbreviation ("B", "W", "DW", "Err", "Bit", "??" by
// data type; "??" for any other): "name    abbreviation" in combo form, else
// "name<TAB>abbreviation".
std::string FormatTagListEntry(const std::string& name, int dataType, bool comboForm);

// The name column of an entry: the part before the first blank (blank-separated) or the
// first TAB; the whole entry without such a separator.
std::string GetListEntryName(const std::string& entry, bool blankSeparated);

// The compiled index of the tag of exactly that name, read as a signed 16-bit value (a
// tag not compiled yet reads -1, like an unknown one), and the tag. List code 4 looks in
// lists 2, 0 and 1 in that order, code 3 in lists 2 and 0, codes 0 to 2 in that list
// only; any other code finds nothing. The out-tag is none unless a tag is found.
int FindTagNumberByName(const CProjectData& project, int listCode, const std::string& name,
                        COneTagInfo** tag = nullptr);

// Reconciles a tag name with the entries of the combo box, or of the list box when no
// combo is given. The name is looked up in the list of the data type (0 to 4) or, with
// 5, in all lists (the data type found goes to foundDataType). A known tag goes to the
// out-tag; its entry (the name, with withType the list entry of FormatTagListEntry) is
// looked for in the box and, with select, selected; the result is the tag's index in
// its list. An unknown name or one without an entry: message 33018 with the name
// (warning) unless it is ""; then with an empty box or without select the selection is
// cleared and the result is -1; otherwise the first entry is selected and its name
// column becomes the name, which is looked up again: unknown, message 109 (warning), the
// name becomes "" and -1; known, its index. The out-tag is none whenever the name was
// replaced. Without any box a known tag gives its index.
int ResolveTagSelection(const CProjectData& project, ChoiceBox* combo, std::string& name, int dataType,
                        bool withType, int* foundDataType, ChoiceBox* listBox, bool select,
                        COneTagInfo** tag = nullptr);

// Adds the tags of list 0, 1 or 2 in list order to the combo box (or else the list box):
// each tag whose class is 0, 2 or 1 with the matching flag set, and whose name equals no
// name of leaveOut (ignoring case). The entry is the name or, with withType, the list
// entry in the box's form. Returns the number of tags in the list, added or not; a list
// outside 0 to 2 adds nothing and gives 0. A caller that wants "#NONE" adds it first.
int FillTagCombo(const CProjectData& project, ChoiceBox* combo, int list, bool includeClass0, bool includeClass2,
                 bool includeClass1, bool withType, ChoiceBox* listBox,
                 const std::vector<std::string>* leaveOut = nullptr);

// Moves one use of a tag by the mask from the previous tag to the new one; usage lists
// hold one entry per use. With listTexts both names are first cut to their name column
// (blank-separated). Equal names or mask 0xFFFF change nothing: 1. Otherwise the previous
// tag (unless "" or "#NONE") loses one entry of the mask, the previous name becomes the
// new name, and unless the new name is "#NONE" or doNotAdd is set the new tag gains one
// entry of the mask (appended, also when it holds it already). With markModified a
// changed usage list marks the project modified. 1 done, 0 when the new tag is unknown
// (reported by message 33033 in a plain box with report).
int UpdateTagUsage(CProjectData& project, std::string& previousName, const std::string& newName, uint16_t mask,
                   bool listTexts, bool report, bool markModified, bool doNotAdd);

// With step the index moves on by one, back to 0 past the last entry, and that entry is
// selected: the result of the selection (-1 in an empty list, where the index stays
// moved on). Without step nothing happens: 0.
int StepListSelection(ChoiceBox& list, int& index, bool step);

// With block type -1 and a tag: its compiled type code (compiledCode; class 0 first:
// byte 5/4, word 7/6, double word 9/8, bit 2/1, else 3) or the data-block type that
// carries it (byte 6/5, word 8/7, double word 10/9, bit 4/3, else 0). With a block type
// 0 or above its element size class: 0 bits (0 to 4), 1 bytes (5, 6, 13), 3 double words
// (9, 10 and above 17), else 2 words. Block type -1 without a tag, or below -1, gives 0.
int GetTagValueWidth(int blockType, const COneTagInfo* tag, bool compiledCode);

// The PLC addresses of a tag, or of a data block of type 13, on the project's
// connections, one line "k=address" per connection slot k the block is on (texts 501
// when the address cannot be formed, 502 when the slot has no start address). A single
// line keeps only its address; none gives the one line 502, except for an unknown tag,
// which leaves the list empty. With isListEntry a tag name is first cut to its name
// column. Lines are UTF-8 for display. The catalogue is the model context's.
void BuildValueTextList(const CProjectData& project, std::vector<std::string>& lines, const std::string& name,
                        bool isDataBlock, bool isListEntry);

// The same over the application's open project (a project without tags while no
// application runs).
int FindTagNumberByName(int listCode, const std::string& name, COneTagInfo** tag = nullptr);
int ResolveTagSelection(ChoiceBox* combo, std::string& name, int dataType, bool withType, int* foundDataType,
                        ChoiceBox* listBox, bool select, COneTagInfo** tag = nullptr);
int FillTagCombo(ChoiceBox* combo, int list, bool includeClass0, bool includeClass2, bool includeClass1,
                 bool withType, ChoiceBox* listBox, const std::vector<std::string>* leaveOut = nullptr);
int UpdateTagUsage(std::string& previousName, const std::string& newName, uint16_t mask, bool listTexts,
                   bool report, bool markModified, bool doNotAdd);
void BuildValueTextList(std::vector<std::string>& lines, const std::string& name, bool isDataBlock,
                        bool isListEntry);

// The application's open project; a project without tags while no application runs.
CProjectData& GetTagChoiceProject();
