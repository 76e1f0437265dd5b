// The files of the curve archives: the current file of a recording block, a binary ring
// of fixed-size records updated in place, and the numbered archive text files it is
// closed into. Text files are written whole through a temporary file and a rename, so a
// kill leaves either the old archive or the new one; the current file loses at most the
// record being written.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <span>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/FileFinder.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TrendArchiveManager.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr char kBlockName[] = "GRAPH BLOCK";
constexpr char kMarker[] = "#GDB#";
constexpr uint32_t kPieceSize = 2047;
// Offsets into the head of the current file: the project name fills bytes 0 to 7, the compile
// stamp 8 to 11, the record index 28 to 31 and the start time 32 to 35. Files already on disk are
// read with the same offsets, so a changed one misreads them.
constexpr uint32_t kRecordIndexAt = 28;
constexpr uint32_t kStartTimeAt = 32;
constexpr uint32_t kCompileStampAt = 8;
constexpr size_t kNameSize = 8;
constexpr uint8_t kRecordingBit = 0x01;
// The file number shares the state byte with the recording bit, which leaves it seven bits: 127 <<
// 1 | 1 is 255.
constexpr uint8_t kMaxFileNumber = 127;

// Low byte first whatever the machine's byte order, so 0x01020304 is stored as 04 03 02 01;
// DwordAt reads it back. The vector must already reach at + 4.
void PutDword(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would
// otherwise reach the sign bit of an int.
uint32_t DwordAt(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

bool WriteText(const std::string& path, const std::string& text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return platform::WriteFileBytes(path, std::span<const uint8_t>(bytes, text.size())).ok;
}

// A decimal number exactly as "%d" wrote it (a trailing CR of a copied file aside).
bool ParseDecimal(std::string text, int& number)
{
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, and the end test refuses trailing text:
    // "12" and "12\r" pass, while " 12", "+12", "12a" and an empty text do not.
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

std::string FormatSeconds(uint32_t seconds, const std::string& format)
{
    return FormatDateTime(SecondsToDateTime(seconds), format);
}

// Compares whole path parts, so "a/../b" is found but "a..b/c" is not. The search end is clamped
// to the length, so the last part is tested too and the step past it ends the loop.
bool HasParentComponent(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// A name stands for one file in the archive folder: separators, a colon, control characters and
// ".." anywhere in it are refused, so "a..b" fails as well.
bool CTrendArchiveManager::IsSafeArchiveName(const std::string& name)
{
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Through unsigned char, bytes from 0x80 up, as in UTF-8 names, are not taken for negative
        // values below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    });
}

// Gives the path up to the file stem, not a folder: BuildArchivePath appends the number and the
// extension to it. With the base folder "/p/" and kFolderAlone, "c:/TREND/T" becomes
// "/p/DATA/C/TREND/T" and "TREND/T" becomes "/p/TREND/T"; with any other storage kind the latter
// is "/p/DATA/TREND/T".
std::string CTrendArchiveManager::FolderTextPath(int block) const
{
    const COneGrBlock& definition = Block(block);
    std::string text = platform::FromStoredName(definition.folderText);
    const std::string data = m_baseFolder + "DATA/";
    if (definition.storage == kFolderAlone) {
        // A drive of the panel's data carrier becomes a folder of that letter below the
        // data folder; any other absolute path is taken below the base folder.
        if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0])) != 0)
            text = data + static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))) + "/" + text.substr(2);
        else
            text = m_baseFolder + text;
    } else {
        text = data + text;
    }
    // Empty levels ("DATA\" + "\TREND") are skipped.
    std::string path;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '/' && !path.empty() && path.back() == '/'))
            path += text[i];
    return path;
}

