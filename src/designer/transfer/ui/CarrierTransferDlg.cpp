/*
 * Shows one dialog for three carrier transfers and runs the one its mode selects.
 * RunCarrierTransferDlg fills a scope and the dialog's callbacks from the application, then calls
 * exec, which sets up the controls before the event loop starts. The scope is the state shared by
 * the handlers: ReadControls copies the controls into it, and UpdateControls does that first and
 * then derives visibility and enabling from it. OnStart hands the same scope to the download,
 * import or upload function and leaves the dialog open afterwards.
 */
#include "designer/transfer/ui/CarrierTransferDlg.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/PaletteFile.h"
#include "designer/app/PictureImport.h"
#include "designer/app/ProjectArchiveFiles.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/Palette.h"
#include "designer/base/PrinterFolders.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ValueTexts.h"
#include "designer/transfer/ArchiveCommands.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "designer/transfer/ui/TransferHelpKey.h"

namespace {

QPushButton* Button(unsigned textId, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(ResText(textId), parent);  // text numbers: passed in
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QCheckBox* Check(unsigned textId, const char* name, QWidget* parent)
{
    auto* check = new QCheckBox(ResText(textId), parent);  // text numbers: passed in
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QLabel* Label(unsigned textId, const char* name, QWidget* parent)
{
    auto* label = new QLabel(ResText(textId), parent);  // text numbers: passed in
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

// Builds the controls without their contents, since the caller assigns the printer names and
// callbacks after construction; exec fills them in.
CCarrierTransferDlg::CCarrierTransferDlg(CarrierScope scope, int mode, QWidget* parent)
    : QDialog(parent), m_scope(std::move(scope)), m_mode(mode)
{
    setObjectName(QStringLiteral("242"));
    BuildControls();
}

void CCarrierTransferDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    m_carrierEdit = new QLineEdit(this);
    m_carrierEdit->setObjectName(QStringLiteral("1291"));
    m_carrierButton = Button(45716, "1292", this);
    m_projectEdit = new QLineEdit(this);
    m_projectEdit->setObjectName(QStringLiteral("1290"));
    m_projectEdit->setReadOnly(true);
    m_projectButton = Button(45717, "1494", this);
    grid->addWidget(Label(45720, "1501", this), 0, 0);
    grid->addWidget(m_carrierEdit, 0, 1);
    grid->addWidget(m_carrierButton, 0, 2);
    grid->addWidget(Label(45721, "1500", this), 1, 0);
    grid->addWidget(m_projectEdit, 1, 1);
    grid->addWidget(m_projectButton, 1, 2);
    layout->addLayout(grid);
    m_first = new QRadioButton(ResText(45718), this);
    m_first->setObjectName(QStringLiteral("1491"));
    m_second = new QRadioButton(ResText(45719), this);
    m_second->setObjectName(QStringLiteral("1493"));
    layout->addWidget(m_first);
    layout->addWidget(m_second);
    m_complete = Check(45710, "1339", this);
    m_recipes = Check(45713, "1340", this);
    m_password = Check(45714, "1341", this);
    m_projectPrinter = Check(45715, "1342", this);
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("1583"));
    m_size = new QLineEdit(this);
    m_size->setObjectName(QStringLiteral("1508"));
    m_size->setReadOnly(true);
    QLabel* printerLabel = Label(45712, "1507", this);
    QLabel* sizeLabel = Label(45711, "1509", this);
    auto* options = new QGridLayout();
    options->addWidget(m_complete, 0, 0, 1, 2);
    options->addWidget(m_recipes, 1, 0, 1, 2);
    options->addWidget(m_password, 2, 0, 1, 2);
    options->addWidget(m_projectPrinter, 3, 0, 1, 2);
    options->addWidget(printerLabel, 4, 0);
    options->addWidget(m_printers, 4, 1);
    options->addWidget(sizeLabel, 5, 0);
    options->addWidget(m_size, 5, 1);
    layout->addLayout(options);
    // The two labels belong in this set too, or they would stay visible beside hidden fields in
    // the upload modes.
    m_downloadOnly = {m_complete, m_recipes, m_password, m_projectPrinter, m_printers, m_size, printerLabel, sizeLabel};
    auto* buttons = new QHBoxLayout();
    m_start = Button(45701, "1490", this);
    m_cancel = Button(45708, "2", this);
    buttons->addWidget(m_start);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_start, &QPushButton::clicked, this, &CCarrierTransferDlg::OnStart);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_carrierButton, &QPushButton::clicked, this, &CCarrierTransferDlg::OnChooseCarrier);
    connect(m_projectButton, &QPushButton::clicked, this, &CCarrierTransferDlg::OnChooseProjectFolder);
    connect(m_first, &QRadioButton::clicked, this, &CCarrierTransferDlg::OnPartChoice);
    connect(m_second, &QRadioButton::clicked, this, &CCarrierTransferDlg::OnPartChoice);
    connect(m_projectPrinter, &QCheckBox::clicked, this, &CCarrierTransferDlg::OnProjectPrinter);
    // The activated signal reports a choice by the user, not setCurrentIndex calls, so
    // OnProjectPrinter has to set the printer name itself.
    connect(m_printers, &QComboBox::activated, this, [this] {
        m_scope.printerName = m_printers->currentText().toStdString();
    });
    // textChanged also fires when code changes the text, so a folder put in by OnChooseCarrier
    // reaches the scope this way as well.
    connect(m_carrierEdit, &QLineEdit::textChanged, this, &CCarrierTransferDlg::UpdateControls);
    for (QCheckBox* check : {m_complete, m_recipes, m_password})
        connect(check, &QCheckBox::clicked, this, &CCarrierTransferDlg::UpdateControls);
}

