/*
 * Holds the rules for choosing the PLC, baud rate, ports and parameters of a project's
 * connections, and applies the result to the project. The catalogue in CPlcSetup is turned into
 * combo entries and parameter fields, and the checked input is written by StoreLink into a
 * COneLink. ApplyPlcConnections then takes a whole list of such link copies: it checks the ports,
 * asks before shortening data blocks, and only then changes the project and moves the copies in.
 * Up to that point a refusal leaves the project as it was.
 */
#include "designer/app/PlcSheetRules.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <set>

#include "designer/base/TextResources.h"
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/OneBaud.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/model/SyntaxFormatPattern.h"
#include "platform/Files.h"

namespace {

// The baud id a connection stores when no rate is chosen.
constexpr int kNoBaudId = 150;
// LinkLimits looks at no more connections than this.
constexpr size_t kMaxConnections = 4;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading decimal number of a text, 0 when it begins with none.
long long LeadingNumber(const std::string& text)
{
    // Reads up to the first other character: "9600 Baud" gives 9600, "Baud 9600" gives 0.
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        // The cap at 2^40 stops a long row of digits from overflowing: even ten times the cap plus
        // 9 fits into long long.
        value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
    }
    return value;
}

// The loop does not stop at a match, so of several entries with the same id the last one wins.
const COnePlc* LastPlcWithId(const CPlcSetup& setup, int plcId)
{
    const COnePlc* found = nullptr;
    for (const auto& plc : setup.GetPlcs())
        if (plc->m_plcId == plcId)
            found = plc.get();
    return found;
}

const COnePlc* FirstOfferedPlc(const CPlcSetup& setup)
{
    for (const auto& plc : setup.GetPlcs())
        if (plc->IsOffered())
            return plc.get();
    // With no offered PLC the first of the catalogue is returned although it is not offered. Only
    // an empty catalogue gives nullptr.
    return setup.GetPlcs().empty() ? nullptr : setup.GetPlcs().front().get();
}

// Builds what one parameter edit shows from its definition and the stored value. Without a
// definition the field keeps its initial values.
ParamField ShowParamField(const COneParamDef* definition, int value, bool defaults, bool german)
{
    ParamField field;
    if (!definition)
        return field;
    field.label = definition->GetLabel(german ? COneParamDef::kLabelGerman : COneParamDef::kLabelEnglish);
    field.minimum = definition->m_minimum;
    field.maximum = definition->m_maximum;
    field.labelEnabled = definition->m_used != 0;
    // A parameter whose minimum equals its maximum leaves nothing to choose, so its label stays
    // active but its edit is disabled.
    field.editEnabled = definition->m_used != 0 && definition->m_minimum != definition->m_maximum;
    // With a range of 1 to 31 and a default of 2, a stored 5 shows 5, a stored 40 shows 2, and any
    // value shows 2 when defaults are asked for. An unused parameter shows 0 whatever is stored.
    if (!definition->m_used)
        field.value = 0;
    else if (defaults || value < definition->m_minimum || value > definition->m_maximum)
        field.value = definition->m_default;
    else
        field.value = value;
    return field;
}

// Accepts one whole number with an optional sign and spaces around it: " -12 " gives -12, while
// "12a", "1 2", "-" and an empty text fail. The value is written only on success.
bool ParseWholeNumber(const std::string& text, long long* value)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const size_t digitsStart = i;
    // The number stops growing at 2^40, which is beyond the int range, so an endless row of digits
    // fails the later range check instead of wrapping into it.
    long long number = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        number = std::min<long long>(number * 10 + (text[i] - '0'), 1LL << 40);
    if (i == digitsStart)
        return false;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // Anything left after the trailing spaces makes the whole text invalid.
    if (i != text.size())
        return false;
    *value = negative ? -number : number;
    return true;
}

// The length a block has for the PLC of a connection, in bytes.
int BlockLengthFor(const COneBlockInfo& block, const COnePlc& plc)
{
    // The same block can differ in length between PLCs, because the length of date and time
    // entries depends on the PLC.
    return block.GetBlockLength(plc.GetDateTimeLength());
}

// The longest block a connection allows. A null plc means that no limit is known, and TooLong then
// lets each block pass.
struct LinkLimit {
    const COnePlc* plc = nullptr;
    int maximum = 0;
};

// The result is indexed by connection number, the same number that the blocks keep in m_links.
std::vector<LinkLimit> LinkLimits(const CPlcSetup& setup, const std::vector<std::unique_ptr<COneLink>>& copies)
{
    std::vector<LinkLimit> limits;
    for (size_t i = 0; i < copies.size() && i < kMaxConnections; ++i) {
        LinkLimit limit;
        if (copies[i]) {
            limit.plc = setup.FindPlcById(copies[i]->m_plcId, static_cast<int>(i));
            if (limit.plc)
                limit.maximum = limit.plc->MaxBlockLength(*copies[i]);
        }
        // Added for an empty copy or an unknown PLC as well; leaving it out would shift the limits
        // of the later connections.
        limits.push_back(limit);
    }
    return limits;
}

