/*
 * Checks the helpers around the numbered text lists: counting lines, bringing one list's numbers
 * in step with another's, finding the list and captions of a text kind, and building a tag's
 * preview with its unit text. ListOf builds the lists, and the fixture supplies resource texts, a
 * model context and tags. The last test runs the project overloads, which take lists and tags from
 * a CProjectData.
 */
#include <gtest/gtest.h>

#include "designer/app/TextLists.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneTagInfo.h"
#include "platform/StringTable.h"

namespace {

// Gives each text the charset 3, so that entries added by the code under test can be told apart by
// their charset 0.
TextList ListOf(std::initializer_list<std::pair<int, const char*>> texts)
{
    TextList list;
    for (const auto& [number, text] : texts)
        list.push_back(std::make_unique<COneText>(text, number, 3));
    return list;
}

std::vector<int> NumbersOf(const TextList& list)
{
    std::vector<int> numbers;
    for (const auto& text : list)
        numbers.push_back(text->m_number);
    return numbers;
}

class TextListsTest : public ::testing::Test {
protected:
    // The resource table and the model context are installed as global pointers to members of the
    // fixture. Both have to be in place before a helper looks up a text or marks the project
    // modified.
    void SetUp() override
    {
        m_texts.Set(33108, "<unknown tag>");
        m_texts.Set(121, "Standard texts");
        m_texts.Set(122, "Help texts");
        m_texts.Set(123, "Error texts");
        m_texts.Set(170, "List of standard texts");
        m_texts.Set(171, "List of help texts");
        m_texts.Set(172, "List of error texts");
        SetResourceTable(&m_texts);
        SetModelContext(&m_context);
    }
    // Takes the global pointers back before the members they point to are destroyed.
    void TearDown() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    // A signed byte tag of five digits, two of them decimals: sample "-888.88".
    void AddTag(const std::string& name, int unitText)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = TagDataType::Byte;
        tag->m_format = TagFormat::SignedDecimal;
        tag->m_decimals1 = 2;
        tag->m_digits1 = 5;
        tag->m_unitText1 = unitText;
        // Appends without sorting, so a test has to add its tags in name order.
        m_tags[0].push_back(std::move(tag));
    }

    platform::StringTable m_texts;
    ModelContext m_context;
    TagLists m_tags;
};

}  // namespace

TEST_F(TextListsTest, CountTextLinesCountsLineFeeds)
{
    // Number 1 occurs twice to show that the first entry is used. Its text has two line feeds and
    // so counts 3 lines, the empty one behind the last feed included; an empty text counts 1.
    const TextList list = ListOf({{1, "x\r\ny\r\n"}, {2, ""}, {3, "one line"}, {4, "a\nb"}, {1, "later"}});
    struct Case {
        int number;
        int lines;
        const char* text;
    };
    for (const Case& c : {Case{1, 3, "x\r\ny\r\n"}, Case{2, 1, ""}, Case{3, 1, "one line"}, Case{4, 2, "a\nb"},
                          Case{9, -1, ""}}) {
        // An unknown number gives -1 and must also clear the text, which the old content here
        // would reveal.
        std::string text = "stale";
        EXPECT_EQ(CountTextLines(c.number, list, &text), c.lines) << c.number;
        EXPECT_EQ(text, c.text) << c.number;
    }
    EXPECT_EQ(CountTextLines(1, list, nullptr), 3);
}

TEST_F(TextListsTest, SyncNumberListOfAllNumbers)
{
    const TextList reference = ListOf({{5, "a"}, {1, "b"}, {8, "c"}});
    TextList list = ListOf({{8, "acht"}, {3, "drei"}, {1, "eins"}});
    // Number 3 is missing from the reference and is dropped, 8 and 1 keep their places and texts,
    // and 5 is appended with an empty text. The list is not brought into the order of the
    // reference.
    EXPECT_EQ(SyncNumberList(reference, list, -1, false), 1);
    EXPECT_EQ(NumbersOf(list), (std::vector<int>{8, 1, 5}));
    EXPECT_EQ(list[2]->m_text, "");
    EXPECT_EQ(list[2]->m_charset, 0);
    EXPECT_EQ(list[0]->m_text, "acht");
    // A list already in step stays as it is, and the result is still 1, so for all numbers (-1)
    // the result does not tell whether something changed.
    EXPECT_EQ(SyncNumberList(reference, list, -1, true), 1);
    EXPECT_EQ(NumbersOf(list), (std::vector<int>{8, 1, 5}));
    TextList empty;
    EXPECT_EQ(SyncNumberList(TextList(), empty, -1, false), 1);
    EXPECT_TRUE(empty.empty());
}