// From the stem "/p/DATA/T" comes "/p/DATA/T.TDB" for the current file or, numbered with 3,
// "/p/DATA/T3.GDB"; fileNumber counts only when numbered is set. An empty result means that the
// folder text was refused or the folder could not be made, so callers must test for it before they
// use the path.
std::string CTrendArchiveManager::BuildArchivePath(int block, bool numbered, bool createFolders, int fileNumber)
{
    const std::string stem = FolderTextPath(block);
    // A folder text may not lead out of its folder.
    if (HasParentComponent(stem.substr(m_baseFolder.size()))) {
        ReportSystemMessage(sysmsg::CannotWrite, stem);
        return std::string();
    }
    const size_t slash = stem.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : stem.substr(0, slash + 1);
    if (createFolders && !folder.empty() && !platform::EnsureFolder(folder)) {
        ReportSystemMessage(sysmsg::CannotWrite, stem);
        return std::string();
    }
    const std::string path = stem + (numbered ? std::to_string(fileNumber) + ".GDB" : std::string(".TDB"));
    return platform::ResolvePathForWriting(path);
}

// Cuts the current file's path behind its last slash. The slash stays, since callers append a file
// name or "*.GDB" directly; the result is empty when no path could be built.
std::string CTrendArchiveManager::ArchiveFolder(int block)
{
    const std::string path = BuildArchivePath(block, false, false, 0);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Asking also creates the archive's folder, as createFolders is set here; a folder that cannot be
// made counts as no file.
bool CTrendArchiveManager::CurrentFileExists(int block)
{
    const std::string path = BuildArchivePath(block, false, true, 0);
    return !path.empty() && platform::FileExists(path);
}

// Starts an empty current file in place of any earlier one. The head is zero apart from the name,
// the stamp and the start time, so its record index is 0 and matches state.fileRecordIndex. A
// block without a current file counts as success.
bool CTrendArchiveManager::CreateCurrentFile(int block, GraphBlockState& state, uint32_t startTime)
{
    if (!Block(block).HasCurrentFile())
        return true;
    state.fileRecordIndex = 0;
    const std::string path = BuildArchivePath(block, false, true, 0);
    if (path.empty())
        return false;
    std::vector<uint8_t> head(kFileHeaderSize, 0);
    // A longer project name is cut to 8 bytes and a shorter one is filled up with zeros. At
    // exactly 8 there is no terminator, which is why ReadCurrentHeader limits its length search.
    std::copy_n(m_projectName.begin(), std::min(m_projectName.size(), kNameSize), head.begin());
    PutDword(head, kCompileStampAt, m_compileStamp);
    PutDword(head, kStartTimeAt, startTime);
    if (!platform::WriteFileBytes(path, head).ok) {
        ReportSystemMessage(sysmsg::CannotWrite, path);
        return false;
    }
    return true;
}

// Stores the sample at writeIndex, so that ring entry must be complete before the call. For a
// block without a current file or without sample storage nothing is written and true is returned.
bool CTrendArchiveManager::AppendCurrentRecord(int block, GraphBlockState& state)
{
    const COneGrBlock& definition = Block(block);
    if (!definition.HasCurrentFile() || state.samples.empty())
        return true;
    const std::string path = BuildArchivePath(block, false, false, 0);
    CRuntimeFile file;
    if (path.empty() || !file.Open(path, CRuntimeFile::Mode::ReadWrite)) {
        ReportSystemMessage(sysmsg::CannotWrite, path);
        return false;
    }
    const GraphSample& sample = state.samples[static_cast<size_t>(state.writeIndex)];
    std::vector<uint8_t> record(definition.RecordSize());
    // Bytes 0 to 3 hold the time and value k starts at 4 + 4 * k, the layout that
    // CopyCurrentFileAsText reads.
    PutDword(record, 0, sample.time);
    for (size_t k = 0; k < definition.tagCount; ++k)
        PutDword(record, 4 + 4 * k, sample.values[k]);
    // A record's place depends only on its index, so a full file is overwritten from record 0 on
    // and keeps its size. With records of 12 bytes, index 5 lies 60 bytes behind the head.
    const uint32_t at = kFileHeaderSize + static_cast<uint32_t>(state.fileRecordIndex) * definition.RecordSize();
    // The record first, then the index that makes it count: a kill between the two loses
    // this record only.
    if (!file.WriteAt(record.data(), static_cast<uint32_t>(record.size()), at)) {
        ReportSystemMessage(sysmsg::CannotWrite, path);
        return false;
    }
    // The stored index names the next record to write, not the last one written; CloseCurrentFile
    // and WalkOf rely on this to find the newest and the oldest record.
    state.fileRecordIndex = NextIndex(state.fileRecordIndex, definition.capacity);
    std::vector<uint8_t> index(4);
    PutDword(index, 0, static_cast<uint32_t>(state.fileRecordIndex));
    if (!file.WriteAt(index.data(), 4, kRecordIndexAt) || !file.Flush()) {
        ReportSystemMessage(sysmsg::CannotWrite, path);
        return false;
    }
    return true;
}

// Fails on a file shorter than the head and leaves header unchanged then. Whether the file belongs
// to this project is for CloseCurrentFile to decide.
bool CTrendArchiveManager::ReadCurrentHeader(CRuntimeFile& file, SCurrentFileHeader& header) const
{
    uint8_t head[kFileHeaderSize];
    if (file.Length() < kFileHeaderSize || !file.ReadAt(head, kFileHeaderSize, 0))
        return false;
    header.projectName.assign(reinterpret_cast<const char*>(head), strnlen(reinterpret_cast<const char*>(head), kNameSize));
    header.compileStamp = DwordAt(head + kCompileStampAt);
    header.recordIndex = DwordAt(head + kRecordIndexAt);
    header.startTime = DwordAt(head + kStartTimeAt);
    return true;
}

namespace {

// The records of a current file from the oldest to the newest: the one at the next
// record index first when the file holds it, else record 0. Records a cut file lacks are
// left out.
struct RecordWalk {
    uint32_t count = 0;     // records the file holds, at most the capacity
    uint32_t first = 0;
    uint32_t capacity = 0;
};

// Works out from the file length how many whole records are there; part of a record at the end
// drops out in the division. In a full file of 100 records with index 30, record 30 is the oldest.
// With 40 records and index 40 the file has not wrapped, so the walk starts at 0. The length is
// tested first because the subtraction is unsigned.
RecordWalk WalkOf(uint32_t length, uint32_t recordSize, uint32_t capacity, uint32_t recordIndex)
{
    RecordWalk walk;
    walk.capacity = capacity;
    walk.count = length > CTrendArchiveManager::kFileHeaderSize
                     ? std::min((length - CTrendArchiveManager::kFileHeaderSize) / recordSize, capacity)
                     : 0;
    walk.first = recordIndex < walk.count ? recordIndex : 0;
    return walk;
}

// The time is 0 when the read fails, and CloseCurrentFile goes on with that value.
bool ReadRecordTime(CRuntimeFile& file, uint32_t position, uint32_t recordSize, uint32_t& time)
{
    uint8_t bytes[4];
    time = 0;
    if (!file.ReadAt(bytes, 4, CTrendArchiveManager::kFileHeaderSize + position * recordSize))
        return false;
    time = DwordAt(bytes);
    return true;
}

}  // namespace

// Turns the current file into text in one of two ways. With exportPath the text goes to that file
// and the rotation is untouched; without it the text goes to the next numbered file, whose number
// is then kept in the state byte. The current file itself stays after either. True also covers the
// cases with nothing to close, so it does not prove that a file was written.
bool CTrendArchiveManager::CloseCurrentFile(int block, GraphBlockState& state, const std::string& exportPath)
{
    const COneGrBlock& definition = Block(block);
    if (!definition.HasCurrentFile() || state.samples.empty() || !CurrentFileExists(block))
        return true;
    const std::string path = BuildArchivePath(block, false, false, 0);
    SCurrentFileHeader header;
    uint32_t firstTime = 0;
    uint32_t stopTime = 0;
    {
        // The file object lives only in this block, because the code below removes the file or
        // opens it again.
        CRuntimeFile file;
        if (!file.Open(path, CRuntimeFile::Mode::Read) || !ReadCurrentHeader(file, header)) {
            // Shorter than its head, it holds no record: nothing is lost by removing it.
            ReportSystemMessage(sysmsg::CannotRead, path);
            platform::RemoveFile(path);
            return false;
        }
        const RecordWalk walk = WalkOf(file.Length(), definition.RecordSize(), definition.capacity, header.recordIndex);
        if (walk.count > 0) {
            ReadRecordTime(file, walk.first, definition.RecordSize(), firstTime);
            // The newest record stands just before the next one to write: index 30 gives record
            // 29. Index 0 is what a wrap leaves, and an index beyond the records held fits none of
            // them, so both take the last record.
            const uint32_t newest = header.recordIndex > 0 && header.recordIndex <= walk.count
                                        ? header.recordIndex - 1
                                        : walk.count - 1;
            ReadRecordTime(file, newest, definition.RecordSize(), stopTime);
        }
    }
    // A recording of another project or another compilation is not this block's.
    if (!platform::NamesEqualIgnoringCase(header.projectName, m_projectName) || header.compileStamp != m_compileStamp) {
        platform::RemoveFile(path);
        return true;
    }
    if (!exportPath.empty())
        return ExportCurrentFile(exportPath, block, header, firstTime, stopTime);
    // With maxFiles at 0 or 1, no numbered file is written while the block is still recording.
    if (state.Recording() && definition.maxFiles <= 1)
        return true;
    const uint8_t number = NextFileNumber(block);
    const std::string target = BuildArchivePath(block, true, true, number);
    if (target.empty() || !ExportCurrentFile(target, block, header, firstTime, stopTime))
        return false;
    // The number sits above the recording bit, so file 5 of a running recording gives 5 << 1 | 1 =
    // 11. It is stored only after the file is written; after a failed export the same number is
    // tried again.
    state.stateByte = static_cast<uint8_t>(number << 1 | (state.stateByte & kRecordingBit));
    WriteStateByte(block);
    return true;
}

// Counts from 1 to maxFiles and then starts over, replacing the earlier files in turn. With
// maxFiles 3, number 0 gives 1, 2 gives 3 and 3 gives 1. The limit of 127 keeps the number within
// its seven bits.
uint8_t CTrendArchiveManager::NextFileNumber(int block) const
{
    const uint16_t maxFiles = std::min<uint16_t>(Block(block).maxFiles, kMaxFileNumber);
    const uint8_t number = State(block).FileNumber();
    return number < maxFiles ? static_cast<uint8_t>(number + 1) : uint8_t{1};
}

// Collects the whole text in memory and writes it only when every record could be read, so a read
// error leaves an existing file at path unchanged. The header passed in must come from this same
// current file, as its record index decides where the copy starts.
bool CTrendArchiveManager::ExportCurrentFile(const std::string& path, int block, const SCurrentFileHeader& header,
                                             uint32_t firstTime, uint32_t stopTime)
{
    std::string text = FormatArchiveHeader(block, path, header.startTime, firstTime, stopTime) + FormatColumnTitles(block);
    CRuntimeFile current;
    const std::string currentPath = BuildArchivePath(block, false, false, 0);
    if (!current.Open(currentPath, CRuntimeFile::Mode::Read) || !CopyCurrentFileAsText(current, text, header, block) ||
        !WriteText(path, text)) {
        ReportSystemMessage(sysmsg::CannotWrite, path);
        return false;
    }
    return true;
}

// Appends one line for each record held, oldest first. On false, text may already have some of the
// lines, so the caller must not use it.
bool CTrendArchiveManager::CopyCurrentFileAsText(CRuntimeFile& current, std::string& text,
                                                 const SCurrentFileHeader& header, int block)
{
    const COneGrBlock& definition = Block(block);
    const uint32_t size = definition.RecordSize();
    const RecordWalk walk = WalkOf(current.Length(), size, definition.capacity, header.recordIndex);
    // One record of every tag of the block, not only of the first 32.
    std::vector<uint8_t> record(size);
    std::vector<uint32_t> values(definition.tagCount);
    uint32_t position = walk.first;
    // Positions run through the full capacity, not just the records held. With capacity 100, 60
    // records and index 30, the lines come from 30 to 59, nothing is read for 60 to 99, and 0 to
    // 29 follow.
    for (uint32_t i = 0; i < walk.capacity && i < definition.capacity; ++i) {
        if (position < walk.count) {
            if (!current.ReadAt(record.data(), size, kFileHeaderSize + position * size))
                return false;
            for (size_t k = 0; k < values.size(); ++k)
                values[k] = DwordAt(&record[4 + 4 * k]);
            text += WriteSampleLine(block, DwordAt(record.data()), values.data());
        }
        position = static_cast<uint32_t>(NextIndex(static_cast<int32_t>(position), definition.capacity));
        if (position == walk.first)
            break;
    }
    return true;
}

void CTrendArchiveManager::DeleteCurrentFile(int block)
{
    if (!Block(block).HasCurrentFile())
        return;
    const std::string path = BuildArchivePath(block, false, false, 0);
    if (!path.empty() && platform::FileExists(path))
        platform::RemoveFile(path);
}

// The labels are part of the file format: CheckArchiveFile and LoadArchiveFile search for some of
// them by text and expect one character, the tab, between label and value. The times are written
// in format 0, which LoadArchiveFile uses again to parse them.
std::string CTrendArchiveManager::FormatArchiveHeader(int block, const std::string& path, uint32_t startTime,
                                                      uint32_t firstTime, uint32_t stopTime)
{
    const COneGrBlock& definition = Block(block);
    const std::string first = m_hooks.dateTimeFormat ? m_hooks.dateTimeFormat(0) : std::string();
    return "File:\t" + platform::ToStoredName(path) + "\nGraph Block No.:\t" + std::to_string(definition.number) +
           "\nTag Count:\t" + std::to_string(definition.tagCount) + "\nTime Span In Sec.:\t" +
           std::to_string(static_cast<int32_t>(definition.period)) + "\nStart Time:\t" +
           FormatSeconds(startTime, first) + "\nStart Time File:\t" + FormatSeconds(firstTime, first) +
           "\nStop Time:\t" + FormatSeconds(stopTime, first) + "\nSample Count:\t" +
           std::to_string(static_cast<int32_t>(definition.capacity)) + "\n" + kMarker + "\n";
}

// The first title is the date format itself. CheckArchiveFile looks for it and for the tag names
// after it, so an archive can stop matching once the block's format or a tag name changes.
std::string CTrendArchiveManager::FormatColumnTitles(int block)
{
    const COneGrBlock& definition = Block(block);
    std::string line = m_hooks.dateTimeFormat ? m_hooks.dateTimeFormat(definition.dateFormat) : std::string();
    for (const std::string& name : definition.tagNames)
        line += "\t" + name;
    return line + "\n";
}

// A line is the time, then a tab and a value for each tag, the form that ParseSampleLine takes
// apart. values must hold tagCount entries; without a formatValue hook they appear as plain
// unsigned numbers.
std::string CTrendArchiveManager::WriteSampleLine(int block, uint32_t time, const uint32_t* values)
{
    const COneGrBlock& definition = Block(block);
    std::string line =
        FormatSeconds(time, m_hooks.dateTimeFormat ? m_hooks.dateTimeFormat(definition.dateFormat) : std::string());
    for (int k = 0; k < definition.tagCount; ++k) {
        const COneGraphTag tag = GetTagRef(block, k);
        line += "\t";
        line += m_hooks.formatValue ? m_hooks.formatValue(tag.type, tag.index, values[k]) : std::to_string(values[k]);
    }
    return line + "\n";
}

// With a capacity of 100 and a total of 40, entries 0 to 40 are written; with a total of 250 all
// 100 are, starting behind the write index. The sums are formed in 64 bits so that total + 1
// cannot turn into 0 at the top of a 32-bit count.
std::string CTrendArchiveManager::WriteRingAsText(const GraphBlockState& state, int block)
{
    const COneGrBlock& definition = Block(block);
    std::string text;
    if (!state.holdsSamples)
        return text;
    // The ring holds the start sample and one more per advance until it is full: after a
    // wrap the oldest is the entry behind the write index.
    const uint64_t held = std::min<uint64_t>(uint64_t{state.total} + 1, definition.capacity);
    int32_t index = uint64_t{state.total} + 1 <= definition.capacity ? 0 : NextIndex(state.writeIndex, definition.capacity);
    for (uint64_t i = 0; i < held; ++i) {
        const GraphSample& sample = state.samples[static_cast<size_t>(index)];
        text += WriteSampleLine(block, sample.time, sample.values);
        index = NextIndex(index, definition.capacity);
    }
    return text;
}

// Writes the ring from memory, so it needs no current file. A block that is not enhanced or has no
// sample storage gives false without a message. A ring that holds no sample yet still gives a file
// with the head and the titles.
bool CTrendArchiveManager::SaveRingAsFile(uint16_t number)
{
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return false;
    }
    GraphBlockState& state = State(block);
    if (!Block(block).IsEnhanced() || state.samples.empty())
        return false;
    // The ring goes into the next file of the rotation, which is then the last written,
    // so neither this save nor the next close overwrites the file before it.
    const uint8_t fileNumber = Block(block).maxFiles > 1 ? NextFileNumber(block)
                                                          : std::max<uint8_t>(state.FileNumber(), 1);
    const std::string path = BuildArchivePath(block, true, true, fileNumber);
    if (path.empty())
        return false;
    const std::string text = FormatArchiveHeader(block, path, state.startTime, state.startTime, state.lastSampleTime) +
                             FormatColumnTitles(block) + WriteRingAsText(state, block);
    if (!WriteText(path, text)) {
        ReportSystemMessage(sysmsg::CannotWrite, path);
        return false;
    }
    // The recording bit is carried over, since saving the ring does not end a recording.
    state.stateByte = static_cast<uint8_t>(fileNumber << 1 | (state.stateByte & kRecordingBit));
    WriteStateByte(block);
    return true;
}

