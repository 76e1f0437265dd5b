/*
 * Performs one download to a panel, from opening the port to the final report. Run calls the steps
 * in a fixed order, and they hand control on through m_result: a nonzero code turns the later
 * sending steps into no-ops. ReadPanel fills m_info and the flags that the checks after it read.
 * Steps before the second ResetProgressRange may change the choices in m_parts, which decide what
 * is cleared and sent later. Finish runs whether or not the port opened, so a failed opening is
 * reported too.
 */
#include "designer/transfer/DownloadSequence.h"

#include "designer/base/TextResources.h"
#include "designer/model/OnePlc.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/transfer/BuildState.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

using namespace DownloadPart;

// The rate handed to SetPortBaud just before the port is closed.
constexpr int kFrameBaudRate = 9600;
// SendTexts tries the language numbers 0 to 99.
constexpr unsigned kTextLanguages = 100;

}  // namespace

// Keeps references to both objects, so they must outlive the sequence.
CDownloadSequence::CDownloadSequence(CPanelTransfer& transfer, CDownloadParts& parts)
    : m_transfer(transfer), m_parts(parts)
{
}

int CDownloadSequence::Run(int portNumber, int baudRate)
{
    // Clears what an earlier run left, so the same object can run again. The choices in m_parts
    // are not reset and carry over.
    m_details.clear();
    m_fileName.clear();
    m_result = m_writeRuntime = m_runtimeDiffers = m_projectDiffers = m_projectCleared = 0;
    m_mustClear = m_loaderMode = m_leaveOutEnd = false;
    m_info.Clear();
    // Each run gets a fresh connection record. It stays in m_conn after Run returns, because
    // Finish still needs it once the port is closed.
    m_conn = std::make_unique<CPanelConnection>(*clock);
    m_conn->portLookup = portLookup;
    m_conn->downloadDialog = this;
    m_conn->command = "PI";
    m_conn->baudRate = baudRate;
    m_conn->baseFolder = m_parts.Project().outputTree;
    m_conn->tempFolder = m_parts.Project().tempDir;
    m_result = m_transfer.OpenPort(*m_conn, portNumber);
    const bool opened = m_result == 0;
    if (opened) {
        StartProgress();
        ReadPanel();
        CheckFlash();
        CheckFreeFileMemory();
        KeepPanelPasswords();
        TakeRuntimeWhenAsked();
        AskToClear();
        SwitchToRuntimeOnly();
        AddTravellingProjectFiles();
        // The steps above may have ticked or unticked parts since StartProgress, so the range is
        // computed again before the bulk of the sending.
        ResetProgressRange();
        LoadRuntime();
        ClearAndReread();
        CheckMemory();
        KeepRecipes();
        ClearData();
        SendProjectFiles();
        SendDataFiles();
        SendDirectoryAndExtras();
        EndCommunication();
        // Runs after a failed step as well, since only the opening of the port guards it. The
        // return value is not taken, so m_result keeps the code of the run.
        m_transfer.SetPortBaud(*m_conn, kFrameBaudRate, m_result, false);
        m_transfer.ClosePort(*m_conn);
    }
    Finish();
    return m_result;
}

void CDownloadSequence::StartProgress()
{
    if (createProgress)
        m_progress = createProgress();
    ResetProgressRange();
}

void CDownloadSequence::ResetProgressRange()
{
    if (!m_progress)
        return;
    const int steps = CPanelTransfer::CountProgressSteps(m_parts.SelectedBytes(), m_parts.SelectedFiles(),
                                                         Checked(ClearProject), Checked(ClearPasswords),
                                                         Checked(ClearRecipes));
    m_progress->SetRange(0, steps + 1);
}

void CDownloadSequence::ReadPanel()
{
    const DownloadProject& project = m_parts.Project();
    // Goes into ReadPanelInfo as the user's choice and may come back changed; TakeRuntimeWhenAsked
    // acts on the value that returns.
    m_writeRuntime = Checked(Runtime) ? 1 : 0;
    m_result = m_transfer.ReadPanelInfo(*m_conn, m_info, project.width, project.height, project.firmwareKind,
                                        &m_runtimeDiffers, &m_writeRuntime, &m_projectDiffers, true);
    m_mustClear = m_projectDiffers != 0;
}

