/*
 * Runs the panel's print jobs in small steps driven by the cycle. RequestPrint just sets a bit in
 * m_requests; OnTick later calls ProcessRequests, which starts the job held in m_activeJob or
 * carries it one step further. Text goes through Send, Text and LineEnd, which share m_column for
 * the line breaks and raise the printer fault when a write fails. EndJob resets the shared job
 * state, and after a fault it leaves the port open so that CheckPrinterState can watch for the
 * printer's return. Alarm records are read by index from the history, so HistoryMoved has to
 * correct these indexes whenever the history is rewritten.
 */
#include "inspector/screen/PrinterManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/AlarmRecord.h"
#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/FileFinder.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/screen/SerialPrinter.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/SystemFunctions.h"

namespace {

// Serves both as the name handed to CSerialPrinter and as the registry key name, so the trailing
// blank belongs to both.
constexpr char kDeviceName[] = "SerialPrinter ";

// System messages.
constexpr int kCannotRead = 17;
constexpr int kNoPrinter = 42;
constexpr int kNotReady = 43;
constexpr int kReady = 44;
constexpr int kBusy = 45;

// Bits of state word W2 of every channel.
constexpr uint16_t kBusyBit = 1u << 2;
constexpr uint16_t kFaultBit = 1u << 3;

// Control sequences of the definition.
enum Sequence {
    // Numbered from 0 without gaps because the value itself is passed to SendControl: kI07 is
    // sequence 7. Inserting an entry in the middle would shift the later ones.
    kI00 = 0, kI01, kI02, kI03, kI04, kI05, kI06, kI07, kI08, kI09, kI10, kI11,
};

constexpr int kStateMessageType = 16;
// Record kind of the alarm history that reports never print.
constexpr uint8_t kSkippedKind = 3;

}  // namespace

CPrinterManager::CPrinterManager() : m_printer(std::make_unique<CSerialPrinter>(kInspectorProgramKey, kDeviceName)) {}

CPrinterManager::~CPrinterManager()
{
    if (g_graphic != nullptr && g_graphic->PageExists(GraphicPage::Print))
        g_graphic->DeletePage(GraphicPage::Print);
    ClosePort();
}

const char* CPrinterManager::GetRegistryKeyName()
{
    return kDeviceName;
}

// Keeps the path even when loading fails, so that Init can name the file in its message. With no
// match the path stays as it was, and an empty path counts as not loaded without a load attempt.
bool CPrinterManager::LoadPrinterFile()
{
    CFileFinder finder;
    const std::string folder = RuntimePath(kApplFolder);
    // The last file of the sorted listing, as the panel takes it.
    if (finder.FindFile(folder + "*.PRV")) {
        bool more = true;
        while (more) {
            // The result tells whether a further entry follows, not whether this one is valid, so
            // the current entry is still examined when it turns false.
            more = finder.FindNextFile();
            if (!finder.IsDirectory())
                m_definitionPath = finder.GetFilePath();
        }
    }
    m_definitionLoaded = !m_definitionPath.empty() && m_printer->LoadPrinterDefinition(m_definitionPath);
    return m_definitionLoaded;
}

bool CPrinterManager::IsPrinterConnected() const
{
    return m_definitionLoaded && m_printer->IsConnected();
}

std::string CPrinterManager::Describe() const
{
    return m_printer->Describe();
}

bool CPrinterManager::IsPrinterReady()
{
    return m_printer->IsDsrOn();
}

void CPrinterManager::SetFunctionTag(uint16_t code, bool on)
{
    RuntimeParts().SetSystemStateBit(code, on);
}

// Changes just the given bits of word 2 and leaves its other bits alone. The loop stops at the
// smaller of the configured channel count and kChannelCount, which keeps the index within the
// fixed limit.
void CPrinterManager::SetChannelBits(uint16_t bits, bool on)
{
    const int channels = std::min(ChannelCount(), static_cast<int>(kChannelCount));
    for (int channel = 0; channel < channels; ++channel) {
        if (on)
            g_stateBlocks[channel].words[2] |= bits;
        else
            g_stateBlocks[channel].words[2] &= static_cast<uint16_t>(~bits);
    }
}

void CPrinterManager::SetPrinterFault(bool on)
{
    SetChannelBits(kFaultBit, on);
}

