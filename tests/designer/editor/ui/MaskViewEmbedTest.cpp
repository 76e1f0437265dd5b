/*
 * Embeds a file through the mask window's file dialog and opens the embedded copy through a
 * recording opener. The dialog processes events while OnInsertObject is still running, so a test
 * queues its answer first and the queued call acts once the dialog is up. After that the document,
 * the recorded title and the messages show what happened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "designer/editor/DrawOleObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/EditorTestSupport.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/VantrelView.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "support/RecordingOpener.h"
#include "support/TempDir.h"

// A mask window embeds the file its dialog picks and opens the item's copy on the desktop.

namespace test {
namespace {

class MaskViewEmbedTest : public EditorFixture {
protected:
    MaskViewEmbedTest()
    {
        // The drawing tools share static state, so it is reset before and after each test.
        CDrawTool::ResetSharedState();
        doc.SetMaskSize(640, 480, 1);
        widget.resize(700, 520);
        widget.View().OnInitialUpdate();
        widget.View().OnActivateView(true);
    }
    ~MaskViewEmbedTest() override { CDrawTool::ResetSharedState(); }

    // Answers the file dialog when it shows: picks the file, or cancels for "".
    void AnswerDialog(const std::string& path)
    {
        // A zero timer fires when events are next processed, which is inside the dialog.
        // AnswerDialog has returned by then, so path is captured by value.
        QTimer::singleShot(0, [this, path] {
            auto* dialog = widget.findChild<QFileDialog*>(QStringLiteral("embedFileDialog"));
            ASSERT_NE(dialog, nullptr);
            dialogTitle = dialog->windowTitle().toStdString();
            if (path.empty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString(path));
            // Through the dialog base, so the file dialog checks the name as a click on Open does.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    // Looks at the first object only and gives null for an empty document or an object of another
    // class.
    CDrawOleObj* Embedded() const
    {
        return doc.Objects().empty() ? nullptr : dynamic_cast<CDrawOleObj*>(doc.Objects().front().get());
    }

    EnglishTexts english;
    TempDir files;
    // The widget refers to the group, so the group is declared first and outlives it.
    MaskViewGroup group{doc};
    MaskViewWidget widget{doc, group};
    std::string dialogTitle;
};

TEST_F(MaskViewEmbedTest, TheDialogsFileIsEmbeddedAndOpensOnTheDesktop)
{
    ASSERT_TRUE(english.Loaded());
    const std::string path = files.Write("notes.txt", "some notes").string();
    AnswerDialog(path);
    widget.View().OnInsertObject();
    EXPECT_EQ(dialogTitle, "Embed a File in the Mask");
    CDrawOleObj* embedded = Embedded();
    ASSERT_NE(embedded, nullptr);
    // The item keeps the bare name without the temporary folder.
    EXPECT_EQ(embedded->Item()->m_fileName, "notes.txt");

    // Has to exist before OnEditProperties runs, so that the opened path is recorded.
    RecordingOpener opener;
    widget.View().OnEditProperties();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(ReadFile(opener.opened.front()), "some notes");
    // The text after << is evaluated only when the check fails, and then there is a message for
    // front() to return.
    EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().front();
}

TEST_F(MaskViewEmbedTest, ACancelledDialogEmbedsNothing)
{
    // Cleared first, so that a set flag afterwards could only come from the insert.
    doc.SetModified(false);
    AnswerDialog("");
    widget.View().OnInsertObject();
    // The queued answer records the title, so this shows that the dialog did appear before it was
    // cancelled.
    EXPECT_FALSE(dialogTitle.empty());
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace test
