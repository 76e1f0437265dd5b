/*
 * Builds a CPlcSetup from texts made of "[record]" lines and "key = value" lines. ReadText passes
 * its lines to ReadLine, which opens a record or hands the value to the setter of the open one;
 * the record is checked and stored when the next one opens or the text ends. Syntax and parameter
 * records go to the PLC above them, which is itself checked once a different record follows.
 * References between records are kept with their positions until Finish, which must come after all
 * reading. The first fault throws and ends the work.
 */
#include "PlcSetupSource.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Charset.h"
#include "platform/Files.h"

namespace {

// Longest texts in bytes, measured by Text after the conversion to code page 1252, where an umlaut
// takes one byte instead of the two it has in UTF-8.
constexpr size_t kNameBytes = 40;
constexpr size_t kBoardNameBytes = 19;
constexpr size_t kLabelBytes = 31;
constexpr size_t kFormatBytes = 31;
constexpr size_t kUnitBytes = 15;
constexpr size_t kInfoBytes = 2000;
constexpr int kCodePage = 1252;
// Address fields that go into the compiled address record are 16-bit words, 0xFFFF
// meaning "not set".
constexpr int kLargestAddressWord = 0xFFFE;

// The order is the rule: SetParam demands that the parameter records of a PLC come in exactly this
// sequence, so the position in the PLC's list tells the role.
const std::array<const char*, COnePlc::kParamDefCount> kRoles = {"station-a", "station-b", "mode", "param-1",
                                                                 "param-2"};

// The serial protocols the inspector has drivers for: DRAV, DRAV with card selection,
// KELTRA 7xx, KELTRA 716 and OQE.
bool IsInspectorProtocol(int code)
{
    return code == 100 || code == 101 || code == 102 || code == 103 || code == 105;
}

// The line speed the inspector opens for the baud byte a connection compiles from its
// baud id; every id it does not know runs at 9600.
int InspectorBaudRate(int id)
{
    // CheckBaud holds the rate written in a [baud] against this table, and Finish uses it for the
    // first baud id of a PLC. Id 25 gives 19200; an id that is not listed, such as 40, gives 9600.
    static const std::map<int, int> kRates = {{17, 115200}, {18, 1200}, {25, 19200}, {36, 2400},
                                              {56, 38400},  {72, 4800}, {87, 57600}};
    const auto rate = kRates.find(id);
    return rate == kRates.end() ? 9600 : rate->second;
}

std::string Trim(const std::string& text)
{
    // The carriage return needs no mention here, as ReadText has already taken it off the line.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool ParseWholeNumber(const std::string& text, long long* value)
{
    // Twelve characters at most, sign included, so the sum below cannot overflow a long long. The
    // range a caller wants is checked by Integer.
    if (text.empty() || text.size() > 12)
        return false;
    // "-15" starts at index 1, builds 1 and then 15, and is negated at the end. A minus sign alone
    // is refused, and so is a plus sign, which is no digit. The caller's value is written only on
    // success.
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    long long number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    *value = text[0] == '-' ? -number : number;
    return true;
}

// Format rules: literal text, "%d" fields and "%%"; never a field first, never "%%d",
// which the catalogue's field count reads as a field.
std::string FormatProblem(const std::string& format)
{
    if (format.empty())
        return "the format is empty";
    if (format[0] == '%' || format[0] == ' ')
        return "the format must begin with a literal character";
    // Checked ahead of the scan, which would accept this text as "%%" followed by a plain letter
    // d.
    if (format.find("%%d") != std::string::npos)
        return "\"%%d\" would be counted as a field";
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && (format[i + 1] == 'd' || format[i + 1] == '%')) {
            // Steps over the character behind the percent sign, so the second half of "%%" is not
            // taken for the start of a new field. A percent sign at the very end has nothing
            // behind it and falls through to the refusal.
            ++i;
            continue;
        }
        return "only \"%d\" and \"%%\" may follow a percent sign";
    }
    // "DB%d.DBW%d" has two fields and passes; a text without a field is refused, because an
    // address needs a number to fill in.
    const int fields = CountFormatFields(format);
    if (fields < 1 || fields > kAddressFieldCount)
        return "a format needs one to five \"%d\" fields";
    return {};
}

bool IsShortFileName(const std::string& name, bool wildcards)
{
    // The first period splits the name: 1 to 8 characters before it and 1 to 3 behind. A second
    // period is refused by the loop, which lets a period through only at this position.
    const size_t period = name.find('.');
    if (period == std::string::npos || period == 0 || period > 8 || name.size() - period - 1 > 3 ||
        name.size() - period - 1 == 0)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Lower-case letters are not in the set, so the name must be written in upper case.
        // Wildcards count as one character each towards the 8.3 lengths.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (i == period || letter || (wildcards && (c == '*' || c == '?')))
            continue;
        return false;
    }
    return true;
}

}  // namespace

// The setup exists from the start because records are added to it as they close. Finish moves it
// out, so one object serves one catalogue and must not read on afterwards.
PlcSetupSource::PlcSetupSource() : m_setup(std::make_unique<CPlcSetup>()) {}

