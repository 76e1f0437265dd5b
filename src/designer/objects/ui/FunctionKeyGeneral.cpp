/*
 * Runs the general page of a function key: category, function, up to two parameters, frame,
 * display mode and the two states. Load copies the record into members, OnSetActive fills the
 * controls, and OnOK gathers everything into one set of values for the record. A new category or
 * function runs through ShowFunction, which settles the function and its parameters, and then
 * UpdatePages, which brings the state pages and preview into line. m_function is null while no
 * function is settled, and several methods then do nothing. m_writing marks controls being filled
 * by code.
 */
#include "designer/objects/ui/FunctionKeyGeneral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFunc.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfFctKey.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/FrameChoiceBox.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StatePageControl.h"
#include "designer/objects/ui/TouchOptionBoxes.h"

using namespace FunctionKeyRules;

namespace {

constexpr int kDisplayModes = 5;
constexpr int kOwnTextMode = 0;

// The catalogue can be null, so callers test it before use.
const CFuncs* Catalogue()
{
    return GetModelContext().GetFuncs();
}

void SelectEntry(QComboBox* combo, int index)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

}  // namespace

// m_states is created before BuildControls, which places its colour button and preview in the
// grid. The selector widgets are passed afterwards, once they exist.
CFunctionKeyGeneral::CFunctionKeyGeneral(CObjectSheet& sheet, QWidget* parent)
    : QWidget(parent), m_sheet(sheet), m_states(new CStatePageControl(sheet, this))
{
    setWindowTitle(ResText(45150));
    BuildControls();
    m_states->SetLabels(CStatePageControl::OnOffLabels());
    m_states->SetControlExchange([this] { ReadControls(); }, [this] { WriteControls(); });
    m_states->SetSelectorWidgets({m_stateButtons[0], m_stateButtons[1]}, m_previewLabel);
}

CFunctionKeyGeneral::~CFunctionKeyGeneral() = default;

void CFunctionKeyGeneral::BuildControls()
{
    auto* grid = new QGridLayout(this);
    int row = BuildFunctionControls(*grid);
    m_frame = new CFrameChoiceBox(this);
    // The function controls take rows 0 to 4, so the frame box starts at row 5 and spans the three
    // rows that BuildStateControls adds beside it. The check boxes then follow in row 8.
    grid->addWidget(m_frame, row, 0, 3, 1);
    row = BuildStateControls(*grid, row);
    m_touch = new CTouchOptionBoxes(this);
    m_option = new QCheckBox(ResText(45168), this);
    grid->addWidget(m_touch->Delayed(), row, 0);
    grid->addWidget(m_touch->Double(), row, 1);
    grid->addWidget(m_option, row, 2);
    grid->setRowStretch(row + 1, 1);
}

int CFunctionKeyGeneral::BuildFunctionControls(QGridLayout& grid)
{
    m_category = new QComboBox(this);
    m_functionCombo = new QComboBox(this);
    m_code = new QLineEdit(this);
    m_code->setReadOnly(true);
    int row = 0;
    grid.addWidget(new QLabel(ResText(45151), this), row, 0);
    grid.addWidget(m_category, row++, 1, 1, 2);
    grid.addWidget(new QLabel(ResText(45152), this), row, 0);
    grid.addWidget(m_functionCombo, row++, 1, 1, 2);
    grid.addWidget(new QLabel(ResText(45153), this), row, 0);
    grid.addWidget(m_code, row++, 1, 1, 2);
    for (size_t which = 0; which < 2; ++which, ++row) {
        m_parameterLabels[which] = new QLabel(this);
        m_parameters[which] = new QComboBox(this);
        m_parameters[which]->setEditable(true);
        // Pressing Enter must not add typed text to the list, since StoredParameter tells listed
        // entries from free text.
        m_parameters[which]->setInsertPolicy(QComboBox::NoInsert);
        grid.addWidget(m_parameterLabels[which], row, 0);
        grid.addWidget(m_parameters[which], row, 1, 1, 2);
        const int index = static_cast<int>(which);
        // Picking an entry and typing both update the remembered text. editTextChanged also fires
        // when code fills the combo, so the handlers test m_writing.
        connect(m_parameters[which], &QComboBox::activated, this, [this, index] { OnParameterChosen(index); });
        connect(m_parameters[which], &QComboBox::editTextChanged, this, [this, index] { OnParameterTyped(index); });
    }
    connect(m_category, &QComboBox::activated, this, &CFunctionKeyGeneral::OnCategoryChange);
    connect(m_functionCombo, &QComboBox::activated, this, &CFunctionKeyGeneral::OnFunctionChange);
    return row;
}