// Stores one byte, 1 or 0. Code 769 has the first switch; every other code lands in the second, so
// callers should pass 769 or 770.
void CPrinterManager::StoreOnlineSwitch(uint16_t code, bool on)
{
    if (g_retentiveStore == nullptr)
        return;
    const uint8_t value = on ? 1 : 0;
    g_retentiveStore->Write(code == kOnlineReport ? sram::kPrinterSwitch1 : sram::kPrinterSwitch2, 1, &value);
}

// Clears both copies of the state, the live function tags and the retentive switches, for 769 and
// 770 together.
void CPrinterManager::ClearOnlineState()
{
    SetFunctionTag(kOnlineReport, false);
    SetFunctionTag(kOnlineWithSystem, false);
    StoreOnlineSwitch(kOnlineReport, false);
    StoreOnlineSwitch(kOnlineWithSystem, false);
}

// Returns 1 once the port was opened and the printer probed, whether it was ready or not. It
// returns 0 if the definition is not loaded, the port is already open, the printer is not
// connected or the port does not open.
int CPrinterManager::Init()
{
    if (!m_definitionLoaded) {
        ReportSystemMessage(kCannotRead, m_definitionPath.empty() ? std::string("*.PRV") : m_definitionPath);
        ClearOnlineState();
        return 0;
    }
    if (m_portOpen)
        return 0;
    if (!m_printer->IsConnected()) {
        ClearOnlineState();
        return 0;
    }
    if (!m_printer->OpenAtBaud(1)) {
        SetPrinterFault(true);
        return 0;
    }
    if (m_printer->IsDsrOn()) {
        ReportSystemMessage(kReady, m_printer->Describe());
        // An online report that was on before the restart goes on.
        if (g_systemFunctions != nullptr) {
            // RequestPrint merely sets the request bit here, so the report itself starts on a
            // later tick and opens the port again. If both tags are set, 769 wins.
            if (g_systemFunctions->IsStateBitSet(kOnlineReport))
                RequestPrint(kOnlineReport, 0);
            else if (g_systemFunctions->IsStateBitSet(kOnlineWithSystem))
                RequestPrint(kOnlineWithSystem, 0);
        }
        SetPrinterFault(false);
    } else {
        ReportSystemMessage(kNotReady, m_printer->Describe());
        SetPrinterFault(true);
    }
    // Closed directly and not through ClosePort: this probe did not set m_portOpen, so ClosePort
    // would skip the close.
    m_printer->Close();
    return 1;
}

// Bit 0 of the first language info entry selects graphic output. Without a project the reports
// print as text.
bool CPrinterManager::PrintsAsGraphics() const
{
    return g_project != nullptr && (g_project->LanguageInfo()[0] & 1) != 0;
}

// The three reports have one bit for text and one for graphics, chosen by the mode in force at the
// call: 769 gives 0x0010 as text and 0x1000 as graphics. An unknown code gives 0, which matches no
// request.
uint16_t CPrinterManager::BitOf(uint16_t code) const
{
    const bool graphic = PrintsAsGraphics();
    switch (code) {
    case kPrintForm: return kFormBit;
    case kHistoryReport: return graphic ? kGraphicHistoryBit : kTextHistoryBit;
    case kOnlineWithSystem: return graphic ? kGraphic770Bit : kText770Bit;
    case kOnlineReport: return graphic ? kGraphic769Bit : kText769Bit;
    case kScreenHardcopy: return kScreenBit;
    case kMaskHardcopy: return kMaskBit;
    case kScreenWithHeader: return kScreenHeaderBit;
    default: return 0;
    }
}

// Returns 1 if the request was queued, 0 if it was refused. Nothing is printed here. Graphic
// reports and hardcopies need a printer with graphics; an unknown code also clears m_functionCode.
int CPrinterManager::RequestPrint(uint16_t code, uint16_t value)
{
    const bool graphics = m_printer->HasGraphics();
    if (PrintsAsGraphics() && !graphics)
        return 0;
    uint16_t bit = 0;
    switch (code) {
    case kHistoryReport:
    case kOnlineReport:
    case kOnlineWithSystem: bit = BitOf(code); break;
    case kMaskHardcopy:
        if (!graphics)
            return 0;
        m_hardcopyMask = value;
        bit = kMaskBit;
        break;
    case kScreenWithHeader:
    case kScreenHardcopy:
        if (!graphics)
            return 0;
        bit = BitOf(code);
        break;
    default: m_functionCode = 0; return 0;
    }
    // A waiting or running job blocks new ones unless an online report is among the requests,
    // since that one can be suspended. With m_requests at 0x0004 a new request is refused as busy;
    // with 0x0010 a text history report is accepted and the word becomes 0x0014.
    if (m_requests != 0 && (m_requests & kOnlineBits) == 0) {
        ReportSystemMessage(kBusy);
        return 0;
    }
    SetFunctionTag(code, true);
    m_requests |= bit;
    return 1;
}

