/*
 * Checks the helpers that work on state lists and reserved bytes apart from any one record:
 * refreshing bitmap times, exchanging states, exchanging reserved bytes and copying states. Each
 * test calls its helper directly on a hand-made archive or list. The bitmap test also needs a real
 * file in a temporary project folder, since the time comes from the file system.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "designer/model/VfRecordFrame.h"
#include "designer/model/VfTestSupport.h"
#include "support/TempDir.h"

using test::Bytes;
using test::Cat;
using test::I32;

namespace {

void SetFileTime(const std::filesystem::path& file, int64_t seconds)
{
    QFile handle(QString::fromStdString(file.string()));
    // The file has to be open before its time can be set. ReadWrite keeps the content that is
    // already there.
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(handle.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
}

}  // namespace

// Only bitmap states of masks up to 1.56 that belong to a document get the time stamps.
TEST(VfRecordFrame, RefreshStateBitmapTimesOnlyForOldBitmapMasks)
{
    test::VfTestContext context;
    test::TempDir project;
    context.SetFolders("", project.Path().string() + "/", "p.vpr");
    // The state below names the picture "P.bmp", so the lookup has to reach this file in the image
    // folder despite the capital letter.
    SetFileTime(project.Write("image/p.bmp", "x"), 1200000000);

    struct Case {
        uint16_t major, minor;
        int displayMode;
        bool withDocument;
        bool refreshed;
    };
    // Each unrefreshed case misses one condition: version, display mode 2 or document. Version
    // 2.10 has a minor number below 56, so comparing minor numbers alone would wrongly refresh it.
    for (const Case& c : {Case{1, 56, 2, true, true}, Case{1, 57, 2, true, false}, Case{1, 14, 2, true, true},
                          Case{1, 56, 0, true, false}, Case{1, 56, 1, true, false}, Case{2, 10, 2, true, false},
                          Case{1, 56, 2, false, false}}) {
        SCOPED_TRACE(std::to_string(c.minor) + " mode " + std::to_string(c.displayMode));
        const Bytes none;
        platform::Archive archive(none);
        int document = 0;
        if (c.withDocument)
            archive.SetDocument(&document);
        archive.SetFileVersion(c.major, c.minor);
        // Built anew for each case, because a refresh overwrites m_foreColor, which holds the
        // picture's time in bitmap mode.
        StateList states = MakeStates(2);
        states[0]->m_name = "P.bmp";
        states[0]->m_foreColor = 3;
        states[1]->m_foreColor = 4;
        RefreshStateBitmapTimes(archive, c.displayMode, states);
        EXPECT_EQ(states[0]->m_foreColor, c.refreshed ? 1200000000 : 3);
        EXPECT_EQ(states[1]->m_foreColor, 4) << "a state without picture keeps its time";
    }
}

TEST(VfRecordFrame, NullStateInTheListIsDamaged)
{
    test::VfTestContext context;
    // A count of one followed by the null object tag. A list must not hold null states, so this
    // has to be reported as damaged.
    const Bytes bytes = Cat(test::Count(1), test::Hex("00 00"));
    EXPECT_EQ(platform::LoadArchive(bytes,
                                    [](platform::Archive& archive) {
                                        StateList states;
                                        ExchangeStates(archive, states);
                                        return 0;
                                    }),
              platform::LoaderResult::Damaged);
}

TEST(VfRecordFrame, ReservedBytesAreReadAndWrittenAsZeros)
{
    Bytes stored(64, 0xAB);
    ReservedBytes reserved{};
    platform::Archive loading(stored);
    ExchangeReservedBytes(loading, reserved);
    EXPECT_EQ(reserved[63], 0xAB);

    platform::Archive storing;
    ExchangeReservedBytes(storing, reserved);
    EXPECT_EQ(storing.Bytes(), Bytes(64, 0));

    const Bytes shorter(56, 0xCD);
    platform::Archive old(shorter);
    // After the first load this array held 0xAB up to its end. Entry 56 at 0 shows that a shorter
    // read leaves no old bytes behind it.
    ExchangeReservedBytes(old, reserved, 56);
    EXPECT_TRUE(old.AtEnd());
    EXPECT_EQ(reserved[55], 0xCD);
    EXPECT_EQ(reserved[56], 0);
}

TEST(VfRecordFrame, CopyStatesMakesIndependentCopies)
{
    test::VfTestContext context;
    StateList source = MakeStates(3, 4);
    source[2]->m_name = "x";
    // A target longer than the source must shrink from 33 states to 3.
    StateList target = MakeStates(33);
    EXPECT_EQ(CopyStates(target, source), 3);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_NE(target[2].get(), source[2].get());
    EXPECT_EQ(target[2]->m_name, "x");
    EXPECT_EQ(target[0]->m_value, 4);
}
