/*
 * Edits a Greek text of the compiled example in the workshop, saves it and reads it back through
 * the inspector's project class. The fixture copies the compiled example into a temporary folder,
 * finds its standard text file there and starts the workshop application with its frame. The test
 * passes the edit through the files on disk: the workshop writes them, then the inspector loads
 * them by way of g_baseDirectory.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/tags/ui/TextRichEdit.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "platform/Charset.h"
#include "programs/CompiledExample.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "workshop/KRTApp.h"
#include "workshop/ui/KRTFrame.h"
#include "workshop/ui/KRTView.h"

namespace fs = std::filesystem;

namespace {

// The example as the designer compiles it, opened in the workshop through its compiled
// standard text file; what the workshop saves is what the inspector shows.
class CompiledExampleTexts : public ::testing::Test {
protected:
    // The compile runs before any workshop application lives in the process.
    static void SetUpTestSuite() { ASSERT_TRUE(test::CompiledExampleProject().ok()); }

    void SetUp() override
    {
        m_example = test::CopyOfCompiledExample(m_dir.Path());
        ASSERT_TRUE(m_example.ok()) << m_example.error;
        for (const auto& entry : fs::directory_iterator(m_example.tree / "appl" / "txt")) {
            const std::string name = entry.path().filename().string();
            // The extension is accepted in either case, and the length check demands a name in
            // front of it.
            if (name.size() > 4 && (name.ends_with(".t00") || name.ends_with(".T00")))
                m_standard = entry.path();
        }
        ASSERT_FALSE(m_standard.empty());
        ASSERT_TRUE(m_app.InitInstance(std::string(VANTREL_PROGRAM_DIR) + "/"));
        m_frame = std::make_unique<CKRTFrame>(m_app);
        // Choosing all the available languages opens each of them without showing a dialog.
        m_frame->SetLanguageChooser([](const std::vector<int>& available) { return available; });
        m_frame->show();
    }
    void TearDown() override
    {
        // The frame goes first, while the application it was built with still lives. The base
        // directory is a global, so it is cleared to keep a later test from looking in this test's
        // folder.
        m_frame.reset();
        g_baseDirectory.clear();
    }

    test::TempDir m_dir;
    test::CompiledExample m_example;
    fs::path m_standard;
    test::ScriptedMessageSink m_sink;
    CKRTApp m_app;
    std::unique_ptr<CKRTFrame> m_frame;
};

TEST_F(CompiledExampleTexts, AGreekTextEditedInTheWorkshopIsWhatTheInspectorShows)
{
    ASSERT_TRUE(m_app.OpenProject(m_standard.parent_path().string() + "/", m_standard.filename().string()));
    ASSERT_EQ(m_app.Mode(), "t");
    ASSERT_EQ(m_frame->Views().size(), 3u) << "the example's three languages";
    CKRTView* greek = nullptr;
    for (CKRTView* view : m_frame->Views()) {
        if (view->Document().Language() == 2)
            greek = view;
    }
    ASSERT_NE(greek, nullptr);
    m_frame->RunCommand(1611);
    m_frame->ActivateDocument(greek->Document());
    // Remembered before the edit, because the inspector is asked for the text by this same number.
    const int number = greek->CurrentNumber();
    ASSERT_GT(number, 0);
    greek->RichEdit()->selectAll();
    // One key event per character replaces the selected text, as typing would.
    for (QChar c : QStringLiteral("Πρέσα")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(greek->RichEdit(), &press);
    }
    // Saves the active document, which is why the Greek one was activated above.
    m_frame->RunCommand(57603);
    EXPECT_FALSE(greek->Document().IsModified());
    EXPECT_TRUE(m_sink.Messages().empty());

    g_baseDirectory = m_example.tree.string() + "/";
    CProject project;
    ASSERT_TRUE(project.LoadProjectTexts("PRESS", 2));
    const char* text = nullptr;
    ASSERT_TRUE(project.GetProjectText(number, text));
    // The inspector hands out the stored bytes in Windows character set 161, so the expected UTF-8
    // text is converted before the comparison.
    EXPECT_EQ(std::string(text), platform::Utf8ToCharset("Πρέσα", 161));
}

}  // namespace
