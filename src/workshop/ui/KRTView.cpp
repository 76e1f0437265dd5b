/*
 * Shows the texts of one language document, either as a list or as an editor with a charset combo,
 * and writes changes back into the document's records. The application supplies the text kind and
 * the view mode, while row moves go through the frame. TakeRow loads a row into the current
 * number, text and charset; StoreEditedText brings the editor's content back to the record and its
 * list row. The widget handlers work only while m_live is set, so code that changes the widgets
 * clears it and restores the earlier value afterwards. A pending edit has to be stored before the
 * row or the text kind changes, because it is found again by number in the current list.
 */
#include "workshop/ui/KRTView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/TextListOperations.h"
#include "designer/tags/ui/TextListCtrl.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "workshop/KRTApp.h"
#include "workshop/KRTDoc.h"
#include "workshop/KrtTexts.h"
#include "workshop/ui/KRTFrame.h"

namespace {

constexpr int kFormWidthUnits = 410;
constexpr int kFormHeightUnits = 128;
constexpr int kComboCharacters = 16;
constexpr int kEditorMinimumCharacters = 40;

// The list's title of a text kind: 139 help, 138 error, else 140 standard texts.
unsigned KindTitle(int kind)
{
    return kind == 1 ? KrtId(139) : kind == 2 ? KrtId(138) : KrtId(140);
}

}  // namespace

QSize CKRTView::sizeHint() const
{
    // Dialog units: a quarter of the average character width, an eighth of the line height.
    const QFontMetrics metrics(font());
    // Multiplying before dividing keeps the integer precision: a character width of 7 gives 7 *
    // 410 / 4 = 717, and a line height of 16 gives 16 * 128 / 8 = 256.
    return {metrics.averageCharWidth() * kFormWidthUnits / 4, metrics.height() * kFormHeightUnits / 8};
}

CKRTView::CKRTView(CKRTApp& app, CKRTDoc& document, CKRTFrame& frame, QWidget* parent)
    : QWidget(parent), m_app(app), m_document(document), m_frame(frame)
{
    m_list = new CTextListCtrl(app.Funcs(), this);
    m_list->setObjectName(QStringLiteral("textList"));
    m_list->SetShowSelectionAlways(true);
    m_edit = new CTextRichEdit(app.Funcs(), this);
    m_edit->setObjectName(QStringLiteral("richEdit"));
    m_edit->SetEventMaskBits(CTextRichEdit::kChangeEvent, true);
    m_label = new QLabel(QString::fromStdString(KrtText(46386)), this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("charsetCombo"));
    const bool german = IsGermanUiLibrary(app.Settings().languageDll);
    // Entries are added in charset order, so a combo index is also the charset index stored in a
    // record.
    for (int i = 0; i < static_cast<int>(app.Funcs().GetCharsets().size()); ++i)
        m_combo->addItem(QString::fromStdString(app.Funcs().GetCharsetName(i, false, german ? 1 : 0)));

    // The editor takes the width; the charset column keeps the combo's own, which is
    // bounded so that a long charset name does not squeeze the editor.
    m_combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(kComboCharacters);
    m_edit->setMinimumWidth(m_edit->fontMetrics().averageCharWidth() * kEditorMinimumCharacters);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list and the editor share one grid cell; ApplyViewMode shows one and hides the other.
    layout->addWidget(m_list, 0, 0, 3, 1);
    layout->addWidget(m_edit, 0, 0, 3, 1);
    layout->addWidget(m_label, 0, 1);
    layout->addWidget(m_combo, 1, 1);
    // The empty third row takes the spare height and keeps the label and combo at the top.
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 0);

    // The six navigation keys belong to the frame before the list moves its own row.
    m_list->installEventFilter(this);
    connect(m_list, &CTextListCtrl::rowChanged, this, &CKRTView::OnTextListNotify);
    connect(m_edit, &CTextRichEdit::textEdited, this, &CKRTView::OnChangeRichEdit);
    // The activated signal comes only from a user's choice, so setCurrentIndex in this class never
    // runs the charset handler.
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, &CKRTView::OnSelchangeCharset);

    FillTextList();
    OnUpdate();
    ApplyViewMode(app.GetViewMode());
    // OnChangeRichEdit needs both flags, so filling the widgets above does not count as an edit.
    m_live = true;
    m_loading = false;
    // Without the enhanced language settings a text keeps its charset.
    m_combo->setEnabled((app.Languages().m_options & 1) != 0);
}

// The list is chosen anew on each call from the application's text kind. Once the kind changes,
// the same number refers to a text in another list.
TextList& CKRTView::CurrentList() const
{
    return m_document.List(m_app.GetTextKind());
}

