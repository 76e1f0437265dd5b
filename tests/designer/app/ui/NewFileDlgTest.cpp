/*
 * Checks how the new-file dialog turns its constructor arguments (open or save, default suffix,
 * start name, flags, filter text) into Qt file dialog settings. The button captions come from the
 * shared resource table, which the fixture fills before a dialog is built. The last test calls the
 * filter conversion directly, without a dialog.
 */
#include "designer/app/ui/NewFileDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "designer/base/TextResources.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace {

// FileMustExist is absent, so an open dialog built with these flags accepts a name that does not
// exist yet.
constexpr unsigned kNewProjectFlags =
    FileDialogFlags::Explorer | FileDialogFlags::HideReadOnly | FileDialogFlags::OverwritePrompt;

class NewFileDlgTest : public ::testing::Test {
protected:
    NewFileDlgTest()
    {
        m_texts.Set(33152, "Create");
        m_texts.Set(1594, "Do not create");
        SetResourceTable(&m_texts);
    }
    // Clears the shared pointer while m_texts still exists; members are destroyed after this body
    // has run.
    ~NewFileDlgTest() override { SetResourceTable(nullptr); }

    static QString ButtonText(const CNewFileDlg& dialog, QDialogButtonBox::ButtonRole role)
    {
        // A button box can be found only when Qt draws the dialog itself. If there is none, the
        // empty result fails the comparison instead of crashing the test.
        const auto* box = dialog.findChild<QDialogButtonBox*>();
        if (!box)
            return {};
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role)
                return button->text();
        }
        return {};
    }

    platform::StringTable m_texts;
};

TEST_F(NewFileDlgTest, ButtonsCarryTheLibraryTexts)
{
    CNewFileDlg dialog(true, "prj", "", kNewProjectFlags, "Vantrel Project (*.prj)|*.prj||");
    EXPECT_TRUE(dialog.OnInitDialog());
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(ButtonText(dialog, QDialogButtonBox::AcceptRole), QStringLiteral("Create"));
    EXPECT_EQ(ButtonText(dialog, QDialogButtonBox::RejectRole), QStringLiteral("Do not create"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("Create"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Do not create"));
}

TEST_F(NewFileDlgTest, AnOpenDialogTakesANewNameAndLeavesTheQuestionToTheCaller)
{
    CNewFileDlg dialog(true, "prj", "", kNewProjectFlags, "Vantrel Project (*.prj)|*.prj||");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    // The overwrite prompt is among the flags, yet an open dialog does not ask; the caller has to.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("prj"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Vantrel Project (*.prj)")});

    test::TempDir dir;
    dialog.setDirectory(QString::fromStdString(dir.Path().string()));
    // The name is given without a suffix, so the path read after accept() shows the default suffix
    // added: Plant becomes Plant.prj.
    dialog.selectFile(QStringLiteral("Plant"));
    EXPECT_EQ(dialog.GetPathName(), "");
    // QFileDialog declares its accept() protected, while QDialog's is public; the call through the
    // base still reaches the override.
    static_cast<QDialog&>(dialog).accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetPathName(), (dir.Path() / "Plant.prj").string());
}

TEST_F(NewFileDlgTest, ASaveDialogAsksBeforeAnOverwriteOnlyWithTheFlag)
{
    CNewFileDlg asking(false, "msk", "Mask1.msk", kNewProjectFlags, "Masks|*.msk||");
    EXPECT_EQ(asking.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(asking.testOption(QFileDialog::DontConfirmOverwrite));
    // These flags lack OverwritePrompt, so the save dialog replaces a file without asking.
    CNewFileDlg silent(false, "msk", "", FileDialogFlags::Explorer, "Masks|*.msk||");
    EXPECT_TRUE(silent.testOption(QFileDialog::DontConfirmOverwrite));
    CNewFileDlg existing(true, "prj", "", FileDialogFlags::FileMustExist, "");
    EXPECT_EQ(existing.fileMode(), QFileDialog::ExistingFile);
}

TEST(NameFiltersFromFilterText, PairsOfNameAndPatterns)
{
    // The patterns are appended in brackets unless the name shows them already, and semicolons
    // between them become blanks. A name without a pattern part yields no filter.
    const std::pair<const char*, QStringList> cases[] = {
        {"Vantrel Project (*.prj)|*.prj||", {QStringLiteral("Vantrel Project (*.prj)")}},
        {"Masks|*.msk||", {QStringLiteral("Masks (*.msk)")}},
        {"Pictures|*.bmp;*.pcx|All files (*.*)|*.*||",
         {QStringLiteral("Pictures (*.bmp *.pcx)"), QStringLiteral("All files (*.*)")}},
        {"", {}},
        {"Unpaired", {}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(NameFiltersFromFilterText(filter), expected) << filter;
}

}  // namespace
