/*
 * Checks how a document ties its objects to the project: registering its mask with the tags,
 * blocks and archives it uses, reporting and erasing deleted names, gathering pictures and texts,
 * searching, renaming and finding diagrams and recipes. The fixture lists the mask first, because
 * uses are stored under its mask number, and keeps plain pointers to the project's entries so that
 * tests can read their use lists. A test fills property records by hand, runs one document method
 * and compares the use lists, reports or changed fields.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <functional>

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"

namespace {

using test::EnglishTexts;

// A listed mask and a project with the tag Motor, the data blocks Recipes (type 13) and
// Alarms (type 1) and the curve archive block Trend.
class ReferenceMask : public test::EditorFixture {
protected:
    ReferenceMask()
    {
        // Not fatal, since GoogleTest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(texts.Loaded());
        project.AddMask("main.msk");
        // The path has to match the entry just added; otherwise the document has no mask number to
        // register uses under.
        doc.SetPathName("/project/main.msk");
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = "Motor";
        tag->m_dataType = TagDataType::Bit;
        // Taken before the move below. The project owns the tag; this pointer stays good because
        // moving a unique_ptr does not move what it points to.
        motor = tag.get();
        project.m_tagLists[2].push_back(std::move(tag));
        recipes = AddBlock("Recipes", 13);
        alarms = AddBlock("Alarms", 1);
        auto graph = std::make_unique<CGraphBlock>();
        graph->m_name = "Trend";
        trend = graph.get();
        project.m_graphBlocks.push_back(std::move(graph));
    }

    // The project owns the block. The returned pointer survives later additions, since only the
    // owning pointers move when the vector grows.
    COneBlockInfo* AddBlock(const std::string& name, int type)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        COneBlockInfo* added = block.get();
        project.m_blocks.push_back(std::move(block));
        return added;
    }

    // Runs the collection over the project's own blocks and archives. The result is the number of
    // references erased, which stays 0 unless a list of removed names is given.
    int Collect(std::vector<std::string>* report = nullptr, std::vector<std::string>* pictures = nullptr,
                const std::vector<std::string>* removed = nullptr)
    {
        return doc.CollectReferences(project.m_blocks, project.m_graphBlocks, report, pictures, removed);
    }

    EnglishTexts texts;
    COneTagInfo* motor = nullptr;
    COneBlockInfo* recipes = nullptr;
    COneBlockInfo* alarms = nullptr;
    CGraphBlock* trend = nullptr;
};

struct PlaceCase {
    const char* name;
    int kind;
    // Fills in the property record of the object just added, so one test body serves each kind of
    // record.
    std::function<void(CVfDynamicObject&)> place;
    size_t tagUses;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }


class TagPlaces : public ReferenceMask, public ::testing::WithParamInterface<PlaceCase> {};

// Uses are not merged: an object that names the tag in three places leaves three equal entries,
// each holding this mask's number.
TEST_P(TagPlaces, EachUseRegistersTheMaskOnce)
{
    CDrawObj* object = Add(GetParam().kind);
    ASSERT_NE(object, nullptr);
    GetParam().place(*object->PropertiesAs<CVfDynamicObject>());
    EXPECT_EQ(Collect(), 0);
    EXPECT_EQ(motor->m_usage.size(), GetParam().tagUses);
    for (uint16_t use : motor->m_usage)
        EXPECT_EQ(use, doc.GetMaskNumber());
}

// Adapts a setter for one record type to the common base type that the case table stores. The cast
// is not checked, so the kind in the case must be the one whose record is R.
template <class R>
std::function<void(CVfDynamicObject&)> On(std::function<void(R&)> set)
{
    // The setter is captured by value because the returned function outlives the parameter.
    return [set](CVfDynamicObject& r) { set(static_cast<R&>(r)); };
}

// A name counts only where its record makes use of it: optional tags need their flag bit, while
// names in plain tag fields count at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagPlaces,
    ::testing::Values(
        PlaceCase{"ButtonTag", 10, On<CVfBtn>([](CVfBtn& r) { r.m_tag = "Motor"; }), 1},
        PlaceCase{"DisableTagWithItsBit", 10,
                  On<CVfBtn>([](CVfBtn& r) {
                      // Bit 1 switches the disable tag on; the hide tag has bit 2.
                      r.m_disable.m_disableTag = "Motor";
                      r.m_disable.m_flags = 1;
                  }),
                  1},
        PlaceCase{"DisableTagWithoutItsBit", 10,
                  On<CVfBtn>([](CVfBtn& r) {
                      // Both names are filled in but neither bit is set, so leftover names
                      // register nothing.
                      r.m_disable.m_disableTag = "Motor";
                      r.m_disable.m_hideTag = "Motor";
                      r.m_disable.m_flags = 0;
                  }),
                  0},
        PlaceCase{"HideTagWithItsBit", 21,
                  On<CVfDynamicObject>([](CVfDynamicObject& r) {
                      r.m_disable.m_hideTag = "Motor";
                      r.m_disable.m_flags = 2;
                  }),
                  1},
        PlaceCase{"BargraphTagAndBothConditionTags", 15,
                  On<CVfBargraph>([](CVfBargraph& r) {
                      // One use for the bargraph's own tag and one for each condition tag, since
                      // flags 3 sets both bits: 3 in all.
                      r.m_tagName = "Motor";
                      r.m_disable.m_disableTag = "Motor";
                      r.m_disable.m_hideTag = "Motor";
                      r.m_disable.m_flags = 3;
                  }),
                  3},
        PlaceCase{"CurveLimitsCurvesAndRulers", 16,
                  On<CVfCurveDiagram>([](CVfCurveDiagram& r) {
                      // Option value 3 makes both limit tags count. Together with the curve's name
                      // and the entry at position 4 that gives 4 uses.
                      r.m_optionByte = 3;
                      r.m_text1 = "Motor";
                      r.m_text3 = "Motor";
                      r.m_states.at(0)->m_name = "Motor";
                      r.m_curveTags2.at(4) = "Motor";
                  }),
                  4},
        PlaceCase{"CurveLimitTagsWithoutTheirBits", 16,
                  On<CVfCurveDiagram>([](CVfCurveDiagram& r) {
                      r.m_optionByte = 0;
                      r.m_text1 = "Motor";
                      r.m_text3 = "Motor";
                  }),
                  0},
        PlaceCase{"RecipeRecordTagAndTags", 17,
                  On<CVfRecipe>([](CVfRecipe& r) {
                      // The record tag and the two Motor entries make 3; the entry #NONE and the
                      // empty one are skipped.
                      r.m_recordTag = "Motor";
                      r.m_tagNames = {"Motor", "#NONE", "", "Motor"};
                  }),
                  3},
        PlaceCase{"MaskChangeOwnsNoTag", 9, On<CVfDynamicObject>([](CVfDynamicObject&) {}), 0}),
    test::CaseName);

// A block gets the mask once per use, so the recipe and the text display leave two entries on
// Recipes. The names Missing and the empty one resolve to nothing and cause no erasure.
TEST_F(ReferenceMask, BlocksOfEveryKindOfPlaceGetTheMask)
{
    Add(ObjectKind::Recipe)->PropertiesAs<CVfRecipe>()->m_dataBlockName = "Recipes";
    Add(ObjectKind::TextDisplay)->PropertiesAs<CVfTextDisplay>()->m_dataBlockName = "Recipes";
    // Type 0 is tried first, then 1.
    Add(ObjectKind::ErrorWindow)->PropertiesAs<CVfErrWindow>()->m_blockNames = {"Alarms", "Missing", ""};
    // Written in lower case although the archive is called Trend, so this lookup ignores letter
    // case, unlike the one for tags.
    Add(ObjectKind::CurveDiagram)->PropertiesAs<CVfCurveDiagram>()->m_archiveName = "trend";
    EXPECT_EQ(Collect(), 0);
    const uint16_t mask = doc.GetMaskNumber();
    EXPECT_EQ(recipes->m_maskUses, (std::vector<uint16_t>{mask, mask}));
    EXPECT_EQ(alarms->m_maskUses, (std::vector<uint16_t>{mask}));
    EXPECT_EQ(trend->m_wordList, (std::vector<uint16_t>{mask}));
}

// A name is erased only when it is in the list of removed names. The erased field is empty
// afterwards, so a second run finds nothing to report and returns 0.
TEST_F(ReferenceMask, ADeletedTagIsReportedWithItsObjectAndErasedOnce)
{
    CDrawObj* button = Add(ObjectKind::Button);
    button->PropertiesAs<CVfBtn>()->m_tag = "Pump";
    // Cleared because the erasure itself has to mark the document modified.
    doc.SetModified(false);
    const std::vector<std::string> removed{"Pump"};
    std::vector<std::string> report;
    EXPECT_EQ(Collect(&report, nullptr, &removed), 1);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("Pump"), std::string::npos);
    EXPECT_NE(report[0].find(GetObjectTypeText(ObjectKind::Button)), std::string::npos);
    EXPECT_EQ(button->PropertiesAs<CVfBtn>()->m_tag, "");
    EXPECT_TRUE(doc.IsModified());
    report.clear();
    EXPECT_EQ(Collect(&report, nullptr, &removed), 0);
    EXPECT_TRUE(report.empty());
}

// The report warns about the name, but without a list of removed names the field stays as it is
// and the document stays unmodified.
TEST_F(ReferenceMask, AnUnknownTagThatIsNotBeingRemovedIsReportedAndKept)
{
    // Another letter case: the lookup is exact, so the name does not resolve.
    Add(ObjectKind::Button)->PropertiesAs<CVfBtn>()->m_tag = "motor";
    doc.SetModified(false);
    std::vector<std::string> report;
    EXPECT_EQ(Collect(&report), 0);
    EXPECT_EQ(report.size(), 1u);
    EXPECT_EQ(doc.Objects()[0]->PropertiesAs<CVfBtn>()->m_tag, "motor");
    EXPECT_FALSE(doc.IsModified());
}

// With index -1 and no object there is nothing to describe, so the report uses text 33018 with the
// name only. A return of 0 means that the name was not erased.
TEST_F(ReferenceMask, RegisterTagUseWithoutAnObjectReportsTheNameAlone)
{
    std::string name = "Pump";
    std::vector<std::string> report;
    EXPECT_EQ(doc.RegisterTagUse(name, doc.GetMaskNumber(), &report, -1, nullptr), 0);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0], FormatResString(33018, {std::string("Pump")}));
}

// Names are lowered before they are compared, so Valve.BMP and valve.bmp become one entry, at the
// place of the first. A button's state names count as pictures only while its display mode is
// Bitmaps.
TEST_F(ReferenceMask, PicturesAreCollectedInLowerCaseOnceAndOnlyFromPictureStates)
{
    auto* bitmap = Add(ObjectKind::Bitmap)->PropertiesAs<CVfBitmap>();
    bitmap->m_states.at(0)->m_name = "Valve.BMP";
    auto* button = Add(ObjectKind::Button)->PropertiesAs<CVfBtn>();
    button->m_displayMode = DisplayMode::Bitmaps;
    button->m_states.at(0)->m_name = "valve.bmp";
    button->m_states.at(1)->m_name = "Open.pcx";
    auto* colours = Add(ObjectKind::Button)->PropertiesAs<CVfBtn>();
    colours->m_displayMode = DisplayMode::Colors;
    // Looks like a picture name, but in Colors mode the states show no pictures, so it must be
    // left out.
    colours->m_states.at(0)->m_name = "ignored.bmp";
    std::vector<std::string> pictures;
    Collect(nullptr, &pictures);
    EXPECT_EQ(pictures, (std::vector<std::string>{"valve.bmp", "open.pcx"}));
    std::vector<std::string> alone;
    // The separate method must give the same list in the same order as the full collection.
    doc.CollectPictureNames(alone);
    EXPECT_EQ(alone, pictures);
    EXPECT_TRUE(motor->m_usage.empty());
}

// Each used text number sets a flag in a table of 65536 entries. The numbers 0 and 65535 are
// skipped, and so are the states of a button that shows bitmaps, which is why 9 stays unmarked.
TEST_F(ReferenceMask, TextNumbersZeroAndTheLastAreNeverMarked)
{
    auto* text = Add(ObjectKind::Text)->PropertiesAs<CVfText>();
    text->m_states.at(0)->m_value = 5;
    auto* button = Add(ObjectKind::Button)->PropertiesAs<CVfBtn>();
    button->m_states.at(0)->m_value = 0;
    button->m_states.at(1)->m_value = 65535;
    auto* pictures = Add(ObjectKind::Button)->PropertiesAs<CVfBtn>();
    pictures->m_displayMode = DisplayMode::Bitmaps;
    pictures->m_states.at(0)->m_value = 9;
    auto* help = Add(ObjectKind::HelpButton)->PropertiesAs<CVfHelpBtn>();
    // A help button feeds both tables: its help text 7 goes to the help texts and its state value
    // 8 to the ordinary ones.
    help->m_helpText = 7;
    help->m_states.at(0)->m_value = 8;
    // This local hides the fixture member of the same name for the rest of the test.
    std::vector<uint8_t> texts;
    std::vector<uint8_t> helpTexts;
    doc.MarkUsedTexts(texts, helpTexts);
    // Fatal, because the loop below indexes the whole range of 16-bit numbers.
    ASSERT_EQ(texts.size(), 65536u);
    std::vector<int> marked;
    for (int i = 0; i < 65536; ++i)
        if (texts[static_cast<size_t>(i)])
            marked.push_back(i);
    EXPECT_EQ(marked, (std::vector<int>{5, 8}));
    EXPECT_EQ(helpTexts[7], 1);
    // Exactly one flag in the whole table, so no ordinary text number slipped into the help texts.
    EXPECT_EQ(std::count(helpTexts.begin(), helpTexts.end(), 1), 1);
}

struct SearchCase {
    const char* name;
    std::string text;
    bool exact;
    std::vector<std::string> found;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }


class ButtonSearch : public ReferenceMask, public ::testing::WithParamInterface<SearchCase> {};

// Hits come back in list order, each with the mask's file name, a position text and the tag as it
// is written in the object, not as it was searched for.
TEST_P(ButtonSearch, FindsTheTagsThatMatch)
{
    for (const char* tag : {"Motor", "MOTOR2", "Pump"})
        Add(ObjectKind::Button)->PropertiesAs<CVfBtn>()->m_tag = tag;
    // An object of another kind, which must add no hit.
    Add(ObjectKind::Switch);
    std::vector<COneSearchHit> hits;
    doc.SearchObjects(ObjectKind::Button, GetParam().text, GetParam().exact, hits);
    std::vector<std::string> found;
    for (const COneSearchHit& hit : hits) {
        EXPECT_EQ(hit.maskName, "main.msk");
        EXPECT_FALSE(hit.position.empty());
        found.push_back(hit.text);
    }
    EXPECT_EQ(found, GetParam().found);
}

// Both modes ignore letter case. A plain search accepts a part, so moto finds Motor and MOTOR2; an
// exact one compares the whole tag, so motor finds Motor but not MOTOR2, and moto finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonSearch,
                         ::testing::Values(SearchCase{"PartInAnyCase", "moto", false, {"Motor", "MOTOR2"}},
                                           SearchCase{"UpperCasePart", "MOT", false, {"Motor", "MOTOR2"}},
                                           SearchCase{"ExactInAnyCase", "motor", true, {"Motor"}},
                                           SearchCase{"ExactPartFindsNothing", "moto", true, {}}),
                         test::CaseName);

// The new path has no directory entry. The button's tag would match, so the empty result comes
// from the mask not being listed.
TEST_F(ReferenceMask, AnUnlistedMaskIsNotSearched)
{
    doc.SetPathName("/project/other.msk");
    Add(ObjectKind::Button)->PropertiesAs<CVfBtn>()->m_tag = "Motor";
    std::vector<COneSearchHit> hits;
    doc.SearchObjects(ObjectKind::Button, "motor", false, hits);
    EXPECT_TRUE(hits.empty());
}

// A rectangle has no text to compare with, so the search text does not filter it out and both are
// returned.
TEST_F(ReferenceMask, ObjectsWithoutACandidateAreAllHits)
{
    Add(ObjectKind::Rectangle);
    Add(ObjectKind::Rectangle);
    std::vector<COneSearchHit> hits;
    doc.SearchObjects(ObjectKind::Rectangle, "anything", false, hits);
    EXPECT_EQ(hits.size(), 2u);
}

// Renaming follows the same idea of use as collecting: a field that currently holds no active tag
// keeps its old name, even when the text is equal.
TEST_F(ReferenceMask, RenamingATagReachesEveryTagFieldButNotOtherNames)
{
    auto* button = Add(ObjectKind::Button)->PropertiesAs<CVfBtn>();
    button->m_tag = "Motor";
    button->m_disable.m_disableTag = "Motor";
    button->m_disable.m_hideTag = "Motor";
    auto* bar = Add(ObjectKind::Bargraph)->PropertiesAs<CVfBargraph>();
    // Two bits for each mark: the first mark has source 2 and the second source 1, which makes 6.
    // Only source 2 takes its value from a tag, so the first name changes and the second stays.
    bar->m_markSources = 2 | (1 << 2);
    bar->m_markTag1 = "Motor";
    bar->m_markTag2 = "Motor";
    auto* curve = Add(ObjectKind::CurveDiagram)->PropertiesAs<CVfCurveDiagram>();
    // Only the first limit is switched on, so m_text1 is renamed and m_text3 is not.
    curve->m_optionByte = 1;
    curve->m_text1 = "Motor";
    curve->m_text3 = "Motor";
    curve->m_states.at(0)->m_name = "Motor";
    curve->m_curveTags2.at(0) = "Motor";
    // The same word used as an archive name; a tag rename must not touch it.
    curve->m_archiveName = "Motor";
    auto* recipe = Add(ObjectKind::Recipe)->PropertiesAs<CVfRecipe>();
    // The second entry differs in letter case and stays, because the match is exact.
    recipe->m_tagNames = {"Motor", "motor"};
    recipe->m_recordTag = "Motor";
    doc.RenameTagReferences("Motor", "Drive");
    EXPECT_EQ(button->m_tag, "Drive");
    EXPECT_EQ(button->m_disable.m_disableTag, "Drive");
    EXPECT_EQ(button->m_disable.m_hideTag, "Drive");
    EXPECT_EQ(bar->m_markTag1, "Drive");
    EXPECT_EQ(bar->m_markTag2, "Motor");
    EXPECT_EQ(curve->m_text1, "Drive");
    EXPECT_EQ(curve->m_text3, "Motor");
    EXPECT_EQ(curve->m_states[0]->m_name, "Drive");
    EXPECT_EQ(curve->m_curveTags2[0], "Drive");
    EXPECT_EQ(curve->m_archiveName, "Motor");
    EXPECT_EQ(recipe->m_tagNames, (std::vector<std::string>{"Drive", "motor"}));
    EXPECT_EQ(recipe->m_recordTag, "Drive");
}

// The counterpart for blocks: archive, recipe, error window and text display names follow the
// rename, again only on an exact match, so the entry recipes is kept.
TEST_F(ReferenceMask, RenamingABlockReachesEveryBlockField)
{
    auto* curve = Add(ObjectKind::CurveDiagram)->PropertiesAs<CVfCurveDiagram>();
    curve->m_archiveName = "Recipes";
    auto* recipe = Add(ObjectKind::Recipe)->PropertiesAs<CVfRecipe>();
    recipe->m_dataBlockName = "Recipes";
    // Equal to the block's name but held in a tag field, so it has to survive.
    recipe->m_recordTag = "Recipes";
    auto* errors = Add(ObjectKind::ErrorWindow)->PropertiesAs<CVfErrWindow>();
    errors->m_blockNames = {"Alarms", "Recipes", "recipes"};
    auto* display = Add(ObjectKind::TextDisplay)->PropertiesAs<CVfTextDisplay>();
    display->m_dataBlockName = "Recipes";
    doc.RenameBlockReferences("Recipes", "Batches");
    EXPECT_EQ(curve->m_archiveName, "Batches");
    EXPECT_EQ(recipe->m_dataBlockName, "Batches");
    EXPECT_EQ(recipe->m_recordTag, "Recipes");
    EXPECT_EQ(errors->m_blockNames, (std::vector<std::string>{"Alarms", "Batches", "recipes"}));
    EXPECT_EQ(display->m_dataBlockName, "Batches");
}

struct DiagramCase {
    const char* name;
    std::string text;
    int found;  // index of the diagram, -1 none
};

void PrintTo(const DiagramCase& c, std::ostream* out) { *out << c.name; }


class DiagramNumber : public ReferenceMask, public ::testing::WithParamInterface<DiagramCase> {};

// The number at the start of the text is compared with each diagram's option as an unsigned value.
// The cache receives all three diagrams even when none matches.
TEST_P(DiagramNumber, ReadsTheTextAsAnUnsignedNumber)
{
    std::vector<CVfCurveDiagram*> made;
    for (int number : {3, 7, -1}) {
        auto* curve = Add(ObjectKind::CurveDiagram)->PropertiesAs<CVfCurveDiagram>();
        curve->m_diagramOption = number;
        made.push_back(curve);
    }
    std::vector<CVfCurveDiagram*> cache;
    CVfCurveDiagram* found = doc.FindCurveDiagram(GetParam().text, cache, true);
    // The case gives a position in the order of creation, which is turned into a pointer here; a
    // negative one means that nothing may be found.
    EXPECT_EQ(found, GetParam().found < 0 ? nullptr : made[static_cast<size_t>(GetParam().found)]);
    EXPECT_EQ(cache.size(), 3u);
}

// Reading skips leading blanks and stops at the first character that is no digit, so 7abc gives 7.
// The text -1 wraps to the largest unsigned value, which is also what a stored -1 becomes, so it
// finds the third diagram. Text without leading digits finds none.
INSTANTIATE_TEST_SUITE_P(Cases, DiagramNumber,
                         ::testing::Values(DiagramCase{"Plain", "7", 1}, DiagramCase{"LeadingBlanks", "  3", 0},
                                           DiagramCase{"TrailingCharacters", "7abc", 1},
                                           DiagramCase{"MinusOneWraps", "-1", 2}, DiagramCase{"Empty", "", -1},
                                           DiagramCase{"NoDigits", "x7", -1}, DiagramCase{"Unused", "8", -1}),
                         test::CaseName);

// An index counts distinct names in list order: A is 0, B is 1, the later a repeats A and gets no
// number, and the empty name is therefore 2. An unknown name gives -1.
TEST_F(ReferenceMask, RecipesAreNamedOnceWithoutRegardToCase)
{
    for (const char* name : {"A", "B", "a", ""})
        Add(ObjectKind::Recipe)->PropertiesAs<CVfRecipe>()->m_recipeName = name;
    // Starts with an old entry to show that the list is replaced and not extended.
    std::vector<std::string> names{"old"};
    EXPECT_EQ(doc.FindRecipeIndex("b", &names, true), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(doc.FindRecipeIndex("a", nullptr, false), 0);
    EXPECT_EQ(doc.FindRecipeIndex("c", nullptr, false), -1);
    EXPECT_EQ(doc.FindRecipeIndex("", nullptr, false), 2);
}

}  // namespace
