#pragma once

#include <string>
#include <vector>

class COnePanel;
class CPlcSetup;
class CProjectData;

// The rules of the panel type dialog and the firmware dialog, without their windows.

namespace PanelTypeLimits {
inline constexpr int MinWidth = 10;
inline constexpr int MaxWidth = 1600;
inline constexpr int MinHeight = 10;
inline constexpr int MaxHeight = 1200;
// The memory-size choice whose size is typed in.
inline constexpr int TypedMemoryChoice = 5;
// A data block has four connection slots, so a project holds at most four connections.
inline constexpr int MaxConnections = 4;
inline constexpr int DefaultWidth = 640;
inline constexpr int DefaultHeight = 480;
}  // namespace PanelTypeLimits

// The megabytes of the memory-size choices 0 to 4 (4, 8, 10, 16, 20); -1 for the typed
// choice and any other value.
int MemorySizeOfChoice(int choice);

// The panel types the dialogs offer, in catalogue order: those with a display name under
// the hide flag.
std::vector<const COnePanel*> OfferedPanels(const CPlcSetup& setup);

// The first panel type whose display name (with the hide flag) equals the text without
// regard to case; nullptr for an empty text or no match.
const COnePanel* FindPanelBySelectedName(const CPlcSetup& setup, const std::string& text);

// The highest number of connections offered for the panel: its slots and system ports,
// at most four.
int MaxConnectionChoice(const COnePanel& panel);

bool IsResolutionInRange(int width, int height);

// What the panel type dialog shows and edits.
struct PanelTypeChoice {
    const COnePanel* panel = nullptr;
    int memoryChoice = 0;
    int memorySize = 0;
    // The number of connections, and the highest the combo offers.
    int connections = 0;
    int maxConnections = 0;
    int width = PanelTypeLimits::DefaultWidth;
    int height = PanelTypeLimits::DefaultHeight;

    bool IsMemoryEditEnabled() const { return memoryChoice == PanelTypeLimits::TypedMemoryChoice; }
    // The resolution edits: only for a panel that lets a project set its own.
    bool AreResolutionEditsEnabled() const;
};

// The dialog's start: the project's memory choice and size, its panel type looked up in
// the catalogue with the name test (nullptr when not offered), the project's number of
// connections lowered to what that panel offers, and the panel's resolution (with the
// project's own where the panel allows one). Without a panel the combo offers 0 to the
// project's number of connections.
PanelTypeChoice InitialPanelTypeChoice(const CProjectData& project, const CPlcSetup& setup);

// Another panel type chosen: the connections it offers (the number lowered to them), 4
// megabytes on choice 0 for a panel of input kind 1, and its resolution.
void SelectPanelType(PanelTypeChoice& choice, const COnePanel& panel, const CProjectData& project);

// A memory-size choice clicked: choices 0 to 4 bring their size, the typed choice keeps
// the size shown.
void SelectMemoryChoice(PanelTypeChoice& choice, int memoryChoice);