int CFunctionKeyGeneral::BuildStateControls(QGridLayout& grid, int row)
{
    m_displayModeCombo = new QComboBox(this);
    // text numbers: 45159-45163
    for (unsigned mode = 0; mode < kDisplayModes; ++mode)
        m_displayModeCombo->addItem(ResText(45159 + mode));
    grid.addWidget(new QLabel(ResText(45158), this), row, 1);
    grid.addWidget(m_displayModeCombo, row++, 2);
    connect(m_displayModeCombo, &QComboBox::activated, this, &CFunctionKeyGeneral::OnDisplayMode);

    auto* state = new QGroupBox(ResText(45164), this);
    auto* stateLayout = new QHBoxLayout(state);
    auto* stateGroup = new QButtonGroup(this);
    const QStringList labels = CStatePageControl::OnOffLabels();
    for (size_t choice = 0; choice < m_stateButtons.size(); ++choice) {
        m_stateButtons[choice] = new QRadioButton(labels[static_cast<int>(choice)], state);
        stateGroup->addButton(m_stateButtons[choice], static_cast<int>(choice));
        stateLayout->addWidget(m_stateButtons[choice]);
        const int index = static_cast<int>(choice);
        connect(m_stateButtons[choice], &QRadioButton::clicked, this, [this, index] { OnStateChoice(index); });
    }
    stateLayout->addWidget(m_states->ColorButton());
    grid.addWidget(state, row++, 1, 1, 2);
    m_previewLabel = new QLabel(ResText(45165), this);
    m_states->Preview()->setMinimumWidth(160);
    m_states->Preview()->setFixedHeight(48);
    grid.addWidget(m_previewLabel, row, 1);
    grid.addWidget(m_states->Preview(), row++, 2);
    return row;
}

// Takes the record into members without filling the function controls, which waits for
// OnSetActive. m_sources has to be set before the parameter texts, because the stored text of a
// keyboard or print mask is turned into its shown form with it.
void CFunctionKeyGeneral::Load(CVfFctKey& record, CVantrelDoc* document)
{
    m_record = &record;
    m_document = document;
    m_displayMode = record.m_displayMode;
    m_categoryIndex = record.m_functionCategory;
    m_functionNumber = record.m_functionNumber;
    m_frameChoice = FrameChoiceShowingSunkenFirst(record.m_headStyle);
    m_optionValue = record.m_option;
    m_delayedTouch = record.m_frameSwitchA;
    m_doubleTouch = record.m_frameSwitchB;
    m_sources.project = &GetTagChoiceProject();
    m_sources.catalogue = Catalogue();
    const COneFunc* function = Catalogue() ? Catalogue()->FindFunction(m_categoryIndex, m_functionNumber) : nullptr;
    m_parameterTexts = {record.m_parameterText1, record.m_parameterText2};
    if (function) {
        const int kinds[2] = {function->m_param1Kind, function->m_param2Kind};
        for (size_t which = 0; which < 2; ++which)
            if (kinds[which] == COneFunc::kKindKeyboardMask || kinds[which] == COneFunc::kKindPrintMask)
                m_parameterTexts[which] = ShownParameterText(kinds[which], m_parameterTexts[which], m_sources);
    }
    m_states->LoadStates(record.m_states);
}

Placement CFunctionKeyGeneral::PlacementOfDocument() const
{
    Placement placement;
    placement.catalogue = Catalogue();
    placement.panel = GetModelContext().GetCurrentPanel();
    placement.inputKind = GetPanelInputKind();
    placement.hardwareKind = GetPanelHardwareKind();
    placement.maskMode = m_document ? m_document->m_nMaskMode : 0;
    return placement;
}

// Gathers the recipes and curve diagrams of the mask once, as a second run would append the
// diagrams again. Without a document the flag stays unset.
void CFunctionKeyGeneral::CollectMaskLists()
{
    if (m_maskListsCollected || !m_document)
        return;
    m_maskListsCollected = true;
    m_document->FindRecipeIndex(std::string(), &m_sources.recipes, true);
    std::vector<CVfCurveDiagram*> diagrams;
    m_document->FindCurveDiagram(std::string(), diagrams, true);
    for (const CVfCurveDiagram* diagram : diagrams)
        m_sources.curveDiagrams.push_back(std::to_string(diagram->m_diagramOption));
}

