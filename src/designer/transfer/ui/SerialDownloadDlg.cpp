/*
 * Lets the user pick a port, a rate and the project parts to send, and runs the download with
 * them. The selection lives in m_parts, not in the widgets: a handler passes the user's change to
 * m_parts, and ShowParts then writes the resulting state back into the controls. m_filling is
 * raised while the program itself sets controls, so that their signals are not taken for user
 * edits. exec fills the controls before it opens the dialog, so the callbacks and portLookup have
 * to be set before that call.
 */
#include "designer/transfer/ui/SerialDownloadDlg.h"

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ListViewerDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/model/DirFile.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/ArchiveCommands.h"
#include "designer/transfer/SerialPortsSetting.h"
#include "designer/transfer/ui/ComPortCombo.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {

using namespace DownloadPart;

constexpr int kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

// The parts in the order the dialog shows them, with their labels.
constexpr std::pair<int, unsigned> kPartLabels[] = {
    {ProjectFilesPart, TextId(45660)}, {Masks, TextId(45661)},       {StandardTexts, TextId(45662)},
    {ErrorTexts, TextId(45663)},   {HelpTexts, TextId(45664)},   {Bitmaps, TextId(45665)},
    {Fonts, TextId(45666)},        {PrintForms, TextId(45667)},  {PrinterFile, TextId(45668)},
    {SystemFiles, TextId(45669)},  {PlcDrivers, TextId(45670)},  {Runtime, TextId(45671)},
    {DataFiles, TextId(45672)},    {PasswordFile, TextId(45673)},
};
constexpr std::pair<int, unsigned> kOptionLabels[] = {
    {ClearProject, TextId(45674)}, {ClearRecipes, TextId(45675)}, {ClearPasswords, TextId(45676)},
    {Reboot, TextId(45679)},
};

// Decides whether OnPartChecked reports a box through SetOption or SetCheck. An id added to
// kOptionLabels has to be added here as well, or its box would be handled as a part.
bool IsOption(int id)
{
    return id == ClearProject || id == ClearRecipes || id == ClearPasswords || id == Reboot;
}

QListWidget* MultipleSelectionList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

}  // namespace

CSerialDownloadDlg::CSerialDownloadDlg(CPanelTransfer& transfer, int port, int baudRate, DownloadProject project,
                                       QWidget* parent)
    : QDialog(parent), m_transfer(transfer), m_port(port), m_baudRate(baudRate), m_project(std::move(project))
{
    // The parts are made from the member m_project, because the parameter has already been moved
    // from at this point. The sequence works on these parts, so they have to be built first.
    m_parts = std::make_unique<CDownloadParts>(m_project);
    m_sequence = std::make_unique<CDownloadSequence>(m_transfer, *m_parts);
    m_sequence->createProgress = [this]() -> std::unique_ptr<platform::Progress> {
        auto progress = std::make_unique<CWorkProgressDlg>(TextId(1605));
        // A progress window that could not be created is freed here, and the sequence gets null
        // instead of a window that was not set up.
        if (!progress->Create(this))
            return nullptr;
        return progress;
    };
    m_sequence->beforeReport = [this] { ShowParts(); };
    setWindowTitle(ResText(45652));
    BuildControls();
}

CSerialDownloadDlg::~CSerialDownloadDlg() = default;

QCheckBox* CSerialDownloadDlg::AddCheck(int id, unsigned textId)
{
    auto* box = new QCheckBox(ResText(textId), this);  // text numbers: passed in
    m_checks[id] = box;
    // The toggled signal also fires when the program calls setChecked, which is why OnPartChecked
    // tests m_filling before it does anything.
    connect(box, &QCheckBox::toggled, this, [this, id] { OnPartChecked(id); });
    return box;
}

void CSerialDownloadDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* line = new QGridLayout;
    m_portCombo = new QComboBox(this);
    m_baudCombo = new QComboBox(this);
    for (const int rate : kBaudRates)
        m_baudCombo->addItem(QString::number(rate));
    line->addWidget(new QLabel(ResText(45653), this), 0, 0);
    line->addWidget(m_portCombo, 0, 1);
    line->addWidget(new QLabel(ResText(45654), this), 0, 2);
    line->addWidget(m_baudCombo, 0, 3);
    layout->addLayout(line);

    auto* parts = new QGridLayout;
    int row = 0;
    for (const auto& [id, text] : kPartLabels) {
        // Fills column by column with seven boxes to a column: the ninth part has row 8, so it
        // lands in grid row 8 % 7 = 1 of column 8 / 7 = 1.
        parts->addWidget(AddCheck(id, text), row % 7, row / 7);
        ++row;
    }
    layout->addLayout(parts);

    auto* lists = new QGridLayout;
    m_maskList = MultipleSelectionList(this);
    m_bitmapList = MultipleSelectionList(this);
    m_printerCombo = new QComboBox(this);
    lists->addWidget(new QLabel(ResText(45655), this), 0, 0);
    lists->addWidget(new QLabel(ResText(45656), this), 0, 1);
    lists->addWidget(m_maskList, 1, 0);
    lists->addWidget(m_bitmapList, 1, 1);
    lists->addWidget(new QLabel(ResText(45657), this), 2, 0);
    lists->addWidget(m_printerCombo, 2, 1);
    layout->addLayout(lists);

    for (const auto& [id, text] : kOptionLabels)
        layout->addWidget(AddCheck(id, text));
    m_chosenParts = new QRadioButton(ResText(45677), this);
    m_completeProject = new QRadioButton(ResText(45678), this);
    // Checked before the toggled signals are connected further down, so OnSendMode is not called
    // while the dialog is still being built.
    m_chosenParts->setChecked(true);
    layout->addWidget(m_chosenParts);
    layout->addWidget(m_completeProject);

    auto* sizes = new QGridLayout;
    m_total = new QLabel(this);
    m_selected = new QLabel(this);
    sizes->addWidget(new QLabel(ResText(45658), this), 0, 0);
    sizes->addWidget(m_total, 0, 1);
    sizes->addWidget(new QLabel(ResText(45659), this), 1, 0);
    sizes->addWidget(m_selected, 1, 1);
    layout->addLayout(sizes);

    auto* buttons = new QHBoxLayout;
    m_start = new QPushButton(ResText(45680), this);
    m_details = new QPushButton(ResText(45681), this);
    auto* close = new QPushButton(ResText(45682), this);
    // Push buttons in a QDialog are auto-default, so Enter pressed in another control could click
    // one of them. With this off, Enter there does not start a download.
    m_start->setAutoDefault(false);
    m_details->setAutoDefault(false);
    buttons->addWidget(m_start);
    buttons->addWidget(m_details);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_start, &QPushButton::clicked, this, &CSerialDownloadDlg::OnStart);
    connect(m_details, &QPushButton::clicked, this, &CSerialDownloadDlg::OnDetails);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so the combo
    // box handlers need no m_filling test. The lists below signal program changes too, and
    // TakeListSelection does test it.
    connect(m_portCombo, qOverload<int>(&QComboBox::activated), this, &CSerialDownloadDlg::OnSelectPort);
    connect(m_baudCombo, qOverload<int>(&QComboBox::activated), this, &CSerialDownloadDlg::OnSelectBaudRate);
    connect(m_maskList, &QListWidget::itemSelectionChanged, this, [this] { TakeListSelection(m_maskList); });
    connect(m_bitmapList, &QListWidget::itemSelectionChanged, this, [this] { TakeListSelection(m_bitmapList); });
    connect(m_printerCombo, qOverload<int>(&QComboBox::activated), this, [this] {
        m_parts->SelectPrinter(m_printerCombo->currentText().toStdString());
        ShowParts();
    });
    // A change of mode toggles both radio buttons, one off and one on. Acting on the "on" signal
    // alone calls OnSendMode once per change.
    connect(m_chosenParts, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnSendMode(0);
    });
    connect(m_completeProject, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnSendMode(1);
    });
}

