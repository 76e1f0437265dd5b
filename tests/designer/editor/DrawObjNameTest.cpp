/*
 * Checks the name that a drawing object reports for itself, kind by kind. Depending on the kind,
 * the name is a field of the object's record or is looked up through a number in the text lists,
 * the mask directory or the function catalogue. The fixture fills those tables and registers its
 * project as the open one; each case then creates an object, lets its fill function change the
 * record and compares GetObjectName. A number that finds nothing gives an empty name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/model/Funcs.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneText.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfTestSupport.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"

// The display name of every object kind, looked up in a small project and catalogue.

namespace {

// Supplies a catalogue that the fixture can fill. GetFuncs hands out a pointer to the member, so
// it is valid only as long as the context lives.
class CatalogueContext : public test::VfTestContext {
public:
    const CFuncs* GetFuncs() const override { return &funcs; }
    CFuncs funcs;
};

// Builds one state of a text or bitmap object. Text names use the value as a text number, and
// bitmap names use the name.
std::unique_ptr<CStateVfObject> State(int value, const std::string& name)
{
    auto state = std::make_unique<CStateVfObject>();
    state->m_value = value;
    state->m_name = name;
    return state;
}

struct NameCase {
    const char* name;
    int kind;
    // Prepares the record before the name is asked for; empty for kinds that need no preparation.
    std::function<void(CDrawObj&)> fill;
    const char* expected;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of raw
// bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

// Wraps a function on a concrete record into one that takes any drawing object, so that all cases
// fit in one table. Record must be the record type of the case's kind, because the result of
// PropertiesAs is dereferenced unchecked.
template <class Record>
std::function<void(CDrawObj&)> Fill(std::function<void(Record&)> fill)
{
    return [fill](CDrawObj& object) { fill(*object.PropertiesAs<Record>()); };
}

const NameCase kCases[] = {
    {"TextGivesItsFirstStatesStandardText", ObjectKind::Text,
     Fill<CVfText>([](CVfText& r) {
         // Clearing first makes the list exactly what the case says, whatever a new record starts
         // with.
         r.m_states.clear();
         // Value 10 finds "Tank level" in text list 0. The state's own name and the second state
         // must have no influence.
         r.m_states.push_back(State(10, "unused"));
         r.m_states.push_back(State(11, ""));
     }),
     "Tank level"},
    {"TextWithoutStates", ObjectKind::Text, Fill<CVfText>([](CVfText& r) { r.m_states.clear(); }), ""},
    {"TextOfAMissingNumber", ObjectKind::Text,
     Fill<CVfText>([](CVfText& r) {
         r.m_states.clear();
         // Number 99 is in neither text list.
         r.m_states.push_back(State(99, ""));
     }),
     ""},
    {"BitmapWithoutStates", ObjectKind::Bitmap, Fill<CVfBitmap>([](CVfBitmap& r) { r.m_states.clear(); }), ""},
    {"BitmapGivesItsFirstPicture", ObjectKind::Bitmap,
     Fill<CVfBitmap>([](CVfBitmap& r) {
         r.m_states.clear();
         // Both states have the value 0, so only their order and names can decide the result.
         r.m_states.push_back(State(0, "pump.bmp"));
         r.m_states.push_back(State(0, "valve.bmp"));
     }),
     "pump.bmp"},
    {"MaskChangeGivesTheTargetMask", ObjectKind::MaskChange,
     Fill<CVfMaskChange>([](CVfMaskChange& r) { r.m_targetMask = 1; }), "image\\target.msk"},
    {"MaskChangeToAnUnlistedMask", ObjectKind::MaskChange,
     Fill<CVfMaskChange>([](CVfMaskChange& r) { r.m_targetMask = 7; }), ""},
    {"ButtonGivesItsTag", ObjectKind::Button, Fill<CVfBtn>([](CVfBtn& r) { r.m_tag = "Motor"; }), "Motor"},
    {"ValueEntryGivesItsTag", ObjectKind::ValueEntry,
     Fill<CVfValueEntry>([](CVfValueEntry& r) { r.m_tagName = "Speed"; }), "Speed"},
    {"BargraphGivesItsTag", ObjectKind::Bargraph, Fill<CVfBargraph>([](CVfBargraph& r) { r.m_tagName = "Level"; }),
     "Level"},
    {"TextDisplayGivesItsDataBlock", ObjectKind::TextDisplay,
     Fill<CVfTextDisplay>([](CVfTextDisplay& r) { r.m_dataBlockName = "DB7"; }), "DB7"},
    {"RecipeGivesItsName", ObjectKind::Recipe, Fill<CVfRecipe>([](CVfRecipe& r) { r.m_recipeName = "Bread"; }),
     "Bread"},
    {"FunctionKeyGivesTheCatalogueFunction", ObjectKind::FunctionKey,
     Fill<CVfFctKey>([](CVfFctKey& r) {
         r.m_functionCategory = 2;
         r.m_functionNumber = 5;
     }),
     "Print mask"},
    {"FunctionKeyOfAnUnknownFunction", ObjectKind::FunctionKey,
     Fill<CVfFctKey>([](CVfFctKey& r) {
         // The number 5 exists in the catalogue, but under category 2. Category and number must
         // both match.
         r.m_functionCategory = 1;
         r.m_functionNumber = 5;
     }),
     ""},
    {"HelpButtonGivesItsHelpText", ObjectKind::HelpButton, Fill<CVfHelpBtn>([](CVfHelpBtn& r) { r.m_helpText = 10; }),
     "Fill the tank first"},
    {"RectangleHasNoName", ObjectKind::Rectangle, nullptr, ""},
    {"PolygonHasNoName", ObjectKind::Polygon, nullptr, ""},
    {"CurveDiagramHasNoName", ObjectKind::CurveDiagram, nullptr, ""},
    {"ErrorWindowHasNoName", ObjectKind::ErrorWindow, nullptr, ""},
    {"HelpWindowHasNoName", ObjectKind::HelpWindow, nullptr, ""},
};

class ObjectName : public ::testing::TestWithParam<NameCase> {
protected:
    ObjectName()
    {
        // The lookups go through the globally open project, so it is registered before a test
        // creates an object.
        SetOpenProject(&project);
        project.m_textLists[0].push_back(std::make_unique<COneText>("Tank level", 10, 0));
        // Uses the same number 10 as the entry in list 0. The help button must read list 1, or it
        // would show "Tank level".
        project.m_textLists[1].push_back(std::make_unique<COneText>("Fill the tank first", 10, 0));
        project.AddMask("main.msk");
        // Masks are numbered from 0 in the order they are added, so this one becomes number 1, the
        // target of the mask change case.
        project.AddMask("image\\target.msk");
        auto function = std::make_unique<COneFunc>();
        function->m_category = 2;
        function->m_number = 5;
        function->m_name = "Print mask";
        context.funcs.m_functions.push_back(std::move(function));
    }
    // The global pointer is cleared before the project member is destroyed, so it never points to
    // a dead project.
    ~ObjectName() override { SetOpenProject(nullptr); }

    CatalogueContext context;
    test::ScriptedMessageSink messages;
    CProjectData project;
};

TEST_P(ObjectName, IsWhatTheKindNames)
{
    const NameCase& c = GetParam();
    // The mask change cases depend on this numbering, so a change in it stops the test here
    // instead of showing up as a wrong name.
    ASSERT_EQ(project.m_masks.size(), 2u);
    ASSERT_EQ(project.m_masks[1]->m_maskNumber, 1);
    std::unique_ptr<CDrawObj> object;
    // Polygons have their own class; the other kinds in the table are built as CDrawRect.
    if (c.kind == ObjectKind::Polygon)
        object = std::make_unique<CDrawPoly>(MaskRect{0, 0, 10, -10}, c.kind);
    else
        object = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, c.kind);
    // Calling an empty std::function would throw std::bad_function_call.
    if (c.fill)
        c.fill(*object);
    EXPECT_EQ(object->GetObjectName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectName, ::testing::ValuesIn(kCases),
                         test::CaseName);

}  // namespace
