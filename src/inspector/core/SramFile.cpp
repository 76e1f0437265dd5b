/*
 * Keeps the panel's retentive file usable and tied to the loaded project. CheckSramValidity drives
 * the work: CreateSramFile first brings the file to its full size, then the header bytes are
 * compared with the project's name and stamp, and the outcome decides between a full reset, an
 * emptied history and no change. The history goes through CSramHistoryStore at absolute offsets,
 * while parameters go through CRetentiveStore at offsets within their area. The functions share
 * state only through the file itself and g_projectName.
 */
#include "inspector/core/SramFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RetentiveStore.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

std::string GetSramPath()
{
    return RuntimePath(kDataFolder) + sram::kFileName;
}

bool SramTransfer(uint32_t offset, uint32_t count, void* data, bool write, bool report)
{
    CRuntimeFile file;
    if (!file.Open(GetSramPath(), write ? CRuntimeFile::Mode::ReadWrite : CRuntimeFile::Mode::Read)) {
        if (report)
            ReportSystemMessage(write ? sysmsg::CannotWrite : sysmsg::CannotRead, sram::kFileName);
        return false;
    }
    // The sum is formed in 64 bits, since a large offset plus count could wrap in 32 bits and pass
    // the length test.
    if (static_cast<uint64_t>(offset) + count > file.Length() || !file.Seek(offset)) {
        if (report)
            ReportSystemMessage(sysmsg::BadSize, sram::kFileName);
        return false;
    }
    // A short read counts as a failure, and a write succeeds only once it is flushed.
    const bool done = write ? file.WriteBlock(data, count) && file.Flush() : file.ReadBlock(data, count) == count;
    if (!done && report)
        ReportSystemMessage(write ? sysmsg::CannotWrite : sysmsg::CannotRead, sram::kFileName);
    return done;
}

namespace {

bool WriteParam(uint32_t offset, uint32_t count, const void* data)
{
    CRetentiveStore store;
    return store.Write(offset, count, data);
}

bool ReadParam(uint32_t offset, uint32_t count, void* data)
{
    CRetentiveStore store;
    return store.Read(offset, count, data);
}

bool WriteZeros(uint32_t offset, uint32_t count)
{
    const std::vector<uint8_t> zeros(count, 0);
    return WriteParam(offset, count, zeros.data());
}

// The zeros hold no marker, so CheckSramValidity finds a new file invalid and fills in its
// parameters, history and identity.
bool CreateFullSizeFile(const std::string& path)
{
    const std::vector<uint8_t> zeros(sram::kFileSize, 0);
    if (!platform::WriteFileBytes(platform::ResolvePathForWriting(path), zeros).ok) {
        ReportSystemMessage(sysmsg::CannotWrite, sram::kFileName);
        return false;
    }
    return true;
}

// Missing bytes become zeros; bytes beyond the layout go.
bool FitToFullSize(CRuntimeFile& file)
{
    ReportSystemMessage(sysmsg::BadSize, sram::kFileName);
    const uint32_t length = file.Length();
    if (length < sram::kFileSize) {
        // A file of 131040 bytes, for example, gets 2048 zeros appended.
        const std::vector<uint8_t> zeros(sram::kFileSize - length, 0);
        if (!file.WriteAt(zeros.data(), static_cast<uint32_t>(zeros.size()), length) || !file.Flush()) {
            ReportSystemMessage(sysmsg::CannotWrite, sram::kFileName);
            return false;
        }
        return true;
    }
    // resize_file works on the path, so the open file is given up first.
    file.Close();
    std::error_code error;
    std::filesystem::resize_file(file.FilePath(), sram::kFileSize, error);
    if (error)
        ReportSystemMessage(sysmsg::CannotWrite, sram::kFileName);
    return !error;
}

// The compile stamp of the project file; false when it cannot be read.
bool ReadProjectStamp(uint8_t stamp[4])
{
    CRuntimeFile project;
    if (!project.Open(RuntimePath(kApplFolder) + g_projectName + kProjectFileExtension, CRuntimeFile::Mode::Read))
        return false;
    return project.ReadAt(stamp, 4, sram::kProjectFileStamp);
}

// The stored name has no terminator when it fills all 8 bytes, hence the bounded scan. Only the
// first 8 characters of the project name take part, so longer names with the same start differ by
// their stamp alone.
bool SameProject(const uint8_t storedName[sram::kProjectNameSize], const uint8_t storedStamp[4],
                 const uint8_t stamp[4])
{
    size_t length = 0;
    while (length < sram::kProjectNameSize && storedName[length] != 0)
        ++length;
    const std::string name(reinterpret_cast<const char*>(storedName), length);
    return platform::NamesEqualIgnoringCase(name, g_projectName.substr(0, sram::kProjectNameSize)) &&
           std::memcmp(storedStamp, stamp, 4) == 0;
}

// With the write counter at 5000 a read counter of 904 passes (4096 unread) and 903 fails. Testing
// the order first keeps the difference from going negative.
bool CountersValid(uint16_t write, uint16_t read)
{
    return read <= write && write <= sram::kHistoryRecords && static_cast<uint32_t>(write - read) <= sram::kMaxUnreadRecords;
}

void StoreProjectIdentity(const uint8_t stamp[4])
{
    uint8_t summerTime = 0;
    ReadParam(sram::kSummerTime, 1, &summerTime);
    SramResetSystemBytes();
    // Zero padding ends shorter names; longer ones are cut to 8 bytes, as SameProject expects.
    uint8_t name[sram::kProjectNameSize] = {};
    std::memcpy(name, g_projectName.data(), std::min<size_t>(g_projectName.size(), sizeof name));
    WriteParam(sram::kProjectName, sizeof name, name);
    WriteParam(sram::kCompileStamp, 4, stamp);
    WriteParam(sram::kSummerTime, 1, &summerTime);
}

}  // namespace