bool CPrinterManager::IsOnlineBehind() const
{
    return static_cast<int>(m_onlineIndex) < static_cast<int>(HistoryCount());
}

bool CPrinterManager::OpenPort()
{
    // Withdraws a close that is still waiting for the output to drain, so a new job can go on
    // using the open port.
    m_closeWhenDrained = false;
    if (!m_portOpen)
        m_portOpen = m_printer->OpenAtBaud(1);
    return m_portOpen;
}

void CPrinterManager::ClosePort()
{
    // What the line has not taken yet still goes out: the port closes once it has.
    if (m_portOpen && m_printer->HasPendingOutput()) {
        m_closeWhenDrained = true;
        return;
    }
    if (m_portOpen)
        m_printer->Close();
    m_portOpen = false;
    m_closeWhenDrained = false;
}

// Returns true when nothing is left to send, which is OnTick's signal to do the next step. A close
// postponed by ClosePort is carried out here once the queue is empty.
bool CPrinterManager::ServiceOutput()
{
    if (!m_printer->HasPendingOutput()) {
        if (m_closeWhenDrained)
            ClosePort();
        return true;
    }
    if (!m_printer->ServiceOutput()) {
        // The line stopped taking bytes: the job ends with the fault, the port stays open
        // until the printer is ready again.
        m_closeWhenDrained = false;
        SetPrinterError();
        if (m_activeJob != 0)
            EndJob(m_activeJob, true);
        return false;
    }
    if (!m_printer->HasPendingOutput() && m_closeWhenDrained)
        ClosePort();
    return !m_printer->HasPendingOutput();
}

// --- Text output -------------------------------------------------------------------------

bool CPrinterManager::Send(int sequence)
{
    if (m_printer->SendControl(sequence))
        return true;
    SetPrinterError();
    return false;
}

// Advances the column by the number of bytes written, and only after a successful write. Control
// characters in the text would be counted too, so carriage returns have to be split off
// beforehand.
bool CPrinterManager::Text(const std::string& text)
{
    if (!m_printer->WriteString(text)) {
        SetPrinterError();
        return false;
    }
    m_column += static_cast<int>(text.size());
    return true;
}

bool CPrinterManager::LineEnd()
{
    // Reset before sending, so the next line counts from 0 even if one of the two sequences fails.
    m_column = 0;
    return Send(kI07) && Send(kI06);
}

int CPrinterManager::LineWidth() const
{
    return static_cast<int>(m_printer->GetLineWidth());
}

// Cuts or pads to exactly width bytes; alignment 1 centres, 2 puts the text at the right, anything
// else at the left. "ABC" centred in 8 has 5 free places: 2 blanks before and 3 after. A width of
// 0 or less gives an empty string.
std::string CPrinterManager::PadText(const std::string& text, int width, int alignment)
{
    if (width <= 0)
        return {};
    std::string cut = text.substr(0, static_cast<size_t>(width));
    const size_t free = static_cast<size_t>(width) - cut.size();
    size_t before = 0;
    if (alignment == 1)
        before = free / 2;
    else if (alignment == 2)
        before = free;
    return std::string(before, ' ') + cut + std::string(free - before, ' ');
}

bool CPrinterManager::PrintStarLine()
{
    return Text(std::string(static_cast<size_t>(std::max(0, LineWidth())), '*')) && LineEnd();
}

