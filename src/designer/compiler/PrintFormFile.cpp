/*
 * Builds the print form file in memory and writes it to disk in one go. The head holds the total
 * size and an offset per form, which are known only after the forms are written, so it is written
 * twice: first with zeros to reserve the room, then over the same bytes with the real values.
 * Writing the forms also enters date/time patterns in the context's name table, and this is undone
 * when the file cannot be written.
 */
#include "designer/compiler/PrintFormFile.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/model/FileHeader.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFormEntry.h"
#include "designer/model/TextListOperations.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"

namespace {

constexpr char kSignature[] = "FPRVF1";
constexpr char kExtension[] = ".fpr";
// The compiled file head, the 16-bit form count and the 32-bit offset of the first form record;
// the offset list follows it.
constexpr size_t kHeadSize = CFileHeader::kSize + 2 + 4;
constexpr size_t kMaxEntries = 0xFFFF;
// Tags are looked up among the bits first, then the bytes, words and double words.
constexpr int kBitAndValueTags = 3;
// The tag kind written for an entry whose name names no tag.
constexpr uint8_t kNoTagKind = 3;
constexpr uint8_t kFlagOptionA = 0x01;
constexpr uint8_t kFlagOptionC = 0x02;
constexpr uint8_t kFlagOptionB = 0x80;

// The file's name: the bare name without its extension, in lower case, and ".fpr".
std::filesystem::path FormFilePath(const std::string& folder, const std::string& name)
{
    // Only the last extension goes: "Sub/Line.A.TXT" gives "line.a.fpr", and a plain "Line.2"
    // gives "line.fpr". Just A to Z are lowered, so the result does not depend on the locale.
    std::string stem = std::filesystem::path(name).filename().stem().string();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return std::filesystem::path(folder) / (stem + kExtension);
}

// The length depends only on the number of offsets, so a second call with the same count covers
// the first head exactly.
void WriteHead(platform::Archive& archive, uint32_t size, uint32_t counter, const std::vector<uint32_t>& offsets)
{
    CFileHeader head;
    SetFileHeaderFields(head, kSignature, size, GetCompiledFormatVersion(), counter, 0);
    head.Serialize(archive);
    archive.WriteU16(static_cast<uint16_t>(offsets.size()));
    // The first record starts behind the offset list: with two forms at kHeadSize + 8.
    archive.WriteU32(static_cast<uint32_t>(kHeadSize + 4 * offsets.size()));
    for (const uint32_t offset : offsets)
        archive.WriteU32(offset);
}

// A number that the project's first text list lacks gives 0, without a log line.
uint16_t StandardTextIndex(const CCompileContext& context, int number)
{
    int index = 0;
    if (!FindTextByNumber(number, context.Project().m_textLists[0], &index))
        return 0;
    return static_cast<uint16_t>(index);
}

// The position of the pattern of the date/time format in the name table, entered when new;
// 0 without a catalogue of formats.
uint16_t DateTimeNameIndex(CCompileContext& context, const CFuncs* funcs, int number)
{
    const int index = AddNameToTable(funcs, number, context.m_names, nullptr);
    return index < 0 ? 0 : static_cast<uint16_t>(index);
}

// Options 1 and 3 together give 0x81; the third option goes to the top bit, not to the next free
// one.
uint8_t FormFlags(const CFormList& form)
{
    uint8_t flags = 0;
    if (form.m_option1 != 0)
        flags |= kFlagOptionA;
    if (form.m_option2 != 0)
        flags |= kFlagOptionC;
    if (form.m_option3 != 0)
        flags |= kFlagOptionB;
    return flags;
}

void WriteEntry(CCompileContext& context, platform::Archive& archive, const COneFormEntry& entry)
{
    COneTagInfo* tag = nullptr;
    // Whether the tag exists is decided by the pointer below; the number counts only when the
    // pointer was set.
    const auto number =
        static_cast<uint16_t>(FindTagNumberByName(context.Project(), kBitAndValueTags, entry.m_tagName, &tag));
    archive.WriteU16(StandardTextIndex(context, entry.m_textNumber));
    archive.WriteU8(tag ? context.MapTagKindCode(*tag) : kNoTagKind);
    archive.WriteU8(0);
    archive.WriteU16(tag ? number : CCompileContext::kNoTag);
}

// One form record and its entries; the number of entries written.
size_t WriteForm(CCompileContext& context, platform::Archive& archive, const CFormList& form, const CFuncs* funcs)
{
    // Cut to what the 16-bit count field can hold, so that the count written always matches the
    // entries that follow.
    const size_t count = std::min(form.m_entries.size(), kMaxEntries);
    archive.WriteU16(static_cast<uint16_t>(form.m_formNumber));
    archive.WriteU16(StandardTextIndex(context, form.m_titleText));
    archive.WriteU8(FormFlags(form));
    archive.WriteU8(static_cast<uint8_t>(form.m_formType));
    archive.WriteU16(DateTimeNameIndex(context, funcs, form.m_dateTimeFormat));
    // Six zero bytes bring the record to its 16 bytes, with the entry count as the last word.
    archive.WriteBytes(std::vector<uint8_t>(6, 0));
    archive.WriteU16(static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i)
        WriteEntry(context, archive, *form.m_entries[i]);
    return count;
}

}  // namespace

int WritePrintFormFile(CCompileContext& context, const std::string& folder, const std::string& name,
                       uint32_t compileCounter, const FormListArray& forms, const CFuncs* funcs)
{
    if (!funcs)
        funcs = GetModelContext().GetFuncs();
    // The count field has 16 bits; forms beyond 65535 are left out.
    const size_t formCount = std::min<size_t>(forms.size(), 0xFFFF);
    std::vector<uint32_t> offsets(formCount, 0);
    // A file that cannot be written leaves the name table as it was.
    const std::vector<std::string> namesBefore = context.m_names;
    platform::Archive archive;
    WriteHead(archive, 0, compileCounter, offsets);
    // Each Position call in this function comes after a Flush, so the offsets are taken with all
    // earlier writes handed on.
    archive.Flush();
    const size_t recordsOffset = archive.Position();
    size_t largest = 0;
    for (size_t i = 0; i < formCount; ++i) {
        archive.Flush();
        // Offsets count from the first form record, not from the start of the file. A first form
        // with three entries takes 16 + 3 * 6 = 34 bytes, so the second offset is 34.
        offsets[i] = static_cast<uint32_t>(archive.Position() - recordsOffset);
        largest = std::max(largest, WriteForm(context, archive, *forms[i], funcs));
    }
    archive.Flush();
    // The size has to be taken here at the end of the data, before the Seek moves the position
    // back to the head.
    const auto size = static_cast<uint32_t>(archive.Position());
    archive.Seek(0);
    WriteHead(archive, size, compileCounter, offsets);
    const std::filesystem::path path = FormFilePath(folder, name);
    if (!platform::WriteFileBytes(path, archive.Bytes()).ok) {
        context.m_names = namesBefore;
        context.CompileLogLine(FormatResString(120, {path.string()}), CCompileContext::kError);
        return 0;
    }
    context.CompileLogText(FormatResString(193, {static_cast<int>(formCount), LoadResString(408)}), false);
    // Reached only after a successful write. The value replaces the earlier one, and
    // CProjHeader::TakeMaxima copies it into the project header, so this file has to be written
    // before that call.
    context.m_maxFormEntries = static_cast<uint32_t>(largest);
    return static_cast<int>(formCount);
}