// Hands the current file to CloseCurrentFile with a path of its own, so the rotation number does
// not move. folder must end in a slash, because the name is appended directly.
bool CTrendArchiveManager::ExportToNamedFile(uint16_t number, const std::string& folder, const std::string& name)
{
    if (name.empty() || !IsSafeArchiveName(name)) {
        ReportSystemMessage(sysmsg::CannotWrite, name + ".GDB");
        return false;
    }
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return false;
    }
    return CloseCurrentFile(block, State(block), platform::ResolvePathForWriting(folder + name + ".GDB"));
}

// Takes the value behind label and cuts text off up to the end of that line, so values must be
// asked for in file order. From "Tag Count:\t12\n" comes "12" and the return value 14, the
// characters removed. On -1 text and value stay as they were.
int CTrendArchiveManager::ReadHeaderValue(std::string& text, std::string& value, const std::string& label)
{
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return -1;
    const size_t from = at + label.size() + 1;
    const size_t end = text.find('\n', at);
    // Without the second test, a line that ends right behind its label would give a negative
    // length, which wraps to a huge one.
    if (end == std::string::npos || from > end)
        return -1;
    value = text.substr(from, end - from);
    if (!value.empty() && value.back() == '\r')
        value.pop_back();
    text.erase(0, end + 1);
    return static_cast<int>(end + 1);
}

