/*
 * Writes the small sections of the compiled project file and notes in the header object where each
 * one landed. The writers append at the archive's current position and fill in offsets, lengths
 * and counts, so those header fields are final only after the writers have run. Driver scripts
 * pass through ConvertDriverParamText before WritePaddedString puts them out. AddNameToTable
 * collects date/time patterns in a caller's list; WriteNameTable writes the context's list, so a
 * pattern added to it afterwards does not reach the file. CheckPasswordSettings writes nothing and
 * only logs.
 */
#include "designer/compiler/ProjectSections.h"

#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/ProjHeader.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"

namespace {

constexpr size_t kNameRecordSize = 32;
constexpr size_t kMaxParamLineLength = 255;
constexpr int kMaxParamLines = 200;
constexpr int kPasswordBlockType = 13;
constexpr char kLineFeed = '\n';

uint32_t Position(const platform::Archive& archive)
{
    return static_cast<uint32_t>(archive.Position());
}

// Cuts the line at its first "//"; true when something was cut.
bool CutComment(std::string& line)
{
    const size_t comment = line.find("//");
    if (comment == std::string::npos)
        return false;
    line.erase(comment);
    return true;
}

}  // namespace

uint32_t WritePaddedString(platform::Archive& archive, const std::string& text, uint32_t* offset)
{
    archive.Flush();
    if (offset)
        *offset = Position(archive);
    archive.WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    archive.WriteU8(0);
    // The length counts the zero byte: 6 characters give 7 and a second zero makes 8, while 7
    // characters give 8 and need no more. An empty text still takes 2 bytes.
    uint32_t length = static_cast<uint32_t>(text.size()) + 1;
    if (length % 2 != 0) {
        archive.WriteU8(0);
        ++length;
    }
    return length;
}

void WriteSignalRecord(CCompileContext& context, platform::Archive& archive, CProjHeader& header)
{
    const CProjInfo& info = context.Project().m_projInfo;
    archive.Flush();
    header.m_signalRecordOffset = Position(archive);
    // Without a configured tag the record is still written, with number 0xFFFF and kind 1, so the
    // offset in the header points at a full record either way.
    uint16_t number = 0xFFFF;
    uint8_t kind = 1;
    if (!info.m_systemMessageTag.empty()) {
        COneTagInfo* tag = nullptr;
        uint8_t foundKind = 1;
        number = context.CheckTagReference(2, CCompileContext::kUsageSystemSignal, info.m_systemMessageTag, &tag,
                                           nullptr, &foundKind);
        if (tag)
            kind = foundKind;
        else
            context.CompileLogLine(FormatResString(977, {info.m_systemMessageTag}), CCompileContext::kError);
    }
    archive.WriteU16(number);
    archive.WriteU8(kind);
    archive.WriteU8(0);
    archive.WriteBytes(info.m_systemMessageSet);
}

void WriteProjectName(platform::Archive& archive, CProjHeader& header, const std::string& projectFile)
{
    // Here m_count holds the byte length with terminator and padding, not a number of entries.
    header.m_projectName.m_count = WritePaddedString(archive, projectFile, &header.m_projectName.m_offset);
}

// Only line feeds separate lines, so a carriage return before one stays part of its line. Lines
// that are left out still count in lineNumber, so error 824 names the line's position in the
// script as entered.
DriverParamText ConvertDriverParamText(CCompileContext& context, const std::string& script,
                                       const std::string& plcName)
{
    DriverParamText result;
    size_t start = 0;
    int lineNumber = 0;
    while (start < script.size()) {
        const size_t end = script.find(kLineFeed, start);
        const bool more = end != std::string::npos && end + 1 < script.size();
        std::string line = script.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? script.size() : end + 1;
        ++lineNumber;
        const bool cut = CutComment(line);
        // Measured after the cut, so a long comment does not count: 255 characters pass, 256 are
        // logged.
        if (line.size() > kMaxParamLineLength)
            context.CompileLogLine(FormatResString(824, {lineNumber, plcName, static_cast<int>(line.size()),
                                                         static_cast<int>(kMaxParamLineLength)}),
                                   CCompileContext::kError);
        // A line that holds only a comment is empty by now and drops out of text and count; one
        // with just blanks or a carriage return is not empty and stays.
        if (line.empty())
            continue;
        result.text += line;
        ++result.lineCount;
        // The cut takes a trailing carriage return away with the comment, so a line feed is put in
        // as the line end. The script's last line gets none, even when the script itself ends in a
        // line feed.
        if (more && cut)
            result.text += kLineFeed;
    }
    return result;
}

