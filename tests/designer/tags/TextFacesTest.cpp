/*
 * Checks which fonts stand in for font faces named in a project, and that installing them reaches
 * Qt's own substitution table. The lookup is tested by itself first, then through QFont.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <string>

#include "designer/tags/TextFaces.h"
#include "support/CaseNames.h"

namespace {

struct FaceCase {
    const char* name;
    const char* face;
    const char* first;  // nullptr: no substitutes
};
using test::PrintTo;

class TextFacesSubstitutes : public ::testing::TestWithParam<FaceCase> {};

// Checks the first substitute, the one that Qt prefers, so the order of the list matters.
TEST_P(TextFacesSubstitutes, CatalogueFacesStandForInstalledOnes)
{
    const QStringList substitutes = TextFaces::SubstitutesOf(QString::fromLatin1(GetParam().face));
    // Has to return here, because front() may not be called on an empty list.
    if (!GetParam().first) {
        EXPECT_TRUE(substitutes.isEmpty());
        return;
    }
    ASSERT_FALSE(substitutes.isEmpty());
    EXPECT_EQ(substitutes.front(), QString::fromLatin1(GetParam().first));
}

// Matching ignores case, as "arial greek" shows, but a shared beginning is not enough: "Arial
// Unicode MS" gets no substitute although "Arial" does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFacesSubstitutes,
    ::testing::Values(FaceCase{"Arial", "Arial", "Liberation Sans"}, FaceCase{"ArialCyr", "Arial Cyr", "Liberation Sans"},
                      FaceCase{"ArialGreekLowerCase", "arial greek", "Liberation Sans"},
                      FaceCase{"Courier", "Courier New", "Liberation Mono"},
                      FaceCase{"Japanese", "MS Gothic", "Noto Sans CJK JP"},
                      FaceCase{"SimplifiedChinese", "SimSun", "Noto Sans CJK SC"},
                      FaceCase{"TraditionalChinese", "PMingLiU", "Noto Sans CJK TC"},
                      FaceCase{"Korean", "Gulim", "Noto Sans CJK KR"}, FaceCase{"Symbol", "Symbol", "OpenSymbol"},
                      FaceCase{"ArialUnicodeIsNotArial", "Arial Unicode MS", nullptr},
                      FaceCase{"Unknown", "Frutiger", nullptr}),
    test::CaseName);

TEST(TextFaces, InstallingPutsTheSubstitutesIntoTheFontDatabase)
{
    EXPECT_TRUE(TextFaces::InstallSubstitutes(QStringLiteral("MS Mincho")));
    // Qt keeps substitutions for the whole process and may store the names in lower case, hence
    // the comparison without regard to case.
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("MS Mincho")).contains(QStringLiteral("Noto Sans CJK JP"), Qt::CaseInsensitive))
        << QFont::substitutes(QStringLiteral("MS Mincho")).join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(TextFaces::InstallSubstitutes(QStringLiteral("Frutiger")));
}

}  // namespace
