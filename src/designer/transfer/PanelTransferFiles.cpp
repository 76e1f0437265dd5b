/*
 * Transfers whole files between PC and panel, deletes panel files and receives the panel's file
 * list. Each exchange starts with the command stored in the connection; a file then travels as a
 * fixed header, its data and a 16-bit checksum over both. TransferFile picks the direction from
 * the connection's mode, and the list functions call it once per file. Fetched data reach their
 * target only after the checksum has matched, and names sent by the panel are checked before a
 * path is built from them.
 */
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

#include <QSaveFile>
#include <QString>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/NameCase.h"
#include "designer/transfer/PanelTransfer.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunkSize = 61440;
constexpr std::size_t kNameSize = 13;

// Writes the lowest byte first whatever the PC's own byte order: 0x1234 in two bytes becomes 0x34,
// 0x12.
void PutLittleEndian(std::uint8_t* bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLittleEndian(const std::uint8_t* bytes, int size)
{
    std::uint32_t value = 0;
    // Starts at the last byte, the highest one, and shifts it up as the lower ones follow: 0x34,
    // 0x12 gives 0x1234. The 32-bit result holds up to four bytes.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The name field of the line: the first 13 bytes of the text, zero-padded.
std::array<std::uint8_t, kNameSize> NameField(const std::string& name)
{
    std::array<std::uint8_t, kNameSize> field{};
    std::copy_n(name.begin(), std::min(name.size(), kNameSize), field.begin());
    return field;
}

// A name from the panel, read as the bytes of its field up to the first zero.
std::string FieldText(const char* field, std::size_t size)
{
    // A field without a zero is taken whole, as find then returns its end; no terminator is
    // needed.
    return std::string(field, std::find(field, field + size, '\0'));
}

// If the file's status cannot be read, the date and time keep their initial values and the
// transfer goes on.
void SetHeaderTime(TransferFileHeader& header, const fs::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return;
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    header.day = static_cast<std::uint8_t>(local.tm_mday);
    // The C library counts months from 0 and years from 1900, while the header holds calendar
    // values.
    header.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    header.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    header.hour = static_cast<std::uint8_t>(local.tm_hour);
    header.minute = static_cast<std::uint8_t>(local.tm_min);
}

// Gives the fetched file the header's local date and time; a date that is not one is
// left alone, as the transfer itself has succeeded.
void ApplyHeaderTime(const TransferFileHeader& header, const std::string& path)
{
    if (header.day < 1 || header.day > 31 || header.month < 1 || header.month > 12 || header.year < 1970 ||
        header.hour > 23 || header.minute > 59)
        return;
    std::tm local{};
    local.tm_mday = header.day;
    local.tm_mon = header.month - 1;
    local.tm_year = header.year - 1900;
    local.tm_hour = header.hour;
    local.tm_min = header.minute;
    // A negative value lets mktime work out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    // mktime turns an impossible date into a real one, for example 31 April into 1 May, so a
    // changed day or month shows that the header's date did not exist.
    if (when == static_cast<std::time_t>(-1) || local.tm_mday != header.day || local.tm_mon != header.month - 1)
        return;
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

void CPanelTransfer::InitTransferFileHeader(TransferFileHeader& header)
{
    header = TransferFileHeader();
}

int CPanelTransfer::ReadLocalFileHeader(TransferFileHeader& header, const std::string& path)
{
    InitTransferFileHeader(header);
    const std::string real = platform::ResolvePath(path);
    std::error_code error;
    // The error code overloads keep a missing or unreadable file from throwing; it ends as result
    // 1 instead.
    if (real.empty() || !fs::is_regular_file(real, error))
        return 1;
    const std::uint64_t size = fs::file_size(real, error);
    if (error)
        return 1;
    if (size > 0xFFFFFFFFull) {
        // A size the header cannot hold would leave header and data disagreeing.
        MessageBoxById(45350, std::string(), platform::MessageStyle::IconError);
        return 1;
    }
    // At most 12 characters are copied, so the copy leaves the last byte of the 13-byte name field
    // untouched.
    const std::string shortName = LowerCaseName(platform::ShortName83(fs::path(real).filename().string())).substr(0, 12);
    std::copy(shortName.begin(), shortName.end(), header.name.begin());
    header.mode = 0;
    header.dataLength = header.fileSize = static_cast<std::uint32_t>(size);
    SetHeaderTime(header, real);
    return 0;
}

// Sends 28 bytes in the order of the pieces table, which ReceiveFileHeader must mirror. Each piece
// goes into the checksum and has its own failure code; only a cancel comes through as 20.
int CPanelTransfer::SendFileHeader(const TransferFileHeader& header, CPanelConnection& conn, std::uint16_t* checksum)
{
    std::uint8_t length[4], size[4], date[4], time[2];
    PutLittleEndian(length, header.dataLength, 4);
    PutLittleEndian(size, header.fileSize, 4);
    // The date goes out as day, month and a two-byte year: 5 March 2024 is 5, 3, 0xE8, 0x07. The
    // time has the minute before the hour.
    date[0] = header.day;
    date[1] = header.month;
    PutLittleEndian(date + 2, header.year, 2);
    time[0] = header.minute;
    time[1] = header.hour;
    const struct {
        const std::uint8_t* bytes;
        std::size_t size;
        int failure;
    } pieces[] = {{reinterpret_cast<const std::uint8_t*>(header.name.data()), kNameSize, 2},
                  {&header.mode, 1, 12}, {length, 4, 3}, {size, 4, 4}, {date, 4, 5}, {time, 2, 6}};
    for (const auto& piece : pieces) {
        const int result = WriteBlocks(conn, piece.bytes, piece.size, nullptr, checksum, nullptr);
        if (result != 0)
            return result == 20 ? 20 : piece.failure;
    }
    return 0;
}

// The pieces are read into local buffers and decoded only when all have arrived, so after a
// failure the header holds just its initial values.
int CPanelTransfer::ReceiveFileHeader(TransferFileHeader& header, CPanelConnection& conn, std::uint16_t* checksum)
{
    InitTransferFileHeader(header);
    std::uint8_t name[kNameSize], mode[1], length[4], size[4], date[4], time[2];
    const struct {
        std::uint8_t* bytes;
        std::size_t size;
        int failure;
    } pieces[] = {{name, kNameSize, 2}, {mode, 1, 12}, {length, 4, 3}, {size, 4, 4}, {date, 4, 5}, {time, 2, 6}};
    for (const auto& piece : pieces) {
        std::size_t count = 0;
        const int result = ReadBlocks(conn, piece.bytes, piece.size, &count, checksum);
        if (result != 0)
            return result == 20 ? 20 : piece.failure;
    }
    std::copy_n(name, kNameSize, reinterpret_cast<std::uint8_t*>(header.name.data()));
    header.mode = mode[0];
    header.dataLength = GetLittleEndian(length, 4);
    header.fileSize = GetLittleEndian(size, 4);
    header.day = date[0];
    header.month = date[1];
    header.year = static_cast<std::uint16_t>(GetLittleEndian(date + 2, 2));
    header.minute = time[0];
    header.hour = time[1];
    return 0;
}

// For a send, fileName is the local path. For a fetch it goes in as the panel's name and, once the
// target path is known, comes back as that path.
int CPanelTransfer::TransferFile(CPanelConnection& conn, std::string& fileName, const std::string& targetFolder,
                                 const int* longerAnswerWait, int* quiet)
{
    const int result = conn.mode == 0 ? SendLocalFile(conn, fileName, longerAnswerWait, quiet)
                                      : FetchPanelFile(conn, fileName, targetFolder);
    return FinishFile(conn, result);
}

int CPanelTransfer::FinishFile(CPanelConnection& conn, int result)
{
    // The step is taken after a failure too. A cancel turns a success into 20, even though the
    // file itself may have gone through, but does not replace an earlier error code.
    if (platform::Progress* progress = GetProgressDlg(conn))
        progress->Step();
    if (result == 0 && Cancelled(conn))
        return 20;
    return result;
}

int CPanelTransfer::SendLocalFile(CPanelConnection& conn, const std::string& path, const int* longerAnswerWait,
                                  int* quiet)
{
    ShowStatus(conn, FormatResString(610, {DisplayName(conn, GetFileNamePart(path))}));
    // The caller must have set the connection's command beforehand, as the frame is built from it.
    int result = SendCommand(conn, nullptr);
    TransferFileHeader header;
    if (result == 0)
        result = ReadLocalFileHeader(header, path);
    std::uint16_t checksum = 0;
    if (result == 0)
        result = SendFileHeader(header, conn, &checksum);
    // Each WriteBlocks call given this variable sets it back to -1, so it describes the latest
    // write.
    int early = -1;
    if (result == 0)
        result = SendFileData(conn, platform::ResolvePath(path), header.dataLength, &checksum, &early, quiet);
    // The checksum covers header and data but not itself, so no checksum pointer is passed here.
    if (result == 0) {
        std::uint8_t word[2];
        PutLittleEndian(word, checksum, 2);
        result = WriteBlocks(conn, word, sizeof word, &early, nullptr, quiet);
    }
    // Also reached when an earlier step failed without an answer: WaitForAnswer then keeps that
    // failure and sets the line back to 9600.
    if (early == -1) {
        const std::uint32_t divisor = longerAnswerWait && *longerAnswerWait ? 20000 : 30000;
        // The wait grows with the file but is at least 20 seconds. A file of 3,000,000 bytes gets
        // 100 seconds, or 150 when the longer wait is asked for.
        const long long seconds = std::max<long long>(20, header.dataLength / divisor);
        result = WaitForAnswer(conn, result, nullptr, static_cast<int>(seconds));
    }
    return result;
}

// Sends exactly the header's data length, so header, data and checksum always agree.
int CPanelTransfer::SendFileData(CPanelConnection& conn, const std::string& path, std::uint32_t length,
                                 std::uint16_t* checksum, int* earlyAnswer, int* quiet)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 1;
    platform::Progress* progress = GetProgressDlg(conn);
    std::vector<std::uint8_t> chunk(kChunkSize);
    std::size_t counted = 0;
    for (std::uint32_t sent = 0; sent < length;) {
        const std::size_t size = std::min<std::size_t>(kChunkSize, length - sent);
        // A file that became shorter since its header was made fails here with 1, since the
        // promised length can no longer be sent; bytes added to it meanwhile are not sent.
        if (!in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(size)))
            return 1;
        const int result = WriteBlocks(conn, chunk.data(), size, earlyAnswer, checksum, quiet);
        if (result != 0)
            return result;
        sent += static_cast<std::uint32_t>(size);
        // One step for each full 61440 bytes. A file of 150000 bytes goes as 61440, 61440 and
        // 27120 and gives two steps; the rest gives none.
        for (counted += size; counted >= kChunkSize; counted -= kChunkSize) {
            if (progress)
                progress->Step();
        }
        if (Cancelled(conn))
            return 20;
    }
    return 0;
}

// The command frame, the PC's "ready" and the name field with its checksum, answered by the panel.
int CPanelTransfer::RequestByName(CPanelConnection& conn, const std::string& name)
{
    int result = SendCommand(conn, nullptr);
    // SendAck passes a failed command on without sending, so no separate test is needed.
    result = SendAck(conn, 0, result);
    int early = -1;
    if (result == 0) {
        const auto field = NameField(name);
        std::uint8_t bytes[kNameSize + 2];
        std::copy(field.begin(), field.end(), bytes);
        // The sum covers all 13 bytes of the field, and the two checksum bytes follow it in the
        // same write, 15 bytes together.
        PutLittleEndian(bytes + kNameSize, AddToChecksum(0, field.data(), kNameSize), 2);
        result = WriteBlocks(conn, bytes, sizeof bytes, &early, nullptr, nullptr);
    }
    // An answer that came during the write has already been read and checked, and its outcome is
    // in result.
    if (early == -1)
        result = WaitForAnswer(conn, result, nullptr, -1);
    return result;
}

int CPanelTransfer::FetchPanelFile(CPanelConnection& conn, std::string& fileName, const std::string& targetFolder)
{
    int result = RequestByName(conn, fileName);
    TransferFileHeader header;
    // The sum starts with the header and runs on through the data in ReceiveFileData, so one
    // checksum word confirms both.
    std::uint16_t checksum = 0;
    if (result == 0)
        result = ReceiveFileHeader(header, conn, &checksum);
    if (result != 0)
        return result;
    const std::string name = FieldText(header.name.data(), header.name.size());
    ShowStatus(conn, FormatResString(627, {name}));
    // This must come before the name is joined to the target folder below, because a separator or
    // ".." could lead out of that folder.
    if (!IsPlainPanelName(name))
        return 36;
    const std::uint64_t free = conn.freeBytes ? conn.freeBytes(targetFolder) : GetDiskFreeBytes(targetFolder);
    if (free < header.fileSize) {
        // The folder is stored with result 37, so the connection tells which one lacked room.
        conn.fullFolder = targetFolder;
        return 37;
    }
    fileName = platform::ResolvePathForWriting(platform::WithTrailingSlash(targetFolder) + name);
    // A link planted under the name would have the panel's bytes written wherever it points.
    if (!platform::WriteStaysInside(targetFolder, fileName))
        return 36;
    // The first of two steps for a fetched file; FinishFile takes the second. FetchListedFiles
    // sets its range to match.
    if (platform::Progress* progress = GetProgressDlg(conn))
        progress->Step();
    result = ReceiveFileData(conn, fileName, header.dataLength, &checksum);
    if (result == 0)
        ApplyHeaderTime(header, fileName);
    return result;
}

// The data go through a temporary file that replaces the target only when the checksum
// matched, so a damaged transfer changes no file on the PC.
int CPanelTransfer::ReceiveFileData(CPanelConnection& conn, const std::string& path, std::uint32_t length,
                                    std::uint16_t* checksum)
{
    // Unless commit is reached, QSaveFile discards its temporary file when it is destroyed, so the
    // early returns below need no cleanup.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return 36;
    std::vector<std::uint8_t> chunk(kChunkSize);
    for (std::uint32_t received = 0; received < length;) {
        const std::size_t size = std::min<std::size_t>(kChunkSize, length - received);
        std::size_t count = 0;
        const int result = ReadBlocks(conn, chunk.data(), size, &count, checksum);
        if (result != 0)
            return result;
        if (file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<qint64>(size)) != qint64(size))
            return 36;
        received += static_cast<std::uint32_t>(size);
        if (Cancelled(conn))
            return 20;
    }
    std::uint8_t word[2];
    std::size_t count = 0;
    // The panel's checksum word is read without being summed, as it is the value to compare with.
    int result = ReadBlocks(conn, word, sizeof word, &count, nullptr);
    if (result != 0)
        return result;
    // On a mismatch the panel is told with the value 1, and the target stays as it was.
    if (GetLittleEndian(word, 2) != *checksum) {
        SendAck(conn, 1, 0);
        return 22;
    }
    // The file is put in place before the panel hears of success. If sending that answer then
    // fails, the result is an error although the new file is already there.
    if (!file.commit())
        return 36;
    return SendAck(conn, 0, 0);
}

