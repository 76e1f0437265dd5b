/*
 * Edits one of the project's text lists: rows on top, the current text in an edit below, with its
 * character set beside it. m_row, m_record, m_text and m_charset together describe the current
 * text, and each command that changes the current text has to bring them, the list row and the
 * edit into step. Open has to run before the dialog is used, because it sets the list, m_texts,
 * that the commands work on. Apply, Add and Clear write to that list at once; accepting the dialog
 * only hands back the number of the current text.
 */
#include "designer/tags/ui/TextDefineDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/app/TextLists.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TextExchangeCommands.h"
#include "designer/app/ui/TextRangeDlg.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/TextListPrinting.h"
#include "designer/tags/TextDefineRules.h"
#include "designer/tags/TextRows.h"
#include "designer/tags/ui/ExportRangeDlg.h"
#include "designer/tags/ui/KeyBarFrame.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "platform/Charset.h"

namespace {
constexpr int kTemplateId = 137;
// The highest start number the user can enter for new texts.
constexpr int kHighestNumberField = 65535;
}  // namespace

CTextDefineDlg::CTextDefineDlg(QWidget* parent, TextEditContext context)
    : CResizableDlg(kTemplateId, parent), m_context(std::move(context))
{
    SetDefaultSize(560, 520);
    BuildControls();
}

CTextDefineDlg::~CTextDefineDlg()
{
    // Both windows report their closing to this object, so they are closed while its members still
    // exist.
    CloseImportDialog();
    CloseKeyBar();
}

void CTextDefineDlg::BuildControls()
{
    // Static, so that the list and the edit get a reference that outlives this method even when
    // the context has no funcs.
    static const CFuncs kNoFuncs;
    const CFuncs& funcs = m_context.funcs ? *m_context.funcs : kNoFuncs;
    m_list = new CTextListCtrl(funcs, this);
    m_edit = new CTextRichEdit(funcs, this);
    m_charsetCombo = new QComboBox(this);
    m_showEmpty = new QCheckBox(ResText(44307), this);
    m_numberField = new QSpinBox(this);
    m_numberField->setRange(0, kHighestNumberField);
    m_apply = new QPushButton(ResText(44300), this);
    m_add = new QPushButton(ResText(44301), this);
    m_clear = new QPushButton(ResText(44302), this);
    m_print = new QPushButton(ResText(44303), this);
    m_import = new QPushButton(ResText(44304), this);
    m_export = new QPushButton(ResText(44305), this);
    m_keyboard = new QCheckBox(ResText(44306), this);
    m_ok = new QPushButton(ResText(419), this);

    auto* rightTop = new QVBoxLayout;
    rightTop->addWidget(m_ok);
    rightTop->addWidget(m_print);
    rightTop->addWidget(m_import);
    rightTop->addWidget(m_export);
    rightTop->addStretch();
    auto* rightBottom = new QVBoxLayout;
    rightBottom->addWidget(new QLabel(ResText(44308), this));
    rightBottom->addWidget(m_numberField);
    rightBottom->addWidget(m_add);
    rightBottom->addWidget(m_apply);
    rightBottom->addWidget(m_clear);
    rightBottom->addWidget(m_keyboard);
    rightBottom->addStretch();
    auto* charsetRow = new QHBoxLayout;
    charsetRow->addWidget(m_showEmpty);
    charsetRow->addStretch();
    charsetRow->addWidget(new QLabel(ResText(44309), this));
    charsetRow->addWidget(m_charsetCombo);
    // The list and the edit share the height the dialog grows by.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0);
    grid->addLayout(rightTop, 0, 1);
    grid->addLayout(charsetRow, 1, 0);
    grid->addWidget(m_edit, 2, 0);
    grid->addLayout(rightBottom, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_apply, &QPushButton::clicked, this, &CTextDefineDlg::OnApply);
    connect(m_add, &QPushButton::clicked, this, &CTextDefineDlg::OnAdd);
    connect(m_clear, &QPushButton::clicked, this, &CTextDefineDlg::OnClear);
    connect(m_print, &QPushButton::clicked, this, &CTextDefineDlg::OnPrint);
    connect(m_import, &QPushButton::clicked, this, &CTextDefineDlg::OnImport);
    connect(m_export, &QPushButton::clicked, this, &CTextDefineDlg::OnExport);
    connect(m_showEmpty, &QCheckBox::clicked, this, &CTextDefineDlg::OnShowEmpty);
    connect(m_keyboard, &QCheckBox::clicked, this, &CTextDefineDlg::OnKeyboard);
    // Only the user's choice counts; the dialog's own selections go through SelectCharsetInCombo.
    connect(m_charsetCombo, &QComboBox::activated, this, &CTextDefineDlg::OnCharsetChosen);
    connect(m_list, &CTextListCtrl::rowChanged, this, &CTextDefineDlg::OnRowChanged);
    // Apply becomes available once the user has edited; loading another row switches it off again.
    connect(m_edit, &CTextRichEdit::textEdited, this, [this] { m_apply->setEnabled(true); });
}

