/*
 * Runs a project compile from the save question to the closing summary, writing into a new output
 * tree that replaces the old one near the end. Run calls the steps in a fixed order, and they pass
 * results on through members: m_folders names the final places and m_work the tree being written,
 * while m_success, m_masksComplete and m_maskFailed tell later steps what they may rely on. The
 * compile work itself comes in as CompileRunSteps, where an empty step is skipped. Once PrepareRun
 * has been called, FinishRun must follow, since it undoes the run's temporary settings.
 */
#include "designer/compiler/CompileRun.h"

#include <algorithm>
#include <filesystem>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "designer/app/MaskDocuments.h"
#include "designer/app/PictureImport.h"
#include "designer/app/ProjectArchiveFiles.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/PrinterFolders.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileBitmaps.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompiledProjectWriter.h"
#include "designer/compiler/DynamicObjectCompile.h"
#include "designer/compiler/FontIndex.h"
#include "designer/compiler/MaskCompile.h"
#include "designer/compiler/MessageLists.h"
#include "designer/compiler/NewOutputTree.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/editor/RecipeNumbering.h"
#include "designer/compiler/RecipeDataFiles.h"
#include "designer/compiler/TagTables.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/model/DirFile.h"
#include "designer/model/Funcs.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/ValueTexts.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultDateTimeFormat = 2;
constexpr int kMaxPanelFiles = 1998;
constexpr int kFilesNotCounted = 2;
constexpr char kAllFiles[] = "*.*";
constexpr int64_t kMegabyte = 1048576;
constexpr int kDownloadMode = 0;

// A name from the project or a catalogue that becomes a path: its last component only,
// and nothing for one that would climb out of the folder.
std::string SafeFileName(const std::string& name)
{
    const std::string bare = platform::BareFileName(name);
    return bare == "." || bare == ".." ? std::string() : bare;
}

bool IsWritableFolder(const std::string& folder)
{
    const QFileInfo info(QString::fromStdString(folder));
    return info.isDir() && info.isWritable();
}

// A writable folder, or nothing yet (the new tree makes it).
bool CanBeFolder(const std::string& folder)
{
    // The folder ends with "/", so parent_path gives the folder itself without the slash and not
    // the one above it. Without the slash symlink_status looks at a link and not at its target: a
    // link that leads nowhere counts as existing and is then refused by IsWritableFolder.
    std::error_code error;
    const fs::path path = fs::path(folder).parent_path();
    return !fs::exists(fs::symlink_status(path, error)) || IsWritableFolder(folder);
}

// What the cleaning of the output tree empties whatever the project holds: the new tree
// does not copy it from the old one.
const std::vector<CNewOutputTree::EmptiedFolder>& EmptiedByCleaning()
{
    // The flag tells whether subfolders are emptied too. It is false for appl/ so that the
    // converted pictures in appl/bmp/ survive; CleanOutputTree decides about those separately.
    static const std::vector<CNewOutputTree::EmptiedFolder> kEmptied{
        {"appl/", false}, {"appl/fonts/", true}, {"appl/txt/", true},
        {"appl/mvf/", true}, {"backup/", true},   {"runtime/", true}};
    return kEmptied;
}

// The folders of the run in another output folder (ending with "/").
CompileRunFolders FoldersIn(const CompileRunFolders& folders, const std::string& output)
{
    // The copy keeps the project and program folders and the titles; only the output paths move.
    // The subfolder names must match those in MakeFolders.
    CompileRunFolders moved = folders;
    moved.output = output;
    moved.appl = output + "appl/";
    moved.runtime = output + "runtime/";
    moved.data = output + "data/";
    moved.backup = output + "backup/";
    return moved;
}

// Creates the folder when it is missing; false when it is not a writable folder then.
bool EnsureFolder(const std::string& folder)
{
    std::error_code error;
    // create_directory makes one level only, so the parent must exist already. Its error code is
    // not looked at, because the check below judges the outcome.
    if (!fs::is_directory(folder, error))
        fs::create_directory(folder, error);
    return IsWritableFolder(folder);
}

std::string ShortTitleOf(const std::string& projectFile)
{
    // The project's own short name comes first; an 8.3 name is made from the project file only
    // when there is none. The output files, such as the .dir and the .vfx, are named by the
    // result.
    std::string shortName = GetProjectShortName();
    if (shortName.empty())
        shortName = platform::ShortName83(projectFile);
    return platform::WithoutExtension(shortName);
}

