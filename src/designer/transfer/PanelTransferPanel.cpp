/*
 * Drives a panel with two-letter commands: reads and judges its information block, clears its
 * project, recipes or passwords, loads the runtime and waits out a restart. A command is placed in
 * conn.command before it is sent, and the shared connection also carries the mode, the baud rate
 * and a pointer to the panel's figures. The information exchange and the clearing commands run at
 * 9600 and then put the former rate back. Results are plain ints with 0 for success, and the steps
 * of a chain go on only while the result is 0.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/FileHeader.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OnePanel.h"
#include "designer/transfer/PanelTransfer.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

constexpr int kFrameBaudRate = 9600;
// A request the panel did not answer in time, and a restart that did not end in time.
constexpr int kNoAnswer = 17;
constexpr int kRestartTimedOut = 14;
// How long a panel may take after its reboot command to answer again on a line that
// cannot show its restart.
constexpr long long kRestartSeconds = 60;

// The low byte comes first: the bytes 0x40 0x01 give 0x0140, which is 320.
std::uint16_t Word(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Saves the connection's transfer rate, runs the exchange at 9600 and restores it on
// every way out.
class FrameRateScope {
public:
    explicit FrameRateScope(CPanelConnection& conn) : m_conn(conn), m_saved(conn.baudRate)
    {
        conn.baudRate = kFrameBaudRate;
    }
    ~FrameRateScope() { m_conn.baudRate = m_saved; }
    FrameRateScope(const FrameRateScope&) = delete;
    FrameRateScope& operator=(const FrameRateScope&) = delete;

private:
    CPanelConnection& m_conn;
    int m_saved;
};

// Versions are stored as major times 100 plus minor, so 202 reaches the text as 2 and 2.
std::string VersionText(unsigned id, std::uint32_t version)  // text numbers: passed in
{
    return FormatResString(id, {static_cast<long long>(version / 100), static_cast<long long>(version % 100)});
}

}  // namespace

// A panel that never answered leaves the progress bar and conn.panelInfo untouched. Once it has
// answered, conn.panelInfo is set even if the block then fails. The connection keeps a bare
// pointer, so info has to live as long as that pointer is used.
int CPanelTransfer::ReadPanelInfo(CPanelConnection& conn, CPanelInfo& info, int minWidth, int minHeight,
                                  int expectedType, int* runtimeDiffers, int* writeRuntime, int* projectDiffers,
                                  bool checkVersions)
{
    ShowStatus(conn, LoadResString(622));
    int answered = 0;
    const int result = RequestPanelInformation(conn, info, true, &answered);
    if (!answered)
        return result;
    if (platform::Progress* progress = GetProgressDlg(conn))
        progress->Step();
    conn.panelInfo = &info;
    if (result != 0)
        return result;
    return CheckPanelCompatibility(conn, info, minWidth, minHeight, expectedType, runtimeDiffers, writeRuntime,
                                   projectDiffers, checkVersions);
}

// Clears info first, so a failed request leaves no figures from an earlier panel. answered may be
// null; it is raised to 1 once the command succeeded and is never reset, so the caller starts it
// at 0.
int CPanelTransfer::RequestPanelInformation(CPanelConnection& conn, CPanelInfo& info, bool logFigures,
                                            int* answered)
{
    FrameRateScope rate(conn);
    info.Clear();
    conn.command = "PI";
    int quiet = 0;
    int result = SendCommand(conn, &quiet);
    if (result != 0)
        return result;
    if (answered)
        *answered = 1;
    result = SendAck(conn, 0, result);
    if (result == 0)
        result = ReadInformationBlock(conn, info, logFigures);
    return result;
}

// The block is a length word that counts itself, the rest of the body and a closing checksum word.
// Both body reads share one checksum; the closing word is read with a null pointer to stay out of
// it. A length of 64 leads to a second read of 62 bytes. An impossible length gives 23, a wrong
// sum 22.
int CPanelTransfer::ReadInformationBlock(CPanelConnection& conn, CPanelInfo& info, bool logFigures)
{
    std::uint8_t block[CPanelInfo::kMaxLength] = {};
    std::uint16_t checksum = 0;
    std::size_t count = 0;
    int result = ReadBlocks(conn, block, 2, &count, &checksum);
    if (result != 0)
        return result;
    const std::uint16_t length = Word(block);
    // A length that does not even cover its own word is refused like one that is too long.
    if (length > CPanelInfo::kMaxLength || length < 2)
        return 23;
    result = ReadBlocks(conn, block + 2, length - 2u, &count, &checksum);
    if (result != 0)
        return result;
    info.TakeBlock(block, length);
    // Below version 2.02 the firmware field is forced to 0, which LogPanelInfo shows with text 878
    // instead of a number.
    if (info.m_nvkVersion < 202)
        info.m_mainboardFirmware = 0;
    std::uint8_t word[2];
    result = ReadBlocks(conn, word, sizeof word, &count, nullptr);
    if (result != 0)
        return result;
    info.m_checksum = Word(word);
    // Logged before the checksums are compared, so the figures appear in the details even when the
    // result is 22.
    if (logFigures)
        LogPanelInfo(conn, info);
    return info.m_checksum == checksum ? 0 : 22;
}

void CPanelTransfer::LogPanelInfo(const CPanelConnection& conn, const CPanelInfo& info)
{
    LogLine(conn, FormatResString(189, {info.m_panelType}));
    LogLine(conn, VersionText(TextId(644), info.m_nvkCompilerVersion));
    LogLine(conn, VersionText(TextId(645), info.m_projectCompilerVersion));
    LogLine(conn, VersionText(TextId(646), info.m_nvkVersion));
    if (info.m_mainboardFirmware != 0)
        LogLine(conn, FormatResString(877, {info.m_mainboardFirmware >> 8, info.m_mainboardFirmware & 0xFF}));
    else
        LogLine(conn, LoadResString(878));
    LogLine(conn, FormatResString(647, {static_cast<unsigned long>(info.m_flashSize)}));
    LogLine(conn, FormatResString(648, {static_cast<unsigned long>(info.m_freeRam)}));
    LogLine(conn, FormatResString(952, {info.m_ramSize}));
    if (info.HasFatInfo()) {
        LogLine(conn, FormatResString(649, {info.m_freeFatEntries}));
        LogLine(conn, FormatResString(650, {static_cast<unsigned long>(info.m_freeFatMemory)}));
    }
    LogLine(conn, FormatResString(652, {info.m_recipeFiles}));
    LogLine(conn, FormatResString(654, {static_cast<unsigned long>(info.m_recipeMemory)}));
    LogLine(conn, FormatResString(655, {static_cast<unsigned long>(info.m_passwordMemory)}));
    LogLine(conn, FormatResString(656, {static_cast<unsigned long>(info.m_runtimeBlock)}));
    if (info.HasFatInfo())
        LogLine(conn, FormatResString(657, {static_cast<unsigned long>(info.m_passwordBlock)}));
    LogLine(conn, FormatResString(658, {static_cast<unsigned long>(info.m_projectMemory)}));
    LogLine(conn, FormatResString(659, {info.m_width, info.m_height}));
}

// The int pointers are only raised to 1 here, so the caller initialises them. With checkVersions
// set they must be valid; without it they are not used.
int CPanelTransfer::CheckPanelCompatibility(CPanelConnection& conn, CPanelInfo& info, int minWidth, int minHeight,
                                            int expectedType, int* runtimeDiffers, int* writeRuntime,
                                            int* projectDiffers, bool checkVersions)
{
    int result = 0;
    // An expected type of -1 matches no panel, so modes 0 and 3 refuse it with 24 like a wrong
    // type.
    if ((conn.mode == 0 || conn.mode == 3) && (expectedType == -1 || expectedType != info.m_panelType))
        result = 24;
    if (result != 0 || !checkVersions)
        return result;
    const std::uint32_t ourVersion = GetCompiledFormatVersion();
    bool runtimeTooOld = false;
    // Any difference counts, so a newer runtime in the panel also sets runtimeTooOld, whatever its
    // name suggests.
    if (info.m_nvkCompilerVersion != ourVersion) {
        *runtimeDiffers = 1;
        runtimeTooOld = true;
    }
    if (conn.mode != 0)
        return result;
    if (info.m_width < minWidth || info.m_height < minHeight) {
        MessageBoxById(640, {info.m_width, info.m_height}, platform::MessageStyle::IconError);
        result = 24;
    }
    if (info.m_projectCompilerVersion != 0 && info.m_projectCompilerVersion != ourVersion) {
        *runtimeDiffers = 1;
        *projectDiffers = 1;
    }
    // Asked only if the runtime is not being written anyway and nothing else has failed. Yes turns
    // the writing on for the caller; any other answer ends the run with 25.
    if (runtimeTooOld && *writeRuntime == 0 && result == 0) {
        const int answer = MessageBoxById(642, std::string(),
                                          platform::MessageStyle::YesNo | platform::MessageStyle::IconInformation);
        if (answer == platform::MessageResult::Yes)
            *writeRuntime = 1;
        else
            result = 25;
    }
    return result;
}

int CPanelTransfer::ClearAtNineThousandSixHundred(CPanelConnection& conn, unsigned statusText,
                                                  long long timeoutSeconds)
{
    FrameRateScope rate(conn);
    ShowStatus(conn, LoadResString(statusText));  // text numbers: passed in
    int result = SendCommand(conn, nullptr);
    if (result == 0) {
        // The cap is 2147483 seconds, the largest count that still fits an int when multiplied by
        // 1000.
        const long long seconds = std::min<long long>(timeoutSeconds, std::numeric_limits<int>::max() / 1000);
        result = WaitForAnswer(conn, 0, nullptr, static_cast<int>(seconds));
    }
    if (platform::Progress* progress = GetProgressDlg(conn))
        progress->Step();
    return result;
}

int CPanelTransfer::ClearPanelProject(CPanelConnection& conn, long long timeoutSeconds)
{
    conn.command = "PC";
    return ClearAtNineThousandSixHundred(conn, TextId(611), timeoutSeconds);
}

int CPanelTransfer::ClearPanelRecipes(CPanelConnection& conn, const CPanelInfo& info)
{
    conn.command = "RC";
    // The wait grows with the recipe memory: 0 bytes give 4 + 10 = 14 seconds, 1048576 bytes give
    // 39 + 10 = 49. The cast comes first so that the sum is formed in long long.
    const long long seconds = (static_cast<long long>(info.m_recipeMemory) + 131072) / 30000 + 10;
    return ClearAtNineThousandSixHundred(conn, TextId(724), seconds);
}

int CPanelTransfer::ClearPanelPasswords(CPanelConnection& conn)
{
    conn.command = "CP";
    return ClearAtNineThousandSixHundred(conn, TextId(725), 10);
}

int CPanelTransfer::RebootPanel(CPanelConnection& conn)
{
    ShowStatus(conn, LoadResString(781));
    conn.command = "RP";
    int quiet = 0;
    return SendCommand(conn, &quiet);
}

// Only 34 selects question 779; other values get 783. Cancel becomes 20, the same code as a
// cancelled wait.
int CPanelTransfer::AskRebootByHand(int result)
{
    const int question = result == 34 ? TextId(779) : TextId(783);
    const int answer = MessageBoxById(question, std::string(),  // text numbers: 779, 783
                                      platform::MessageStyle::OkCancel | platform::MessageStyle::IconQuestion);
    return answer == platform::MessageResult::Cancel ? 20 : 0;
}

// The panel drops DSR while it reboots and raises it when it is back; a line without
// modem lines shows neither, so there the panel is back when it answers again.
int CPanelTransfer::WaitForRestart(CPanelConnection& conn, bool projectCleared)
{
    ShowStatus(conn, LoadResString(780));
    // Unless the project was cleared, the restart is not watched; the user confirms it instead.
    if (!projectCleared)
        return AskRebootByHand(0);
    platform::SerialModemStatus status;
    if (conn.port.ReadModemStatus(status) != platform::SerialResult::Ok)
        return 13;
    if (!status.hasModemLines)
        return WaitForPanelAnswer(conn);
    constexpr int kNoTimeOut = std::numeric_limits<int>::max() / 2;
    // The fall must be awaited before the rise: DSR may still be up right after the reboot
    // command, and waiting for the rise alone would then end before the restart began. The limit
    // is half the int range, in effect no time-out.
    const int result = WaitForDsr(conn, false, kNoTimeOut);
    return result != 0 ? result : WaitForDsr(conn, true, kNoTimeOut);
}

// A restarting panel loses what it is sent, so the panel information request is repeated,
// each time with its own answer time-out, until the panel answers it. A panel still
// silent when the restart time has passed is not coming back: the run ends with the
// time-out instead of going on against a panel that hears nothing.
int CPanelTransfer::WaitForPanelAnswer(CPanelConnection& conn)
{
    platform::MonotonicClock& clock = conn.port.Clock();
    const std::chrono::milliseconds start = clock.Now();
    const std::chrono::milliseconds restartTime(kRestartSeconds * 1000);
    for (;;) {
        if (Cancelled(conn))
            return 20;
        CPanelInfo answered;
        const int result = RequestPanelInformation(conn, answered, false);
        // Anything but a time-out ends the loop, another error as well as a success.
        if (result != kNoAnswer)
            return result;
        // Checked after the request, so at least one is made, and one begun just before the 60
        // seconds are over may end after them.
        if (clock.Now() - start >= restartTime)
            return kRestartTimedOut;
    }
}

// A path given by the caller wins. Otherwise the file name of the current panel's runtime,
// stripped of its folder, is looked up under baseFolder's runtime folder; without a panel or a
// name the result is empty.
std::string CPanelTransfer::RuntimePath(const CPanelConnection& conn, const std::string& runtimePath) const
{
    if (!runtimePath.empty())
        return runtimePath;
    const COnePanel* panel = GetModelContext().GetCurrentPanel();
    const std::string name = panel ? GetFileNamePart(panel->m_runtimeFile) : std::string();
    if (name.empty())
        return std::string();
    return platform::ResolvePathOrKeep(platform::WithTrailingSlash(conn.baseFolder) + "runtime/" + name);
}

int CPanelTransfer::SendRuntimeFile(CPanelConnection& conn, const std::string& path, bool loaderMode)
{
    conn.command = "RO";
    const int longerWait = loaderMode ? 1 : 0;
    int quiet = 0;
    std::string file = path;
    return TransferFile(conn, file, std::string(), &longerWait, &quiet);
}

// In loader mode the work ends with the sending: no recovery and no reboot. projectCleared becomes
// 1 once clearing was tried, even if it failed, and later decides how the restart is awaited.
int CPanelTransfer::WriteRuntime(CPanelConnection& conn, const std::string& runtimePath, bool clearProjectFirst,
                                 int* projectCleared, long long clearTimeout, bool rebootAfter, bool waitForRestart,
                                 bool loaderMode)
{
    int result = 0;
    *projectCleared = 0;
    if (clearProjectFirst) {
        result = ClearPanelProject(conn, clearTimeout);
        *projectCleared = 1;
    }
    if (result != 0)
        return result;
    const std::string path = RuntimePath(conn, runtimePath);
    result = SendRuntimeFile(conn, path, loaderMode);
    // The recovery asks for its own restart by hand, so the automatic reboot is switched off
    // afterwards.
    if (result == 49 && !loaderMode) {
        result = RecoverRuntimeLoad(conn, result, path);
        rebootAfter = false;
    }
    if (result != 0 || loaderMode || !rebootAfter)
        return result;
    result = RebootPanel(conn);
    if (result == 34)
        return AskRebootByHand(result);
    if (result == 0 && waitForRestart)
        return WaitForRestart(conn, *projectCleared != 0);
    return result;
}

// Sends a 20-byte dummy file, restarts the panel, sends the real runtime again and asks for a last
// restart, each step only if the one before gave 0. Any failure or Cancel returns the result
// passed in, so the caller sees its 49 and not the inner code.
int CPanelTransfer::RecoverRuntimeLoad(CPanelConnection& conn, int result, const std::string& runtimePath)
{
    const std::string folder = platform::WithTrailingSlash(conn.tempFolder.empty() ? platform::SystemTempFolder()
                                                                                   : conn.tempFolder);
    const std::string dummy = folder + "NVKW.DMY";
    {
        // The inner block closes the stream before the file is sent.
        std::ofstream out(dummy, std::ios::binary | std::ios::trunc);
        out << std::string(20, '\x55');
        if (!out)
            return result;
    }
    conn.port.PurgeInput();
    conn.port.Clock().Sleep(std::chrono::milliseconds(50));
    std::string file = dummy;
    int step = TransferFile(conn, file, std::string(), nullptr, nullptr);
    std::error_code ignored;
    std::filesystem::remove(dummy, ignored);
    if (step == 0) {
        step = RebootPanel(conn);
        step = step == 34 || step == 0 ? AskRebootByHand(step) : step;
    }
    if (step == 0)
        step = SendRuntimeFile(conn, runtimePath, false);
    if (step == 0)
        step = AskRebootByHand(34);
    return step == 0 ? 0 : result;
}

// The position in the list is the panel type: 35 gives 0, 48 gives 1, 58 gives 4. Other codes
// return 0 and leave panelType alone, so test the return value first.
int CPanelTransfer::LoaderCodeToPanelType(int result, int* panelType)
{
    static constexpr int kLoaderCodes[] = {35, 48, 56, 57, 58};
    const auto found = std::find(std::begin(kLoaderCodes), std::end(kLoaderCodes), result);
    if (found == std::end(kLoaderCodes))
        return 0;
    *panelType = static_cast<int>(found - std::begin(kLoaderCodes));
    return 1;
}

int CPanelTransfer::CountProgressSteps(long long totalBytes, int baseSteps, bool first, bool second, bool third)
{
    // One step per full 61440 bytes plus one: 100 bytes give 1, 61440 and 100000 both give 2,
    // nothing to send gives 0.
    const long long chunks = totalBytes > 0 ? totalBytes / 61440 + 1 : 0;
    return baseSteps + (first ? 1 : 0) + (second ? 1 : 0) + (third ? 1 : 0) + static_cast<int>(chunks);
}
