/*
 * Lets the user choose, import, convert and preview a ".bmp" picture for each state of an object.
 * SetStates hands over the caller's states and index; OnSetActive then lists the image folder and
 * calls ShowState, which turns the index into m_pState. The handlers write straight into that
 * state and afterwards refresh the size text and the preview. In a bitmap state m_font is the
 * background switch, m_fontSize and m_align hold the picture's size and m_blinkText is the picture
 * flag. Signal blockers and m_nEditGuard keep the page's own control changes from running the
 * handlers.
 */
#include "designer/objects/ui/BitmapSelPage.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

#include "designer/app/InputClasses.h"
#include "designer/app/PictureImport.h"
#include "designer/app/ui/CategorySelDlg.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PreviewFileDlg.h"
#include "designer/app/ui/QtPictureSaveDialog.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ModelContext.h"
#include "designer/model/PaletteColors.h"
#include "designer/app/VantrelApp.h"
#include "designer/objects/BitmapPageRules.h"
#include "designer/objects/BitmapToolStart.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {
// The category dialog opens 18 pixels below the top of its button.
constexpr int kCategoryDlgOffset = 18;
constexpr uint32_t kWhite = 0xFFFFFF;

// The folder and the filter of the last import, for the whole run.
QString& LastImportFolder()
{
    // Empty until a file dialog has been accepted; ChooseImports takes an empty value as "no
    // earlier import". The static is shared by all pages of this class.
    static QString folder;
    return folder;
}
QString& LastImportFilter()
{
    static QString filter;
    return filter;
}

}  // namespace

CBitmapSelPage::CBitmapSelPage(QWidget* parent) : QWidget(parent)
{
    BuildControls();
}

CBitmapSelPage::~CBitmapSelPage()
{
    // The dialog's m_onClose captures this page, so the dialog has to be closed while the page
    // still exists.
    CloseCategoryDlg();
}

void CBitmapSelPage::BuildControls()
{
    m_stateCombo = new QComboBox(this);
    m_stateNumber = new CFilterEdit(this);
    m_stateNumber->SetInputClass(InputClass::Digits);
    m_stateSpin = new QSpinBox(this);
    m_stateSpin->setAccelerated(true);
    m_fileList = new QListWidget(this);
    m_import = new QPushButton(ResText(21509), this);
    m_reimport = new QPushButton(ResText(44884), this);
    m_noPicture = new QPushButton(ResText(44885), this);
    m_tool = new QPushButton(this);
    m_tool->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    m_categories = new QPushButton(ResText(44337), this);
    // Checkable, so that the button stays pressed while the attribute dialog is open.
    m_categories->setCheckable(true);
    m_backgroundBox = new QCheckBox(ResText(44886), this);
    m_backgroundLabel = new QLabel(ResText(707), this);
    m_backgroundButton = new CPaletteColorButton(this);
    m_pictureFlag = new QCheckBox(ResText(44887), this);
    m_sizeLabel = new QLabel(this);
    m_preview = new CPreviewStatic(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(44335), this), 0, 0);
    grid->addWidget(m_stateCombo, 0, 1);
    grid->addWidget(m_stateNumber, 0, 2);
    grid->addWidget(m_stateSpin, 0, 3);
    // The list spans five rows, beside the buttons in rows 1 to 5.
    grid->addWidget(m_fileList, 1, 0, 5, 2);
    grid->addWidget(m_import, 1, 2, 1, 2);
    grid->addWidget(m_reimport, 2, 2, 1, 2);
    grid->addWidget(m_noPicture, 3, 2, 1, 2);
    grid->addWidget(m_tool, 4, 2);
    grid->addWidget(m_categories, 5, 2, 1, 2);
    grid->addWidget(m_sizeLabel, 6, 0, 1, 2);
    grid->addWidget(m_backgroundBox, 7, 0);
    grid->addWidget(m_backgroundLabel, 7, 1);
    grid->addWidget(m_backgroundButton, 7, 2, 1, 2);
    grid->addWidget(m_pictureFlag, 8, 0, 1, 2);
    grid->addWidget(m_preview, 9, 0, 1, 4);

    // This signal also fires when code changes the row, so code that fills or selects in the list
    // blocks it first; otherwise OnFileChosen would overwrite the state's picture name.
    connect(m_fileList, &QListWidget::currentRowChanged, this, &CBitmapSelPage::OnFileChosen);
    connect(m_noPicture, &QPushButton::clicked, this, &CBitmapSelPage::OnNoPicture);
    connect(m_stateCombo, &QComboBox::activated, this, &CBitmapSelPage::OnStateChosen);
    connect(m_stateNumber, &QLineEdit::textChanged, this, &CBitmapSelPage::OnStateNumberTyped);
    // valueChanged is emitted for setValue as well. The guard lets only changes through that do
    // not come from ShowState.
    connect(m_stateSpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_nEditGuard)
            OnStateChosen(value);
    });
    // clicked, unlike toggled, is not emitted by setChecked, so ShowState can set the boxes
    // without writing back into the state.
    connect(m_backgroundBox, &QCheckBox::clicked, this, &CBitmapSelPage::OnBackgroundBox);
    connect(m_backgroundButton, &CPaletteColorButton::clicked, this, &CBitmapSelPage::OnBackgroundColor);
    connect(m_pictureFlag, &QCheckBox::clicked, this, &CBitmapSelPage::OnPictureFlag);
    connect(m_categories, &QPushButton::clicked, this, &CBitmapSelPage::OnCategories);
    connect(m_import, &QPushButton::clicked, this, &CBitmapSelPage::OnImport);
    connect(m_reimport, &QPushButton::clicked, this, &CBitmapSelPage::OnReimport);
    connect(m_tool, &QPushButton::clicked, this, &CBitmapSelPage::OnBitmapTool);
    // The refresh is skipped while the page is hidden; OnSetActive lists the folder again when the
    // page is shown.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            OnApplicationActive();
    });
}

