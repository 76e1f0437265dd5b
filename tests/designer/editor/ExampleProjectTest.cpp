/*
 * Loads the example project through the designer's own readers and checks that its parts fit
 * together: masks, tags, data blocks, curve archive, users and language texts. The fixture reads
 * the project file before each test, and the tests then open the masks, the password file or the
 * language files belonging to it, found under the same directory. A failure can therefore come
 * from the example's content as well as from a reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "designer/editor/EditorTestSupport.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OneText.h"
#include "designer/model/OneUser.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/ProjectFile.h"
#include "designer/model/ProjectTags.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfValueEntry.h"
#include "platform/Charset.h"
#include "support/CaseNames.h"

namespace {

namespace fs = std::filesystem;

// Ends in a slash because file names are appended to it directly.
const std::string kExampleDir = std::string(VANTREL_EXAMPLE_DIR) + "/";

// The example the build wrote, read back with the designer's own readers.
class ExampleProject : public test::EditorFixture {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-loaded project; m_error supplies the message.
    void SetUp() override { ASSERT_EQ(LoadProjectFile(project, kExampleDir + "Press.prj", &m_error), 0) << m_error; }

    std::string m_error;
};

TEST_F(ExampleProject, ItsMasksTogetherShowEveryObjectKind)
{
    std::set<int> kinds;
    ASSERT_GE(project.m_masks.size(), 3u);
    for (const auto& mask : project.m_masks) {
        CVantrelDoc document;
        ASSERT_EQ(document.LoadMaskFile(kExampleDir + mask->m_fileName), CVantrelDoc::LoadResult::Ok)
            << mask->m_fileName;
        for (const auto& object : document.Objects())
            kinds.insert(object->m_nKind);
    }
    // The bounds are inclusive and each number between them must turn up, so a kind added inside
    // this range needs an object on one of the example masks.
    for (int kind = ObjectKind::Text; kind <= ObjectKind::HelpWindow; ++kind)
        EXPECT_TRUE(kinds.contains(kind)) << "no object of kind " << kind;
}

TEST_F(ExampleProject, EveryTagItsBlocksNameIsInTheProjectAndTheBlocksGoToThePlc)
{
    // Without these two guards the loop could run over nothing and pass, and link number 0 checked
    // below would have no link to stand for.
    ASSERT_FALSE(project.m_projInfo.m_links.empty());
    ASSERT_FALSE(project.m_blocks.empty());
    for (const auto& block : project.m_blocks) {
        EXPECT_EQ(block->m_links[0], 0) << block->m_name;
        EXPECT_FALSE(block->m_startAddresses[0].empty()) << block->m_name;
        // Free slots are empty names; every other name is a tag.
        for (const std::string& name : block->m_tagNames) {
            if (!name.empty()) {
                EXPECT_NE(project.FindTagByName(name), nullptr) << name << " of " << block->m_name;
            }
        }
        // The DRAV controller holds 16-bit variables: each block moves whole ones.
        const int bytes = block->GetBlockLength(8);
        // Zero is even, so the length needs its own lower bound before the remainder says
        // anything.
        EXPECT_GT(bytes, 0) << block->m_name;
        EXPECT_EQ(bytes % 2, 0) << block->m_name;
    }
    EXPECT_EQ(project.CountTags(kTagListsAll), 15);
}

TEST_F(ExampleProject, ItsObjectsHaveWhatTheyNeedToWork)
{
    // Every tag has its display width, so value objects show its value.
    for (const TagList& list : project.m_tagLists)
        for (const auto& tag : list)
            EXPECT_GT(tag->m_digits1, 0) << tag->m_name;
    // The matches are counted so that the test cannot pass on masks that hold no value entry or no
    // switch.
    int entries = 0;
    int switches = 0;
    for (const auto& mask : project.m_masks) {
        CVantrelDoc document;
        ASSERT_EQ(document.LoadMaskFile(kExampleDir + mask->m_fileName), CVantrelDoc::LoadResult::Ok);
        for (const auto& object : document.Objects()) {
            // PropertiesAs gives null when the object carries another type of record, so each
            // branch picks out its own kind.
            if (const auto* entry = object->PropertiesAs<CVfValueEntry>()) {
                ++entries;
                EXPECT_NE(entry->m_inputSwitch, 0) << "a value entry without input function";
            }
            if (const auto* toggle = object->PropertiesAs<CVfSwitch>()) {
                ++switches;
                // Its two values each have a state, the first the tag's initial 0.
                EXPECT_EQ(toggle->m_switchType, 3);
                EXPECT_EQ(toggle->m_maskOn, 0);
                EXPECT_NE(toggle->m_maskOff, toggle->m_maskOn);
                EXPECT_EQ(toggle->m_states.size(), 2u);
            }
        }
    }
    EXPECT_GT(entries, 0);
    EXPECT_GT(switches, 0);
}

TEST_F(ExampleProject, HoldsACurveArchiveUsersAndLevels)
{
    ASSERT_EQ(project.m_graphBlocks.size(), 1u);
    EXPECT_EQ(project.m_graphBlocks[0]->m_tagNames.size(), 2u);
    // Has to come before the checks below, which read the levels and users of the same m_projInfo
    // it is given. A result of 0 is success, as with LoadProjectFile.
    ASSERT_EQ(WritePasswordFile(false, kExampleDir, "Press.prj", project.m_projInfo, false, 0), 0);
    ASSERT_EQ(project.m_projInfo.m_levels.size(), 2u);
    EXPECT_EQ(project.m_projInfo.m_levels[0]->m_name, "Operator");
    EXPECT_NE(project.FindTagByName(project.m_projInfo.m_levels[0]->m_tagName), nullptr);
    EXPECT_GE(project.m_projInfo.FindLevelEntry(1), 0) << "the service level has its password";
    const COneUser* service = project.m_projInfo.FindUserByName("service");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->m_level, 1);
    EXPECT_TRUE(fs::is_regular_file(kExampleDir + "image/press.bmp"));
}

struct LanguageCase {
    const char* name;
    int language;
    // The character set's place in the function catalogue, and its Windows number.
    int charsetIndex;
    int charset;
    const char* title;
};
using test::PrintTo;

class ExampleLanguages : public ExampleProject, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ExampleLanguages, KeepTheTitleInTheLanguagesCharacterSet)
{
    TextList standard;
    TextList help;
    TextList errors;
    // This reader reports success with 1, not with 0 as LoadProjectFile does.
    ASSERT_EQ(LoadLanguageTexts(0, kExampleDir, "Press.prj", GetParam().language, standard, help, errors), 1);
    ASSERT_GT(standard.size(), 1u);
    EXPECT_EQ(standard[1]->m_charset, GetParam().charsetIndex);
    // The stored text is bytes in the language's own code page, so it is converted before it is
    // compared with the UTF-8 title of the table.
    EXPECT_EQ(platform::CharsetToUtf8(standard[1]->m_text, GetParam().charset), GetParam().title);
    TextList english;
    // The help and error lists are passed a second time, so the last check sees errors as the
    // English load left it.
    ASSERT_EQ(LoadLanguageTexts(0, kExampleDir, "Press.prj", 0, english, help, errors), 1);
    EXPECT_EQ(standard.size(), english.size()) << "the languages are numbered alike";
    EXPECT_FALSE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Example, ExampleLanguages,
                         ::testing::Values(LanguageCase{"English", 0, 0, 0, "Press line"},
                                           LanguageCase{"Russian", 1, 2, 204, "Линия пресса"},
                                           LanguageCase{"Greek", 2, 3, 161, "Γραμμή πρέσας"}),
                         test::CaseName);

}  // namespace