void CKRTView::FillTextList()
{
    const bool live = m_live;
    m_live = false;
    const int kind = m_app.GetTextKind();
    // text numbers: 138-140
    m_list->FillTexts(true, true, &CurrentList(), QString::fromStdString(KrtText(KindTitle(kind))), -1, -1, -1, false,
                      true);
    // The pointer may belong to the list shown before. The current number is kept, and
    // ShowTextInEditor can use it to find a record again.
    m_record = nullptr;
    m_live = live;
}

int CKRTView::RowCount() const
{
    return m_list->topLevelItemCount();
}

// Writes a pending edit to the record with the current number; without one it does nothing.
void CKRTView::StoreEditedText()
{
    if (!m_editModified)
        return;
    // Cleared before the lookup, so the edit is no longer pending even when the list has no text
    // of that number.
    m_editModified = false;
    COneText* record = FindTextByNumber(m_currentNumber, CurrentList());
    if (!record)
        return;
    m_currentText = m_edit->GetAllText();
    record->m_text = m_currentText;
    int row = -1;
    if (m_list->FindTextRow(m_currentNumber, nullptr, &row)) {
        const bool live = m_live;
        m_live = false;
        m_list->UpdateTextRow(&row, row, record->m_number, record->m_charset, record->m_text, false);
        m_live = live;
    }
    if (!m_loading)
        m_document.UpdateModifiedMark();
}

// Makes a row the current one without touching the editor or the combo. A row without a text
// leaves no record, number 0, an empty text and charset 0.
void CKRTView::TakeRow(int row)
{
    int number = 0;
    int charset = 0;
    std::string text;
    int at = row;
    const COneText* found = m_list->GetRowText(&at, &number, &text, &charset);
    // The list control returns a read-only record; the lookup by number gives the document's own
    // one, which OnSelchangeCharset writes to.
    m_record = found ? FindTextByNumber(number, CurrentList()) : nullptr;
    m_currentNumber = m_record ? m_record->m_number : 0;
    m_currentText = m_record ? m_record->m_text : std::string();
    m_currentCharset = m_record ? m_record->m_charset : 0;
}

void CKRTView::RefreshRow(int flags, int previousRow, int currentRow, int* count, bool active)
{
    // This must come before the row changes: afterwards the current number names the new text and
    // the editor no longer holds the old one.
    if ((flags & kStoreEdit) || m_editModified)
        StoreEditedText();
    if (flags & kSelectRow) {
        const bool live = m_live;
        m_live = false;
        m_list->DeselectRow(previousRow);
        m_list->SelectRow(currentRow);
        TakeRow(currentRow);
        if (m_record) {
            // Only the active view in editor mode asks for the focus, so refreshing the other
            // languages does not take it away.
            const bool focus = active && m_app.GetViewMode() == 0;
            m_edit->SetLanguageText(m_currentText, m_currentCharset, focus);
            if (m_currentCharset >= 0 && m_currentCharset < m_combo->count())
                m_combo->setCurrentIndex(m_currentCharset);
        } else if (m_app.GetViewMode() == 0) {
            m_edit->SetLanguageText(std::string(), 0, false);
            m_combo->setCurrentIndex(-1);
        }
        m_live = live;
    }
    if (count)
        *count = RowCount();
}

// Brings the charset combo, the editor's font and the keyboard bar in line with the current
// record. In list mode, or when no record is found, it changes nothing.
void CKRTView::ShowTextInEditor(int flags, bool focus)
{
    if (m_app.GetViewMode() != 0)
        return;
    if (!m_record)
        m_record = FindTextByNumber(m_currentNumber, CurrentList());
    if (!m_record)
        return;
    const int count = m_combo->count();
    // An index outside the combo is shown as charset 0, for example 7 with five charsets; the
    // record keeps its own value.
    m_currentCharset = m_record->m_charset >= 0 && m_record->m_charset < count ? m_record->m_charset : 0;
    const bool live = m_live;
    m_live = false;
    if (flags & kSelectCharset)
        m_combo->setCurrentIndex(m_currentCharset);
    // Here the flag reads the text back from the editor, which must therefore already hold the
    // current text. The record is not written, and a pending edit stays pending.
    if (flags & kStoreEdit) {
        // The bytes stay; they are shown in the font and code page of the current charset.
        m_currentText = m_edit->GetAllText();
        m_edit->SetLanguageText(m_currentText, m_currentCharset, focus);
        m_frame.UpdateKeyboardFont(GetCharsetFont(), m_app.Funcs().GetCharsetNumber(m_currentCharset), true);
    }
    m_live = live;
}

