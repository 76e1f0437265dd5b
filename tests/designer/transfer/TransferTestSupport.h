#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/types.h>
#include <tuple>
#include <zip.h>

#include "designer/base/TextResources.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/OneBmp.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelTransfer.h"
#include "designer/transfer/TransferOwner.h"
#include "designer/transfer/ZipArchives.h"
#include "platform/MonotonicClock.h"
#include "platform/Progress.h"
#include "support/ScriptedMessageSink.h"

namespace test {

// A progress window that records what it was told and asks to cancel after a number of polls.
class RecordingProgress : public platform::Progress {
public:
    void SetRange(int lower, int upper) override { range = {lower, upper}; }
    void SetPosition(int value) override { position = value; }
    void Step() override { ++steps; }
    void SetStatusText(const std::string& text, int) override { statusTexts.push_back(text); }
    bool CheckCancel() override
    {
        ++polls;
        if (cancelWhen && !cancelled)
            cancelled = cancelWhen();
        return cancelled || (cancelAfterPolls >= 0 && polls > cancelAfterPolls);
    }

    std::pair<int, int> range{0, 0};
    int position = 0;
    int steps = 0;
    int polls = 0;
    int cancelAfterPolls = -1;
    // The user presses Cancel once this says so.
    std::function<bool()> cancelWhen;
    bool cancelled = false;
    std::vector<std::string> statusTexts;
};

class RecordingOwner : public CTransferOwner {
public:
    platform::Progress* GetProgress() override { return &progress; }
    std::vector<std::string>* GetDetailsLog() override { return &log; }

    RecordingProgress progress;
    std::vector<std::string> log;
};

// The user at the panel: asked to press OK once the panel shows its download mask again,
// they look at the panel and answer only when it has restarted, however long that takes
// on the clock the panel keeps.
class PanelWatchingSink : public ScriptedMessageSink {
public:
    int Show(const std::string& text, unsigned style) override
    {
        if (panelRestarting && clock && (text == LoadResString(779) || text == LoadResString(783))) {
            // A panel that never comes back is given up on after a while, as a user would.
            for (int looks = 0; looks < 6000 && panelRestarting(); ++looks)
                clock->Sleep(std::chrono::milliseconds(100));
        }
        return ScriptedMessageSink::Show(text, style);
    }

    std::function<bool()> panelRestarting;
    platform::MonotonicClock* clock = nullptr;
};

// English texts, a recording message sink and a connection owned by a recording dialog.
class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_texts.Loaded());
    }

    static std::string Text(unsigned id) { return LoadResString(id); }  // text numbers: passed in

    test::EnglishTexts m_texts;
    PanelWatchingSink m_sink;
    RecordingOwner m_owner;
    CPanelTransfer m_transfer;
};

// The unsigned 16-bit sum of the bytes, as the protocol defines its checksum.
inline std::string ChecksumWord(const std::string& bytes)
{
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    return std::string{static_cast<char>(sum & 0xFF), static_cast<char>((sum >> 8) & 0xFF)};
}

// The bytes of an image list of these entries (number and picture name), as a compile
// writes it with the panel's picture extension.
inline std::string ImageListBytes(const std::vector<std::pair<int, std::string>>& entries)
{
    std::vector<std::unique_ptr<COneBmp>> bitmaps;
    for (const auto& [number, name] : entries) {
        auto bitmap = std::make_unique<COneBmp>();
        bitmap->m_number = number;
        bitmap->m_fileName = name;
        bitmap->m_useCount = 1;
        bitmaps.push_back(std::move(bitmap));
    }
    const std::vector<std::uint8_t> bytes = BuildImageListFile(bitmaps, "pcx", 1);
    return std::string(bytes.begin(), bytes.end());
}

// Writes the files (relative name, bytes) below the root folder and packs them, by those
// names, into the archive.
inline void PackFiles(const std::filesystem::path& root, const std::vector<std::pair<std::string, std::string>>& files,
                      const std::filesystem::path& archive)
{
    std::vector<std::string> names;
    for (const auto& [name, content] : files) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << content;
        names.push_back(name);
    }
    std::filesystem::create_directories(archive.parent_path());
    ASSERT_EQ(RunZipDll(names, archive.string(), 0, root.string() + "/", nullptr), 0);
}

// A zip archive made by hand, for names and entry kinds our packer never writes: each
// entry's name, bytes and Unix file type.
inline void WriteRawZip(const std::filesystem::path& path,
                        const std::vector<std::tuple<std::string, std::string, mode_t>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes, type] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        ASSERT_GE(index, 0) << name;
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(type | 0644) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

}  // namespace test