CompileRunFolders MakeFolders(const ModelContext& model)
{
    CompileRunFolders folders;
    folders.project = model.GetProjectDir();
    folders.program = model.GetProgramDir();
    folders.projectFile = model.GetProjectFile();
    folders.title = platform::WithoutExtension(folders.projectFile);
    folders.shortTitle = ShortTitleOf(folders.projectFile);
    // The parts are simply joined, so the project and program folders must already end with "/".
    // With project folder "/w/" and title "demo" the output is "/w/demo/" and appl
    // "/w/demo/appl/".
    folders.output = folders.project + folders.title + "/";
    folders.appl = folders.output + "appl/";
    folders.runtime = folders.output + "runtime/";
    folders.data = folders.output + "data/";
    folders.backup = folders.output + "backup/";
    return folders;
}

BitmapFolders MakeBitmapFolders(const CompileRunFolders& folders)
{
    BitmapFolders bitmapFolders;
    bitmapFolders.m_projectDir = folders.project;
    bitmapFolders.m_programBitmapDir = folders.program + "bmp/";
    bitmapFolders.m_outputApplDir = folders.appl;
    bitmapFolders.m_extension = GetModelContext().GetPictureExtension();
    return bitmapFolders;
}

platform::PictureColors ProjectPictureColors()
{
    // Without an application object the pictures are converted with default constructed colours.
    const CVantrelApp* app = CVantrelApp::Get();
    return app ? PictureColorsFromPalette(app->m_palette) : platform::PictureColors();
}

}  // namespace

// Binds each step to the compile function that does the work. The lambdas adapt the parameters and
// turn result codes into bool: CompileMask and GetProjectTransferSize count as successful only
// when they return 1.
CompileRunSteps DefaultCompileRunSteps()
{
    CompileRunSteps steps;
    steps.enterSystemFont = [](CCompileContext& context, int slot, int size) {
        GetFontIndex(slot, size, 0, context.m_fonts);
    };
    steps.removeStaleBitmapFiles = [](CCompileContext& context, CProjectData& project,
                                      const CompileRunFolders& folders, bool masksComplete) {
        // Built from the folders given at each call and not captured once, because the run passes
        // m_work, which moves into the new tree after the steps were made.
        const BitmapFolders bitmapFolders = MakeBitmapFolders(folders);
        RemoveStaleBitmapFiles(project.m_bitmaps, context.m_needRecipeBitmaps, OutputBitmapDir(bitmapFolders),
                               bitmapFolders.m_extension, masksComplete);
    };
    steps.copySystemBitmaps = [](CCompileContext& context, const CompileRunFolders& folders) {
        CopySystemBitmaps(context, context.m_cancelled, context.m_needRecipeBitmaps, MakeBitmapFolders(folders),
                          ProjectPictureColors());
    };
    steps.writeBitmapFiles = [](CCompileContext& context, CProjectData& project, const CompileRunFolders& folders) {
        WriteBitmapFiles(context, project.m_bitmaps, MakeBitmapFolders(folders), ProjectPictureColors(),
                         folders.shortTitle, project.m_compileCounter);
    };
    steps.compileMask = [](CVantrelDoc& document, CCompileContext& context) {
        return CompileMask(document, context, CompileDynamicObject) == 1;
    };
    steps.buildTagTables = BuildTagTables;
    steps.buildMessageLists = [](CCompileContext& context) { BuildMessageLists(context); };
    steps.writeRecipeDataFiles = [](CCompileContext& context, const CompileRunFolders& folders) {
        WriteRecipeDataFiles(context, folders.appl, folders.data);
    };
    steps.computeTransferSize = [](const CProjectData& project, const CompileRunFolders& folders, uint64_t* bytes,
                                   int* files) {
        return GetProjectTransferSize(project, 0, folders.project, folders.projectFile, bytes, kDownloadMode, files) ==
               1;
    };
    return steps;
}

CCompileRun::CCompileRun(CProjectData& project, CCompileContext& context, CompileHost& host, CompileRunSteps steps)
    : m_project(project), m_context(context), m_host(host), m_steps(std::move(steps))
{
}

CCompileRun::~CCompileRun() = default;