void CBitmapSelPage::SetStates(StateList* states, int* currentState, QStringList labels, int option, int* indexMode)
{
    m_pStates = states;
    // Without a caller's index the page uses its own, so m_pCurrent is not null once this has run.
    // With a caller's index, choosing a state here changes the caller's variable too.
    m_pCurrent = currentState ? currentState : &m_nOwnCurrent;
    m_labels = std::move(labels);
    m_nOption = option;
    m_pIndexMode = indexMode;
    m_pictureFlag->setVisible(option == 0);
}

std::string CBitmapSelPage::ImageFolder()
{
    // "image" is appended directly, so the project directory must end with its separator:
    // "/work/demo/" gives "/work/demo/image/". When ResolvePath returns nothing, the plain joined
    // path is used.
    const std::string project = GetModelContext().GetProjectDir();
    const std::string found = platform::ResolvePath(project + "image");
    return (found.empty() ? project + "image" : found) + "/";
}

void CBitmapSelPage::ListPictures()
{
    // List rows and m_pictures keep the same order, so a row number is an index into m_pictures.
    // Refilling loses the selection; callers restore it with SelectStateFile.
    m_pictures = BitmapPageRules::ListPictures(ImageFolder());
    const QSignalBlocker blocker(m_fileList);
    m_fileList->clear();
    for (const std::string& name : m_pictures)
        m_fileList->addItem(QString::fromStdString(name));
}

void CBitmapSelPage::OnSetActive()
{
    if (!m_pStates)
        return;
    // The list must be filled before ShowState, which looks up the state's picture in m_pictures.
    ListPictures();
    const bool byNumber = IndexMode();
    m_stateNumber->setVisible(byNumber);
    m_stateSpin->setVisible(byNumber);
    {
        // A new range can clamp the old value and emit valueChanged, which would choose a state
        // before the page is ready.
        const QSignalBlocker blocker(m_stateSpin);
        // Four states give the range 0 to 3; no states give 0 to 0 instead of a negative maximum.
        m_stateSpin->setRange(0, std::max(0, StateCount() - 1));
    }
    {
        const QSignalBlocker blocker(m_stateCombo);
        m_stateCombo->clear();
        m_stateCombo->addItems(m_labels);
        m_stateCombo->setCurrentIndex(*m_pCurrent < m_labels.size() ? *m_pCurrent : -1);
    }
    // The combo box serves only the choice by label; by number, the edit field and the spin box
    // take its place.
    m_stateCombo->setVisible(!byNumber && !m_labels.isEmpty());
    if (*m_pCurrent == -1)
        *m_pCurrent = 0;
    ShowState();
    m_categories->setEnabled(StateCount() > 1);
}

