/*
 * Reads the compiled head of recipe files and rewrites recipe text files from TAB-separated fields
 * of any width into fixed columns. A rewrite runs in stages: WriteRecipeTextFile reads the file,
 * BuildFixedColumns checks and formats it wholly in memory, and only accepted content goes to a
 * work file that is then copied over the original. The checks and the record formatter take their
 * input through GetTabField, and both formatters build on StartLine and the Put helpers. The
 * caller's record buffer is the one work line, filled anew for each line and appended to the
 * content.
 */
#include "designer/model/RecipeFiles.h"

#include <algorithm>
#include <utility>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/RcpHeader.h"
#include "platform/Archive.h"
#include "platform/CompileLog.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr std::string_view kRecipeSignature = "RCPREF";
constexpr std::string_view kNumberStart = "0123456789-";
constexpr size_t kNameStart = 2;
// The flag is at 0, a TAB at 1, the name at 2 to 33 and a TAB at 34, so the first column starts at
// 35 and the next at 54.
constexpr size_t kFirstColumnStart = kNameStart + kRecipeNameWidth + 1;
constexpr size_t kColumnStride = kRecipeColumnWidth + 1;

// Changes the letters A to Z only and leaves other bytes alone, so the result does not depend on
// the locale and multi-byte characters stay whole.
std::string AsciiLower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void LogError(platform::CompileLog* log, const std::string& text)
{
    if (log)
        log->AddErrorLine(text);
}

// Copies the text into the buffer at that position, never beyond its end.
void Put(std::string& buffer, size_t position, std::string_view text)
{
    // Without this test the unsigned subtraction below would wrap for a position past the end.
    if (position >= buffer.size())
        return;
    const size_t count = std::min(text.size(), buffer.size() - position);
    // Replaces exactly as many bytes as it inserts, so the line keeps its length and its TABs stay
    // in place.
    buffer.replace(position, count, text.substr(0, count));
}

void PutChar(std::string& buffer, size_t position, char c)
{
    if (position < buffer.size())
        buffer[position] = c;
}

// Ends the text at the last byte of its column: "12.5" in the column at 35 takes 49 to 52, just
// before the TAB at 53.
void PutRightAligned(std::string& buffer, size_t columnStart, std::string_view text)
{
    // Cutting comes first, because a longer text would start left of its column and overwrite the
    // one before.
    text = text.substr(0, std::min(text.size(), kRecipeColumnWidth));
    Put(buffer, columnStart + kRecipeColumnWidth - text.size(), text);
}

// Blanks with the TABs of the layout and CR LF at the end.
void StartLine(std::string& buffer, size_t recordLength, size_t columnCount, char flag)
{
    // Sets the length and wipes the line before, so nothing of an earlier record shows through
    // where a field is blank.
    buffer.assign(recordLength, ' ');
    PutChar(buffer, 0, flag);
    PutChar(buffer, 1, '\t');
    PutChar(buffer, kFirstColumnStart - 1, '\t');
    for (size_t i = 0; i < columnCount; ++i)
        PutChar(buffer, kFirstColumnStart + i * kColumnStride + kRecipeColumnWidth, '\t');
    // With two columns the line is 75 bytes and CR LF lies at 73 and 74; the test keeps the
    // subtraction from wrapping on shorter lengths.
    if (recordLength >= 2) {
        buffer[recordLength - 2] = '\r';
        buffer[recordLength - 1] = '\n';
    }
}

// Removes blanks only, no other white space. The result is a view into the given text and must not
// outlive it.
std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Each field ends with its own TAB, so the number of TABs is the number of fields; text after the
// last TAB does not count.
size_t CountTabFields(std::string_view line)
{
    return static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
}

// The line with the TAB that ends its last field; a line in the fixed form has it already.
std::string WithClosingTab(const std::string& line)
{
    return !line.empty() && line.back() == '\t' ? line : line + '\t';
}

// The outcome of checking one text line against the header.
enum class LineCheck { Ok, Refused, TooLong };

// Refers to the header without owning it. The column count must not exceed the header's tag list,
// which BuildFixedColumns makes sure of before any line is checked.
struct TextFileCheck {
    const CRcpHeader& header;
    size_t columnCount;
};

