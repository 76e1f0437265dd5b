/*
 * Edits the storage settings of the block that is current on the block page. OnActivated fetches
 * that block and copies its values into members, ShowMembers puts the members into the controls,
 * and the handlers carry changes back into members and block. m_bShowing separates the two
 * directions, so that filling the controls is not taken for typing. The file count takes a longer
 * way: typing changes the member only, and OnKillActive passes it to the block once its range is
 * checked.
 */
#include "designer/objects/ui/GraphArchivePage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ModelContext.h"
#include "designer/model/PanelQueries.h"
#include "designer/objects/CurveArchiveSheetRules.h"
#include "designer/objects/ui/GraphBlockPage.h"
#include "designer/objects/ui/NumberSpinField.h"
#include "designer/tags/ui/TagSheetContext.h"

using namespace CurveArchive;

CGraphArchivePage::CGraphArchivePage(CGraphBlockPage& blocks, QWidget* parent)
    : CCurveSheetPage(45143, parent),
      m_fileCount(new CNumberSpinField(this)),
      m_dateFormats(new QComboBox(this)),
      m_fileNameEdit(new QLineEdit(this)),
      m_folderEdit(new QLineEdit(this)),
      m_storage(new QComboBox(this)),
      m_storageLabel(new QLabel(ResText(45143), this)),
      m_blocks(blocks)
{
    m_fileCount->setObjectName(QStringLiteral("c1917"));
    m_fileCount->SetRange(kFileCountMin, kFileCountMax);
    m_dateFormats->setObjectName(QStringLiteral("c1873"));
    m_fileNameEdit->setObjectName(QStringLiteral("c1857"));
    m_fileNameEdit->setMaxLength(kFileNameMax);
    m_folderEdit->setObjectName(QStringLiteral("c1088"));
    m_storage->setObjectName(QStringLiteral("c1900"));
    // The index of an entry is the storage number itself, as StorageChange puts it into the block
    // unchanged.
    m_storage->addItems({ResText(44448), QStringLiteral("1"), QStringLiteral("2")});
    m_fileLabels[0] = new QLabel(ResText(1314), this);
    m_fileLabels[1] = new QLabel(ResText(45144), this);
    m_fileLabels[2] = new QLabel(ResText(45145), this);
    m_fileLabels[3] = new QLabel(ResText(45146), this);
    auto* options = new QButtonGroup(this);
    const QString optionTexts[2] = {ResText(45147), ResText(45148)};
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        m_options[i] = new QRadioButton(optionTexts[i], this);
        // The names run downwards: c1894 for option 0 and c1893 for option 1.
        m_options[i]->setObjectName(QStringLiteral("c%1").arg(1894 - i));
        options->addButton(m_options[i], i);
        layout->addWidget(m_options[i], i, 0, 1, 2);
    }
    layout->addWidget(m_storageLabel, 2, 0);
    layout->addWidget(m_storage, 2, 1);
    layout->addWidget(m_fileLabels[0], 3, 0);
    layout->addWidget(m_dateFormats, 3, 1);
    layout->addWidget(m_fileLabels[1], 4, 0);
    layout->addWidget(m_folderEdit, 4, 1);
    layout->addWidget(m_fileLabels[2], 5, 0);
    layout->addWidget(m_fileNameEdit, 5, 1);
    layout->addWidget(m_fileLabels[3], 6, 0);
    layout->addWidget(m_fileCount, 6, 1);
    layout->setRowStretch(7, 1);

    connect(options, &QButtonGroup::idClicked, this, &CGraphArchivePage::OptionChange);
    connect(m_storage, &QComboBox::activated, this, &CGraphArchivePage::StorageChange);
    connect(m_dateFormats, &QComboBox::activated, this, &CGraphArchivePage::DateChosen);
    // textChanged is also sent for setText, which is why PathChange tests m_bShowing.
    connect(m_fileNameEdit, &QLineEdit::textChanged, this, &CGraphArchivePage::PathChange);
    connect(m_folderEdit, &QLineEdit::textChanged, this, &CGraphArchivePage::PathChange);
    connect(m_fileCount->Edit(), &QLineEdit::textChanged, this, [this] {
        bool ok = false;
        const int count = m_fileCount->Edit()->text().toInt(&ok);
        // Text that is no number leaves the last good count in place: emptying the field after
        // typing 5 keeps 5.
        if (ok)
            m_nFileCount = count;
    });
}

void CGraphArchivePage::OnInitDialog()
{
    std::vector<std::string> patterns;
    // Without the function list the combo stays empty, and DateChosen leaves the block's format
    // alone.
    if (const CFuncs* funcs = GetModelContext().GetFuncs())
        funcs->FillDateTimeCombo(patterns);
    m_dateFormats->clear();
    for (const std::string& pattern : patterns)
        m_dateFormats->addItem(ProjectText(pattern));
}

bool CGraphArchivePage::StoresFiles() const
{
    return m_bArchive && GetPanelHardwareKind() == kStorageHardwareKind;
}