int CTextDefineDlg::EditTexts(int kind, int* number, int* includeEmpty)
{
    Open(kind, number, includeEmpty);
    const int result = exec();
    // The caller's number changes only on acceptance. Without a current record, as after clearing
    // the last row of the list, it becomes 0.
    if (result == QDialog::Accepted && m_number)
        *m_number = m_record ? m_record->m_number : 0;
    return result;
}

void CTextDefineDlg::Open(int kind, int* number, int* includeEmpty)
{
    m_kind = kind;
    m_number = number;
    // The dialog works on the caller's own variable, so OnShowEmpty changes it directly, whatever
    // way the dialog is closed. A null keeps the target set before.
    if (includeEmpty)
        m_includeEmpty = includeEmpty;
    std::string caption;
    // Static, because m_texts is still used after Open returns.
    static TextListSet noLists;
    GetTextKindTable(kind, m_context.lists ? *m_context.lists : noLists, &m_texts, nullptr, &caption);
    m_caption = QString::fromStdString(caption);
    const COneText* preselected = TextDefineRules::PreselectedText(*m_texts, number);
    FillCharsetCombo();
    setWindowTitle(m_caption);
    // Needs m_texts and m_caption from above, and ShowPreselected in turn needs the rows it fills.
    RefillTextList(true);
    m_edit->SetEventMaskBits(CTextRichEdit::kChangeEvent, true);
    ShowPreselected(preselected);
    if (!m_context.IsEnhanced()) {
        // Standard language settings: every text keeps the set it has.
        m_charsetCombo->setCurrentIndex(m_charsetCombo->count() > 0 ? 0 : -1);
        m_charsetCombo->setEnabled(false);
    }
    m_add->setDefault(true);
    // Last, because the edit now shows the stored text and there is nothing to apply yet.
    m_apply->setEnabled(false);
}

void CTextDefineDlg::FillCharsetCombo()
{
    m_charsetCombo->clear();
    if (!m_context.funcs)
        return;
    // Entry i is character set i: SelectCharsetInCombo and OnCharsetChosen use the index as the
    // set's number, so no set may be skipped.
    for (int i = 0; i < static_cast<int>(m_context.funcs->GetCharsets().size()); ++i)
        m_charsetCombo->addItem(
            QString::fromStdString(platform::CharsetToUtf8(m_context.funcs->GetCharsetName(i, false), 0)));
}

void CTextDefineDlg::ShowPreselected(const COneText* record)
{
    int row = -1;
    std::string text;
    int charset = 0;
    if (record && m_list->FindTextRow(record->m_number, &text, &row, &charset)) {
        m_record = record;
        m_text = text;
        m_charset = charset;
        m_edit->SetLanguageText(m_text, m_charset, true);
        SelectCharsetInCombo(m_charset);
        // The row found above is put into m_row after the selection, whatever SelectText leaves
        // there.
        m_row = -1;
        m_list->SelectText(&m_row, nullptr, record, 0);
        m_row = row;
        return;
    }
    // An unlisted preselection leaves the edit empty; OK still hands its number back.
    m_record = record;
    // m_row keeps its value, and a null record ends here too.
    m_edit->SetLanguageText(std::string(), 0, true);
}

