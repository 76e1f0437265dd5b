/*
 * Exercises the rules behind two settings dialogs on plain records, without opening a window. For
 * the mask settings the path runs from a record to its list cells and editable values, through the
 * checks and the fit to the panel, and back into the record under a mask of changed fields. For
 * the screen savers the values of several selected records are merged into one set, in which
 * differences count as undecided, and are written back the same way. Fields outside the change
 * mask must stay as they were, and a record is marked as changed when something was written to it.
 */
#include <gtest/gtest.h>

#include <map>

#include "designer/base/TextResources.h"
#include "designer/settings/MaskSettingsRecords.h"
#include "designer/settings/MaskSetRules.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"

// The settings for all masks and the screen savers without windows: the list cells, the
// printed length, the checks of OK and the change of many records at once.

namespace {

namespace Rules = MaskSetRules;

// Installs a small resource table for the lifetime of the object, so that the expected strings
// depend on the texts set here. It has to be declared before the first rule that loads a text is
// called.
class OwnTexts {
public:
    OwnTexts()
    {
        m_texts.Set(814, "%d.%d");
        m_texts.Set(816, "Screen");
        m_texts.Set(817, "Confirm");
        m_texts.Set(818, "Print");
        m_texts.Set(831, "Format %d: %d dpi, %d dots");
        m_texts.Set(33130, "none");
        m_texts.Set(33146, "off");
        SetResourceTable(&m_texts);
    }
    // The table is a member and dies with the object, so the global pointer is reset first;
    // otherwise later tests would read a destroyed table.
    ~OwnTexts() { SetResourceTable(nullptr); }

private:
    platform::StringTable m_texts;
};

using settingstest::Record;

struct LengthCase {
    const char* name;
    int length, divisor, resolution;
    bool german;
    std::string expected;
};
// GoogleTest finds this overload by the type of its argument and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class PrintLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PrintLength, IsTenthsOfAnInchOrOfACentimetreWithTheGermanLibrary)
{
    OwnTexts texts;
    const LengthCase& c = GetParam();
    EXPECT_EQ(Rules::FormatPrintLength(c.length, c.divisor, c.resolution, c.german), c.expected);
}

// The length is divided by factor and resolution, then cut, not rounded, to one decimal. 300 dots
// at 150 per inch are 2.0 inches, or 5.08 centimetres shown as 5.0. 299 dots are 1.99 inches and
// stay 1.9. A factor or resolution of zero would be a division by zero and gives question marks
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLength,
    ::testing::Values(LengthCase{"ThreeHundredAt150", 300, 1, 150, false, "2.0"},
                      LengthCase{"ThreeHundredAt150German", 300, 1, 150, true, "5.0"},
                      LengthCase{"HalvedByTheFactor", 300, 2, 150, false, "1.0"},
                      LengthCase{"TenthsTruncated", 299, 1, 150, false, "1.9"},
                      LengthCase{"GermanTruncated", 100, 3, 150, true, "0.5"},
                      LengthCase{"NoResolution", 300, 1, 0, false, "???"},
                      LengthCase{"NoFactor", 300, 0, 150, false, "???"}),
    test::CaseName);

