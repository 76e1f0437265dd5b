/*
 * Loads, edits and saves printer definitions on behalf of both pages of the sheet. A chosen
 * definition is read through CPrinterDefFile, its two sequences into the edits here and its other
 * values into the values page's m_values; saving sends both back the same way. Reading goes
 * through SourcePath and DefaultPath, while writing goes to the folder set's WritePath. Each page
 * has its own modified flag, and the two are tested and cleared together. The constructor leaves
 * the list empty, so Start must run before the page is of use.
 */
#include "designer/transfer/ui/PrtGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "designer/app/InputClasses.h"
#include "designer/app/NameEntryRules.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/NameEntryDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/transfer/PrinterDefFile.h"
#include "designer/transfer/ui/PrtIniPage.h"
#include "platform/Files.h"

namespace {

// Limits both the name dialog of the new command and the check of a name chosen in the file
// dialog.
constexpr int kMaxNameLength = 8;

QPushButton* Button(unsigned textId, const char* id, QWidget* parent)
{
    // text numbers: passed in
    auto* button = new QPushButton(ResText(textId), parent);
    button->setObjectName(id);
    // Inside a dialog Qt makes push buttons auto-default, and Enter typed in a sequence field
    // could then press one of them.
    button->setAutoDefault(false);
    return button;
}

CFilterEdit* SequenceEdit(const char* id, QWidget* parent)
{
    auto* edit = new CFilterEdit(parent);
    edit->SetInputClass(InputClass::HexadecimalWithBlank);
    edit->setObjectName(id);
    return edit;
}

// A definition name as the new command takes it: at most 8 name characters, so it stays a
// portable file name and fits the panel.
bool IsDefinitionName(const std::string& name)
{
    // The length is counted in bytes: "ABCDEFGH" passes with 8, while a ninth byte or an empty
    // name is refused.
    if (name.empty() || static_cast<int>(name.size()) > kMaxNameLength)
        return false;
    // Unsigned, so that bytes above 127 reach the character check as positive values.
    for (unsigned char c : name)
        if (!InputClassAccepts(NameEntryInputClass(NameEntryKind::PrinterDefinition), c))
            return false;
    return true;
}

}  // namespace

// The values page is held by reference and must outlive this page. The project's definition name
// is a copy, used by Start for the first selection.
CPrtGeneral::CPrtGeneral(CPrtIniPage& values, platform::PrinterFolders folders, std::string projectDefinition,
                         std::function<void(const std::string&)> useForProject, QWidget* parent)
    : QWidget(parent),
      m_values(values),
      m_folders(std::move(folders)),
      m_projectDefinition(std::move(projectDefinition)),
      m_useForProject(std::move(useForProject)),
      m_definitions(new QComboBox(this)),
      m_leading(SequenceEdit("1572", this)),
      m_trailing(SequenceEdit("1573", this)),
      m_leadingUsed(new QCheckBox(ResText(45457), this)),
      m_trailingUsed(new QCheckBox(ResText(45458), this)),
      m_check(Button(TextId(45459), "1574", this)),
      m_save(Button(TextId(45454), "1569", this)),
      m_saveAs(Button(TextId(45455), "1586", this)),
      m_new(Button(TextId(45453), "1464", this)),
      m_use(Button(TextId(45456), "1501", this))
{
    m_definitions->setObjectName("1583");
    m_leadingUsed->setObjectName("1607");
    m_trailingUsed->setObjectName("1608");
    auto* files = new QHBoxLayout;
    files->addWidget(new QLabel(ResText(45452), this));
    files->addWidget(m_definitions, 1);
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {m_new, m_save, m_saveAs, m_use})
        commands->addWidget(button);
    auto* sequences = new QGridLayout;
    sequences->addWidget(m_leadingUsed, 0, 0);
    sequences->addWidget(m_leading, 0, 1);
    sequences->addWidget(m_trailingUsed, 1, 0);
    sequences->addWidget(m_trailing, 1, 1);
    sequences->addWidget(m_check, 2, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addLayout(commands);
    layout->addLayout(sequences);
    auto* shared = new QLabel(ResText(45470), this);
    shared->setWordWrap(true);
    layout->addWidget(shared);
    layout->addStretch();
    // The clicked and textEdited signals come from the user only, so filling the controls while a
    // definition loads does not mark it modified.
    connect(m_leadingUsed, &QCheckBox::clicked, this, [this] { OnSequenceUsed(m_leadingUsed, m_leading); });
    connect(m_trailingUsed, &QCheckBox::clicked, this, [this] { OnSequenceUsed(m_trailingUsed, m_trailing); });
    for (CFilterEdit* edit : {m_leading, m_trailing})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_bModified = true; });
    connect(m_check, &QPushButton::clicked, this, [this] {
        m_bAnnounce = true;
        CheckSequences();
    });
    connect(m_save, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_saveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
    connect(m_new, &QPushButton::clicked, this, [this] { New(); });
    connect(m_use, &QPushButton::clicked, this, [this] { UseForProject(); });
    // This signal also comes when code changes the index, so m_bSelecting must be set around such
    // changes, or they would load a file or ask about saving.
    connect(m_definitions, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bSelecting)
            OnDefinitionChosen();
    });
}

