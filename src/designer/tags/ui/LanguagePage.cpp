/*
 * Lists the languages, picks the edited one and replaces or saves the whole table. The pointers in
 * m_context lead to shared data, so edits take effect without an OK step, and handlers return
 * early where the table is absent. OnSetActive is the full reset, used on activation and again
 * after the table is replaced; Refresh alone serves a change to one language. The page also
 * creates the font page, adds it to the sheet in enhanced mode and deletes it.
 */
#include "designer/tags/ui/LanguagePage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ReportPrinting.h"
#include "designer/model/TextListPrinting.h"
#include "designer/tags/LanguageSheetRules.h"
#include "designer/tags/ui/LangFontPage.h"
#include "designer/tags/ui/LanguageSettingsDlg.h"
#include "designer/tags/ui/TabbedRows.h"
#include "platform/Archive.h"
#include "platform/Charset.h"

namespace Rules = LanguageSheetRules;

// The sheet is held by reference and has to outlive the page. The enhanced mode is read once here,
// so a later change does not reach an open sheet.
CLanguagePage::CLanguagePage(CMyPropSheet& sheet, TextEditContext context, QWidget* parent)
    : QWidget(parent), m_sheet(sheet), m_context(std::move(context)), m_defaultPath(CVantrelApp::UserLanguageTablePath())
{
    m_enhanced = m_context.IsEnhanced();
    m_list = new QTreeWidget(this);
    ShapeTabbedList(m_list, 3);
    m_current = new QComboBox(this);
    auto* currentGroup = new QGroupBox(ResText(44320), this);
    (new QVBoxLayout(currentGroup))->addWidget(m_current);
    // text numbers: 851, 852
    m_modeText = new QLabel(ResText(m_enhanced ? 851 : 852), this);
    m_fontHeader = new QLabel(ResText(44321), this);
    m_modify = new QPushButton(ResText(44319), this);
    auto* setDefault = new QPushButton(ResText(44316), this);
    auto* useDefaults = new QPushButton(ResText(44317), this);
    auto* resetAll = new QPushButton(ResText(44318), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_fontHeader, 0, 0, Qt::AlignRight);
    grid->addWidget(m_list, 1, 0, 5, 1);
    grid->addWidget(m_modify, 1, 1);
    grid->addWidget(setDefault, 2, 1);
    grid->addWidget(useDefaults, 3, 1);
    grid->addWidget(resetAll, 4, 1);
    grid->addWidget(currentGroup, 6, 0, 1, 2);
    grid->addWidget(m_modeText, 7, 0, 1, 2);
    // m_selected follows the list and becomes -1 when nothing is selected, which also turns Modify
    // off.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        m_selected = SelectedRow(m_list);
        m_modify->setEnabled(m_selected >= 0);
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CLanguagePage::OnModify);
    connect(m_modify, &QPushButton::clicked, this, &CLanguagePage::OnModify);
    connect(setDefault, &QPushButton::clicked, this, &CLanguagePage::OnSetAsDefault);
    connect(useDefaults, &QPushButton::clicked, this, &CLanguagePage::OnUseDefaults);
    connect(resetAll, &QPushButton::clicked, this, &CLanguagePage::OnResetAll);
    connect(m_current, &QComboBox::activated, this, &CLanguagePage::OnCurrentLanguageChosen);
    // The font page gets a copy of the context, but works on the same table through its pointers.
    // It is made in either mode and hidden, as it would otherwise appear on top of this page as a
    // child outside the layout.
    m_fontPage = new CLangFontPage(m_context, this);
    m_fontPage->hide();
}

CLanguagePage::~CLanguagePage()
{
    // The font page goes with this page whichever parent it has by now. If it is already gone, the
    // QPointer is null and the delete does nothing.
    delete m_fontPage.data();
}

void CLanguagePage::OnSetActive()
{
    m_selected = 0;
    Refresh();
    // This runs more than once in the life of a sheet; the page count keeps the font page from
    // being added again.
    if (m_enhanced && m_sheet.GetPageCount() < 2 && m_fontPage)
        m_sheet.AddPage(m_fontPage, ResText(44323));
    m_fontHeader->setVisible(m_enhanced);
}

void CLanguagePage::Refresh()
{
    FillList();
    FillCurrentCombo();
    // Selecting comes after FillList, which replaces the rows. Modify then goes by the row really
    // selected, so it stays off when the list is empty.
    SelectRowQuietly(m_list, m_selected);
    m_modify->setEnabled(SelectedRow(m_list) >= 0);
}

