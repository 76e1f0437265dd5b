#include "FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QImage>

#include "FuzzFolder.h"
#include "inspector/core/PictureFiles.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SramFile.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/GraphicHost.h"
#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/screen/PanelPicture.h"

// The inspector's readers of a compiled tree: each input is written into a fresh tree
// under the name the runtime looks for, and the runtime reads it as it does at start and
// while it runs. A damaged file gives a system message, never a crash, and a file the
// runtime repairs (SRAM.DAT) is usable afterwards.

namespace {

constexpr char kProject[] = "FUZZ";
// The most languages and PLC message texts asked for, so one input stays quick.
constexpr int kLanguagesTried = 4;
constexpr int kMessagesTried = 4;
constexpr int kObjectLimit = 512;
constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 240;

// The fonts the loader defines, kept nowhere.
class NoFonts : public CProjectFontTarget {
public:
    void DeleteFont(int) override {}
    void DefineFont(int, const std::string&, int, int) override {}
    int ErrorCode() const override { return 0; }
    void SelectFont(int) override {}
};

// A fresh runtime state on an empty tree in the fuzz folder; what the runtime reports is
// dropped. Ends with the state reset, so no input sees the objects of the one before.
class RuntimeTree {
public:
    RuntimeTree()
    {
        fuzz::FuzzFolder::Instance().Clear();
        ResetRuntimeState();
        InitSystemMessageTable();
        InstallSystemMessageView(nullptr);
        InstallSystemMessageLog([](const std::string&) {});
        g_baseDirectory = fuzz::FuzzFolder::Instance().Path();
        g_projectName = kProject;
    }
    ~RuntimeTree()
    {
        ResetRuntimeState();
        InstallSystemMessageLog({});
    }
    RuntimeTree(const RuntimeTree&) = delete;
    RuntimeTree& operator=(const RuntimeTree&) = delete;

    static std::string Put(const std::string& relative, std::span<const uint8_t> bytes)
    {
        return fuzz::FuzzFolder::Instance().Put(relative, bytes);
    }
};

// A bare project header for the checks of other files: the signature, the size and
// compiler version the head check wants, and a compile stamp.
std::vector<uint8_t> SmallProjectHead()
{
    std::vector<uint8_t> head(header::kSize, 0);
    const char signature[] = "PRJVF1";
    for (size_t i = 0; i + 1 < sizeof signature; ++i)
        head[i] = static_cast<uint8_t>(signature[i]);
    const auto putLong = [&head](size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i)
            head[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    putLong(header::kFileSize, header::kSize);
    putLong(header::kCompilerVersion, header::kCompilerFormatVersion);
    putLong(header::kCompileCount, 0x01020304);
    return head;
}

std::string ProjectFile()
{
    return std::string("APPL/") + kProject + ".VFX";
}

}  // namespace

// The project file with its sections, tag tables, PLC messages, languages and fonts.
std::string fuzz::FuzzRuntimeProject(std::span<const uint8_t> bytes)
{
    RuntimeTree tree;
    RuntimeTree::Put(ProjectFile(), bytes);
    CTagImage tagImage;
    CProject project;
    CPlcMessageManager messages;
    NoFonts fonts;
    g_tagImage = &tagImage;
    g_project = &project;
    g_plcMessageManager = &messages;
    project.SetFontTarget(&fonts);
    if (!project.Load(kProject, false))
        return {};
    tagImage.InitValues();
    CRuntimeFile file;
    if (file.Open(project.ProjectFilePath(kProject), CRuntimeFile::Mode::Read))
        messages.LoadMessages(file, project.Header().data());
    project.GetProjectTitle();
    for (int language = 0; language < kLanguagesTried; ++language)
        if (project.LoadLanguageInfo(language))
            for (int slot = 0; slot <= project.HeaderWord(header::kFontTableLength); ++slot)
                project.GetFontIndex(slot);
    project.DefineProjectFonts();
    std::string text;
    for (int message = 0; message < kMessagesTried; ++message)
        project.GetPlcMessageText(0, message, text);
    project.ReadProjectString(project.HeaderDword(header::kTitleOffset));
    for (int index = 0; index < project.HeaderWord(header::kDateTimeFormatCount); ++index)
        project.DateTimeFormat(index);
    project.Unload();
    return {};
}

// The three text files of a language: every text of a list that loads ends inside it.
std::string fuzz::FuzzRuntimeTexts(std::span<const uint8_t> bytes)
{
    RuntimeTree tree;
    CProject project;
    g_project = &project;
    for (CProject::TextKind kind : {CProject::kProjectTexts, CProject::kErrorTexts, CProject::kHelpTexts}) {
        const std::string path = CProject::TextFilePath(kProject, kind, 0);
        RuntimeTree::Put(path.substr(g_baseDirectory.size()), bytes);
    }
    if (project.LoadProjectTexts(kProject, 0))
        for (int n = 0; n < project.TextCount(CProject::kProjectTexts); ++n)
            project.GetProjectTextLine(n);
    const char* text = nullptr;
    if (project.LoadErrorTexts(kProject, 0))
        for (int n = 0; n < project.TextCount(CProject::kErrorTexts); ++n)
            if (project.GetErrorText(n, text) && text == nullptr)
                return "an error text was found without its text";
    if (project.LoadHelpTexts(kProject, 0))
        for (int n = 0; n < project.TextCount(CProject::kHelpTexts); ++n)
            project.ReadHelpText(kProject, n, 0);
    project.FreeTexts();
    return {};
}

// A mask file as the mask manager reads it and shows it on the panel's pages: an object
// the manager keeps stays inside the object limit.
std::string fuzz::FuzzRuntimeMask(std::span<const uint8_t> bytes)
{
    RuntimeTree tree;
    RuntimeTree::Put("APPL/MVF/" + CMaskManager::GetMaskFileName(0), bytes);
    CMaskManager manager;
    manager.AllocObjectState(kObjectLimit);
    CMaskRecord mask;
    if (!manager.LoadMask(CMaskManager::GetMaskFileName(0), mask))
        return {};
    for (size_t i = 0; i < mask.ObjectCount(); ++i)
        if (mask.Object(i).position >= kObjectLimit)
            return "a mask object beyond the object limit was kept";
    std::vector<PaletteEntry> palette(256);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3),
                                  static_cast<uint8_t>(i * 5), 0};
    CGraphicHost host;
    CGdiGraphicInterface graphic{&host};
    if (graphic.Init(kPanelWidth, kPanelHeight, palette.data(), 256, nullptr, 3, &host, "Arial", kPanelFontCount) != 1)
        return "the panel graphics did not start";
    g_graphic = &graphic;
    g_maskManager = &manager;
    manager.ChangeMask(0, false, 0, 0, 0, 0, 0, false);
    manager.RedrawMask();
    manager.FreeObjectBuffers();
    return {};
}