// Sets buttons and texts by mode, then runs the three handlers once, because checking radio
// buttons and check boxes from code does not emit the clicked signals that would call them.
void CCarrierTransferDlg::OnInitDialog()
{
    QString startLabel;
    if (m_mode == CarrierMode::Download) {
        m_projectPrinter->setChecked(true);
        m_scope.printerName = projectPrinter;
        for (const std::string& name : printerNames)
            m_printers->addItem(QString::fromStdString(name));
        setWindowTitle(ResText(1605));
        startLabel = ResText(1605);
        m_first->setChecked(true);
        // Must come before the carrier text and UpdateControls: those lead to ReadControls, which
        // overwrites the scope's flag with the state of the check box.
        m_complete->setChecked(m_scope.complete);
    } else if (m_mode == CarrierMode::SourceUpload) {
        setWindowTitle(ResText(458));
        startLabel = ResText(1604);
        m_second->setChecked(true);
        m_second->setText(ResText(788));
    } else {
        setWindowTitle(ResText(841));
        startLabel = ResText(1604);
        m_first->setChecked(true);
        m_first->setText(ResText(456));
        m_second->setText(ResText(457));
    }
    m_start->setText(QStringLiteral("&") + startLabel);
    m_projectEdit->setText(QString::fromStdString(m_scope.projectDir));
    // A folder that does not exist is dropped, so the field starts empty.
    if (!platform::FolderExists(m_scope.carrier))
        m_scope.carrier.clear();
    m_carrierEdit->setText(QString::fromStdString(m_scope.carrier));
    UpdateControls();
    OnProjectPrinter();
    OnPartChoice();
}

// The public members have to be set before this call, since OnInitDialog reads the printer names
// and asks for the transfer size.
int CCarrierTransferDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

int CCarrierTransferDlg::PartChoice() const
{
    return m_second->isChecked() ? 1 : 0;
}

// Copies the controls into the scope. The project folder is left out, because its field is
// read-only and OnChooseProjectFolder writes the scope directly; the printer name is set by its
// own handlers.
void CCarrierTransferDlg::ReadControls()
{
    m_scope.carrier = m_carrierEdit->text().toStdString();
    m_scope.complete = m_complete->isChecked();
    m_scope.recipeData = m_recipes->isChecked();
    m_scope.passwordFile = m_password->isChecked();
    m_scope.projectPrinter = m_projectPrinter->isChecked();
    // One radio pair serves two meanings: with the second button checked, a download gets
    // withBackup true, while a data upload gets withBackup false and dataChoice 1.
    m_scope.withBackup = m_mode == CarrierMode::Download && PartChoice() == 1;
    m_scope.dataChoice = PartChoice();
}