// Sends the files of a PC folder that match the pattern and stops at the first failure, when
// pattern is overwritten with the path of the file concerned. No match, or a connection not set to
// send, gives 0.
int CPanelTransfer::SendFiles(CPanelConnection& conn, std::string& pattern)
{
    if (conn.mode != 0)
        return 0;
    const std::string folder = GetDirectoryPart(pattern);
    for (const platform::FolderEntry& entry : platform::ListMatching(folder, GetFileNamePart(pattern))) {
        if (entry.kind != platform::EntryKind::File)
            continue;
        std::string path = folder + entry.name;
        const int result = TransferFile(conn, path, std::string(), nullptr, nullptr);
        if (result != 0) {
            pattern = path;
            return result;
        }
    }
    return 0;
}

int CPanelTransfer::DeletePanelFile(CPanelConnection& conn, const std::string& name)
{
    ShowStatus(conn, FormatResString(612, {DisplayName(conn, GetFileNamePart(name))}));
    conn.command = "FC";
    const int result = RequestByName(conn, name);
    // The command is set again after a failure, so the connection names the delete whatever the
    // exchange did to it.
    if (result != 0)
        conn.command = "FC";
    return result;
}

// The names come from the matching files in the PC folder, not from a listing of the panel: a
// panel file without a local counterpart is not touched.
int CPanelTransfer::DeletePanelFiles(CPanelConnection& conn, const std::string& pattern)
{
    const std::string folder = GetDirectoryPart(pattern);
    for (const platform::FolderEntry& entry : platform::ListMatching(folder, GetFileNamePart(pattern))) {
        if (entry.kind != platform::EntryKind::File)
            continue;
        const int result = DeletePanelFile(conn, folder + entry.name);
        if (result != 0)
            return result;
        if (Cancelled(conn))
            return 20;
    }
    return 0;
}

