#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class COneLink;
class COnePanel;
class COnePlc;
class CPlcSetup;
class CProjectData;

// What the PLC sheet shows and decides for one connection, without its windows: the
// lists of its combos, the parameter fields a PLC defines, how a connection is stored
// from the page's values, the texts of the information and address pages, and the
// apply step that writes the edited connections back into the project.

// An entry of a combo: the text shown and the value it stands for (a catalogue index, a
// baud id), so a combo that lists a subset never maps through its row.
struct PlcComboEntry {
    std::string text;
    int value = 0;
};

// The catalogue PLCs that are offered, by name, with their catalogue index.
std::vector<PlcComboEntry> OfferedPlcEntries(const CPlcSetup& setup);

// The connection combo: "0", "1" ... one per connection.
std::vector<std::string> ConnectionEntries(int connectionCount);

// "HLT %d.x" with the PLC's interface generation divided by 100.
std::string InterfaceGenerationText(const COnePlc& plc);

// For each baud id of the PLC in order, each catalogue baud entry with that id: its rate
// and unit joined by a blank, with the id.
std::vector<PlcComboEntry> BaudEntries(const CPlcSetup& setup, const COnePlc& plc);
// The row of the baud entries whose id is the connection's, the first row when none.
int BaudRowOfId(const std::vector<PlcComboEntry>& entries, int baudId);
// The baud id a selected baud text stores: 150 unless the text begins with a nonzero
// number, then the id of the PLC's baud entry whose rate field is that number (150 when
// none has it).
int BaudIdOfText(const CPlcSetup& setup, const COnePlc& plc, const std::string& text);

// The port combo: one entry per system port ("System Port 0" ...) or per slot ("Slot 0"
// ...) of the panel; none without a panel.
std::vector<std::string> PortEntries(const COnePanel* panel, bool systemPorts);

// What the port part of the page shows for a connection of that PLC. A PLC on a COMDRV
// interface lists system ports and has no system-port check; otherwise the check is the
// connection's bit 0. Showing changes no flag: storing the connection sets bit 1 for a
// COMDRV PLC.
struct PortChoice {
    bool listSystemPorts = false;
    bool checkEnabled = true;
    bool checked = false;
};
PortChoice ChoosePorts(const COneLink& link, const COnePlc& plc);

// One of the five parameter fields (station A, station B, mode, parameter 1, parameter
// 2, the PLC's definitions 0 to 4) as the page shows it.
struct ParamField {
    std::string label;
    int value = 0;
    int minimum = 0;
    int maximum = 255;
    bool labelEnabled = false;
    bool editEnabled = false;
};
using ParamFields = std::array<ParamField, 5>;

// The connection's values in the order of the definitions.
std::array<int, 5> LinkParamValues(const COneLink& link);
// The fields for the PLC: a definition not used gives 0; the default flag, or a value
// outside the definition's range, gives its default; otherwise the value is kept. The
// label is the German one when the German flag is set.
ParamFields ShowParamFields(const COnePlc& plc, const std::array<int, 5>& values, bool defaults, bool german);
// The value the field holds when its text is a whole number within its range; false
// otherwise (a field the PLC does not use accepts anything and keeps its value).
bool CheckParamValue(const ParamField& field, const std::string& text, int* value);

// Stores the page's values into the connection: the PLC id, the baud id from the baud
// text, the five values, and the flags: bit 0 with the check, bit 1 with the check or a
// COMDRV PLC, nothing else.
void StoreLink(COneLink& link, const CPlcSetup& setup, const COnePlc& plc, const std::string& baudText,
               const std::array<int, 5>& values, bool systemPortChecked);

// The catalogue PLC a connection is shown with: its own when the catalogue has and
// offers it; otherwise message 33044 with the connection number, and the first catalogue
// PLC, whose id the connection then takes. nullptr for an empty catalogue.
const COnePlc* PlcOfConnection(const CPlcSetup& setup, COneLink& link, int connectionIndex);

// The address page's texts.
// The display patterns of the PLC's syntaxes, each once, in catalogue order.
std::vector<std::string> SyntaxPatterns(const COnePlc& plc);
// What follows the driver file's name on the page: "   V" and the version when the file
// in the runtime folder begins with a digit, a period and two digits; else nothing.
std::string DriverVersionSuffix(const COnePlc& plc, const std::string& programDir);
// The version a driver file begins with ("1.05"), or empty.
std::string DriverVersion(const std::string& firstBytes);
// The block lengths 2n + 2 for every bit n of the mask, rising.
std::vector<int> AllowedBlockLengths(uint64_t mask);
// What the page shows of the syntax whose pattern equals the text (ignoring case): the
// identifier as "%c (%02x hex)" and the texts of display slotTexts 1 to 5 ("aa", "bb" ... for
// the fields shown there, in field order). False when no syntax has that pattern.
struct SyntaxDetails {
    std::string identifier;
    std::array<std::string, 5> slotTexts;
};
bool DescribeSyntax(const COnePlc& plc, const std::string& pattern, SyntaxDetails* details);

// The apply step of the sheet: the copies are checked against the panel's ports and
// slotTexts (message 899 and its kin shown by the check); each data block, but the system
// blocks, longer on one of its connections than that connection's PLC allows asks
// message 886 once per connection (No: nothing changes); then such blocks lose entries
// from their end until they fit, and the copies replace the project's connections.
// True when the project took the copies; *changed (when given) says whether a connection
// or a block differs from before, so that the caller marks the project modified only then.
bool ApplyPlcConnections(CProjectData& project, const CPlcSetup& setup, const COnePanel* panel,
                         std::vector<std::unique_ptr<COneLink>>& copies, bool* changed = nullptr);
// Whether two connection lists hold the same connections in the same order.
bool SameConnections(const std::vector<std::unique_ptr<COneLink>>& a, const std::vector<std::unique_ptr<COneLink>>& b);