void CPrtGeneral::Start()
{
    if (!m_folders.EnsureUserFolder())
        MessageBoxById(118, m_folders.UserFolder(), platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    // Clearing the list and adding the first item to an empty combo both move the current index;
    // the flag keeps that from loading whichever definition is listed first.
    m_bSelecting = true;
    m_definitions->clear();
    for (const std::string& name : m_folders.List())
        m_definitions->addItem(QString::fromStdString(name));
    m_definitions->setCurrentIndex(-1);
    m_bSelecting = false;
    SelectName(m_projectDefinition);
    LoadSelectedFile();
    // With no match for the project's name, LoadSelectedFile returns before its own call of this,
    // and the controls would stay enabled with nothing loaded.
    EnableControls();
}

// Takes the first entry equal to the name apart from case, or clears the selection when there is
// none. It only moves the list: callers load the file themselves when they need to.
void CPrtGeneral::SelectName(const std::string& name)
{
    int found = -1;
    for (int i = 0; i < m_definitions->count() && found < 0; ++i)
        if (platform::NamesEqualIgnoringCase(m_definitions->itemText(i).toStdString(), name))
            found = i;
    m_bSelecting = true;
    m_definitions->setCurrentIndex(found);
    m_bSelecting = false;
}

std::string CPrtGeneral::SourcePath(const std::string& name) const
{
    const std::string found = m_folders.Find(name);
    return found.empty() ? m_folders.WritePath(name) : found;
}

// A "default" definition found by the folder search goes before the installed one. The installed
// folder is joined without a separator, so its path has to end in one.
std::string CPrtGeneral::DefaultPath() const
{
    const std::string found = m_folders.Find("default");
    return found.empty() ? m_folders.InstalledFolder() + "default.prv" : found;
}

void CPrtGeneral::LoadSelectedFile()
{
    // With nothing selected, both pages and m_currentName keep what they had.
    if (m_definitions->currentIndex() < 0)
        return;
    m_currentName = platform::PrinterDefinitionName(m_definitions->currentText().toStdString());
    m_values.m_name = m_currentName;
    CPrinterDefFile file(SourcePath(m_currentName), DefaultPath());
    std::string leading;
    std::string trailing;
    // False reads: the call fills the values page's record and the two strings. WriteDefinition
    // passes true for the other direction.
    file.ExchangeValues(false, m_values.m_values, leading, trailing);
    m_leading->setText(QString::fromStdString(leading));
    m_trailing->setText(QString::fromStdString(trailing));
    // The boxes are not stored. Their state is derived from the text, an empty sequence counting
    // as unused, and has to be set before EnableControls reads it.
    m_leadingUsed->setChecked(!leading.empty());
    m_trailingUsed->setChecked(!trailing.empty());
    m_values.ShowValues();
    SetUnmodified();
    EnableControls();
}

// The new and use buttons are left out: a new definition needs no selection, and UseForProject
// checks for an empty name itself.
void CPrtGeneral::EnableControls()
{
    const bool selected = m_definitions->currentIndex() >= 0;
    for (QWidget* control : std::initializer_list<QWidget*>{m_save, m_saveAs, m_leadingUsed, m_trailingUsed})
        control->setEnabled(selected);
    m_leading->setEnabled(selected && m_leadingUsed->isChecked());
    m_trailing->setEnabled(selected && m_trailingUsed->isChecked());
    m_check->setEnabled(selected && (m_leadingUsed->isChecked() || m_trailingUsed->isChecked()));
}

// Unticking clears the text, because only the text is saved. Clearing by code sends no textEdited,
// so the modified flag is set here.
void CPrtGeneral::OnSequenceUsed(QCheckBox* box, CFilterEdit* edit)
{
    m_bModified = true;
    if (!box->isChecked())
        edit->clear();
    EnableControls();
}

bool CPrtGeneral::CheckSequence(CFilterEdit* edit)
{
    std::string message;
    int position = -1;
    if (CheckHexSequence(edit->text().toStdString(), &message, &position) == 1)
        return true;
    platform::ShowMessage(message, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    edit->setFocus();
    // Selects from the reported position to the end: with 10 characters and position 4, the last 6
    // are selected. A position of -1 becomes 0 and selects the whole text.
    const int from = std::max(position, 0);
    edit->setSelection(from, static_cast<int>(edit->text().size()) - from);
    return false;
}

bool CPrtGeneral::CheckSequences()
{
    m_bValid = CheckSequence(m_leading);
    // The call stands before the && so that the trailing sequence is checked even when the leading
    // one has failed. With both wrong, two messages appear and the focus ends in the trailing
    // field.
    m_bValid = CheckSequence(m_trailing) && m_bValid;
    if (m_bValid && m_bAnnounce)
        MessageBoxById(477, std::string(), platform::MessageStyle::Ok);
    return m_bValid;
}

// Both strings must be variables, since ExchangeValues takes them by the same parameters it fills
// when reading. ProcessFile comes last, so that it works with the values just handed over.
void CPrtGeneral::WriteDefinition(const std::string& source, const std::string& target)
{
    CPrinterDefFile file(source, DefaultPath());
    std::string leading = m_leading->text().toStdString();
    std::string trailing = m_trailing->text().toStdString();
    file.ExchangeValues(true, m_values.m_values, leading, trailing);
    file.ProcessFile(source, true, target);
}

// A failed check returns with the modified flags still set, which is how OnApply learns that
// nothing was saved.
void CPrtGeneral::Save()
{
    // Silences the success message for this check only; errors are still shown. The flag goes back
    // to true for the check button.
    m_bAnnounce = false;
    const bool valid = CheckSequences();
    m_bAnnounce = true;
    if (!valid || m_currentName.empty())
        return;
    m_folders.EnsureUserFolder();
    // Source and target may be different files: the definition is read where the search finds it
    // and written to WritePath.
    WriteDefinition(SourcePath(m_currentName), m_folders.WritePath(m_currentName));
    SetUnmodified();
}

void CPrtGeneral::SaveAs()
{
    m_bAnnounce = false;
    const bool valid = CheckSequences();
    m_bAnnounce = true;
    std::string chosen;
    if (!valid || !AskSaveAsFile(&chosen))
        return;
    // Only the name counts: the file goes to the printer folder whatever folder was chosen.
    const std::string name = platform::PrinterDefinitionName(platform::WithoutExtension(platform::BareFileName(chosen)));
    // The file dialog sets no limit on the name, so it is checked here. A chosen "labels.prv" is
    // cut to "labels", while "longlabels.prv" leaves 10 characters and is refused.
    if (!IsDefinitionName(name)) {
        MessageBoxById(45471, name, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return;
    }
    m_folders.EnsureUserFolder();
    const std::string target = m_folders.WritePath(name);
    // The current file is copied under the new name first, and WriteDefinition then uses that copy
    // as both source and target, putting the edited values into it.
    CopyFileChecked(SourcePath(m_currentName), target, false, true, nullptr, false);
    m_currentName = name;
    m_values.m_name = name;
    WriteDefinition(target, target);
    // MatchFixedString ignores case, so saving as "LABELS" adds no second entry beside "labels".
    // The entry must exist before SelectName looks for it.
    if (m_definitions->findText(QString::fromStdString(name), Qt::MatchFixedString) < 0)
        m_definitions->addItem(QString::fromStdString(name));
    SelectName(name);
    m_values.ShowValues();
    SetUnmodified();
    EnableControls();
}

void CPrtGeneral::New()
{
    if (AnyModified()) {
        const int answer = AskToSave();
        if (answer == platform::MessageResult::Yes)
            Save();
        if (answer != platform::MessageResult::No)
            return;
    }
    std::string name;
    for (;;) {
        if (!AskNewName(&name) || name.empty())
            return;
        name = platform::PrinterDefinitionName(platform::WithoutExtension(name));
        // A name without a file is taken at once. Otherwise Yes goes on with that name and
        // replaces its file, No asks for another name, and Cancel gives up.
        if (m_folders.Find(name).empty())
            break;
        const int answer = MessageBoxById(112, name + ".prv",
                                          platform::MessageStyle::YesNoCancel | platform::MessageStyle::IconQuestion);
        if (answer == platform::MessageResult::Yes)
            break;
        if (answer != platform::MessageResult::No)
            return;
    }
    m_folders.EnsureUserFolder();
    // A failed copy returns before the name or the list changes, so the pages stay on the
    // definition they had.
    if (!CopyFileChecked(DefaultPath(), m_folders.WritePath(name), false, true, nullptr, false))
        return;
    m_currentName = name;
    m_values.m_name = name;
    if (m_definitions->findText(QString::fromStdString(name), Qt::MatchFixedString) < 0)
        m_definitions->addItem(QString::fromStdString(name));
    SelectName(name);
    // Reads the new copy back, so that both pages show the default's contents and count as
    // unmodified.
    LoadSelectedFile();
}

// Hands over the name of the loaded definition, not its edits, which stay unsaved. An empty
// callback or name makes this do nothing.
void CPrtGeneral::UseForProject()
{
    if (!m_currentName.empty() && m_useForProject)
        m_useForProject(m_currentName);
}

// The list has already moved, but m_currentName still names the loaded definition. Save therefore
// writes the earlier one, and SelectName can put the list back without starting this again.
void CPrtGeneral::OnDefinitionChosen()
{
    if (AnyModified()) {
        const int answer = AskToSave();
        if (answer == platform::MessageResult::Yes)
            Save();
        if (answer != platform::MessageResult::No) {
            SelectName(m_currentName);
            return;
        }
    }
    // Replaces the edits with the newly chosen file's contents and clears both modified flags.
    LoadSelectedFile();
}

// True when nothing is pending or the user answers No. After Yes the flags are tested again, since
// Save returns without clearing them when a sequence is wrong. Cancel gives false.
bool CPrtGeneral::OnApply()
{
    if (!AnyModified())
        return true;
    const int answer = AskToSave();
    if (answer == platform::MessageResult::Yes) {
        Save();
        return !AnyModified();
    }
    return answer == platform::MessageResult::No;
}

bool CPrtGeneral::AnyModified() const
{
    return m_bModified || m_values.m_bModified;
}

void CPrtGeneral::SetUnmodified()
{
    m_bModified = false;
    m_values.m_bModified = false;
}

int CPrtGeneral::AskToSave() const
{
    return MessageBoxById(448, std::string(), platform::MessageStyle::YesNoCancel | platform::MessageStyle::IconQuestion);
}

bool CPrtGeneral::AskNewName(std::string* name)
{
    CNameEntryDlg dialog(this);
    dialog.m_nCaptionMode = 804;
    dialog.m_nKind = NameEntryKind::PrinterDefinition;
    dialog.m_nMaxLength = kMaxNameLength;
    dialog.m_strPrompt = ResText(479);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *name = dialog.GetNameBytes();
    return true;
}

// Offers the current name in the project folder. SaveAs keeps only the bare name of the returned
// path.
bool CPrtGeneral::AskSaveAsFile(std::string* path)
{
    const QString filter = QString::fromStdString(FormatResString(45469, {"prv"}));
    QFileDialog dialog(this, QString(), QString::fromStdString(GetModelContext().GetProjectDir()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("prv");
    dialog.selectFile(QString::fromStdString(m_currentName + ".prv"));
    // Lets the user enter a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *path = dialog.selectedFiles().front().toStdString();
    return true;
}