// The state at the current index with its picture, background and flag.
void CBitmapSelPage::ShowState()
{
    const int count = StateCount();
    // An index outside the list leaves m_pState null. The handlers that edit a state test for
    // that, so they then do nothing.
    m_pState = *m_pCurrent >= 0 && *m_pCurrent < count ? (*m_pStates)[static_cast<size_t>(*m_pCurrent)].get() : nullptr;
    if (IndexMode()) {
        // Both writes below would otherwise come back through OnStateNumberTyped and the spin box
        // handler and choose the state again.
        m_nEditGuard = 0;
        SetEditNumber(m_stateNumber, *m_pCurrent, m_nEditGuard, false, false);
        m_stateSpin->setValue(*m_pCurrent);
        m_nEditGuard = 1;
    }
    if (!m_pState)
        return;
    SelectStateFile();
    m_backgroundBox->setChecked(m_pState->m_font != 0);
    m_backgroundButton->setEnabled(m_pState->m_font != 0);
    m_backgroundLabel->setEnabled(m_pState->m_font != 0);
    m_backgroundButton->SetColorIndex(m_pState->m_backColor);
    m_pictureFlag->setChecked(m_pState->m_blinkText != 0);
    // An open attribute dialog follows the choice, so that it does not go on working with the
    // state shown before.
    if (m_categoryDlg)
        m_categoryDlg->m_pCurrentState = m_pState;
    // Looking at a state must not change it, so its picture is measured without storing.
    ShowPictureInfo(false);
    UpdatePreview();
}

// A state whose picture is no longer in the folder shows no file but keeps its name, which
// the compile then reports.
void CBitmapSelPage::SelectStateFile()
{
    const int found = BitmapPageRules::FindPicture(m_pictures, m_pState->m_name);
    // Without the blocker, moving to row -1 would call OnFileChosen, which would clear the name of
    // a picture that is merely missing.
    const QSignalBlocker blocker(m_fileList);
    m_fileList->setCurrentRow(found);
    if (found < 0)
        m_fileList->clearSelection();
}

void CBitmapSelPage::ShowPictureInfo(bool store)
{
    if (!m_pState)
        return;
    // Showing measures a copy: the state takes the picture's size and time only when the
    // user chose or imported it.
    CStateVfObject shown;
    shown.Assign(*m_pState);
    // With store the load works on the state itself, otherwise on the copy; an empty name loads
    // nothing.
    if (!m_pState->m_name.empty())
        LoadObjectPicture(store ? *m_pState : shown, ImageFolder(), store, true);
    const CStateVfObject& measured = store ? *m_pState : shown;
    m_sizeLabel->setText(QString::fromStdString(
        BitmapPageRules::SizeText(measured.m_name, measured.m_fontSize, measured.m_align)));
    if (m_pState->m_name.empty()) {
        const QSignalBlocker blocker(m_fileList);
        m_fileList->setCurrentRow(-1);
        m_fileList->clearSelection();
    }
}

void CBitmapSelPage::UpdatePreview()
{
    // Reads the list's current row, so callers set the selection before they come here.
    m_reimport->setEnabled(m_fileList->currentRow() >= 0);
    if (!m_pState)
        return;
    m_preview->m_nMode = 2;
    m_preview->m_bInImageFolder = 1;
    m_preview->m_strText = m_pState->m_name;
    // White stands in when the state's background is switched off, whatever colour index it holds.
    m_preview->m_crBack = m_pState->m_font ? PaletteEntryColorRef(m_pState->m_backColor) : kWhite;
    m_preview->update();
}

void CBitmapSelPage::OnFileChosen()
{
    if (!m_pState)
        return;
    const int row = m_fileList->currentRow();
    // Row -1, which means no selection, gives an empty name, the same as the no-picture button.
    m_pState->m_name = row >= 0 && row < static_cast<int>(m_pictures.size()) ? m_pictures[static_cast<size_t>(row)]
                                                                            : std::string();
    ShowPictureInfo(true);
    UpdatePreview();
}