void CKRTView::ApplyViewMode(int viewMode)
{
    // Storing first also updates the list row, so a switch to the list shows the edited text.
    StoreEditedText();
    const bool list = viewMode != 0;
    m_list->setVisible(list);
    m_edit->setVisible(!list);
    m_combo->setVisible(!list);
    m_label->setVisible(!list);
    if (list) {
        m_list->setFocus();
        return;
    }
    m_edit->setFocus();
    const bool live = m_live;
    m_live = false;
    if (m_record) {
        // Fills the editor first, because ShowTextInEditor takes the text from there and not from
        // the record.
        m_edit->SetLanguageText(m_currentText, m_currentCharset, true);
        ShowTextInEditor(kStoreEdit | kSelectRow | kSelectCharset, true);
    } else {
        m_edit->SetLanguageText(std::string(), 0, false);
        m_combo->setCurrentIndex(-1);
    }
    m_live = live;
}

void CKRTView::OnUpdate()
{
    const std::string name = m_app.LanguageName(m_document.Language());
    // The mark follows the document, also after the language sheet renamed it.
    setWindowTitle(QString::fromStdString(name + (m_document.IsModified() ? "*" : "")));
}

void CKRTView::OnActivateView(bool active)
{
    if (active) {
        const bool live = m_live;
        m_live = false;
        if (m_currentCharset >= 0 && m_currentCharset < m_combo->count() && m_record)
            m_combo->setCurrentIndex(m_currentCharset);
        m_live = live;
        ShowTextInEditor(kStoreEdit | kSelectCharset, true);
        // Needed in list mode too, where ShowTextInEditor returns before it reaches the keyboard
        // font.
        m_frame.UpdateKeyboardFont(GetCharsetFont(), m_app.Funcs().GetCharsetNumber(m_currentCharset), true);
        return;
    }
    if (m_app.GetViewMode() == 0)
        StoreEditedText();
}

QFont CKRTView::GetCharsetFont() const
{
    return m_app.CharsetFontOfIndex(m_currentCharset);
}

void CKRTView::OnTextListNotify()
{
    if (!m_live || m_app.GetViewMode() == 0)
        return;
    int row = m_frame.CurrentRow();
    std::string text;
    int number = 0;
    int charset = 0;
    if (!m_list->OnItemChanged(&row, &text, &number, &charset))
        return;
    // The view takes the row itself before the frame passes it on to the views.
    TakeRow(row);
    m_frame.SelectRowFromView(*this, row);
}

void CKRTView::OnChangeRichEdit()
{
    if (!m_live || m_loading)
        return;
    // Only the flag is set; record and current text keep the old content until StoreEditedText
    // runs.
    m_editModified = true;
    m_document.UpdateModifiedMark();
}

void CKRTView::OnSelchangeCharset(int index)
{
    if (!m_live || index < 0)
        return;
    // The text's bytes are taken in the charset they were shown in, then shown in the new
    // one: a charset change reinterprets the bytes, it does not convert them.
    const std::string bytes = m_edit->GetAllText();
    if (m_record) {
        // Text and charset are written together, which also stores any pending edit; that is why
        // the edit flag is cleared below.
        m_record->m_text = bytes;
        m_record->m_charset = index;
        int row = -1;
        if (m_list->FindTextRow(m_currentNumber, nullptr, &row)) {
            const bool live = m_live;
            m_live = false;
            m_list->UpdateTextRow(&row, row, m_record->m_number, index, bytes, false);
            m_live = live;
        }
    }
    m_currentCharset = index;
    m_currentText = bytes;
    m_editModified = false;
    m_document.UpdateModifiedMark();
    const bool live = m_live;
    m_live = false;
    // With m_live off, showing the same bytes again is not taken for a new edit.
    m_edit->SetLanguageText(bytes, index, false);
    m_live = live;
    m_frame.UpdateKeyboardFont(GetCharsetFont(), m_app.Funcs().GetCharsetNumber(index), true);
}

// In list mode, turns the navigation keys into frame commands, so that the row moves through the
// frame and not in this list alone.
bool CKRTView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress && m_app.GetViewMode() != 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int code = -1;
        switch (key->key()) {
        case Qt::Key_Down: code = CKRTFrame::NextText; break;
        case Qt::Key_Up: code = CKRTFrame::PreviousText; break;
        case Qt::Key_PageDown: code = CKRTFrame::NextPage; break;
        case Qt::Key_PageUp: code = CKRTFrame::PreviousPage; break;
        case Qt::Key_Home: code = CKRTFrame::FirstText; break;
        case Qt::Key_End: code = CKRTFrame::LastText; break;
        default: break;
        }
        if (code >= 0) {
            m_frame.Navigate(code);
            // Consuming the key keeps the list from moving a second time; other keys reach it as
            // usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