// Prints a title line between two star lines. An online report opens with kI00 at its ONLINE
// header, and the OFFLINE header closes with kI01. Bit 0 of m_onlineMode follows these two kinds.
// Returns false as soon as a write fails.
bool CPrinterManager::PrintReportHeader(int kind)
{
    if (!Send(kI11) || !Send(kI08))
        return false;
    if (kind != kOffline && !Send(kI00))
        return false;
    m_column = 0;
    if (!PrintStarLine())
        return false;
    std::string word;
    switch (kind) {
    case kOffline:
        word = "OFFLINE";
        m_onlineMode &= static_cast<uint8_t>(~1u);
        break;
    case kOnline:
        word = "ONLINE";
        m_onlineMode |= 1;
        break;
    case kHistory: word = "HISTORY"; break;
    case kMaskHeader: word = "MASK " + (g_maskManager != nullptr ? g_maskManager->CurrentMask().Name() : std::string()); break;
    default: word = "?"; break;
    }
    const std::string format = g_project != nullptr ? g_project->DateTimeFormat(0) : std::string();
    const std::string fields[3] = {word, g_projectName, FormatDateTime(g_runtimeClock, format)};
    const int widths[3] = {20, 20, 30};
    for (int i = 0; i < 3; ++i) {
        // The break is made before a field once the line is full, not when the field would overrun
        // it. With a line width of 40 the first two fields end at column 42, so the date moves to
        // the next line; with 80 all three fit in 73 columns.
        if (m_column >= LineWidth() && !LineEnd())
            return false;
        if (!Text(PadText(fields[i], widths[i], 1) + " "))
            return false;
    }
    if (!LineEnd() || !PrintStarLine())
        return false;
    return kind != kOffline || Send(kI01);
}

// Prints up to three texts side by side and ends the line. On a narrow layout, kind 1 breaks after
// the first text, and kind 8 breaks after the second and indents the third by three blanks. False
// means a write failed and the fault has already been raised.
bool CPrinterManager::PrintColumns(int kind, int alignment, const std::string& first, int width1,
                                   const std::string& second, int width2, const std::string& third, int width3)
{
    const bool narrow = m_printer->IsNarrowLayout();
    const int lineWidth = LineWidth();
    // The first text piece by piece: pieces end at carriage returns.
    size_t at = 0;
    bool firstPiece = true;
    // Runs at least once, so an empty first text still prints its padding and the later columns
    // keep their place.
    do {
        const size_t end = first.find('\r', at);
        std::string piece = first.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Drops the line feed of a CR LF pair, since LineEnd does the line change itself.
        if (!piece.empty() && piece.front() == '\n')
            piece.erase(0, 1);
        piece = piece.substr(0, static_cast<size_t>(std::max(0, width1)));
        while (!piece.empty() && piece.back() == ' ')
            piece.pop_back();
        if (!firstPiece && !LineEnd())
            return false;
        if (!Text(PadText(piece, width1, alignment)))
            return false;
        firstPiece = false;
        at = end == std::string::npos ? first.size() : end + 1;
    } while (at < first.size());
    if (!Text(" "))
        return false;
    if (kind == 1 && narrow && !LineEnd())
        return false;
    if (!second.empty() || !third.empty()) {
        if (m_column > lineWidth && !LineEnd())
            return false;
        if (!Text(PadText(second, width2, alignment) + " "))
            return false;
    }
    if (kind == 8 && narrow && (!LineEnd() || !Text("   ")))
        return false;
    // The third text in pieces of its width, never past the line's end; after a carriage
    // return it goes on in a new line at the third column.
    const int indent = m_column;
    at = 0;
    while (at < third.size()) {
        const size_t end = third.find('\r', at);
        const size_t stop = end == std::string::npos ? third.size() : end;
        // At least one byte per pass, otherwise the loop would not advance when the column already
        // stands at the line's end.
        const int room = std::max(1, std::min(width3, lineWidth - m_column));
        const size_t take = std::min(stop - at, static_cast<size_t>(room));
        if (!Text(third.substr(at, take)))
            return false;
        at += take;
        // The piece ended at a carriage return: step over it and a following line feed. A new line
        // is begun only if text remains, because the final LineEnd ends the last one.
        if (at == stop && end != std::string::npos) {
            at = end + 1;
            if (at < third.size() && third[at] == '\n')
                ++at;
            if (at < third.size() && (!LineEnd() || !Text(std::string(static_cast<size_t>(indent), ' '))))
                return false;
        } else if (at < stop) {
            // Cut by its width: the rest goes on the next line at the third column.
            if (!LineEnd() || !Text(std::string(static_cast<size_t>(indent), ' ')))
                return false;
        }
    }
    return LineEnd();
}

// --- Alarm reports -----------------------------------------------------------------------

uint16_t CPrinterManager::HistoryCount() const
{
    return g_alarmManager != nullptr ? g_alarmManager->WriteCounter() : 0;
}

// Reads the single record from index up to index + 1. A negative index is refused before the cast,
// which would turn it into a huge unsigned number.
bool CPrinterManager::ReadHistoryRecord(int16_t index, SAlarmRecord& record) const
{
    if (g_sramHistory == nullptr || index < 0)
        return false;
    const uint8_t* bytes =
        g_sramHistory->ReadRecords(true, static_cast<uint32_t>(index), static_cast<uint32_t>(index) + 1);
    if (bytes == nullptr)
        return false;
    // Decoded into the caller's record before FreeRecords, as the bytes must not be used after
    // that call.
    record = SAlarmRecord::Decode(bytes);
    g_sramHistory->FreeRecords();
    return true;
}

