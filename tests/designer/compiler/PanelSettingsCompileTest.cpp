/*
 * Changes panel settings in a copy of the example project through PanelSettingsRules, compiles it
 * and checks single bytes of the resulting project file. The fixture opens the copy in the
 * session, the tests edit the project held there, and CompiledHead compiles it and returns the
 * file's bytes. The session keeps the project between compiles, so a test can change a setting
 * again and compile a second time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/compiler/CompiledTree.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"
#include "support/CompileTestSupport.h"

// What the panel settings change in the compiled project: the example project changed as
// the settings pages change it, compiled, and its project file read back byte by byte at
// the offsets of the compiled project head.

namespace {

namespace fs = std::filesystem;
namespace Rules = PanelSettingsRules;

// Offsets of the compiled project head.
constexpr size_t kErrorBack = 48;
// Start of four colours that sit two bytes apart: 49, 51, 53 and 55.
constexpr size_t kErrorColors = 49;
// Holds just the first two keyboard colours; the remaining three go to kKeyColors.
constexpr size_t kKeyboardColorsAB = 56;
constexpr size_t kTouchA = 61;
constexpr size_t kTouchSignal = 62;
constexpr size_t kTouchB = 63;
constexpr size_t kFrameColors = 72;
constexpr size_t kErrorOption = 78;
constexpr size_t kStartMask = 80;
constexpr size_t kKeyColors = 96;
// The head has a four-byte file offset here that leads to the record, not the record itself.
constexpr size_t kSignalRecordOffset = 508;

class PanelSettingsCompile : public test::SessionCompile {
protected:
    void SetUp() override
    {
        test::SessionCompile::SetUp();
        fs::copy(VANTREL_EXAMPLE_DIR, ProjectDir(), fs::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(session.OpenProject(ProjectDir().string() + "/", "Press.prj", &error)) << error;
    }
    fs::path ProjectDir() const { return folder.Path() / "Press"; }
    CProjectData& Project() { return session.Project(); }
    // Compiles anew on each call, so bytes read earlier do not show later changes. A failed
    // compile is recorded without stopping the test.
    std::vector<uint8_t> CompiledHead()
    {
        EXPECT_TRUE(Compile());
        EXPECT_TRUE(succeeded) << test::LogText(*context);
        return test::FileBytes(Appl() / (folders.shortTitle + ".vfx"));
    }
    // An unknown name fails the test but still returns 0, so the test runs on with the first mask.
    size_t MaskIndex(const std::string& name)
    {
        for (size_t i = 0; i < Project().m_masks.size(); ++i)
            if (Project().m_masks[i]->m_fileName == name)
                return i;
        ADD_FAILURE() << name;
        return 0;
    }
};

TEST_F(PanelSettingsCompile, TheErrorTouchKeyboardAndSystemColourSettingsReachTheProjectHead)
{
    CProjInfo& info = Project().m_projInfo;
    Rules::SetColor(info.m_errorBackColor, 3);
    Rules::SetColor(info.m_errorColor1, 4);
    Rules::SetColor(info.m_errorColor2, 5);
    Rules::SetColor(info.m_errorColor3, 6);
    Rules::SetColor(info.m_errorColor4, 7);
    Rules::SetErrorDisplaySecond(info, true);
    // The order here is A, B, signal, while the file has the signal in the middle: 15, 3, 7.
    Rules::StoreTouch(info, 15, 7, 3);
    for (size_t i = 0; i < 5; ++i)
        Rules::SetColor(info.m_keyboardColors[i], static_cast<int>(20 + i));
    for (size_t i = 0; i < 6; ++i)
        Rules::SetColor(info.m_systemColors[i], static_cast<int>(30 + i));

    const std::vector<uint8_t> head = CompiledHead();
    // Guards the plain indexing below, whose highest offset is kKeyColors + 2 = 98.
    ASSERT_GT(head.size(), kSignalRecordOffset + 4);
    ASSERT_EQ(std::string(head.begin(), head.begin() + 6), "PRJVF1");
    EXPECT_EQ(head[kErrorBack], 3);
    EXPECT_EQ(head[kErrorColors], 4);
    EXPECT_EQ(head[kErrorColors + 2], 5);
    EXPECT_EQ(head[kErrorColors + 4], 6);
    EXPECT_EQ(head[kErrorColors + 6], 7);
    EXPECT_EQ(head[kErrorOption], 1);
    EXPECT_EQ(head[kTouchA], 15);
    EXPECT_EQ(head[kTouchSignal], 3);
    EXPECT_EQ(head[kTouchB], 7);
    EXPECT_EQ(head[kKeyboardColorsAB], 20);
    EXPECT_EQ(head[kKeyboardColorsAB + 1], 21);
    EXPECT_EQ((std::vector<uint8_t>(head.begin() + kKeyColors, head.begin() + kKeyColors + 3)),
              (std::vector<uint8_t>{22, 23, 24}));
    EXPECT_EQ((std::vector<uint8_t>(head.begin() + kFrameColors, head.begin() + kFrameColors + 6)),
              (std::vector<uint8_t>{30, 31, 32, 33, 34, 35}));

    Rules::SetErrorDisplaySecond(info, false);
    EXPECT_EQ(CompiledHead()[kErrorOption], 0);
}

TEST_F(PanelSettingsCompile, ARenumberedStartMaskIsCompiledUnderItsNewNumber)
{
    const size_t alarms = MaskIndex("alarms.msk");
    ASSERT_TRUE(Rules::SetMaskNumber(Project(), alarms, 77).applied);
    ASSERT_TRUE(Rules::StoreStartMask(Project(), "alarms.msk"));

    const std::vector<uint8_t> head = CompiledHead();
    EXPECT_EQ(test::ReadU16(head, kStartMask), 77);
    EXPECT_TRUE(fs::is_regular_file(Appl() / "mvf" / "77.mvf"));
}

TEST_F(PanelSettingsCompile, NoStartMaskIsACompileError)
{
    ASSERT_TRUE(Rules::StoreStartMask(Project(), "no such mask.msk"));
    // The store succeeds for a name that matches no mask and leaves 65000, the value for no start
    // mask.
    EXPECT_EQ(Project().m_projInfo.m_startMask, 65000);
    // Compile() returns true even here; the failure shows in succeeded and the error count.
    ASSERT_TRUE(Compile());
    EXPECT_FALSE(succeeded && context->m_errorCount == 0) << test::LogText(*context);
    EXPECT_GT(context->m_errorCount, 0);
}

TEST_F(PanelSettingsCompile, TheSystemMessageTagAndSetReachTheSignalRecord)
{
    CProjInfo& info = Project().m_projInfo;
    ASSERT_TRUE(Rules::StoreSystemMessages(info, true, "LevelOperator", "7,3,,98,99"));
    std::vector<uint8_t> head = CompiledHead();
    size_t record = test::ReadU32(head, kSignalRecordOffset);
    ASSERT_GT(record, 0u);
    ASSERT_LE(record + 20, head.size());
    EXPECT_NE(test::ReadU16(head, record), 0xFFFF) << "the tag's compiled number";
    // The record begins with the two-byte tag number; the set is the 16 bytes from record + 4 on,
    // room for 128 bits.
    std::vector<uint8_t> set(head.begin() + static_cast<long>(record) + 4, head.begin() + static_cast<long>(record) + 20);
    std::vector<uint8_t> expected(16, 0);
    // Message n is bit n % 8 of byte n / 8: 3 and 7 give 0x88 in byte 0, and 98 = 12 x 8 + 2 gives
    // bit 2 of byte 12. The empty item adds nothing, and 99 leaves no bit either.
    expected[0] = 1 << 3 | 1 << 7;
    expected[12] = 1 << 2;
    EXPECT_EQ(set, expected);

    // Output off: no tag and no message.
    ASSERT_TRUE(Rules::StoreSystemMessages(info, false, "LevelOperator", "7,3"));
    head = CompiledHead();
    record = test::ReadU32(head, kSignalRecordOffset);
    ASSERT_LE(record + 20, head.size());
    EXPECT_EQ(test::ReadU16(head, record), 0xFFFF);
    EXPECT_EQ(std::vector<uint8_t>(head.begin() + static_cast<long>(record) + 4,
                                   head.begin() + static_cast<long>(record) + 20),
              std::vector<uint8_t>(16, 0));
}

}  // namespace