PlcSetupSource::~PlcSetupSource() = default;

// Callers count on this not returning: the code behind a failed check assumes that the check held.
// The message takes its place from m_position, which is why checks made after the fact first set
// m_position back to the line they concern.
void PlcSetupSource::Fail(const std::string& what) const
{
    throw Error(m_position.file + ":" + std::to_string(m_position.line) + ": " + what);
}

void PlcSetupSource::ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Error(path + ": cannot be read");
    // The whole file is taken in at once so that ReadText serves files and plain texts alike.
    // Binary mode leaves carriage returns in, which ReadText removes.
    std::ostringstream text;
    text << file.rdbuf();
    ReadText(text.str(), path);
}

void PlcSetupSource::ReadText(const std::string& text, const std::string& name)
{
    m_position = {name, 0};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        ++m_position.line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ReadLine(Trim(line));
    }
    ++m_position.line;
    // An empty name opens nothing but closes the last record and completes the last PLC. A
    // [syntax] or [param] can therefore not continue a PLC from an earlier text.
    OpenRecord({});
}

void PlcSetupSource::ReadLine(const std::string& line)
{
    if (line.empty() || line[0] == '#')
        return;
    if (line.front() == '[') {
        if (line.back() != ']')
            Fail("a record line is \"[name]\"");
        // The record before it is checked first, so a fault in that one is reported ahead of an
        // unknown name here. OpenRecord leaves the kind at None for a name it does not know.
        OpenRecord(line.substr(1, line.size() - 2));
        if (m_kind == Kind::None)
            Fail("unknown record \"" + line + "\"");
        return;
    }
    // Only the first equals sign divides the line, so "name = A=B" gives the value "A=B".
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        Fail("expected \"key = value\"");
    if (m_kind == Kind::None)
        Fail("a value outside any record");
    const std::string key = Trim(line.substr(0, equals));
    const bool repeatable = key == "info" || key == "field";
    // The set serves two purposes: it catches repeated keys here, and Require later looks in it
    // for the keys a record must have. Information lines and address fields build lists, so they
    // may repeat.
    if (!m_keys.insert(key).second && !repeatable)
        Fail("\"" + key + "\" is given twice");
    // "info =   Port 1" keeps two of its three blanks. Blanks at the end are gone for this key
    // too, as the whole line was trimmed before.
    std::string value = line.substr(equals + 1);
    // An information line keeps its indentation after the one blank behind "=".
    if (key == "info")
        value = value.substr(value.empty() || value[0] != ' ' ? 0 : 1);
    else
        value = Trim(value);
    SetValue(key, value);
}

// Ends the open record and starts the one named. A PLC stays current while [syntax] and [param]
// records follow it; any other name, a new [plc] included, completes it.
void PlcSetupSource::OpenRecord(const std::string& name)
{
    // Has to come first: closing a [plc] makes it the current one, and closing the last [syntax]
    // or [param] adds it to that PLC, which the checks below then count.
    CloseRecord();
    const bool belongsToPlc = name == "syntax" || name == "param";
    if (!belongsToPlc && m_currentPlc) {
        const Position here = m_position;
        // Faults of the finished PLC are reported at its own [plc] line, not at the record that
        // happens to follow.
        m_position = m_currentPlcStart;
        if (m_currentPlc->m_syntaxes.empty())
            Fail("the PLC has no address syntax");
        if (m_currentPlc->m_paramDefs.size() != COnePlc::kParamDefCount)
            Fail("the PLC needs its five parameters (" + std::string(kRoles[0]) + " ... " + kRoles[4] + ")");
        for (const auto& definition : m_currentPlc->m_paramDefs) {
            // A used length-table parameter selects by index, so the entries from its minimum to
            // its maximum must all be real lengths. With the table "2 4 8 -1 -1 -1", a range of 0
            // to 2 passes and 0 to 3 fails. CheckParam has already limited the maximum to 5, which
            // keeps the index inside the table.
            if (definition->m_used && definition->m_kind == COneParamDef::kKindLengthTable)
                for (int value = definition->m_minimum; value <= definition->m_maximum; ++value)
                    if (m_currentPlc->m_lengthTable[static_cast<size_t>(value)] < 2)
                        Fail("a length-table parameter can pick an entry of the length table that is no length");
        }
        m_position = here;
        m_currentPlc = nullptr;
    }
    if (belongsToPlc && !m_currentPlc)
        Fail("a [" + name + "] belongs to a [plc] above it in the same file");
    // From here on the state belongs to the new record: its line for later messages, no keys seen,
    // and no kind until the name is recognised.
    m_recordStart = m_position;
    m_keys.clear();
    m_kind = Kind::None;
    if (name == "baud") {
        m_kind = Kind::Baud;
        m_baud = std::make_unique<COneBaud>();
    } else if (name == "board") {
        m_kind = Kind::Board;
        m_board = std::make_unique<COneQdx>();
        // These two texts live outside the board object, so they would otherwise carry over from
        // the board before.
        m_boardName.clear();
        m_boardCode.clear();
    } else if (name == "plc") {
        m_kind = Kind::Plc;
        m_plc = std::make_unique<COnePlc>();
        // The list must start empty, because its size tells SetParam which role comes next and
        // tells OpenRecord whether all five were given.
        m_plc->m_paramDefs.clear();
    } else if (name == "syntax") {
        m_kind = Kind::Syntax;
        m_syntax = std::make_unique<COneSyntax>();
        m_syntaxFields = 0;
    } else if (name == "param") {
        m_kind = Kind::Param;
        m_param = std::make_unique<COneParamDef>();
    } else if (name == "panel") {
        m_kind = Kind::Panel;
        m_panel = std::make_unique<COnePanel>();
        m_panelName.clear();
        m_panelCode.clear();
    }
}