TEST(MaskSetCells, PrintColumnsStayEmptyForScreenMasksEvenWithAStoredFormat)
{
    OwnTexts texts;
    const std::vector<std::string> formats = {"150 960", "300 2400"};
    CMaskSettingsEntry screen = Record("start.msk", 0);
    // The print fields are filled on purpose although the mask is a screen mask, so that empty
    // cells in columns 4 to 6 prove that the kind decides and not the stored values.
    screen.m_attribute4 = 1;
    screen.m_sizeAttribute = 3;
    screen.m_attribute5 = 1;
    screen.m_backColor = CMaskSettingsEntry::kNoBackground;
    EXPECT_EQ(Rules::MaskSetCell(screen, 0, formats), "start.msk");
    EXPECT_EQ(Rules::MaskSetCell(screen, 1, formats), "none");
    EXPECT_EQ(Rules::MaskSetCell(screen, 2, formats), "Screen");
    EXPECT_EQ(Rules::MaskSetCell(screen, 3, formats), "320 x 240");
    for (int column : {4, 5, 6})
        EXPECT_EQ(Rules::MaskSetCell(screen, column, formats), "") << column;

    CMaskSettingsEntry print = screen;
    print.m_maskFlags = 2;
    print.m_backColor = 7;
    EXPECT_EQ(Rules::MaskSetCell(print, 1, formats), "7");
    EXPECT_EQ(Rules::MaskSetCell(print, 2, formats), "Print");
    // The stored format counts from zero and the shown one from one: 1 selects the second string,
    // 300 2400, and reads as Format 2.
    EXPECT_EQ(Rules::MaskSetCell(print, 4, formats), "Format 2: 300 dpi, 2400 dots");
    EXPECT_EQ(Rules::MaskSetCell(print, 5, formats), "3");
    EXPECT_EQ(Rules::MaskSetCell(print, 6, formats), "FF");
    // Index 2 lies behind the two known formats. The cell stays empty rather than reading past the
    // list.
    print.m_attribute4 = 2;
    EXPECT_EQ(Rules::MaskSetCell(print, 4, formats), "");
    // A kind without a name of its own also gives an empty cell.
    print.m_maskFlags = 5;
    EXPECT_EQ(Rules::MaskSetCell(print, 2, formats), "");
}

TEST(ScreenSaverCells, TimesOffReadOffAndTheTargetShowsOnlyWhenSet)
{
    OwnTexts texts;
    CMaskSettingsEntry record = Record("start.msk", 0);
    record.m_saverOn = 1;
    record.m_saverTime = 30;
    record.m_targetName = "alarm.msk";
    // The target already has a name, but the name is held back until the switch is set. The second
    // time behaves differently: while it is off the cell shows a word, not an empty text, although
    // 90 is stored.
    record.m_targetSet = 0;
    record.m_timer2Value = 90;
    EXPECT_EQ(Rules::ScreenSaverCell(record, 1), "30");
    EXPECT_EQ(Rules::ScreenSaverCell(record, 2), "");
    EXPECT_EQ(Rules::ScreenSaverCell(record, 3), "off");
    record.m_targetSet = 1;
    record.m_timer2On = 1;
    EXPECT_EQ(Rules::ScreenSaverCell(record, 2), "alarm.msk");
    EXPECT_EQ(Rules::ScreenSaverCell(record, 3), "90");
}

struct CheckCase {
    const char* name;
    Rules::MaskSetValues values;
    Rules::MaskSetContext context;
    Rules::MaskSetFault fault;
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// The defaults describe a mask with factor one and no print format chosen, which is what -1 means
// here.
Rules::MaskSetValues Values(int kind, int width, int height, int factor = 1, int format = -1)
{
    Rules::MaskSetValues values;
    values.kind = kind;
    values.width = width;
    values.height = height;
    values.printFactor = factor;
    values.printFormat = format;
    return values;
}

// A 320 x 240 mask on a 640 x 480 panel is the common ground of the cases; they differ in whether
// the mask has objects and in how many dots the printer format can take.
Rules::MaskSetContext Context(bool objects, int printable = 0)
{
    Rules::MaskSetContext context;
    context.haveDocument = true;
    context.hasObjects = objects;
    context.currentWidth = 320;
    context.currentHeight = 240;
    context.panelWidth = 640;
    context.panelHeight = 480;
    context.printableWidth = printable;
    return context;
}

class MaskSetChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MaskSetChecks, RefuseWhatThePanelThePrinterOrTheCompiledMaskCannotTake)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(Rules::CheckMaskSetValues(c.values, c.context), c.fault);
}

