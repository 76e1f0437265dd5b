#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

#include "CompileLanguage.h"
#include "SheetFixture.h"
#include "designer/model/VfMaskChange.h"
#include "designer/objects/ui/MaskChangeDlg.h"
#include "designer/objects/ui/MaskChangeGeneral.h"

namespace {

using sheet_fixture::SheetFixture;

class MaskChangeDlgTest : public SheetFixture {
protected:
    MaskChangeDlgTest() : object(AddObject(ObjectKind::MaskChange))
    {
        compile_fixture::AddMask(project, "plant.msk", 7, 7, 0);
        compile_fixture::AddMask(project, "alarm.msk", 8, 8, 1);
        compile_fixture::AddMask(project, "pumps.msk", 9, 9, 0);
        // The states of new objects show text 0, which the compile looks up.
        project.m_textLists[0].push_back(std::make_unique<COneText>("Start", 0, 0));
    }

    CVfMaskChange& Record() { return *object->PropertiesAs<CVfMaskChange>(); }

    int Edit(const std::function<void(CMaskChangeGeneral&, CMyPropSheet&)>& step)
    {
        return RunWith(
            [this] {
                CMaskChangeDlg sheet;
                sheet.SetMaskNumber(maskNumber);
                return sheet.EditObject(Record());
            },
            [step](CMyPropSheet& sheet) { step(dynamic_cast<CMaskChangeDlg&>(sheet).General(), sheet); });
    }

    CDrawObj* object;
};

TEST_F(MaskChangeDlgTest, OffersTheOtherMasksOfModeZeroAndStoresTheChoice)
{
    const int result = Edit([](CMaskChangeGeneral& general, CMyPropSheet& sheet) {
        QComboBox* targets = general.TargetCombo();
        ASSERT_EQ(targets->count(), 2);
        EXPECT_EQ(targets->itemText(0), QStringLiteral("plant.msk"));
        EXPECT_EQ(targets->itemText(1), QStringLiteral("pumps.msk"));
        // A new object opens without a target.
        EXPECT_EQ(targets->currentIndex(), -1);
        targets->setCurrentIndex(1);
        general.FrameGroup()->button(2)->click();
        general.DelayedBox()->click();
        PressOk(sheet);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Record().m_targetMask, 9);
    EXPECT_EQ(Record().m_frameStyle, 2);
    EXPECT_EQ(Record().m_delayedTouch, 1);
    EXPECT_EQ(Record().m_states.size(), 1u);
    const sheet_fixture::CompileLanguage language;
    EXPECT_EQ(CompileErrors(*object), std::vector<std::string>{});
}

TEST_F(MaskChangeDlgTest, AListedTargetIsSelected)
{
    Record().m_targetMask = 7;
    Edit([](CMaskChangeGeneral& general, CMyPropSheet& sheet) {
        EXPECT_EQ(general.TargetCombo()->currentIndex(), 0);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_targetMask, 7);
}

TEST_F(MaskChangeDlgTest, ADeletedTargetOpensUnselectedAndStoresNoMask)
{
    Record().m_targetMask = 42;
    Edit([](CMaskChangeGeneral& general, CMyPropSheet& sheet) {
        EXPECT_EQ(general.TargetCombo()->currentIndex(), -1);
        PressOk(sheet);
    });
    EXPECT_EQ(Record().m_targetMask, 65000);
}

TEST_F(MaskChangeDlgTest, CancelChangesNothing)
{
    Edit([](CMaskChangeGeneral& general, CMyPropSheet& sheet) {
        general.TargetCombo()->setCurrentIndex(0);
        general.DoubleBox()->click();
        PressCancel(sheet);
    });
    EXPECT_EQ(Record().m_targetMask, -1);
    EXPECT_EQ(Record().m_doubleTouch, 0);
    EXPECT_EQ(Record().m_states.size(), 1u);
}

}  // namespace