bool TooLong(const COneBlockInfo& block, const LinkLimit& limit)
{
    // A block of exactly the maximum length still fits.
    return limit.plc && BlockLengthFor(block, *limit.plc) > limit.maximum;
}

// Asks message 886 once for each connection that has a block too long for it, in the
// order the blocks meet them. False when one answer is No.
bool ConfirmShortening(const BlockList& blocks, const std::vector<LinkLimit>& limits)
{
    // Connections already asked about, so that several long blocks on one connection raise one
    // question.
    std::set<size_t> asked;
    for (const auto& block : blocks) {
        if (!block || block->IsSystemBlock())
            continue;
        for (uint16_t link : block->m_links) {
            // Link numbers without an entry in the limits are passed over, which also keeps the
            // index in range. Nothing is changed here, so a No leaves the blocks whole.
            if (link >= limits.size() || asked.count(link) || !TooLong(*block, limits[link]))
                continue;
            asked.insert(link);
            const int answer = MessageBoxById(886, {limits[link].plc->m_name, limits[link].maximum},
                                              platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion);
            if (answer != platform::MessageResult::Yes)
                return false;
        }
    }
    return true;
}

// Entries leave the block from its end until it fits every connection it is on; each
// name that leaves gives up its block use.
void ShortenBlock(CProjectData& project, COneBlockInfo& block, const std::vector<LinkLimit>& limits)
{
    for (uint16_t link : block.m_links) {
        if (link >= limits.size())
            continue;
        // The test for remaining names ends the loop even if a block without names is still over
        // the limit.
        while (!block.m_tagNames.empty() && TooLong(block, limits[link])) {
            // Must run before pop_back, as it reads the name that is about to leave.
            ResolveBlockTag(project.m_tagLists, block.m_tagNames.back(), -1, block.m_type);
            block.m_tagNames.pop_back();
        }
    }
}

}  // namespace

// The entry's value is the index in the full catalogue, not the row: if the second of three PLCs
// is not offered, rows 0 and 1 hold the values 0 and 2.
std::vector<PlcComboEntry> OfferedPlcEntries(const CPlcSetup& setup)
{
    std::vector<PlcComboEntry> entries;
    const auto& plcs = setup.GetPlcs();
    for (size_t i = 0; i < plcs.size(); ++i)
        if (plcs[i]->IsOffered())
            entries.push_back({plcs[i]->m_name, static_cast<int>(i)});
    return entries;
}

std::vector<std::string> ConnectionEntries(int connectionCount)
{
    std::vector<std::string> entries;
    // Connections are numbered from 0, so a count of 3 gives "0", "1" and "2", and a count of 0
    // gives no entries.
    for (int i = 0; i < connectionCount; ++i)
        entries.push_back(std::to_string(i));
    return entries;
}

std::string InterfaceGenerationText(const COnePlc& plc)
{
    // Whole-number division: a stored 250 shows as 2.
    return FormatResString(43800, {plc.m_interfaceGeneration / 100});
}

// The rows follow the order of the PLC's own id list, not that of the catalogue. Ids the catalogue
// does not know get no row.
std::vector<PlcComboEntry> BaudEntries(const CPlcSetup& setup, const COnePlc& plc)
{
    std::vector<PlcComboEntry> entries;
    for (uint16_t id : plc.m_baudIds)
        for (const auto& baud : setup.GetBauds())
            if (baud->m_id == id)
                entries.push_back({baud->GetDisplayText(), baud->m_id});
    return entries;
}

int BaudRowOfId(const std::vector<PlcComboEntry>& entries, int baudId)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == baudId)
            return static_cast<int>(i);
    // An id that is not in the list falls back to the first row; -1 says that there is no row to
    // select.
    return entries.empty() ? -1 : 0;
}

// Turns the shown text back into an id by comparing leading numbers, so the wording after the rate
// does not matter. Only rates of this PLC are considered, and the first match wins.
int BaudIdOfText(const CPlcSetup& setup, const COnePlc& plc, const std::string& text)
{
    const long long rate = LeadingNumber(text);
    // Zero means that the text begins with no rate, so no search is made.
    if (rate == 0)
        return kNoBaudId;
    for (uint16_t id : plc.m_baudIds)
        for (const auto& baud : setup.GetBauds())
            if (baud->m_id == id && LeadingNumber(baud->GetField(1)) == rate && !baud->GetField(1).empty())
                return baud->m_id;
    return kNoBaudId;
}