bool CSerialDownloadDlg::OnInitDialog()
{
    if (!HasCompiledProject(m_project)) {
        MessageBoxById(178, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
        return false;
    }
    // Filling the lists and setting current entries must not reach m_parts as user edits. The flag
    // is released before ShowParts, which raises and clears it by itself.
    m_filling = true;
    FillComPortCombo(m_portCombo, m_port, portLookup);
    // The entry that ends up current need not be the port asked for, so m_port follows the combo
    // box. With no ports listed, the number passed in is kept.
    m_port = m_portCombo->count() > 0 ? m_portCombo->currentData().toInt() : m_port;
    // A rate that is not on offer gives way to the combo box's current entry: 4800 is not found,
    // so the first entry, 9600, stays current and m_baudRate becomes 9600.
    const int rate = m_baudCombo->findText(QString::number(m_baudRate));
    if (rate >= 0)
        m_baudCombo->setCurrentIndex(rate);
    else
        m_baudRate = m_baudCombo->currentText().toInt();
    FillLists();
    m_total->setText(QString::fromStdString(GroupedDigits(static_cast<std::int64_t>(m_project.transferSize))));
    m_details->setEnabled(false);
    m_filling = false;
    ShowParts();
    return true;
}

void CSerialDownloadDlg::FillLists()
{
    // Rows keep the order of the project's masks and bitmaps. Selections travel between the lists
    // and m_parts as one flag per row, with the row number as the position, so the lists must not
    // be sorted.
    for (const DownloadMask& mask : m_project.masks)
        m_maskList->addItem(QString::fromStdString(mask.name));
    for (const DownloadBitmap& bitmap : m_project.bitmaps)
        m_bitmapList->addItem(QString::fromStdString(bitmap.name));
    for (const std::string& printer : m_project.printerFiles)
        m_printerCombo->addItem(QString::fromStdString(printer));
    // MatchFixedString compares without regard to case. When the project's own definition is not
    // listed, the first printer stays current and is the one selected in m_parts; with no printer
    // files the name passed on is empty.
    const int own = m_printerCombo->findText(QString::fromStdString(m_project.printerDefinition), Qt::MatchFixedString);
    if (own >= 0)
        m_printerCombo->setCurrentIndex(own);
    m_parts->SelectPrinter(m_printerCombo->currentText().toStdString());
}

int CSerialDownloadDlg::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

std::vector<bool> CSerialDownloadDlg::ListSelection(const QListWidget* list) const
{
    std::vector<bool> selected;
    for (int i = 0; i < list->count(); ++i)
        selected.push_back(list->item(i)->isSelected());
    return selected;
}

void CSerialDownloadDlg::TakeListSelection(QListWidget* list)
{
    if (m_filling)
        return;
    if (list == m_maskList)
        m_parts->SelectMasks(ListSelection(list));
    else
        m_parts->SelectBitmaps(ListSelection(list));
    ShowParts();
}

void CSerialDownloadDlg::OnPartChecked(int id)
{
    if (m_filling)
        return;
    const bool on = m_checks[id]->isChecked();
    if (IsOption(id))
        m_parts->SetOption(id, on);
    else
        m_parts->SetCheck(id, on);
    ShowParts();
}

void CSerialDownloadDlg::OnSendMode(int mode)
{
    // Asking for the mode that is already set does nothing, so neither the archive nor the
    // directory is touched for it.
    if (m_filling || mode == m_parts->SendMode())
        return;
    const std::string archive = m_project.OutputPath("backup/" + m_project.shortName + ".zip");
    // The complete project needs its backup archive. One that exists is used as it is; a missing
    // one is built through makeBackupArchive, and the mode changes only if that succeeds. Without
    // a callback a missing archive does not hold the change up. For the short name "demo" the path
    // handed to OutputPath is "backup/demo.zip".
    if (mode == 1 && !platform::FileExists(platform::ResolvePathOrKeep(archive)) && makeBackupArchive &&
        !makeBackupArchive(archive)) {
        // The archive could not be made and m_parts still has its old mode, so the radio button
        // has to go back to match. The flag keeps this toggle from calling OnSendMode again.
        m_filling = true;
        m_chosenParts->setChecked(true);
        m_filling = false;
        return;
    }
    m_parts->SetSendMode(mode);
    if (rebuildDirectory)
        rebuildDirectory();
    ShowParts();
}

void CSerialDownloadDlg::OnSelectPort()
{
    // An empty combo box has index -1, and m_port then keeps its value.
    if (m_portCombo->currentIndex() >= 0)
        m_port = m_portCombo->currentData().toInt();
}

void CSerialDownloadDlg::OnSelectBaudRate()
{
    bool parsed = false;
    const int rate = m_baudCombo->currentText().toInt(&parsed);
    // Text that is not a positive number leaves m_baudRate alone and puts the last accepted rate
    // back on show.
    if (parsed && rate > 0)
        m_baudRate = rate;
    else
        m_baudCombo->setCurrentIndex(m_baudCombo->findText(QString::number(m_baudRate)));
}

// The windows show what the parts hold; the program's own changes are not user edits.
void CSerialDownloadDlg::ShowParts()
{
    // The flag is cleared at the end rather than restored to its former value. Code that has
    // raised it itself must therefore be finished with its own changes before it calls ShowParts.
    m_filling = true;
    for (const auto& [id, box] : m_checks)
        box->setChecked(m_parts->IsChecked(id));
    const auto select = [](QListWidget* list, const std::vector<bool>& selected) {
        // Stops at the shorter of the rows and the flags, so a difference in length leaves the
        // remaining rows unchanged instead of reading past the end.
        for (int i = 0; i < list->count() && i < static_cast<int>(selected.size()); ++i)
            list->item(i)->setSelected(selected[static_cast<std::size_t>(i)]);
    };
    select(m_maskList, m_parts->SelectedMasks());
    select(m_bitmapList, m_parts->SelectedBitmaps());
    m_chosenParts->setChecked(m_parts->SendMode() == 0);
    m_completeProject->setChecked(m_parts->SendMode() == 1);
    m_filling = false;
    ShowSelectedSize();
    UpdateControls();
}

void CSerialDownloadDlg::ShowSelectedSize()
{
    m_selected->setText(QString::fromStdString(GroupedDigits(m_parts->SelectedBytes())));
}

void CSerialDownloadDlg::UpdateControls()
{
    const bool havePorts = m_portCombo->count() > 0;
    // m_parts decides what may be used; the one fact it has to be told is whether there is a port
    // to send to. Without a port the rate is disabled too.
    m_start->setEnabled(m_parts->IsStartEnabled(havePorts));
    m_baudCombo->setEnabled(havePorts);
    for (const auto& [id, box] : m_checks)
        box->setEnabled(m_parts->IsEnabled(id));
    m_maskList->setEnabled(m_parts->IsEnabled(DownloadPart::MaskList));
    m_bitmapList->setEnabled(m_parts->IsEnabled(DownloadPart::BitmapList));
    m_printerCombo->setEnabled(m_parts->IsEnabled(DownloadPart::PrinterCombo));
}

void CSerialDownloadDlg::OnStart()
{
    // portLookup is a public member that the owner sets after construction, so it is handed over
    // at the start of a run and not in the constructor.
    m_sequence->portLookup = portLookup;
    // Blocks a second start while Run is working. ShowParts enables the button again through
    // UpdateControls, if the parts allow it.
    m_start->setEnabled(false);
    m_sequence->Run(m_port, m_baudRate);
    m_details->setEnabled(true);
    ShowParts();
}

void CSerialDownloadDlg::OnDetails()
{
    CListViewerDlg viewer(this);
    // The viewer points at the sequence's own lines instead of holding a copy. It is modal and
    // ends with this method, so the lines outlive it.
    viewer.m_pLines = &m_sequence->Details();
    viewer.m_strCaption = LoadResString(643);
    viewer.m_nTabStops = {70, 190, 220};
    viewer.exec();
}

QCheckBox* CSerialDownloadDlg::Check(int id) const
{
    const auto found = m_checks.find(id);
    // Null for an id that has no box, so callers have to test the result.
    return found == m_checks.end() ? nullptr : found->second;
}

void RunSerialDownloadDlg(CPanelTransfer& transfer, int port, int baudRate, CVantrelApp& app,
                          const ArchiveScope& archives, QWidget* parent)
{
    ProjectFiles files{app.GetProjectData(), app.m_strProjectDir, app.m_strProjectFile, app.m_strProgramDir,
                       &app.GetMaskDocuments()};
    DownloadProject project = MakeDownloadProject(app.GetProjectData(), files, app.GetCurrentPanel(),
                                                  app.GetPlcSetup(), app.m_strTempDir, app.GetPictureExtension());
    CSerialDownloadDlg dialog(transfer, port, baudRate, std::move(project), parent);
    dialog.portLookup = SerialPortsSetting(CVantrelApp::CurrentProfile());
    // The callbacks hold references to the application and the archive scope. That is enough
    // because they are called while this function is still running.
    dialog.makeBackupArchive = [&archives](const std::string& archivePath) {
        std::error_code error;
        // The error code overload reports a failed folder creation without a filesystem exception.
        // Its result is not looked at; success is judged by ZipFolder returning 0.
        std::filesystem::create_directories(std::filesystem::path(archivePath).parent_path(), error);
        return ZipFolder(archives, archivePath, true) == 0;
    };
    dialog.rebuildDirectory = [&app] {
        CDirFile directory;
        directory.Build(app.GetProjectData().m_compileCounter, nullptr);
    };
    dialog.exec();
    // Stored however the dialog was closed. If it did not open because the project is not
    // compiled, both still hold the values passed in, so the settings get those.
    app.Settings().m_nDestinationCom = dialog.Port();
    app.Settings().m_nDestinationBaudRate = dialog.BaudRate();
}
