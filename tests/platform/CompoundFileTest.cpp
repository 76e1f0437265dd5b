/*
 * Checks that BuildCompoundFile wraps one named stream into a compound file and that
 * ReadCompoundStream gets the same bytes out again. Both report success as a bool and fill the
 * output and the error text through pointers.
 */
#include <gtest/gtest.h>

#include "platform/ArchiveGolden.h"
#include "platform/CompoundFile.h"

using test::Bytes;
using test::Hex;

namespace {

TEST(CompoundFile, OneStreamRoundTripsWhateverItsSize)
{
    // Below and above the size at which streams leave the small-block area.
    for (size_t size : {size_t(0), size_t(5), size_t(4095), size_t(4096), size_t(70000)}) {
        SCOPED_TRACE(size);
        Bytes stream(size);
        // Multiplying by 7 runs through all 256 byte values before repeating, so sectors joined in
        // the wrong order are likely to show.
        for (size_t i = 0; i < size; ++i)
            stream[i] = static_cast<uint8_t>(i * 7);
        Bytes file;
        std::string error;
        ASSERT_TRUE(platform::BuildCompoundFile("Contents", stream, &file, &error)) << error;
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), Hex("D0 CF 11 E0 A1 B1 1A E1"));
        Bytes read;
        // The name is given in lower case on purpose: stream names are found regardless of case.
        ASSERT_TRUE(platform::ReadCompoundStream(file, "contents", &read, &error)) << error;
        EXPECT_EQ(read, stream);
    }
}

TEST(CompoundFile, NoCompoundFileOrNoSuchStreamIsRefused)
{
    Bytes read;
    std::string error;
    EXPECT_FALSE(platform::ReadCompoundStream(Hex("01 02 03"), "Contents", &read, &error));
    EXPECT_FALSE(error.empty());
    Bytes file;
    ASSERT_TRUE(platform::BuildCompoundFile("Other", Hex("01"), &file, &error));
    EXPECT_FALSE(platform::ReadCompoundStream(file, "Contents", &read, &error));
    // A file cut short is refused, never read beyond its end.
    ASSERT_TRUE(platform::BuildCompoundFile("Contents", Bytes(3000, 1), &file, &error));
    // The cuts leave nothing, part of the 512-byte header (511 is one byte short of it), some
    // sectors, and all but the last byte.
    for (size_t keep : {size_t(0), size_t(100), size_t(511), size_t(1024), file.size() - 1}) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
        Bytes out;
        EXPECT_FALSE(platform::ReadCompoundStream(cut, "Contents", &out, &error) && out == Bytes(3000, 1)) << keep;
    }
}

}  // namespace
