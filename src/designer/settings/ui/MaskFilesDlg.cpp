/*
 * Keeps two lists of mask files, the masks of the project and the unregistered files of its
 * folder, and moves names between them. AddMaskFiles, RemoveMasks and ImportMaskFile change the
 * project; the handlers then adjust the lists from the results instead of reading the folder
 * again. Names are converted between archive text and QString at the edge of the widgets and
 * matched there without regard to case.
 */
#include "designer/settings/ui/MaskFilesDlg.h"

#include <string>
#include <vector>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/MaskFileTools.h"
#include "platform/Files.h"

namespace {

// Goes through the rows from the top, so the names come in the order shown, whatever the order in
// which they were selected.
std::vector<std::string> SelectedNames(const QListWidget& list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            names.push_back(ToArchiveText(list.item(row)->text()));
    return names;
}

// Deleting a QListWidgetItem also takes it out of its list. findItems returns a separate list of
// pointers, so the deletion does not disturb the loop. The match covers the whole text without
// case: Start.msk also removes start.msk, but not start2.msk. A name that is not listed is
// skipped.
void TakeNames(QListWidget& list, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        for (QListWidgetItem* item : list.findItems(FromArchiveText(name), Qt::MatchFixedString))
            delete item;
}

// Uses the same match as TakeNames, so both agree on which names are equal.
bool Listed(const QListWidget& list, const QString& name)
{
    return !list.findItems(name, Qt::MatchFixedString).isEmpty();
}

}  // namespace

CMaskFilesDlg::CMaskFilesDlg(CVantrelApp& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_masks(new QListWidget(this)), m_files(new QListWidget(this)),
      // text numbers: 46667-46669
      m_add(new QPushButton(ResText(46667), this)), m_remove(new QPushButton(ResText(46668), this)),
      m_import(new QPushButton(ResText(46669), this))
{
    setObjectName(QStringLiteral("maskFiles"));
    // text numbers: 46670
    setWindowTitle(ResText(46670));
    // The default chooser, with this dialog as the parent. SetImportChooser replaces it; an empty
    // function makes OnImport return without doing anything.
    m_chooseImport = [this](const QString& projectDir, QString* source, QString* target) {
        return ChooseWithFileDialogs(this, projectDir, source, target);
    };
    m_masks->setObjectName(QStringLiteral("masks"));
    m_files->setObjectName(QStringLiteral("files"));
    for (QListWidget* list : {m_masks, m_files})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* layout = new QGridLayout(this);
    // text numbers: 46671, 46672
    layout->addWidget(new QLabel(ResText(46671), this), 0, 0);
    layout->addWidget(new QLabel(ResText(46672), this), 0, 2);
    // Both lists span rows 1 to 4 beside the three buttons in rows 1 to 3; Close goes below them
    // in row 5.
    layout->addWidget(m_masks, 1, 0, 4, 1);
    layout->addWidget(m_files, 1, 2, 4, 1);
    layout->addWidget(m_add, 1, 1);
    layout->addWidget(m_remove, 2, 1);
    layout->addWidget(m_import, 3, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons, 5, 0, 1, 3);
    // Push buttons in a dialog are auto-default, so without this the Enter key could start an add,
    // a removal or an import.
    for (QPushButton* button : {m_add, m_remove, m_import})
        button->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &CMaskFilesDlg::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CMaskFilesDlg::OnRemove);
    connect(m_import, &QPushButton::clicked, this, &CMaskFilesDlg::OnImport);
    connect(m_masks, &QListWidget::itemSelectionChanged, this, &CMaskFilesDlg::UpdateButtons);
    connect(m_files, &QListWidget::itemSelectionChanged, this, &CMaskFilesDlg::UpdateButtons);
    Fill();
}

// Appends without clearing, which suits the single call from the constructor; a second call would
// show the names twice.
void CMaskFilesDlg::Fill()
{
    const CProjectData& project = m_app.GetProjectData();
    for (const auto& entry : project.m_masks)
        m_masks->addItem(FromArchiveText(entry->m_fileName));
    for (const std::string& name : ListUnregisteredMaskFiles(project, m_app.GetProjectDir()))
        m_files->addItem(FromArchiveText(name));
    UpdateButtons();
}

void CMaskFilesDlg::UpdateButtons()
{
    m_add->setEnabled(!m_files->selectedItems().isEmpty());
    m_remove->setEnabled(!m_masks->selectedItems().isEmpty());
}

