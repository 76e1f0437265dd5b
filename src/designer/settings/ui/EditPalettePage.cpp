/*
 * Edits the sheet's working palette beside a source palette that this page owns. Colours are typed
 * into the working palette or copied either way between the two, singly or all at once. Each
 * change to the working palette ends in EntriesChanged, which sets the sheet's flags and has the
 * selection page redraw; changes to the source leave the sheet alone. Saving writes the working
 * palette into the project folder and makes that file the sheet's palette file.
 */
#include "designer/settings/ui/EditPalettePage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "designer/app/InputClasses.h"
#include "designer/app/PaletteFile.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteGridListBox.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/PaletteColors.h"
#include "designer/settings/PaletteSheetRules.h"
#include "designer/settings/ui/PaletteDlg.h"
#include "designer/settings/ui/PaletteFileDlg.h"
#include "designer/settings/ui/SelPalettePage.h"

namespace Rules = PaletteSheetRules;

namespace {

constexpr int kMaxComponent = 255;

std::string ChooseSourceInDialog(QWidget* parent, const std::string& start)
{
    return QFileDialog::getOpenFileName(parent, ResText(46590), QString::fromStdString(start), ResText(46589))
        .toStdString();
}

// Compares the part after the last dot, ignoring case, so the extension is passed without its dot.
// A slash after that dot means it belongs to a folder: "/a.pal/file" has no extension.
bool HasExtension(const std::string& path, const char* extension)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    const QString found = QString::fromStdString(path.substr(dot + 1));
    return found.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

QLineEdit* ShownField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

}  // namespace

