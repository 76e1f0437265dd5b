/*
 * Exercises the dialog that lists a view's selected objects, using two objects of one group and a
 * host that records what gets opened. Tests make a row current, then press the pick button or
 * signal a double click, and check the host's list, the dialog's result and the pointer the dialog
 * fills in. The number passed after the view selects the behaviour: with 1 the dialog stays
 * displayed and has picks opened through the host, with 0 it closes and hands the pick back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "designer/app/PictureImport.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/FakeMaskViewHost.h"
#include "designer/editor/ui/ObjectGroupDlg.h"
#include "designer/model/ObjectKinds.h"

namespace test {
namespace {

// A group of two objects selected in the view.
class ObjectGroupDlgTest : public ViewFixture {
protected:
    // Selecting `first` is enough to get both objects into the selection, because they share group
    // 2; the tests rely on the two rows that result.
    ObjectGroupDlgTest()
    {
        first = Add(ObjectKind::Rectangle, 10, -10);
        second = Add(ObjectKind::Button, 200, -10);
        first->m_nGroupId = second->m_nGroupId = 2;
        view.Select(first);
    }

    // The click carries no row of its own, so the row has to be made current first.
    void Pick(CObjectGroupDlg& dialog, int row)
    {
        dialog.List()->setCurrentItem(dialog.List()->topLevelItem(row));
        dialog.PickButton()->click();
    }

    EnglishTexts texts;
    CDrawObj* first = nullptr;
    CDrawObj* second = nullptr;
    // The dialogs receive the address of this pointer; it stays null when nothing was picked.
    CDrawObj* picked = nullptr;
};

TEST_F(ObjectGroupDlgTest, ListsTypePositionSizeAndNameOfEachSelectedObject)
{
    CObjectGroupDlg dialog(view, 1, &view.Selection(), &picked);
    dialog.show();
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    std::string position;
    std::string size;
    // The expected texts come from the formatter itself. The corners 200, -10 and 300, -60
    // describe the second object, 100 wide and 50 high.
    FormatObjectPosition(&position, &size, 200, -10, 300, -60, ObjectKind::Button);
    const QTreeWidgetItem* line = dialog.List()->topLevelItem(1);
    EXPECT_EQ(line->text(0).toStdString(), GetObjectTypeText(ObjectKind::Button));
    EXPECT_EQ(line->text(1).toStdString(), position);
    EXPECT_EQ(line->text(2).toStdString(), size);
    EXPECT_EQ(line->text(3).toStdString(), second->GetObjectName());
    EXPECT_EQ(dialog.List()->currentItem(), dialog.List()->topLevelItem(0));
}

TEST_F(ObjectGroupDlgTest, TypePositionAndSizeColumnsShowTheirTextsWhole)
{
    CObjectGroupDlg dialog(view, 1, &view.Selection(), &picked);
    dialog.show();
    // Lets pending layout work finish, so that the column widths measured below are the displayed
    // ones.
    QApplication::processEvents();
    QTreeWidget* list = dialog.List();
    // A cell's text keeps the focus frame's margin and one pixel on each side.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // The name column, index 3, is left out of this guarantee.
    for (int column = 0; column < 3; ++column) {
        const QString header = list->headerItem()->text(column);
        EXPECT_LE(list->header()->fontMetrics().horizontalAdvance(header), list->columnWidth(column)) << header.toStdString();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QString text = list->topLevelItem(row)->text(column);
            EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + margin, list->columnWidth(column)) << text.toStdString();
        }
    }
}

TEST_F(ObjectGroupDlgTest, KeptDisplayedItOpensOneObjectAfterAnother)
{
    CObjectGroupDlg dialog(view, 1, &view.Selection(), &picked);
    dialog.show();
    Pick(dialog, 0);
    Pick(dialog, 1);
    EXPECT_EQ(host.opened, (std::vector<CDrawObj*>{first, second}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(picked, second);
    // Rejecting after two picks still ends as Rejected, and it neither opens anything further nor
    // takes back what was opened.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(host.opened.size(), 2u);
}

TEST_F(ObjectGroupDlgTest, NotKeptADoubleClickClosesItWithThePickedObject)
{
    CObjectGroupDlg dialog(view, 0, &view.Selection(), &picked);
    dialog.show();
    QTreeWidgetItem* line = dialog.List()->topLevelItem(1);
    dialog.List()->setCurrentItem(line);
    // Emitting the signal replaces a real mouse double click, so no screen position is needed.
    emit dialog.List()->itemDoubleClicked(line, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(picked, second);
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(ObjectGroupDlgTest, RunModallyItHandsBackThePick)
{
    int result = -1;
    // Queued before the modal call, which blocks until the dialog ends; the timer fires inside the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CObjectGroupDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Pick(*dialog, 0);
    });
    result = RunObjectGroupDialog(nullptr, view, 0, &picked);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(picked, first);
}

TEST_F(ObjectGroupDlgTest, WithoutASelectionItEndsCancelledWithoutShowing)
{
    CObjectGroupDlg dialog(view, 1, nullptr, &picked);
    // No timer closes the dialog here, so `exec` has to return by itself when there is no
    // selection.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(picked, nullptr);
}

TEST_F(ObjectGroupDlgTest, F1AsksTheApplicationForHelp)
{
    // The application object has to exist, with its help path set, before the key is sent.
    CVantrelApp app;
    app.m_strHelpFile = "/nowhere/vantrel-help.html";
    CObjectGroupDlg dialog(view, 1, &view.Selection(), &picked);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_F1);
    // The help file is missing: the application says so.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("/nowhere/vantrel-help.html"), std::string::npos);
}

}  // namespace
}  // namespace test
