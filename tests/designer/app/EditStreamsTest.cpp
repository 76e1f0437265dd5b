/*
 * Checks the stream callbacks that move rich text between a device and memory, and the two
 * functions that read or write a whole file with them. The callbacks return a status and report
 * the bytes moved through an out parameter; a successful read of 0 bytes marks the end. The
 * remaining tests cover failures: unusable devices, pipes, missing files and missing folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QBuffer>
#include <QFile>

#include "designer/app/EditStreams.h"
#include "platform/QtPath.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace {

TEST(EditStreams, ReadsInChunksUntilTheEnd)
{
    // The text has 13 bytes, so a chunk of 8 yields 8, then 5, then 0. The short second read is
    // not an error, and the end is still reported as success.
    QByteArray data("{\\rtf1 Hello}");
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    char chunk[8];
    int32_t done = -1;
    EXPECT_EQ(EditStreamInFromFile(&buffer, chunk, sizeof chunk, &done), kEditStreamOk);
    EXPECT_EQ(done, 8);
    EXPECT_EQ(std::string(chunk, 8), "{\\rtf1 H");
    EXPECT_EQ(EditStreamInFromFile(&buffer, chunk, sizeof chunk, &done), kEditStreamOk);
    EXPECT_EQ(done, 5);
    EXPECT_EQ(EditStreamInFromFile(&buffer, chunk, sizeof chunk, &done), kEditStreamOk);
    EXPECT_EQ(done, 0);
}

TEST(EditStreams, InvalidFilesFail)
{
    char chunk[4];
    // Starts at 7 to show that a failed read sets the count to 0 instead of leaving the old value.
    int32_t done = 7;
    EXPECT_EQ(EditStreamInFromFile(nullptr, chunk, sizeof chunk, &done), kEditStreamFailed);
    EXPECT_EQ(done, 0);
    // Existing but never opened, so a check for null alone would not be enough.
    QBuffer closed;
    EXPECT_EQ(EditStreamInFromFile(&closed, chunk, sizeof chunk, &done), kEditStreamFailed);
    QByteArray data;
    QBuffer writeOnly(&data);
    ASSERT_TRUE(writeOnly.open(QIODevice::WriteOnly));
    EXPECT_EQ(EditStreamInFromFile(&writeOnly, chunk, sizeof chunk, &done), kEditStreamFailed);
    QBuffer readOnly(&data);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_EQ(EditStreamOutToFile(&readOnly, "ab", 2, &done), kEditStreamFailed);
    EXPECT_EQ(EditStreamOutToFile(nullptr, "ab", 2, &done), kEditStreamFailed);
}

TEST(EditStreams, WritesAllBytes)
{
    QByteArray data;
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    int32_t done = 0;
    EXPECT_EQ(EditStreamOutToFile(&buffer, "abc", 3, &done), kEditStreamOk);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(data, QByteArray("abc"));
}

TEST(EditStreams, WholeFilesRoundTrip)
{
    test::TempDir dir;
    const std::string path = (dir.Path() / "texts.rtf").string();
    // Different first and last bytes make a loss at either end of the 10000 visible.
    std::string bytes(10000, 'x');
    bytes[0] = '{';
    bytes[9999] = '}';
    ASSERT_TRUE(StreamOutToFile(path, bytes));
    std::string back;
    ASSERT_TRUE(StreamInFromFile(path, back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(test::ReadFile(path), bytes);
}

TEST(EditStreams, APipeOrDeviceFailsWithoutWaiting)
{
    test::TempDir dir;
    const auto fifo = test::MakeFifo(dir.Path(), "texts.rtf");
    std::string back = "old";
    // Starts as true, so the later check for false can hold only if the read returned and reported
    // failure. Opening a pipe for reading normally waits for a writer, which would hang the
    // caller.
    bool read = true;
    EXPECT_TRUE(test::ReturnsWithoutWaiting(fifo, [&] { read = StreamInFromFile(fifo.string(), back); }));
    EXPECT_FALSE(read);
    // Reading this device would give an immediate end of file and look like an empty text, so it
    // must be refused for not being a regular file.
    EXPECT_FALSE(StreamInFromFile("/dev/null", back));
}

TEST(EditStreams, MissingFilesAndFoldersFail)
{
    test::TempDir dir;
    // The old content must be gone after a failed read, so a caller cannot take it for the file's
    // text.
    std::string back = "old";
    EXPECT_FALSE(StreamInFromFile((dir.Path() / "missing.rtf").string(), back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(StreamOutToFile((dir.Path() / "no" / "such.rtf").string(), "x"));
}

}  // namespace