// Returns false only when the save was refused or failed, before anything was changed for the
// compile. A run that ends with errors or a cancel still returns true; m_success and the context's
// counts tell the outcome.
bool CCompileRun::Run()
{
    m_context.m_needRecipeBitmaps = false;
    // The context keeps this function and it captures the run object, so it may be called only
    // while that object lives. It reads m_work at the time of the call, so it can be set before
    // the folders are known.
    m_context.m_searchAllMasks = [this](const std::string& name) {
        MaskDocuments* documents = m_host.GetMaskDocuments();
        return documents ? SearchAllMasks(*documents, m_project.m_masks, m_work.project, name, nullptr) : -1;
    };
    m_context.m_cancelled = false;
    m_context.m_errorCount = 0;
    m_context.m_warningCount = 0;
    m_success = false;
    m_masksComplete = false;
    m_maskFailed = false;
    if (!SaveFirst())
        return false;
    m_folders = MakeFolders(GetModelContext());
    // Until BeginNewTree moves it, the work tree is the final one.
    m_work = m_folders;
    m_panel = GetModelContext().GetCurrentPanel();
    PrepareRun();
    const bool started = CreateOutputFolders();
    if (started) {
        CleanOutputTree();
        CreateSubfolders();
        m_context.CompileLogText(LoadResString(1607), false);
        m_context.CompileLogText(LoadResString(1614), false);
        CopyPanelFiles();
        CopyDriverFiles();
        ResetFolder(m_work.appl + "fonts/");
        ResetFolder(m_work.appl + "mvf/");
        // Masks refer to tags by their compiled numbers, so the tables must be built before
        // WriteProject compiles the masks.
        BuildTables();
        AddNameToTable(GetModelContext().GetFuncs(), kDefaultDateTimeFormat, m_context.m_names);
        WriteProject();
        // Needs the picture use counts that the mask compile in WriteProject leaves behind.
        ConvertBitmaps();
        WriteDirectory();
        // The checks and totals that follow look at the final folders, so the new tree has to be
        // in place by then.
        PutTreeInPlace();
        CheckFileCount();
        ReportTotals();
        ReportCancel();
        ReportSummary();
    }
    // Runs after a failed start as well, because PrepareRun has already switched the language and
    // opened the progress window.
    FinishRun();
    return true;
}

// A project that is itself unmodified can still have modified masks, hence the second question
// through SaveAllModified. For a modified project only Yes goes on; No and Cancel both end the
// run.
bool CCompileRun::SaveFirst()
{
    if (!m_host.IsProjectModified())
        return m_host.SaveAllModified();
    const int answer =
        m_host.ShowMessage(FormatResString(33028, {GetModelContext().GetProjectFile()}),
                           platform::MessageStyle::YesNoCancel | platform::MessageStyle::IconQuestion);
    return answer == platform::MessageResult::Yes && m_host.SaveProject();
}

void CCompileRun::PrepareRun()
{
    // The compile works in language 0. The former language is kept for FinishRun, where a negative
    // value means that there is nothing to switch back.
    if (m_host.GetEditLanguage() != 0) {
        m_previousLanguage = m_host.GetEditLanguage();
        m_host.SwitchEditLanguage(0, m_previousLanguage);
    }
    // Cleared at the start so that a run which never reaches ReportTransferSize does not keep the
    // figures of an earlier one.
    m_project.m_projInfo.m_transferSize = 0;
    m_project.m_projInfo.m_transferFileCount = 0;
    m_context.ResetTypeSizes();
    ClearTextUsage();
    m_context.ResetRunCounters();
    m_context.ClearLog();
    m_host.LogCleared();
    m_progress = m_host.CreateProgress();
    if (m_progress) {
        // One step for each mask plus a fixed number for the rest, so a further ProgressStep call
        // elsewhere means raising kStepsBesideMasks.
        m_progress->SetRange(0, static_cast<int>(m_project.m_masks.size()) + kStepsBesideMasks);
        m_progress->SetStep(1);
    }
    m_context.ClearContext();
    for (const auto& block : m_project.m_graphBlocks)
        block->m_inUse = 0;
    // The mask compile counts the pictures' uses again; the counts are kept to be put back
    // when the pass does not see every mask.
    m_keptUseCounts.clear();
    for (const auto& bitmap : m_project.m_bitmaps) {
        m_keptUseCounts.push_back(bitmap->m_useCount);
        bitmap->m_useCount = 0;
    }
    // Must come after ClearContext, which would empty the font table again.
    EnterSystemFont();
    // The new counter value is handed to both image lists and to the directory file, so the files
    // of one run share it.
    m_project.AdvanceCompileCounter();
}