CEditPalettePage::CEditPalettePage(CPaletteDlg& sheet, QWidget* parent)
    : QWidget(parent), m_sheet(sheet), m_sourceChooser(ChooseSourceInDialog)
{
    setObjectName(QStringLiteral("editPalettePage"));
    // The default name chooser reads the project folder and palette file when it is called, not
    // now, so it sees the values valid at the time of saving. Any result but Accepted becomes "",
    // which OnSave takes as Cancel.
    m_nameChooser = [this](QWidget* parent) {
        CPaletteFileDlg dialog(m_sheet.App().GetProjectDir(), m_sheet.App().GetProjectData().m_paletteFile, parent);
        return dialog.exec() == QDialog::Accepted ? dialog.GetFileName() : std::string();
    };
    auto* layout = new QGridLayout(this);
    m_working = new CPaletteGridListBox(this);
    m_working->setObjectName(QStringLiteral("1508"));
    m_working->setFixedSize(256, 128);
    m_source = new CPaletteGridListBox(this);
    m_source->setObjectName(QStringLiteral("1565"));
    m_source->setFixedSize(256, 128);
    m_workingIndex = ShownField(this, "1512");
    m_sourceIndex = ShownField(this, "1516");
    const char* workingNames[3] = {"1511", "1513", "1509"};
    const char* sourceNames[3] = {"1515", "1514", "1510"};
    for (int i = 0; i < 3; ++i) {
        m_workingFields[i] = new CFilterEdit(this);
        m_workingFields[i]->setObjectName(QString::fromLatin1(workingNames[i]));
        m_workingFields[i]->SetInputClass(InputClass::Digits);
        // Three characters still let 256 to 999 through, so ReadTypedColor checks the range again.
        m_workingFields[i]->setMaxLength(3);
        // textEdited comes only from the user's typing, not from setText, so showing another entry
        // in ShowWorking does not enable the set button.
        connect(m_workingFields[i], &QLineEdit::textEdited, this, [this] { m_buttons[SetEntry]->setEnabled(true); });
        m_sourceFields[i] = ShownField(this, sourceNames[i]);
    }
    // text numbers: 46577, 46578, 46579, 46580, 46581, 46582, 46583, 46584
    const unsigned texts[ButtonCount] = {46577, 46578, 46579, 46580, 46581, 46582, 46583, 46584};
    // Both arrays are indexed by Button, so their order must follow the enum; a new button needs a
    // place in each.
    const char* names[ButtonCount] = {"1542", "1563", "1564", "1568", "1567", "1464", "1566", "1569"};
    for (int i = 0; i < ButtonCount; ++i) {
        // text numbers: passed in
        m_buttons[i] = new QPushButton(ResText(texts[i]), this);
        m_buttons[i]->setObjectName(QString::fromLatin1(names[i]));
    }
    layout->addWidget(new QLabel(ResText(46575), this), 0, 0, 1, 2);
    layout->addWidget(m_working, 1, 0, 1, 2);
    layout->addWidget(new QLabel(ResText(46576), this), 0, 3, 1, 2);
    layout->addWidget(m_source, 1, 3, 1, 2);
    // text numbers: 46571, 46572, 46573, 46574
    const unsigned labels[4] = {46571, 46572, 46573, 46574};
    // Row 0 holds the entry index, rows 1 to 3 the components, hence row - 1. Row 2, for example,
    // shows m_workingFields[1], green, in grid row 4.
    for (int row = 0; row < 4; ++row) {
        // text numbers: passed in
        layout->addWidget(new QLabel(ResText(labels[row]), this), 2 + row, 0);
        layout->addWidget(row == 0 ? static_cast<QWidget*>(m_workingIndex) : m_workingFields[row - 1], 2 + row, 1);
        layout->addWidget(new QLabel(ResText(labels[row]), this), 2 + row, 3);
        layout->addWidget(row == 0 ? m_sourceIndex : m_sourceFields[row - 1], 2 + row, 4);
    }
    layout->addWidget(m_buttons[SetEntry], 6, 1);
    // Relies on the four copy buttons being neighbours in the enum: their values 1 to 4 give the
    // grid rows 2 to 5 between the two palettes, beside the index and component fields.
    for (int i = SourceToWorking; i <= AllToSource; ++i)
        layout->addWidget(m_buttons[i], 1 + i, 2);
    layout->addWidget(m_buttons[NewSource], 6, 3);
    layout->addWidget(m_buttons[LoadSource], 6, 4);
    layout->addWidget(m_buttons[Save], 7, 1);
    connect(m_working, &CPaletteGridListBox::SelectionChanged, this, &CEditPalettePage::ShowWorking);
    connect(m_source, &CPaletteGridListBox::SelectionChanged, this, &CEditPalettePage::ShowSource);
    connect(m_buttons[SetEntry], &QPushButton::clicked, this, &CEditPalettePage::OnSetEntry);
    connect(m_buttons[SourceToWorking], &QPushButton::clicked, this, &CEditPalettePage::OnSourceToWorking);
    connect(m_buttons[WorkingToSource], &QPushButton::clicked, this, &CEditPalettePage::OnWorkingToSource);
    connect(m_buttons[AllToWorking], &QPushButton::clicked, this, &CEditPalettePage::OnAllToWorking);
    connect(m_buttons[AllToSource], &QPushButton::clicked, this, &CEditPalettePage::OnAllToSource);
    connect(m_buttons[NewSource], &QPushButton::clicked, this, &CEditPalettePage::OnNewSource);
    connect(m_buttons[LoadSource], &QPushButton::clicked, this, &CEditPalettePage::OnLoadSource);
    connect(m_buttons[Save], &QPushButton::clicked, this, &CEditPalettePage::OnSave);
}

void CEditPalettePage::OnSetActive()
{
    if (!m_bInitialised)
        OnInitDialog();
    m_bInitialised = true;
    // The selection is read before the grid is laid out again, so it can be restored. The working
    // palette belongs to the sheet and may have changed since the last visit: with entry 200
    // selected and only 16 entries left, the selection falls back to 0.
    const int selected = m_working->GetCurSel();
    m_working->LayoutGrid(&m_sheet.m_working, true);
    const int index = selected >= 0 && selected < m_working->GetCount() ? selected : 0;
    m_working->SetCurSel(index);
    ShowWorking(index);
    EnableSourceControls();
}

// Runs on the first activation only, so the source palette and the state of the save button
// outlast a change of page. The white source takes its size from the sheet's working palette,
// which must be set up by then.
void CEditPalettePage::OnInitDialog()
{
    m_buttons[SetEntry]->setEnabled(false);
    m_buttons[Save]->setEnabled(false);
    OnNewSource();
}

void CEditPalettePage::ShowWorking(int index)
{
    // Catches both -1 for no selection and an index beyond a smaller palette. The fields then keep
    // what they show.
    if (index < 0 || index >= m_sheet.m_working.GetEntryCount())
        return;
    const PaletteEntry entry = m_sheet.m_working.GetEntry(index);
    m_workingIndex->setText(QString::number(index));
    m_workingFields[0]->setText(QString::number(entry.red));
    m_workingFields[1]->setText(QString::number(entry.green));
    m_workingFields[2]->setText(QString::number(entry.blue));
}