// Sizes are signed and 64 bits wide, so a panel with less room than its reserved blocks
// fails the check instead of wrapping round to a huge free area.
void CDownloadSequence::CheckFlash()
{
    if (m_result != 0)
        return;
    // With a shared budget, the runtime and password files leave the total and their reserved
    // blocks leave the flash. For a total of 900000, runtime 300000, passwords 1000, flash 1000000
    // and blocks of 400000 and 10000, 599000 is compared with 590000 and the run ends with 26.
    // Without it only the runtime counts: 600000 against 600000, and an exact fit passes.
    const DownloadProject& project = m_parts.Project();
    const std::int64_t total = static_cast<std::int64_t>(project.transferSize);
    const std::int64_t runtime = m_parts.RuntimeSize();
    const std::int64_t flash = m_info.m_flashSize;
    bool fits = false;
    if (project.sharedFlashBudget)
        fits = total - (runtime + m_parts.PasswordFileSize()) <=
               flash - std::int64_t(m_info.m_passwordBlock) - std::int64_t(m_info.m_runtimeBlock);
    else
        fits = total - runtime <= flash - std::int64_t(m_info.m_runtimeBlock);
    if (!fits)
        m_result = 26;
}

void CDownloadSequence::CheckFreeFileMemory()
{
    if (m_result != 0 || !m_parts.Project().sharedFlashBudget)
        return;
    // The runtime and the passwords have blocks of their own, so their bytes are not asked of the
    // free file memory: 500000 selected bytes with a runtime of 300000 and passwords of 1000 need
    // 199000. Too little room is no error here; it only sets m_mustClear, which AskToClear turns
    // into a question.
    std::int64_t bytes = m_parts.SelectedBytes();
    if (Checked(Runtime))
        bytes -= m_parts.RuntimeSize();
    if (Checked(PasswordFile))
        bytes -= m_parts.PasswordFileSize();
    if (m_info.m_freeFatEntries < m_parts.SelectedFiles() || std::int64_t(m_info.m_freeFatMemory) < bytes)
        m_mustClear = true;
}

// The panel keeps its users over a cleared project unless the download brings them.
void CDownloadSequence::KeepPanelPasswords()
{
    if (m_result != 0 || Checked(PasswordFile) || !Checked(ClearProject))
        return;
    // CheckPanelPasswordFile can change both the result and the clear choice through its pointers,
    // so the choice is written back to m_parts afterwards. An answer of 1 ticks the password file,
    // and SendDataFiles then sends it.
    int clearPasswords = Checked(ClearPasswords) ? 1 : 0;
    const int sendPasswords = CheckPanelPasswordFile(Uploads(), *m_conn, m_info, &m_result, &clearPasswords);
    m_parts.SetOption(ClearPasswords, clearPasswords != 0);
    if (sendPasswords == 1)
        m_parts.SetCheck(PasswordFile, true);
}

void CDownloadSequence::TakeRuntimeWhenAsked()
{
    // Ticking the part is what makes LoadRuntime act; it looks at the choice, not at
    // m_writeRuntime.
    if (m_result == 0 && m_writeRuntime != 0 && !Checked(Runtime))
        m_parts.SetCheck(Runtime, true);
}

void CDownloadSequence::AskToClear()
{
    // No question is asked when clearing is already chosen. A refusal sets 20, which stops every
    // later sending step.
    if (m_result != 0 || !m_mustClear || Checked(ClearProject))
        return;
    const int answer = MessageBoxById(641, std::string(), platform::MessageStyle::YesNo |
                                                              platform::MessageStyle::IconInformation);
    if (answer == platform::MessageResult::Yes)
        m_parts.SetOption(ClearProject, true);
    else
        m_result = 20;
}

