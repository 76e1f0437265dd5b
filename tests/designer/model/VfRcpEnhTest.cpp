/*
 * Checks the recipe extension on its own, serialized straight through an archive without class tag
 * or mask version. Its leading format word decides how many masks follow and whether reserved
 * words end it. Whatever format is loaded, format 3 is written back. The remaining tests cover the
 * mode bits and copying.
 */
#include <gtest/gtest.h>

#include "designer/model/VfRcpEnh.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;

namespace {

// Function switches 5, mode word 0x21, option 4 and masks 1 to `masks` numbered 10, 11 ...
Bytes Extension(int32_t format, int masks, const Bytes& tail = {})
{
    Bytes bytes = Cat(I32(format), I32(5), I32(0x21), I32(4));
    for (int i = 0; i < masks; ++i)
        bytes = Cat(bytes, I32(10 + i));
    return Cat(bytes, tail);
}

// Eight reserved words 1 to 8.
Bytes ReservedWords()
{
    Bytes bytes;
    for (int i = 1; i <= 8; ++i)
        bytes = Cat(bytes, I32(i));
    return bytes;
}

std::unique_ptr<CVfRcpEnh> Load(const Bytes& bytes)
{
    auto extension = std::make_unique<CVfRcpEnh>();
    platform::Archive archive(bytes);
    extension->Serialize(archive);
    // Leftover bytes would mean that too few masks or reserved words were read for the format. The
    // check is non-fatal because a fatal one cannot be used in a function that returns a value.
    EXPECT_TRUE(archive.AtEnd());
    return extension;
}

Bytes Store(CVfRcpEnh& extension)
{
    platform::Archive archive;
    extension.Serialize(archive);
    return archive.Bytes();
}

}  // namespace

TEST(VfRcpEnh, NewExtensionAsStored)
{
    CVfRcpEnh extension;
    const int32_t none = 65000;
    EXPECT_EQ(Store(extension), Cat(I32(3), I32(7), I32(1), I32(0), I32(none), I32(none), I32(none), I32(none),
                                    I32(none), I32(none), I32(none), test::Repeat(0, 32)));
}

TEST(VfRcpEnh, MasksPerFormat)
{
    struct Case {
        int32_t format;
        int storedMasks;
        bool reservedWords;
    };
    // Format 2 fills masks 10 to 15 and leaves the seventh at 65000; formats 1 and 0 stop at 14
    // and leave two.
    for (const Case& c : {Case{3, 7, true}, Case{2, 6, false}, Case{1, 5, false}, Case{0, 5, false}}) {
        SCOPED_TRACE(c.format);
        const Bytes bytes = Extension(c.format, c.storedMasks, c.reservedWords ? ReservedWords() : Bytes{});
        auto extension = Load(bytes);
        EXPECT_EQ(extension->m_format, 3);
        EXPECT_EQ(extension->m_functionSwitches, 5);
        EXPECT_EQ(extension->m_mode, 0x21);
        EXPECT_EQ(extension->m_option, 4);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(extension->m_masks[i], i < c.storedMasks ? 10 + i : 65000) << i;
        EXPECT_EQ(extension->m_reserved[7], c.reservedWords ? 8 : 0);

        // Written back with format 3, all seven masks and zero reserved words.
        Bytes expected = Extension(3, c.storedMasks);
        for (int i = c.storedMasks; i < 7; ++i)
            expected = Cat(expected, I32(65000));
        EXPECT_EQ(Store(*extension), Cat(expected, test::Repeat(0, 32)));

        // The format word sets the required length. A format 3 extension has 76 bytes, so its
        // first 36 must still fail, though a whole format 1 extension is that long.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            const Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            CVfRcpEnh target;
            platform::Archive archive(truncated);
            EXPECT_THROW(target.Serialize(archive), platform::ArchiveError) << cut;
        }
    }
}

TEST(VfRcpEnh, IsModeOneLooksAtTheLowFourBits)
{
    CVfRcpEnh extension;
    // Bits above the low four do not count: 0x31 and 0x11 give 1, while 0x10 gives 0.
    for (const auto& [mode, expected] : {std::pair{1, 1}, {0x31, 1}, {0x10, 0}, {2, 0}, {0, 0}, {0x11, 1}}) {
        extension.m_mode = mode;
        EXPECT_EQ(extension.IsModeOne(), expected) << mode;
    }
}

TEST(VfRcpEnh, SetModeKeepsBitsFourToSeven)
{
    CVfRcpEnh extension;
    // From 0x1F3 the middle 0xF0 stays, the low 3 is replaced by 2 and bit 8 is cleared, which
    // gives 0xF2.
    extension.m_mode = 0x1F3;
    extension.SetMode(2);
    EXPECT_EQ(extension.m_mode, 0xF2);
    extension.SetMode(1);
    EXPECT_EQ(extension.IsModeOne(), 1);
}

TEST(VfRcpEnh, AssignLeavesTheReservedWords)
{
    auto source = Load(Extension(3, 7, ReservedWords()));
    CVfRcpEnh target;
    target.Assign(*source);
    EXPECT_EQ(target.m_functionSwitches, 5);
    EXPECT_EQ(target.m_mode, 0x21);
    EXPECT_EQ(target.m_option, 4);
    EXPECT_EQ(target.m_masks, source->m_masks);
    // The first reserved word of the source is 1, so the 0 here is the target's own.
    EXPECT_EQ(target.m_reserved[0], 0);
}