// Starts from a context with objects, so that the missing document alone has to switch the checks
// off.
Rules::MaskSetContext NoDocument()
{
    Rules::MaskSetContext context = Context(true);
    context.haveDocument = false;
    return context;
}

// The panel limits a screen mask only if it has objects: 800 dots on a panel of 640 are refused
// with them and accepted without. A print mask is measured against its format instead, where 960
// of 960 dots still fit and 1000 do not, while a height of 3000 is no obstacle. Sizes must be
// above zero, and a height of 70000 exceeds 65535, the largest value of sixteen bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskSetChecks,
    ::testing::Values(
        CheckCase{"ScreenMaskWithinThePanel", Values(0, 640, 480), Context(true), Rules::MaskSetFault::None},
        CheckCase{"ScreenMaskWithObjectsPastThePanel", Values(0, 800, 480), Context(true),
                  Rules::MaskSetFault::PanelSize},
        CheckCase{"ScreenMaskWithoutObjectsPastThePanel", Values(0, 800, 600), Context(false),
                  Rules::MaskSetFault::None},
        CheckCase{"PrintMaskWithoutFormat", Values(2, 800, 1000), Context(true, 960), Rules::MaskSetFault::PrintFormat},
        CheckCase{"PrintMaskWiderThanItsFormat", Values(2, 1000, 1000, 1, 0), Context(true, 960),
                  Rules::MaskSetFault::Width},
        CheckCase{"PrintMaskThatFits", Values(2, 960, 3000, 2, 0), Context(true, 960), Rules::MaskSetFault::None},
        CheckCase{"PrintFactorZero", Values(2, 800, 1000, 0, 0), Context(true, 960), Rules::MaskSetFault::PrintFactor},
        CheckCase{"PrintFactorNegative", Values(2, 800, 1000, -2, 0), Context(true, 960),
                  Rules::MaskSetFault::PrintFactor},
        CheckCase{"WidthZero", Values(2, 0, 1000, 1, 0), Context(false, 960), Rules::MaskSetFault::Width},
        CheckCase{"HeightNegative", Values(2, 100, -5, 1, 0), Context(false, 960), Rules::MaskSetFault::Height},
        CheckCase{"HeightPastSixteenBits", Values(2, 100, 70000, 1, 0), Context(false, 960),
                  Rules::MaskSetFault::Height},
        CheckCase{"WithoutTheDocumentNothingIsChecked", Values(2, 0, 0, 0), NoDocument(), Rules::MaskSetFault::None}),
    test::CaseName);

TEST(MaskSetChecks, OnlyAShrinkOfAMaskWithObjectsAsksFirst)
{
    EXPECT_TRUE(Rules::ShrinksMaskWithObjects(Values(0, 300, 240), Context(true)));
    EXPECT_TRUE(Rules::ShrinksMaskWithObjects(Values(0, 320, 200), Context(true)));
    EXPECT_FALSE(Rules::ShrinksMaskWithObjects(Values(0, 300, 240), Context(false)));
    EXPECT_FALSE(Rules::ShrinksMaskWithObjects(Values(0, 320, 240), Context(true)));
    EXPECT_FALSE(Rules::ShrinksMaskWithObjects(Values(0, 100, 100), NoDocument()));
}

