/*
 * Checks that file dialog filters and a popup title appear in German once the German library is
 * the global resource table. The fixture loads that library from the program folder for each test
 * and clears the table afterwards.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>

#include <filesystem>

#include "designer/app/ui/PaletteColorPopup.h"
#include "designer/app/ui/QtProjectFileDialogs.h"
#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The designer set to German: titles and file filters come from its library.
class GermanWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed load ends SetUp before the table is installed, and GoogleTest then skips the
        // test body.
        ASSERT_EQ(m_german.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanGer.str"), platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_german);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_german;
};

}  // namespace

TEST_F(GermanWindows, TheProjectAndMaskFiltersAreGerman)
{
    EXPECT_EQ(QtProjectFileDialogs::ProjectFilter(), QStringLiteral("Vantrel-Projekt (*.prj *.PRJ)"));
    EXPECT_EQ(QtProjectFileDialogs::MaskFilter(), QStringLiteral("Vantrel-Masken (*.msk *.MSK)"));
}

TEST_F(GermanWindows, TheOpenProjectDialogOffersTheGermanFilter)
{
    test::TempDir dir;
    QtProjectFileDialogs dialogs;
    QStringList filters;
    dialogs.SetBeforeShow([&filters](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        // The rejection is queued so that it runs from the event loop after the dialog has opened;
        // without it the call would wait for a user. A dismissed dialog yields an empty path.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    });
    EXPECT_EQ(dialogs.ChooseProjectToOpen(dir.Path().string() + "/"), "");
    EXPECT_EQ(filters, QStringList{QStringLiteral("Vantrel-Projekt (*.prj *.PRJ)")});
}

TEST_F(GermanWindows, ThePalettePopupHasAGermanTitle)
{
    CPaletteColorPopup popup(nullptr);
    EXPECT_EQ(popup.windowTitle(), QStringLiteral("Palettenfarben"));
}