void CFunctionKeyGeneral::Initialise()
{
    const QSignalBlocker blocker(m_category);
    m_category->clear();
    if (Catalogue())
        for (const std::string& name : Catalogue()->GetCategoryNames())
            m_category->addItem(FromArchiveText(name));
    CollectMaskLists();
}

// Runs on each activation. The controls are written first so that a later ReadControls finds the
// current values, and again after ShowFunction, which can change the display mode and the state.
// UpdatePages runs just the first time, while m_initializing is still set.
void CFunctionKeyGeneral::OnSetActive()
{
    if (!m_initialised) {
        m_initialised = true;
        Initialise();
    }
    WriteControls();
    m_states->SelectState(m_stateChoice);
    // A category the combo does not hold, such as a negative one, becomes the first.
    if (m_categoryIndex < 0 || m_categoryIndex >= m_category->count())
        m_categoryIndex = 0;
    SelectEntry(m_category, m_categoryIndex);
    FillFunctions(true);
    ShowFunction();
    WriteControls();
    if (m_initializing)
        UpdatePages(false);
    m_initializing = 0;
    m_states->EndFirstRun();
    // This refresh comes after EndFirstRun, whereas the one inside UpdatePages ran while the first
    // run was still open.
    if (m_function)
        RefreshPage(false);
}

void CFunctionKeyGeneral::FillFunctions(bool advance)
{
    // The rule gets the address of the category index and may move it, so the category combo is
    // selected again. The entries are kept because OnFunctionChange looks a function up by its
    // position in them.
    m_functionEntries = FunctionKeyRules::FillFunctions(PlacementOfDocument(), &m_categoryIndex, advance);
    SelectEntry(m_category, m_categoryIndex);
    const QSignalBlocker blocker(m_functionCombo);
    m_functionCombo->clear();
    for (const std::string& name : m_functionEntries)
        m_functionCombo->addItem(FromArchiveText(name));
}

// Settles entry, number and function, and takes over another category if the rule answers with
// one. ShowParameter runs for both parameters before Enable, which empties those the function does
// not use.
void CFunctionKeyGeneral::ShowFunction()
{
    m_function = nullptr;
    if (Catalogue()) {
        const ShownFunction shown =
            FunctionKeyRules::ShowFunction(*Catalogue(), m_functionEntries, m_categoryIndex, m_functionNumber);
        SelectEntry(m_functionCombo, shown.entry);
        m_functionNumber = shown.number;
        m_function = shown.function;
        if (shown.category != m_categoryIndex) {
            m_categoryIndex = shown.category;
            SelectEntry(m_category, m_categoryIndex);
        }
    }
    ShowParameter(0);
    ShowParameter(1);
    // A function with a text of its own has one look, so mode, state and state value are all
    // forced to 0. The controls are written at once, as a later ReadControls would bring the old
    // mode back.
    if (OwnText()) {
        m_displayMode = kOwnTextMode;
        m_stateChoice = 0;
        WriteControls();
        m_states->SelectState(0);
        if (CStateVfObject* state = m_states->CurrentState())
            state->m_value = 0;
    }
    m_code->setText(QString::fromStdString(FunctionCodeText(m_function)));
    Enable();
}

void CFunctionKeyGeneral::ShowParameter(int which)
{
    QLabel* label = m_parameterLabels[static_cast<size_t>(which)];
    QComboBox* combo = m_parameters[static_cast<size_t>(which)];
    // The general label counts from 1, so parameter 0 is shown with the number 1. It stands unless
    // the kind has a label of its own.
    label->setText(QString::fromStdString(FormatResString(915, {which + 1})));
    if (!m_function)
        return;
    const bool used = m_function->HasFlag(which == 0 ? COneFunc::kFirstParameter : COneFunc::kSecondParameter);
    if (!used)
        return;
    const int kind = which == 0 ? m_function->m_param1Kind : m_function->m_param2Kind;
    std::string& text = m_parameterTexts[static_cast<size_t>(which)];
    const std::vector<std::string> entries = ParameterEntries(kind, m_function->m_tagSelection, m_sources);
    // Clearing and filling an editable combo fires editTextChanged; without the flag
    // OnParameterTyped would overwrite the very text that is to be selected below.
    m_writing = true;
    combo->clear();
    for (const std::string& entry : entries)
        combo->addItem(FromArchiveText(entry));
    if (ParameterLabelId(kind) != 915)
        // text numbers: 907-910, 912, 913, 921, 935, 958
        label->setText(ResText(static_cast<unsigned>(ParameterLabelId(kind))));
    // Free text is held to the length a parameter may have; 32767 is the normal limit of a
    // QLineEdit and lifts an earlier restriction.
    combo->lineEdit()->setMaxLength(IsFreeTextKind(kind) ? kParameterTextLimit : 32767);
    // text refers to the member, so the converted date and time is also what is remembered.
    if (kind == COneFunc::kKindDateTime)
        text = ShownParameterText(kind, text, m_sources);
    const int index = ParameterEntryIndex(kind, text, entries, m_sources);
    combo->setCurrentIndex(index);
    // A text that is not among the entries is kept and shown in the edit line.
    if (index < 0)
        combo->setEditText(FromArchiveText(text));
    m_writing = false;
}

