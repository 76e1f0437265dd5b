#pragma once

#include <string>
#include <string_view>

#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectTags.h"

// Small services on the project's texts: line counts, the alignment of the numbers of two
// languages' lists, the three text kinds and the tag preview of mask objects.

// The lines of the first text of that number: 1 plus its line feeds (an empty text counts
// 1), the text given out; -1 and an empty text when the list has none.
int CountTextLines(int number, const TextList& list, std::string* text);

// With -1: every number of the reference the list lacks is appended as an empty text
// (charset 0), then every text whose number the reference lacks is deleted; 1. With a
// number and remove: DeleteTextByNumber of it in the list and its result. With a number
// alone: 0 when the list has it, else an empty text of it is appended and 1.
int SyncNumberList(const TextList& reference, TextList& list, int number, bool remove);

// The list of a text kind (1 help, 2 error texts, any other kind standard texts) and its
// caption (170 to 172) and kind name (121 to 123); null outs are skipped.
void GetTextKindTable(int kind, TextListSet& lists, TextList** list, std::string* caption = nullptr,
                      std::string* kindName = nullptr);
inline void GetTextKindTable(int kind, CProjectData& project, TextList** list, std::string* caption = nullptr,
                             std::string* kindName = nullptr)
{
    GetTextKindTable(kind, project.m_textLists, list, caption, kindName);
}

// The preview a mask object shows for a tag in the editor. The tag is the entry's first
// column (up to the first blank); its unit is the first line of its standard text unit 1,
// at most 20 characters. Mode 1: sample 1, a blank and the unit; mode 2: the unit, a line
// feed and the sample; other modes the sample alone. An unknown tag gives message 33108.
std::string GetTagTextPreview(const TagLists& tags, const TextList& standardTexts, std::string_view entry, int mode);
inline std::string GetTagTextPreview(const CProjectData& project, std::string_view entry, int mode)
{
    return GetTagTextPreview(project.m_tagLists, project.m_textLists[0], entry, mode);
}