void CLanguagePage::FillList()
{
    std::vector<std::string> lines;
    // One line is made for each number from 0 up, with no gaps, so a row index is also the
    // language number; OnModify depends on that.
    if (m_context.languages)
        for (int i = 0; i <= Rules::kLastLanguage; ++i)
            lines.push_back(Rules::LanguageListLine(*m_context.languages, m_context.funcs, i, m_enhanced));
    FillTabbedRows(m_list, lines, 3);
    FitListWidthToRows(m_list);
}

// Offers only languages with a text file in the project, so a position here is not a language
// number. With files for 0, 3 and 7 and language 3 edited, item 1 becomes current. If the edited
// language has no file, Qt leaves the first item current.
void CLanguagePage::FillCurrentCombo()
{
    m_current->clear();
    if (!m_context.languages)
        return;
    const int edited = m_context.editLanguage ? *m_context.editLanguage : 0;
    for (int i = 0; i <= Rules::kLastLanguage; ++i) {
        if (!Rules::HasLanguageFile(m_context.projectDir, m_context.projectFile, i))
            continue;
        const std::string line = Rules::CurrentLanguageLine(i, m_context.languages->GetLanguageName(i));
        m_current->addItem(QString::fromStdString(platform::CodePageToUtf8(line, 1252)));
        if (i == edited)
            m_current->setCurrentIndex(m_current->count() - 1);
    }
}

void CLanguagePage::OnCurrentLanguageChosen(int index)
{
    // The number is read back from the line's text, since the index only counts the languages
    // listed. A negative result changes nothing.
    const int number = Rules::ParseCurrentLanguageLine(m_current->itemText(index).toStdString());
    // The edited language changes at once; its texts are loaded after the sheet closes.
    if (number >= 0 && m_context.editLanguage)
        *m_context.editLanguage = number;
}

void CLanguagePage::OnModify()
{
    COneLanguage* entry = m_context.languages ? m_context.languages->GetLanguage(m_selected) : nullptr;
    if (!entry || SelectedRow(m_list) < 0)
        return;
    // The dialog edits a copy and writes to the entry only when accepted, so after a cancel there
    // is nothing to redraw or mark.
    CLanguageSettingsDlg dialog(*entry, m_selected, m_enhanced, *m_context.languages, m_context.funcs, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Refresh();
    MarkModified();
}

void CLanguagePage::OnSetAsDefault()
{
    if (!m_context.languages)
        return;
    std::error_code error;
    // The error code overload does not throw for a file system error. Its result is not looked at,
    // because a missing folder shows up as a failed save just below.
    std::filesystem::create_directories(std::filesystem::path(m_defaultPath).parent_path(), error);
    if (!m_context.languages->SaveLanguages(m_defaultPath))
        MessageBoxById(44329, m_defaultPath, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
}

void CLanguagePage::OnUseDefaults()
{
    if (!m_context.languages)
        return;
    try {
        // A load that throws ArchiveError is reported and ends here, without a reset of the page
        // or a modified mark.
        m_context.languages->LoadLanguages(m_defaultPath);
    } catch (const platform::ArchiveError&) {
        MessageBoxById(354, m_defaultPath, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return;
    }
    OnSetActive();
    MarkModified();
}

void CLanguagePage::OnResetAll()
{
    if (!m_context.languages)
        return;
    m_context.languages->NormalizeCount(false);
    // Any line may have changed, so the page starts over at the first language.
    OnSetActive();
    MarkModified();
}

void CLanguagePage::MarkModified()
{
    GetModelContext().SetProjectModified(true);
}

// Print and PageSetup both ask here, so the paper is set up in the same orientation the table is
// printed in.
int CLanguagePage::Orientation() const
{
    return m_enhanced ? platform::PaperOrientation::Landscape : platform::PaperOrientation::Portrait;
}

void CLanguagePage::Print()
{
    platform::ReportPrinter* printer = m_context.printer;
    if (!printer || !m_context.languages)
        return;
    const CLanguageData& table = *m_context.languages;
    const bool enhanced = m_enhanced;
    // The job draws from the shared table by reference, not from a copy, so the table has to stay
    // alive and unchanged until the drawing is done.
    printer->RunPrintJob(LoadResString(382), Orientation(), platform::PrintColorMode::Monochrome,
                         [printer, &table, enhanced](QPainter& dc) { PrintLanguageTable(*printer, dc, table, enhanced); });
}

void CLanguagePage::PageSetup()
{
    if (m_context.printer)
        PageSetupDialog(*m_context.printer, Orientation(), platform::PrintColorMode::Monochrome,
                        m_context.printer->Margins(), m_context.printer->Paper(), true);
}