void CCompileRun::EnterSystemFont()
{
    if (!m_panel)
        return;
    const int fontNumber = m_panel->GetDefaultFont();
    const CLanguageData* languages = m_host.GetTextProject().languages;
    const COneLanguage* language = languages ? languages->GetLanguage(0) : nullptr;
    int slot = -1;
    // The slot is the position of the panel's default font in language 0. The loop does not stop
    // at a match, so the last one counts: with font numbers 3, 7, 3 and default font 3 the slot is
    // 2.
    if (language)
        for (size_t i = 0; i < language->m_fontNumbers.size(); ++i)
            if (language->m_fontNumbers[i] == fontNumber)
                slot = static_cast<int>(i);
    if (slot < 0) {
        const CFuncs* funcs = GetModelContext().GetFuncs();
        const COneFont* font = funcs ? funcs->FindFontByNumber(fontNumber) : nullptr;
        m_context.CompileLogLine(FormatResString(838, {font ? font->m_displayName : std::string("???")}),
                                 CCompileContext::kError);
        return;
    }
    if (m_steps.enterSystemFont)
        m_steps.enterSystemFont(m_context, slot, m_panel->GetDefaultFontSize());
}

bool CCompileRun::CreateOutputFolders()
{
    // Checked before anything is written, so a tree that cannot be rebuilt stays whole.
    for (const std::string& folder : {m_folders.output, m_folders.appl}) {
        if (!CanBeFolder(folder)) {
            m_context.CompileLogLine(FormatResString(113, {folder}), CCompileContext::kError);
            return false;
        }
    }
    // Has to come before the folders are created, since it points m_work into the new tree.
    if (!BeginNewTree())
        return false;
    // The output folder comes first because EnsureFolder creates a single level and appl lies
    // inside it.
    for (const std::string& folder : {m_work.output, m_work.appl}) {
        if (!EnsureFolder(folder)) {
            m_context.CompileLogLine(FormatResString(113, {folder}), CCompileContext::kError);
            return false;
        }
    }
    return true;
}

bool CCompileRun::BeginNewTree()
{
    m_tree = std::make_unique<CNewOutputTree>(m_folders.project, m_folders.output);
    std::string failed;
    const CNewOutputTree::Prepared prepared = m_tree->Prepare(&failed, EmptiedByCleaning());
    if (prepared != CNewOutputTree::Prepared::Ready) {
        // A refused folder gets the same message as the checks in CreateOutputFolders; another
        // failure gets its own.
        const std::string text = prepared == CNewOutputTree::Prepared::Refused ? FormatResString(113, {failed})
                                                                                : FormatResString(45960, {failed});
        m_context.CompileLogLine(text, CCompileContext::kError);
        // An empty m_tree tells the later steps that there is no new tree to put in place or
        // remove.
        m_tree.reset();
        return false;
    }
    // From here on the run writes into the new tree. Three places must agree: m_work for the run's
    // own paths, the model context for code that asks it for the build folder, and the log, which
    // shows the final path instead. FinishRun takes all three back.
    m_work = FoldersIn(m_folders, m_tree->Folder());
    GetModelContext().SetBuildOutputDir(m_work.appl);
    m_context.ShowPathsAs(m_tree->Folder(), m_tree->OutputFolder());
    return true;
}

void CCompileRun::PutTreeInPlace()
{
    if (!m_tree)
        return;
    // Cancel is tested before m_success, because a cancel during the picture conversion can follow
    // a project that was written successfully; its compiled files must go too.
    if (m_context.m_cancelled) {
        // No half-written project: the tree put in place has no compiled application.
        DeleteFolderFiles(m_work.appl, true, kAllFiles);
    } else if (!m_success) {
        // The earlier output stays as it was, because nothing has been written into it so far.
        m_tree->Discard();
        return;
    }
    if (!m_tree->PutInPlace()) {
        m_context.CompileLogLine(FormatResString(45961, {m_folders.output}), CCompileContext::kError);
        // Withdrawing the success keeps ReportTotals from giving totals for a tree that did not
        // arrive.
        m_success = false;
    }
}