// Builds one line from an alarm record. With asText the line is returned with tabs between its
// fields and nothing is sent, which the graphic reports use; otherwise it goes straight to the
// printer.
bool CPrinterManager::PrintAlarmLine(const SAlarmRecord& record, std::string* asText)
{
    const bool withSystem = g_systemFunctions != nullptr && (g_systemFunctions->IsStateBitSet(kHistoryReport) ||
                                                             g_systemFunctions->IsStateBitSet(kOnlineWithSystem));
    // A suppressed system message counts as success, so the report goes on. asText stays
    // untouched, and PrintReportStep recognises the skipped record by its empty line.
    if (record.IsSystemMessage() && !withSystem)
        return true;
    const char* state = record.state == 0 ? "0  " : record.state == 1 ? "1  " : record.state == 2 ? "X  " : "?  ";
    const uint8_t* def = nullptr;
    if (!record.IsSystemMessage() && g_alarmManager != nullptr && g_alarmManager->Hooks().bitDefinition)
        def = g_alarmManager->Hooks().bitDefinition(record.tagIndex);
    constexpr size_t kDefErrorText = 6;
    constexpr size_t kDefErrorNumber = 10;
    // The definition holds its numbers low byte first: 0x2C at offset 10 and 0x01 at offset 11
    // give 300, printed as 00300. System messages and alarms without a definition use the number
    // in the record.
    const unsigned number = record.IsSystemMessage() || def == nullptr
                                ? record.messageNumber
                                : static_cast<unsigned>(def[kDefErrorNumber] | (def[kDefErrorNumber + 1] << 8));
    char numberText[16];
    std::snprintf(numberText, sizeof numberText, "%05u", number);
    CRuntimeClock when;
    when.system = g_runtimeClock.system;
    when.second = record.second;
    when.minute = record.minute;
    when.hour = record.hour;
    when.day = record.day;
    when.month = record.month;
    when.year = record.year;
    const std::string format = g_project != nullptr ? g_project->DateTimeFormat(0) : std::string();
    const std::string time = FormatDateTime(when, format);
    std::string text;
    if (record.IsSystemMessage())
        text = GetSystemMessageEntry(record.messageNumber).text;
    else if (def != nullptr && g_alarmManager->Hooks().errorText)
        text = g_alarmManager->Hooks().errorText(
            static_cast<uint16_t>(def[kDefErrorText] | (def[kDefErrorText + 1] << 8)));
    if (asText != nullptr) {
        *asText = std::string(state) + "\t" + numberText + "\t" + time + "\t" + text;
        return true;
    }
    const std::string first = std::string(state) + numberText;
    const bool narrow = m_printer->IsNarrowLayout();
    // The columns taken by state, number and time, with a blank after each of the two fields. An 8
    // character first field and a 19 character time take 29, which leaves 51 of an 80 column line
    // for the text.
    const int others = static_cast<int>(first.size() + 1 + time.size() + 1);
    const int textWidth = narrow ? LineWidth() : std::max(1, LineWidth() - others);
    return PrintColumns(8, 0, first, static_cast<int>(first.size()), time, static_cast<int>(time.size()), text,
                        textWidth);
}

// Opens the port, sends the start sequences and the header, and makes the job active last. On
// failure EndJob has already dropped the request, so the caller must not end the job again.
bool CPrinterManager::StartReport(uint16_t code, uint16_t bit, int16_t start)
{
    const bool graphic = (bit & kGraphicBits) != 0;
    if (!OpenPort()) {
        EndJob(bit, true);
        return false;
    }
    // Set before anything is sent, because EndJob uses it to decide which function tag to clear
    // and whether the online state goes too.
    m_functionCode = code;
    if (code == kHistoryReport)
        m_historyIndex = start;
    else
        m_onlineIndex = start;
    SetFunctionTag(code, true);
    bool done = Send(kI03) && Send(kI02);
    if (done && graphic) {
        done = Send(kI04) && Send(kI09);
        m_graphicWidth = static_cast<uint16_t>(
            g_graphic != nullptr ? std::max(0, g_graphic->GetPageWidth(GraphicPage::Display)) : 0);
        m_printer->SelectGraphicMode(m_graphicWidth);
        m_printColours.fill(0);
        m_printColours[0] = 1;
    } else if (done) {
        done = Send(kI11) && Send(kI08);
    }
    if (done)
        done = PrintReportHeader(code == kHistoryReport ? kHistory : kOnline);
    if (!done) {
        EndJob(bit, true);
        return false;
    }
    SetChannelBits(kBusyBit, true);
    m_activeJob = bit;
    m_row = 0;
    return true;
}