void CBitmapSelPage::OnNoPicture()
{
    if (!m_pState)
        return;
    m_pState->m_name.clear();
    ShowPictureInfo(true);
    UpdatePreview();
}

void CBitmapSelPage::OnStateChosen(int index)
{
    // The combo box, the spin box and the typed number all end here. A negative index becomes 0;
    // one that is too large is caught by ShowState, which then has no current state.
    if (!m_pStates)
        return;
    *m_pCurrent = index < 0 ? 0 : index;
    ShowState();
}

void CBitmapSelPage::OnStateNumberTyped()
{
    // Without states the range below would run from 0 to -1. A cleared guard means that ShowState
    // is writing the field.
    if (StateCount() == 0 || !m_nEditGuard)
        return;
    int number = 0;
    // Only a number the check accepts changes the state; with four states the limits passed are 0
    // and 3.
    if (GetEditNumber(m_stateNumber, m_nEditGuard, 0, StateCount() - 1, number, 0))
        OnStateChosen(number);
}

void CBitmapSelPage::OnBackgroundBox()
{
    if (!m_pState)
        return;
    m_pState->m_font = m_backgroundBox->isChecked() ? 1 : 0;
    m_backgroundButton->setEnabled(m_pState->m_font != 0);
    m_backgroundLabel->setEnabled(m_pState->m_font != 0);
    if (!m_pState->m_font) {
        // Switching the background off also resets its colour to the palette entry nearest to
        // white, so switching it on again starts from there and not from the earlier colour.
        m_pState->m_backColor = GetModelContext().GetNearestPaletteColor(kWhite);
        m_backgroundButton->SetColorIndex(m_pState->m_backColor);
    }
    UpdatePreview();
}

void CBitmapSelPage::OnBackgroundColor()
{
    // PickColor gets the address of the state's colour index and writes the choice there; the
    // preview is redrawn only when it reports true.
    if (m_pState && m_backgroundButton->PickColor(&m_pState->m_backColor, nullptr))
        UpdatePreview();
}

void CBitmapSelPage::OnPictureFlag()
{
    if (m_pState)
        m_pState->m_blinkText = m_pictureFlag->isChecked() ? 1 : 0;
}

void CBitmapSelPage::OnCategories()
{
    // The button works as a switch: a click while the dialog is open closes it.
    if (m_categoryDlg) {
        CloseCategoryDlg();
        return;
    }
    using namespace StateAttribute;
    auto* dialog = new CCategorySelDlg(this);
    dialog->m_nOwnerKind = 1;
    // The option bit is offered under the same condition as the picture flag box, that is for
    // option 0.
    dialog->m_nMask = BackColor | Picture | Transparency | (m_nOption == 0 ? Option1 : 0u);
    dialog->m_pStates = m_pStates;
    dialog->m_pCurrentState = m_pState;
    dialog->m_onClose = [this](int) { OnCategoryDlgClosed(); };
    m_categoryDlg = dialog;
    dialog->Create();
    // The point is relative to the button and converted to screen coordinates: a button at (200,
    // 300) puts the dialog at (200, 318).
    dialog->move(m_categories->mapToGlobal(QPoint(0, kCategoryDlgOffset)));
    m_categories->setChecked(true);
}

void CBitmapSelPage::OnCategoryDlgClosed()
{
    m_categoryDlg = nullptr;
    m_categories->setChecked(false);
}

void CBitmapSelPage::CloseCategoryDlg()
{
    if (m_categoryDlg)
        m_categoryDlg->reject();
    // Clears the pointer and releases the button. Both can be repeated, so it does not matter
    // whether the reject has already done this through m_onClose.
    OnCategoryDlgClosed();
}

bool CBitmapSelPage::OnKillActive()
{
    CloseCategoryDlg();
    return true;
}

