/*
 * Checks two rules for object sheets. MissingTagQuestion looks through the project's tags for one
 * that suits the object kind and returns a text number when there is none, or 0 when nothing needs
 * asking. The line width rule takes its lower limit from whether the shape is filled.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/compiler/CompileFixtures.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/ObjectSheetRules.h"
#include "designer/objects/RectPageRules.h"
#include "support/CaseNames.h"

namespace {

struct TagCase {
    const char* name;
    int kind;
    int dataType;  // -1: no tag
    int tagClass;
    int question;
};
using test::PrintTo;

class MissingTagQuestionTest : public testing::TestWithParam<TagCase> {};

TEST_P(MissingTagQuestionTest, TheKindNeedsATagOfItsListAndClass)
{
    const TagCase& c = GetParam();
    // Each case starts with an empty project, so the one tag added below, if any, decides the
    // answer.
    CProjectData project;
    if (c.dataType >= 0)
        compile_fixture::AddTag(project, "TAG", c.dataType, c.tagClass);
    EXPECT_EQ(ObjectSheetRules::MissingTagQuestion(project, c.kind), c.question);
}

// Both the data type and the class of the tag count. A button needs a bit tag (type 4), and class
// 1 will do. The flag display accepts a word tag or a bit tag of class 2 but refuses a bit tag of
// class 1. The value display likewise refuses class 1, which value entry accepts. A switch is not
// satisfied by a bit tag, and mask change and rectangle ask for nothing even without tags.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingTagQuestionTest,
    testing::Values(TagCase{"ButtonWithoutTag", ObjectKind::Button, -1, 0, 33052},
                    TagCase{"ButtonWithWordTagOnly", ObjectKind::Button, 1, 0, 33052},
                    TagCase{"ButtonWithBitTagOfClassOne", ObjectKind::Button, 4, 1, 0},
                    TagCase{"FlagDisplayWithoutTag", ObjectKind::FlagDisplay, -1, 0, 33054},
                    TagCase{"FlagDisplayWithBitTagOfClassOne", ObjectKind::FlagDisplay, 4, 1, 33054},
                    TagCase{"FlagDisplayWithBitTagOfClassTwo", ObjectKind::FlagDisplay, 4, 2, 0},
                    TagCase{"FlagDisplayWithWordTag", ObjectKind::FlagDisplay, 1, 0, 0},
                    TagCase{"ValueDisplayWithWordTagOfClassOne", ObjectKind::ValueDisplay, 1, 1, 33053},
                    TagCase{"ValueDisplayWithWordTagOfClassTwo", ObjectKind::ValueDisplay, 2, 2, 0},
                    TagCase{"SwitchWithBitTag", ObjectKind::Switch, 4, 0, 33053},
                    TagCase{"ValueEntryWithClassOneTag", ObjectKind::ValueEntry, 0, 1, 0},
                    TagCase{"BargraphWithoutTag", ObjectKind::Bargraph, -1, 0, 33053},
                    TagCase{"MaskChangeNeedsNone", ObjectKind::MaskChange, -1, 0, 0},
                    TagCase{"RectangleNeedsNone", ObjectKind::Rectangle, -1, 0, 0}),
    test::CaseName);

struct WidthCase {
    const char* name;
    bool noFill;
    int width;
    bool allowed;
};

class LineWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(LineWidthTest, AnUnfilledShapeNeedsALine)
{
    const WidthCase& c = GetParam();
    EXPECT_EQ(RectPageRules::WidthAllowed(c.width, RectPageRules::MinimumWidth(c.noFill), RectPageRules::kMaximumWidth),
              c.allowed);
}

// Both limits are inclusive. A filled shape may have widths 0 to 20, while an unfilled one starts
// at 1, since with no fill and no line nothing of it would be drawn.
INSTANTIATE_TEST_SUITE_P(Widths, LineWidthTest,
                         testing::Values(WidthCase{"FilledWithoutLine", false, 0, true},
                                         WidthCase{"FilledWidest", false, 20, true},
                                         WidthCase{"FilledTooWide", false, 21, false},
                                         WidthCase{"FilledNegative", false, -1, false},
                                         WidthCase{"UnfilledWithoutLine", true, 0, false},
                                         WidthCase{"UnfilledThinnest", true, 1, true},
                                         WidthCase{"UnfilledTooWide", true, 21, false}),
                         test::CaseName);

}  // namespace
