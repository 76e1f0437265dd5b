#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "ValuesSheetFixture.h"
#include "designer/model/VfErrWindow.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/ErrWindowDlg.h"
#include "designer/objects/ui/ErrWindowGeneral.h"

namespace {

class ErrWindowDlgTest : public values_fixture::ValuesSheetFixture {
protected:
    ErrWindowDlgTest()
    {
        AddBlock("ALARMS", 0);
        AddBlock("NEWS", 13);
        AddBlock("INFO", 1);
        object = AddObject(ObjectKind::ErrorWindow);
        record = object->PropertiesAs<CVfErrWindow>();
        sheet.SetMaskNumber(maskNumber);
    }

    int Run(const std::function<void(CErrWindowDlg&)>& step)
    {
        return RunWith([this] { return sheet.EditObject(*record); }, [this, step](CMyPropSheet&) { step(sheet); });
    }

    static QStringList Entries(const QListWidget* list)
    {
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries;
    }

    CDrawObj* object = nullptr;
    CVfErrWindow* record = nullptr;
    CErrWindowDlg sheet;
};

TEST_F(ErrWindowDlgTest, OkStoresTheChosenBlocksAndTheFrameAndTheRecordCompiles)
{
    record->m_headStyle = 3;
    const int result = Run([](CErrWindowDlg& dlg) {
        CErrWindowGeneral& general = dlg.GeneralPage();
        EXPECT_EQ(Entries(general.AvailableList()), (QStringList{"ALARMS", "INFO"}));
        EXPECT_FALSE(general.AddButton()->isEnabled());
        general.AvailableList()->item(1)->setSelected(true);
        EXPECT_TRUE(general.AddButton()->isEnabled());
        general.AddButton()->click();
        EXPECT_EQ(Entries(general.ChosenList()), QStringList{"INFO"});
        EXPECT_TRUE(general.AvailableList()->item(0)->isSelected());
        general.FrameBox()->click();
        general.TextBox()->click();
        PressOk(dlg);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record->m_blockNames, std::vector<std::string>{"INFO"});
    EXPECT_EQ(record->m_headStyle, 2);
    EXPECT_EQ(record->m_columnSwitch1, 0);
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(ErrWindowDlgTest, AMissingBlockIsNamedStaysChosenAndIsDroppedOnRemove)
{
    record->m_blockNames = {"GONE", "ALARMS"};
    Run([](CErrWindowDlg& dlg) {
        CErrWindowGeneral& general = dlg.GeneralPage();
        EXPECT_EQ(Entries(general.ChosenList()), (QStringList{"GONE", "ALARMS"}));
        EXPECT_EQ(Entries(general.AvailableList()), QStringList{"INFO"});
        general.ChosenList()->item(0)->setSelected(true);
        general.ChosenList()->item(1)->setSelected(true);
        general.RemoveButton()->click();
        EXPECT_EQ(Entries(general.AvailableList()), (QStringList{"INFO", "ALARMS"}));
        EXPECT_TRUE(Entries(general.ChosenList()).isEmpty());
        PressCancel(dlg);
    });
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), FormatResString(906, {std::string("- GONE")}));
    EXPECT_EQ(record->m_blockNames, (std::vector<std::string>{"GONE", "ALARMS"}));
}

TEST_F(ErrWindowDlgTest, TheConditionPageNeverOffersDisabling)
{
    record->m_disable.m_flags = 1;
    Run([](CErrWindowDlg& dlg) {
        dlg.SetActivePage(1);
        EXPECT_FALSE(dlg.DisablePage().DisableBox()->isEnabled());
        EXPECT_FALSE(dlg.DisablePage().DisableBox()->isChecked());
        PressOk(dlg);
    });
    EXPECT_EQ(record->m_disable.m_flags & 1, 0);
}

}  // namespace