void CGraphArchivePage::OnActivated()
{
    m_pBlock = m_blocks.CurrentBlock();
    m_bArchive = m_pBlock && m_pBlock->GetOptionBit1();
    const CFuncs* funcs = GetModelContext().GetFuncs();
    if (m_pBlock) {
        const std::string pattern = funcs ? funcs->GetDateTimeText(m_pBlock->m_timeFormat, false) : std::string();
        // A pattern that is not among the entries gives -1, so the combo shows no choice and not a
        // wrong one.
        m_dateFormats->setCurrentIndex(m_dateFormats->findText(ProjectText(pattern)));
        // The block holds one path; PathChange joins the two parts again.
        SplitArchivePath(m_pBlock->m_filePath, &m_strFolder, &m_strFileName);
        m_nStorage = m_pBlock->m_fileByte;
        m_nFileCount = m_pBlock->m_archiveOption;
        // The numbering is reversed: a set bit is option 0, a clear bit option 1.
        m_nOption = (m_pBlock->m_options & kOptionBit2) ? 0 : 1;
    } else {
        m_dateFormats->setCurrentIndex(m_dateFormats->count() > 0 ? 0 : -1);
        m_strFileName.clear();
        m_nOption = 0;
        m_nStorage = 0;
        m_nFileCount = 1;
    }
    // Shown values only: the block keeps its own until a control changes.
    if (m_bArchive) {
        // An archive block is shown with option 0, and UpdateEnabled disables the other button to
        // match.
        m_nOption = 0;
        if (GetPanelHardwareKind() != kStorageHardwareKind)
            m_nStorage = 0;
    }
    ShowMembers();
    UpdateEnabled();
}

void CGraphArchivePage::ShowMembers()
{
    // Without the flag, setting the folder would run PathChange while the file name field still
    // held the previous block's text, and the mixed path would land in the current block.
    m_bShowing = true;
    m_options[m_nOption == 0 ? 0 : 1]->setChecked(true);
    // A number outside 0 to 2 is shown as the first entry, while the member keeps it.
    m_storage->setCurrentIndex(m_nStorage >= 0 && m_nStorage < 3 ? m_nStorage : 0);
    m_folderEdit->setText(ProjectText(m_strFolder));
    m_fileNameEdit->setText(ProjectText(m_strFileName));
    m_fileCount->Edit()->setText(QString::number(m_nFileCount));
    m_bShowing = false;
}

void CGraphArchivePage::DateChosen()
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    if (!m_pBlock || !funcs)
        return;
    const std::string text = m_dateFormats->currentIndex() >= 0 ? FromProjectText(m_dateFormats->currentText()) : std::string();
    // The block stores the number of the format, so the shown pattern is turned back into it here
    // and the other way round in OnActivated.
    m_pBlock->m_timeFormat = funcs->FindDateTimeByPattern(text);
}

void CGraphArchivePage::OptionChange(int option)
{
    m_nOption = option;
    if (m_pBlock)
        m_pBlock->m_options = option == 0 ? m_pBlock->m_options | kOptionBit2 : m_pBlock->m_options & ~kOptionBit2;
    UpdateEnabled();
}

void CGraphArchivePage::StorageChange(int storage)
{
    m_nStorage = storage;
    if (m_pBlock)
        m_pBlock->m_fileByte = storage;
    if (storage == 0) {
        m_strFileName.clear();
        m_strFolder.clear();
        m_nFileCount = 1;
    } else if (storage == 1) {
        m_strFolder = FolderFromFirstColon(m_strFolder);
    }
    if (m_pBlock) {
        // The cut folder goes through the path rules as typed text does.
        ShowMembers();
        // ShowMembers has held PathChange back, so without this call the cut folder would be on
        // screen but not in the block.
        if (storage == 1)
            PathChange();
    }
    UpdateEnabled();
}

// Runs for a change in either field and always reads both, since the block takes the joined path.
void CGraphArchivePage::PathChange()
{
    if (m_bShowing)
        return;
    m_strFolder = FromProjectText(m_folderEdit->text());
    m_strFileName = FromProjectText(m_fileNameEdit->text());
    if (m_nStorage == 1) {
        // The caret stays -1 if the folder needed no change, and then the field is left alone
        // while the user types.
        int caret = -1;
        m_strFolder = FolderWithoutColon(m_strFolder, &caret);
        if (caret >= 0) {
            // m_bShowing is false here, so without the blocker this setText would call PathChange
            // again from within itself.
            const QSignalBlocker blocker(m_folderEdit);
            m_folderEdit->setText(ProjectText(m_strFolder));
            // setText moves the cursor to the end; putting it back lets the user type on in the
            // middle of the folder.
            m_folderEdit->setCursorPosition(caret);
        }
    }
    if (m_pBlock)
        m_pBlock->m_filePath = JoinArchivePath(m_strFolder, m_strFileName);
}

void CGraphArchivePage::UpdateEnabled()
{
    m_options[0]->setEnabled(m_pBlock != nullptr);
    m_options[1]->setEnabled(m_pBlock && !m_bArchive);
    const bool files = StoresFiles();
    m_storage->setEnabled(files);
    m_storageLabel->setEnabled(files);
    // Storage 0 uses no file, so the date format, path and count fields are disabled with it.
    const bool stored = files && m_nStorage != 0;
    // The list type is spelled out because the widgets are of different classes and must be
    // converted to their common base.
    for (QWidget* w : std::initializer_list<QWidget*>{m_dateFormats, m_fileNameEdit, m_folderEdit, m_fileCount,
                                                      m_fileLabels[0], m_fileLabels[1], m_fileLabels[2],
                                                      m_fileLabels[3]})
        w->setEnabled(stored);
}

bool CGraphArchivePage::OnKillActive()
{
    // A page that was never opened has no entries to check and must not stop the sheet.
    if (!IsInitialised())
        return true;
    // Both limits are allowed values. On failure the focus goes to the field and the false result
    // refuses to leave the page, so the block keeps its old count.
    if (m_nFileCount < kFileCountMin || m_nFileCount > kFileCountMax) {
        MessageBoxById(43803, {kFileCountMin, kFileCountMax}, platform::MessageStyle::IconWarning);
        m_fileCount->Edit()->setFocus();
        return false;
    }
    if (m_pBlock)
        m_pBlock->m_archiveOption = m_nFileCount;
    return true;
}
