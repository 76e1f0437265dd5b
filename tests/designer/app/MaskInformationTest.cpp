/*
 * Gives a project a single mask entry and asks CanShowMaskInformation about several names. A
 * listed name must pass silently, and any other tested name must leave exactly one message in the
 * scripted sink. The expected refusal text is fetched with LoadResString, so the fixture loads the
 * English table before each test and detaches it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/app/MaskInformation.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"

// The mask information is shown for the masks of the mask directory only, under a caption
// naming the mask.

namespace fs = std::filesystem;

namespace {

class MaskInformation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        // The fields are filled before the move, since the project owns the entry afterwards and
        // this pointer is then null.
        auto entry = std::make_unique<CMaskData>();
        entry->m_fileName = "image/start.msk";
        entry->m_maskNumber = 4;
        m_project.m_masks.push_back(std::move(entry));
    }
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_english;
    test::ScriptedMessageSink m_messages;
    CProjectData m_project;
};

TEST_F(MaskInformation, TheCaptionNamesTheMask)
{
    EXPECT_EQ(MaskInformationCaption("image/start.msk"), "Mask information: image/start.msk");
}

struct ListedCase {
    const char* name;
    const char* maskName;
    bool shown;
};
using test::PrintTo;

// The fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MaskInformationListed : public MaskInformation, public ::testing::WithParamInterface<ListedCase> {};

TEST_P(MaskInformationListed, OnlyAMaskOfTheDirectoryIsShown)
{
    const ListedCase& c = GetParam();
    EXPECT_EQ(CanShowMaskInformation(m_project, c.maskName), c.shown);
    if (c.shown) {
        EXPECT_TRUE(m_messages.Texts().empty());
    } else {
        // Has to be fatal, as the next lines index the first message.
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_EQ(m_messages.Messages()[0].text, LoadResString(103));
        // The mask keeps just the button bits, so other style bits, such as an icon, do not affect
        // the comparison.
        EXPECT_EQ(m_messages.Messages()[0].style & platform::MessageStyle::ButtonMask, platform::MessageStyle::Ok);
    }
}

// "IMAGE/Start.msk" finds the entry "image/start.msk", so names are compared without regard to
// case. An empty name counts as not listed and gets the same message.
INSTANTIATE_TEST_SUITE_P(Masks, MaskInformationListed,
                         ::testing::Values(ListedCase{"Listed", "image/start.msk", true},
                                           ListedCase{"OtherCase", "IMAGE/Start.msk", true},
                                           ListedCase{"NotListed", "image/other.msk", false},
                                           ListedCase{"Empty", "", false}),
                         test::CaseName);

}  // namespace
