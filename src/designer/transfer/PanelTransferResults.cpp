#include <algorithm>
#include <cctype>
#include <utility>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/TransferOwner.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

struct CodeText {
    int code;
    unsigned text;
};

// The result codes and the number of their error text; codes missing here read "???".
constexpr CodeText kResultTexts[] = {
    {1, TextId(582)},  {2, TextId(583)},  {3, TextId(583)},  {4, TextId(583)},  {5, TextId(583)},
    {6, TextId(583)},  {12, TextId(583)}, {7, TextId(584)},  {8, TextId(585)},  {9, TextId(585)},
    {10, TextId(585)}, {11, TextId(585)}, {13, TextId(585)}, {14, TextId(586)}, {15, TextId(586)},
    {17, TextId(587)}, {18, TextId(587)}, {19, TextId(588)}, {20, TextId(589)}, {21, TextId(590)},
    {22, TextId(591)}, {23, TextId(592)}, {24, TextId(593)}, {25, TextId(594)}, {26, TextId(595)},
    {27, TextId(596)}, {29, TextId(596)}, {30, TextId(596)}, {31, TextId(596)}, {32, TextId(596)},
    {33, TextId(596)}, {34, TextId(596)}, {35, TextId(596)}, {48, TextId(596)}, {56, TextId(596)},
    {57, TextId(596)}, {58, TextId(596)}, {36, TextId(597)}, {38, TextId(628)}, {46, TextId(853)},
    {47, TextId(598)}, {50, TextId(599)}, {51, TextId(600)}, {52, TextId(601)}, {53, TextId(602)},
    {54, TextId(603)}, {55, TextId(604)},
};

constexpr std::pair<const char*, unsigned> kCommandTexts[] = {
    {"PI", TextId(622)}, {"FW", TextId(726)}, {"FO", TextId(727)}, {"FR", TextId(728)}, {"PC", TextId(611)},
    {"FC", TextId(729)}, {"CE", TextId(730)}, {"RO", TextId(731)}, {"PW", TextId(732)}, {"RW", TextId(733)},
    {"US", TextId(734)}, {"UP", TextId(735)}, {"UR", TextId(736)}, {"RC", TextId(724)}, {"CP", TextId(725)},
};

std::string Upper(std::string text)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The lines of a message as the log keeps them: split at each line feed, one carriage
// return dropped from the end of each.
std::vector<std::string> MessageLines(const std::string& message)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = message.find('\n', start);
        std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The piece after the last line feed is kept even when empty, so "a\r\nb" gives two lines
        // and an empty message gives one.
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

}  // namespace

std::string CPanelTransfer::CommandDescription(const std::string& command)
{
    const std::string wanted = Upper(command);
    for (const auto& [name, text] : kCommandTexts) {
        if (wanted == name)
            return LoadResString(text);  // text numbers: passed in
    }
    return "???";
}

std::string CPanelTransfer::ResultErrorText(const CPanelConnection& conn, int code)
{
    if (code == 0)
        return LoadResString(536);
    // Code 37 is handled apart from the table because its text takes the connection's folder as an
    // argument.
    if (code == 37)
        return FormatResString(330, {conn.fullFolder});
    for (const CodeText& entry : kResultTexts) {
        if (entry.code == code)
            return LoadResString(entry.text);  // text numbers: passed in
    }
    return "???";
}

// conn.command must still name the step being reported, since its description goes into the
// message. A code of 0 gives the plain success text without command or file. The message is
// returned as well as shown and logged.
std::string CPanelTransfer::ReportResult(CPanelConnection& conn, int code, const std::string* fileName)
{
    std::string name = fileName ? *fileName : std::string();
    // For these two commands the file name is dropped, so text 580 is used in place of 581.
    if (conn.command == "PC" || conn.command == "CE")
        name.clear();
    const std::string error = ResultErrorText(conn, code);
    std::string message = error;
    if (code != 0 && !name.empty())
        message = FormatResString(581, {error, code, CommandDescription(conn.command), DisplayName(conn, name)});
    else if (code != 0)
        message = FormatResString(580, {error, code, CommandDescription(conn.command)});
    const std::string caption = LoadResString(609);
    if (GetOwnerWnd(conn))
        platform::ShowCaptionedMessage(caption, message,
                                       code != 0 ? platform::MessageStyle::IconError
                                                 : platform::MessageStyle::IconInformation);
    LogMessage(conn, caption, message);
    return message;
}

