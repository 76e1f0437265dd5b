/*
 * Lets the user pick a panel type, memory, connection count and resolution, and holds the result
 * in m_choice, which is what the controls are painted from. A new panel or memory choice first
 * saves some of what was typed, then runs a rule function on m_choice, then shows the result
 * again. Width and height are read back from their edits only on OK. accept() validates the edits,
 * copies them into m_choice and passes it to PanelTypeChange. While m_filling is set, the change
 * handlers return at once, so the dialog's own updates are not taken for user input.
 */
#include "designer/app/ui/PanelTypeDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "designer/app/PanelTypeChange.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PlcSetup.h"
#include "platform/Charset.h"

namespace {

// Goes through UTF-8, because that is the encoding QString::fromStdString expects.
QString FromAnsi(const std::string& bytes)
{
    return QString::fromStdString(platform::CodePageToUtf8(bytes, platform::CodePage::Ansi));
}

// The reverse of FromAnsi, used to turn a name shown in the combo back into the bytes that the
// panel lookup takes.
std::string ToAnsi(const QString& text)
{
    return platform::Utf8ToCodePage(text.toStdString(), platform::CodePage::Ansi);
}

// text numbers: 43753-43758
constexpr std::array<unsigned, 6> kMemoryCaptions = {43753, 43754, 43755, 43756, 43757, 43758};

}  // namespace

CPanelTypeDlg::CPanelTypeDlg(CVantrelApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setWindowTitle(ResText(43750));
    BuildLayout();
    // Set before the first fill, since adding the first item to an empty combo and setting the
    // index both emit currentIndexChanged. OnPanelChanged would otherwise run before m_choice has
    // its initial value.
    m_filling = true;
    FillPanelNames(*m_panelCombo, m_app.PlcSetup());
    m_choice = InitialPanelTypeChoice(m_app.PanelTypeProject(), m_app.PlcSetup());
    // Index -1 leaves the combo without a selection. It results both when there is no panel and
    // when findText does not find the name among the offered panels.
    m_panelCombo->setCurrentIndex(
        m_choice.panel ? m_panelCombo->findText(FromAnsi(m_choice.panel->GetDisplayName(true))) : -1);
    ShowChoice();
    m_filling = false;
}