// Returns where the first sample line begins, or 0 when the file does not match this block; 0 is
// free for this because the head and the titles stand before the samples. An unreadable or empty
// file is reported, while one of another block is passed over without a message.
uint32_t CTrendArchiveManager::CheckArchiveFile(int block, const std::string& path)
{
    const COneGrBlock& definition = Block(block);
    CRuntimeFile file;
    std::vector<uint8_t> bytes;
    // The head up to the end of the column titles: nine lines, the format and every name.
    const uint32_t bound = kMaxLineLength + static_cast<uint32_t>(definition.tagCount * (kTagNameSize + 1));
    if (!file.Open(path, CRuntimeFile::Mode::Read) || file.Length() == 0 ||
        file.ReadAlloc(bytes, std::min(file.Length(), bound)) == 0) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return 0;
    }
    const std::string head(bytes.begin(), bytes.end());
    const size_t marker = head.find(kMarker);
    if (marker == std::string::npos)
        return 0;
    const size_t markerEnd = head.find('\n', marker);
    const size_t titlesEnd = markerEnd == std::string::npos ? std::string::npos : head.find('\n', markerEnd + 1);
    if (titlesEnd == std::string::npos)
        return 0;
    // Labels are searched only before the marker, so a column title or sample text cannot pass for
    // one.
    std::string rest = head.substr(0, marker);
    std::string value;
    int number = 0;
    if (ReadHeaderValue(rest, value, "Graph Block No.:") < 0 || !ParseDecimal(value, number) ||
        number != definition.number)
        return 0;
    if (ReadHeaderValue(rest, value, "Tag Count:") < 0 || !ParseDecimal(value, number) ||
        number != definition.tagCount)
        return 0;
    const std::string titles = head.substr(markerEnd + 1, titlesEnd - markerEnd - 1);
    const std::string format = m_hooks.dateTimeFormat ? m_hooks.dateTimeFormat(definition.dateFormat) : std::string();
    size_t at = titles.find(format);
    if (at == std::string::npos)
        return 0;
    at += format.size();
    // Each name is searched behind the one before it, so the tags must appear in the block's
    // order; other text between them does not matter.
    for (const std::string& name : definition.tagNames) {
        at = titles.find(name, at);
        if (at == std::string::npos)
            return 0;
        at += name.size();
    }
    return static_cast<uint32_t>(titlesEnd + 1);
}