void WriteDriverParamTexts(CCompileContext& context, platform::Archive& archive, CProjHeader& header)
{
    const auto& links = context.Project().m_projInfo.m_links;
    const CPlcSetup* setup = GetModelContext().GetPlcSetup();
    const size_t count = std::min(links.size(), CProjHeader::kSlotCount);
    for (size_t i = 0; i < count; ++i) {
        const COnePlc* plc = setup ? setup->FindPlcById(links[i]->m_plcId, static_cast<int>(i), &context) : nullptr;
        CSlotDef& slot = header.m_slots[i];
        // The place is set before the script test, so a connection without a parameter text ends
        // up with the current position and length 0.
        archive.Flush();
        slot.m_paramTextOffset = Position(archive);
        slot.m_paramTextLength = 0;
        if (!plc || !plc->TakesParameterScript())
            continue;
        const DriverParamText converted = ConvertDriverParamText(context, links[i]->m_script, plc->m_name);
        if (converted.lineCount > kMaxParamLines)
            context.CompileLogLine(FormatResString(809, {plc->m_name, converted.lineCount, kMaxParamLines}),
                                   CCompileContext::kError);
        else
            context.CompileLogText(FormatResString(987, {plc->m_name, converted.lineCount}), true);
        slot.m_paramTextLength =
            static_cast<uint16_t>(WritePaddedString(archive, converted.text, &slot.m_paramTextOffset));
    }
}

void WriteSlotStrings(platform::Archive& archive, CProjHeader& header)
{
    for (CSlotDef& slot : header.m_slots) {
        // Cleared first, so that offset 0 marks an entry without a driver file.
        slot.m_driverNameOffset = 0;
        if (!slot.m_driverFile.empty())
            WritePaddedString(archive, slot.m_driverFile, &slot.m_driverNameOffset);
    }
}

void WriteNameTable(CCompileContext& context, platform::Archive& archive, CProjHeader& header)
{
    archive.Flush();
    header.m_nameTable.m_offset = Position(archive);
    for (const std::string& name : context.m_names) {
        // The runtime reads a record up to its zero byte, so one byte stays for it.
        const size_t kept = std::min(name.size(), kNameRecordSize - 1);
        // Records have a fixed size, so record i starts 32 * i bytes after the section's offset. A
        // 10-character pattern is followed by 22 zeros, a 40-character one is cut to 31 and
        // followed by one.
        archive.WriteBytes({reinterpret_cast<const uint8_t*>(name.data()), kept});
        for (size_t i = kept; i < kNameRecordSize; ++i)
            archive.WriteU8(0);
    }
    header.m_nameTable.m_count = static_cast<uint32_t>(context.m_names.size());
    context.CompileLogText(FormatResString(193, {static_cast<int>(context.m_names.size()), LoadResString(197)}), false);
}

int AddNameToTable(const CFuncs* funcs, int number, std::vector<std::string>& names, bool* added)
{
    if (added)
        *added = false;
    if (!funcs || funcs->GetDateTimes().empty())
        return -1;
    const auto& formats = funcs->GetDateTimes();
    // A negative index turns into a huge value in this cast, so the one comparison with the size
    // below also catches it and the first format is taken.
    const size_t index = static_cast<size_t>(funcs->FindDateTimeIndex(number));
    const std::string& pattern = formats[index < formats.size() ? index : 0]->m_pattern;
    // Patterns are compared, not format numbers, so two formats with the same pattern share an
    // entry. New entries go to the end, which keeps indices returned earlier valid.
    const auto found = std::find(names.begin(), names.end(), pattern);
    if (found != names.end())
        return static_cast<int>(found - names.begin());
    names.push_back(pattern);
    if (added)
        *added = true;
    return static_cast<int>(names.size() - 1);
}

// An empty name or kNoMask means the setting is unused and logs nothing. The three checks are
// independent, so one call can log all three errors.
void CheckPasswordSettings(CCompileContext& context)
{
    const CProjectData& project = context.Project();
    const CPwdDef& settings = project.m_projInfo.m_passwordSettings;
    if (!settings.m_blockName.empty() && project.FindBlockByName(settings.m_blockName, kPasswordBlockType) < 0)
        context.CompileLogLine(FormatResString(743, {settings.m_blockName}), CCompileContext::kError);
    std::string name;
    if (settings.m_maskNumber != CPwdDef::kNoMask && !project.GetMaskNameByNumber(&name, settings.m_maskNumber))
        context.CompileLogLine(LoadResString(744), CCompileContext::kError);
    if (!settings.m_tagName.empty() && !project.FindTagByName(settings.m_tagName))
        context.CompileLogLine(FormatResString(745, {settings.m_tagName}), CCompileContext::kError);
}