std::vector<std::string> CBitmapSelPage::ChooseImports()
{
    if (m_chooseImports)
        return m_chooseImports();
    using namespace FileDialogFlags;
    CPreviewFileDlg dialog(true, "bmp", std::string(), Explorer | FileMustExist | HideReadOnly,
                           BitmapPageRules::ImportFilter(), this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The first import starts in the project's image folder, later ones where the last accepted
    // dialog ended.
    dialog.setDirectory(LastImportFolder().isEmpty() ? QString::fromStdString(ImageFolder()) : LastImportFolder());
    if (!LastImportFilter().isEmpty())
        dialog.selectNameFilter(LastImportFilter());
    std::vector<std::string> chosen;
    // Cancelling returns an empty list and leaves the remembered folder and filter as they were.
    if (dialog.exec() != QDialog::Accepted)
        return chosen;
    LastImportFolder() = dialog.directory().absolutePath();
    LastImportFilter() = dialog.selectedNameFilter();
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(file.toStdString());
    return chosen;
}

// The state's name becomes the file's name in lower case, and then the name the picture
// was stored under.
void CBitmapSelPage::ImportFile(const std::string& source)
{
    // Tested before the state is touched: without a project palette the user gets a message naming
    // the file and the state keeps its picture.
    const CPalette* palette = GetProjectPalette();
    if (!palette) {
        MessageBoxById(107, source, platform::MessageStyle::IconError);
        return;
    }
    // "/pics/Pump.BMP" gives "pump.bmp". This is also the name the import below is asked to store
    // under.
    m_pState->m_name = QFileInfo(QString::fromStdString(source)).fileName().toLower().toStdString();
    PictureImportOptions options;
    options.intoImageFolder = true;
    options.showErrors = true;
    options.askWhenExists = true;
    options.extension = "bmp";
    options.askFileName = MakeQtPictureSaveDialog(this);
    std::string stored;
    // The file may be stored under another name than the one requested. Only a result of 1 with a
    // name reported replaces the name set above.
    if (ImportPicture(source, m_pState->m_name, PictureColorsFromPalette(*palette), options, &stored) == 1 &&
        !stored.empty())
        m_pState->m_name = stored;
}

void CBitmapSelPage::ShowListedName(bool store)
{
    // The order matters: the new list is needed to find the state's file, and the preview step
    // reads the selected row to enable the reimport button.
    ListPictures();
    SelectStateFile();
    ShowPictureInfo(store);
    UpdatePreview();
}

void CBitmapSelPage::OnImport()
{
    if (!m_pState)
        return;
    // Each file overwrites the state's name, so with several files the last one stays. With none
    // chosen the loop does nothing and the page is only refreshed.
    for (const std::string& source : ChooseImports())
        ImportFile(source);
    ShowListedName(true);
}

void CBitmapSelPage::OnReimport()
{
    const int row = m_fileList->currentRow();
    const CPalette* palette = GetProjectPalette();
    // The row is checked against m_pictures because it indexes that list below. Without a palette
    // this returns silently, unlike ImportFile.
    if (!m_pState || row < 0 || row >= static_cast<int>(m_pictures.size()) || !palette)
        return;
    PictureImportOptions options;
    options.intoImageFolder = true;
    options.showErrors = true;
    options.extension = "bmp";
    // The source comes from the selected row and the target from the state's name; OnFileChosen
    // and SelectStateFile keep the two together.
    ImportPicture(ImageFolder() + m_pictures[static_cast<size_t>(row)], m_pState->m_name,
                  PictureColorsFromPalette(*palette), options);
    UpdatePreview();
}

void CBitmapSelPage::OnBitmapTool()
{
    CVantrelApp* app = CVantrelApp::Get();
    const std::string tool = app ? app->Settings().m_strBitmapTool : std::string();
    // Without an application object the tool path is empty, and without a state the picture name
    // is. StartBitmapTool still runs and its code decides whether an error is shown.
    const int code = StartBitmapTool(tool, m_pState ? m_pState->m_name : std::string(), ImageFolder());
    if (code != kBitmapToolStarted)
        platform::ShowMessage(BitmapPageRules::ToolErrorText(code),
                              platform::MessageStyle::Ok | platform::MessageStyle::IconError);
}

void CBitmapSelPage::OnApplicationActive()
{
    // The refresh does not store, so a picture changed by another program shows its new size while
    // the state keeps its recorded size and time.
    if (m_pState)
        ShowListedName(false);
}