// An error already pending wins and the answer is not looked at. The bytes '!', 0, 0 mean success.
// If the caller passes quiet pointing to 0, some refusals come back as their own code without a
// box: '!', 0, 5 gives 49 and sets quiet to 1. With a null quiet, or one already 1, the same
// answer is shown and gives 19.
int CPanelTransfer::CheckPanelAnswer(CPanelConnection& conn, int pending, const std::uint8_t answer[3], int* quiet)
{
    if (pending != 0)
        return pending;
    if (answer[0] == '!' && answer[1] == 0 && answer[2] == 0)
        return 0;
    int quietCode = 0;
    if (answer[0] == '!' && answer[1] == 0) {
        static constexpr int kQuietCodes[] = {0, 0, 34, 0, 0, 49, 35, 48, 56, 57, 58};
        // A 0 in the table, or a third byte beyond its end, means that the refusal has no code of
        // its own and is reported openly.
        quietCode = answer[2] < std::size(kQuietCodes) ? kQuietCodes[answer[2]] : 0;
    }
    const bool quietly = quietCode != 0 && quiet && *quiet == 0;
    if (quietly)
        *quiet = 1;
    // Quiet refusals are passed on too, so they still reach the details log.
    ReportPanelError(conn, answer, quietly);
    return quietly ? quietCode : 19;
}

// The second byte picks the table and the third the entry; a third byte past the table's end falls
// back to text 545. A first byte other than '!' gets text 541, whatever follows it.
int CPanelTransfer::ReportPanelError(CPanelConnection& conn, const std::uint8_t answer[3], bool quietly)
{
    // text numbers: 544-554
    static constexpr unsigned kGroup0[] = {0, 544, 545, 546, 551, 553, 554, 554, 554, 554, 554};
    static constexpr unsigned kGroup1[] = {547, 548, 549, 550};
    static constexpr unsigned kGroup2[] = {552, 544};
    std::string text;
    if (answer[0] != '!')
        text = LoadResString(541);
    else if (answer[1] == 0)
        text = LoadResString(answer[2] < std::size(kGroup0) ? kGroup0[answer[2]] : TextId(545));  // text numbers: 544-554
    else if (answer[1] == 1)
        text = LoadResString(answer[2] < std::size(kGroup1) ? kGroup1[answer[2]] : TextId(545));  // text numbers: 545-550
    else if (answer[1] == 2)
        text = LoadResString(answer[2] < std::size(kGroup2) ? kGroup2[answer[2]] : TextId(545));  // text numbers: 544-552
    else
        text = "???";
    const std::string message = FormatResString(542, {text, int(answer[1]), int(answer[2])});
    const std::string caption = LoadResString(608);
    if (!quietly && GetOwnerWnd(conn))
        platform::ShowCaptionedMessage(caption, message, platform::MessageStyle::IconError);
    LogMessage(conn, caption, message);
    return 19;
}

void CPanelTransfer::LogMessage(const CPanelConnection& conn, const std::string& caption, const std::string& message)
{
    CTransferOwner* owner = GetOwnerWnd(conn);
    std::vector<std::string>* log = owner ? owner->GetDetailsLog() : nullptr;
    if (!log)
        return;
    // Empty lines before and after set the message apart from its neighbours in the log.
    log->emplace_back();
    log->push_back(caption);
    for (std::string& line : MessageLines(message))
        log->push_back(std::move(line));
    log->emplace_back();
}

void CPanelTransfer::ShowStatus(const CPanelConnection& conn, const std::string& text)
{
    if (platform::Progress* progress = GetProgressDlg(conn))
        progress->SetStatusText(text, 0);
    LogLine(conn, text);
}

void CPanelTransfer::LogLine(const CPanelConnection& conn, const std::string& text)
{
    CTransferOwner* owner = GetOwnerWnd(conn);
    if (std::vector<std::string>* log = owner ? owner->GetDetailsLog() : nullptr)
        log->push_back(text);
}

std::string CPanelTransfer::DisplayName(const CPanelConnection& conn, const std::string& name) const
{
    // A describeFile callback on the connection takes precedence; without one the name is shown
    // without its folder.
    return conn.describeFile ? conn.describeFile(name) : GetFileNamePart(name);
}