// Lists the files that pass CheckArchiveFile, each with the offset at which LoadArchiveFile finds
// its samples. An index out of range, or a block that is not enhanced or keeps no files, gives an
// empty list.
std::vector<CTrendArchiveManager::SArchiveRow> CTrendArchiveManager::FillArchiveFileList(int index)
{
    std::vector<SArchiveRow> rows;
    if (index < 0 || index >= BlockCount() || !Block(index).IsEnhanced() || Block(index).storage == kNoFiles)
        return rows;
    const std::string folder = ArchiveFolder(index);
    if (folder.empty())
        return rows;
    CFileFinder finder;
    bool more = finder.FindFile(folder + "*.GDB");
    while (more) {
        // FindNextFile has to come before the entry is looked at. Its result tells whether another
        // follows, so the last file is still handled after it returned false.
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        const uint32_t offset = CheckArchiveFile(index, finder.GetFilePath());
        if (offset != 0)
            rows.push_back({finder.GetFileName().substr(0, 31), offset});
    }
    return rows;
}

// Fills the ring entry at writeIndex from one line without its line break, so the caller must have
// moved the ring on first. The sample also goes to the current file, which keeps file and ring in
// step. The return value counts the line break too.
size_t CTrendArchiveManager::ParseSampleLine(int block, GraphBlockState& state, const std::string& line,
                                             int64_t offset)
{
    const COneGrBlock& definition = Block(block);
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    size_t at = std::min(text.find('\t'), text.size());
    const std::string format = m_hooks.dateTimeFormat ? m_hooks.dateTimeFormat(definition.dateFormat) : std::string();
    GraphSample& sample = state.samples[static_cast<size_t>(state.writeIndex)];
    sample.time = static_cast<uint32_t>(ParseDateTimeText(format, text.substr(0, at)) + offset);
    // at stands on the tab before the next field. For "t\t5\t7" the fields are "5" and "7"; a
    // third tag finds at on the end of the text and gets an empty field.
    for (int k = 0; k < definition.tagCount; ++k) {
        std::string field;
        if (at < text.size()) {
            const size_t end = std::min(text.find('\t', at + 1), text.size());
            field = text.substr(at + 1, end - at - 1);
            at = end;
        }
        const COneGraphTag tag = GetTagRef(block, k);
        sample.values[k] = m_hooks.parseValue ? m_hooks.parseValue(tag.type, tag.index, field) : 0;
    }
    state.lastSampleTime = sample.time;
    state.holdsSamples = true;
    AppendCurrentRecord(block, state);
    return line.size() + 1;
}

