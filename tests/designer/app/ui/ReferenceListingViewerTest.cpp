/*
 * Opens the list viewer as a modal dialog on a two-line listing and checks what
 * ShowReferenceListing returns for each way of leaving it. The fixture installs its own string
 * table, queues a button press that runs inside the dialog's event loop, and copies captions, row
 * count and button state into members. The tests compare those members after the dialog has
 * closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/ReferenceListingViewer.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

// The listing of a tag's or block's uses shows in the list viewer; only its confirm
// button lets the run go on.

namespace {

class ReferenceListingViewerTest : public ::testing::Test {
protected:
    ReferenceListingViewerTest()
    {
        m_texts.Set(932, "Rename Tag: Where It Is Used");
        m_texts.Set(940, "Rename");
        m_texts.Set(1594, "Cancel");
        SetResourceTable(&m_texts);
    }
    ~ReferenceListingViewerTest() override { SetResourceTable(nullptr); }

    // Shows the listing and presses the button of the viewer the chooser picks.
    bool ShowAndPress(const ReferenceListing& listing, QPushButton* (CListViewerDlg::*button)() const)
    {
        // ShowReferenceListing blocks until the dialog closes, so the press has to be queued
        // before the call. The zero timer fires once the dialog's own loop runs.
        QTimer::singleShot(0, [this, button] {
            auto* viewer = qobject_cast<CListViewerDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(viewer, nullptr);
            seenCaption = viewer->windowTitle().toStdString();
            seenRows = viewer->List()->count();
            extraVisible = viewer->ExtraButton()->isVisible();
            extraText = viewer->ExtraButton()->text().toStdString();
            closeText = viewer->CloseButton()->text().toStdString();
            QPushButton* pressed = (viewer->*button)();
            // A hidden confirm button is exchanged for the closing one, so the modal loop ends in
            // that case too.
            if (!pressed->isVisible())
                pressed = viewer->CloseButton();
            pressed->click();
        });
        return ShowReferenceListing(listing, nullptr);
    }

    platform::StringTable m_texts;
    std::vector<std::string> lines{"Tag Speed is used on the mask m4.msk.", "Tag Speed is the tag of the system messages."};
    std::string seenCaption, extraText, closeText;
    // No list has -1 rows, so a viewer that was never reached can't pass for an empty one.
    int seenRows = -1;
    bool extraVisible = false;
};

TEST_F(ReferenceListingViewerTest, TheConfirmButtonGoesOn)
{
    EXPECT_TRUE(ShowAndPress({lines, 932, 940, 0}, &CListViewerDlg::ExtraButton));
    EXPECT_EQ(seenCaption, "Rename Tag: Where It Is Used");
    EXPECT_EQ(seenRows, 2);
    EXPECT_TRUE(extraVisible);
    EXPECT_EQ(extraText, "Rename");
    // The listing names texts 932 and 940 only; the closing button brings text 1594 by itself.
    EXPECT_EQ(closeText, "Cancel");
}

TEST_F(ReferenceListingViewerTest, TheClosingButtonCancels)
{
    EXPECT_FALSE(ShowAndPress({lines, 932, 940, 0}, &CListViewerDlg::CloseButton));
}

TEST_F(ReferenceListingViewerTest, AListingWithoutAConfirmButtonNeverGoesOn)
{
    // A confirm text of 0 leaves the extra button hidden, so the press falls to the closing button
    // and the result is false.
    EXPECT_FALSE(ShowAndPress({lines, 932, 0, 162}, &CListViewerDlg::ExtraButton));
    EXPECT_FALSE(extraVisible);
}

}  // namespace