void CCompileRun::CleanOutputTree()
{
    // Uses the same list that BeginNewTree gave to Prepare, so the folders left out of the copy
    // and the folders emptied here cannot drift apart.
    for (const CNewOutputTree::EmptiedFolder& folder : EmptiedByCleaning())
        DeleteFolderFiles(m_work.output + folder.relative, folder.subfolders, kAllFiles);
    const std::string bitmapList = m_work.project + BitmapListFileName(m_work.projectFile);
    const std::string bitmaps = m_work.appl + "bmp/";
    // With a bitmap list in the project folder the converted pictures may stay, except those in
    // another format than the panel takes now: after a change from bmp to pcx, 12.bmp goes. Case
    // is ignored, so 12.PCX stays. Without the list the whole folder is emptied.
    if (FindFileByPattern(bitmapList, nullptr, false, true)) {
        const std::string kept = GetModelContext().GetPictureExtension();
        std::vector<std::string> names;
        int count = 0;
        ListFiles(&names, bitmaps + kAllFiles, &count, true, true, false, false, true);
        for (const std::string& name : names)
            if (LowerCaseName(GetExtension(name)) != LowerCaseName(kept))
                DeleteFolderFiles(bitmaps, false, GetFileNamePart(name));
    } else {
        DeleteFolderFiles(bitmaps, true, kAllFiles);
    }
}

// The fonts and mvf folders are missing here because Run makes them later through ResetFolder. A
// folder that cannot be made is logged and the run goes on.
void CCompileRun::CreateSubfolders()
{
    for (const std::string& folder :
         {m_work.runtime, m_work.data, m_work.appl + "txt/", m_work.appl + "bmp/"})
        MakeFolder(folder);
}

void CCompileRun::MakeFolder(const std::string& folder)
{
    if (!EnsureFolder(folder))
        m_context.CompileLogLine(FormatResString(118, {folder}), CCompileContext::kError);
}

void CCompileRun::CopyPanelFiles()
{
    const std::string palette = SafeFileName(m_project.m_paletteFile);
    if (!palette.empty())
        CopyFileChecked(m_work.project + palette, m_work.appl + palette, false, true, &m_context, false);
    // The data folder is not among those emptied by CleanOutputTree. A project that has been given
    // another short title would otherwise keep its former .pwm beside the new one.
    DeleteFolderFiles(m_work.data, false, "*.pwm");
    CopyFileChecked(m_work.project + m_work.title + ".pwm", m_work.data + m_work.shortTitle + ".pwm", false,
                    true, &m_context, true);
    // Takes the larger value and does not assign, because the number of users is only one
    // candidate for this maximum.
    m_context.m_maxListEntries =
        std::max<uint32_t>(m_context.m_maxListEntries, static_cast<uint32_t>(m_project.m_projInfo.m_users.size()));
    // Stands before the panel check because the printer definition does not depend on the panel.
    CopyPrinterDefinition();
    if (!m_panel)
        return;
    const std::string programRuntime = m_work.program + "runtime/";
    const std::string runtimeFile = SafeFileName(m_panel->m_runtimeFile);
    if (!runtimeFile.empty())
        CopyFileChecked(programRuntime + runtimeFile, m_work.runtime + runtimeFile, false, true, &m_context, true);
    // Declared outside the loop so that what one copy call stores in it is seen by the calls for
    // the following patterns.
    int answer = -1;
    for (const std::string& pattern : {m_panel->m_logPattern, m_panel->m_texts[0], m_panel->m_texts[1], m_panel->m_textC}) {
        const std::string bare = SafeFileName(pattern);
        if (!bare.empty())
            CopyFolderChecked(programRuntime, m_work.runtime, false, false, bare, &m_context, false, &answer);
    }
}

