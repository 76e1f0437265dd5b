/*
 * Checks the function key record through four layouts, from the 1.14 one without a format word up
 * to format 3. Each step adds something at the end: format 2 the second parameter text, format 3
 * the display text. Where the display text is not stored, loading asks the context's function
 * catalogue for it, so the tests choose between a context with a catalogue and one without.
 * Further tests cover the picture times of old masks, copying and recolouring.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "designer/model/VfFctKey.h"
#include "designer/model/VfTestSupport.h"
#include "support/TempDir.h"

using test::Bytes;
using test::Cat;
using test::Hex;
using test::I32;
using test::Str;

namespace {

// A catalogue whose function 9 of category 5 takes a parameter text and shows it as
// "<parameter 1>/<parameter 2>"; no other function takes one.
class CatalogueContext : public test::VfTestContext {
public:
    // The result tells whether the function takes a parameter text. The output is cleared first,
    // so a function that takes none cannot leave an earlier text behind.
    bool GetFunctionParameterText(int category, int number, const std::string& parameterText1,
                                  const std::string& parameterText2, std::string* displayText) const override
    {
        displayText->clear();
        if (category != 5 || number != 9)
            return false;
        *displayText = parameterText1 + "/" + parameterText2;
        return true;
    }
};

// Two bitmap states: "up.bmp" and "down.bmp", time stamps 50 and 51, transparent colour 9.
Bytes States(bool withFormat)
{
    // Both states share one layout and differ in class tag, picture and time. The second refers to
    // the state class by number 3, after the key's class as 1 and the key itself as 2.
    const auto state = [&](const Bytes& tag, const char* picture, int32_t time) {
        return Cat(tag, withFormat ? I32(0) : Bytes{}, I32(0), Str(picture), I32(1), I32(16), I32(16), I32(time), I32(9),
                   I32(0), I32(0), I32(0));
    };
    return Cat(test::Count(2), state(test::NewClass("CStateVfObject"), "up.bmp", 50),
               state(test::KnownClass(3), "down.bmp", 51));
}

// Hidden while "H" is 1, look 2, colour 3.
Bytes Condition(int32_t look = 2, int32_t color = 3)
{
    // The second 2 is the values word: bit 1 belongs to the hide tag, so 2 means "H" must be 1.
    return Cat(I32(1), Str("#NONE"), I32(2), I32(2), I32(look), I32(color), Str("H"));
}

// Head style 1, bitmap mode, frame switches 1 and 0, option 7, function 9 of category 5
// (two 16-bit words), parameter text "P1".
Bytes KeyFields(uint16_t number = 9)
{
    // The category 5 is written low byte first as 05 00. The number is built from a single byte
    // with 0 behind it, so it has to stay below 256.
    return Cat(I32(1), I32(2), I32(1), I32(0), I32(7), Hex("05 00"), Bytes{static_cast<uint8_t>(number), 0}, Str("P1"));
}

Bytes Format3()
{
    // "Shown" differs from the "P1/P2" the catalogue would give, which lets a test tell a stored
    // text from a derived one.
    return Cat(test::NewClass("CVfFctKey"), I32(3), States(true), Condition(), KeyFields(), test::Repeat(0, 64), Str("P2"),
               Str("Shown"));
}

Bytes Format2(uint16_t number)
{
    return Cat(test::NewClass("CVfFctKey"), I32(2), States(true), Condition(), KeyFields(number), test::Repeat(0, 64),
               Str("P2"));
}

Bytes Format1()
{
    return Cat(test::NewClass("CVfFctKey"), I32(1), States(true), Condition(), KeyFields(), test::Repeat(0, 64));
}

// A mask up to 1.14: after parameter text 1 the old condition (switches 2, "H", value 1)
// and 60 reserved bytes.
Bytes Format0()
{
    // The old condition gives value 1 directly. With switches 2 the conversion moves it to bit 1,
    // so it matches the values word 2 in Condition.
    return Cat(test::NewClass("CVfFctKey"), States(false), KeyFields(), I32(2), Str("H"), I32(1), test::Repeat(0, 60));
}

Bytes Written(const Bytes& parameterText2, const Bytes& displayText, int32_t look = 2, int32_t color = 3)
{
    // The format word is 3 whatever was loaded, because a key is stored in the current layout. The
    // two texts are passed in, as they depend on the source format and the catalogue.
    return Cat(test::NewClass("CVfFctKey"), I32(3), States(true), Condition(look, color), KeyFields(), test::Repeat(0, 64),
               parameterText2, displayText);
}

void ExpectKeyFields(const CVfFctKey& record)
{
    EXPECT_EQ(record.m_format, 3);
    EXPECT_EQ(record.m_headStyle, 1);
    EXPECT_EQ(record.m_displayMode, 2);
    EXPECT_EQ(record.m_frameSwitchA, 1);
    EXPECT_EQ(record.m_frameSwitchB, 0);
    EXPECT_EQ(record.m_option, 7);
    EXPECT_EQ(record.m_functionCategory, 5);
    EXPECT_EQ(record.m_functionNumber, 9);
    EXPECT_EQ(record.m_parameterText1, "P1");
    ASSERT_EQ(record.m_states.size(), 2u);
    EXPECT_EQ(record.m_states[1]->m_name, "down.bmp");
    EXPECT_EQ(record.m_disable.m_hideTag, "H");
    EXPECT_EQ(record.m_disable.m_values, 2);
}

}  // namespace

TEST(VfFctKey, NewKeyHasTwoStates)
{
    test::VfTestContext context;
    const CVfFctKey record(1);
    EXPECT_EQ(record.Kind(), 18);
    // The four zero bytes are the function category and number, two 16-bit words among fields that
    // otherwise take 32 bits.
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfFctKey"), I32(3), test::DefaultStateList(2, 3, true), test::DefaultCondition(),
                  I32(0), I32(0), I32(0), I32(0), I32(0), Hex("00 00 00 00"), Str(""), test::Repeat(0, 64), Str(""),
                  Str("")));
    EXPECT_TRUE(CVfFctKey().m_states.empty());
}

TEST(VfFctKey, Format3KeepsTheStoredDisplayText)
{
    CatalogueContext context;
    // The catalogue is present and knows function 9, yet the stored text must win over it.
    auto record = test::LoadRecord<CVfFctKey>(Format3());
    ASSERT_NE(record, nullptr);
    ExpectKeyFields(*record);
    EXPECT_EQ(record->m_parameterText2, "P2");
    EXPECT_EQ(record->m_displayText, "Shown");
    EXPECT_EQ(test::StoredObject(*record), Format3());
    test::ExpectRecordCutsDamaged<CVfFctKey>(Format3());
}

TEST(VfFctKey, Format2DerivesTheDisplayTextFromTheCatalogue)
{
    CatalogueContext context;
    // Format 2 brings both parameter texts but no display text, so loading derives "P1/P2" from
    // them.
    auto record = test::LoadRecord<CVfFctKey>(Format2(9));
    ASSERT_NE(record, nullptr);
    ExpectKeyFields(*record);
    EXPECT_EQ(record->m_displayText, "P1/P2");
    EXPECT_EQ(test::StoredObject(*record), Written(Str("P2"), Str("P1/P2")));
    test::ExpectRecordCutsDamaged<CVfFctKey>(Format2(9));

    // A function that takes no parameter text gives an empty display text.
    auto plain = test::LoadRecord<CVfFctKey>(Format2(8));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_displayText, "");
}

TEST(VfFctKey, Format1HasNoSecondParameterText)
{
    CatalogueContext context;
    auto record = test::LoadRecord<CVfFctKey>(Format1());
    ASSERT_NE(record, nullptr);
    ExpectKeyFields(*record);
    EXPECT_EQ(record->m_parameterText2, "");
    // The second parameter text is empty in format 1, so the derived text ends right after the
    // slash.
    EXPECT_EQ(record->m_displayText, "P1/");
    test::ExpectRecordCutsDamaged<CVfFctKey>(Format1());
}

TEST(VfFctKey, OldLayoutOfMask114)
{
    // This plain context has no catalogue entry for the function, so the display text stays empty
    // although "P1" is loaded.
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfFctKey>(Format0(), 1, 14);
    ASSERT_NE(record, nullptr);
    ExpectKeyFields(*record);
    EXPECT_EQ(record->m_displayText, "") << "no catalogue";
    // Look 0 and colour 7 are the condition's defaults, since the old layout stores neither.
    EXPECT_EQ(test::StoredObject(*record), Written(Str(""), Str(""), 0, 7));
    test::ExpectRecordCutsDamaged<CVfFctKey>(Format0(), 1, 14);
}

TEST(VfFctKey, PicturesOfOldMasksGetTheirTimes)
{
    test::VfTestContext context;
    test::TempDir project;
    context.SetFolders("", project.Path().string() + "/", "p.vpr");
    // The picture is written to the image folder below the project folder set above. "down.bmp" is
    // left out on purpose to cover a picture that cannot be found.
    QFile file(QString::fromStdString(project.Write("image/up.bmp", "x").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1400000000), QFileDevice::FileModificationTime));
    // Closed before the load, so that the record finds a finished file with its new time.
    file.close();

    auto old = test::LoadRecord<CVfFctKey>(Format3(), 1, 56);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_states[0]->m_foreColor, 1400000000);
    EXPECT_EQ(old->m_states[1]->m_foreColor, 51) << "a missing picture keeps its time";
    // The same bytes loaded as 1.57 keep the stored 50, although the file is there with another
    // time.
    auto newer = test::LoadRecord<CVfFctKey>(Format3(), 1, 57);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->m_states[0]->m_foreColor, 50);
}

TEST(VfFctKey, AssignCopiesTheDisplayTextAndRemapKeepsPictureTimes)
{
    CatalogueContext context;
    auto source = test::LoadRecord<CVfFctKey>(Format3());
    ASSERT_NE(source, nullptr);
    // The target already has two default states, and after Assign it must hold the two of the
    // source instead.
    CVfFctKey target(1);
    EXPECT_EQ(target.Assign(*source), 2);
    EXPECT_EQ(target.m_displayText, "Shown");
    EXPECT_EQ(test::StoredObject(target), Format3());

    target.RemapColors(nullptr, nullptr);
    // For a picture state m_foreColor is a time, so it stays 50, while the transparent colour 9
    // and the condition's colour 3 each move up by 100.
    EXPECT_EQ(target.m_states[0]->m_foreColor, 50);
    EXPECT_EQ(target.m_states[0]->m_backColor, 109);
    EXPECT_EQ(target.m_disable.m_color, 103);
}