// Runs the check of the open record, which also stores it. Does nothing when no record is open, so
// it can be called at the start and at the end of a text.
void PlcSetupSource::CloseRecord()
{
    if (m_kind == Kind::None)
        return;
    const Position here = m_position;
    // A missing key or a conflict shows only now, when the reader is already further down, so the
    // message is pointed at the line that opened the record.
    m_position = m_recordStart;
    switch (m_kind) {
    case Kind::Baud:
        CheckBaud();
        break;
    case Kind::Board:
        CheckBoard();
        break;
    case Kind::Plc:
        CheckPlc();
        break;
    case Kind::Syntax:
        CheckSyntax();
        break;
    case Kind::Param:
        CheckParam();
        break;
    case Kind::Panel:
        CheckPanel();
        break;
    case Kind::None:
        break;
    }
    m_position = here;
    m_kind = Kind::None;
}

// Asks whether the key was written in the record, not what its value is, so a default in the
// object cannot stand in for a key that was left out.
void PlcSetupSource::Require(const char* key) const
{
    if (!m_keys.count(key))
        Fail(std::string("\"") + key + "\" is missing");
}

// Hands the value to the setter of the open record. ReadLine has already refused a value outside
// any record, so the None case has nothing to do.
void PlcSetupSource::SetValue(const std::string& key, const std::string& value)
{
    switch (m_kind) {
    case Kind::Baud:
        return SetBaud(key, value);
    case Kind::Board:
        return SetBoard(key, value);
    case Kind::Plc:
        return SetPlc(key, value);
    case Kind::Syntax:
        return SetSyntax(key, value);
    case Kind::Param:
        return SetParam(key, value);
    case Kind::Panel:
        return SetPanel(key, value);
    case Kind::None:
        break;
    }
}

int PlcSetupSource::Integer(const std::string& value, long long minimum, long long maximum) const
{
    long long number = 0;
    if (!ParseWholeNumber(value, &number))
        Fail("\"" + value + "\" is not a whole number");
    if (number < minimum || number > maximum)
        Fail(value + " is outside " + std::to_string(minimum) + " to " + std::to_string(maximum));
    // The conversion loses nothing as long as the limits a caller passes fit an int, as those used
    // here do.
    return static_cast<int>(number);
}

// Blanks or tabs separate the numbers. An empty value gives an empty list without a fault, so
// callers that need a certain count check it themselves.
std::vector<int> PlcSetupSource::Integers(const std::string& value, long long minimum, long long maximum) const
{
    std::vector<int> numbers;
    for (const std::string& word : Words(value))
        numbers.push_back(Integer(word, minimum, maximum));
    return numbers;
}

bool PlcSetupSource::YesNo(const std::string& value) const
{
    // Exact lower-case words only; "Yes" and "1" are refused. No result is needed behind the last
    // line, as Fail throws.
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    Fail("\"" + value + "\" is neither yes nor no");
}

// Converts first and measures afterwards, so the limit applies to the bytes that are stored. A
// character the code page lacks is a fault and is not replaced silently. An empty text passes.
std::string PlcSetupSource::Text(const std::string& value, size_t maximumBytes) const
{
    bool replaced = false;
    std::string text = platform::Utf8ToCodePage(value, kCodePage, &replaced);
    if (replaced)
        Fail("\"" + value + "\" has characters outside code page 1252");
    if (text.size() > maximumBytes)
        Fail("\"" + value + "\" is longer than " + std::to_string(maximumBytes) + " bytes");
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            Fail("\"" + value + "\" holds a control character");
    return text;
}

std::string PlcSetupSource::FileName(const std::string& value, bool wildcards) const
{
    if (!IsShortFileName(value, wildcards))
        Fail("\"" + value + "\" is not an upper-case 8.3 file name");
    return value;
}

void PlcSetupSource::SetFeatureField(uint32_t& features, int first, int width, int value) const
{
    // With first 4 and width 2 the mask is binary 11 shifted by 4, or 0x30, and the value 1
    // becomes 0x10. The old bits are cleared before the new ones go in, and neighbouring fields
    // stay as they are.
    const uint32_t mask = ((1u << width) - 1) << first;
    features = (features & ~mask) | ((static_cast<uint32_t>(value) << first) & mask);
}

