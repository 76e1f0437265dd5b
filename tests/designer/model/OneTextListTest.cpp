/*
 * Checks how a list of numbered texts is searched, extended, shortened and matched to another
 * list. Usable numbers run from 0 to 0xFFFE, and 0xFFFF stands for none. The fixture installs a
 * string table and a model context before the list functions run and takes them out afterwards;
 * the context remembers whether the project was changed, and the sink collects the messages.
 */
#include <gtest/gtest.h>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/TextListOperations.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

namespace {

// Keeps the given order and duplicate numbers. The texts come as plain pairs because a unique_ptr
// could not be moved out of an initializer list, whose elements are const.
TextList ListOf(std::initializer_list<std::pair<int, const char*>> texts)
{
    TextList list;
    for (const auto& [number, text] : texts)
        list.push_back(std::make_unique<COneText>(text, number, 0));
    return list;
}

std::vector<int> NumbersOf(const TextList& list)
{
    std::vector<int> numbers;
    for (const auto& text : list)
        numbers.push_back(text->m_number);
    return numbers;
}

class TextListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(400, "To many texts defined.");
        SetResourceTable(&m_texts);
        SetModelContext(&m_context);
    }
    void TearDown() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    // Every number 0 to 0xFFFE in use.
    static TextList FullList()
    {
        TextList list;
        list.reserve(0xFFFF);
        for (int number = 0; number <= 0xFFFE; ++number)
            list.push_back(std::make_unique<COneText>("", number, 0));
        return list;
    }

    platform::StringTable m_texts;
    ModelContext m_context;
    test::ScriptedMessageSink m_sink;
};

}  // namespace

TEST_F(TextListTest, NextFreeNumberSearchesOnAndWraps)
{
    // From 0 the search passes 0 and 1 and stops at 2. A free start number is returned itself, so
    // 4 gives 4, while the used 3 moves on to 4.
    const TextList list = ListOf({{0, ""}, {1, ""}, {3, ""}});
    EXPECT_EQ(NextFreeTextNumber(list, 0), 2);
    EXPECT_EQ(NextFreeTextNumber(list, 4), 4);
    EXPECT_EQ(NextFreeTextNumber(list, 3), 4);
    // 0xFFFE is the last usable number, so the search goes on at 0; that is used here, which
    // leaves 1.
    const TextList top = ListOf({{0xFFFE, ""}, {0, ""}});
    EXPECT_EQ(NextFreeTextNumber(top, 0xFFFE), 1);
    const TextList onlyTop = ListOf({{0xFFFE, ""}});
    EXPECT_EQ(NextFreeTextNumber(onlyTop, 0xFFFE), 0);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(TextListTest, NextFreeNumberFromNoneOrAFullListIsNone)
{
    EXPECT_EQ(NextFreeTextNumber(TextList(), 0xFFFF), 0xFFFF);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "To many texts defined.");
    EXPECT_EQ(NextFreeTextNumber(FullList(), 17), 0xFFFF);
    EXPECT_EQ(m_sink.Messages().size(), 2u);
}

