#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/MaskSettingsEntry.h"

class AppFrame;
class CProjectData;
class MaskDocuments;

// The all-mask settings command without its sheet: one record per mask of the project,
// handed to the sheet, and every record the sheet changed written back into its mask.
// Masks that are not open are read without a window for this and closed again; a change
// to such a mask is asked for first (with "yes to all" and "no to all") and saved into
// its file, while an open mask takes its change at once and is saved by its user.
class AllMaskSettingsCommand {
public:
    using Records = std::vector<std::unique_ptr<CMaskSettingsEntry>>;
    // Shows the records with the mask to preselect (may be empty) and lets the user change
    // them; false when the user cancelled.
    using Sheet = std::function<bool(Records& records, const std::string& preselected)>;

    // projectDir ends with "/".
    AllMaskSettingsCommand(MaskDocuments& documents, CProjectData& project, std::string projectDir);

    // The mask the command for the active mask preselects: the active mask's name in the
    // mask directory, or none. A mask not in the directory is asked about (963); false
    // when the user declined and the command ends.
    bool PreselectActiveMask(std::string* name) const;

    // The records of the masks of the directory, in its order; a mask whose document
    // cannot be had gets none.
    Records FillRecords();
    // Writes back every changed record, in list order.
    void ApplyRecords(const Records& records);

    // The whole command: the records, the sheet, and after OK the changes and a mask tree
    // built again (when a frame is given). Cancel changes nothing. True after OK.
    bool Run(const std::string& preselected, const Sheet& sheet, AppFrame* frame);

private:
    void FillRecord(CMaskSettingsEntry& record) const;
    // Asks about a closed mask; true when the change is to be made.
    bool AskForClosedMask(const std::string& maskName, int& remembered, int& lastAnswer) const;

    MaskDocuments& m_documents;
    CProjectData& m_project;
    std::string m_projectDir;
};