// The list arrives as a two-byte count, 13 bytes for each name and a two-byte checksum; three
// names take 43 bytes. Names are added to whatever the list already holds and stay there if a
// later read or the checksum fails.
int CPanelTransfer::ReceiveFileList(CPanelConnection& conn, std::vector<std::string>& list, int* count)
{
    std::uint16_t checksum = 0;
    std::uint8_t word[2];
    std::size_t got = 0;
    *count = 0;
    int result = ReadBlocks(conn, word, sizeof word, &got, &checksum);
    if (result != 0)
        return result;
    const int names = static_cast<int>(GetLittleEndian(word, 2));
    *count = names;
    // A count of 0 skips the loop, and the checksum that follows then covers the count alone.
    for (int i = 0; i < names; ++i) {
        std::uint8_t field[kNameSize];
        result = ReadBlocks(conn, field, kNameSize, &got, &checksum);
        if (result != 0)
            return result;
        list.push_back(FieldText(reinterpret_cast<const char*>(field), kNameSize));
    }
    result = ReadBlocks(conn, word, sizeof word, &got, nullptr);
    if (result != 0)
        return result;
    // The sum includes the count and the names; a difference gives 22, as for file data.
    return GetLittleEndian(word, 2) == checksum ? 0 : 22;
}

int CPanelTransfer::ReceiveFirstListedFile(CPanelConnection& conn, std::string& fileName,
                                           const std::vector<std::string>& list, const std::string& targetFolder,
                                           platform::Progress* progress, int progressBase)
{
    // A base of 0 marks the start of a progress run; with another base the position reached so far
    // is kept.
    if (progress && progressBase == 0)
        progress->SetPosition(0);
    if (progress)
        progress->SetRange(0, progressBase + 4);
    if (list.empty())
        return 38;
    conn.command = "FR";
    // Works on a copy, because the fetch replaces fileName with the local path while the list must
    // keep the panel's name.
    fileName = list.front();
    return TransferFile(conn, fileName, targetFolder, nullptr, nullptr);
}

