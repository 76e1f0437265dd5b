/*
 * Checks how the display mode chosen on a sheet's first page decides which page edits the object's
 * states, and what OK and Cancel do with those states. A small page and sheet built around
 * CStatePageControl stand in the middle: EditObject copies the record's mode into the page, loads
 * its states into the control and runs the sheet, and the first activation of the page applies the
 * mode. OK moves the control's states back into the record, Cancel drops them. Each test acts on
 * the sheet through a step passed to Run and checks the record once Run has returned.
 */
#include <QComboBox>
#include <QImage>
#include <QVBoxLayout>

#include "SheetFixture.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/VfBtn.h"
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/objects/ui/DisableObject.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/tags/ui/TextSelectPage.h"

namespace {

using sheet_fixture::SheetFixture;

// A general page with only a display-mode combo over a two-state record.
class ModePage : public QWidget, public CMyPropSheet::Page {
public:
    explicit ModePage(CObjectSheet& sheet) : control(sheet, this), mode(new QComboBox(this))
    {
        setWindowTitle(QStringLiteral("General"));
        mode->addItems({"texts", "colours", "bitmaps", "none", "none"});
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(mode);
        layout->addWidget(control.ColorButton());
        layout->addWidget(control.Preview());
        control.SetLabels(CStatePageControl::OnOffLabels());
        // The first callback takes the mode from the combo into displayMode, the second puts it
        // back into the combo, so the two stay in step whenever the control exchanges data.
        control.SetControlExchange([this] { displayMode = mode->currentIndex(); },
                                   [this] { mode->setCurrentIndex(displayMode); });
        // Bound to activated, which Qt emits for a user's choice only; the setCurrentIndex calls
        // in this class therefore never apply a mode by themselves.
        connect(mode, &QComboBox::activated, this, [this](int index) { control.ApplyDisplayMode(index); });
    }
    // The first activation shows the stored mode and applies it, and EndFirstRun comes last so
    // that later activations take the short branch and leave the chosen mode alone.
    void OnSetActive() override
    {
        if (!control.IsFirstRun()) {
            control.OnPageActive();
            return;
        }
        mode->setCurrentIndex(displayMode);
        control.ApplyDisplayMode(displayMode);
        control.EndFirstRun();
    }
    void OnOK() override
    {
        // Needs the record that EditObject set. The states are handed over rather than copied, so
        // the control's list is not to be used after this.
        record->m_displayMode = displayMode;
        control.MoveStatesInto(record->m_states);
    }
    void OnCancel() override { control.DiscardStates(); }

    CStatePageControl control;
    QComboBox* mode;
    // Not owned, and null until EditObject sets it before the sheet runs.
    CVfBtn* record = nullptr;
    // Index into the mode combo, 0 to 4. It is a working copy that reaches the record only in
    // OnOK.
    int displayMode = 0;
};

class ModeSheet : public CObjectSheet {
public:
    explicit ModeSheet(QWidget* parent = nullptr) : CObjectSheet(ObjectKind::Button, parent), general(*this)
    {
        AddPages(&general, {});
    }
    // Everything must be loaded before RunModal, because the first activation of the page reads
    // displayMode and the control's states.
    int EditObject(CVfBtn& record)
    {
        general.record = &record;
        general.displayMode = record.m_displayMode;
        general.control.LoadStates(record.m_states);
        // The condition page receives the addresses of the record's disable settings and of two
        // sheet members, so all of them have to outlive the modal run.
        DisablePage().Setup(ObjectKind::Button, &record.m_disable, MaskNumberPtr(), &frameStyle, &general.displayMode);
        return RunModal();
    }
    ModePage general;
    int frameStyle = 0;
};

class StatePageControlTest : public SheetFixture {
protected:
    StatePageControlTest()
    {
        record.m_tag = "MOTOR";
        // A known start value lets the tests tell an edited state (3) from an untouched one (7).
        for (CStateVfObject* state : Originals())
            state->m_value = 7;
    }
    // Plain pointers without ownership, used to compare the identity of the states before and
    // after a run.
    std::vector<CStateVfObject*> Originals() const
    {
        std::vector<CStateVfObject*> states;
        for (const auto& state : record.m_states)
            states.push_back(state.get());
        return states;
    }
    int Run(const std::function<void(ModeSheet&)>& step)
    {
        // The cast to a reference throws if the sheet that shows is not a ModeSheet, so a step
        // never runs on the wrong type.
        return RunWith([this] { return RunKindSheet<ModeSheet, CVfBtn>(*button, maskNumber, nullptr); },
                       [step](CMyPropSheet& sheet) { step(dynamic_cast<ModeSheet&>(sheet)); });
    }
    // setCurrentIndex does not emit activated, so the signal is sent by hand to reach the page's
    // handler as a click would.
    static void ChooseMode(ModeSheet& sheet, int mode)
    {
        sheet.general.mode->setCurrentIndex(mode);
        emit sheet.general.mode->activated(mode);
    }