// Prints at most one text record or one group of graphic rows per call, so a long report does not
// hold up the cycle. True also covers the case that no record is left; false means EndJob has
// already run.
bool CPrinterManager::PrintReportStep(uint16_t bit, int16_t& index)
{
    const bool graphic = (bit & kGraphicBits) != 0;
    while (static_cast<int>(index) < static_cast<int>(HistoryCount())) {
        SAlarmRecord record;
        if (!graphic) {
            const bool read = ReadHistoryRecord(index, record);
            // Advanced before the checks, so a skipped record is passed over within the same call
            // and does not cost a step.
            ++index;
            if (read && record.kind == kSkippedKind)
                continue;
            if (!read || !PrintAlarmLine(record, nullptr)) {
                index = static_cast<int16_t>(HistoryCount());
                m_printer->SendControl(kI01);
                EndJob(bit, true);
                return false;
            }
            return true;
        }
        // Row 0 means that the next record has not been rendered yet. With a higher row the page
        // of the current record is still being printed, and the read is left out.
        if (m_row == 0) {
            if (!ReadHistoryRecord(index, record)) {
                index = static_cast<int16_t>(HistoryCount());
                EndJob(bit, true);
                return false;
            }
            if (record.kind == kSkippedKind) {
                ++index;
                continue;
            }
            std::string line;
            PrintAlarmLine(record, &line);
            // Only a suppressed system message leaves the line empty; an alarm without text still
            // has its state, number, time and tabs.
            if (line.empty() && record.IsSystemMessage()) {
                ++index;
                continue;
            }
            if (!Send(kI09) || !Send(kI06) || !RenderTextLine(line, m_graphicWidth)) {
                EndJob(bit, true);
                return false;
            }
        }
        if (!PrintGraphicRows(m_graphicWidth, bit))
            return false;
        // The last row is out: move on to the next record and delete its page, so that row 0 makes
        // the next call render a fresh one.
        if (m_row > m_lastRow) {
            ++index;
            if (g_graphic != nullptr)
                g_graphic->DeletePage(GraphicPage::Print);
            m_row = 0;
        }
        return true;
    }
    return true;
}

// The first call for a job prints just the header; records follow from the next call on. An online
// report has no end of its own and keeps waiting for new records, while the history report ends at
// the write counter.
void CPrinterManager::StepReport(uint16_t bit, uint16_t code)
{
    if (IsRunningOther(bit))
        return;
    const bool online = code != kHistoryReport;
    if (m_activeJob != bit) {
        // An online report starts behind the existing records. With 40 in the history it starts at
        // index 40 and prints first when the count reaches 41. The history report starts at the
        // read counter.
        const int16_t start = online ? static_cast<int16_t>(HistoryCount())
                                     : static_cast<int16_t>(g_alarmManager != nullptr ? g_alarmManager->ReadCounter() : 0);
        if (!StartReport(code, bit, start) && online)
            ClearOnlineState();
        return;
    }
    int16_t& index = online ? m_onlineIndex : m_historyIndex;
    if (!PrintReportStep(bit, index)) {
        if (online)
            ClearOnlineState();
        return;
    }
    // Row 0 is required as well, so that a graphic record still in print is not cut off.
    if (!online && static_cast<int>(index) >= static_cast<int>(HistoryCount()) && m_row == 0)
        EndJob(bit, false);
}

// Makes room for another job by cancelling the online reports, with their OFFLINE header if they
// had started. m_suspended notes which ones ProcessRequests has to request again.
void CPrinterManager::SuspendOnlineReports()
{
    if (g_systemFunctions == nullptr)
        return;
    for (uint16_t code : {kOnlineReport, kOnlineWithSystem}) {
        if (!g_systemFunctions->IsStateBitSet(code))
            continue;
        CancelPrint(code, false);
        SetFunctionTag(code, false);
        m_suspended |= code == kOnlineReport ? 0x10 : 0x20;
    }
}

