/*
 * Checks what applying a changed palette does to the project palette and to the masks, depending
 * on the answer in the apply dialog. A test first queues its answer, then calls Apply(), which
 * blocks in the dialog until that answer arrives. The fakes count colour remaps and view redraws,
 * and the palettes are plain greys, so one entry tells which palette is in force.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/PaletteApply.h"
#include "designer/app/ui/PaletteApplyDlg.h"
#include "designer/base/Palette.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"

namespace {

// A mask that notes the palette change it was given.
class RemappedMask : public MaskDocument {
public:
    // Equals the file name of the mask the fixture puts into the project.
    std::string GetMaskFileName() const override { return "start.msk"; }
    bool IsModified() const override { return false; }
    bool IsConverted() const override { return false; }
    bool Save() override { return true; }
    bool SaveToPath(const std::string&) override { return true; }
    void Close() override {}
    int GetMaskMode() const override { return 0; }
    void RemapPaletteColors(const CPalette*, const CPalette*) override { ++remaps; }
    int remaps = 0;
};

class OneMaskDocuments : public MaskDocuments {
public:
    MaskDocument* GetMaskDocument(const CMaskData&, const std::string&, bool* openedHere) override
    {
        *openedHere = false;
        return &mask;
    }
    void UpdateMaskViews(int, bool) override { ++redraws; }
    RemappedMask mask;
    int redraws = 0;
};

CPalette Filled(uint8_t value)
{
    // 256 equal entries: reading entry 0 is enough to tell value 10, the old palette, from value
    // 200, the changed one.
    CPalette palette;
    palette.CreatePalette(std::vector<PaletteEntry>(256, PaletteEntry{value, value, value, 0}));
    return palette;
}

class PaletteApplyTest : public testing::Test {
protected:
    PaletteApplyTest()
    {
        SetModelContext(&context);
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "start.msk";
        project.m_masks.push_back(std::move(mask));
        // The change refers to the fixture's palette by pointer, so working has to outlive the
        // call to Apply().
        change.working = &working;
        change.paletteSize = 256;
    }
    ~PaletteApplyTest() override { SetModelContext(nullptr); }

    // Once the apply dialog shows: the choice (or none) and OK, or Cancel.
    static void Answer(int choice)
    {
        // Has to be queued before Apply(), because the timer fires inside the dialog's own event
        // loop. The dialog is created within the call, so it is looked up among the top-level
        // widgets.
        QTimer::singleShot(0, [choice] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<CPaletteApplyDlg*>(widget); dialog && dialog->isVisible()) {
                    if (choice < 0) {
                        dialog->reject();
                        return;
                    }
                    dialog->ChoiceButton(choice)->click();
                    dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
                }
        });
    }
    int Apply() { return ApplyChangedPalette(change, project, projectPalette, documents, "/nowhere/", nullptr); }

    ModelContext context;
    CProjectData project;
    CPalette projectPalette = Filled(10);
    CPalette working = Filled(200);
    OneMaskDocuments documents;
    PaletteChange change;
};

TEST_F(PaletteApplyTest, CancelInTheDialogKeepsThePageOpenAndChangesNothing)
{
    Answer(-1);
    // Minus one reports the cancel, and the project palette keeps its 10.
    EXPECT_EQ(Apply(), -1);
    EXPECT_EQ(projectPalette.GetEntry(0).red, 10);
    EXPECT_EQ(documents.mask.remaps, 0);
}

TEST_F(PaletteApplyTest, NearestColoursMoveTheMasksColours)
{
    Answer(CPaletteApplyDlg::kNearestColors);
    EXPECT_EQ(Apply(), 1);
    // The project palette takes the new colours, and the mask is remapped once so that its picture
    // stays as near as possible to the old one.
    EXPECT_EQ(documents.mask.remaps, 1);
    EXPECT_EQ(projectPalette.GetEntry(0).red, 200);
    EXPECT_EQ(documents.redraws, 1);
}

TEST_F(PaletteApplyTest, KeptIndexesLeaveTheMasksColours)
{
    Answer(CPaletteApplyDlg::kKeepIndexes);
    EXPECT_EQ(Apply(), 1);
    // The new palette is taken over here too, but the mask keeps its indexes and so shows whatever
    // colours now stand there.
    EXPECT_EQ(documents.mask.remaps, 0);
    EXPECT_EQ(projectPalette.GetEntry(0).red, 200);
}

}  // namespace
