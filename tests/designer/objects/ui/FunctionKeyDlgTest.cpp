/*
 * Tests the function key's property sheet against a small function catalogue built here, so the
 * expected categories, codes and parameters do not depend on a real one. Run opens the sheet
 * through RunObjectSheet, lets a step work its widgets and returns the dialog result; the test
 * then looks at the record. The cases follow a chosen function through to its parameter fields,
 * display mode, third page and stored values, and check that Cancel and unknown stored values
 * leave the record alone.
 */
#include <QCheckBox>
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/tags/ui/TextSelectPage.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "CompileLanguage.h"
#include "SheetFixture.h"
#include "designer/objects/CatalogueFunctions.h"
#include "designer/model/Funcs.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneFunc.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfTestSupport.h"
#include "designer/objects/ui/FunctionKeyDlg.h"
#include "designer/objects/ui/FunctionKeyGeneral.h"
#include "designer/objects/ui/ObjectSheetTable.h"
#include "designer/objects/ui/StatePageControl.h"

namespace {

using sheet_fixture::SheetFixture;

// The model context of the fixture with a catalogue made here: "Keys" has a function that
// no key may run, "Values" a function of a word tag and one of a tag and a time format,
// "Labels" a key that shows a text of its own.
class CatalogueContext : public test::VfTestContext {
public:
    // Arguments after the name are category index, function number, flags, the kinds of the two
    // parameters and the accepted tags. "Set value" is thus function 4 of category 1. The tests
    // rely on these numbers and on the order in which the functions are added.
    CatalogueContext()
    {
        m_funcs.m_categoryNames = {"Keys", "Values", "Labels"};
        Add("Hidden", 0, 1, COneFunc::kNotForKeys, 0, 0);
        Add("Set value", 1, 4, COneFunc::kFirstParameter | COneFunc::kRepeat, COneFunc::kKindTag, 0, 0x20 | 0x01);
        Add("Log value", 1, 5, COneFunc::kFirstParameter | COneFunc::kSecondParameter, COneFunc::kKindTag,
            COneFunc::kKindDateTime, 0x20 | 0x01);
        Add("Caption", 2, 3, COneFunc::kParameterText, 0, 0);
        Add("Open mask", 2, 4, COneFunc::kFirstParameter, COneFunc::kKindKeyboardMask, 0);
        // The second argument is the format's number, which a key stores in place of the text:
        // choosing "DD.MM.YY" puts "5" in the record.
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 2));
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YY", 5));
    }
    const CFuncs* GetFuncs() const override { return &m_funcs; }

private:
    void Add(const std::string& name, int category, int number, uint32_t flags, int kind1, int kind2,
             int32_t tags = 0)
    {
        test::AddCatalogueFunction(m_funcs, name, category, number, flags, kind1, kind2, tags);
    }

    CFuncs m_funcs;
};

class FunctionKeyDlgTest : public SheetFixture {
protected:
    // The folders and the standard text are set up before the object is added, so the object finds
    // a complete project.
    FunctionKeyDlgTest()
    {
        catalogue.SetFolders(std::string(), projectFolder.Path().string() + "/", "test.prj");
        // The states' text number 0 names a standard text, as in a project made by the designer.
        compile_fixture::AddText(project, 0, 0, "Key");
        object = AddObject(ObjectKind::FunctionKey);
    }

    CVfFctKey& Record() { return *object->PropertiesAs<CVfFctKey>(); }
    // The cast to a reference throws std::bad_cast if a sheet of another class opens, so a wrong
    // sheet cannot go unnoticed.
    int Run(const std::function<void(CFunctionKeyDlg&)>& step)
    {
        return RunWith([this] { return RunObjectSheet(*object, maskNumber, nullptr); },
                       [step](CMyPropSheet& sheet) { step(dynamic_cast<CFunctionKeyDlg&>(sheet)); });
    }
    // Sets the entry and then emits activated, which Qt sends by itself only when a user chooses.
    // A text that is not in the list gives index -1 and leaves the combo without a selection.
    static void Choose(QComboBox* combo, const QString& text)
    {
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    }

    CatalogueContext catalogue;
    const sheet_fixture::CompileLanguage language;
    // A plain pointer to the object that AddObject returned; the fixture does not delete it.
    CDrawObj* object = nullptr;
};