// Replaces the ring and the current file with the samples of an archive. A refusal before
// ResetRing leaves the old samples in place; a failure after it does not.
bool CTrendArchiveManager::LoadArchiveFile(uint16_t number, const std::string& folder, const SArchiveRow& row)
{
    const int block = FindBlock(number);
    if (block < 0) {
        ReportSystemMessage(sysmsg::NotFound, kBlockName, number);
        return false;
    }
    GraphBlockState& state = State(block);
    if (state.samples.empty())
        return false;
    CRuntimeFile file;
    if (!IsSafeArchiveName(row.name) || !file.Open(folder + row.name, CRuntimeFile::Mode::Read) ||
        row.dataOffset > file.Length() || row.dataOffset > kMaxLineLength + Block(block).tagCount * kTagNameSize) {
        ReportSystemMessage(sysmsg::CannotRead, folder);
        return false;
    }
    ResetRing(state);
    std::vector<uint8_t> bytes;
    // Later reads go on where this one ends, so the first piece begins with the first sample line,
    // provided dataOffset is the value CheckArchiveFile returned.
    file.ReadAlloc(bytes, row.dataOffset);
    std::string head(bytes.begin(), bytes.end());
    std::string startText;
    std::string fileText;
    if (ReadHeaderValue(head, startText, "Start Time:") < 0 || ReadHeaderValue(head, fileText, "Start Time File:") < 0) {
        ReportSystemMessage(sysmsg::CannotRead, folder);
        return false;
    }
    const std::string first = m_hooks.dateTimeFormat ? m_hooks.dateTimeFormat(0) : std::string();
    const std::string format = m_hooks.dateTimeFormat ? m_hooks.dateTimeFormat(Block(block).dateFormat) : std::string();
    const uint32_t startTime = ParseDateTimeText(first, startText);
    const uint32_t fileStart = ParseDateTimeText(first, fileText);
    state.startTime = startTime;
    // The new current file has to be there before the first line, because ParseSampleLine appends
    // each sample to it.
    CreateCurrentFile(block, state, startTime);
    std::string carry;
    bool firstLine = true;
    int64_t offset = 0;
    bool ok = true;
    for (;;) {
        std::vector<uint8_t> piece;
        const uint32_t read = file.ReadAlloc(piece, kPieceSize);
        carry.append(piece.begin(), piece.begin() + read);
        size_t start = 0;
        for (size_t end = carry.find('\n'); end != std::string::npos; end = carry.find('\n', start)) {
            const std::string line = carry.substr(start, end - start);
            if (firstLine) {
                // The first line is placed at the head's file start and the others keep their
                // distance to it. If the file start is 1000000 and the first line parses as 3600,
                // the offset is 996400, and a line of 3610 becomes 1000010.
                offset = int64_t{fileStart} - ParseDateTimeText(format, line.substr(0, line.find('\t')));
            } else {
                // The first sample takes the entry at which the reset ring starts; an advance
                // before each later one leaves writeIndex on the newest sample.
                AdvanceRing(block, state);
            }
            ParseSampleLine(block, state, line, offset);
            firstLine = false;
            start = end + 1;
        }
        // What is left is the start of a line that the next piece completes. At the end of the
        // file, a rest without a line break is not loaded.
        carry.erase(0, start);
        if (read == 0)
            break;
        // A line that does not end within the bound is not a line of this file kind.
        if (carry.size() > kMaxLineLength) {
            ReportSystemMessage(sysmsg::CannotRead, folder);
            ok = false;
            break;
        }
    }
    // This also runs after an overlong line, because the ring already holds the lines before it.
    if (m_views != nullptr)
        m_views->RebindBlockViews(block);
    return ok;
}
