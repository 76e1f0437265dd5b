#include "FuzzEntries.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzLine.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/PanelUploads.h"
#include "platform/MonotonicClock.h"

// The designer's side of the panel link fed with the answers of a fuzzed panel
// over a pseudo-terminal: the panel information, and an upload with its file
// list, the headers and the data of the fetched files.

namespace fs = std::filesystem;

namespace {

// The panel type the seeds report, so a valid answer goes on to the version
// checks.
constexpr int kPanelType = 3;
// A time-out of the link passes in eight slices of a few real milliseconds
// each, time enough for the peer thread to answer.
constexpr std::chrono::milliseconds kStep{250};
constexpr std::chrono::milliseconds kReadTimeout{2000};

// A connection on the fuzz line at the frame rate, so no change of rate ever
// discards an answer the peer sent early.
struct FuzzConnection {
    FuzzConnection() : conn(clock)
    {
        const std::string device = fuzz::FuzzLine::Instance().Slave();
        conn.portLookup = [device](const std::string&) { return device; };
        conn.baudRate = 9600;
        conn.freeBytes = [](const std::string&) { return std::uint64_t{1} << 30; };
    }
    // False when the port does not open.
    bool Open()
    {
        if (transfer.OpenPort(conn, 1) != 0)
            return false;
        conn.readTimeout = kReadTimeout;
        return true;
    }
    ~FuzzConnection() { transfer.ClosePort(conn); }

    platform::SteppingClock clock{kStep};
    CPanelConnection conn;
    CPanelTransfer transfer;
};

// What the run left in the folder that is neither a regular file nor a folder,
// or that lies outside the folders the run may write: the first such path, or
// empty.
std::string StrayEntry(const fs::path& root, const std::vector<fs::path>& allowed)
{
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::file_status status = it->symlink_status();
        if (!fs::is_regular_file(status) && !fs::is_directory(status))
            return it->path().string();
        bool inside = false;
        for (const fs::path& folder : allowed) {
            const auto rest = it->path().lexically_relative(folder);
            inside = inside || folder == it->path() || (!rest.empty() && *rest.begin() != "..");
        }
        if (!inside)
            return it->path().string();
    }
    return {};
}

} // namespace

std::string fuzz::FuzzPanelInformation(std::span<const uint8_t> bytes)
{
    FuzzLineScope line(bytes);
    FuzzConnection link;
    if (!link.Open())
        return "the fuzz line does not open";
    CPanelInfo info;
    int runtimeDiffers = 0;
    int writeRuntime = 0;
    int projectDiffers = 0;
    const int result = link.transfer.ReadPanelInfo(link.conn, info, 320, 240, kPanelType, &runtimeDiffers,
                                                   &writeRuntime, &projectDiffers, true);
    if (result == 0 && (info.m_length < 2 || info.m_length > CPanelInfo::kMaxLength))
        return "an information block of length " + std::to_string(info.m_length) + " was taken";
    return {};
}

std::string fuzz::FuzzPanelUpload(std::span<const uint8_t> bytes)
{
    FuzzFolder& folder = FuzzFolder::Instance();
    folder.Clear();
    const fs::path root = fs::path(folder.Path()) / "upload";
    const fs::path destination = root / "dest";
    const fs::path work = root / "work";
    // A machine that cannot even lay out the folders says nothing about the upload.
    std::error_code error;
    fs::create_directories(destination, error);
    if (!error)
        fs::create_directories(work, error);
    if (error)
        return {};
    std::string fileName;
    std::vector<std::string> list;
    {
        FuzzLineScope line(bytes);
        FuzzConnection link;
        if (!link.Open())
            return "the fuzz line does not open";
        link.conn.mode = 2;
        link.conn.command = "UP";
        link.conn.tempFolder = work.string() + "/";
        UploadScope scope;
        scope.transfer = &link.transfer;
        scope.tempDir = work.string() + "/";
        int overwrite = UploadOverwrite::Everything;
        UploadFiles(scope, link.conn, fileName, destination.string(), work.string(), &list, 0, 0, &overwrite, false);
    }
    const std::string stray = StrayEntry(fs::path(folder.Path()), {root, destination, work});
    if (!stray.empty())
        return "the upload wrote " + stray;
    return {};
}