// Reads the controls first, so enabling follows the current input. It changes no text and no check
// state, so the handlers it is connected to are not triggered again.
void CCarrierTransferDlg::UpdateControls()
{
    ReadControls();
    const bool download = m_mode == CarrierMode::Download;
    for (QWidget* widget : m_downloadOnly)
        widget->setVisible(download);
    // An empty carrier blocks the button for downloads; in the upload modes it stays enabled, and
    // OnStart answers with message 174.
    m_start->setEnabled(!m_running && (!download || !m_scope.carrier.empty()));
    m_projectButton->setEnabled(m_mode == CarrierMode::SourceUpload && !m_running);
    m_first->setEnabled(!m_running && m_mode != CarrierMode::SourceUpload);
    m_first->setVisible(m_mode != CarrierMode::SourceUpload);
    m_second->setEnabled(!m_running);
    m_printers->setEnabled(!m_running && !m_scope.projectPrinter);
    for (QWidget* widget : {static_cast<QWidget*>(m_complete), static_cast<QWidget*>(m_carrierButton),
                            static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_recipes),
                            static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_projectPrinter)})
        widget->setEnabled(!m_running);
}

std::string CCarrierTransferDlg::ChooseFolder(unsigned titleId, const std::string& start)
{
    // A set callback replaces the system dialog. Either way the callers take an empty string as
    // nothing chosen and keep the old folder.
    if (chooseFolder)
        return chooseFolder(titleId, start);
    const QString title = ResText(titleId);  // text numbers: passed in
    return QFileDialog::getExistingDirectory(this, title, QString::fromStdString(start)).toStdString();
}

void CCarrierTransferDlg::OnChooseCarrier()
{
    const std::string chosen = ChooseFolder(TextId(1593), m_scope.carrier);
    if (!chosen.empty())
        m_carrierEdit->setText(QString::fromStdString(platform::WithTrailingSlash(chosen)));
    UpdateControls();
}

void CCarrierTransferDlg::OnChooseProjectFolder()
{
    const std::string chosen = ChooseFolder(TextId(1602), m_scope.projectDir);
    if (!chosen.empty()) {
        m_scope.projectDir = platform::WithTrailingSlash(chosen);
        m_projectEdit->setText(QString::fromStdString(m_scope.projectDir));
    }
    UpdateControls();
}

// Ticked: selects the first listed name that starts with the project's printer name, ignoring
// case, so laser finds Laser.prv. Without a match the box shows no selection and the printer name
// stays empty. Unticked: the last selection and name remain as the starting point for a manual
// choice.
void CCarrierTransferDlg::OnProjectPrinter()
{
    ReadControls();
    if (m_scope.projectPrinter) {
        m_printers->setCurrentIndex(-1);
        m_scope.printerName.clear();
        for (int i = 0; i < m_printers->count(); ++i) {
            if (m_printers->itemText(i).startsWith(QString::fromStdString(projectPrinter), Qt::CaseInsensitive)) {
                m_printers->setCurrentIndex(i);
                m_scope.printerName = m_printers->itemText(i).toStdString();
                break;
            }
        }
    }
    UpdateControls();
}

// Recalculates the size and file count for the chosen part of a download. The upload modes stop
// after reading the controls, as their size field is hidden.
void CCarrierTransferDlg::OnPartChoice()
{
    ReadControls();
    if (m_mode != CarrierMode::Download)
        return;
    // Starting from 0 matters: the callback is optional and may return without writing when no
    // project is open.
    std::uint64_t bytes = 0;
    int files = 0;
    if (transferSize)
        transferSize(m_scope.withBackup, &bytes, &files);
    m_fileCount = files;
    m_sizeText = GroupThousands(std::to_string(bytes));
    m_size->setText(QString::fromStdString(m_sizeText));
    UpdateControls();
}

// Checks the folders, then runs the transfer within this call. A carrier rejected by
// CheckCarrierFolder is cleared from both scope and field, so the user has to choose again.
void CCarrierTransferDlg::OnStart()
{
    ReadControls();
    if (m_scope.carrier.empty() || m_scope.projectDir.empty()) {
        MessageBoxById(174, std::string(), platform::MessageStyle::Ok);
        return;
    }
    m_scope.carrier = platform::WithTrailingSlash(m_scope.carrier);
    if (!CheckCarrierFolder(m_scope)) {
        m_scope.carrier.clear();
        m_carrierEdit->clear();
        return;
    }
    CWorkProgressDlg progress(TextId(754));
    progress.Create(this);
    // Set before UpdateControls, so Start, Cancel and the option controls are disabled while the
    // transfer runs; the second update below enables them again.
    m_running = true;
    UpdateControls();
    if (m_mode == CarrierMode::Download)
        DownloadToCarrier(m_scope, &progress, m_fileCount);
    else if (m_mode == CarrierMode::SourceUpload)
        ImportProjectFromCarrier(m_scope, &progress);
    else
        UploadDataFromCarrier(m_scope, &progress);
    m_running = false;
    progress.DestroyWindow();
    UpdateControls();
}

