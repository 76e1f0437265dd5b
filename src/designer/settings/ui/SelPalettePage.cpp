/*
 * Shows the sheet's working palette, lets the user pick a palette size and load another palette
 * file, and applies both to the project. Choosing a file changes only the state in the sheet: the
 * working palette, the file name, the copy source and the changed flag. OnApply turns that state
 * and the chosen size into a PaletteChange, after having unsaved edits of the edit page saved. The
 * size is not stored on the way; ChosenSize reads it from the combo whenever it is needed.
 */
#include "designer/settings/ui/SelPalettePage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "designer/app/MaskDocuments.h"
#include "designer/app/PaletteChange.h"
#include "designer/app/PaletteFile.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/PaletteApply.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PaletteGridListBox.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PaletteReport.h"
#include "designer/settings/PaletteSheetRules.h"
#include "designer/settings/ui/EditPalettePage.h"
#include "designer/settings/ui/PaletteDlg.h"

namespace {

// Without a chooser installed no file can be chosen.
class NoChooser : public PaletteFileChooser {
public:
    std::string ChoosePaletteFile(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override
    {
        return {};
    }
};

QLineEdit* ValueField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

}  // namespace

CSelPalettePage::CSelPalettePage(CPaletteDlg& sheet, QWidget* parent) : QWidget(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("selectPalettePage"));
    auto* layout = new QGridLayout(this);
    m_sizes = new QComboBox(this);
    m_sizes->setObjectName(QStringLiteral("1570"));
    m_grid = new CPaletteGridListBox(this);
    m_grid->setObjectName(QStringLiteral("1507"));
    m_grid->setFixedSize(256, 128);
    const char* names[4] = {"1511", "1513", "1509", "1512"};
    for (int i = 0; i < 4; ++i)
        m_values[i] = ValueField(this, names[i]);
    m_file = ValueField(this, "1368");
    m_preview = new CPaletteColorButton(this);
    m_preview->setObjectName(QStringLiteral("1580"));
    m_choose = new QPushButton(ResText(46569), this);
    m_choose->setObjectName(QStringLiteral("1369"));
    m_print = new QPushButton(ResText(46570), this);
    m_print->setObjectName(QStringLiteral("1265"));
    layout->addWidget(new QLabel(ResText(46567), this), 0, 0);
    layout->addWidget(m_sizes, 0, 1);
    layout->addWidget(new QLabel(ResText(46591), this), 0, 2);
    layout->addWidget(m_preview, 0, 3, Qt::AlignLeft);
    layout->addWidget(m_grid, 1, 0, 1, 4);
    // text numbers: 46572, 46573, 46574, 46571
    const unsigned labels[4] = {46572, 46573, 46574, 46571};
    for (int i = 0; i < 4; ++i) {
        // Two pairs of label and field share a grid row: i = 3 gives row 3 with the label in
        // column 2 and the field in column 3. The labels follow the order in which OnGridSelection
        // fills the fields.
        layout->addWidget(new QLabel(ResText(labels[i]), this), 2 + i / 2, (i % 2) * 2);
        layout->addWidget(m_values[i], 2 + i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(new QLabel(ResText(46568), this), 4, 0);
    layout->addWidget(m_file, 4, 1, 1, 2);
    layout->addWidget(m_choose, 4, 3);
    layout->addWidget(m_print, 5, 3);
    connect(m_grid, &CPaletteGridListBox::SelectionChanged, this, &CSelPalettePage::OnGridSelection);
    connect(m_choose, &QPushButton::clicked, this, &CSelPalettePage::OnChooseFile);
    connect(m_preview, &QAbstractButton::clicked, this, &CSelPalettePage::OnPreview);
    connect(m_print, &QPushButton::clicked, this, &CSelPalettePage::OnPrint);
}

// Fills the page at the first activation only; a second run of OnInitDialog would add the sizes to
// the combo again.
void CSelPalettePage::OnSetActive()
{
    if (!m_bInitialised)
        OnInitDialog();
    m_bInitialised = true;
}

void CSelPalettePage::OnInitDialog()
{
    m_offered = PaletteSheetRules::OfferedSizes(CurrentPanelColorCount());
    {
        const QSignalBlocker blocker(m_sizes);
        for (int size : m_offered)
            m_sizes->addItem(QString::number(size));
        m_sizes->setCurrentIndex(
            PaletteSheetRules::PreselectedSizeEntry(m_offered, m_sheet.App().GetProjectData().m_paletteColorCount));
    }
    // An empty palette is reported, but the page is still set up; the four value fields then stay
    // blank, since OnGridSelection finds no entry 0.
    if (m_sheet.m_working.GetEntryCount() == 0)
        MessageBoxById(466, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    m_preview->SetColorIndex(0);
    ShowWorkingPalette();
    ShowPaletteFileName();
}

void CSelPalettePage::ShowWorkingPalette()
{
    m_preview->SetPalette(&m_sheet.m_working);
    m_grid->LayoutGrid(&m_sheet.m_working, true);
    m_grid->SetCurSel(0);
    // Called directly, so that the fields show entry 0 of the new palette whether or not SetCurSel
    // signals a change.
    OnGridSelection(0);
}

void CSelPalettePage::ShowPaletteFileName()
{
    m_file->setText(QString::fromStdString(m_sheet.m_strPaletteFile));
}

// The field must be 0 to 3: red, green, blue and the index of the selected entry.
QString CSelPalettePage::ShownValue(int field) const
{
    return m_values[field]->text();
}

// An index outside the palette leaves the values shown before.
void CSelPalettePage::OnGridSelection(int index)
{
    if (index < 0 || index >= m_sheet.m_working.GetEntryCount())
        return;
    const PaletteEntry entry = m_sheet.m_working.GetEntry(index);
    m_values[0]->setText(QString::number(entry.red));
    m_values[1]->setText(QString::number(entry.green));
    m_values[2]->setText(QString::number(entry.blue));
    m_values[3]->setText(QString::number(index));
}

// Combo rows and m_offered have the same order, so the row picks the size. Without a selection the
// project's own size is returned, which OnApply then sees as no change.
int CSelPalettePage::ChosenSize() const
{
    const int entry = m_sizes->currentIndex();
    return entry >= 0 && entry < static_cast<int>(m_offered.size()) ? m_offered[static_cast<size_t>(entry)]
                                                                     : m_sheet.App().GetProjectData().m_paletteColorCount;
}

void CSelPalettePage::OnChooseFile()
{
    CVantrelApp& app = m_sheet.App();
    NoChooser none;
    PaletteFileChooser* chooser = app.GetPaletteChooser();
    // The selection works on copies, so when it returns false the sheet keeps its palette and file
    // name.
    std::string name = m_sheet.m_strPaletteFile;
    CPalette loaded = m_sheet.m_working;
    std::string copySource;
    if (!SelectPaletteFile(true, loaded, name, false, nullptr, {app.GetProjectDir(), app.GetProgramDir()},
                           chooser ? *chooser : none, &copySource))
        return;
    m_sheet.m_working = loaded;
    m_sheet.m_strPaletteFile = name;
    // Replaced at each choice: an empty source clears one left from an earlier file, and OnApply
    // then sets no copy.
    m_sheet.m_strPaletteCopySource = copySource;
    m_sheet.m_bPaletteChanged = true;
    ShowPaletteFileName();
    ShowWorkingPalette();
}

void CSelPalettePage::OnPreview()
{
    // The popup offers the colours of the chosen size; the project keeps its own.
    int& projectSize = m_sheet.App().GetProjectData().m_paletteColorCount;
    const int kept = projectSize;
    projectSize = ChosenSize();
    int index = m_preview->GetColorIndex();
    m_preview->PickColor(&index, &m_sheet.m_working);
    // Without this the size being tried would already be the project's: with 16 stored and 256
    // chosen, OnApply would find no difference and would not mark the project modified.
    projectSize = kept;
}

// Prints the working palette, whether or not it has been applied.
void CSelPalettePage::OnPrint()
{
    PaletteReport::Print(m_sheet.App().GetReportPrinter(), m_file->text().toStdString(), m_sheet.m_working);
}

// Returns false when the user declines to save, when edits are still unsaved after saving, or when
// applying the palette fails; nothing is written to the project by this method in the first two
// cases.
bool CSelPalettePage::OnApply()
{
    CVantrelApp& app = m_sheet.App();
    CProjectData& project = app.GetProjectData();
    if (!m_sheet.m_bPaletteChanged) {
        // A new size alone is stored; nothing is remapped or converted for it.
        if (ChosenSize() != project.m_paletteColorCount) {
            project.m_paletteColorCount = ChosenSize();
            app.SetProjectModified(true);
        }
        return true;
    }
    if (m_sheet.m_bUnsavedEdits) {
        if (MessageBoxById(893, std::string(), platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion)
            != platform::MessageResult::Yes)
            return false;
        // The outcome of the save is read from the flag: if it is still set, the apply stops.
        m_sheet.EditPage()->OnSave();
        if (m_sheet.m_bUnsavedEdits)
            return false;
    }
    PaletteChange change;
    // The palette is passed by pointer and belongs to the sheet, which outlives the call.
    change.working = &m_sheet.m_working;
    change.paletteSize = ChosenSize();
    change.paletteFile = m_sheet.m_strPaletteFile;
    if (!m_sheet.m_strPaletteCopySource.empty()) {
        change.copySource = m_sheet.m_strPaletteCopySource;
        // The two parts are joined as they stand, so the directory has to end with its own
        // separator.
        change.copyTarget = app.GetProjectDir() + m_sheet.m_strPaletteFile;
    }
    // A negative result counts as failure; 0 and above are success.
    return ApplyChangedPalette(change, project, app.m_palette, app.GetMaskDocuments(), app.GetProjectDir(), this) >= 0;
}
