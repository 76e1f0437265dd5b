#pragma once

#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/objects/ui/GrBlockOptionsPage.h"
#include "designer/objects/ui/GraphArchivePage.h"
#include "designer/objects/ui/GraphBlockPage.h"

// The curve archive sheet: the project's curve archive blocks with their options, storage
// and (for archive blocks) masks. It works on copies of the blocks and replaces the
// project's blocks with them on OK, or on Close after a block was renamed or deleted
// (the masks already follow that step).
class CCurveArchiveSheet : public CMyPropSheet {
    Q_OBJECT

public:
    // The main frame's sheet shows Help and no Apply; the one opened from a curve diagram
    // shows an Apply button that stays disabled and no Help.
    CCurveArchiveSheet(const std::string& preselected, bool frameCommand, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Runs the sheet; after a rename or delete a close keeps the blocks as OK does.
    int Run();

    CGraphBlockPage& BlockPage() { return m_blocks; }
    CGrBlockOptionsPage& OptionsPage() { return m_options; }
    CGraphArchivePage& StoragePage() { return m_storage; }

private:
    CGraphBlockPage m_blocks;
    CGrBlockOptionsPage m_options;
    CGraphArchivePage m_storage;
    bool m_bFrameCommand;
};

// The sheet on the open project, preselecting the block of that name.
int RunCurveArchiveSheet(const std::string& preselected, QWidget* parent, bool frameCommand);
// Installs the main frame's command of the sheet.
void InstallCurveArchiveCommand();