    CDrawObj* button = AddObject(ObjectKind::Button);
    CVfBtn& record = *button->PropertiesAs<CVfBtn>();
};

TEST_F(StatePageControlTest, TextModeOpensWithTheTextPageAfterTheConditionPage)
{
    record.m_displayMode = 0;
    int pages = 0;
    QWidget* third = nullptr;
    QStringList labels;
    Run([&](ModeSheet& sheet) {
        pages = sheet.GetPageCount();
        third = sheet.GetPage(2);
        labels = sheet.general.control.Labels();
        EXPECT_EQ(sheet.GetPage(1), &sheet.DisablePage());
        EXPECT_EQ(third, &sheet.TextPage());
        PressCancel(sheet);
    });
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(labels, (QStringList{"OFF", "ON"}));
}

// Modes 0 and 2 swap the third page between texts and bitmaps, so the count stays 3. Mode 3
// removes it and empties the labels, and mode 1 needs no third page either, only the colour
// button.
TEST_F(StatePageControlTest, SwitchingTheModeReplacesTheStatePage)
{
    record.m_displayMode = 0;
    Run([](ModeSheet& sheet) {
        ChooseMode(sheet, 2);
        EXPECT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(2), &sheet.BitmapPage());
        EXPECT_EQ(sheet.general.control.Labels(), (QStringList{"OFF", "ON"}));
        ChooseMode(sheet, 0);
        EXPECT_EQ(sheet.GetPage(2), &sheet.TextPage());
        ChooseMode(sheet, 3);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_TRUE(sheet.general.control.Labels().isEmpty());
        ChooseMode(sheet, 1);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_TRUE(sheet.general.control.ColorButton()->isVisible());
        PressCancel(sheet);
    });
}

TEST_F(StatePageControlTest, OpeningInBitmapModeKeepsThePicturesAndChangingTheModeResetsThem)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The picture is written to the project's image folder before the sheet opens, so that the
    // name in the states refers to an existing file.
    ASSERT_TRUE(image.save(QString::fromStdString((projectFolder.Path() / "image" / "pump.bmp").string()), "BMP"));
    record.m_displayMode = 2;
    for (CStateVfObject* state : Originals())
        state->m_name = "pump.bmp";
    std::string openedWith;
    std::string afterSwitch;
    Run([&](ModeSheet& sheet) {
        openedWith = sheet.general.control.States().front()->m_name;
        ChooseMode(sheet, 0);
        afterSwitch = sheet.general.control.States().front()->m_name;
        PressOk(sheet);
    });
    EXPECT_EQ(openedWith, "pump.bmp");
    EXPECT_TRUE(afterSwitch.empty());
    EXPECT_EQ(record.m_displayMode, 0);
    // OK hands over the states as the switch left them, so the record loses the picture name too.
    EXPECT_TRUE(record.m_states.front()->m_name.empty());
}

TEST_F(StatePageControlTest, OkMovesTheWorkingStatesIntoTheRecord)
{
    record.m_displayMode = 1;
    const std::vector<CStateVfObject*> originals = Originals();
    std::vector<CStateVfObject*> working;
    EXPECT_EQ(Run([&](ModeSheet& sheet) {
                  // The addresses are collected while the control still owns the states; finding
                  // the same ones in the record afterwards proves a move and not a copy.
                  for (const auto& state : sheet.general.control.States())
                      working.push_back(state.get());
                  sheet.general.control.CurrentState()->m_value = 3;
                  PressOk(sheet);
              }),
              QDialog::Accepted);
    ASSERT_EQ(record.m_states.size(), originals.size());
    for (size_t index = 0; index < working.size(); ++index)
        EXPECT_EQ(record.m_states[index].get(), working[index]);
    EXPECT_EQ(record.m_states[0]->m_value, 3);
    EXPECT_EQ(CompileErrors(*button), std::vector<std::string>{});
}

// The value 3 and mode 0 go into the working data only: after Cancel the record holds the same
// state objects, still with 7, and mode 1.
TEST_F(StatePageControlTest, CancelLeavesTheRecordsStates)
{
    record.m_displayMode = 1;
    const std::vector<CStateVfObject*> originals = Originals();
    Run([](ModeSheet& sheet) {
        sheet.general.control.CurrentState()->m_value = 3;
        ChooseMode(sheet, 0);
        PressCancel(sheet);
    });
    EXPECT_EQ(Originals(), originals);
    EXPECT_EQ(record.m_states[0]->m_value, 7);
    EXPECT_EQ(record.m_displayMode, 1);
}

}  // namespace
