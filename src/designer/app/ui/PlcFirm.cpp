/*
 * Edits the project's connections on private copies and hands them over only when the sheet
 * applies them. ShowPlc makes a connection and its PLC current and fills the controls; StoreLink
 * goes the other way, and runs before another connection or PLC is shown and before the page is
 * left. m_pLink, m_pPlc and m_fields describe what is on display. A port change goes into the copy
 * at once, while the baud rate, parameters and system port check go through StoreLink.
 */
#include "designer/app/ui/PlcFirm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/PlcScriptPage.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectUtilities.h"

namespace {

// Controls of the parameters in the order of the definitions: station A, station B,
// mode, parameter 1, parameter 2.
constexpr std::array<int, 5> kLabelControls = {1442, 1448, 1441, 1446, 1447};
constexpr std::array<int, 5> kEditControls = {1443, 1449, 1277, 1444, 1445};

QString ControlName(int control)
{
    return QStringLiteral("control%1").arg(control);
}

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

CPlcFirm::CPlcFirm(CMyPropSheet& sheet, CProjectData& project, const CPlcSetup& setup, const COnePanel* panel)
    : m_sheet(sheet), m_project(project), m_setup(setup), m_panel(panel)
{
    // A missing connection becomes a default one, so positions in m_links stay those of the
    // project's list.
    for (const auto& link : project.m_projInfo.m_links)
        m_links.push_back(std::make_unique<COneLink>(link ? *link : COneLink()));
    BuildControls();
}

CPlcFirm::~CPlcFirm()
{
    // The script page is created without a parent. If it has been destroyed already, the QPointer
    // is null and the delete does nothing.
    delete m_scriptPage.data();
}

void CPlcFirm::BuildControls()
{
    auto* layout = new QFormLayout(this);
    m_connectionCombo = new QComboBox(this);
    m_plcCombo = new QComboBox(this);
    m_interfaceName = new QLabel(this);
    m_generation = new QLabel(this);
    m_baudLabel = new QLabel(ResText(43811), this);
    m_baudCombo = new QComboBox(this);
    m_portCombo = new QComboBox(this);
    m_systemPortCheck = new QCheckBox(ResText(43813), this);
    m_connectionCombo->setObjectName(ControlName(1209));
    m_plcCombo->setObjectName(ControlName(1162));
    m_interfaceName->setObjectName(ControlName(1228));
    m_generation->setObjectName(ControlName(1229));
    m_baudLabel->setObjectName(ControlName(1440));
    m_baudCombo->setObjectName(ControlName(1278));
    m_portCombo->setObjectName(ControlName(1230));
    m_systemPortCheck->setObjectName(ControlName(1548));
    layout->addRow(ResText(43808), m_connectionCombo);
    layout->addRow(ResText(43809), m_plcCombo);
    layout->addRow(ResText(43810), m_interfaceName);
    layout->addRow(QString(), m_generation);
    layout->addRow(m_baudLabel, m_baudCombo);
    layout->addRow(ResText(43812), m_portCombo);
    layout->addRow(QString(), m_systemPortCheck);
    for (size_t i = 0; i < m_paramEdits.size(); ++i) {
        m_paramLabels[i] = new QLabel(this);
        m_paramLabels[i]->setObjectName(ControlName(kLabelControls[i]));
        m_paramEdits[i] = new QLineEdit(this);
        m_paramEdits[i]->setObjectName(ControlName(kEditControls[i]));
        layout->addRow(m_paramLabels[i], m_paramEdits[i]);
    }
    // currentIndexChanged also fires when code changes a combo, so the methods that fill these
    // combos block signals. clicked does not fire on setChecked, which therefore needs no blocker.
    connect(m_connectionCombo, &QComboBox::currentIndexChanged, this, &CPlcFirm::OnConnectionChanged);
    connect(m_plcCombo, &QComboBox::currentIndexChanged, this, &CPlcFirm::OnPlcChanged);
    connect(m_systemPortCheck, &QCheckBox::clicked, this, &CPlcFirm::OnSystemPortClicked);
    connect(m_portCombo, &QComboBox::currentIndexChanged, this, &CPlcFirm::OnPortChanged);
}

void CPlcFirm::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        Initialise();
    }
}

void CPlcFirm::Initialise()
{
    {
        // The first item added to an empty combo becomes current and would call
        // OnConnectionChanged before anything is shown.
        const QSignalBlocker blocker(m_connectionCombo);
        for (const std::string& entry : ConnectionEntries(static_cast<int>(m_links.size())))
            m_connectionCombo->addItem(ToQ(entry));
        m_connectionCombo->setEnabled(m_links.size() > 1);
        m_connectionCombo->setCurrentIndex(m_links.empty() ? -1 : 0);
    }
    FillPlcCombo();
    if (m_links.empty())
        return;
    const COnePlc* plc = PlcOfConnection(m_setup, *m_links[0], 0);
    SelectPlcInCombo(plc);
    ShowPlc(plc, 0, false);
}