void PlcSetupSource::SetBaud(const std::string& key, const std::string& value)
{
    // Code, rate and unit share one text, separated by tabs. It is taken apart, one part is
    // replaced and it is joined again for each key, so the keys may come in any order.
    std::vector<std::string> fields = {m_baud->GetField(0), m_baud->GetField(1), m_baud->GetField(2)};
    if (key == "id")
        m_baud->m_id = Integer(value, 0, 0xFFFF);
    else if (key == "code")
        fields[0] = Text(value, kUnitBytes);
    else if (key == "rate")
        fields[1] = std::to_string(Integer(value, 1, 999999));
    else if (key == "unit")
        fields[2] = Text(value, kUnitBytes);
    else
        Fail("unknown key \"" + key + "\" of a [baud]");
    m_baud->m_text = fields[0] + "\t" + fields[1] + "\t" + fields[2];
}

void PlcSetupSource::CheckBaud()
{
    for (const char* key : {"id", "code", "rate", "unit"})
        Require(key);
    if (!m_baudIds.insert(m_baud->m_id).second)
        Fail("baud id " + std::to_string(m_baud->m_id) + " is given twice");
    // A rate in the source is only a claim about what the id does in the inspector. Id 25 has to
    // say 19200, and an id missing from the table has to say 9600.
    if (m_baud->GetRate() != InspectorBaudRate(m_baud->m_id))
        Fail("the inspector runs baud id " + std::to_string(m_baud->m_id) + " at " +
             std::to_string(InspectorBaudRate(m_baud->m_id)) + " baud");
    // Gives up the object; m_baud holds a new one only when the next [baud] opens. The other
    // records are handed over in the same way.
    m_setup->AddBaud(std::move(m_baud));
}

void PlcSetupSource::SetBoard(const std::string& key, const std::string& value)
{
    if (key == "interface")
        m_board->m_interface = Integer(value, 0, 15);
    else if (key == "name")
        m_boardName = Text(value, kBoardNameBytes);
    else if (key == "code")
        m_boardCode = Text(value, kBoardNameBytes);
    else
        Fail("unknown key \"" + key + "\" of a [board]");
}

void PlcSetupSource::CheckBoard()
{
    for (const char* key : {"interface", "name", "code"})
        Require(key);
    if (!m_boards.insert(m_board->m_interface).second)
        Fail("interface " + std::to_string(m_board->m_interface) + " has a [board] already");
    // The position decides which text is meant: the code fills the first three places and the name
    // the last. CheckPanel lays out a panel's names in the same order.
    m_board->m_names = {m_boardCode, m_boardCode, m_boardCode, m_boardName};
    m_setup->AddBusEntry(std::move(m_board));
}