// A panel in its application loader takes nothing but the runtime program, and only a
// runtime of its own type.
void CDownloadSequence::SwitchToRuntimeOnly()
{
    int panelType = 0;
    // The one step that works on a nonzero result: a loader panel makes ReadPanel end with a code
    // that stands for its type, and the steps between skip themselves because of it. Other codes,
    // and 0, leave here unchanged.
    if (!CPanelTransfer::LoaderCodeToPanelType(m_result, &panelType))
        return;
    m_info.m_panelType = panelType;
    m_loaderMode = true;
    // Setting 0 lets the run go on after the loader code. With a firmwareKind of 3, a loader of
    // type 3 continues and one of type 4 ends with 24.
    m_result = panelType == m_parts.Project().firmwareKind ? 0 : 24;
    m_parts.SetCheck(Runtime, true);
    m_parts.SetOption(ClearProject, false);
    m_parts.SetOption(ClearRecipes, false);
    m_parts.SetOption(ClearPasswords, false);
    m_parts.SetAllParts(7, false);
}

void CDownloadSequence::AddTravellingProjectFiles()
{
    // SendProjectFiles sends the .vfx file along with masks or print forms even when the project
    // files are not ticked, so the files that travel are counted here, before the progress range
    // is set again.
    if (m_result != 0 || Checked(ProjectFilesPart) || !(Checked(Masks) || Checked(PrintForms)))
        return;
    const std::string& shortName = m_parts.Project().shortName;
    for (const std::string& pattern : {"appl/" + shortName + ".vfx", "appl/" + shortName + ".ilt",
                                       std::string("appl/*.ref")})
        m_parts.AddTravelling(m_parts.CountOutputFiles(pattern));
}

void CDownloadSequence::LoadRuntime()
{
    if (m_result != 0 || !Checked(Runtime))
        return;
    // When the runtime is the only file, m_leaveOutEnd makes EndCommunication send nothing, and
    // WriteRuntime is told so by its !onlyFile argument.
    const bool onlyFile = m_parts.SelectedFiles() == 1;
    m_leaveOutEnd = onlyFile;
    m_fileName = OutputPath("runtime/" + m_parts.Project().runtimeFile);
    m_result = m_transfer.WriteRuntime(*m_conn, m_fileName, Checked(ClearProject), &m_projectCleared,
                                       m_info.GetClearTimeout(), true, !onlyFile, m_loaderMode);
}

void CDownloadSequence::ClearAndReread()
{
    if (m_result != 0)
        return;
    // WriteRuntime may already have cleared the project and said so in m_projectCleared; the clear
    // command is sent only when it has not.
    if (Checked(ClearProject) && m_projectCleared == 0) {
        m_result = m_transfer.ClearPanelProject(*m_conn, m_info.GetClearTimeout());
        return;
    }
    if (m_projectCleared != 0) {
        // The figures in m_info date from before the clearing, so they are read again for
        // CheckMemory and KeepRecipes. The three flags go to locals, which leaves the findings of
        // ReadPanel untouched.
        int runtimeDiffers = 0;
        int writeRuntime = 0;
        int projectDiffers = 0;
        m_result = m_transfer.ReadPanelInfo(*m_conn, m_info, -1, -1, m_parts.Project().firmwareKind,
                                            &runtimeDiffers, &writeRuntime, &projectDiffers, false);
    }
}

void CDownloadSequence::CheckMemory()
{
    if (m_result != 0 || m_loaderMode)
        return;
    const DownloadProject& project = m_parts.Project();
    const PanelMemoryInputs inputs{project.outputTree, project.width, project.height, project.curveArchiveMemory};
    if (CheckPanelMemory(inputs, m_info.m_ramSize) == 0)
        m_result = 20;
}

void CDownloadSequence::KeepRecipes()
{
    // Must come before ClearData and the sending of files. Nothing is fetched when the recipes are
    // to be cleared, when the panel reports none, or when neither project files nor masks are
    // sent.
    if (m_result != 0 || Checked(ClearRecipes) || m_info.m_recipeFiles == 0 ||
        !(Checked(ProjectFilesPart) || Checked(Masks)))
        return;
    m_result = UploadRecipeData(Uploads(), *m_conn, m_fileName, 0, m_info);
}

