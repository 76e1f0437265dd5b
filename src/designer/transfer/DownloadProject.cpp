/*
 * Collects from the project model, the panel, the PLC setup and the printer folders what a
 * download has to know, and puts it into one DownloadProject. MakeDownloadProject sets the folders
 * and names first and then fills the lists through the helpers above it. The result is filled
 * once, so it has to be made again after the project changes. HasCompiledProject tells whether
 * there is compiled output to send, and GroupedDigits formats numbers for display.
 */
#include "designer/transfer/DownloadProject.h"

#include <algorithm>

#include "designer/base/PrinterFolders.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBmp.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "platform/Files.h"

namespace {

// Empty slots are skipped, so an index into the result need not be the index in the project's mask
// list.
std::vector<DownloadMask> MasksOf(CProjectData& project)
{
    std::vector<DownloadMask> masks;
    for (const auto& mask : project.m_masks) {
        if (!mask)
            continue;
        int id = -1;
        int number = -1;
        // The compiled mask file carries the number the compiler names it by.
        const bool found = project.FindMaskNumberByName(mask->m_fileName, &id, &number, false);
        // A mask that is not found gets -1 whatever the call left in id; CDownloadParts passes
        // over such masks when counting.
        masks.push_back({mask->m_fileName, found ? id : -1});
    }
    return masks;
}

// Gathers the pictures that are in use and have a number, one entry for each name. Folder,
// extension and case do not matter: "logo.bmp" with number 4 and "LOGO.pcx" with number 9 become
// one entry "logo" with the numbers 4 and 9.
std::vector<DownloadBitmap> BitmapsOf(const CProjectData& project)
{
    std::vector<DownloadBitmap> bitmaps;
    for (const auto& bitmap : project.m_bitmaps) {
        if (!bitmap || bitmap->m_useCount <= 0 || bitmap->m_number == COneBmp::kNoNumber)
            continue;
        const std::string name = platform::WithoutExtension(platform::BareFileName(bitmap->m_fileName));
        auto same = std::find_if(bitmaps.begin(), bitmaps.end(), [&](const DownloadBitmap& known) {
            return platform::NamesEqualIgnoringCase(known.name, name);
        });
        // Inserting may move the vector's storage, so the iterator is taken anew from insert
        // before the number is added through it.
        if (same == bitmaps.end())
            same = bitmaps.insert(bitmaps.end(), DownloadBitmap{name, {}});
        same->numbers.push_back(bitmap->m_number);
    }
    return bitmaps;
}

std::vector<std::string> DriverFilesOf(const CProjectData& project, const CPlcSetup* plcs)
{
    std::vector<std::string> drivers;
    const auto& links = project.m_projInfo.m_links;
    // Without a PLC setup the loop does not run and the list stays empty. The position of the link
    // is passed along with its PLC id, so the index must be that of the project's link list.
    for (std::size_t i = 0; i < links.size() && plcs; ++i) {
        const COnePlc* plc = links[i] ? plcs->FindPlcById(links[i]->m_plcId, static_cast<int>(i)) : nullptr;
        if (plc)
            drivers.push_back(platform::BareFileName(plc->m_driverFile));
    }
    return drivers;
}

void TakePanel(DownloadProject& download, const COnePanel& panel, const CProjectData& project)
{
    download.runtimeFile = platform::BareFileName(panel.m_runtimeFile);
    // The runtime files the compile copies beside the runtime program.
    for (const std::string& pattern : {panel.m_logPattern, panel.m_texts[0], panel.m_texts[1], panel.m_textC}) {
        const std::string bare = platform::BareFileName(pattern);
        // An empty pattern is left out, because CountSystemFiles puts "runtime/" before each one
        // and would ask for the folder itself.
        if (!bare.empty())
            download.runtimePatterns.push_back(bare);
    }
    download.sharedFlashBudget = panel.GetSystemKind() == 1;
    download.firmwareKind = panel.GetFirmwareKind();
    panel.GetPanelResolution(&download.width, &download.height, project.m_projInfo.m_resolutionWidth,
                             project.m_projInfo.m_resolutionHeight);
}

}  // namespace

std::string DownloadProject::PrinterFilePath(const std::string& name) const
{
    return platform::PrinterFolders(printerUserFolder, printerInstalledFolder).Find(name);
}

// Both files are needed: the compiled project in the output tree and the bitmap list beside the
// project file.
bool HasCompiledProject(const DownloadProject& project)
{
    return platform::FileExists(platform::ResolvePathOrKeep(project.OutputPath("appl/" + project.shortName + ".vfx"))) &&
           platform::FileExists(platform::ResolvePathOrKeep(project.projectDir + BitmapListFileName(project.projectFile)));
}

std::string GroupedDigits(std::int64_t value)
{
    // The sign is taken off first and put back at the end, so it is not counted as a digit:
    // -123456 becomes -123'456.
    std::string digits = std::to_string(value < 0 ? -value : value);
    // The position is signed because it falls below zero for one or two digits. For 1234567 it is
    // 4 and then 1, giving 1'234'567; for 123456 it is 3 and then 0, which ends the loop before a
    // leading mark.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, '\'');
    return value < 0 ? "-" + digits : digits;
}

// The panel and the PLC setup may be null.
DownloadProject MakeDownloadProject(CProjectData& project, const ProjectFiles& files, const COnePanel* panel,
                                    const CPlcSetup* plcs, const std::string& tempDir,
                                    const std::string& pictureExtension)
{
    DownloadProject download;
    download.projectDir = platform::WithTrailingSlash(files.projectDir);
    download.projectFile = files.projectFile;
    // The output tree is a folder beside the project file with the same title: "plant.xyz" in
    // "C:/work/" gives "C:/work/plant/".
    download.outputTree = download.projectDir + platform::WithoutExtension(files.projectFile) + "/";
    download.shortName = platform::WithoutExtension(platform::ShortName83(files.projectFile));
    download.programDir = platform::WithTrailingSlash(files.programDir);
    download.tempDir = platform::WithTrailingSlash(tempDir);
    download.paletteFile = platform::BareFileName(project.m_paletteFile);
    download.masks = MasksOf(project);
    download.bitmaps = BitmapsOf(project);
    // Needs programDir, which is set above. The two folders are kept as text so that
    // PrinterFilePath can look up a definition later without the program folder.
    const platform::PrinterFolders printers = platform::PrinterFolders::ForProgram(download.programDir);
    download.printerUserFolder = printers.UserFolder();
    download.printerInstalledFolder = printers.InstalledFolder();
    download.printerFiles = printers.List();
    download.printerDefinition = platform::PrinterDefinitionName(project.m_projInfo.m_printerDefinition);
    download.driverFiles = DriverFilesOf(project, plcs);
    // Without a panel the runtime file name and its patterns stay empty, and CDownloadParts then
    // counts zero for the runtime program.
    if (panel)
        TakePanel(download, *panel, project);
    download.pictureExtension = pictureExtension;
    std::uint64_t total = 0;
    GetProjectTransferSize(project, 0, download.projectDir, files.projectFile, &total, 0);
    download.transferSize = total;
    return download;
}