void PlcSetupSource::SetPlc(const std::string& key, const std::string& value)
{
    COnePlc& plc = *m_plc;
    if (key == "id") {
        plc.m_plcId = Integer(value, 0, 0x7FFFFFFF);
    } else if (key == "name") {
        plc.m_name = Text(value, kNameBytes);
    } else if (key == "driver") {
        plc.m_driverFile = FileName(value, false);
    } else if (key == "info") {
        // Several info lines become one text with CRLF between them. Text limits a single line, so
        // the sum is checked again below, with two bytes for each line break.
        plc.m_infoText += (plc.m_infoText.empty() ? "" : "\r\n") + Text(value, kInfoBytes);
        if (plc.m_infoText.size() > kInfoBytes)
            Fail("the information text is longer than " + std::to_string(kInfoBytes) + " bytes");
    } else if (key == "display-number") {
        plc.m_displayNumber = Integer(value, 0, 9999);
    } else if (key == "interface") {
        plc.m_interface = Integer(value, 0, 15);
        // The [board] may stand further down or in another source, so the number is only noted
        // here with its line and looked up by Finish.
        m_interfaceReferences.push_back({m_position, plc.m_interface});
    } else if (key == "generation") {
        // Checks the form of the number only; CheckPlc then accepts no generation but 200.
        plc.m_interfaceGeneration = Integer(value, 100, 1500);
        if (plc.m_interfaceGeneration % 100 != 0)
            Fail("the generation is a multiple of 100 (200 is \"HLT 2.x\")");
    } else if (key == "protocol") {
        plc.m_protocolCode = Integer(value, 0, 255);
        if (!IsInspectorProtocol(plc.m_protocolCode))
            Fail("the inspector has no driver for protocol " + value);
    } else if (key == "protocol-value") {
        plc.m_protocolValue = Integer(value, 0, 255);
    } else if (key == "slot-option-1") {
        plc.m_slotOption1 = Integer(value, 0, 1);
    } else if (key == "slot-option-2") {
        plc.m_slotOption2 = Integer(value, 0, 1);
    } else if (key == "baud-selectable") {
        plc.m_baudSelectable = YesNo(value) ? 1 : 0;
    } else if (key == "bauds") {
        for (int id : Integers(value, 0, 0xFFFF)) {
            if (std::find(plc.m_baudIds.begin(), plc.m_baudIds.end(), id) != plc.m_baudIds.end())
                Fail("baud id " + std::to_string(id) + " is listed twice");
            // The first id is noted a second time, since Finish asks more of it than that it
            // exists: it must run at 9600. For "bauds = 40 25" both ids are looked up, and 40 is
            // also tested for its rate.
            if (plc.m_baudIds.empty())
                m_firstBauds.push_back({m_position, id});
            plc.m_baudIds.push_back(static_cast<uint16_t>(id));
            m_baudReferences.push_back({m_position, id});
        }
    } else if (key == "block-lengths") {
        for (const std::string& word : Words(value)) {
            // The search starts behind the first character, so a leading minus sign is not
            // mistaken for the dash of a range; "-4" goes whole to Integer and is refused as too
            // small.
            const size_t dash = word.find('-', 1);
            const int first = Integer(word.substr(0, dash), 2, 128);
            // The first length is the lower limit of the last, so a range written backwards, such
            // as "32-8", is refused.
            const int last = dash == std::string::npos ? first : Integer(word.substr(dash + 1), first, 128);
            if (first % 2 != 0 || last % 2 != 0)
                Fail("block lengths are even numbers of bytes");
            for (int length = first; length <= last; length += 2)
                plc.m_blockLengthMask |= uint64_t{1} << ((length - 2) / 2);
        }
    } else if (key == "length-table") {
        // The range lets 0 and 1 through, so the loop below refuses them together with the odd
        // lengths; -1 marks an entry without a length. All six entries have to be written out.
        const std::vector<int> lengths = Integers(value, -1, 128);
        if (lengths.size() != plc.m_lengthTable.size())
            Fail("the length table has six entries");
        for (size_t i = 0; i < lengths.size(); ++i) {
            if (lengths[i] != -1 && (lengths[i] < 2 || lengths[i] % 2 != 0))
                Fail("a length-table entry is -1 or an even length of 2 to 128 bytes");
            plc.m_lengthTable[i] = lengths[i];
        }
    } else if (key == "hidden") {
        // Works in both directions: "no" clears the flag, so the result does not depend on what a
        // new COnePlc starts with.
        SetBit(plc.m_flags, COnePlc::kFlagNotOffered, YesNo(value));
    } else if (key == "script") {
        SetBit(plc.m_flags, COnePlc::kFlagParameterScript, YesNo(value));
    } else if (key == "every-control-length") {
        SetBit(plc.m_flags, COnePlc::kFlagEveryControlLength, YesNo(value));
    } else if (key == "date-time-length") {
        plc.m_dateTimeLength = Integer(value, 0, 8);
        if (plc.m_dateTimeLength != 0 && plc.m_dateTimeLength != 4 && plc.m_dateTimeLength != 8)
            Fail("the clock record the inspector exchanges is 4 (time) or 8 (time and date) bytes");
    } else if (key == "control-length") {
        plc.m_controlLength = Integer(value, 0, 16);
        if (plc.m_controlLength % 2 != 0)
            Fail("the control and status blocks are words: an even length up to 16 bytes");
    } else if (key == "plc-kind") {
        plc.m_plcKind = Integer(value, 0, 1);
    } else {
        Fail("unknown key \"" + key + "\" of a [plc]");
    }
}

void PlcSetupSource::CheckPlc()
{
    // Keys missing from this list, such as bauds or control-length, are optional and leave the
    // value a new COnePlc has.
    for (const char* key : {"id", "name", "driver", "info", "interface", "generation", "protocol", "block-lengths"})
        Require(key);
    COnePlc& plc = *m_plc;
    if (!m_plcIds.insert(plc.m_plcId).second)
        Fail("PLC id " + std::to_string(plc.m_plcId) + " is given twice");
    // Compared by CaseKey and not byte by byte, so two spellings with the same key count as one
    // name.
    if (!m_plcNames.insert(platform::CaseKey(plc.m_name)).second)
        Fail("the PLC name \"" + plc.m_name + "\" is given twice");
    if (plc.m_baudSelectable && plc.m_baudIds.empty())
        Fail("a PLC with a selectable baud rate lists its baud ids");
    // The inspector serves a PC driver channel of generation 2 on interface byte 7, and
    // picks its OQE driver by the connection's own system-port choice, which the PLC
    // sheet offers only off the COMDRV interfaces.
    if (plc.m_interfaceGeneration != 200)
        Fail("the inspector's drivers serve generation 200 (\"HLT 2.x\")");
    // The two rules complement each other: protocol 105 must stay off the COMDRV interfaces, and
    // the other accepted protocols must be on interface 7.
    if (plc.m_protocolCode == 105 && plc.IsComdrvInterface())
        Fail("an OQE PLC must not be on a COMDRV interface: its connections choose the system port themselves");
    if (plc.m_protocolCode != 105 && plc.m_interface != 7)
        Fail("DRAV and KELTRA PLCs are on interface 7 (COMDRV 232), where the inspector finds their drivers");
    // CloseRecord has set the position back to the [plc] line, so this is the place OpenRecord
    // names if the finished PLC lacks something.
    m_currentPlcStart = m_position;
    // The address is taken before ownership passes to the setup. The pointer only borrows the PLC,
    // so that following [syntax] and [param] records can be added to it.
    m_currentPlc = m_plc.get();
    m_setup->AddPlc(std::move(m_plc));
}

