/*
 * Calls the tag functions in their forms without a project argument, first with no application and
 * then with one that holds a single tag. The first test needs CVantrelApp::Get() to be null, so an
 * application must not outlive the test that made it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TagChoiceFixture.h"
#include "designer/app/TagChoice.h"
#include "designer/app/VantrelApp.h"
#include "designer/model/DataBlockHelpers.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

// The shared tag services reach the application's open project when no project is given.

TEST(TagChoiceApp, WithoutAnApplicationThereAreNoTags)
{
    // Stops the test here, since the results below hold only without an application.
    ASSERT_EQ(CVantrelApp::Get(), nullptr);
    test::ScriptedMessageSink sink;
    test::FakeChoiceBox combo(true);
    EXPECT_EQ(FindTagNumberByName(4, "ANY"), -1);
    EXPECT_EQ(FillTagCombo(&combo, 0, true, true, true, false, nullptr), 0);
    std::string field = "A";
    EXPECT_EQ(UpdateTagUsage(field, "B", 3, false, false, true, false), 0);
    std::string text = "old";
    EXPECT_EQ(FormatLinkElementAddress("P100", 0, 8, 1, 0, &text), 0);
    EXPECT_EQ(text, "");
}

TEST(TagChoiceApp, TheApplicationsProjectIsUsed)
{
    test::TempDir dir;
    test::ScriptedMessageSink sink;
    CVantrelApp app((dir.Path() / "vantrel").string());
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "LAMP";
    tag->m_dataType = TagDataType::Bit;
    tag->m_compiledIndex = 4;
    app.GetProjectData().InsertTag(2, 0, std::move(tag), true);
    // Clears the mark after the tag is set up, so that the check further down sees a change made
    // by the calls under test.
    app.SetProjectModified(false);

    // The result is the compiled index 4, not the tag's position 0 in its list.
    EXPECT_EQ(FindTagNumberByName(3, "LAMP"), 4);
    test::FakeChoiceBox combo(true);
    EXPECT_EQ(FillTagCombo(&combo, 2, true, false, false, true, nullptr), 1);
    std::string name = "LAMP";
    EXPECT_EQ(ResolveTagSelection(&combo, name, 4, true, nullptr, nullptr, true), 0);
    EXPECT_EQ(combo.Selected(), 0);
    std::string field = "#NONE";
    // Moving the field from #NONE to LAMP enters 9 in the tag's usage list and marks the project
    // as modified.
    EXPECT_EQ(UpdateTagUsage(field, "LAMP", 9, false, true, true, false), 1);
    EXPECT_EQ(app.GetProjectData().FindTagByName("LAMP")->m_usage, std::vector<uint16_t>{9});
    EXPECT_TRUE(app.IsProjectModified());
    std::vector<std::string> lines;
    BuildValueTextList(lines, "NOBODY", false, false);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(sink.Messages().empty());
}