void CEditPalettePage::ShowSource(int index)
{
    if (index < 0 || index >= m_sourcePalette.GetEntryCount())
        return;
    const PaletteEntry entry = m_sourcePalette.GetEntry(index);
    m_sourceIndex->setText(QString::number(index));
    m_sourceFields[0]->setText(QString::number(entry.red));
    m_sourceFields[1]->setText(QString::number(entry.green));
    m_sourceFields[2]->setText(QString::number(entry.blue));
}

// An empty source palette stands for "no source", the state a failed load leaves behind. The four
// copy buttons are then disabled, while the new and load buttons are not touched here and remain
// the way to get a source again.
void CEditPalettePage::EnableSourceControls()
{
    const bool exists = m_sourcePalette.GetEntryCount() > 0;
    m_source->setEnabled(exists);
    for (QLineEdit* field : m_sourceFields)
        field->setEnabled(exists);
    m_sourceIndex->setEnabled(exists);
    for (Button button : {SourceToWorking, WorkingToSource, AllToWorking, AllToSource})
        m_buttons[button]->setEnabled(exists);
}

void CEditPalettePage::ShowSourcePalette()
{
    // The grid is given the new palette before an entry is selected, as the selection refers to
    // the new layout. ShowSource fills the fields directly and does not depend on the grid sending
    // a signal.
    m_source->LayoutGrid(&m_sourcePalette, true);
    m_source->SetCurSel(0);
    ShowSource(0);
    EnableSourceControls();
}

// To be called after the working palette has changed, since the selection page redraws from it at
// once. OnSave later clears m_bUnsavedEdits but leaves m_bPaletteChanged set: a saved palette
// still differs from the one the sheet started with.
void CEditPalettePage::EntriesChanged()
{
    m_buttons[Save]->setEnabled(true);
    m_sheet.m_bPaletteChanged = true;
    m_sheet.m_bUnsavedEdits = true;
    m_working->update();
    m_sheet.SelectPage()->ShowWorkingPalette();
}

