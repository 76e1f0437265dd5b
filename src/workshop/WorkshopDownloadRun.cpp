/*
 * Carries out one download to the panel, from opening the port to the closing steps. Run calls the
 * steps in a fixed order and they report through m_result: once it is nonzero the later steps do
 * nothing, except TakeLoaderAnswer, which can turn a loader's code back into 0. Checks may also
 * change the shared selection, so later steps ask for the boxes again instead of relying on their
 * state at the start. Compatibility, memory and recipe tables are checked before the runtime is
 * written or anything is cleared.
 */
#include "workshop/WorkshopDownloadRun.h"

#include <QDir>
#include <QTemporaryDir>

#include "designer/base/TextResources.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/PanelUploads.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"
#include "workshop/KrtTexts.h"
#include "workshop/RecipeTableCheck.h"
#include "workshop/TransferRunEnd.h"

namespace {

using namespace WorkshopDownloadResult;

// The oldest runtime compiler version that can run a tree of this workshop.
constexpr std::uint32_t kLowestRuntimeCompilerVersion = 216;
constexpr int kCannotCreate = 1;

// Holds the state of a single run. Transfer, connection, selection and file name belong to the
// caller and must outlive it; changes made to the selection remain there after the run.
class DownloadRun {
public:
    DownloadRun(CPanelTransfer& transfer, CPanelConnection& conn, DownloadSelection& selection, std::string* fileName)
        : m_transfer(transfer), m_conn(conn), m_selection(selection), m_sets(selection.Sets()), m_fileName(fileName)
    {
    }

    int Run(const WorkshopDownloadRequest& request);

private:
    bool Checked(int box) const { return m_selection.IsChecked(box); }
    void SetProgressRange();
    void CheckCompatibility();
    void CheckMemory();
    void AddWhatThePanelNeeds();
    void TakeLoaderAnswer();
    void CheckRecipeData();
    void WriteRuntime();
    void Clear();
    void SendCompiledProject();
    void SendRecipeData();
    void SendPasswordFile();
    void SendFile(const std::string& relative);
    void SendPattern(const std::string& relative);
    UploadScope Uploads();