int CPanelTransfer::FetchListedFiles(CPanelConnection& conn, std::string& fileName, std::vector<std::string>& list,
                                     const std::string& targetFolder, int recipeMode, platform::Progress* progress,
                                     int progressBase, int* count)
{
    // The command is still that of the preceding request here, so this test has to come before
    // "FR" is stored below.
    if (conn.command == "UR" && !list.empty() && recipeMode != 2) {
        // The size is fixed before the loop, so names added at the end are not visited; indexing
        // stays valid when push_back moves the elements.
        const std::size_t listed = list.size();
        for (std::size_t i = 0; i < listed; ++i) {
            if (LowerCaseName(GetExtension(list[i])) != "tab")
                continue;
            const std::string actual = StripExtension(list[i]) + ".act";
            // With mode 1, "a.tab" becomes "a.act" and the count stays. With a mode other than 1
            // or 2, "a.tab" stays, "a.act" is added at the end and the count grows by one.
            if (recipeMode == 1) {
                list[i] = actual;
            } else {
                list.push_back(actual);
                if (count)
                    ++*count;
            }
        }
    }
    if (progress && progressBase == 0)
        progress->SetPosition(0);
    // Two steps for each file, counted after names were added: three files from base 0 give a
    // range of 0 to 6.
    if (progress)
        progress->SetRange(0, progressBase + 2 * static_cast<int>(list.size()));
    conn.command = "FR";
    if (list.empty())
        return 46;
    for (const std::string& name : list) {
        // On failure fileName still belongs to the file that stopped the run, as the panel's name
        // or, if the fetch got that far, as the local path.
        fileName = name;
        const int result = TransferFile(conn, fileName, targetFolder, nullptr, nullptr);
        if (result != 0)
            return result;
    }
    return 0;
}

bool IsPlainPanelName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The character is taken as unsigned, so bytes from 0x80 up do not turn negative and fall
    // under the control byte test.
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c < 0x20 || c == '/' || c == '\\' || c == ':';
    });
}