TEST(MaskSetValues, OnlyTheTouchedFieldsAreWrittenAndMarkTheRecordChanged)
{
    CMaskSettingsEntry record = Record("report.msk", 2);
    record.m_backColor = 4;
    record.m_sizeAttribute = 2;
    record.m_attribute4 = 1;
    record.m_attribute5 = 0x6;
    Rules::MaskSetValues values = Rules::ValuesOf(record);
    // Values are altered both for fields that will be named in the change mask and for fields that
    // will not, so that a write too many shows up below.
    values.kind = 0;
    values.noColor = true;
    values.width = 100;
    values.printFactor = 5;
    values.formFeed = true;

    CMaskSettingsEntry untouched = record;
    // An empty change mask leaves even the changed mark alone, although the values differ from the
    // record.
    Rules::ApplyMaskSetValues(untouched, values, 0);
    EXPECT_EQ(untouched.m_maskFlags, 2);
    EXPECT_EQ(untouched.m_backColor, 4);
    EXPECT_EQ(untouched.m_changed, 0);

    Rules::ApplyMaskSetValues(record, values, Rules::MaskChange::Color | Rules::MaskChange::FormFeed);
    EXPECT_EQ(record.m_backColor, CMaskSettingsEntry::kNoBackground);
    // Form feed is the lowest bit of the attribute: 0x6 becomes 0x7, so the other bits have to
    // survive the write.
    EXPECT_EQ(record.m_attribute5, 0x7);
    EXPECT_EQ(record.m_maskFlags, 2);
    EXPECT_EQ(record.m_width, 320);
    EXPECT_EQ(record.m_sizeAttribute, 2);
    EXPECT_EQ(record.m_changed, 1);
}

TEST(MaskSetValues, AScreenMaskIsFittedToThePanelWithFactorOne)
{
    Rules::MaskSetValues values = Values(0, 2000, 300, 4);
    // Each side is limited by itself: 2000 is cut to 640, while 300 is below 480 and stays. The
    // factor of 4 falls back to 1, since scaling belongs to print masks, which pass through
    // unchanged.
    Rules::FitToPanel(values, 640, 480);
    EXPECT_EQ(values.width, 640);
    EXPECT_EQ(values.height, 300);
    EXPECT_EQ(values.printFactor, 1);
    Rules::MaskSetValues print = Values(2, 2000, 3000, 4);
    Rules::FitToPanel(print, 640, 480);
    EXPECT_EQ(print.width, 2000);
    EXPECT_EQ(print.printFactor, 4);
}

// Two selected records with different times and switches but the same target, and a third that is
// not selected. Its time of 99 is the tell-tale: it must not turn up in the merged values nor be
// overwritten.
class SaverRecords : public ::testing::Test {
protected:
    SaverRecords()
    {
        a = Record("a.msk", 0);
        b = Record("b.msk", 0);
        c = Record("c.msk", 0);
        a.m_saverOn = 1;
        a.m_saverTime = 30;
        b.m_saverOn = 0;
        b.m_saverTime = 60;
        c.m_saverTime = 99;
        a.m_targetMask = 7;
        a.m_targetSet = 1;
        a.m_targetName = "seven.msk";
        b.m_targetMask = 7;
        b.m_targetSet = 1;
        b.m_targetName = "seven.msk";
        a.m_saverSelected = b.m_saverSelected = 1;
    }
    std::vector<CMaskSettingsEntry*> All() { return {&a, &b, &c}; }

    CMaskSettingsEntry a, b, c;
    std::map<int, std::string> names{{7, "seven.msk"}, {9, "nine.msk"}};
    // Stands in for the search of a mask name by key. For an unknown key it returns false and
    // leaves the caller's string untouched.
    std::function<bool(int, std::string*)> lookup = [this](int key, std::string* name) {
        auto it = names.find(key);
        if (it == names.end())
            return false;
        *name = it->second;
        return true;
    };
};

TEST_F(SaverRecords, DifferingValuesOfTheSelectedMasksAreUndecided)
{
    const Rules::SaverValues values = Rules::LoadSaverValues(All());
    // The first selected record supplies the value, 30, and the flag tells that another one, here
    // 60, disagrees. A switch has no separate flag; 2 is its undecided state.
    EXPECT_EQ(values.firstTime, 30);
    EXPECT_TRUE(values.firstTimeUndecided);
    EXPECT_EQ(values.firstOn, 2);
    EXPECT_FALSE(values.targetUndecided);
    EXPECT_EQ(values.targetOn, 1);
    EXPECT_FALSE(values.secondTimeUndecided);
}

