#pragma once

#include <QString>
#include <cstdint>
#include <string>

class CFuncs;
class COneText;

// The GUI-free rules of the text list and text edit controls: which texts get a row, the
// row value that stands for one number in one character set, the cell texts, and how a
// text's 8-bit bytes become the characters an edit field shows and back.
namespace TextRows {

// Row value: bits 0-23 the text number, bits 24-31 the character-set index.
uint32_t PackItemData(int number, int charset);
int ItemNumber(uint32_t itemData);
int ItemCharset(uint32_t itemData);

// A text gets a row unless its number is 0, or its string is empty and empty texts are
// not included.
bool IsListed(const COneText& text, bool includeEmpty);

// The number cell, "%5d".
std::string NumberCell(int number);
// A header cut to its column's length: 4 for the number, 19 for the text, 14 for the
// character set.
QString CutHeader(const QString& header, int length);

// The character height of the text edit in twips from the stored profile value: 0 (or
// missing) gives 165 and asks to store 11; below 160 is points times 15; else twips.
int RichEditTwips(int stored, bool* storeDefault);
inline constexpr int kRichEditDefaultSize = 11;

// The row height of the text lists from the stored profile value: a missing (0) or
// non-positive value gives 16 and asks to store it.
int ItemHeight(int stored, bool* storeDefault);
// Profile values of the controls ("TextListCtrl" is the settings' TextListSection).
inline constexpr const char* kItemHeightEntry = "item height";
inline constexpr const char* kRichEditSection = "RichEditCtrl";
inline constexpr const char* kRichEditSizeEntry = "font Size";
inline constexpr int kDefaultItemHeight = 16;

// A row change a list reports to its owner: a row that became selected, whose number is
// at least 1, that is not the current row and whose text is still in the list.
bool IsReportedRowChange(int newRow, int currentRow, int number, bool textExists);

// Pasted characters as a text takes them: every TAB becomes a blank, since texts are
// TAB-separated in exports and reports.
QString PastedText(const QString& pasted);

// The face the catalogue names for a text's character-set index ("Arial" beyond the
// catalogue), cut to 31 characters, and its Windows character-set number (1 beyond).
QString CharsetFace(const CFuncs& funcs, int charset);
int CharsetNumber(const CFuncs& funcs, int charset);

// The bytes of a text (line breaks CR LF) as the characters of its Windows character set,
// line breaks "\n".
QString ToDisplay(const std::string& bytes, int charsetNumber);
// Characters (line breaks "\n" or U+2029) as bytes of the Windows character set, line
// breaks CR LF. A character the set cannot hold becomes "?" and sets *replaced.
std::string FromDisplay(const QString& shown, int charsetNumber, bool* replaced = nullptr);

}  // namespace TextRows
