#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class COneLink;
class COnePanel;
class CPlcSetup;

namespace platform {
class CompileLog;
}

// Queries over the panel record of the project's panel type and over the catalogue's
// lists: the lookup of the panel type with the conversion of old type numbers, the
// decoded feature bits of the current panel, its firmware variant, the size of the mask
// being edited, and the check of the project's PLC connections against the panel's
// ports. The current panel and the catalogue come from the model context
// (GetModelContext().GetCurrentPanel(), GetPlcSetup()).

// What the queries need of the application beyond the model context. The designer
// installs its own; the default one knows no mask document and no project resolution,
// counts every panel type as found, asks with message boxes and has no panel type
// dialog.
class PanelQueryContext {
public:
    virtual ~PanelQueryContext() = default;
    // The size of the active mask document; false while none is active.
    virtual bool GetActiveMaskSize(int* width, int* height) const;
    // The project's own resolution (CProjInfo); -1 x -1 when it holds none.
    virtual void GetProjectResolution(int* width, int* height) const;
    // Whether the project's panel type was found in the catalogue (the found state of
    // CVantrelApp::GetCurrentPanel above 0).
    virtual bool IsCurrentPanelTypeFound() const { return true; }
    // The list dialog of the transfer details with the text; true when confirmed.
    virtual bool ConfirmTransferDetails(const std::string& text);
    // The panel type dialog; true when it was closed with OK (the project's panel type
    // may then differ).
    virtual bool RunPanelTypeDialog() { return false; }
};

// The installed context; a plain default one until the application installs its own.
// nullptr restores the default.
PanelQueryContext& GetPanelQueryContext();
void SetPanelQueryContext(PanelQueryContext* context);

// Lookup states of FindPanelIndex.
namespace PanelLookup {
inline constexpr int NotFound = 0;
inline constexpr int Found = 1;
inline constexpr int Converted = 2;
}  // namespace PanelLookup

// The index of the project's panel type in the catalogue's panel list. Old type numbers
// are converted first: 0 and 3 after the transfer-details question with text 830 (to 8
// and 9; Cancel: not found), 7 to 1 with the project's second connection moved to system
// port 0. With the name test only a panel whose name is offered counts. Not found with
// the ask flag: question 615, and after the panel type dialog the lookup runs again on
// the new type number. The state (optional) is a PanelLookup value; not found gives 0.
int FindPanelIndex(const CPlcSetup& setup, int32_t* panelType, std::vector<std::unique_ptr<COneLink>>* links,
                   int* state, bool nameTest, bool ask);

// The index of the first catalogue PLC with that id, -1 when none (or no catalogue).
int FindPlcIndexById(int plcId);

// The decoded feature bits of the current panel (COnePanel::GetSystemKind ...); -1
// without a current panel. The system kind is -1 also when the project's panel type is
// not in the catalogue.
int GetPanelSystemKind();
// A byte of the current panel's default font pair: 1 the font size, any other selector
// the catalogue font number. Without a current panel those of a new panel record.
int GetPlcOptionByte(int selector);
int GetPanelInputKind();
int GetPanelHardwareKind();
// The firmware variant 0 to 5 (-1 none) of the current panel and its file extension
// ("mf0" for none).
int GetPanelFirmwareKind();
std::string GetFirmwareExtension();

// The size of the active mask document; the current panel's resolution (with the
// project's own where the panel allows one) when no mask is active or the force flag is
// set; 640 x 480 without a current panel.
void GetMaskSize(int* width, int* height, bool forcePanel);

// Counts the system-port and the slot connections and checks them against the panel:
// too many for its system ports (message 899) or slots (900), a port or slot the panel
// does not have (901) or one used twice (902). 1 when a limit is violated, else 0. With
// the report flag the message goes into the log as an error after text 33017 and ": ",
// or without a log into a message box; without the flag nothing is shown. The first
// form checks against the current panel (no panel: nothing to check, 0).
int CheckPanelPortLimits(const std::vector<std::unique_ptr<COneLink>>& links, int* systemPortCount,
                         int* slotCount, platform::CompileLog* log, bool report);
int CheckPanelPortLimits(const COnePanel& panel, const std::vector<std::unique_ptr<COneLink>>& links,
                         int* systemPortCount, int* slotCount, platform::CompileLog* log, bool report);