void PlcSetupSource::SetSyntax(const std::string& key, const std::string& value)
{
    COneSyntax& syntax = *m_syntax;
    if (key == "format") {
        const std::string format = Text(value, kFormatBytes);
        const std::string problem = FormatProblem(format);
        if (!problem.empty())
            Fail(problem);
        syntax.m_format = format;
    } else if (key == "unit") {
        static const std::map<std::string, int> kUnits = {{"bit", AddressUnit::Bit},
                                                          {"byte", AddressUnit::Byte},
                                                          {"word", AddressUnit::Word},
                                                          {"dword", AddressUnit::DoubleWord}};
        const auto unit = kUnits.find(value);
        if (unit == kUnits.end())
            Fail("unknown unit \"" + value + "\" (bit, byte, word, dword)");
        syntax.m_unit = unit->second;
    } else if (key == "area") {
        // A single visible ASCII character, blank excluded, stored as its character code; "D"
        // becomes 68.
        if (value.size() != 1 || value[0] < '!' || value[0] > '~')
            Fail("the area is one printable character");
        syntax.m_identifier = static_cast<uint8_t>(value[0]);
    } else if (key == "field") {
        // The lines count: the first field line describes the first "%d" of the format, the second
        // line the second, and so on. The limits given here are wide on purpose, so that the
        // messages below can say what is wrong with which number.
        const std::vector<int> numbers = Integers(value, -0x7FFFFFFF, 0x7FFFFFFF);
        if (numbers.size() != 3)
            Fail("a field is \"minimum maximum slot\"");
        if (m_syntaxFields >= kAddressFieldCount)
            Fail("a syntax has at most five fields");
        const size_t field = static_cast<size_t>(m_syntaxFields++);
        syntax.m_minimum[field] = numbers[0];
        syntax.m_maximum[field] = numbers[1];
        // Slots count from 1, with 0 for a field that goes to none. That is why the loop below
        // lets several fields have 0 but no two of them share another number.
        if (numbers[2] < 0 || numbers[2] > kAddressFieldCount)
            Fail("the slot of a field is 0 (none) or 1 to 5");
        syntax.m_displaySlots[field] = numbers[2];
        if (numbers[0] > numbers[1])
            Fail("the minimum of a field is above its maximum");
        // The minimum is not above the maximum at this point, so testing the two outer ends covers
        // the whole range. The top value 65534 leaves 65535 free for "not set".
        if (numbers[0] < 0 || numbers[1] > kLargestAddressWord)
            Fail("a field holds 0 to " + std::to_string(kLargestAddressWord) + " (a 16-bit address word)");
        for (size_t other = 0; other < field; ++other)
            if (syntax.m_displaySlots[field] != 0 && syntax.m_displaySlots[other] == syntax.m_displaySlots[field])
                Fail("two fields go to the same slot");
    } else if (key == "step-field") {
        // Counts fields from 0, unlike the slots. Whether the format really has that many fields
        // is known only when the record closes, so CheckSyntax tests it.
        syntax.m_stepField = Integer(value, 0, kAddressFieldCount - 1);
    } else if (key == "block-field") {
        syntax.m_blockField = Integer(value, 0, kAddressFieldCount - 1);
    } else if (key == "step") {
        syntax.m_step = Integer(value, 1, kLargestAddressWord);
    } else if (key == "bits-per-step") {
        syntax.m_bitsPerStep = Integer(value, 1, 32);
    } else if (key == "element-width") {
        syntax.m_elementWidth = Integer(value, 0, 64);
    } else if (key == "carry") {
        syntax.m_carry = Integer(value, 0, 64);
    } else if (key == "half-byte") {
        syntax.SetHalfByte(YesNo(value));
    } else {
        Fail("unknown key \"" + key + "\" of a [syntax]");
    }
}

void PlcSetupSource::CheckSyntax()
{
    for (const char* key : {"format", "unit", "area", "field", "step-field", "block-field", "step", "bits-per-step"})
        Require(key);
    COneSyntax& syntax = *m_syntax;
    // A format "DB%d.DBW%d" needs exactly two field lines. One too few would leave a number
    // without limits, and one too many would describe nothing.
    if (m_syntaxFields != syntax.CountFields())
        Fail("the format has " + std::to_string(syntax.CountFields()) + " fields and the syntax describes " +
             std::to_string(m_syntaxFields));
    if (syntax.m_stepField >= m_syntaxFields || syntax.m_blockField >= m_syntaxFields)
        Fail("the step field and the block field are fields of the format");
    // The step field may go without a slot, but the block field may not.
    if (syntax.GetFieldIdentifier(syntax.m_blockField) == 0)
        Fail("the block field must go to an address word (slot 1 to 5)");
    if (syntax.IsHalfByte() && syntax.m_unit != AddressUnit::Byte)
        Fail("only a byte syntax can be half-byte");
    // There is a current PLC here, because OpenRecord refuses a [syntax] that has none. The order
    // of the records is the order of the syntaxes.
    m_currentPlc->m_syntaxes.push_back(std::move(m_syntax));
}