void CPlcFirm::FillPlcCombo()
{
    const QSignalBlocker blocker(m_plcCombo);
    m_plcCombo->clear();
    for (const PlcComboEntry& entry : OfferedPlcEntries(m_setup))
        m_plcCombo->addItem(FromArchiveText(entry.text), entry.value);
}

void CPlcFirm::SelectPlcInCombo(const COnePlc* plc)
{
    const QSignalBlocker blocker(m_plcCombo);
    int row = -1;
    const auto& plcs = m_setup.GetPlcs();
    // The item data is a position in GetPlcs(), so the PLC is found by pointer first and its
    // position then looked up in the combo. A PLC that is not offered gives -1 and an empty
    // selection.
    for (size_t i = 0; i < plcs.size(); ++i)
        if (plcs[i].get() == plc)
            row = m_plcCombo->findData(static_cast<int>(i));
    m_plcCombo->setCurrentIndex(row);
}

// Order matters here: the helpers read m_pLink and m_pPlc, and EnableControls reads the fields
// that ShowParams sets. The snapshot comes last, when the controls are complete. After defaults
// there is none, so the next StoreLink writes them even if the user touches nothing.
void CPlcFirm::ShowPlc(const COnePlc* plc, int connection, bool defaults)
{
    if (!plc || connection < 0 || static_cast<size_t>(connection) >= m_links.size())
        return;
    m_interfaceName->setText(FromArchiveText(m_setup.GetInterfaceName(*plc)));
    m_generation->setText(ToQ(InterfaceGenerationText(*plc)));
    m_nSelected = connection;
    m_pLink = m_links[static_cast<size_t>(connection)].get();
    m_pPlc = plc;
    ShowPorts();
    ShowBauds();
    ShowParams(defaults);
    UpdateScriptPage();
    EnableControls();
    m_shownAtShow = defaults ? std::nullopt : std::optional<ShownLink>(Shown());
}

void CPlcFirm::ShowPorts()
{
    const PortChoice choice = ChoosePorts(*m_pLink, *m_pPlc);
    m_bListsSystemPorts = choice.listSystemPorts;
    m_systemPortCheck->setChecked(choice.checked);
    const QSignalBlocker blocker(m_portCombo);
    m_portCombo->clear();
    for (const std::string& entry : PortEntries(m_panel, choice.listSystemPorts))
        m_portCombo->addItem(ToQ(entry));
    // The port number is the row: with two entries, port 1 selects the second, while port 2 has no
    // row and leaves the combo without a selection. The stored port is not changed by this.
    m_portCombo->setCurrentIndex(m_pLink->m_port < m_portCombo->count() ? m_pLink->m_port : -1);
}

void CPlcFirm::ShowBauds()
{
    const QSignalBlocker blocker(m_baudCombo);
    m_baudCombo->clear();
    const std::vector<PlcComboEntry> entries = BaudEntries(m_setup, *m_pPlc);
    for (const PlcComboEntry& entry : entries)
        m_baudCombo->addItem(FromArchiveText(entry.text), entry.value);
    m_baudCombo->setCurrentIndex(m_pPlc->m_baudSelectable ? BaudRowOfId(entries, m_pLink->m_baudId) : -1);
}

void CPlcFirm::ShowParams(bool defaults)
{
    m_fields = ShowParamFields(*m_pPlc, LinkParamValues(*m_pLink), defaults, IsGermanUi() != 0);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_paramLabels[i]->setText(FromArchiveText(m_fields[i].label));
        m_paramEdits[i]->setText(QString::number(m_fields[i].value));
    }
}

void CPlcFirm::UpdateScriptPage()
{
    if (m_pPlc->TakesParameterScript()) {
        if (!m_scriptPage)
            m_scriptPage = new CPlcScriptPage;
        // Three pages are the fixed ones alone, so the script page is added just once; for a
        // further PLC with a script it only gets the new link.
        if (m_sheet.GetPageCount() == 3)
            // text numbers: 43807
            m_sheet.AddPage(m_scriptPage, ResText(43807));
        m_scriptPage->SetLink(m_pLink);
        return;
    }
    if (m_scriptPage) {
        // The page leaves the sheet before it is deleted, so the sheet is not left with a dead
        // page. The QPointer then turns null, and a later PLC with a script gets a fresh page.
        m_sheet.RemovePage(m_scriptPage);
        delete m_scriptPage.data();
    }
    m_pLink->m_script.clear();
}