void CPanelTypeDlg::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    m_panelCombo = new QComboBox(this);
    m_panelCombo->setObjectName(QStringLiteral("1171"));
    top->addRow(ResText(43751), m_panelCombo);
    layout->addLayout(top);

    auto* memoryBox = new QGroupBox(ResText(43752), this);
    auto* memoryGrid = new QGridLayout(memoryBox);
    m_memoryGroup = new QButtonGroup(this);
    // The button id equals the array index, and OnMemoryChoice passes that id on as the memory
    // choice. Three buttons go in a row, so index 4 lands in row 1, column 1, and row 2 stays free
    // for the edit.
    for (size_t i = 0; i < m_memoryButtons.size(); ++i) {
        // text numbers: 43753-43758
        m_memoryButtons[i] = new QRadioButton(ResText(kMemoryCaptions[i]), memoryBox);
        m_memoryButtons[i]->setObjectName(QString::number(1172 + i));
        m_memoryGroup->addButton(m_memoryButtons[i], static_cast<int>(i));
        memoryGrid->addWidget(m_memoryButtons[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    m_memoryEdit = new QLineEdit(memoryBox);
    m_memoryEdit->setObjectName(QStringLiteral("1233"));
    // The validator limits typing but still lets the field be empty, so ExchangeValues has to
    // check the conversion again.
    m_memoryEdit->setValidator(new QIntValidator(0, 99999, m_memoryEdit));
    memoryGrid->addWidget(m_memoryEdit, 2, 0);
    memoryGrid->addWidget(new QLabel(ResText(43759), memoryBox), 2, 1);
    layout->addWidget(memoryBox);

    auto* bottom = new QFormLayout;
    m_connectionCombo = new QComboBox(this);
    m_connectionCombo->setObjectName(QStringLiteral("1226"));
    bottom->addRow(ResText(43760), m_connectionCombo);
    layout->addLayout(bottom);

    auto* resolutionBox = new QGroupBox(ResText(43761), this);
    auto* resolution = new QFormLayout(resolutionBox);
    m_widthEdit = new QLineEdit(resolutionBox);
    m_widthEdit->setObjectName(QStringLiteral("1798"));
    m_heightEdit = new QLineEdit(resolutionBox);
    m_heightEdit->setObjectName(QStringLiteral("1799"));
    for (QLineEdit* edit : {m_widthEdit, m_heightEdit})
        edit->setValidator(new QIntValidator(0, 99999, edit));
    resolution->addRow(ResText(43762), m_widthEdit);
    resolution->addRow(ResText(43763), m_heightEdit);
    layout->addWidget(resolutionBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPanelTypeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPanelTypeDlg::reject);
    connect(m_panelCombo, &QComboBox::currentIndexChanged, this, [this] { OnPanelChanged(); });
    // idClicked fires for clicks and not for setChecked, so ShowMemory can check a button without
    // coming back here.
    connect(m_memoryGroup, &QButtonGroup::idClicked, this, &CPanelTypeDlg::OnMemoryChoice);
}

void CPanelTypeDlg::FillPanelNames(QComboBox& combo, const CPlcSetup& setup)
{
    combo.clear();
    for (const COnePanel* panel : OfferedPanels(setup))
        combo.addItem(FromAnsi(panel->GetDisplayName(true)));
}

const COnePanel* CPanelTypeDlg::FindPanelBySelectedName(const QComboBox& combo, const CPlcSetup& setup)
{
    if (combo.currentIndex() < 0)
        return nullptr;
    // The leading :: picks the free function. Without it the name would find this static member,
    // which takes other arguments.
    return ::FindPanelBySelectedName(setup, ToAnsi(combo.currentText()));
}

void CPanelTypeDlg::FillConnections()
{
    const QSignalBlocker blocker(m_connectionCombo);
    m_connectionCombo->clear();
    // The list starts at 0, so an item's index is also its connection count: a maximum of 4 gives
    // the items 0 to 4, and index 3 means 3 connections. Other code here reads currentIndex as the
    // count and relies on this.
    for (int i = 0; i <= m_choice.maxConnections; ++i)
        m_connectionCombo->addItem(QString::number(i));
    m_connectionCombo->setCurrentIndex(m_choice.connections);
}

void CPanelTypeDlg::ShowChoice()
{
    // The old flag is put back instead of false, because the constructor calls this while its own
    // filling is still going on.
    const bool filling = m_filling;
    m_filling = true;
    FillConnections();
    ShowMemory();
    m_widthEdit->setText(QString::number(m_choice.width));
    m_heightEdit->setText(QString::number(m_choice.height));
    m_widthEdit->setEnabled(m_choice.AreResolutionEditsEnabled());
    m_heightEdit->setEnabled(m_choice.AreResolutionEditsEnabled());
    m_filling = filling;
}

void CPanelTypeDlg::ShowMemory()
{
    // A choice outside the six buttons leaves the checked button as it is.
    if (m_choice.memoryChoice >= 0 && m_choice.memoryChoice < static_cast<int>(m_memoryButtons.size()))
        m_memoryButtons[static_cast<size_t>(m_choice.memoryChoice)]->setChecked(true);
    m_memoryEdit->setText(QString::number(m_choice.memorySize));
    m_memoryEdit->setEnabled(m_choice.IsMemoryEditEnabled());
}

void CPanelTypeDlg::OnPanelChanged()
{
    if (m_filling)
        return;
    const COnePanel* panel = FindPanelBySelectedName(*m_panelCombo, m_app.PlcSetup());
    if (!panel)
        return;
    // The connection count and a typed memory size are saved first, so that the rules start from
    // what the user sees. Edited width and height are not saved; ShowChoice replaces them with the
    // values in m_choice.
    m_choice.connections = m_connectionCombo->currentIndex() < 0 ? 0 : m_connectionCombo->currentIndex();
    if (m_choice.IsMemoryEditEnabled())
        m_choice.memorySize = m_memoryEdit->text().toInt();
    SelectPanelType(m_choice, *panel, m_app.PanelTypeProject());
    ShowChoice();
}

void CPanelTypeDlg::OnMemoryChoice(int choice)
{
    if (m_filling)
        return;
    // The typed size is kept when the typed choice is clicked.
    m_choice.memorySize = m_memoryEdit->text().toInt();
    SelectMemoryChoice(m_choice, choice);
    // The other values shown may be edited already and stay as they are.
    ShowMemory();
}

// Every check comes before the first assignment, so a refused value leaves m_choice unchanged.
bool CPanelTypeDlg::ExchangeValues()
{
    bool memoryOk = false;
    const int memory = m_memoryEdit->text().toInt(&memoryOk);
    if (!memoryOk) {
        MessageBoxById(43765, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        m_memoryEdit->setFocus();
        return false;
    }
    bool widthOk = false;
    bool heightOk = false;
    const int width = m_widthEdit->text().toInt(&widthOk);
    const int height = m_heightEdit->text().toInt(&heightOk);
    if (!widthOk || !heightOk || !IsResolutionInRange(width, height)) {
        // One message covers both fields and names all four limits. The focus goes to the height
        // only if the width is itself within its limits; when both are wrong, the user starts at
        // the width.
        MessageBoxById(43764,
                       {PanelTypeLimits::MinWidth, PanelTypeLimits::MaxWidth, PanelTypeLimits::MinHeight,
                        PanelTypeLimits::MaxHeight},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        (widthOk && width >= PanelTypeLimits::MinWidth && width <= PanelTypeLimits::MaxWidth ? m_heightEdit
                                                                                              : m_widthEdit)
            ->setFocus();
        return false;
    }
    m_choice.memorySize = memory;
    m_choice.width = width;
    m_choice.height = height;
    // A combo without a selection reports -1, which is stored as 0 connections.
    m_choice.connections = std::max(0, m_connectionCombo->currentIndex());
    return true;
}

void CPanelTypeDlg::accept()
{
    // Without a panel OK does nothing and shows no message.
    if (!m_choice.panel || !ExchangeValues())
        return;
    PanelTypeChange change(m_app);
    if (change.Apply(m_choice) != PanelTypeChange::Result::Done) {
        // If the change was not completed, the controls are filled again from m_choice and the
        // dialog stays open for another try.
        ShowChoice();
        return;
    }
    QDialog::accept();
}
