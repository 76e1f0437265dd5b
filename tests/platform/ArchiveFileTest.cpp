#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "platform/FileBytes.h"
#include "support/Fifo.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using platform::Archive;
using platform::ArchiveError;
namespace LoaderResult = platform::LoaderResult;
using test::Bytes;
using test::Hex;

namespace fs = std::filesystem;

using test::WithoutRootRights;

namespace {

// A model as a loader would keep it: the names read from a file.
struct NameList {
    std::vector<std::string> names;
};

constexpr uint16_t kNameListFormat = 2;

// Loads into a temporary and commits it only when the whole file was read.
int LoadNameList(Archive& archive, NameList& model)
{
    const uint16_t format = archive.ReadU16();
    if (format != kNameListFormat)
        return LoaderResult::VersionMismatch;
    NameList read;
    read.names = archive.ReadStringArray();
    model = std::move(read);
    return LoaderResult::Ok;
}

size_t EntriesIn(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(ArchiveLoader, ReturnsTheLoadersResult)
{
    const Bytes golden = Hex("02 00 02 00 01 61 02 62 63");
    NameList model;
    EXPECT_EQ(platform::LoadArchive(golden, [&](Archive& a) { return LoadNameList(a, model); }), LoaderResult::Ok);
    EXPECT_EQ(model.names, (std::vector<std::string>{"a", "bc"}));

    const Bytes newer = Hex("03 00 00 00");
    EXPECT_EQ(platform::LoadArchive(newer, [&](Archive& a) { return LoadNameList(a, model); }),
              LoaderResult::VersionMismatch);
    EXPECT_EQ(model.names, (std::vector<std::string>{"a", "bc"}));
}

TEST(ArchiveLoader, DamageGivesMinusOneAndLeavesTheModel)
{
    NameList model;
    model.names = {"kept"};
    const Bytes cases[] = {Hex(""), Hex("02"), Hex("02 00 02 00 01 61 02 62"), Hex("02 00 FF FF FF FF FF 00")};
    for (const Bytes& damaged : cases) {
        EXPECT_EQ(platform::LoadArchive(damaged, [&](Archive& a) { return LoadNameList(a, model); }),
                  LoaderResult::Damaged);
        EXPECT_EQ(model.names, (std::vector<std::string>{"kept"}));
    }
}

TEST(ArchiveLoader, FileThatCannotBeReadGivesMinusOne)
{
    test::TempDir dir;
    NameList model;
    EXPECT_EQ(platform::LoadArchiveFile(dir.Path() / "missing.cfg", [&](Archive& a) { return LoadNameList(a, model); }),
              LoaderResult::Damaged);
    EXPECT_EQ(platform::LoadArchiveFile(dir.Path(), [&](Archive& a) { return LoadNameList(a, model); }),
              LoaderResult::Damaged);
    const fs::path file = dir.Write("names.cfg", std::string("\x02\x00\x01\x00\x01x", 6));
    EXPECT_EQ(platform::LoadArchiveFile(file, [&](Archive& a) { return LoadNameList(a, model); }), LoaderResult::Ok);
    EXPECT_EQ(model.names, (std::vector<std::string>{"x"}));
}

TEST(ArchiveLoader, PipeOrDeviceGivesMinusOneWithoutWaiting)
{
    test::TempDir dir;
    const fs::path fifo = test::MakeFifo(dir.Path(), "names.cfg");
    NameList model;
    int result = LoaderResult::Ok;
    EXPECT_TRUE(test::ReturnsWithoutWaiting(
        fifo, [&] { result = platform::LoadArchiveFile(fifo, [&](Archive& a) { return LoadNameList(a, model); }); }));
    EXPECT_EQ(result, LoaderResult::Damaged);
    EXPECT_EQ(platform::LoadArchiveFile("/dev/null", [&](Archive& a) { return LoadNameList(a, model); }),
              LoaderResult::Damaged);
}

// Memory that runs out while a damaged file is read is damage too; nothing leaves the loader.
TEST(ArchiveLoader, MemoryRunningOutGivesMinusOne)
{
    const Bytes bytes = Hex("02 00");
    EXPECT_EQ(platform::LoadArchive(bytes, [](Archive&) -> int { throw std::bad_alloc(); }), LoaderResult::Damaged);
}

TEST(ArchiveFile, SaveWritesTheStoredBytes)
{
    test::TempDir dir;
    const fs::path file = dir.Path() / "names.cfg";
    auto result = platform::SaveArchiveFile(file, [](Archive& a) {
        a.WriteU16(kNameListFormat);
        a.WriteStringArray({"x"});
    });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(test::ReadFile(file), std::string("\x02\x00\x01\x00\x01x", 6));
}

TEST(ArchiveFile, FailedStoreKeepsTheOldFile)
{
    test::TempDir dir;
    const fs::path file = dir.Write("names.cfg", "old");
    auto result = platform::SaveArchiveFile(file, [](Archive& a) {
        a.WriteU16(1);
        throw ArchiveError("record cannot be stored");
    });
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("record cannot be stored"), std::string::npos);
    EXPECT_EQ(test::ReadFile(file), "old");
}

TEST(FileBytes, ReadsAWholeFile)
{
    test::TempDir dir;
    const std::string content("a\0b\xFF", 4);
    auto read = platform::ReadFileBytes(dir.Write("f.bin", content));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, Bytes(content.begin(), content.end()));

