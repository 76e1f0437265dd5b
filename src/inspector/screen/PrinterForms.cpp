// Print forms of the printer manager: a title and lines of text, value and unit, the
// values taken from the PLC at the moment of the request.
#include <algorithm>
#include <set>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeParts.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/SerialPrinter.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/PrinterManager.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/Files.h"

namespace {

constexpr int kCannotRead = 17;
constexpr int kNoMemory = 34;
constexpr int kBusy = 45;

// The form table starts right behind this head: a word at 32 holds the number of forms and a dword
// at 34 the offset of the form data, so the head ends at 38.
constexpr size_t kFileHead = 38;
constexpr size_t kFormHead = 16;
// An entry holds its text number in bytes 0 and 1, the tag type in byte 2 and the tag index in
// bytes 4 and 5.
constexpr size_t kEntrySize = 6;
// An entry with this index has no tag and prints its text alone, with empty value and unit
// columns.
constexpr uint16_t kNoTag = 0xFFFF;
constexpr uint16_t kHighestForm = 0x7FFF;

// Fields of a form record.
constexpr size_t kTitleText = 2;
constexpr size_t kFlags = 4;
constexpr size_t kAlignment = 5;
constexpr size_t kDateFormat = 6;
constexpr size_t kEntryCount = 14;

// Low byte first; a position beyond the end reads as 0, so callers need no length check of their
// own. Bytes 34 12 give 0x1234.
uint16_t Word(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 2 <= bytes.size() ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

uint32_t Dword(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 4 <= bytes.size() ? static_cast<uint32_t>(Word(bytes, at) | static_cast<uint32_t>(Word(bytes, at + 2)) << 16)
                                  : 0;
}

// Gives an empty string without a project or when the number has no text, so a gap in the project
// leaves a blank and does not stop the print.
std::string ProjectText(uint16_t number)
{
    const char* text = nullptr;
    if (g_project != nullptr && g_project->GetProjectText(number, text) && text != nullptr)
        return text;
    return {};
}

// The stored value scaled by the tag's display parameters of the moment, rounded to the
// nearest unit.
int32_t ScaleFormValue(int32_t value, const STagDisplayParams& params)
{
    // The sum runs in 64 bits and in tenths, which leaves one digit to round by. Value 125 with
    // factor 1 and divisor 2 gives 625, plus 5 is 630, divided by 10 is 63; -125 gives -63. Mode 2
    // adds the offset before the scaling, mode 1 after it, there times 10 to match the tenths. A
    // divisor of 0 counts the scaled part as 0.
    int64_t v = value;
    if (params.mode == 2)
        v += params.offset;
    v = params.divisor == 0 ? 0 : v * params.factor * 10 / params.divisor;
    if (params.mode == 1)
        v += static_cast<int64_t>(params.offset) * 10;
    v += v < 0 ? -5 : 5;
    return static_cast<int32_t>(std::clamp<int64_t>(v / 10, INT32_MIN, INT32_MAX));
}

}  // namespace

// Leaves m_form and m_formValues filled only on success; on every other way out both are empty,
// because they are cleared first. A running form job would lose its record here, so the caller
// checks for one beforehand.
bool CPrinterManager::LoadFormularData(uint16_t form)
{
    m_form.clear();
    m_formValues.clear();
    if (form > kHighestForm)
        return false;
    const std::string path = platform::ResolvePathOrKeep(RuntimePath(kApplFolder) + g_projectName + ".FPR");
    int code = 0;
    if (!CProject::CheckFileHeader(path, "FPRVF1", code, true)) {
        ReportSystemMessage(code, path);
        return false;
    }
    CRuntimeFile file;
    std::vector<uint8_t> head(kFileHead);
    if (!file.Open(path, CRuntimeFile::Mode::Read) || !file.ReadAt(head.data(), kFileHead, 0)) {
        ReportSystemMessage(kCannotRead, path);
        return false;
    }
    const uint16_t forms = Word(head, 32);
    const uint32_t dataOffset = Dword(head, 34);
    const uint64_t fileSize = file.Length();
    // Checked before the table is allocated and read, in 64 bits so that the sum cannot wrap.
    if (uint64_t{kFileHead} + uint64_t{forms} * 4 > fileSize) {
        ReportSystemMessage(kNoMemory, path);
        return false;
    }
    std::vector<uint8_t> table(static_cast<size_t>(forms) * 4);
    if (!table.empty() && !file.ReadAt(table.data(), static_cast<uint32_t>(table.size()), kFileHead)) {
        ReportSystemMessage(kNoMemory, path);
        return false;
    }
    // Forms are found by their number, wherever they stand in the table.
    for (uint16_t i = 0; i < forms; ++i) {
        // Table offsets count from dataOffset, and a form ends where the next one starts, the last
        // at the end of the file. With dataOffset 100, offsets 0 and 40 and a file of 180 bytes,
        // the forms span 100 to 140 and 140 to 180.
        const uint64_t start = uint64_t{dataOffset} + Dword(table, i * 4u);
        const uint64_t end = i + 1u < forms ? uint64_t{dataOffset} + Dword(table, (i + 1u) * 4u) : fileSize;
        // A damaged table entry is passed over, so the other forms can still be found.
        if (start + kFormHead > fileSize || end > fileSize || end < start + kFormHead)
            continue;
        // Just the form number is read at first; the whole record follows for the matching form
        // alone.
        std::vector<uint8_t> number(2);
        if (!file.ReadAt(number.data(), 2, static_cast<uint32_t>(start)) || Word(number, 0) != form)
            continue;
        std::vector<uint8_t> record(static_cast<size_t>(end - start));
        if (!file.ReadAt(record.data(), static_cast<uint32_t>(record.size()), static_cast<uint32_t>(start))) {
            ReportSystemMessage(kNoMemory, "Load_Formular");
            return false;
        }
        const uint16_t entries = Word(record, kEntryCount);
        // StartFormPrint and PrintFormEntry index the entries in m_form directly and rely on this
        // check. A record of 40 bytes has room for 16 + 4 * 6, so at most 4 entries.
        if (entries == 0 || kFormHead + size_t{entries} * kEntrySize > record.size())
            return false;
        m_form = std::move(record);
        m_formValues.assign(entries, 0);
        return true;
    }
    return false;
}

// Prepares the job and prints nothing itself: the values are collected here and PrintFormStep
// prints them line by line. An exit without a job closes the port again once it was opened.
void CPrinterManager::StartFormPrint(uint16_t form)
{
    if (!OpenPort()) {
        SetPrinterError();
        return;
    }
    // Must stand before LoadFormularData, which would clear the record of the form still printing.
    if ((m_requests & kFormBit) != 0) {
        ReportSystemMessage(kBusy);
        ClosePort();
        return;
    }
    if (!LoadFormularData(form)) {
        ClosePort();
        return;
    }
    if (g_tagImage != nullptr)
        g_tagImage->TakeUnitSnapshot();
    const uint16_t entries = Word(m_form, kEntryCount);
    std::set<std::pair<int, int>> read;
    for (uint16_t i = 0; i < entries; ++i) {
        const size_t at = kFormHead + size_t{i} * kEntrySize;
        const int type = m_form[at + 2];
        const uint16_t index = Word(m_form, at + 4);
        if (index == kNoTag || g_tagImage == nullptr)
            continue;
        // Tags the panel reads on demand are read once, one read per message.
        if (type % 2 == 1 && type >= 3 && g_plcMessageManager != nullptr) {
            // The definition names the message: its type at byte 1, its number at byte 2.
            const uint8_t* def = g_tagImage->GetTagDef(type, index);
            // insert reports true just for the first entry of a message, so three entries with
            // tags of the same message cause one read.
            if (def != nullptr && def[1] != 0 && read.insert({def[1], def[2] | def[3] << 8}).second)
                ReadPlcMessage(def[1], def[2] | def[3] << 8, true, true);
        }
        // Kept unscaled; PrintFormEntry scales it when its line is printed. Entries skipped above
        // keep the 0 from loading.
        m_formValues[i] = static_cast<int32_t>(g_tagImage->GetValue(type, index));
    }
    m_formEntry = 0;
    m_formHeaderLines = 0;
    m_requests |= kFormBit;
    SetChannelBits(1u << 2, true);
    SetFunctionTag(kPrintForm, true);
    m_functionCode = kPrintForm;
    if (g_systemFunctions != nullptr)
        g_systemFunctions->SetPrintFormNumber(form);
}

// Prints one line per call: star line, title, star line, then one entry each. The call that prints
// the last entry also closes the form, so a form of 4 entries takes 7 calls.
void CPrinterManager::PrintFormStep()
{
    auto fail = [this] {
        EndJob(kFormBit, true);
        m_form.clear();
        m_formValues.clear();
    };
    if (!OpenPort()) {
        fail();
        return;
    }
    m_activeJob = kFormBit;
    m_functionCode = kPrintForm;
    const int alignment = m_form.size() > kAlignment ? m_form[kAlignment] : 0;
    if (m_formHeaderLines < 3) {
        bool done = true;
        if (m_formHeaderLines == 0)
            done = Send(11) && Send(8) && Send(0) && PrintStarLine();
        else if (m_formHeaderLines == 1) {
            // The title gives way to the time. At width 80 a time of 16 characters takes 18,
            // leaving 62 for the title; a title of 20 is followed by 42 blanks, one of 70 is
            // limited to 62.
            const int width = LineWidth();
            std::string time;
            if ((m_form[kFlags] & 2) != 0 && g_project != nullptr)
                time = FormatDateTime(g_runtimeClock, g_project->DateTimeFormat(Word(m_form, kDateFormat)));
            const int timeWidth = time.empty() ? 0 : static_cast<int>(time.size()) + 2;
            const std::string title = ProjectText(Word(m_form, kTitleText));
            const int titleWidth = std::min(static_cast<int>(title.size()), std::max(0, width - timeWidth));
            const int filler = std::max(0, width - titleWidth - timeWidth);
            done = Text(PadText(title, titleWidth, alignment) + std::string(static_cast<size_t>(filler), ' ') +
                        PadText(time, timeWidth, alignment)) &&
                   LineEnd();
        } else {
            done = PrintStarLine();
        }
        if (!done) {
            fail();
            return;
        }
        ++m_formHeaderLines;
        return;
    }
    const uint16_t entries = Word(m_form, kEntryCount);
    if (m_formEntry < entries) {
        if (!PrintFormEntry(m_formEntry)) {
            fail();
            return;
        }
        ++m_formEntry;
        if (m_formEntry < entries)
            return;
    }
    const bool ended = Send(1);
    EndJob(kFormBit, !ended);
    m_form.clear();
    m_formValues.clear();
}

bool CPrinterManager::PrintFormEntry(size_t entry)
{
    const size_t at = kFormHead + entry * kEntrySize;
    const std::string text = ProjectText(Word(m_form, at));
    const int type = m_form[at + 2];
    const uint16_t index = Word(m_form, at + 4);
    std::string value;
    std::string unit;
    if (index != kNoTag && g_tagImage != nullptr) {
        // GetDisplayParams is given the type but no index, so this call, whose result is not used,
        // has to stay ahead of it to name the tag.
        g_tagImage->GetTagDef(type, index);
        const STagDisplayParams params = g_tagImage->GetDisplayParams(type, true);
        const STagFormat format = TagFormatOf(type, index);
        CProject::FormatNumber(ScaleFormValue(m_formValues[entry], params), format.format, (m_form[kFlags] & 0x80) != 0,
                               format.size, params.digits, static_cast<int8_t>(params.decimals), value);
        // The unit needs the form's flag bit 1, a tag type other than 1 and 2, and a unit text
        // number that is not negative.
        if ((m_form[kFlags] & 1) != 0 && type != 1 && type != 2 && params.unitText >= 0)
            unit = ProjectText(static_cast<uint16_t>(params.unitText));
    }
    return PrintColumns(1, m_form[kAlignment], text, static_cast<int>(m_printer->GetSetting(5)), value,
                        static_cast<int>(m_printer->GetSetting(6)), unit, static_cast<int>(m_printer->GetSetting(7)));
}

// Takes back the channel bit and function tag set by StartFormPrint and drops the loaded form.
void CPrinterManager::FreeForms()
{
    SetChannelBits(1u << 2, false);
    SetFunctionTag(kPrintForm, false);
    m_form.clear();
    m_formValues.clear();
}