void CCompileRun::CopyPrinterDefinition()
{
    // A project without a printer definition has none to copy.
    if (m_project.m_projInfo.m_printerDefinition.empty())
        return;
    const std::string printer = SafeFileName(m_project.m_projInfo.m_printerDefinition + ".prv");
    const std::string foundPrinter = platform::PrinterFolders::ForProgram(m_work.program).Find(printer);
    // When no printer folder has the file, the path in the program folder is tried, which also
    // gives the warning below a path to name.
    const std::string printerSource = foundPrinter.empty() ? m_work.program + "printer/" + printer : foundPrinter;
    // A failure here is shown in a message box and does not count as a compile error. The text
    // uses m_folders and not m_work, because only log lines get their paths exchanged by
    // ShowPathsAs.
    if (!CopyFileChecked(printerSource, m_work.appl + printer, false, false, nullptr, false))
        m_host.ShowMessage(FormatResString(33029, {printerSource, m_folders.appl + printer}),
                           platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
}

void CCompileRun::CopyDriverFiles()
{
    m_context.CompileLogText(LoadResString(1621), false);
    const CPlcSetup* setup = GetModelContext().GetPlcSetup();
    const auto& links = m_project.m_projInfo.m_links;
    // Without a PLC setup no link is looked at. Links whose PLC is unknown or has no driver file
    // are passed over.
    for (size_t i = 0; i < links.size() && setup; ++i) {
        const COnePlc* plc = setup->FindPlcById(links[i]->m_plcId, static_cast<int>(i), &m_context);
        const std::string driver = plc && plc->HasDriverFile() ? SafeFileName(plc->m_driverFile) : std::string();
        if (!driver.empty())
            CopyFileChecked(m_work.program + "runtime/" + driver, m_work.runtime + driver, false, true,
                            &m_context, true);
    }
}

// An existing folder stays and is emptied with its subfolders; a missing one is made by
// MakeFolder, which logs a failure.
void CCompileRun::ResetFolder(const std::string& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        DeleteFolderFiles(folder, true, kAllFiles);
    else
        MakeFolder(folder);
}

void CCompileRun::BuildTables()
{
    m_context.CompileLogText(LoadResString(1608), false);
    if (m_steps.buildTagTables)
        m_steps.buildTagTables(m_context);
    m_context.CompileLogText(LoadResString(1609), false);
    if (m_steps.buildMessageLists)
        m_steps.buildMessageLists(m_context);
    ProgressStep();
}

// Only sets the flag and never clears it. Nothing is interrupted here; the steps have to test
// m_cancelled themselves.
void CCompileRun::ProgressStep()
{
    if (platform::CancelledAfterStep(m_progress.get()))
        m_context.m_cancelled = true;
}

// Returns false after a cancel or a failed mask, and then no project is written. A mask that
// cannot be opened is only logged: the pass goes on and returns true, but m_masksComplete stays
// false so that the partial use counts are not relied on. The same holds when there is no
// compileMask step, since nothing counts the uses then.
bool CCompileRun::CompileMasks()
{
    MaskDocuments* documents = m_host.GetMaskDocuments();
    // The use counts of the pictures are whole only when the mask compile saw every mask.
    bool everyMask = static_cast<bool>(m_steps.compileMask);
    for (const auto& entry : m_project.m_masks) {
        if (m_context.m_cancelled)
            break;
        bool openedHere = false;
        MaskDocument* document = documents ? documents->GetMaskDocument(*entry, m_work.project, &openedHere) : nullptr;
        if (!document) {
            // A name leaving the project folder is named as stored: it names no path.
            const std::string path = platform::StoredNamePath(m_work.project, entry->m_fileName);
            m_context.CompileLogLine(
                FormatResString(107, {path.empty() ? platform::FromStoredName(entry->m_fileName) : path}),
                CCompileContext::kError);
            everyMask = false;
            continue;
        }
        m_context.CompileLogText(FormatResString(358, {entry->m_fileName}), false);
        auto* editorDocument = dynamic_cast<CEditorMaskDocument*>(document);
        if (editorDocument && m_steps.compileMask && !m_steps.compileMask(editorDocument->Document(), m_context))
            m_maskFailed = true;
        ProgressStep();
        // Closing comes before the failure test below, so a document opened for the compile is
        // closed even when its mask failed. Documents that were open already stay open.
        if (openedHere)
            document->Close();
        if (m_maskFailed)
            break;
    }
    if (m_maskFailed)
        m_context.CompileLogText(LoadResString(45840), false);
    // A cancel noticed at the last mask's step ends here too, so the old use counts come back
    // although every mask was compiled.
    if (m_context.m_cancelled || m_maskFailed)
        return false;
    m_masksComplete = everyMask;
    if (m_steps.writeRecipeDataFiles)
        m_steps.writeRecipeDataFiles(m_context, m_work);
    return true;
}

void CCompileRun::WriteProject()
{
    // Returning here leaves m_success false, and PutTreeInPlace then does not put a finished
    // application in place.
    if (m_context.m_cancelled || !CompileMasks())
        return;
    CompiledTextProject texts = m_host.GetTextProject();
    // The target holds a pointer to the local texts, so it is valid for this call only.
    const CompiledProjectTarget target{m_work.appl,  m_work.data,        m_work.shortTitle, m_work.project,
                                       m_work.title, m_work.projectFile, &texts,               &m_project.m_projInfo};
    m_success = WriteCompiledProject(m_context, target, m_progress.get());
}

void CCompileRun::ConvertBitmaps()
{
    m_context.CompileLogText(LoadResString(1616), false);
    // Stands before the return for a failed mask, because that run too must give the list its
    // former counts back.
    if (!m_masksComplete)
        RestoreUseCounts();
    // The pictures' use counts of a failed run are not to be trusted: converted pictures,
    // the image list and the bitmap list stay as the last whole run left them.
    if (m_maskFailed)
        return;
    // After a cancel this and the next step still run, with the restored counts; only the
    // project's own pictures are left unconverted.
    if (m_steps.removeStaleBitmapFiles)
        m_steps.removeStaleBitmapFiles(m_context, m_project, m_work, m_masksComplete);
    if (m_steps.copySystemBitmaps)
        m_steps.copySystemBitmaps(m_context, m_work);
    // This is the project's own list in the project folder, with "bmp" whatever format the panel
    // takes; the list for the output is written by writeBitmapFiles. It comes after the removal so
    // that dropped entries are no longer in it, and the next run's CleanOutputTree looks for this
    // file.
    WriteImageListFile(&m_context, true, m_work.project + BitmapListFileName(m_work.projectFile),
                       m_project.m_bitmaps, "bmp", m_project.m_compileCounter);
    if (m_context.m_cancelled)
        return;
    if (m_steps.writeBitmapFiles)
        m_steps.writeBitmapFiles(m_context, m_project, m_work);
    ProgressStep();
}

void CCompileRun::RestoreUseCounts()
{
    // The list is the one the counts were taken from: the mask compile only adds entries.
    const size_t kept = std::min(m_keptUseCounts.size(), m_project.m_bitmaps.size());
    // Counts are matched to entries by position, so this must run before RemoveStaleBitmapFiles
    // can take entries out. Entries added during the pass lie beyond the kept ones and keep their
    // new count.
    for (size_t i = 0; i < kept; ++i)
        m_project.m_bitmaps[i]->m_useCount = m_keptUseCounts[i];
}

void CCompileRun::WriteDirectory()
{
    if (m_context.m_cancelled || m_maskFailed)
        return;
    const std::string dirName = m_work.shortTitle + ".dir";
    m_context.CompileLogText(FormatResString(948, {dirName}), false);
    CDirFile directory;
    if (directory.Build(m_project.m_compileCounter, &m_context, m_work.output) == 0) {
        m_context.CompileLogLine(FormatResString(120, {dirName}), CCompileContext::kError);
        return;
    }
    // Only a successful run has a newly written .vfx whose time is worth matching.
    if (!m_success)
        return;
    const QFileInfo written(QString::fromStdString(m_work.appl + dirName));
    QFile project(QString::fromStdString(m_work.appl + m_work.shortTitle + ".vfx"));
    // Gives the .vfx the modification time of the .dir, so that the two carry the same one
    // although they were written one after the other. setFileTime works only on an open file,
    // hence the open above.
    if (written.exists() && project.open(QIODevice::ReadWrite))
        project.setFileTime(written.lastModified(), QFileDevice::FileModificationTime);
}

void CCompileRun::CheckFileCount()
{
    if (m_context.m_cancelled || m_maskFailed || GetPanelSystemKind() != 1)
        return;
    // Counts in the final folder, so the new tree must be in place. With 2000 files, 1998 remain
    // after the deduction and pass; with 2001 the result is 1999 and an error is logged.
    int count = 0;
    GetFilesSize(m_folders.output + kAllFiles, &count);
    count -= kFilesNotCounted;
    if (count > kMaxPanelFiles) {
        m_context.CompileLogText(std::string(), false);
        m_context.CompileLogLine(FormatResString(629, {count, kMaxPanelFiles}), CCompileContext::kError);
    }
}

void CCompileRun::ReportTotals()
{
    if (m_context.m_cancelled || !m_success)
        return;
    const CProjInfo& info = m_project.m_projInfo;
    m_context.CompileLogText(std::string(), false);
    m_context.CompileLogText(FormatResString(960, {static_cast<int64_t>(info.m_sampleTotal)}), false);
    m_context.CompileLogText(FormatResString(962, {static_cast<int64_t>(info.m_archiveMemoryTotal)}), false);
    if (m_steps.computeTransferSize)
        ReportTransferSize();
}

void CCompileRun::ReportTransferSize()
{
    uint64_t bytes = 0;
    int files = 0;
    const bool fits = m_steps.computeTransferSize(m_project, m_folders, &bytes, &files);
    // The stored size has 32 bits: a larger total is held at 0xFFFFFFFF and does not wrap round to
    // a small number. The log line below uses the full value.
    m_project.m_projInfo.m_transferSize = static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFF));
    m_project.m_projInfo.m_transferFileCount = files;
    // A negative memory size is treated as 0, which both branches below handle separately.
    const int64_t megabytes = std::max<int32_t>(m_project.m_projInfo.m_memorySize, 0);
    const std::string size = GroupThousands(std::to_string(bytes));
    m_context.CompileLogText(std::string(), false);
    if (fits) {
        // Multiplies before dividing, as whole-number division the other way round would give 0
        // for anything below the full size. With 16 megabytes and 4194304 bytes the result is 25.
        // A memory size of 0 is reported as 100 and avoids a division by zero.
        const int64_t percent = megabytes == 0 ? 100 : static_cast<int64_t>(bytes * 100 / (megabytes * kMegabyte));
        m_context.CompileLogText(FormatResString(33186, {size, percent}), false);
    } else {
        const std::string memory = megabytes == 0 ? "0" : GroupThousands(std::to_string(megabytes * kMegabyte));
        m_context.CompileLogLine(FormatResString(33187, {size, memory}), CCompileContext::kError);
    }
    m_context.CompileLogText(std::string(), false);
}