// Fills the flag, the recipe name and the column names as it goes, so they are complete only when
// the result is Ok.
LineCheck CheckFirstLine(const TextFileCheck& check, std::string_view line, char& flag, std::string& recipeName,
                         std::vector<std::string>& columnNames)
{
    // The flag and the name come before the columns: a header with two columns needs four fields.
    if (CountTabFields(line) != check.columnCount + 2)
        return LineCheck::Refused;
    std::string field;
    GetTabField(0, line, field, true);
    flag = field.empty() ? ' ' : field[0];
    GetTabField(1, line, recipeName, true);
    if (recipeName.size() > kRecipeNameWidth)
        return LineCheck::TooLong;
    columnNames.clear();
    for (size_t i = 0; i < check.columnCount; ++i) {
        GetTabField(i + 2, line, field, true);
        // The missing-tag mark and an empty name count as the same on both sides, so a line
        // already rewritten with blanks still matches a header that holds the mark.
        if (field == kMissingTagMark)
            field.clear();
        if (field.size() > kRecipeColumnWidth)
            return LineCheck::TooLong;
        std::string own = check.header.m_tags[i]->m_name;
        if (own == kMissingTagMark)
            own.clear();
        if (!platform::NamesEqualIgnoringCase(field, own))
            return LineCheck::Refused;
        columnNames.push_back(field);
    }
    return LineCheck::Ok;
}

// Checks the shape and the widths only; whether a value looks like a number is found later by
// FormatRecipeHeaderLine. The widths have to be refused here, since that formatter cuts longer
// fields without a word.
LineCheck CheckRecordLine(const TextFileCheck& check, std::string_view line)
{
    if (CountTabFields(line) != check.columnCount + 2)
        return LineCheck::Refused;
    std::string field;
    GetTabField(1, line, field, true);
    if (field.size() > kRecipeNameWidth)
        return LineCheck::TooLong;
    for (size_t i = 0; i < check.columnCount; ++i) {
        GetTabField(i + 2, line, field, true);
        if (field.size() > kRecipeColumnWidth)
            return LineCheck::TooLong;
    }
    return LineCheck::Ok;
}

// The work file of a rewrite, and the folder made for it (empty when none was made).
struct WorkFile {
    std::string path;
    std::string createdFolder;
};

// The name comparison catches the same path in another case, the second test a link that leads to
// the file under a different name.
bool IsTheFile(const std::string& path, const std::string& file)
{
    return platform::NamesEqualIgnoringCase(path, file) || platform::IsSameFile(path, file);
}

// The text file's base name with the extension "tab" in the temporary folder. A text file
// that is that very file (by name or as a link) gets its work file in the subfolder
// "Van_Copy/", so the work file can never be the file it replaces.
WorkFile ChooseWorkFile(const std::string& textFile)
{
    std::string folder = GetModelContext().GetTempDir();
    if (folder.empty())
        folder = platform::SystemTempFolder();
    folder = platform::WithTrailingSlash(folder);
    // A text file "mix.txt" gets the work file "mix.tab".
    const std::string name = StripExtension(platform::BareFileName(textFile)) + ".tab";
    WorkFile work{folder + name, {}};
    if (!IsTheFile(work.path, textFile))
        return work;
    const std::string subfolder = folder + "Van_Copy/";
    // The folder is only noted here and made by WriteRecipeTextFile. One that exists already is
    // not noted, so RemoveWorkFile leaves it in place.
    if (!platform::FolderExists(subfolder))
        work.createdFolder = subfolder;
    work.path = subfolder + name;
    return work;
}

void RemoveWorkFile(const WorkFile& work)
{
    // The file goes first, because the folder can be removed only when it is empty.
    platform::RemoveFile(work.path);
    if (!work.createdFolder.empty())
        platform::RemoveEmptyFolder(StripTrailingBackslash(work.createdFolder));
}