void PlcSetupSource::SetParam(const std::string& key, const std::string& value)
{
    COneParamDef& param = *m_param;
    // Both labels must exist before one is assigned by index, whichever of the label keys comes
    // first.
    if (param.m_labels.size() < 2)
        param.m_labels.resize(2);
    if (key == "role") {
        // A definition joins the list only when its record closes, so the size is the index of the
        // one being read. With two stored, the third must have the role "mode".
        const size_t expected = m_currentPlc->m_paramDefs.size();
        if (expected >= kRoles.size())
            Fail("a PLC has five parameters");
        if (value != kRoles[expected])
            Fail("parameter " + std::to_string(expected) + " is \"" + kRoles[expected] + "\"");
    } else if (key == "used") {
        param.m_used = YesNo(value) ? 1 : 0;
    } else if (key == "label-en") {
        param.m_labels[COneParamDef::kLabelEnglish] = Text(value, kLabelBytes);
    } else if (key == "label-de") {
        param.m_labels[COneParamDef::kLabelGerman] = Text(value, kLabelBytes);
    } else if (key == "min") {
        param.m_minimum = Integer(value, 0, 255);
    } else if (key == "max") {
        param.m_maximum = Integer(value, 0, 255);
    } else if (key == "default") {
        param.m_default = Integer(value, 0, 255);
    } else if (key == "kind") {
        param.m_kind = Integer(value, 0, 5);
    } else if (key == "offset") {
        param.m_offset = Integer(value, 0, 255);
    } else {
        Fail("unknown key \"" + key + "\" of a [param]");
    }
}

void PlcSetupSource::CheckParam()
{
    Require("role");
    Require("used");
    COneParamDef& param = *m_param;
    if (!param.m_used) {
        // Leftover details would suggest that the parameter has an effect, so they are refused
        // instead of dropped.
        for (const char* key : {"label-en", "label-de", "min", "max", "default", "kind", "offset"})
            if (m_keys.count(key))
                Fail(std::string("a parameter that is not used has no \"") + key + "\"");
        param.SetNotUsedLabels();
    } else {
        for (const char* key : {"label-en", "label-de", "min", "max", "default"})
            Require(key);
        // Also catches a minimum above the maximum, since no default could lie between them. Kind
        // and offset are optional and keep the values of a new definition.
        if (param.m_minimum > param.m_maximum || param.m_default < param.m_minimum || param.m_default > param.m_maximum)
            Fail("the default lies between the minimum and the maximum");
        // The value is an index into the six entries of the length table. OpenRecord relies on
        // this limit when it walks from minimum to maximum.
        if (param.m_kind == COneParamDef::kKindLengthTable && param.m_maximum > 5)
            Fail("a length-table parameter picks entries 0 to 5");
        // The smallest value is the critical one: a minimum of 4 with offset 2 leaves 2 and
        // passes, a minimum of 3 leaves 1 and fails.
        if ((param.m_kind == COneParamDef::kKindLengthValue || param.m_kind == COneParamDef::kKindLengthValueToo) &&
            param.m_minimum - param.m_offset < 2)
            Fail("a length parameter must leave a block of at least 2 bytes");
    }
    m_currentPlc->m_paramDefs.push_back(std::move(m_param));
}