void CPlcFirm::EnableControls()
{
    const bool baudSelectable = m_pPlc->m_baudSelectable != 0;
    m_baudCombo->setEnabled(baudSelectable);
    m_baudLabel->setEnabled(baudSelectable);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_paramLabels[i]->setEnabled(m_fields[i].labelEnabled);
        m_paramEdits[i]->setEnabled(m_fields[i].editEnabled);
    }
    const PortChoice choice = ChoosePorts(*m_pLink, *m_pPlc);
    m_systemPortCheck->setEnabled(choice.checkEnabled);
    if (!choice.checkEnabled)
        m_systemPortCheck->setChecked(false);
}

std::array<int, 5> CPlcFirm::EditValues() const
{
    std::array<int, 5> values = {};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        values[i] = m_fields[i].value;
        // A disabled field, or a text that fails the check, keeps the value the field was shown
        // with: a field shown with 2 whose text is rejected still gives 2.
        int value = 0;
        if (m_fields[i].editEnabled && CheckParamValue(m_fields[i], m_paramEdits[i]->text().toStdString(), &value))
            values[i] = value;
    }
    return values;
}

// The edited values must lie in their parameters' ranges before the page lets go.
bool CPlcFirm::ExchangeValues()
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        int value = 0;
        if (CheckParamValue(m_fields[i], m_paramEdits[i]->text().toStdString(), &value))
            continue;
        MessageBoxById(43803, {m_fields[i].minimum, m_fields[i].maximum},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        m_paramEdits[i]->setFocus();
        m_paramEdits[i]->selectAll();
        return false;
    }
    return true;
}

CPlcFirm::ShownLink CPlcFirm::Shown() const
{
    return {m_baudCombo->currentText(), EditValues(), m_systemPortCheck->isChecked()};
}

// Copies the controls into the selected connection and does nothing until one is shown. The ::
// before the inner call picks the free function, not this method again. The new snapshot lets a
// second call without edits return early.
void CPlcFirm::StoreLink()
{
    if (m_nSelected < 0 || !m_pLink || !m_pPlc)
        return;
    // A connection shown and left as it was keeps what it has stored, also values the
    // controls cannot show.
    const ShownLink shown = Shown();
    if (m_shownAtShow && *m_shownAtShow == shown)
        return;
    ::StoreLink(*m_pLink, m_setup, *m_pPlc, ToArchiveText(shown.baud), shown.values, shown.systemPort);
    m_shownAtShow = shown;
}

bool CPlcFirm::OnKillActive()
{
    if (!ExchangeValues())
        return false;
    StoreLink();
    return true;
}

bool CPlcFirm::OnApply()
{
    bool changed = false;
    if (!ApplyPlcConnections(m_project, m_setup, m_panel, m_links, &changed))
        return false;
    // OK on connections as they were leaves the project unmodified.
    if (changed)
        GetModelContext().SetProjectModified(true);
    return true;
}

void CPlcFirm::OnConnectionChanged(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_links.size())
        return;
    // The combo already shows the new row, but m_pLink and the other controls still belong to the
    // old connection, so its edits are saved before ShowPlc replaces them.
    StoreLink();
    const COnePlc* plc = PlcOfConnection(m_setup, *m_links[static_cast<size_t>(row)], row);
    SelectPlcInCombo(plc);
    ShowPlc(plc, row, false);
}

void CPlcFirm::OnPlcChanged(int row)
{
    if (row < 0 || !m_pLink)
        return;
    const COnePlc* plc = nullptr;
    if (!m_setup.FindPlcByName(ToArchiveText(m_plcCombo->itemText(row)), &plc)) {
        MessageBoxById(33044, {m_nSelected}, platform::MessageStyle::Ok);
        // A name that is not found falls back to the first PLC of the catalogue; with an empty
        // catalogue the connection stays as it is.
        plc = m_setup.GetPlcs().empty() ? nullptr : m_setup.GetPlcs().front().get();
    }
    if (!plc)
        return;
    m_pPlc = plc;
    StoreLink();
    // The other pages find the PLC by this id, so they follow the choice at their next activation.
    m_pLink->m_plcId = plc->m_plcId;
    ShowPlc(plc, m_nSelected, true);
}

void CPlcFirm::OnSystemPortClicked()
{
    if (!m_pLink || !m_pPlc)
        return;
    // ChoosePorts is given the connection, not the check box, so the click has to be stored before
    // the port list is built again.
    StoreLink();
    ShowPlc(m_pPlc, m_nSelected, false);
}

void CPlcFirm::OnPortChanged(int row)
{
    if (m_pLink && row >= 0)
        m_pLink->m_port = row;
}