TEST_F(TextListsTest, SyncNumberListOfOneNumber)
{
    const TextList reference;
    TextList list = ListOf({{4, "vier"}});
    // For a single number the result does tell: 0 when the number is already there, 1 when it was
    // added. The reference is empty, yet 6 is added, so it has no say in this mode.
    EXPECT_EQ(SyncNumberList(reference, list, 4, false), 0);
    EXPECT_EQ(SyncNumberList(reference, list, 6, false), 1);
    EXPECT_EQ(NumbersOf(list), (std::vector<int>{4, 6}));
    EXPECT_EQ(list[1]->m_text, "");
    // With the last flag on, the number is removed instead. A second try finds nothing and gives
    // 0.
    EXPECT_EQ(SyncNumberList(reference, list, 4, true), 1);
    EXPECT_TRUE(m_context.IsProjectModified());
    EXPECT_EQ(SyncNumberList(reference, list, 4, true), 0);
    EXPECT_EQ(NumbersOf(list), (std::vector<int>{6}));
}

TEST_F(TextListsTest, TextKindTableTakesAnyOtherKindAsStandard)
{
    TextListSet lists;
    struct Case {
        int kind;
        size_t list;
        const char* caption;
        const char* name;
    };
    // Kinds 7 and -1 fall back to list 0, so a bad kind still hands out a usable list.
    for (const Case& c : {Case{0, 0, "List of standard texts", "Standard texts"},
                          Case{1, 1, "List of help texts", "Help texts"},
                          Case{2, 2, "List of error texts", "Error texts"},
                          Case{7, 0, "List of standard texts", "Standard texts"},
                          Case{-1, 0, "List of standard texts", "Standard texts"}}) {
        TextList* list = nullptr;
        std::string caption;
        std::string name;
        GetTextKindTable(c.kind, lists, &list, &caption, &name);
        EXPECT_EQ(list, &lists[c.list]) << c.kind;
        EXPECT_EQ(caption, c.caption) << c.kind;
        EXPECT_EQ(name, c.name) << c.kind;
    }
    TextList* list = nullptr;
    // Caption and name may be left out.
    GetTextKindTable(2, lists, &list);
    EXPECT_EQ(list, &lists[2]);
}

TEST_F(TextListsTest, TagPreviewCombinesSampleAndUnitByMode)
{
    const TextList texts = ListOf({{4, "0123456789abcdefghijKLMNOPQRSTUVWX"}, {5, "mm\r\nsecond line"}});
    AddTag("bare", 9);  // the lists are sorted by name
    AddTag("level", 4);
    AddTag("speed", 5);
    // The tag name ends at the first blank, so a list entry can be passed as it stands. In mode 1
    // the unit follows the sample and is cut to 20 characters, here after "j".
    EXPECT_EQ(GetTagTextPreview(m_tags, texts, "level Word 3", 1), "-888.88 0123456789abcdefghij");
    EXPECT_EQ(GetTagTextPreview(m_tags, texts, "speed", 1), "-888.88 mm");
    // Mode 2 puts the unit on a line above the sample. Both modes take just the first line of the
    // unit text, without its carriage return; modes 0 and 3 show the sample alone.
    EXPECT_EQ(GetTagTextPreview(m_tags, texts, "speed", 2), "mm\n-888.88");
    EXPECT_EQ(GetTagTextPreview(m_tags, texts, "speed", 0), "-888.88");
    EXPECT_EQ(GetTagTextPreview(m_tags, texts, "speed", 3), "-888.88");
    // Unit text 9 does not exist. The separating blank stays, so the preview ends with it.
    EXPECT_EQ(GetTagTextPreview(m_tags, texts, "bare", 1), "-888.88 ");
}

TEST_F(TextListsTest, TagPreviewOfAnUnknownTag)
{
    AddTag("level", 4);
    for (int mode : {0, 1, 2})
        EXPECT_EQ(GetTagTextPreview(m_tags, TextList(), "Level", mode), "<unknown tag>");
    EXPECT_EQ(GetTagTextPreview(m_tags, TextList(), "", 1), "<unknown tag>");
}

TEST_F(TextListsTest, TheOpenProjectsListsAndTags)
{
    CProjectData project;
    project.m_textLists[0].push_back(std::make_unique<COneText>("kg", 2, 0));
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "mass";
    tag->m_dataType = TagDataType::Word;
    tag->m_format = TagFormat::UnsignedDecimal;
    tag->m_digits1 = 3;
    tag->m_unitText1 = 2;
    project.m_tagLists[0].push_back(std::move(tag));
    TextList* list = nullptr;
    std::string caption;
    GetTextKindTable(1, project, &list, &caption);
    EXPECT_EQ(list, &project.m_textLists[1]);
    EXPECT_EQ(caption, "List of help texts");
    // Three unsigned digits without decimals give the sample "888", and unit text 2 comes from the
    // project's list 0.
    EXPECT_EQ(GetTagTextPreview(project, "mass", 2), "kg\n888");
}