void PlcSetupSource::SetPanel(const std::string& key, const std::string& value)
{
    COnePanel& panel = *m_panel;
    if (key == "type") {
        panel.m_type = Integer(value, 0, 0x7FFFFFFF);
        if (panel.m_type == 0 || panel.m_type == 3 || panel.m_type == 7)
            Fail("panel types 0, 3 and 7 are old numbers that projects convert; they are never looked up");
    } else if (key == "name") {
        m_panelName = Text(value, kNameBytes);
    } else if (key == "code") {
        m_panelCode = Text(value, kNameBytes);
    } else if (key == "width") {
        panel.m_width = Integer(value, 10, 1600);
    } else if (key == "height") {
        panel.m_height = Integer(value, 10, 1200);
    } else if (key == "colours") {
        panel.m_colors = Integer(value, 2, 256);
        // A power of two has a single bit set, so taking 1 away leaves no bit in common: 16 & 15
        // is 0, while 24 & 23 is 16 and is refused.
        if ((panel.m_colors & (panel.m_colors - 1)) != 0)
            Fail("the colour count is a power of two from 2 to 256");
    } else if (key == "slots") {
        panel.m_slots = Integer(value, 0, 4);
    } else if (key == "system-ports") {
        panel.m_systemPorts = Integer(value, 0, 4);
    } else if (key == "palette") {
        panel.m_paletteFile = FileName(value, false);
    } else if (key == "runtime") {
        panel.m_runtimeFile = FileName(value, false);
    } else if (key == "log") {
        // The one file name that may hold wildcards, as it is a pattern and not a single file.
        panel.m_logPattern = FileName(value, true);
    } else if (key == "value-a") {
        panel.m_valueA = Integer(value, 0, 0x7FFFFFFF);
    } else if (key == "system-kind") {
        // Four numbers are packed into the low bits of the features: system kind in bits 0 and 1,
        // input kind in 2 and 3, picture format in 4 and 5, hardware kind in 6 to 8. A wider value
        // would need the fields above it to move.
        SetFeatureField(panel.m_features, 0, 2, Integer(value, 0, 1));
    } else if (key == "input-kind") {
        SetFeatureField(panel.m_features, 2, 2, Integer(value, 0, 2));
    } else if (key == "picture") {
        if (value != "pcx" && value != "bmp")
            Fail("the picture format is pcx or bmp");
        SetFeatureField(panel.m_features, 4, 2, value == "pcx" ? 1 : 0);
    } else if (key == "hardware-kind") {
        SetFeatureField(panel.m_features, 6, 3, Integer(value, 0, 5));
    } else if (key == "own-resolution") {
        SetBit(panel.m_features, COnePanel::kOwnResolution, YesNo(value));
    } else if (key == "hidden") {
        SetBit(panel.m_features, COnePanel::kHideNameA, YesNo(value));
    } else if (key == "protocols") {
        for (int code : Integers(value, 106, 109))
            panel.m_features |= 1u << (COnePanel::kFirstProtocolBit + code - 106);
    } else if (key == "font") {
        // One number holds two settings, the font in the low byte and its size in the next. Font 3
        // with size 16 gives 3 + 16 * 256 = 4099. Each key keeps the other's byte, so their order
        // does not matter.
        panel.m_defaultFontPair = (panel.m_defaultFontPair & ~0xFF) | Integer(value, 0, 255);
    } else if (key == "font-size") {
        panel.m_defaultFontPair = (panel.m_defaultFontPair & 0xFF) | (Integer(value, 0, 255) << 8);
    } else {
        Fail("unknown key \"" + key + "\" of a [panel]");
    }
}

void PlcSetupSource::CheckPanel()
{
    for (const char* key : {"type", "name", "code", "width", "height", "colours", "slots", "system-ports",
                            "system-kind", "input-kind", "picture", "hardware-kind"})
        Require(key);
    COnePanel& panel = *m_panel;
    if (!m_panelTypes.insert(panel.m_type).second)
        Fail("panel type " + std::to_string(panel.m_type) + " is given twice");
    if (!m_panelNames.insert(platform::CaseKey(m_panelName)).second)
        Fail("the panel name \"" + m_panelName + "\" is given twice");
    // Slots and system ports may each be 0, but not both, because no connection could then be
    // made.
    if (panel.m_slots + panel.m_systemPorts < 1)
        Fail("a panel takes at least one PLC connection");
    panel.m_names = {m_panelCode, m_panelCode, m_panelCode, m_panelName};
    m_setup->AddPanel(std::move(m_panel));
}

// Checks what only the complete catalogue can answer, once all sources are read, and hands the
// setup to the caller. Boards and bauds may thus be defined after the PLCs that use them, or in
// another source.
std::unique_ptr<CPlcSetup> PlcSetupSource::Finish()
{
    for (const Reference& reference : m_baudReferences) {
        if (!m_baudIds.count(reference.value)) {
            // The position goes back to the line that made the reference, so the message shows
            // where the unknown number was written.
            m_position = reference.position;
            Fail("no [baud] has id " + std::to_string(reference.value));
        }
    }
    // Runs after the loop above, so these ids are known to exist, and CheckBaud has made sure that
    // their written rate is the one tested here.
    for (const Reference& reference : m_firstBauds) {
        if (InspectorBaudRate(reference.value) != 9600) {
            m_position = reference.position;
            Fail("the first baud rate of a PLC is 9600, the rate of a connection that has no baud id yet");
        }
    }
    for (const Reference& reference : m_interfaceReferences) {
        if (!m_boards.count(reference.value)) {
            m_position = reference.position;
            Fail("no [board] names interface " + std::to_string(reference.value));
        }
    }
    m_position = {"the catalogue sources", 0};
    if (!m_plcIds.count(42))
        throw Error("the catalogue sources: new projects connect to PLC id 42, which no [plc] has");
    if (!m_panelTypes.count(COnePanel::kDefaultType))
        throw Error("the catalogue sources: new projects use panel type 8, which no [panel] has");
    if (!m_setup->HasRequiredEntries())
        throw Error("the catalogue sources: the designer needs at least one PLC and one panel");
    // Leaves m_setup empty, so a second call or further reading would have no setup to work on.
    return std::move(m_setup);
}