void CPrinterManager::OnTick()
{
    // The next step waits until the line has taken what the last one wrote.
    if (!ServiceOutput())
        return;
    if (m_requests == 0)
        return;
    if (RuntimeParts().IsRecipeBackupBusy())
        return;
    // An interval of 2 lets two ticks pass and works on the third. Requests within kGraphicBits
    // skip this wait and run on each tick on which the output has drained.
    if (m_tickCounter >= m_printer->GetPacingInterval() || IsGraphicRequestPending()) {
        m_tickCounter = 0;
        ProcessRequests();
    } else {
        ++m_tickCounter;
    }
}

// The order of the blocks is the priority among waiting requests: form, mask, history, 770, 769,
// screen. Each block holds back while another job is active, so a request keeps its bit until its
// turn comes.
void CPrinterManager::ProcessRequests()
{
    if ((m_requests & static_cast<uint16_t>(~kOnlineBits)) != 0)
        SuspendOnlineReports();
    if ((m_requests & kFormBit) != 0 && !IsRunningOther(kFormBit))
        PrintFormStep();
    if ((m_requests & kMaskBit) != 0 && !IsRunningOther(kMaskBit)) {
        if (m_activeJob != kMaskBit)
            StartMaskHardcopy();
        else
            PrintPageStep(kMaskBit, m_graphicWidth);
    }
    for (uint16_t bit : {kGraphicHistoryBit, kTextHistoryBit})
        if ((m_requests & bit) != 0)
            StepReport(bit, kHistoryReport);
    for (uint16_t bit : {kGraphic770Bit, kText770Bit})
        if ((m_requests & bit) != 0)
            StepReport(bit, kOnlineWithSystem);
    for (uint16_t bit : {kGraphic769Bit, kText769Bit})
        if ((m_requests & bit) != 0)
            StepReport(bit, kOnlineReport);
    for (uint16_t bit : {kScreenBit, kScreenHeaderBit}) {
        if ((m_requests & bit) == 0 || IsRunningOther(bit))
            continue;
        if (m_activeJob != bit)
            StartScreenHardcopy(bit == kScreenBit ? kScreenHardcopy : kScreenWithHeader, bit);
        else
            PrintPageStep(bit, m_graphicWidth);
    }
    // Suspended online reports return once the last request is done. Both can be requested in a
    // row, because an online bit already set does not make RequestPrint report busy.
    if (m_requests == 0 && m_suspended != 0) {
        const uint16_t suspended = m_suspended;
        m_suspended = 0;
        if ((suspended & 0x10) != 0)
            RequestPrint(kOnlineReport, 0);
        if ((suspended & 0x20) != 0)
            RequestPrint(kOnlineWithSystem, 0);
    }
}

// Common end of a job, finished or failed. It deletes the print page, drops the request bit and
// clears the busy bit and the function tag. An online report also loses its switches, so it has to
// be switched on again.
void CPrinterManager::EndJob(uint16_t bit, bool fault)
{
    if (g_graphic != nullptr) {
        g_graphic->SetActivePage(GraphicPage::Display);
        if (g_graphic->PageExists(GraphicPage::Print))
            g_graphic->DeletePage(GraphicPage::Print);
    }
    if (m_functionCode == kOnlineReport || m_functionCode == kOnlineWithSystem)
        ClearOnlineState();
    // Sent directly and not through Send, so a failure at this point does not raise the printer
    // fault.
    m_printer->SendControl(kI03);
    if (bit == kMaskBit)
        EndMaskDrawing();
    m_lastRow = 0;
    m_requests &= static_cast<uint16_t>(~bit);
    if (m_activeJob == bit)
        m_activeJob = 0;
    m_row = 0;
    m_page = 0;
    if (bit & (kGraphic769Bit | kGraphic770Bit | kText769Bit | kText770Bit))
        m_onlineIndex = 0;
    if (g_graphic != nullptr) {
        g_graphic->SetWindowPos(0, 0);
        g_graphic->SetOrigin(0, 0);
    }
    SetChannelBits(kBusyBit, false);
    if (m_functionCode != 0)
        SetFunctionTag(m_functionCode, false);
    // Cleared only after the online check and the tag reset above, which both depend on it.
    m_functionCode = 0;
    const int channels = std::min(ChannelCount(), static_cast<int>(kChannelCount));
    for (int channel = 0; channel < channels; ++channel)
        WritePlcMessageOnce(channel, kStateMessageType, 0);
    // After a fault the port stays open, and CheckPrinterState closes it when the printer is ready
    // again.
    if (!fault)
        ClosePort();
}

