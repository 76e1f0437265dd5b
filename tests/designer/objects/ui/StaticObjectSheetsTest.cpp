/*
 * Runs the property sheets of lines, polygons, texts and bitmaps and checks what OK and Cancel
 * leave in the drawn object or its record. Open lets RunObjectSheet pick the sheet for the object,
 * so a step receives only the base sheet and casts page 0 to the page type it expects. Values seen
 * while the sheet shows are copied into locals and compared after it has closed.
 */
#include <QCheckBox>
#include <QImage>
#include <QListWidget>

#include "SheetFixture.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfText.h"
#include "designer/app/ui/ResText.h"
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/objects/ui/ObjectSheetTable.h"
#include "designer/objects/ui/RectPage.h"
#include "designer/tags/ui/TextSelectPage.h"

namespace {

using sheet_fixture::SheetFixture;

class StaticObjectSheetsTest : public SheetFixture {
protected:
    int Open(CDrawObj& object, const std::function<void(CMyPropSheet&)>& step)
    {
        return RunWith([&] { return RunObjectSheet(object, maskNumber, nullptr); }, step);
    }
};

TEST_F(StaticObjectSheetsTest, ALineOffersNoFillKeepsItsFillFlagAndNeedsALine)
{
    CDrawObj* line = AddObject(ObjectKind::Line);
    // Taken before the sheet runs, since the test compares the flag with what was stored and not
    // with a fixed value.
    const int filled = line->m_bFilled;
    bool boxChecked = false;
    bool boxEnabled = true;
    bool fillEnabled = true;
    bool stayed = false;
    Open(*line, [&](CMyPropSheet& sheet) {
        auto* page = dynamic_cast<CRectPage*>(sheet.GetPage(0));
        boxChecked = page->NoFillBox()->isChecked();
        boxEnabled = page->NoFillBox()->isEnabled();
        fillEnabled = page->FillColorButton()->isEnabled();
        page->WidthEdit()->setText(QStringLiteral("0"));
        PressOk(sheet);
        // Width 0 would leave a line with nothing to draw, so the first OK must not close the
        // sheet; width 3 then lets the second one through.
        stayed = sheet.isVisible();
        page->WidthEdit()->setText(QStringLiteral("3"));
        PressOk(sheet);
    });
    EXPECT_TRUE(boxChecked);
    EXPECT_FALSE(boxEnabled);
    EXPECT_FALSE(fillEnabled);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(line->GetLineWidth(), 3);
    // A line has no fill to choose: its flag stays as stored.
    EXPECT_EQ(line->m_bFilled, filled);
}

TEST_F(StaticObjectSheetsTest, AFilledShapeMayLoseItsLineAndAPolygonMayBeFilled)
{
    CDrawObj* polygon = AddObject(ObjectKind::Polygon);
    // Starting without a fill means that the single click on the no-fill box below turns the fill
    // on.
    polygon->m_bFilled = 0;
    bool boxEnabled = false;
    EXPECT_EQ(Open(*polygon,
                   [&](CMyPropSheet& sheet) {
                       auto* page = dynamic_cast<CRectPage*>(sheet.GetPage(0));
                       boxEnabled = page->NoFillBox()->isEnabled();
                       page->NoFillBox()->click();
                       // Width 0, refused for a line, is accepted here because the shape has its
                       // fill; it is stored as width 0 with m_bHasLine cleared.
                       page->WidthEdit()->setText(QStringLiteral("0"));
                       page->FillColorButton()->SetColorIndex(5);
                       PressOk(sheet);
                   }),
              QDialog::Accepted);
    EXPECT_TRUE(boxEnabled);
    EXPECT_EQ(polygon->m_bFilled, 1);
    EXPECT_EQ(polygon->m_bHasLine, 0);
    EXPECT_EQ(polygon->GetLineWidth(), 0);
}

TEST_F(StaticObjectSheetsTest, OkGivesTheTextItsEditedStateAsOnlyState)
{
    CDrawObj* text = AddObject(ObjectKind::Text);
    auto* record = text->PropertiesAs<CVfText>();
    // Makes sure there is a first state to edit, whatever the new record holds. OK must still
    // leave exactly one state, the edited one with alignment 2 instead of 0.
    record->m_states.push_back(std::make_unique<CStateVfObject>());
    record->m_states.front()->m_align = 0;
    Open(*text, [](CMyPropSheet& sheet) {
        auto* page = dynamic_cast<CTextSelectPage*>(sheet.GetPage(0));
        ASSERT_NE(page, nullptr);
        page->CurrentState()->m_align = 2;
        PressOk(sheet);
    });
    ASSERT_EQ(record->m_states.size(), 1u);
    EXPECT_EQ(record->m_states.front()->m_align, 2);
}

TEST_F(StaticObjectSheetsTest, CancelKeepsTheTextsStates)
{
    CDrawObj* text = AddObject(ObjectKind::Text);
    auto* record = text->PropertiesAs<CVfText>();
    const size_t count = record->m_states.size();
    // A new text may have no states, so the first one is taken as null in that case, here and in
    // the comparison at the end. Comparing addresses shows that Cancel did not replace the state
    // by an equal one.
    const CStateVfObject* first = count ? record->m_states.front().get() : nullptr;
    Open(*text, [](CMyPropSheet& sheet) {
        dynamic_cast<CTextSelectPage*>(sheet.GetPage(0))->CurrentState()->m_align = 2;
        PressCancel(sheet);
    });
    EXPECT_EQ(record->m_states.size(), count);
    EXPECT_EQ(count ? record->m_states.front().get() : nullptr, first);
}

TEST_F(StaticObjectSheetsTest, TheBitmapSheetChoosesThePictureOfTheOnlyState)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    // Saved before the sheet opens, so that the file list has a picture to offer.
    ASSERT_TRUE(image.save(QString::fromStdString((projectFolder.Path() / "image" / "logo.bmp").string()), "BMP"));
    CDrawObj* bitmap = AddObject(ObjectKind::Bitmap);
    auto* record = bitmap->PropertiesAs<CVfBitmap>();
    QString caption;
    Open(*bitmap, [&caption](CMyPropSheet& sheet) {
        caption = sheet.windowTitle();
        auto* page = dynamic_cast<CBitmapSelPage*>(sheet.GetPage(0));
        ASSERT_NE(page, nullptr);
        // Row 0 is the file saved above, as the stored name shows. The record gets the bare file
        // name without its folder.
        page->FileList()->setCurrentRow(0);
        PressOk(sheet);
    });
    EXPECT_EQ(caption, ResText(33075));
    ASSERT_EQ(record->m_states.size(), 1u);
    EXPECT_EQ(record->m_states.front()->m_name, "logo.bmp");
}

}  // namespace