TEST_F(SaverRecords, OkWithoutAChangeKeepsEachMasksOwnValues)
{
    const Rules::SaverValues values = Rules::LoadSaverValues(All());
    // The merged values hold 30 for both masks. Without the empty change mask this call would
    // overwrite the 60 of the second one.
    Rules::ApplySaverValues(All(), values, 0, lookup);
    EXPECT_EQ(a.m_saverTime, 30);
    EXPECT_EQ(b.m_saverTime, 60);
    EXPECT_EQ(b.m_saverOn, 0);
    EXPECT_EQ(a.m_changed + b.m_changed + c.m_changed, 0);
}

TEST_F(SaverRecords, ATypedTimeAndASwitchGoToEverySelectedMaskOnly)
{
    Rules::SaverValues values = Rules::LoadSaverValues(All());
    values.firstTime = 45;
    // The switch was undecided because one mask had it on and the other off; the next state after
    // 2 is 0, so both end up off.
    values.firstOn = Rules::NextSwitchState(values.firstOn);
    Rules::ApplySaverValues(All(), values, Rules::SaverChange::FirstTime | Rules::SaverChange::FirstOn, lookup);
    EXPECT_EQ(a.m_saverTime, 45);
    EXPECT_EQ(b.m_saverTime, 45);
    EXPECT_EQ(a.m_saverOn, 0);
    EXPECT_EQ(b.m_saverOn, 0);
    EXPECT_EQ(c.m_saverTime, 99);
    EXPECT_EQ(c.m_changed, 0);
    EXPECT_EQ(a.m_changed, 1);
    EXPECT_EQ(b.m_changed, 1);
}

TEST_F(SaverRecords, AChosenTargetStoresItsKeyAndName)
{
    Rules::SaverValues values = Rules::LoadSaverValues(All());
    values.targetKey = 9;
    Rules::ApplySaverValues(All(), values, Rules::SaverChange::Target, lookup);
    EXPECT_EQ(a.m_targetMask, 9);
    EXPECT_EQ(b.m_targetName, "nine.msk");
    // No mask has key 12, so the lookup fails: the key is stored all the same, and the name keeps
    // its last value.
    values.targetKey = 12;
    Rules::ApplySaverValues(All(), values, Rules::SaverChange::Target, lookup);
    EXPECT_EQ(a.m_targetMask, 12);
    EXPECT_EQ(a.m_targetName, "nine.msk");
}

TEST(SaverSwitches, AClickNeverLeavesABoxUndecided)
{
    // Undecided goes to off just as on does, so 2 can come from loading differing records but not
    // from a click.
    EXPECT_EQ(Rules::NextSwitchState(0), 1);
    EXPECT_EQ(Rules::NextSwitchState(1), 0);
    EXPECT_EQ(Rules::NextSwitchState(2), 0);
}

struct TimeCase {
    const char* name;
    const char* text;
    bool accepted;
    int value;
};
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class SaverTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(SaverTimes, RunFromZeroToAThousandInDigitsOnly)
{
    const TimeCase& c = GetParam();
    int value = -1;
    EXPECT_EQ(Rules::ParseSaverTime(c.text, &value), c.accepted);
    // The value is compared only for accepted texts; what a refused text leaves in it is not part
    // of the rule.
    if (c.accepted) {
        EXPECT_EQ(value, c.value);
    }
}

// An empty text counts as zero and the upper limit of 1000 is included. The huge number does not
// fit into a 32-bit int, so it has to be refused without wrapping into the permitted range.
INSTANTIATE_TEST_SUITE_P(Cases, SaverTimes,
                         ::testing::Values(TimeCase{"Empty", "", true, 0}, TimeCase{"Thousand", "1000", true, 1000},
                                           TimeCase{"Zero", "0", true, 0},
                                           TimeCase{"AboveThousand", "1001", false, 0},
                                           TimeCase{"Letters", "12a", false, 0}, TimeCase{"Minus", "-5", false, 0},
                                           TimeCase{"Huge", "99999999999", false, 0}),
                         test::CaseName);

}  // namespace