std::vector<std::string> PortEntries(const COnePanel* panel, bool systemPorts)
{
    std::vector<std::string> entries;
    if (!panel)
        return entries;
    const int count = systemPorts ? panel->m_systemPorts : panel->m_slots;
    const std::string word = systemPorts ? LoadResString(33240) : LoadResString(33241);
    // Ports are numbered from 0: a count of 2 gives the numbers 0 and 1.
    for (int i = 0; i < count; ++i)
        entries.push_back(platform::FormatText("%s %d", {word, i}));
    return entries;
}

// A PLC with the comdrv interface uses the system ports without a choice: the check is disabled
// and shown clear, yet system ports are listed. For other PLCs the list follows the check, which
// comes from the user flag that StoreLink writes.
PortChoice ChoosePorts(const COneLink& link, const COnePlc& plc)
{
    PortChoice choice;
    const bool comdrv = plc.IsComdrvInterface() != 0;
    choice.checkEnabled = !comdrv;
    choice.checked = !comdrv && (link.m_flags & COneLink::kFlagUserSystemPort) != 0;
    choice.listSystemPorts = comdrv || choice.checked;
    return choice;
}

// This order is a contract: StoreLink writes the values back by the same positions, and
// ShowParamFields pairs each position with the parameter definition of that index.
std::array<int, 5> LinkParamValues(const COneLink& link)
{
    return {link.m_stationA, link.m_stationB, link.m_mode, link.m_param1, link.m_param2};
}

ParamFields ShowParamFields(const COnePlc& plc, const std::array<int, 5>& values, bool defaults, bool german)
{
    ParamFields fields;
    for (int i = 0; i < COnePlc::kParamDefCount; ++i)
        fields[static_cast<size_t>(i)] = ShowParamField(plc.GetParamDef(i), values[static_cast<size_t>(i)], defaults,
                                                        german);
    return fields;
}

bool CheckParamValue(const ParamField& field, const std::string& text, int* value)
{
    // A disabled edit counts as valid and leaves the value untouched, so the caller must have set
    // it beforehand.
    if (!field.editEnabled)
        return true;
    long long number = 0;
    // Both bounds are allowed values. The range test comes before the cast to int, and on failure
    // the value stays as it was.
    if (!ParseWholeNumber(text, &number) || number < field.minimum || number > field.maximum)
        return false;
    *value = static_cast<int>(number);
    return true;
}

// Overwrites the link's baud rate, PLC, parameters and flags. The port and the script are not
// written here.
void StoreLink(COneLink& link, const CPlcSetup& setup, const COnePlc& plc, const std::string& baudText,
               const std::array<int, 5>& values, bool systemPortChecked)
{
    link.m_baudId = BaudIdOfText(setup, plc, baudText);
    link.m_plcId = plc.m_plcId;
    link.m_stationA = values[0];
    link.m_stationB = values[1];
    link.m_mode = values[2];
    link.m_param1 = values[3];
    link.m_param2 = values[4];
    // The flags are built up from zero, so flags set earlier do not survive.
    link.m_flags = 0;
    if (systemPortChecked)
        link.m_flags |= COneLink::kFlagUserSystemPort;
    // Two flags are needed: the user flag records the check itself, the system port flag the
    // effect. A comdrv PLC without the check gets only the second.
    if (systemPortChecked || plc.IsComdrvInterface())
        link.m_flags |= COneLink::kFlagSystemPort;
}

// May change the link: if its PLC is unknown or not offered, a message appears and the id of the
// substitute is stored in the link. The result is nullptr only for an empty catalogue, and the
// link then keeps its id.
const COnePlc* PlcOfConnection(const CPlcSetup& setup, COneLink& link, int connectionIndex)
{
    const COnePlc* plc = LastPlcWithId(setup, link.m_plcId);
    if (plc && plc->IsOffered())
        return plc;
    MessageBoxById(33044, {connectionIndex}, platform::MessageStyle::Ok);
    plc = FirstOfferedPlc(setup);
    if (plc)
        link.m_plcId = plc->m_plcId;
    return plc;
}

std::vector<std::string> SyntaxPatterns(const COnePlc& plc)
{
    std::vector<std::string> patterns;
    for (const auto& syntax : plc.m_syntaxes) {
        std::string pattern = ConvertSyntaxFormat(syntax->m_format);
        // A search through the list instead of a sorted set keeps the patterns in the order of the
        // PLC's syntaxes.
        if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
            patterns.push_back(std::move(pattern));
    }
    return patterns;
}

std::string DriverVersion(const std::string& firstBytes)
{
    // The form is digit, point, two digits: "2.15 abc" gives "2.15", while "2.5" is too short and
    // "12.5" has no point in second place. The length is tested first so that the indexes are
    // valid.
    if (firstBytes.size() < 4 || !IsDigit(firstBytes[0]) || firstBytes[1] != '.' || !IsDigit(firstBytes[2]) ||
        !IsDigit(firstBytes[3]))
        return {};
    return firstBytes.substr(0, 4);
}

