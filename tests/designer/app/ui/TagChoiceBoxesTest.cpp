/*
 * Fills a Qt combo box and a list widget with a project's tags through the choice box adapters,
 * then checks texts, selection and messages. The adapters take and return code page 1252 bytes,
 * while the widgets hold Unicode, so a name with an accented letter is checked on both sides. The
 * fixture supplies the string table, the model context and two bit tags, and collects messages in
 * a scripted sink.
 */
#include "designer/app/ui/QtChoiceBoxes.h"

#include <memory>
#include <string>

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

namespace {

class TagChoiceBoxesTest : public ::testing::Test {
protected:
    TagChoiceBoxesTest()
    {
        m_texts.Set(33018, "33018 %s");
        m_texts.Set(502, "<no address>");
        SetResourceTable(&m_texts);
        SetModelContext(&m_context);
        // A bit tag with a code-page 1252 letter (0xC4, A with diaeresis) and a plain one.
        AddBit("PUMP");
        AddBit("\xC4RGER");
        // The inserts above belong to the set-up, so the project starts each test as unmodified.
        m_context.SetProjectModified(false);
    }
    // Both globals point at members of this fixture and must be cleared before those members are
    // destroyed.
    ~TagChoiceBoxesTest() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    // Names come in byte order, so each one goes to the end of the bit list.
    void AddBit(const std::string& name)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = TagDataType::Bit;
        m_project.InsertTag(2, m_project.CountTags(2), std::move(tag), true);
    }

    platform::StringTable m_texts;
    ModelContext m_context;
    CProjectData m_project;
    test::ScriptedMessageSink m_sink;
};

}  // namespace

TEST_F(TagChoiceBoxesTest, AComboShowsTheTagsAndSelectsByName)
{
    QComboBox combo;
    QtComboChoiceBox box(combo);
    box.AddEntry(kNoTagName);
    // Returns the number of tags added, 2, while the combo holds 3 rows because #NONE was put in
    // by hand beforehand.
    EXPECT_EQ(FillTagCombo(m_project, &box, 2, true, true, true, true, nullptr), 2);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("#NONE"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("PUMP    Bit"));
    EXPECT_EQ(combo.itemText(2), QString::fromUtf8("\xC3\x84RGER    Bit"));
    EXPECT_EQ(box.GetEntryText(2), "\xC4RGER    Bit");
    EXPECT_EQ(box.FindExact("\xC4RGER    Bit"), 2);
    // The search compares case, so the lower-case form finds nothing.
    EXPECT_EQ(box.FindExact("pump    Bit"), -1);

    std::string name = "\xC4RGER";
    EXPECT_EQ(ResolveTagSelection(m_project, &box, name, TagDataType::Bit, true, nullptr, nullptr, true), 1);
    // ÄRGER is the second tag, but #NONE occupies row 0, which puts it in row 2.
    EXPECT_EQ(combo.currentIndex(), 2);

    name = "GONE";
    // An unknown name returns -1, drops the earlier selection and reports text 33018 with the name
    // in place of %s.
    EXPECT_EQ(ResolveTagSelection(m_project, &box, name, 5, true, nullptr, nullptr, false), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{"33018 GONE"});
    // Row 7 doesn't exist; Select returns -1 and the combo stays without a selection.
    EXPECT_EQ(box.Select(7), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(TagChoiceBoxesTest, AListBoxTakesTheTabFormAndTheAddressLines)
{
    QListWidget list;
    QtListChoiceBox box(list);
    // With no combo given, the tags go to the list box, with a tab between name and type in place
    // of the spaces.
    EXPECT_EQ(FillTagCombo(m_project, nullptr, 2, true, false, false, true, &box), 2);
    EXPECT_EQ(box.GetEntryText(0), "PUMP\tBit");
    int index = 0;
    // One step forward from row 0 reaches row 1, and the widget's current row moves with it.
    EXPECT_EQ(StepListSelection(box, index, true), 1);
    EXPECT_EQ(list.currentRow(), 1);

    FillValueTextList(m_project, list, "PUMP", false, false);
    // The two tag lines are replaced, not added to. PUMP was created without an address, so text
    // 502 is the single line.
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("<no address>"));
}