// The fixed-column content of the text file, or the reason it was refused.
int BuildFixedColumns(platform::CompileLog* log, const std::string& path, const std::vector<std::string>& lines,
                      std::string& buffer, size_t recordLength, const CRcpHeader& header, std::string& content)
{
    const TextFileCheck check{header, header.m_tagCount};
    // Both line checks index the tag list up to the tag count, so a shorter list is refused before
    // they run, as is a record length that does not fit the columns.
    if (header.m_tags.size() < check.columnCount || recordLength != RecipeRecordLength(check.columnCount))
        return 1;
    // One line more than there are records, for the first line with the names. Lines beyond that
    // number are not carried into the content.
    const size_t lineCount = size_t(header.m_recordCount) + 1;
    if (lines.size() < lineCount)
        return 1;
    // Line numbers in messages count from 1. Only too long fields and bad values are logged; the
    // other refusals return 1 without a message.
    auto refuseTooLong = [&](size_t lineNumber) {
        LogError(log, FormatResString(16136, {static_cast<int>(lineNumber), path}));
        return 1;
    };

    char flag = ' ';
    std::string recipeName;
    std::vector<std::string> columnNames;
    const std::string first = WithClosingTab(lines[0]);
    const LineCheck firstCheck = CheckFirstLine(check, first, flag, recipeName, columnNames);
    if (firstCheck == LineCheck::TooLong)
        return refuseTooLong(1);
    if (firstCheck != LineCheck::Ok)
        return 1;
    // The flag and column names of the first line are kept, as every record line below is
    // formatted with them.
    FormatRecipeRecordLine(recipeName, columnNames, buffer, recordLength, flag);
    content = buffer;

    for (size_t i = 1; i < lineCount; ++i) {
        const std::string line = WithClosingTab(lines[i]);
        const LineCheck lineCheck = CheckRecordLine(check, line);
        if (lineCheck == LineCheck::TooLong)
            return refuseTooLong(i + 1);
        if (lineCheck != LineCheck::Ok)
            return 1;
        if (FormatRecipeHeaderLine(columnNames, buffer, recordLength, line, flag, header) != 0) {
            LogError(log, FormatResString(16137, {static_cast<int>(i + 1), path}));
            return 1;
        }
        // The last record goes in without its CR LF: two columns and three records give 4 * 75 - 2
        // = 298 bytes.
        content += i + 1 == lineCount ? buffer.substr(0, recordLength - 2) : buffer;
    }
    return 0;
}

}  // namespace

// 35 bytes up to the first column, 19 for each column with its TAB and 2 for CR LF: 37 without
// columns, 75 with two.
size_t RecipeRecordLength(size_t columnCount)
{
    return kFirstColumnStart + columnCount * kColumnStride + 2;
}

uint32_t ReadRecipeDataFile(platform::CompileLog* log, const std::string& folder, const std::string& name,
                            CRcpHeader& header, bool dataFile)
{
    // Only the file name is lower-cased; the folder is a real path.
    const std::string fileName = AsciiLower(StripExtension(name) + (dataFile ? ".act" : ".ref"));
    // Kept for message 107, as the resolved path can be empty when no file was found.
    const std::string wanted = folder + platform::FromStoredName(fileName);
    const std::string path = platform::ResolvePath(platform::StoredNamePath(folder, fileName));
    const platform::FileReadResult read =
        path.empty() ? platform::FileReadResult{} : platform::ReadFileBytes(path);
    if (!read.ok) {
        LogError(log, FormatResString(107, {wanted}));
        return 0;
    }

    // Everything is loaded into a local head, so a failure halfway leaves the caller's header
    // untouched.
    CRcpHeader loaded;
    const int result = platform::LoadArchive(read.bytes, [&](platform::Archive& archive) {
        loaded.Serialize(archive);
        // Tested before the tag count is used, because the count means nothing in a file of
        // another kind.
        if (loaded.m_head.Signature() != kRecipeSignature)
            return platform::LoaderResult::VersionMismatch;
        // The count comes from the file, so the room for all its columns is asked for before the
        // first one is created.
        archive.RequireRemaining(uint64_t(loaded.m_tagCount) * COneRcpTag::kStoredSize, "recipe tag columns");
        for (uint16_t i = 0; i < loaded.m_tagCount; ++i) {
            auto tag = std::make_unique<COneRcpTag>();
            tag->Serialize(archive);
            loaded.m_tags.push_back(std::move(tag));
        }
        return platform::LoaderResult::Ok;
    });
    if (result == platform::LoaderResult::VersionMismatch)
        return 0;
    if (result != platform::LoaderResult::Ok) {
        LogError(log, FormatResString(16101, {path}));
        return 0;
    }
    // Taken over member by member, because CRcpHeader cannot be copied; the columns are moved and
    // change owner.
    header.m_head = loaded.m_head;
    header.m_recordCount = loaded.m_recordCount;
    header.m_layoutValue1 = loaded.m_layoutValue1;
    header.m_layoutValue2 = loaded.m_layoutValue2;
    header.m_tagCount = loaded.m_tagCount;
    header.m_reserved = loaded.m_reserved;
    header.m_tags = std::move(loaded.m_tags);
    if (log)
        log->AddInfoLine(FormatResString(449, {path}));
    return header.m_head.m_size;
}