bool CreateSramFile()
{
    const std::string path = GetSramPath();
    CRuntimeFile file;
    if (!file.Open(path, CRuntimeFile::Mode::ReadWrite)) {
        // Only a missing file (or a link to nothing) is created; a folder, FIFO or device
        // in its place is unreadable and stays as it is.
        std::error_code unknown;
        const std::string found = platform::ResolvePathOrKeep(path);
        if (!std::filesystem::exists(found, unknown) && !unknown)
            return CreateFullSizeFile(path);
        ReportSystemMessage(platform::IsRegularFileAt(found) ? sysmsg::CannotWrite : sysmsg::CannotRead,
                            sram::kFileName);
        return false;
    }
    if (file.Length() == sram::kFileSize)
        return true;
    return FitToFullSize(file);
}

void CheckSramValidity()
{
    // Taken before CreateSramFile makes the file, so that a new file's missing marker is not
    // reported as damage.
    const bool existed = platform::FileExists(GetSramPath());
    if (!CreateSramFile())
        return;
    uint8_t stamp[4] = {};
    if (!ReadProjectStamp(stamp))
        return;
    // One read covers offsets 496 to 515: the name at 0, the stamp at 8, the marker at 12 and the
    // counters at 16 and 18.
    uint8_t head[20] = {};  // name, stamp, marker, counters
    if (!ReadParam(sram::kProjectName, sizeof head, head))
        return;
    bool same = SameProject(head, head + 8, stamp);
    if (std::memcmp(head + 12, sram::kMarkerBytes, 4) != 0) {
        if (existed)
            ReportSystemMessage(sysmsg::BadHeader, sram::kFileName);
        SramResetParameters();
        ClearSramHistory();
        // The reset erased the stored identity too; store it again now.
        same = false;
    } else if (!CountersValid(Word16At(head, 16), Word16At(head, 18))) {
        ReportSystemMessage(sysmsg::BadHeader, sram::kFileName);
        ClearSramHistory();
    } else if (!same) {
        ClearSramHistory();
    }
    if (!same)
        StoreProjectIdentity(stamp);
}

// Clears offsets 496 to 2047 except the two kept bytes; what lies below 496 stays. The marker goes
// in last, so a reset cut short leaves it zero and the next check repeats the reset.
void SramResetParameters()
{
    uint8_t kept[2] = {};
    ReadParam(sram::kKeptByReset, 2, kept);
    WriteZeros(sram::kProjectName, sram::kParamSize - sram::kProjectName);
    WriteParam(sram::kKeptByReset, 2, kept);
    WriteParam(sram::kMarker, 4, sram::kMarkerBytes);
}

void SramResetSystemBytes()
{
    for (uint32_t offset : {sram::kDateFormat, sram::kProjectLanguage, sram::kPrinterSwitch1, sram::kPrinterSwitch2})
        WriteZeros(offset, 1);
    WriteZeros(sram::kUnitSelection, sram::kUnitGroups);
    WriteZeros(sram::kGraphStates, sram::kGraphBlocks);
    WriteZeros(sram::kRecipePositions, sram::kRecipePositionsSize);
}

void ClearSramHistory()
{
    CSramHistoryStore history;
    history.FillFF(sram::kHistorySize);
    // Four bytes cover the write counter and the read counter behind it.
    WriteZeros(sram::kHistoryWriteCounter, 4);
}