// A picture of the picture folder, read as both kinds and drawn, and the image list that
// names a picture which could not be drawn.
std::string fuzz::FuzzRuntimePicture(std::span<const uint8_t> bytes)
{
    RuntimeTree tree;
    QImage page(kPanelWidth, kPanelHeight, QImage::Format_Indexed8);
    page.setColorCount(256);
    page.fill(0);
    for (const char* extension : {kBmpExtension, kPcxExtension}) {
        const std::string path = RuntimeTree::Put(std::string("APPL/BMP/1") + extension, bytes);
        for (bool headerOnly : {true, false}) {
            CPanelPicture picture;
            const int result = picture.Load(path, headerOnly);
            if (result != PictureLoad::Loaded || headerOnly || !picture.IsLoaded())
                continue;
            if (picture.Width() <= 0 || picture.Height() <= 0)
                return "a loaded picture has no size";
            picture.DrawAt(page, PanelPoint{-3, 5});
            picture.DrawStretched(page, PanelRect{2, 2, kPanelWidth / 2, kPanelHeight / 3});
        }
    }
    RuntimeTree::Put(std::string("APPL/") + kProject + ".ILT", bytes);
    for (int number : {0, 1, 2, 77})
        ReportPictureError(number, "1.PCX");
    return {};
}

// SRAM.DAT as the runtime finds it at start. The first byte chooses how the rest is
// laid: odd, as the whole file (of any size); even, as the parameter area after an empty
// alarm history, so that short inputs reach the area at the end of the file. After the
// check the file has its full size and the marker of a usable file, and the history its
// counters name can be read.
std::string fuzz::FuzzSramFile(std::span<const uint8_t> bytes)
{
    RuntimeTree tree;
    RuntimeTree::Put(ProjectFile(), SmallProjectHead());
    std::vector<uint8_t> file;
    if (!bytes.empty() && (bytes[0] & 1) == 0)
        file.assign(sram::kParamBase, 0xFF);
    if (!bytes.empty())
        file.insert(file.end(), bytes.begin() + 1, bytes.end());
    const std::string name = std::string("DATA/") + sram::kFileName;
    if (!bytes.empty())
        RuntimeTree::Put(name, file);
    // As at start: the folders first, then the check.
    if (!CreateProjectFolders())
        return "the project folders could not be made";
    CheckSramValidity();
    const std::vector<uint8_t> after = fuzz::FuzzFolder::Instance().Get(name);
    if (after.size() != sram::kFileSize)
        return "SRAM.DAT does not have its full size after the check";
    const uint8_t* area = after.data() + sram::kParamBase;
    for (size_t i = 0; i < sizeof sram::kMarkerBytes; ++i)
        if (area[sram::kMarker + i] != sram::kMarkerBytes[i])
            return "SRAM.DAT lacks its marker after the check";
    const uint32_t written = Word16At(area, sram::kHistoryWriteCounter);
    const uint32_t read = Word16At(area, sram::kHistoryReadCounter);
    if (read > written || written > sram::kHistoryRecords)
        return "SRAM.DAT keeps history counters outside the log after the check";
    CSramHistoryStore history;
    if (read < written && !history.ReadRecords(true, read, written))
        return "the history records the counters name cannot be read";
    uint8_t record[sram::kHistoryRecordSize] = {};
    for (uint32_t offset : {0u, sram::kFileSize - sram::kHistoryRecordSize, sram::kFileSize})
        SramTransfer(offset, sizeof record, record, false, true);
    return {};
}