TEST_F(TextListTest, FindTakesTheFirstTextOfTheNumber)
{
    const TextList list = ListOf({{4, "four"}, {9, "nine"}, {9, "second nine"}});
    int index = -1;
    std::string text;
    EXPECT_EQ(FindTextByNumber(9, list, &index, &text), list[1].get());
    EXPECT_EQ(index, 1);
    EXPECT_EQ(text, "nine");
    // The stale text shows that a failed search overwrites both outputs. It sets the index to 0,
    // which is also a valid position, so the returned pointer has to tell whether a text was
    // found.
    text = "stale";
    EXPECT_EQ(FindTextByNumber(5, list, &index, &text), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(FindTextByNumber(0, TextList(), &index, &text), nullptr);
    EXPECT_EQ(index, 0);
}

TEST_F(TextListTest, AddReplacesInPlaceOrAppends)
{
    TextList list = ListOf({{4, "four"}, {9, "nine"}});
    int index = -1;
    COneText* text = nullptr;
    // A used number gives 0 although the text and its character set are replaced; 1 means that a
    // text was appended.
    EXPECT_EQ(AddTextToList(4, "FOUR", 2, list, 0, &index, &text), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(text, list[0].get());
    EXPECT_EQ(list[0]->m_text, "FOUR");
    EXPECT_EQ(list[0]->m_charset, 2);
    EXPECT_TRUE(m_context.IsProjectModified());

    EXPECT_EQ(AddTextToList(2, "two", 1, list, 0, &index, &text), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(NumbersOf(list), (std::vector<int>{4, 9, 2}));
    // -1 asks for a free number, searched from the start argument: 4, 9 and 2 are used, so 3 is
    // taken as it is.
    EXPECT_EQ(AddTextToList(-1, "free", 0, list, 3, &index, &text), 1);
    EXPECT_EQ(text->m_number, 3);
    EXPECT_EQ(index, 3);
}

TEST_F(TextListTest, AddNeverNumbersATextNone)
{
    TextList list = FullList();
    COneText* text = list[0].get();
    EXPECT_EQ(AddTextToList(-1, "more", 0, list, 0, nullptr, &text), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(list.size(), 0xFFFFu);
    EXPECT_FALSE(m_context.IsProjectModified());
    EXPECT_EQ(m_sink.Messages().size(), 1u);

    TextList small;
    EXPECT_EQ(AddTextToList(0xFFFF, "none", 0, small, 0), 0);
    EXPECT_EQ(AddTextToList(-7, "bad", 0, small, 0), 0);
    EXPECT_TRUE(small.empty());
}

TEST_F(TextListTest, TextNumberComparesExactly)
{
    TextList list = ListOf({{0, "Start"}, {1, "Stop"}});
    bool added = true;
    EXPECT_EQ(GetTextNumber("Start", list, false, &added), 0);
    EXPECT_FALSE(added);
    EXPECT_EQ(GetTextNumber("start", list, false, &added), -1);
    EXPECT_FALSE(m_context.IsProjectModified());
    // "start" differs from "Start" in case, so it is added as a new text under 2, the first number
    // free after 0 and 1.
    EXPECT_EQ(GetTextNumber("start", list, true, &added), 2);
    EXPECT_TRUE(added);
    EXPECT_EQ(list.back()->m_text, "start");
    EXPECT_EQ(list.back()->m_charset, 0);
    EXPECT_TRUE(m_context.IsProjectModified());

    TextList full = FullList();
    EXPECT_EQ(GetTextNumber("new", full, true, &added), -1);
    EXPECT_FALSE(added);
}

TEST_F(TextListTest, DeleteRemovesTheFirstTextOfTheNumber)
{
    TextList list = ListOf({{4, "a"}, {9, "b"}, {4, "c"}});
    EXPECT_EQ(DeleteTextByNumber(7, list), 0);
    EXPECT_FALSE(m_context.IsProjectModified());
    EXPECT_EQ(DeleteTextByNumber(4, list), 1);
    EXPECT_TRUE(m_context.IsProjectModified());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_text, "b");
    EXPECT_EQ(list[1]->m_text, "c");
}

TEST_F(TextListTest, AlignAppendsMissingNumbersThenDeletesSurplusOnes)
{
    const TextList reference = ListOf({{5, "x"}, {1, "y"}, {8, "z"}});
    TextList list = ListOf({{8, "acht"}, {3, "drei"}, {1, "eins"}});
    EXPECT_TRUE(AlignTextNumbers(reference, list));
    // The missing 5 is appended with an empty text, and 3 goes because the reference lacks it. The
    // list keeps its own order instead of taking over 5, 1, 8, and a second run finds nothing to
    // change and returns false.
    EXPECT_EQ(NumbersOf(list), (std::vector<int>{8, 1, 5}));
    EXPECT_EQ(list[0]->m_text, "acht");
    EXPECT_EQ(list[2]->m_text, "");
    EXPECT_FALSE(AlignTextNumbers(reference, list));
}