void CTextDefineDlg::RefillTextList(bool rebuildColumns)
{
    // Row numbers from before a refill no longer count, so OnShowEmpty looks for its record again.
    m_list->FillTexts(rebuildColumns, *m_includeEmpty != 0, m_texts, m_caption, -1, -1, -1, false, true);
}

// A number outside the box leaves the entry as it is.
void CTextDefineDlg::SelectCharsetInCombo(int charset)
{
    // Locked under standard settings, the box still shows the chosen text's set.
    if (charset >= 0 && charset < m_charsetCombo->count())
        m_charsetCombo->setCurrentIndex(charset);
}

bool CTextDefineDlg::IsCurrentRowSelected() const
{
    // Both conditions are needed: m_row can be -1 with nothing current, and a current row can have
    // lost its selection. Apply and Clear then leave the texts alone.
    const QTreeWidgetItem* item = m_row >= 0 ? m_list->topLevelItem(m_row) : nullptr;
    return item && item->isSelected();
}

void CTextDefineDlg::OnRowChanged()
{
    std::string text;
    int charset = 0;
    const COneText* record = nullptr;
    // When the list reports no new row, the current text and whatever is typed in the edit stay
    // untouched.
    if (!m_list->OnItemChanged(&m_row, &text, nullptr, &charset, &record))
        return;
    m_text = text;
    m_charset = charset;
    m_record = record;
    m_edit->SetLanguageText(m_text, m_charset, false);
    // Focus stays with the list, so that the arrow keys go on moving through the rows.
    m_list->setFocus();
    SelectCharsetInCombo(m_charset);
    // After m_charset is set, because the key bar takes its font and number from it.
    GiveKeyBarFont();
    m_apply->setEnabled(false);
}