    CPanelTransfer& m_transfer;
    CPanelConnection& m_conn;
    DownloadSelection& m_selection;
    const DownloadFileSets& m_sets;
    std::string* m_fileName;
    // Lives as long as the run while the connection outlives it, so Run resets the connection's
    // panelInfo at its end.
    CPanelInfo m_info;
    // A folder of this run alone for the password file fetched from the panel.
    QTemporaryDir m_temp{QDir::tempPath() + QStringLiteral("/krt-download-XXXXXX")};
    int m_result = 0;
    // Both clear flags start from the boxes but then go their own way: the password check and the
    // loader case change them without touching those boxes.
    bool m_clearPasswords = false;
    bool m_clearRecipes = false;
    // Set when the user agrees to replace the runtime; AddWhatThePanelNeeds acts on it later, once
    // the memory check has passed.
    bool m_runtimeNeeded = false;
    bool m_memoryShort = false;
    bool m_runtimeOnly = false;
    // Filled by the transfer's WriteRuntime; nonzero keeps Clear from clearing the project a
    // second time.
    int m_projectCleared = 0;
};

int DownloadRun::Run(const WorkshopDownloadRequest& request)
{
    m_clearPasswords = Checked(DownloadSelection::PasswordData) || Checked(DownloadSelection::AllWithRuntime);
    m_clearRecipes = Checked(DownloadSelection::RecipeData) || Checked(DownloadSelection::AllWithRuntime);
    m_conn.mode = 0;
    m_conn.command = "PI";
    m_conn.baudRate = request.baudRate;
    m_conn.baseFolder = m_sets.treeFolder;
    // Checked before the port is opened, so this return leaves nothing to close.
    if (!m_temp.isValid()) {
        *m_fileName = QDir::tempPath().toStdString();
        return kCannotCreate;
    }
    m_conn.tempFolder = platform::WithTrailingSlash(m_temp.path().toStdString());
    m_result = m_transfer.OpenPort(m_conn, request.port);
    // A port that did not open skips EndWorkshopTransfer, which would talk to the panel and close
    // the port.
    if (m_result != 0)
        return m_result;
    SetProgressRange();
    CheckCompatibility();
    CheckMemory();
    AddWhatThePanelNeeds();
    // Must follow the three steps above: a loader's code arrives as a nonzero m_result, which
    // makes the memory check and the additions pass by until it is translated here.
    TakeLoaderAnswer();
    // The steps above may have added or dropped files, so the number of progress steps is worked
    // out again.
    if (m_result == 0)
        SetProgressRange();
    CheckRecipeData();
    WriteRuntime();
    Clear();
    SendCompiledProject();
    SendRecipeData();
    SendPasswordFile();
    // The loader takes the runtime alone and starts it itself: no reboot, no "CE".
    const int result =
        EndWorkshopTransfer(m_transfer, m_conn, m_result, Checked(DownloadSelection::Reboot), !m_runtimeOnly);
    // The panel's figures end with the run; the report that follows does not read them.
    m_conn.panelInfo = nullptr;
    return result;
}

void DownloadRun::SetProgressRange()
{
    platform::Progress* progress = CPanelTransfer::GetProgressDlg(m_conn);
    if (!progress)
        return;
    const int steps = CPanelTransfer::CountProgressSteps(m_selection.SelectedBytes(), m_selection.SelectedFiles(),
                                                         Checked(DownloadSelection::ClearProject), m_clearPasswords,
                                                         m_clearRecipes);
    progress->SetRange(0, steps + 1);
}

// The panel must be of the tree's type, run a runtime new enough for it and show its
// screen; whether the runtime must be replaced is read from the standard texts' head.
void DownloadRun::CheckCompatibility()
{
    int runtimeDiffers = 0;
    int writeRuntime = 0;
    int projectDiffers = 0;
    m_result = m_transfer.ReadPanelInfo(m_conn, m_info, m_sets.expectedWidth, m_sets.expectedHeight,
                                        m_sets.expectedPanelType, &runtimeDiffers, &writeRuntime, &projectDiffers,
                                        false);
    if (m_result != 0)
        return;
    if (m_info.m_nvkCompilerVersion < kLowestRuntimeCompilerVersion) {
        m_result = RuntimeTooOld;
        return;
    }
    // A panel larger than the tree expects passes this test; one that is smaller in either
    // direction is refused.
    if (m_info.m_width < m_sets.expectedWidth || m_info.m_height < m_sets.expectedHeight) {
        KrtMessage(640, {int(m_info.m_width), int(m_info.m_height)}, platform::MessageStyle::IconError);
        m_result = OtherPanel;
        return;
    }
    // No question is needed when the head asks for no new runtime or when the runtime goes along
    // anyway.
    if (m_selection.ReadTextFileHeaderWord() == 0 || m_selection.RuntimeSelected())
        return;
    if (KrtMessage(642, {}, platform::MessageStyle::YesNo | platform::MessageStyle::IconInformation) ==
        platform::MessageResult::Yes)
        m_runtimeNeeded = true;
    else
        m_result = RuntimeRefused;
}

// Makes two tests. The whole tree must fit the flash, or the run fails; the selected files are
// then compared with the free FAT space, where a shortage just sets m_memoryShort because clearing
// the project may still make room.
void DownloadRun::CheckMemory()
{
    if (m_result != 0)
        return;
    const bool fat = m_info.HasFatInfo();
    std::int64_t total = 0;
    for (int set = 0; set < DownloadFileSets::SetCount; ++set)
        total += m_sets.bytes[set];
    // Signed 64-bit arithmetic lets this go below zero when the blocks exceed the flash, and the
    // comparison then fails as it must. Flash 4000000, runtime block 1000000 and password block
    // 100000 with FAT leave 2900000.
    const std::int64_t free = static_cast<std::int64_t>(m_info.m_flashSize) - m_info.m_runtimeBlock -
                              (fat ? static_cast<std::int64_t>(m_info.m_passwordBlock) : 0);
    // What has a block of its own above is not counted again here. A total of 3500000 with 900000
    // for the runtime and 50000 for passwords needs 2550000 with FAT, which fits the 2900000.
    const std::int64_t needed = total - m_sets.bytes[DownloadFileSets::Runtime] -
                                (fat ? m_sets.bytes[DownloadFileSets::Passwords] : 0);
    if (free < needed) {
        m_result = FlashTooSmall;
        return;
    }
    std::int64_t project = m_selection.SelectedBytes();
    if (Checked(DownloadSelection::AllWithRuntime))
        project -= m_sets.bytes[DownloadFileSets::Runtime];
    if (Checked(DownloadSelection::PasswordData))
        project -= m_sets.bytes[DownloadFileSets::Passwords];
    if (fat && (m_info.m_freeFatEntries < m_selection.SelectedFiles() ||
                static_cast<std::int64_t>(m_info.m_freeFatMemory) < project))
        m_memoryShort = true;
}

void DownloadRun::AddWhatThePanelNeeds()
{
    if (m_result != 0)
        return;
    // Matters when the project is cleared but no password file was chosen: CheckPanelPasswordFile
    // then decides whether one must be sent and may change the clear flag, which travels as an int
    // and is converted back.
    if (!Checked(DownloadSelection::PasswordData) && Checked(DownloadSelection::ClearProject)) {
        int clearPasswords = m_clearPasswords ? 1 : 0;
        const int send = CheckPanelPasswordFile(Uploads(), m_conn, m_info, &m_result, &clearPasswords);
        m_clearPasswords = clearPasswords != 0;
        if (m_result == 0 && send == 1) {
            if (!m_sets.usable[DownloadFileSets::Passwords]) {
                m_result = NoPasswordFile;
                return;
            }
            m_selection.SetPasswordData(true);
        }
    }
    if (m_result != 0)
        return;
    // The runtime is selected only when the tree has usable runtime files; otherwise the run ends
    // here with the panel's runtime unchanged.
    if (m_runtimeNeeded && !m_selection.RuntimeSelected()) {
        if (!m_sets.usable[DownloadFileSets::Runtime]) {
            m_result = NoRuntimeFiles;
            return;
        }
        m_selection.SetRuntimeSelected(true);
    }
    // With a project clear already chosen the shortage needs no question. Answering no ends the
    // run as Aborted.
    if (!Checked(DownloadSelection::ClearProject) && m_memoryShort) {
        if (KrtMessage(641, {}, platform::MessageStyle::YesNo | platform::MessageStyle::IconInformation) ==
            platform::MessageResult::Yes)
            m_selection.SetClearProject(true);
        else
            m_result = Aborted;
    }
}

// A panel in its application loader takes nothing but a runtime program, and only one of
// its own type.
void DownloadRun::TakeLoaderAnswer()
{
    int panelType = 0;
    // A result that is no loader code, 0 and ordinary failures included, is left as it is.
    if (!CPanelTransfer::LoaderCodeToPanelType(m_result, &panelType))
        return;
    if (!m_sets.usable[DownloadFileSets::Runtime]) {
        m_result = NoRuntimeFiles;
        return;
    }
    m_info.m_panelType = panelType;
    // The loader's code has to become 0 for a matching type, or WriteRuntime would take it for a
    // failure and do nothing.
    m_result = panelType == m_sets.expectedPanelType ? 0 : OtherPanel;
    m_runtimeOnly = true;
    m_clearPasswords = m_clearRecipes = false;
    m_selection.MakeRuntimeOnly();
}

void DownloadRun::WriteRuntime()
{
    if (m_result != 0 || !m_selection.RuntimeSelected())
        return;
    // The runtime the tree was compiled with, as its directory file names it.
    const std::string path = m_sets.runtimeName.empty()
                                 ? std::string()
                                 : platform::StoredNamePath(m_sets.treeFolder + "runtime/", m_sets.runtimeName);
    // A directory file that names no runtime and a name not found in runtime/ both end here.
    if (path.empty()) {
        *m_fileName = m_sets.treeFolder + "runtime/" + m_sets.runtimeName;
        m_result = NoRuntimeFiles;
        return;
    }
    *m_fileName = platform::ResolvePathOrKeep(path);
    m_result = m_transfer.WriteRuntime(m_conn, *m_fileName, Checked(DownloadSelection::ClearProject),
                                       &m_projectCleared, m_info.GetClearTimeout(), true, !m_runtimeOnly,
                                       m_runtimeOnly);
    // The selection is dropped whether or not the write succeeded. With AllWithRuntime it stays,
    // as SendCompiledProject still asks for that box.
    if (!Checked(DownloadSelection::AllWithRuntime))
        m_selection.SetRuntimeSelected(false);
}

void DownloadRun::Clear()
{
    // A clear waits as long as the panel needs for it, as the designer's does.
    if (m_result == 0 && Checked(DownloadSelection::ClearProject) && m_projectCleared == 0)
        m_result = m_transfer.ClearPanelProject(m_conn, m_info.GetClearTimeout());
    // The clears run one after another, and the first failure keeps the remaining ones from
    // starting.
    if (m_result == 0 && m_clearRecipes)
        m_result = m_transfer.ClearPanelRecipes(m_conn, m_info);
    if (m_result == 0 && m_clearPasswords)
        m_result = m_transfer.ClearPanelPasswords(m_conn);
}

void DownloadRun::SendCompiledProject()
{
    if (m_result != 0)
        return;
    m_conn.command = "FO";
    if (!Checked(DownloadSelection::CompiledProject) && !Checked(DownloadSelection::AllWithRuntime))
        return;
    // There is no need to leave the loop on a failure: SendFile returns at once when m_result is
    // nonzero, so the file name stays that of the failed file.
    for (const std::string& file : m_sets.files[DownloadFileSets::Compiled])
        SendFile(file);
}

// The tables are checked before anything on the panel is replaced or cleared, so tables
// that cannot go leave the panel's recipes (and the rest) as they were.
void DownloadRun::CheckRecipeData()
{
    if (m_result != 0 || !Checked(DownloadSelection::RecipeData))
        return;
    std::string failed;
    // The table check's own codes 1, 54 and 55 become the result of the run.
    m_result = CheckRecipeTables(m_sets.treeFolder + "appl/", m_sets.treeFolder + "data/", &failed);
    if (m_result != 0) {
        *m_fileName = failed;
        m_transfer.LogLine(m_conn, KrtFormat(182, {failed}));
        return;
    }
    m_transfer.LogLine(m_conn, KrtText(183));
}

void DownloadRun::SendRecipeData()
{
    if (m_result != 0 || !Checked(DownloadSelection::RecipeData))
        return;
    // The command stays set on the connection for both patterns; the tables are not sent if the
    // first pattern fails.
    m_conn.command = "RW";
    SendPattern("data/*.act");
    SendPattern("data/*.tab");
}

void DownloadRun::SendPasswordFile()
{
    // A tree without a password file is no error here, and the test for an empty list also
    // protects front() below.
    if (m_result != 0 || !Checked(DownloadSelection::PasswordData) ||
        m_sets.files[DownloadFileSets::Passwords].empty())
        return;
    m_conn.command = "PW";
    SendFile(m_sets.files[DownloadFileSets::Passwords].front());
}

// The name is stored before the transfer, so after a success it is that of the last file sent.
// SendPattern stores its pattern just on failure.
void DownloadRun::SendFile(const std::string& relative)
{
    if (m_result != 0)
        return;
    *m_fileName = m_sets.treeFolder + relative;
    m_conn.mode = 0;
    m_result = m_transfer.TransferFile(m_conn, *m_fileName, std::string(), nullptr, nullptr);
}

void DownloadRun::SendPattern(const std::string& relative)
{
    if (m_result != 0)
        return;
    m_conn.mode = 0;
    std::string pattern = m_sets.treeFolder + relative;
    m_result = m_transfer.SendFiles(m_conn, pattern);
    if (m_result != 0)
        *m_fileName = pattern;
}

// Needs the connection's temporary folder, which Run sets before the port is opened.
UploadScope DownloadRun::Uploads()
{
    UploadScope scope;
    scope.transfer = &m_transfer;
    scope.outputDir = m_sets.treeFolder;
    scope.tempDir = m_conn.tempFolder;
    // The panel keeps the password file under the tree's title.
    scope.projectFile = m_sets.title + ".prj";
    return scope;
}

}  // namespace

// fileName must not be null, since the run writes to it without a test. The run's temporary folder
// is removed when the local object goes out of scope.
int RunWorkshopDownload(CPanelTransfer& transfer, CPanelConnection& conn, DownloadSelection& selection,
                        const WorkshopDownloadRequest& request, std::string* fileName)
{
    DownloadRun run(transfer, conn, selection, fileName);
    return run.Run(request);
}