bool CFunctionKeyGeneral::OwnText() const
{
    return m_function && m_function->HasFlag(COneFunc::kParameterText);
}

// Applies the display mode to the state pages and refreshes. Without a function the pages stay as
// they are and the controls are just read, except during the first activation, when the members
// are newer.
void CFunctionKeyGeneral::UpdatePages(bool resetPictures)
{
    if (!m_function) {
        if (!m_initializing)
            ReadControls();
        return;
    }
    m_states->ApplyDisplayMode(m_displayMode, resetPictures);
    if (OwnText() && m_displayMode == kOwnTextMode && m_showColorPage) {
        // The state pages are removed after ApplyDisplayMode, so that the colour page with the
        // function's name takes their place.
        m_sheet.RemoveStatePages();
        m_showColorPage(m_states->States(), m_function->m_name);
    }
    RefreshPage(false);
}

void CFunctionKeyGeneral::RefreshPage(bool readControls)
{
    m_states->Refresh(readControls);
    if (OwnText() && m_displayMode == kOwnTextMode) {
        // The preview is overridden after m_states->Refresh, so the function's name is what
        // remains. The text number -1 goes with a text given directly.
        CPreviewStatic* preview = m_states->Preview();
        preview->m_nTextNumber = -1;
        preview->m_strText = m_function->m_name;
        preview->update();
    }
    Enable();
}

void CFunctionKeyGeneral::Enable()
{
    if (!m_function)
        return;
    const Enabling enabling = EnablingOf(*m_function, m_displayMode);
    for (size_t which = 0; which < 2; ++which) {
        const bool used = which == 0 ? enabling.firstParameter : enabling.secondParameter;
        // An unused parameter loses its remembered text as well. After a change from a function
        // with two parameters to one with a single parameter, the second text is gone and does not
        // return with the first function.
        if (!used) {
            m_writing = true;
            m_parameters[which]->clear();
            m_parameters[which]->setEditText(QString());
            m_parameterTexts[which].clear();
            m_writing = false;
        }
        m_parameters[which]->setEnabled(used);
        m_parameterLabels[which]->setEnabled(used);
    }
    m_option->setEnabled(enabling.option);
    m_touch->SetEnabled(enabling.touch);
    m_displayModeCombo->setEnabled(enabling.displayMode);
    m_stateButtons[0]->setEnabled(enabling.stateOff);
    m_stateButtons[1]->setEnabled(enabling.stateOn);
}

void CFunctionKeyGeneral::ReadControls()
{
    // Controls that are being written hold a mix of old and new values, so nothing is taken from
    // them.
    if (m_writing)
        return;
    m_frameChoice = m_frame->Choice();
    // A stored mode the combo does not offer shows no entry and is kept.
    if (m_displayModeCombo->currentIndex() >= 0)
        m_displayMode = m_displayModeCombo->currentIndex();
    m_stateChoice = m_stateButtons[1]->isChecked() ? 1 : 0;
    m_delayedTouch = m_touch->DelayedTouch();
    m_doubleTouch = m_touch->DoubleTouch();
    m_optionValue = m_option->isChecked() ? 1 : 0;
}

void CFunctionKeyGeneral::WriteControls()
{
    m_writing = true;
    m_frame->SetChoice(m_frameChoice);
    // A mode outside 0 to 4 selects no entry. With a stored mode of 7 the combo gets -1,
    // ReadControls then skips it, and OnOK passes on 7 unchanged.
    SelectEntry(m_displayModeCombo, m_displayMode >= 0 && m_displayMode < kDisplayModes ? m_displayMode : -1);
    m_stateButtons[m_stateChoice == 1 ? 1 : 0]->setChecked(true);
    m_touch->SetValues(m_delayedTouch, m_doubleTouch);
    m_option->setChecked(m_optionValue != 0);
    m_writing = false;
}

