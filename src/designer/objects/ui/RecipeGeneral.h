#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QStringList>
#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"
#include "designer/objects/RecipeSheetRules.h"

class CFilterEdit;
class CFrameChoiceBox;
class CNumberField;
class CPaletteColorButton;
class CPreviewStatic;
class CTouchOptionBoxes;
class CVfRecipe;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QRadioButton;

// The general page of the recipe sheet: the recipe's name, records and record groups with
// their colours, the index tag, the data block, the fixed recipe number, the frame and
// the touch options; the preview shows the name in the look of the one state.
class CRecipeGeneral : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CRecipeGeneral(QWidget* parent = nullptr);
    ~CRecipeGeneral() override;

    // The record's values into the page's working copies.
    void Load(CVfRecipe& record);
    // The mode page's value that is 1 while the table mode is chosen.
    void SetModeOne(const int* modeOne) { m_modeOne = modeOne; }
    // The sheet's mask number, the usage number of the index tag.
    void SetMaskNumber(const uint16_t* mask) { m_mask = mask; }
    // Binds the colour page to the working state, with the alignment shown or not; called
    // at the first show and whenever the recipe mode changes.
    void SetColorPageBinder(std::function<void(bool alignmentShown)> bind) { m_bindColorPage = std::move(bind); }
    void BindColorPage();

    StateList& States() { return m_states; }
    const QStringList& Labels() const { return m_labels; }
    const std::string& Name() const { return m_name; }
    const int* RecordsPtr() const { return &m_groups.records; }
    const std::string* NamePtr() const { return &m_name; }
    int* FrameChoicePtr() { return &m_frameChoice; }

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;

    void OnNameTyped();
    void OnRecordsTyped(int value);
    void OnGroup1Typed(int value);
    void OnGroup2Typed(int value);
    void OnNumberTyped(int value);
    void OnUseIndexTag();
    void OnUseBlock();
    void OnFixedNumber();
    void OnColor(int which);
    void RefreshPreview();

    CFilterEdit* NameEdit() const { return m_nameEdit; }
    CNumberField* RecordsField() const { return m_records; }
    CNumberField* Group1Field() const { return m_group1; }
    CNumberField* Group2Field() const { return m_group2; }
    CNumberField* NumberField() const { return m_number; }
    CPaletteColorButton* ColorButton(int which) const { return m_colors[static_cast<size_t>(which)]; }
    QCheckBox* IndexTagBox() const { return m_useIndexTag; }
    QComboBox* IndexTagCombo() const { return m_indexTag; }
    QCheckBox* BlockBox() const { return m_useBlock; }
    QComboBox* BlockCombo() const { return m_block; }
    QCheckBox* FixedNumberBox() const { return m_fixedNumber; }
    QRadioButton* FrameButton(int choice) const;
    QCheckBox* DelayedBox() const;
    QCheckBox* DoubleBox() const;
    CPreviewStatic* Preview() const { return m_preview; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LayOutControls(QGridLayout& grid);
    void ConnectControls();
    void Initialise();
    void FillIndexTags();
    void FillBlocks();
    void ReadControls();
    void WriteControls();
    void ApplyGroupRanges();
    void Enable();
    bool ModeOne() const { return m_modeOne && *m_modeOne; }

    CVfRecipe* m_record = nullptr;
    const int* m_modeOne = nullptr;
    const uint16_t* m_mask = nullptr;
    bool m_initialised = false;
    std::function<void(bool)> m_bindColorPage;

    std::string m_name;
    int m_frameChoice = 0;
    int m_delayedTouch = 0;
    int m_doubleTouch = 0;
    RecipeRules::RecordGroups m_groups;
    int m_color1 = 0;
    int m_color2 = 0;
    bool m_indexTagUsed = false;
    std::string m_indexTagName;
    bool m_blockUsed = false;
    std::string m_blockName;
    RecipeRules::RecipeNumber m_recipeNumber;
    StateList m_states;
    QStringList m_labels;

    CFilterEdit* m_nameEdit = nullptr;
    CNumberField* m_records = nullptr;
    CNumberField* m_group1 = nullptr;
    CNumberField* m_group2 = nullptr;
    CNumberField* m_number = nullptr;
    std::array<CPaletteColorButton*, 2> m_colors{};
    QCheckBox* m_useIndexTag = nullptr;
    QComboBox* m_indexTag = nullptr;
    QCheckBox* m_useBlock = nullptr;
    QComboBox* m_block = nullptr;
    QCheckBox* m_fixedNumber = nullptr;
    CFrameChoiceBox* m_frame = nullptr;
    CTouchOptionBoxes* m_touch = nullptr;
    CPreviewStatic* m_preview = nullptr;
};