void CCompileRun::ReportCancel()
{
    if (!m_context.m_cancelled)
        return;
    for (int i = 0; i < 2; ++i)
        m_context.CompileLogText(std::string(), false);
    // Logged as an error, so it raises the error count that ReportSummary prints afterwards.
    m_context.CompileLogLine(LoadResString(535), CCompileContext::kError);
    for (int i = 0; i < 2; ++i)
        m_context.CompileLogText(std::string(), false);
}

void CCompileRun::ReportSummary()
{
    // A single warning is enough to lose the success line; the two counts are then given instead,
    // even when one of them is 0.
    if (!m_context.m_cancelled && m_context.m_errorCount == 0 && m_context.m_warningCount == 0) {
        m_context.CompileLogText(LoadResString(125), false);
    } else {
        m_host.Beep(true);
        m_context.CompileLogText(FormatResString(126, {m_context.m_errorCount}), false);
        m_context.CompileLogText(FormatResString(374, {m_context.m_warningCount}), false);
    }
    m_context.CompileLogText(LoadResString(1610), false);
}

void CCompileRun::FinishRun()
{
    // A tree not put in place is removed; the old one stays.
    m_tree.reset();
    // Takes back what BeginNewTree redirected. After a start that failed earlier there is nothing
    // to undo, and these calls do no harm.
    GetModelContext().SetBuildOutputDir(std::string());
    m_context.ShowPathsAs(std::string(), std::string());
    m_work = m_folders;
    m_host.Beep(false);
    ClearTextUsage();
    m_progress.reset();
    // Empties the work tables only; the log and the counts stay for the host to read after the
    // run.
    m_context.ClearContext();
    if (m_previousLanguage >= 0)
        m_host.SwitchEditLanguage(m_previousLanguage, 0);
    // Without this a second run on the same object could switch to a language left over from the
    // first.
    m_previousLanguage = -1;
}

// Called at both ends of a run, so the references gathered by one compile neither stay in the
// project nor mix with those of the next.
void CCompileRun::ClearTextUsage()
{
    for (TextList& list : m_project.m_textLists)
        for (const auto& text : list)
            text->m_references.clear();
}