void CFunctionKeyGeneral::OnCategoryChange()
{
    int index = 0;
    if (Catalogue())
        Catalogue()->FindStringListEntry(ToArchiveText(m_category->currentText()), &index);
    m_categoryIndex = index;
    FillFunctions(false);
    // A function number counts within its category, so the old one means nothing here; from 0,
    // ShowFunction settles on what the new list offers.
    m_functionNumber = 0;
    ShowFunction();
    UpdatePages(false);
}

void CFunctionKeyGeneral::OnFunctionChange()
{
    const int index = m_functionCombo->currentIndex();
    if (index < 0 || !Catalogue())
        return;
    m_functionNumber = Catalogue()->GetFunctionByComboText(m_categoryIndex, index, m_functionEntries);
    ShowFunction();
    UpdatePages(false);
}

void CFunctionKeyGeneral::OnParameterChosen(int which)
{
    if (!m_writing)
        m_parameterTexts[static_cast<size_t>(which)] = ToArchiveText(m_parameters[static_cast<size_t>(which)]->currentText());
}

void CFunctionKeyGeneral::OnParameterTyped(int which)
{
    if (!m_writing)
        m_parameterTexts[static_cast<size_t>(which)] = ToArchiveText(m_parameters[static_cast<size_t>(which)]->currentText());
}

void CFunctionKeyGeneral::OnDisplayMode()
{
    ReadControls();
    // This is the one call that passes true for resetPictures; changes of category or function
    // pass false.
    UpdatePages(true);
}

void CFunctionKeyGeneral::OnStateChoice(int choice)
{
    // The controls are read first and the choice is set after that, so the clicked state wins.
    ReadControls();
    m_stateChoice = choice;
    m_states->SelectState(choice);
    RefreshPage(false);
}

QRadioButton* CFunctionKeyGeneral::FrameButton(int choice) const
{
    return m_frame->Button(choice);
}

QCheckBox* CFunctionKeyGeneral::DelayedBox() const
{
    return m_touch->Delayed();
}

QCheckBox* CFunctionKeyGeneral::DoubleBox() const
{
    return m_touch->Double();
}

// Collects the controls when the page is left, because the condition page works through pointers
// to the frame choice and display mode held here.
bool CFunctionKeyGeneral::OnKillActive()
{
    ReadControls();
    return true;
}

bool CFunctionKeyGeneral::OnApply()
{
    ReadControls();
    return true;
}

std::string CFunctionKeyGeneral::StoredParameter(int which) const
{
    if (!m_function)
        return {};
    const QComboBox* combo = m_parameters[static_cast<size_t>(which)];
    const int kind = which == 0 ? m_function->m_param1Kind : m_function->m_param2Kind;
    // A picked entry whose text was then edited keeps its index, so the texts are compared too.
    // Picking "12" and typing a 3 gives "123", which counts as typed and not as selected.
    const bool selected = combo->currentIndex() >= 0 && combo->currentText() == combo->itemText(combo->currentIndex());
    return StoredParameterText(kind, ToArchiveText(combo->currentText()), selected, m_sources);
}

// Does nothing without a record or catalogue. The parameters are taken from the combos, not from
// m_parameterTexts, and are empty when no function is settled. If WriteRecord reports failure, the
// working states stay with m_states.
void CFunctionKeyGeneral::OnOK()
{
    if (!m_record || !Catalogue())
        return;
    ReadControls();
    PageValues values;
    values.displayMode = m_displayMode;
    values.frameChoice = m_frameChoice;
    values.delayedTouch = m_delayedTouch;
    values.doubleTouch = m_doubleTouch;
    values.option = m_optionValue;
    values.parameter1 = StoredParameter(0);
    values.parameter2 = StoredParameter(1);
    // The state pages still point at the working states: they move into the record.
    if (WriteRecord(*m_record, m_function, values, m_states->States(), *Catalogue()))
        m_states->DiscardStates();
}

// OnOK is the one method that writes the page's values to the record, so cancelling just drops the
// working states.
void CFunctionKeyGeneral::OnCancel()
{
    m_states->DiscardStates();
}
