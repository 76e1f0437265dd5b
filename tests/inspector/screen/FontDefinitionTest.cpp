#include <gtest/gtest.h>

#include "inspector/screen/FontDefinition.h"

TEST(FontDefinitionTest, FaceNamesAreCutToTheirField)
{
    const FontDefinition font = FontDefinition::Make(std::string(40, 'F'), 12, 0, 1);
    EXPECT_EQ(font.face.size(), FontDefinition::kLongestFace);
}

TEST(FontDefinitionTest, TextsAreDecodedInTheFontsCharacterSet)
{
    EXPECT_EQ(FontDefinition::Make("Arial", 12, 204, 1).Decode("\xC0"), QString(QChar(0x0410)));
    EXPECT_EQ(FontDefinition::Make("Arial", 12, 0, 1).Decode("\xC0"), QString(QChar(0x00C0)));
    EXPECT_EQ(FontDefinition::Make("Arial", 12, 161, 1).Decode("\xC1"), QString(QChar(0x0391)));
    EXPECT_EQ(FontDefinition::Make("Symbol", 12, 2, 1).Decode("a&"), QStringLiteral("a&"));
}

TEST(FontDefinitionTest, FontsHaveThePixelSizeAndNoAntialiasing)
{
    const QFont font = FontDefinition::Make("Arial", 17, 0, 1).MakeFont();
    EXPECT_EQ(font.pixelSize(), 17);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
}

// Objects stored with font size 0 compile to a height of 0, which the panel's font mapper
// answers with its default height; a 1-pixel font would draw every text as a dot.
TEST(FontDefinitionTest, AHeightOfZeroGivesTheDefaultHeight)
{
    const QFont font = FontDefinition::Make("Arial", 0, 0, 1).MakeFont();
    EXPECT_EQ(font.pixelSize(), FontDefinition::kDefaultHeight);
    EXPECT_GE(FontDefinition::kDefaultHeight, 8);
}