void CTextDefineDlg::WarnReplaced(bool replaced)
{
    // The flag comes from GetAllText. Callers warn only after the list and the edit are up to
    // date, since the message box waits for the user.
    if (replaced)
        MessageBoxById(44343, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
}

void CTextDefineDlg::OnApply()
{
    int number = 0;
    std::string stored;
    // GetRowText supplies the number under which the text is stored again.
    if (IsCurrentRowSelected() && m_list->GetRowText(&m_row, &number, &stored)) {
        bool replaced = false;
        m_text = m_edit->GetAllText(&replaced);
        COneText* record = nullptr;
        AddTextToList(number, m_text, m_charset, *m_texts, 0, nullptr, &record);
        // The record handed back replaces the old pointer, so that later steps use the one the
        // list now holds.
        m_record = record;
        // A copy, because the call writes the resulting row through the pointer while also taking
        // the old one as a value.
        int row = m_row;
        m_list->UpdateTextRow(&row, m_row, number, m_charset, m_text, false);
        m_row = row;
        // The edit is loaded again from the text as stored.
        m_edit->SetLanguageText(m_text, m_charset, true);
        WarnReplaced(replaced);
    }
    m_add->setDefault(true);
    m_edit->setFocus();
    m_apply->setEnabled(false);
    GetModelContext().SetProjectModified(true);
}

void CTextDefineDlg::OnAdd()
{
    bool replaced = false;
    const std::string text = m_edit->GetAllText(&replaced);
    COneText* record = nullptr;
    // -1 leaves the number open; the search starts from the number field, and the one given is
    // read from the record afterwards.
    AddTextToList(-1, text, m_charset, *m_texts, TextDefineRules::AddStart(m_numberField->value()), nullptr, &record);
    // Nothing was added, so the current row, the edit and the modified mark stay as they are.
    if (!record)
        return;
    // The old row loses its selection while m_row still names it.
    m_list->DeselectRow(m_row);
    m_record = record;
    m_text = text;
    // Where a refill shows it: the list keeps its order after the next refill.
    int row = -1;
    const int position = TextDefineRules::RefillRow(*m_texts, record, *m_includeEmpty != 0);
    // Without a position in the refill order the row goes to the end: with 12 rows, -1 becomes row
    // 12. The last argument differs from OnApply because a row is added here instead of rewritten.
    m_list->UpdateTextRow(&row, position < 0 ? m_list->topLevelItemCount() : position, record->m_number, m_charset,
                          text, true);
    m_row = row;
    m_add->setDefault(true);
    m_edit->SetLanguageText(m_text, m_charset, true);
    m_apply->setEnabled(false);
    WarnReplaced(replaced);
    GetModelContext().SetProjectModified(true);
}

void CTextDefineDlg::OnClear()
{
    int number = 0;
    std::string stored;
    if (IsCurrentRowSelected() && m_list->GetRowText(&m_row, &number, &stored)) {
        COneText* record = nullptr;
        // The text is emptied under its number first; what happens to its row depends on whether
        // empty texts are listed.
        AddTextToList(number, std::string(), m_charset, *m_texts, 0, nullptr, &record);
        if (*m_includeEmpty) {
            int row = m_row;
            m_list->UpdateTextRow(&row, m_row, number, m_charset, std::string(), false);
            m_row = row;
            m_record = record;
            m_text.clear();
            m_edit->SetLanguageText(m_text, m_charset, true);
        } else {
            const int removed = m_row;
            // Without a current row the list selects no neighbour of the removed row.
            m_list->DeselectRow(-1);
            // takeTopLevelItem passes ownership of the item to the caller, so it has to be deleted
            // here.
            delete m_list->takeTopLevelItem(removed);
            // Nothing is current until a following row is found, so that no stale row or record
            // remains when the last one was removed.
            m_row = -1;
            m_record = nullptr;
            int charset = 0;
            // The row that moved into its place becomes the current one.
            if (removed < m_list->topLevelItemCount()) {
                int row = removed;
                std::string text;
                const COneText* next = m_list->GetRowText(&row, &number, &text, &charset);
                if (next) {
                    m_list->SelectRow(row);
                    m_row = row;
                    m_record = next;
                    m_text = text;
                    m_edit->SetLanguageText(text, charset, true);
                }
            }
        }
    }
    m_add->setDefault(true);
    GetModelContext().SetProjectModified(true);
}

void CTextDefineDlg::OnShowEmpty()
{
    *m_includeEmpty = m_showEmpty->isChecked() ? 1 : 0;
    RefillTextList(false);
    // SelectText sets this again if the record has a row after the refill.
    m_row = -1;
    if (!m_record)
        return;
    m_list->SelectText(&m_row, nullptr, m_record, 0);
    // The record is not listed now. It stays in m_record, so that showing empty texts again can
    // find it.
    if (m_row < 0)
        return;
    // Loaded from the record, so text typed but not applied is replaced.
    m_text = m_record->m_text;
    m_charset = m_record->m_charset;
    m_edit->SetLanguageText(m_text, m_charset, true);
    SelectCharsetInCombo(m_charset);
}

void CTextDefineDlg::OnCharsetChosen(int index)
{
    if (index < 0)
        return;
    // The bytes as they stand, shown again in the chosen set.
    const std::string bytes = m_edit->GetAllText();
    // Changed only after the bytes were read; a byte such as E4 hex keeps its value and is merely
    // shown in the new set.
    m_charset = index;
    m_edit->SetLanguageText(bytes, m_charset, false);
    m_charsetCombo->setFocus();
    GiveKeyBarFont();
    // The new set reaches the text list only through Apply or Add, so choosing one counts as an
    // edit.
    m_apply->setEnabled(true);
}

void CTextDefineDlg::OnPrint()
{
    platform::ReportPrinter* printer = m_context.printer;
    if (!printer)
        return;
    // text numbers: 356, 388, 389
    const std::string header = LoadResString(TextDefineRules::PrintHeaderText(m_kind));
    // The language name is held in code page 1252, while the printing takes UTF-8.
    PrintTextListCommand(*printer, platform::CodePageToUtf8(m_context.LanguageName(), 1252), header, *m_texts);
}

void CTextDefineDlg::OnImport()
{
    const std::string path = AskTextImportFile(this, m_kind);
    // An empty path means that no file was chosen.
    if (!path.empty())
        ImportFile(path);
}

void CTextDefineDlg::ImportFile(const std::string& path)
{
    CTextRangeDlg* dialog =
        RunTextFileImport(m_importDlg, this, m_kind, path, m_pendingImport, *m_texts, m_context.LanguageName());
    // The same dialog can come back for a further file. Its signals are already connected, and
    // connecting them again would run each handler twice.
    if (!dialog || dialog == m_importDlg)
        return;
    m_importDlg = dialog;
    // Imported texts change the list behind the rows, so the rows are filled again while the
    // import dialog is still open.
    connect(dialog, &CTextRangeDlg::TextsImported, this, [this] { RefillTextList(false); });
    connect(dialog, &CTextRangeDlg::Closing, this, &CTextDefineDlg::OnImportDlgClosed);
}

void CTextDefineDlg::OnImportDlgClosed()
{
    // The pending text belongs to the open dialog and is dropped with it.
    m_pendingImport.clear();
    m_importDlg = nullptr;
}

void CTextDefineDlg::CloseImportDialog()
{
    if (m_importDlg)
        m_importDlg->close();
    // Closing may already have run this through the Closing signal; a second run changes nothing.
    OnImportDlgClosed();
}

void CTextDefineDlg::OnExport()
{
    ExportTextFileCommand(this, m_kind, *m_texts, m_context.LanguageName(),
                          [](QWidget* owner, const std::string& languageName, const std::string& path,
                             const std::string& extension, const TextList& list) {
                              // Runs modally inside the callback, so the dialog can live on the
                              // stack and the list reference lasts until it closes.
                              CExportRangeDlg dialog(owner);
                              dialog.Setup(languageName, path, extension, list);
                              dialog.exec();
                          });
}

void CTextDefineDlg::OnKeyboard()
{
    // No display depth check: the bar draws its own glyphs whatever the screen's depth.
    if (!m_keyboard->isChecked()) {
        CloseKeyBar();
        return;
    }
    // One bar is kept while it is open; ticking the box again after it was closed makes a new one.
    if (!m_keyBar) {
        m_keyBar = new CKeyBarFrame(this);
        connect(m_keyBar, &CKeyBarFrame::closed, this, [this] {
            // Unticks the box when the bar is closed from its own window. setChecked does not emit
            // clicked, so OnKeyboard is not entered again.
            m_keyboard->setChecked(false);
            m_keyBar = nullptr;
        });
    }
    m_keyBar->SetTarget(m_edit);
    GiveKeyBarFont();
    m_keyBar->show();
}

void CTextDefineDlg::GiveKeyBarFont()
{
    if (!m_keyBar)
        return;
    // A set without a font of its own uses the dialog's font, and without funcs the set number is
    // 1.
    const QFont* font = m_list->GetCharsetFont(m_charset);
    const int number = m_context.funcs ? m_context.funcs->GetCharsetNumber(m_charset) : 1;
    m_keyBar->SetFont(font ? *font : this->font(), number, true);
}

void CTextDefineDlg::CloseKeyBar()
{
    if (m_keyBar)
        m_keyBar->close();
    // The closed handler may have cleared this already; setting it here covers both cases.
    m_keyBar = nullptr;
}

void CTextDefineDlg::resizeEvent(QResizeEvent* event)
{
    CResizableDlg::resizeEvent(event);
    // After the base class has handled the new size, so that the text column is fitted to the
    // current width.
    m_list->FitTextColumn();
}

void CTextDefineDlg::showEvent(QShowEvent* event)
{
    CResizableDlg::showEvent(event);
    // At each showing the cursor starts in the edit, ready for typing.
    m_edit->setFocus();
}
