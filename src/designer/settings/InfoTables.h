#pragma once

#include <set>
#include <string>
#include <vector>

class COneBlockInfo;
class COneTagInfo;
class CPlcSetup;
class CProjectData;

// The tag and data-block lists of the project information: which columns the check boxes
// of the two pages choose, and the cells of every row. Cells are UTF-8.

// The check boxes of the two pages, by control number.
namespace InfoBox {
// Tag page: the tag lists.
inline constexpr int ValueTags = 1340;
inline constexpr int BitTags = 1341;
inline constexpr int ErrorTags = 1342;
// Tag page: the columns.
inline constexpr int Name = 1401;
inline constexpr int Direction = 1282;
inline constexpr int Masks = 1404;
inline constexpr int Addresses = 1343;
inline constexpr int Format = 1160;
inline constexpr int Limits = 1279;
inline constexpr int KindText = 1549;
inline constexpr int Texts = 1280;
inline constexpr int Blocks = 1331;
inline constexpr int Decimals = 1259;
inline constexpr int Digits = 1257;
inline constexpr int Unit = 1608;
inline constexpr int Multiplier = 1022;
inline constexpr int Divisor = 1023;
inline constexpr int Offset = 1021;
inline constexpr int LimitMode = 1281;
inline constexpr int ErrorNumber = 1024;
inline constexpr int ErrorText = 1025;
inline constexpr int HelpText = 1210;
// Data-block page.
inline constexpr int BlockName = 1320;
inline constexpr int BlockType = 1385;
inline constexpr int BlockDirection = 1282;
inline constexpr int Slots = 1448;
inline constexpr int PlcType = 1284;
inline constexpr int AddressText = 1343;
inline constexpr int Address = 1455;
inline constexpr int Entries = 1449;
inline constexpr int UsedEntries = 1285;
inline constexpr int Option = 1450;
// The type column of the tag list, shown with any tag list chosen.
inline constexpr int AnyTagList = -1;
}  // namespace InfoBox

// The check boxes that are set.
using InfoChoice = std::set<int>;

struct InfoColumn {
    int box = 0;
    unsigned headingId = 0;
};

struct InfoTable {
    std::vector<InfoColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

// Every column of each list in its fixed order, and the check boxes of the tag lists.
const std::vector<InfoColumn>& TagInfoColumns();
const std::vector<InfoColumn>& BlockInfoColumns();
const std::vector<int>& TagListBoxes();

// What a page starts with: the value tags with their names; the block names.
InfoChoice DefaultTagChoice();
InfoChoice DefaultBlockChoice();
// Every tag list and every column (the project documentation prints with these).
InfoChoice FullTagChoice();
InfoChoice FullBlockChoice();

bool IsChosen(const InfoChoice& choice, int box);

// The tags of the chosen lists (value tags, then bit tags, then error tags, each list in
// its order) with the chosen columns.
InfoTable BuildTagInfoTable(const CProjectData& project, const CPlcSetup* plcSetup, const InfoChoice& choice);
// The data blocks on that connection (any of their four slots), in the project's order,
// with the chosen columns; no rows for connection -1.
InfoTable BuildBlockInfoTable(const CProjectData& project, const CPlcSetup* plcSetup, const InfoChoice& choice,
                              int connection);

// Cells the printouts share with the lists.
namespace InfoCells {
// The name of data-block type t (text 1298 + t, cut to 24 bytes); empty out of 0 to 17.
std::string BlockTypeName(int type);
// The type text of a tag by its data type and class.
std::string TagTypeText(const COneTagInfo& tag);
// Text 894 + class; empty for a class out of 0 to 2.
std::string DirectionText(int tagClass);
// Text 138 + format; empty out of range.
std::string FormatName(int format);
// Text 33177 + limit mode; empty out of range.
std::string LimitModeName(int mode);
// Text 33174 + bit preset; empty out of range.
std::string KindText(int bitPreset);
// Whether the tag has a format B.
bool HasFormatB(const COneTagInfo& tag);
// The PLC type of the project's connection: the catalogue's name, message 33000 with the
// PLC identifier when the catalogue has none; empty for a connection the project lacks.
std::string PlcTypeName(const CProjectData& project, const CPlcSetup* plcSetup, int connection);
// The block's option: its number, text 183 when 0.
std::string OptionText(const COneBlockInfo& block);
// The slots (0 to 3) that carry a connection.
std::vector<int> SlotsInUse(const COneBlockInfo& block);
int CountUsedEntries(const COneBlockInfo& block);
}  // namespace InfoCells