unsigned CCarrierTransferDlg::HelpContext() const
{
    if (m_mode == CarrierMode::SourceUpload)
        return 131882;
    return m_mode == CarrierMode::DataUpload ? 131883 : 131314;
}

void CCarrierTransferDlg::keyPressEvent(QKeyEvent* event)
{
    if (!OpenHelpOnF1(event, HelpContext()))
        QDialog::keyPressEvent(event);
}

// Collects folders and callbacks from the application and runs the dialog to its end. The
// callbacks capture the application by reference, so it has to outlive the dialog.
int RunCarrierTransferDlg(CVantrelApp& app, QWidget* parent, const std::string& folder, int mode)
{
    const platform::PrinterFolders printers = platform::PrinterFolders::ForProgram(app.m_strProgramDir);
    CarrierScope scope;
    scope.carrier = folder;
    scope.projectDir = app.m_strProjectDir;
    scope.projectFile = app.m_strProjectFile;
    scope.project = &app.GetProjectData();
    scope.tempDir = platform::WithTrailingSlash(app.m_strTempDir);
    scope.printerDir = printers.UserFolder();
    scope.installedPrinterDir = printers.InstalledFolder();
    scope.fontsDir = platform::WithTrailingSlash(app.m_strFontsDir);
    // Both callbacks below share ownership of one palette: loadPalette fills it and importPicture
    // takes its colours from it. Two separate palettes would leave the import without the loaded
    // colours.
    auto palette = std::make_shared<CPalette>();
    scope.loadPalette = [palette](const std::string& file) { return LoadPaletteFile(file, *palette) == 1; };
    scope.importPicture = [palette](const std::string& source, const std::string& target) {
        PictureImportOptions options;
        options.showErrors = false;
        return ImportPicture(source, target, PictureColorsFromPalette(*palette), options) == 1;
    };
    scope.openProject = [&app](const std::string& projectFolder, const std::string& fileName) {
        // When OnProjectClose returns false, the current project is kept and the new one is not
        // opened.
        if (app.IsProjectOpen() && !app.OnProjectClose())
            return;
        app.OpenProject(fileName, projectFolder, true, true);
    };
    CCarrierTransferDlg dialog(std::move(scope), mode, parent);
    dialog.printerNames = printers.List();
    dialog.projectPrinter = platform::BareFileName(app.GetProjectData().m_projInfo.m_printerDefinition);
    // Measures the project and, when asked, adds the backup archive. Without an open project the
    // outputs keep the zeros set by OnPartChoice.
    dialog.transferSize = [&app](bool withBackup, std::uint64_t* bytes, int* files) {
        if (!app.IsProjectOpen())
            return;
        *files = 0;
        GetProjectTransferSize(app.GetProjectData(), 0, app.m_strProjectDir, app.m_strProjectFile, bytes, 0, files);
        if (!withBackup)
            return;
        const std::string archive = BackupArchivePath(app.m_strProjectDir, app.m_strProjectFile);
        // A missing archive is built so that there is something to measure, so choosing the backup
        // part can write a file before Start is pressed. An existing archive is measured as it
        // stands, without being refreshed.
        if (!platform::FileExists(archive) && platform::EnsureFolder(GetDirectoryPart(archive))) {
            const ProjectFiles files{app.GetProjectData(), app.m_strProjectDir, app.m_strProjectFile,
                                     app.m_strProgramDir, &app.GetMaskDocuments()};
            const std::string printerDir = platform::PrinterFolders::ForProgram(app.m_strProgramDir).UserFolder();
            ZipFolder(ArchiveScope{files, app.m_strTempDir, printerDir, {}, {}}, archive, false);
        }
        std::uint64_t backup = 0;
        int backupFiles = 0;
        GetProjectTransferSize(app.GetProjectData(), 0, app.m_strProjectDir, app.m_strProjectFile, &backup, 1,
                               &backupFiles);
        *bytes += backup;
        *files += backupFiles;
    };
    const int result = dialog.exec();
    // Stored whatever the result, also after Cancel; a carrier that was rejected and cleared is
    // stored as empty. It is read from the dialog because the local scope was moved from.
    app.Settings().m_strDestinationPath = dialog.Scope().carrier;
    return result;
}