void CDownloadSequence::ClearData()
{
    if (m_result == 0 && Checked(ClearRecipes))
        m_result = m_transfer.ClearPanelRecipes(*m_conn, m_info);
    if (m_result == 0 && Checked(ClearPasswords))
        m_result = m_transfer.ClearPanelPasswords(*m_conn);
}

void CDownloadSequence::SendProjectFiles()
{
    if (m_result != 0)
        return;
    // Stays the command of all files sent by this step and its helpers, until SendDataFiles
    // changes it.
    m_conn->command = "FO";
    const DownloadProject& project = m_parts.Project();
    if (Checked(SystemFiles))
        SendSystemFiles();
    if (Checked(PlcDrivers)) {
        for (const std::string& driver : project.driverFiles) {
            // A connection without a driver file has an empty name or the placeholder
            // kNoDriverFile; neither names a file to send.
            if (!driver.empty() && !platform::NamesEqualIgnoringCase(driver, COnePlc::kNoDriverFile))
                Send("runtime/" + driver);
        }
    }
    if (Checked(ProjectFilesPart) || Checked(Masks) || Checked(PrintForms))
        Send("appl/" + project.shortName + ".vfx");
    if (Checked(ProjectFilesPart) || Checked(Masks)) {
        Send("appl/" + project.shortName + ".ilt");
        SendPattern("appl/*.ref");
    }
    if (Checked(ProjectFilesPart) && !project.paletteFile.empty())
        Send("appl/" + project.paletteFile);
    SendMasksAndBitmaps();
}

void CDownloadSequence::SendSystemFiles()
{
    const DownloadProject& project = m_parts.Project();
    for (const std::string& pattern : project.runtimePatterns)
        SendPattern("runtime/" + pattern);
    for (const std::string& path : SystemPicturePaths(project.pictureExtension))
        Send(path);
    for (const std::string& path : RecipePicturePaths(project.pictureExtension)) {
        // Recipe pictures are optional and skipped when absent, unlike the system pictures above,
        // which are sent without a look at the disk.
        if (platform::FileExists(platform::ResolvePathOrKeep(OutputPath(path))))
            Send(path);
    }
}

void CDownloadSequence::SendTexts(const char* letter)
{
    for (unsigned language = 0; language < kTextLanguages; ++language)
        SendPattern("appl/txt/" + m_parts.Project().shortName + MakeTextFileExtension(letter, language, -1));
}

void CDownloadSequence::SendMasksAndBitmaps()
{
    const DownloadProject& project = m_parts.Project();
    if (Checked(Masks)) {
        // The selection list runs parallel to project.masks, so both must keep the same order and
        // length. Numbers 12, -1 and 0, all selected, send 12.mvf and 0.mvf: 0 is a valid number.
        for (std::size_t i = 0; i < project.masks.size(); ++i) {
            if (m_parts.SelectedMasks()[i] && project.masks[i].number >= 0)
                Send("appl/mvf/" + std::to_string(project.masks[i].number) + ".mvf");
        }
    }
    if (Checked(StandardTexts))
        SendTexts("t");
    if (Checked(ErrorTexts))
        SendTexts("e");
    if (Checked(HelpTexts))
        SendTexts("h");
    if (Checked(Bitmaps)) {
        for (std::size_t i = 0; i < project.bitmaps.size(); ++i) {
            if (!m_parts.SelectedBitmaps()[i])
                continue;
            // One picture can be listed under several numbers, and each has its own file: 4 and 9
            // send 4.bmp and 9.bmp.
            for (const int number : project.bitmaps[i].numbers)
                Send("appl/bmp/" + std::to_string(number) + "." + project.pictureExtension);
        }
    }
    if (Checked(Fonts))
        SendPattern("appl/fonts/*.*");
}