int WriteRecipeTextFile(platform::CompileLog* log, const std::string& path, std::string& recordBuffer,
                        size_t recordLength, const CRcpHeader& header)
{
    const std::string found = platform::ResolvePath(path);
    const platform::FileReadResult read = found.empty() ? platform::FileReadResult{} : platform::ReadFileBytes(found);
    if (!read.ok) {
        LogError(log, FormatResString(354, {path}));
        return 2;
    }
    std::string content;
    // Nothing has been written up to here, so a refusal leaves neither a changed text file nor a
    // work file behind.
    const int built = BuildFixedColumns(log, found, platform::SplitTextLines(read.bytes), recordBuffer, recordLength, header, content);
    if (built != 0)
        return built;

    const WorkFile work = ChooseWorkFile(found);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    int result = 0;
    // The order matters: the subfolder must exist before the work file is written into it, and the
    // copy below runs only after a complete write.
    if ((!work.createdFolder.empty() && !platform::EnsureFolder(work.createdFolder)) ||
        !platform::WriteFileBytes(work.path, bytes).ok) {
        LogError(log, FormatResString(120, {work.path}));
        result = 2;
    } else if (!CopyFileChecked(work.path, found, false, log != nullptr, log, true)) {
        result = 2;
    }
    // Reached after success and failure alike, so neither the work file nor a folder made for it
    // is meant to stay.
    RemoveWorkFile(work);
    return result;
}

int FormatRecipeHeaderLine(const std::vector<std::string>& columnNames, std::string& buffer, size_t recordLength,
                           std::string_view line, char flag, const CRcpHeader& header)
{
    // Starts with a blank flag; the flag of the first line is set only on a record that carries
    // the same one.
    StartLine(buffer, recordLength, columnNames.size(), ' ');
    std::string field;
    if (GetTabField(0, line, field, true) && !field.empty() && field[0] == flag)
        PutChar(buffer, 0, flag);
    if (GetTabField(1, line, field, true))
        Put(buffer, kNameStart, std::string_view(field).substr(0, std::min(field.size(), kRecipeNameWidth)));
    int result = 0;
    for (size_t i = 0; i < columnNames.size(); ++i) {
        // The value is looked up by name in the header, whose column index plus 2 is the field
        // index in the line. A name the header lacks leaves its column blank.
        const int column = FindRcpTagIndex(columnNames[i], header.m_tags);
        if (column < 0 || !GetTabField(static_cast<size_t>(column) + 2, line, field, true))
            continue;
        // A blank field is a blank value (new tables hold blank records); only a value
        // that is there has to begin like a number.
        if (!field.empty() && kNumberStart.find(field[0]) == std::string_view::npos)
            result = 1;
        // A value that failed the test is placed all the same, so the line is complete even when
        // the result is 1. Only the first character counts: "-5" passes, "+5" and ".5" do not.
        PutRightAligned(buffer, kFirstColumnStart + i * kColumnStride, field);
    }
    return result;
}

int FormatRecipeRecordLine(const std::string& recipeName, const std::vector<std::string>& columnNames,
                           std::string& buffer, size_t recordLength, char flag)
{
    StartLine(buffer, recordLength, columnNames.size(), flag);
    Put(buffer, kNameStart, std::string_view(recipeName).substr(0, std::min(recipeName.size(), kRecipeNameWidth)));
    for (size_t i = 0; i < columnNames.size(); ++i) {
        // Skipping the mark leaves the blanks that StartLine put there.
        if (columnNames[i] != kMissingTagMark)
            PutRightAligned(buffer, kFirstColumnStart + i * kColumnStride, columnNames[i]);
    }
    return 0;
}

// In a line of "A", "Mix" and "12", each followed by a TAB, index 1 gives "Mix" and index 3 gives
// 0, because no TAB follows the last one.
int GetTabField(size_t index, std::string_view line, std::string& text, bool trim)
{
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos)
            return 0;
        start = tab + 1;
    }
    const size_t end = line.find('\t', start);
    if (end == std::string_view::npos)
        return 0;
    const std::string_view field = line.substr(start, end - start);
    text = std::string(trim ? Trimmed(field) : field);
    return 1;
}

// Empty slots are skipped but still counted, so the index fits the full list. Of several columns
// with one name the first is found.
int FindRcpTagIndex(const std::string& name, const std::vector<std::unique_ptr<COneRcpTag>>& tags)
{
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] && platform::NamesEqualIgnoringCase(tags[i]->m_name, name))
            return static_cast<int>(i);
    }
    return -1;
}
