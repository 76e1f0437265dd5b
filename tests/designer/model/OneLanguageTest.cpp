/*
 * Tests COneLanguage: its stored form, what Assign copies, and how SetDefaultFonts fills the seven
 * font slots from the font catalogue. The catalogue is reached through the global model context,
 * so the last test installs its own context around the call.
 */
#include <gtest/gtest.h>

#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneLanguage.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// After the name come the slot count 3 and the font numbers 5, 5 and 1, in 16 bits each; a number
// may occur twice. Flags, font slot and font size follow in 32 bits each.
const Bytes kLanguage111 =
    Cat(Str("Greek"), Hex("03 00 05 00 05 00 01 00"), Hex("01 00 00 00 02 00 00 00 10 00 00 00"));

// Fonts are appended in call order, which matters because the first font is the substitute for
// unnamed slots.
void AddFont(CFuncs& funcs, int number)
{
    auto font = std::make_unique<COneFont>();
    font->m_number = number;
    funcs.m_fonts.push_back(std::move(font));
}

class FontsContext : public ModelContext {
public:
    const CFuncs* GetFuncs() const override { return &funcs; }
    CFuncs funcs;
};

}  // namespace

TEST(OneLanguage, StoresNameSlotsAndSettings)
{
    COneLanguage language;
    language.m_name = "Greek";
    language.m_fontNumbers = {5, 5, 1};
    language.m_flags = 1;
    language.m_fontSlot = 2;
    language.m_fontSize = 16;
    EXPECT_EQ(Store(language), kLanguage111);
    const COneLanguage read = Load<COneLanguage>(kLanguage111, 1, 11);
    EXPECT_EQ(read.m_fontNumbers, (std::vector<uint16_t>{5, 5, 1}));
    EXPECT_EQ(read.m_fontSlot, 2);
    EXPECT_EQ(read.m_fontSize, 16);
    recordtest::ExpectEveryCutThrows<COneLanguage>(kLanguage111, 1, 11);
}

TEST(OneLanguage, AssignLeavesTheFontSlots)
{
    COneLanguage source;
    source.m_name = "Polish";
    source.m_fontNumbers = {3};
    source.m_flags = 1;
    source.m_fontSlot = 4;
    source.m_fontSize = 20;
    COneLanguage target;
    // The target starts with two slots and the source with one, so a copied list would show in
    // both length and content.
    target.m_fontNumbers = {0, 1};
    target.Assign(source);
    EXPECT_EQ(target.m_name, "Polish");
    EXPECT_EQ(target.m_flags, 1);
    EXPECT_EQ(target.m_fontSlot, 4);
    EXPECT_EQ(target.m_fontSize, 20);
    EXPECT_EQ(target.m_fontNumbers, (std::vector<uint16_t>{0, 1}));
}

// With an empty catalogue slot i gets number i. For {2, 0}, slots 0 and 2 find their own fonts and
// the other five take 2, the number of the first font. In the last case font 6 stands eighth, so
// slot 6 takes number 1.
TEST(OneLanguage, DefaultSlotsFromTheCatalogue)
{
    struct Case {
        std::vector<int> catalogue;
        std::vector<uint16_t> slots;
    };
    const std::vector<Case> cases = {
        {{}, {0, 1, 2, 3, 4, 5, 6}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6}},
        {{6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6}},
        // Fewer fonts: the slots no font names take the first font.
        {{2, 0}, {0, 2, 2, 2, 2, 2, 2}},
        // A number beyond the seven slots names none; the eighth font is not one of the first seven.
        {{1, 9, 0, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 1}},
    };
    for (const Case& c : cases) {
        FontsContext context;
        for (int number : c.catalogue)
            AddFont(context.funcs, number);
        // The context must be in place before SetDefaultFonts looks up the catalogue.
        SetModelContext(&context);
        COneLanguage language;
        language.SetDefaultFonts();
        // The context is a local object of this loop pass, so the global pointer is cleared before
        // it is destroyed.
        SetModelContext(nullptr);
        EXPECT_EQ(language.m_fontNumbers, c.slots) << "catalogue of " << c.catalogue.size();
    }
}