// A waiting request is simply dropped. An active online report is also closed with its OFFLINE
// header, for which the port is reopened if needed. SuspendOnlineReports passes clearCode as false
// and so keeps m_functionCode.
void CPrinterManager::CancelPrint(uint16_t code, bool clearCode)
{
    // Stopping clears the function's bit of the current print mode; a print form has none.
    const uint16_t bits = code == kPrintForm ? 0 : BitOf(code);
    const bool wasActive = (m_activeJob & bits) != 0;
    m_requests &= static_cast<uint16_t>(~bits);
    if (wasActive)
        m_activeJob = 0;
    if (code == kOnlineReport || code == kOnlineWithSystem) {
        // An online report that never printed its ONLINE header prints no OFFLINE one.
        if (wasActive && OpenPort()) {
            const bool graphic = PrintsAsGraphics();
            bool done = !graphic || (Send(kI08) && Send(kI07) && Send(kI06));
            done = done && PrintReportHeader(kOffline);
            if (!done) {
                EndJob(bits, true);
                return;
            }
            Send(kI05);
            Send(kI01);
        }
        if (wasActive)
            SetChannelBits(kBusyBit, false);
        m_onlineIndex = 0;
    }
    if (clearCode)
        m_functionCode = 0;
    ClosePort();
}

// The fault bit is set on every failure, but the message appears only on the first, until
// CheckPrinterState clears m_printerFault.
void CPrinterManager::SetPrinterError()
{
    SetPrinterFault(true);
    if (!m_printerFault)
        ReportSystemMessage(kNotReady, m_printer->Describe());
    m_printerFault = true;
}

void CPrinterManager::CheckPrinterState()
{
    if (!m_printerFault || !IsPrinterConnected())
        return;
    if (!m_portOpen && !OpenPort())
        return;
    // Returns with the port left open, so the next call can query the printer again without
    // reopening it.
    if (!m_printer->IsDsrOn())
        return;
    m_printerFault = false;
    SetPrinterFault(false);
    ReportSystemMessage(kReady, m_printer->Describe());
    ClosePort();
}

// Counts every record now in the history as printed, so an online report continues with the next
// new one.
void CPrinterManager::SyncAlarmCount()
{
    m_onlineIndex = static_cast<int16_t>(HistoryCount());
}

// The online report skips to the new end. The history index moves back with its records: index 120
// with 100 dropped becomes 20, while index 50 stops at 0 because its record is gone.
void CPrinterManager::HistoryMoved(uint16_t count, uint16_t dropped)
{
    m_onlineIndex = static_cast<int16_t>(count);
    // A running history report goes on with the records that moved to the front.
    m_historyIndex = static_cast<int16_t>(std::max(0, static_cast<int>(m_historyIndex) - static_cast<int>(dropped)));
}

void CPrinterManager::FeedPage()
{
    if (!OpenPort())
        return;
    Send(kI05);
    ClosePort();
}

// Turns blank-separated hex numbers into bytes: "1B 40" sends 0x1B and 0x40. Each group gives one
// byte, its lowest, so "1B40" sends just 0x40. Parsing stops at the first other character, and the
// bytes read so far are still sent.
void CPrinterManager::SendHexSequence(const std::string& text)
{
    if (!OpenPort())
        return;
    std::vector<uint8_t> bytes;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        size_t end = at;
        unsigned value = 0;
        bool digits = false;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end])) != 0) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[end])));
            value = (value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10)) & 0xFFFFu;
            digits = true;
            ++end;
        }
        if (!digits)
            break;
        bytes.push_back(static_cast<uint8_t>(value));
        at = end;
    }
    if (!bytes.empty() && !m_printer->WriteBytes(bytes.data(), bytes.size()))
        SetPrinterError();
    ClosePort();
}

// Puts the printer behind the hook already installed, which still runs first. Call it once per
// alarm manager: a second connection would subtract the dropped records from the history index
// twice.
void ConnectAlarmsToPrinter(CAlarmManager& alarms)
{
    CAlarmManager::SHooks hooks = alarms.Hooks();
    hooks.historyMoved = [earlier = hooks.historyMoved](uint16_t count, uint16_t dropped) {
        if (earlier)
            earlier(count, dropped);
        // Tested at each call and not when connecting, so the printer manager may be created later
        // or be gone by then, provided the pointer is kept up to date.
        if (g_printerManager != nullptr)
            g_printerManager->HistoryMoved(count, dropped);
    };
    alarms.SetHooks(std::move(hooks));
}