// Writes to the entry only when all three components are good. At the first bad one it shows the
// allowed range, puts the focus into that field and returns false, so the caller must leave the
// palette as it is.
bool CEditPalettePage::ReadTypedColor(PaletteEntry* entry)
{
    uint8_t components[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool number = false;
        const int value = m_workingFields[i]->text().toInt(&number);
        // An empty field fails the conversion and is refused like 256 or 999. What passes is 0 to
        // 255, so the narrowing to uint8_t below loses nothing.
        if (!number || value < 0 || value > kMaxComponent) {
            MessageBoxById(44888, {0, kMaxComponent}, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
            m_workingFields[i]->setFocus();
            return false;
        }
        components[i] = static_cast<uint8_t>(value);
    }
    *entry = {components[0], components[1], components[2], 0};
    return true;
}

void CEditPalettePage::OnSetEntry()
{
    PaletteEntry entry;
    const int index = m_working->GetCurSel();
    // The selection is tested first, so that no message about a typed value appears when there is
    // no entry to set.
    if (index < 0 || !ReadTypedColor(&entry))
        return;
    m_sheet.m_working.SetEntry(index, entry);
    // Stays disabled until a component is typed again.
    m_buttons[SetEntry]->setEnabled(false);
    EntriesChanged();
    m_working->SetCurSel(index);
    // Writes the stored numbers back into the fields, so a typed "007" becomes "7".
    ShowWorking(index);
}

void CEditPalettePage::OnSourceToWorking()
{
    // Both indices are read before the copy and used after it to move both selections on, so
    // repeated clicks copy a run of entries. If CopyEntry refuses the pair, nothing is marked as
    // changed and the selections stay.
    const int working = m_working->GetCurSel();
    const int source = m_source->GetCurSel();
    if (!Rules::CopyEntry(m_sourcePalette, source, m_sheet.m_working, working))
        return;
    EntriesChanged();
    const int next = Rules::NextIndex(working, m_working->GetCount());
    m_working->SetCurSel(next);
    m_source->SetCurSel(Rules::NextIndex(source, m_source->GetCount()));
    ShowWorking(next);
}

void CEditPalettePage::OnWorkingToSource()
{
    const int working = m_working->GetCurSel();
    const int source = m_source->GetCurSel();
    if (!Rules::CopyEntry(m_sheet.m_working, working, m_sourcePalette, source))
        return;
    // The source is only this page's store, so a repaint is enough; EntriesChanged would wrongly
    // mark the sheet as edited.
    m_source->update();
    m_working->SetCurSel(Rules::NextIndex(working, m_working->GetCount()));
    const int next = Rules::NextIndex(source, m_source->GetCount());
    m_source->SetCurSel(next);
    ShowSource(next);
}

void CEditPalettePage::OnAllToWorking()
{
    // Kept across the new layout, so the user stays on the same entry. Without a selection this is
    // -1, which ShowWorking ignores.
    const int selected = m_working->GetCurSel();
    Rules::CopyAllEntries(m_sourcePalette, m_sheet.m_working);
    EntriesChanged();
    m_working->LayoutGrid(&m_sheet.m_working, true);
    m_working->SetCurSel(selected);
    ShowWorking(selected);
}

void CEditPalettePage::OnAllToSource()
{
    const int selected = m_source->GetCurSel();
    Rules::CopyAllEntries(m_sheet.m_working, m_sourcePalette);
    m_source->LayoutGrid(&m_sourcePalette, true);
    m_source->SetCurSel(selected);
    ShowSource(selected);
}

// Replaces the whole source, including entries copied into it from the working palette.
void CEditPalettePage::OnNewSource()
{
    m_sourcePalette = Rules::WhitePalette(m_sheet.m_working.GetEntryCount());
    ShowSourcePalette();
}

void CEditPalettePage::OnLoadSource()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a depth of 32 bits is assumed, so the test below still has a value
    // to work with.
    const int depth = screen ? screen->depth() : 32;
    const int panelColors = CurrentPanelColorCount();
    if (!Rules::DisplayCanEdit(depth, panelColors)) {
        // The clamp to 30 keeps the number within an int for the message: a depth of 8 gives 256,
        // a depth of 32 gives 1073741824 and not the true count. The second number is twice the
        // panel's colours, so 32 for a panel with 16.
        const int64_t shown = int64_t{1} << std::clamp(depth, 0, 30);
        MessageBoxById(533, {static_cast<int>(shown), 2 * panelColors},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return;
    }
    const std::string path = m_sourceChooser(this, m_sheet.App().GetProjectDir());
    if (path.empty())
        return;
    if (LoadSourceFile(path)) {
        ShowSourcePalette();
        return;
    }
    // LoadSourceFile has already emptied the source palette, so the grid must let go of its
    // entries too. EnableSourceControls then finds no entries and disables the source side.
    m_source->Fill(nullptr, 0, 0, 0);
    EnableSourceControls();
}

// The extension alone decides the reader: a palette file goes to LoadPaletteFile, any other name
// is read as a bitmap. A failure also drops the previous source, so false means that there is no
// source palette now. Both ways have shown a message by then.
bool CEditPalettePage::LoadSourceFile(const std::string& path)
{
    if (HasExtension(path, kPaletteExtension)) {
        CPalette loaded;
        // The reader shows its own message for a file it cannot read.
        if (!LoadPaletteFile(path, loaded)) {
            m_sourcePalette.DeleteObject();
            return false;
        }
        m_sourcePalette = loaded;
        return true;
    }
    std::vector<PaletteEntry> entries;
    if (Rules::ReadBitmapPalette(path, &entries) != Rules::BitmapPalette::Ok) {
        MessageBoxById(467, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        m_sourcePalette.DeleteObject();
        return false;
    }
    m_sourcePalette.CreatePalette(entries);
    return true;
}

void CEditPalettePage::OnSave()
{
    const std::string name = m_nameChooser(this);
    if (name.empty())
        return;
    // The name is appended as it is, so the project folder has to end with its separator. When
    // writing fails, the sheet keeps its old file name and the edits stay marked as unsaved.
    if (!WriteRiffPalette(m_sheet.App().GetProjectDir() + name, m_sheet.m_working))
        return;
    m_sheet.m_strPaletteFile = name;
    // The palette file is now the one just written from the working palette, so a copy source
    // noted earlier must no longer apply to it.
    m_sheet.m_strPaletteCopySource.clear();
    m_sheet.SelectPage()->ShowPaletteFileName();
    // Disabled until EntriesChanged reports the next edit.
    m_buttons[Save]->setEnabled(false);
    m_sheet.m_bUnsavedEdits = false;
}