void CMaskFilesDlg::OnAdd()
{
    // The names are copied first because TakeNames deletes the items they come from.
    const std::vector<std::string> selected = SelectedNames(*m_files);
    TakeNames(*m_files, selected);
    for (const std::string& name : AddMaskFiles(m_app.GetProjectData(), selected))
        m_masks->addItem(FromArchiveText(name));
    UpdateButtons();
}

void CMaskFilesDlg::OnRemove()
{
    MaskFileHooks hooks;
    hooks.countMaskChanges = [this](int number) { return m_app.GetMaskDocuments().ForEachMaskDocument(number); };
    // Any answer but Yes, closing the box included, makes the hook return false.
    hooks.confirmRemove = [](const std::string& name) {
        return MessageBoxById(181, name, platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) ==
               platform::MessageResult::Yes;
    };
    // Only the names RemoveMasks returns leave the mask list; the other selected masks keep their
    // rows. A returned name that the file list already shows is not added again.
    const std::vector<std::string> removed = RemoveMasks(m_app.GetProjectData(), SelectedNames(*m_masks), hooks);
    TakeNames(*m_masks, removed);
    for (const std::string& name : removed)
        if (!Listed(*m_files, FromArchiveText(name)))
            m_files->addItem(FromArchiveText(name));
    UpdateButtons();
}

void CMaskFilesDlg::OnImport()
{
    const QString projectDir = FromArchiveText(m_app.GetProjectDir());
    QString source;
    QString target;
    // Cancelling either dialog leaves the project and both lists as they were.
    if (!m_chooseImport || !m_chooseImport(projectDir, &source, &target))
        return;
    const QFileInfo targetInfo(target);
    // Another target folder brings a warning but does not stop the import. Only the file name of
    // the target is used further on: a target D:/other/start.msk is imported as start.msk with the
    // project folder as its directory.
    if (!platform::IsSameFile(ToArchiveText(targetInfo.absolutePath()), m_app.GetProjectDir()))
        MessageBoxById(33066, m_app.GetProjectDir(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    const std::string maskName = ToArchiveText(targetInfo.fileName());
    MaskFileHooks hooks;
    MaskDocuments& documents = m_app.GetMaskDocuments();
    // Does nothing when no open document has that name, so it can be called without checking
    // first.
    hooks.closeDocument = [&documents](const std::string& name) {
        for (MaskDocument* document : documents.OpenDocuments())
            if (platform::NamesEqualIgnoringCase(document->GetMaskFileName(), name))
                document->Close();
    };
    // Finds the mask through the project, so the entry must exist by the time this hook runs.
    // Without one it returns false and copies nothing.
    hooks.copyPictures = [this, &documents](const std::string& name, const std::string& sourceDir) {
        CMaskData* entry = nullptr;
        if (!m_app.GetProjectData().FindMaskByName(name, &entry) || !entry)
            return false;
        return m_app.CopyProjectFiles(documents.CollectMaskPictures(*entry), platform::WithTrailingSlash(sourceDir),
                                      m_app.GetProjectDir());
    };
    if (!ImportMaskFile(m_app.GetProjectData(), m_app.GetProjectDir(), ToArchiveText(source), maskName, hooks))
        return;
    // The target may have been an unregistered file, so its name leaves the file list. An import
    // over a mask already listed keeps that row instead of adding a second one.
    TakeNames(*m_files, {maskName});
    if (!Listed(*m_masks, FromArchiveText(maskName)))
        m_masks->addItem(FromArchiveText(maskName));
    UpdateButtons();
}

// The save dialog proposes the file name of the source and appends msk to a name typed without a
// suffix. *source is already written when the second dialog is cancelled, so callers must go by
// the return value.
bool CMaskFilesDlg::ChooseWithFileDialogs(QWidget* parent, const QString& projectDir, QString* source,
                                          QString* target)
{
    // text numbers: 46673
    const QString filter = ResText(46673);
    *source = QFileDialog::getOpenFileName(parent, QString(), projectDir, filter);
    if (source->isEmpty())
        return false;
    QFileDialog save(parent, QString(), projectDir, filter);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setDefaultSuffix(QStringLiteral("msk"));
    save.selectFile(QFileInfo(*source).fileName());
    if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty())
        return false;
    *target = save.selectedFiles().front();
    return true;
}
