/*
 * Lets the user pick or type a palette file name and checks it before closing. The constructor
 * fills the list from the project folder, and choosing a row copies its name into the field, so
 * accept() has to read the field alone. That method runs the name rules first and the overwrite
 * question second, and stores the result just before it closes the dialog with success. A caller
 * reads GetFileName() after an accepted run; a rejected one leaves the stored name unchanged.
 */
#include "designer/settings/ui/PaletteFileDlg.h"

#include <filesystem>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/settings/PaletteSheetRules.h"
#include "platform/Files.h"

CPaletteFileDlg::CPaletteFileDlg(std::string projectDir, const std::string& projectPaletteFile, QWidget* parent)
    : QDialog(parent), m_strProjectDir(std::move(projectDir))
{
    setObjectName(QStringLiteral("paletteFileDialog"));
    setWindowTitle(ResText(46585));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ResText(46586), this));
    m_name = new QLineEdit(QString::fromStdString(projectPaletteFile), this);
    m_name->setObjectName(QStringLiteral("1577"));
    layout->addWidget(m_name);
    // The field has the focus with its name selected, so a typed name replaces it.
    m_name->selectAll();
    // Focus given to the dialog passes on to the name field.
    setFocusProxy(m_name);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1576"));
    layout->addWidget(m_list);
    // The folder is listed by name, never made the current folder.
    for (const platform::FolderEntry& entry : platform::ListMatching(m_strProjectDir, "*.pvf")) {
        // A subfolder whose name happens to match the pattern is no palette.
        if (entry.kind != platform::EntryKind::File)
            continue;
        m_list->addItem(QString::fromStdString(entry.name));
        if (entry.name == projectPaletteFile)
            m_list->setCurrentRow(m_list->count() - 1);
    }
    // Connected after the list is filled, so preselecting a row above does not write to the field
    // and drop its selection.
    connect(m_list, &QListWidget::currentTextChanged, m_name, &QLineEdit::setText);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole);
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole);
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPaletteFileDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPaletteFileDlg::reject);
}

void CPaletteFileDlg::accept()
{
    const std::string typed = m_name->text().toStdString();
    std::string name;
    switch (PaletteSheetRules::PaletteFileName(typed, &name)) {
    case PaletteSheetRules::NameCheck::WrongExtension:
        MessageBoxById(46587, typed, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    case PaletteSheetRules::NameCheck::Empty:
        // No name, or one with a folder: the extension is not what is wrong.
        MessageBoxById(47421, typed, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    case PaletteSheetRules::NameCheck::Ok:
        break;
    }
    // The two parts are joined without a separator, so the project folder has to end with one. An
    // empty result means the name is free.
    const std::string existing = platform::ResolvePath(m_strProjectDir + name);
    if (!existing.empty()) {
        const int answer = MessageBoxById(112, existing,
                                          platform::MessageStyle::YesNoCancel | platform::MessageStyle::IconQuestion);
        // No returns to the open dialog for another name, while Cancel closes it without a file
        // name being stored.
        if (answer == platform::MessageResult::No)
            return;
        if (answer != platform::MessageResult::Yes) {
            reject();
            return;
        }
        // The file's real spelling is written over, not a second one beside it.
        name = std::filesystem::path(existing).filename().string();
    }
    m_strFileName = name;
    QDialog::accept();
}