    auto missing = platform::ReadFileBytes(dir.Path() / "none.bin");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

TEST(FileBytes, ReadsEveryByteOfFilesOfAnySize)
{
    test::TempDir dir;
    for (const size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(70000)}) {
        std::string content(size, '\0');
        for (size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>(i * 7 + 3);
        const auto read = platform::ReadFileBytes(dir.Write("f" + std::to_string(size) + ".bin", content));
        ASSERT_TRUE(read.ok) << size;
        EXPECT_EQ(read.bytes, Bytes(content.begin(), content.end())) << size;
    }
}

TEST(FileBytes, ReadsRegularFilesOnlyAndNeverWaits)
{
    test::TempDir dir;
    const fs::path file = dir.Write("f.bin", "abc");
    fs::create_symlink(file, dir.Path() / "link.bin");
    EXPECT_TRUE(platform::ReadFileBytes(dir.Path() / "link.bin").ok);
    const fs::path fifo = test::MakeFifo(dir.Path(), "pipe");
    platform::FileReadResult read;
    read.ok = true;
    EXPECT_TRUE(test::ReturnsWithoutWaiting(fifo, [&] { read = platform::ReadFileBytes(fifo); }));
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.empty());
    for (const fs::path& refused : {fs::path("/dev/null"), dir.Path()}) {
        const auto other = platform::ReadFileBytes(refused);
        EXPECT_FALSE(other.ok) << refused;
        EXPECT_FALSE(other.error.empty()) << refused;
    }
}

TEST(FileBytes, WriteReplacesTheFileWhole)
{
    test::TempDir dir;
    const fs::path file = dir.Write("f.bin", "a much longer old content");
    ASSERT_TRUE(platform::WriteFileBytes(file, Hex("01 02 03")).ok);
    EXPECT_EQ(test::ReadFile(file), "\x01\x02\x03");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);  // no temporary file left behind

    const fs::path created = dir.Path() / "new.bin";
    ASSERT_TRUE(platform::WriteFileBytes(created, Bytes{}).ok);
    EXPECT_TRUE(fs::exists(created));
    EXPECT_EQ(fs::file_size(created), 0u);
}

TEST(FileBytes, FailedWriteLeavesTheOldFile)
{
    test::TempDir dir;
    const fs::path folder = dir.Path() / "readonly";
    const fs::path file = dir.Write("readonly/f.bin", "old");
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    platform::FileWriteResult result;
    {
        WithoutRootRights guard;
        if (!guard.Applies()) {
            fs::permissions(folder, fs::perms::owner_all);
            GTEST_SKIP() << "running as root and cannot act as another user";
        }
        result = platform::WriteFileBytes(file, Hex("01 02 03"));
    }
    fs::permissions(folder, fs::perms::owner_all);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(test::ReadFile(file), "old");
    EXPECT_EQ(EntriesIn(folder), 1u);

    auto noFolder = platform::WriteFileBytes(dir.Path() / "none" / "f.bin", Hex("01"));
    EXPECT_FALSE(noFolder.ok);
}