std::string DriverVersionSuffix(const COnePlc& plc, const std::string& programDir)
{
    std::string text;
    // Only a bare name is looked for, and only in the runtime folder.
    const std::string name = platform::BareFileName(plc.m_driverFile);
    if (name.empty())
        return text;
    const std::string path = platform::ResolvePath(programDir + "runtime/" + name);
    QFile file(QString::fromStdString(path));
    // An empty path, something other than a regular file, or a file that cannot be opened gives an
    // empty suffix, not an error.
    if (path.empty() || !platform::IsRegularFileAt(path) || !file.open(QIODevice::ReadOnly))
        return text;
    // The version stands in the first four bytes. A shorter file yields fewer, which DriverVersion
    // answers with an empty text.
    const std::string version = DriverVersion(file.read(4).toStdString());
    if (!version.empty())
        text = FormatResString(43801, {version});
    return text;
}

// Bit n stands for the length 2n + 2: a mask with bits 0 and 2 gives 2 and 6, and bit 63 gives
// 128. The 64-bit one is needed because shifting an int that far is undefined.
std::vector<int> AllowedBlockLengths(uint64_t mask)
{
    std::vector<int> lengths;
    for (int n = 0; n < 64; ++n)
        if (mask & (uint64_t{1} << n))
            lengths.push_back(2 * n + 2);
    return lengths;
}

// The first syntax with this pattern is described. If several share it, SyntaxPatterns listed it
// once, and the later ones are not reached. Without a match the details stay unchanged.
bool DescribeSyntax(const COnePlc& plc, const std::string& pattern, SyntaxDetails* details)
{
    for (const auto& syntax : plc.m_syntaxes) {
        if (!platform::NamesEqualIgnoringCase(ConvertSyntaxFormat(syntax->m_format), pattern))
            continue;
        *details = SyntaxDetails{};
        details->identifier = FormatResString(43802, {static_cast<char>(syntax->m_identifier),
                                                      static_cast<int>(syntax->m_identifier)});
        char letter = 'a';
        // Slots 1 to 5 map to texts 0 to 4, and each valid one takes the next letter. The slots 3,
        // 0, 1 put "aa" into text 2 and "bb" into text 0; the 0 is skipped without using up a
        // letter.
        for (int slot : syntax->m_displaySlots) {
            if (slot < 1 || slot > 5)
                continue;
            details->slotTexts[static_cast<size_t>(slot - 1)] = std::string(2, letter);
            if (letter < 'z')
                ++letter;
        }
        return true;
    }
    return false;
}

bool ApplyPlcConnections(CProjectData& project, const CPlcSetup& setup, const COnePanel* panel,
                         std::vector<std::unique_ptr<COneLink>>& copies, bool* changed)
{
    // Taken from the copies, not from the project's present links, because the blocks must fit the
    // new connections.
    const std::vector<LinkLimit> limits = LinkLimits(setup, copies);
    // The port check and the question both come before the first change, so a return of false
    // leaves the project and the copies intact.
    if (panel && CheckPanelPortLimits(*panel, copies, nullptr, nullptr, nullptr, true))
        return false;
    if (!ConfirmShortening(project.m_blocks, limits))
        return false;
    // Must be compared before the move below, after which the copies are gone. Shortened blocks
    // count as a change too, even if the connections are equal.
    bool differs = !SameConnections(copies, project.m_projInfo.m_links);
    for (auto& block : project.m_blocks)
        if (block && !block->IsSystemBlock()) {
            const size_t entries = block->m_tagNames.size();
            ShortenBlock(project, *block, limits);
            differs = differs || block->m_tagNames.size() != entries;
        }
    // The project takes over ownership of the links. The caller's list is cleared because a
    // moved-from vector has no specified content.
    project.m_projInfo.m_links = std::move(copies);
    copies.clear();
    if (changed)
        *changed = differs;
    return true;
}

bool SameConnections(const std::vector<std::unique_ptr<COneLink>>& a, const std::vector<std::unique_ptr<COneLink>>& b)
{
    auto same = [](const std::unique_ptr<COneLink>& x, const std::unique_ptr<COneLink>& y) {
        // Two empty entries are equal; an empty one never equals a link.
        if (!x || !y)
            return !x && !y;
        return x->m_plcId == y->m_plcId && x->m_baudId == y->m_baudId && x->m_mode == y->m_mode &&
               x->m_stationA == y->m_stationA && x->m_stationB == y->m_stationB && x->m_param1 == y->m_param1 &&
               x->m_param2 == y->m_param2 && x->m_flags == y->m_flags && x->m_port == y->m_port &&
               x->m_script == y->m_script;
    };
    // Giving both ends makes lists of different length unequal instead of reading past the shorter
    // one. Position counts: the same two links in swapped order are a difference.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}