TEST_F(FunctionKeyDlgTest, ANewKeyOpensOnTheFirstCategoryWithAFunctionForKeys)
{
    Run([](CFunctionKeyDlg& sheet) {
        CFunctionKeyGeneral& page = sheet.General();
        // "Keys" comes first in the catalogue but holds just the function marked kNotForKeys, so
        // the page must pass over it.
        EXPECT_EQ(page.CategoryCombo()->currentText(), "Values");
        EXPECT_EQ(page.FunctionCombo()->currentText(), "Set value");
        // The code combines category and number as category * 256 + number: 1 * 256 + 4 = 260, or
        // 104h.
        EXPECT_EQ(page.CodeText()->text(), "260 (104h)");
        EXPECT_EQ(page.ParameterLabel(0)->text(), "Tag:");
        // "Set value" declares no second parameter, so its field is disabled; "Log value" in the
        // next test enables it.
        EXPECT_FALSE(page.ParameterCombo(1)->isEnabled());
        EXPECT_TRUE(page.OptionBox()->isEnabled());
        PressCancel(sheet);
    });
}

TEST_F(FunctionKeyDlgTest, OkStoresFunctionParametersAndChoicesAndTheKeyCompiles)
{
    // A frame value that this kind of function does not keep: OK must bring it back to 0, as
    // checked below.
    Record().m_headStyle = 3;
    const int result = Run([](CFunctionKeyDlg& sheet) {
        CFunctionKeyGeneral& page = sheet.General();
        Choose(page.FunctionCombo(), "Log value");
        ASSERT_TRUE(page.ParameterCombo(1)->isEnabled());
        EXPECT_EQ(page.ParameterLabel(1)->text(), "Date/time format:");
        // Picks the first tag offered, which the stored parameter shows to be LEVEL.
        Choose(page.ParameterCombo(0), page.ParameterCombo(0)->itemText(0));
        Choose(page.ParameterCombo(1), "DD.MM.YY");
        page.DelayedBox()->click();
        page.DoubleBox()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Record().m_functionCategory, 1);
    EXPECT_EQ(Record().m_functionNumber, 5);
    EXPECT_EQ(Record().m_parameterText1, "LEVEL");
    // The format goes into the record as its number in text form, not as the "DD.MM.YY" shown in
    // the combo.
    EXPECT_EQ(Record().m_parameterText2, "5");
    EXPECT_EQ(Record().m_headStyle, 0);
    EXPECT_EQ(Record().m_frameSwitchA, 0);
    EXPECT_EQ(Record().m_frameSwitchB, 1);
    EXPECT_EQ(Record().m_states.size(), 2u);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(FunctionKeyDlgTest, CancelLeavesTheRecordAsItWas)
{
    Record().m_functionCategory = 1;
    Record().m_functionNumber = 4;
    Record().m_parameterText1 = "SETPOINT";
    // Remembers the address of the first state. Comparing it afterwards shows that Cancel kept the
    // very same state object and did not swap in an equal copy.
    CStateVfObject* first = Record().m_states.front().get();
    const int result = Run([](CFunctionKeyDlg& sheet) {
        CFunctionKeyGeneral& page = sheet.General();
        Choose(page.CategoryCombo(), "Labels");
        EXPECT_EQ(page.FunctionCombo()->currentText(), "Caption");
        PressCancel(sheet);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Record().m_functionCategory, 1);
    EXPECT_EQ(Record().m_functionNumber, 4);
    EXPECT_EQ(Record().m_parameterText1, "SETPOINT");
    EXPECT_EQ(Record().m_states.front().get(), first);
}

TEST_F(FunctionKeyDlgTest, AKeyWithItsOwnTextGetsTheColourPageAndTheSunkenFrame)
{
    // Starts from the bitmap mode so that the switch to mode 0, forced by a function with
    // kParameterText, can be seen in the combo and in the record.
    Record().m_displayMode = 2;
    const int result = Run([](CFunctionKeyDlg& sheet) {
        CFunctionKeyGeneral& page = sheet.General();
        Choose(page.CategoryCombo(), "Labels");
        EXPECT_EQ(page.DisplayModeCombo()->currentIndex(), 0);
        EXPECT_FALSE(page.DisplayModeCombo()->isEnabled());
        EXPECT_FALSE(page.DelayedBox()->isEnabled());
        // The page count is asserted first because GetPage(2) needs a third page to exist.
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(2), static_cast<QWidget*>(&sheet.ColorPage()));
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Record().m_functionCategory, 2);
    EXPECT_EQ(Record().m_displayMode, 0);
    EXPECT_EQ(Record().m_headStyle, 3);
    // The key takes the name of the function as its text, and the frame style becomes 3 where
    // other functions leave 0.
    EXPECT_EQ(Record().m_displayText, "Caption");
    EXPECT_EQ(Record().m_states.front()->m_value, 0);
}

TEST_F(FunctionKeyDlgTest, SwitchingTheDisplayModeReplacesTheStatePage)
{
    Run([](CFunctionKeyDlg& sheet) {
        CFunctionKeyGeneral& page = sheet.General();
        ASSERT_EQ(sheet.GetPageCount(), 3);
        // The third page depends on the display mode: mode 0 shows the text page, mode 2 the
        // bitmap page, and mode 3 has none, which leaves two pages.
        EXPECT_EQ(sheet.GetPage(2), static_cast<QWidget*>(&sheet.TextPage()));
        Choose(page.DisplayModeCombo(), page.DisplayModeCombo()->itemText(2));
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(2), static_cast<QWidget*>(&sheet.BitmapPage()));
        Choose(page.DisplayModeCombo(), page.DisplayModeCombo()->itemText(3));
        EXPECT_EQ(sheet.GetPageCount(), 2);
        // With mode 3 there is no second state to edit, so its button must be disabled as well.
        EXPECT_FALSE(page.StateButton(1)->isEnabled());
        PressCancel(sheet);
    });
}

TEST_F(FunctionKeyDlgTest, AMaskParameterIsShownByNameAndStoredByNumber)
{
    // The mask's number 42 is what the record stores; the combo has to translate it to "keys.msk"
    // for display and back to "42" on OK.
    compile_fixture::AddMask(project, "keys.msk", 42, 7, 1);
    Record().m_functionCategory = 2;
    Record().m_functionNumber = 4;
    Record().m_parameterText1 = "42";
    QString shown;
    Run([&shown](CFunctionKeyDlg& sheet) {
        shown = sheet.General().ParameterCombo(0)->currentText();
        PressOk(sheet);
    });
    EXPECT_EQ(shown, "keys.msk");
    EXPECT_EQ(Record().m_parameterText1, "42");
    Run([](CFunctionKeyDlg& sheet) {
        // A typed text that matches no mask has no number to translate to, so it is stored as it
        // stands.
        sheet.General().ParameterCombo(0)->setEditText("elsewhere");
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_parameterText1, "elsewhere");
}

TEST_F(FunctionKeyDlgTest, AnotherFunctionKeepsTheStatesAndAnotherModeResetsThem)
{
    Record().m_functionCategory = 1;
    Record().m_functionNumber = 4;
    // 20 differs from the default of 14, so a reset to defaults can be told apart from states that
    // were kept.
    for (auto& state : Record().m_states)
        state->m_fontSize = 20;
    int afterFunction = 0;
    int afterModes = 0;
    Run([&](CFunctionKeyDlg& sheet) {
        CFunctionKeyGeneral& page = sheet.General();
        Choose(page.FunctionCombo(), "Log value");
        afterFunction = page.States().States().front()->m_fontSize;
        EXPECT_EQ(page.DisplayModeCombo()->currentIndex(), 0);
        // Going to mode 2 and back to 0 ends on the same mode but with new states, so the font
        // size drops from 20 to 14.
        Choose(page.DisplayModeCombo(), page.DisplayModeCombo()->itemText(2));
        Choose(page.DisplayModeCombo(), page.DisplayModeCombo()->itemText(0));
        afterModes = page.States().States().front()->m_fontSize;
        PressCancel(sheet);
    });
    EXPECT_EQ(afterFunction, 20);
    EXPECT_EQ(afterModes, 14);
    // The resets took place in the page's own states; after Cancel the record still has its 20.
    EXPECT_EQ(Record().m_states.front()->m_fontSize, 20);
}

TEST_F(FunctionKeyDlgTest, AStoredDisplayModeTheComboDoesNotOfferIsKept)
{
    Record().m_functionCategory = 1;
    Record().m_functionNumber = 4;
    Record().m_displayMode = 7;
    Run([](CFunctionKeyDlg& sheet) {
        // Index -1 means no entry is selected. OK must not write that index back, or the stored 7
        // would be lost.
        EXPECT_EQ(sheet.General().DisplayModeCombo()->currentIndex(), -1);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_displayMode, 7);
}

}  // namespace