void CDownloadSequence::SendDataFiles()
{
    // The command changes only when the part is sent, because SendDirectoryAndExtras relies on the
    // one left behind.
    if (m_result == 0 && Checked(DataFiles)) {
        m_conn->command = "RW";
        SendPattern("data/*.act");
        SendPattern("data/*.tab");
    }
    if (m_result == 0 && Checked(PasswordFile)) {
        m_conn->command = "PW";
        Send("data/" + m_parts.Project().shortName + ".pwm");
    }
}

// The directory file goes under the command of what was sent last, so the panel files
// it under the same memory.
void CDownloadSequence::SendDirectoryAndExtras()
{
    if (m_result != 0)
        return;
    const DownloadProject& project = m_parts.Project();
    // After passwords the command is still PW, after data files alone RW, and with project files
    // only FO.
    if (Checked(PasswordFile) || Checked(DataFiles) || Checked(ProjectFilesPart))
        Send("appl/" + project.shortName + ".dir");
    m_conn->command = "FO";
    if (Checked(PrinterFile)) {
        const std::string found = project.PrinterFilePath(m_parts.Printer());
        // With no definition found, the path in the installed folder is used, so a failure can be
        // reported with a full file name.
        SendPath(found.empty() ? project.printerInstalledFolder + m_parts.Printer() + ".prv" : found);
    }
    if (Checked(PrintForms))
        Send("appl/" + project.shortName + ".fpr");
    if (m_result == 0 && m_parts.SendMode() == 1) {
        // The panel keeps one backup archive; a failure to delete the old ones does not stop the run.
        m_transfer.DeletePanelFile(*m_conn, "*.zip");
        m_conn->command = "FO";
        Send("backup/" + project.shortName + ".zip");
    }
}

void CDownloadSequence::EndCommunication()
{
    if (m_result != 0 || m_loaderMode || m_leaveOutEnd)
        return;
    // A reboot takes the place of the closing CE command.
    if (Checked(Reboot)) {
        m_result = m_transfer.RebootPanel(*m_conn);
        // A panel without the reboot command is rebooted by hand.
        if (m_result == 34)
            m_result = m_transfer.AskRebootByHand(m_result);
        return;
    }
    m_conn->command = "CE";
    m_transfer.ShowStatus(*m_conn, LoadResString(613));
    m_result = m_transfer.SendCommand(*m_conn, nullptr);
}

void CDownloadSequence::Finish()
{
    // The progress window goes first, so it is no longer up when the owner refreshes and the
    // report box appears.
    m_progress.reset();
    if (beforeReport)
        beforeReport();
    m_report = m_transfer.ReportResult(*m_conn, m_result, &m_fileName);
    m_conn->panelInfo = nullptr;
}

UploadScope CDownloadSequence::Uploads() const
{
    const DownloadProject& project = m_parts.Project();
    UploadScope scope;
    scope.transfer = &m_transfer;
    scope.projectDir = project.projectDir;
    scope.projectFile = project.projectFile;
    scope.outputDir = project.outputTree;
    scope.tempDir = project.tempDir;
    return scope;
}

void CDownloadSequence::Send(const std::string& relative)
{
    SendPath(OutputPath(relative));
}

void CDownloadSequence::SendPath(const std::string& path)
{
    // This guard lets callers send file after file without checking: the first failure sticks and
    // m_fileName goes on naming the file it happened on.
    if (m_result != 0)
        return;
    m_fileName = path;
    m_conn->mode = 0;
    m_result = m_transfer.TransferFile(*m_conn, m_fileName, std::string(), nullptr, nullptr);
}

void CDownloadSequence::SendPattern(const std::string& relative)
{
    if (m_result != 0)
        return;
    m_conn->mode = 0;
    std::string pattern = OutputPath(relative);
    const int result = m_transfer.SendFiles(*m_conn, pattern);
    // On success m_fileName keeps its earlier value; on failure it takes what pattern holds after
    // the call.
    if (result != 0)
        m_fileName = pattern;
    m_result = result;
}
