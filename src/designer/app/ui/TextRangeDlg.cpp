/*
 * Lets the user pick which texts of a source list go into a target list, and runs that import.
 * Create builds the widgets and must come before SetTextKind, which fills them from what SetFile,
 * SetLists and SetLanguageName have stored. On import the controls are copied into an entry,
 * CheckTextRange turns it into a range, and ImportTextRange works with that range and the progress
 * and confirmation callbacks. The outcome comes back as a status line, a beep and, where the owner
 * has to refresh, a signal.
 */
#include "designer/app/ui/TextRangeDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TextConflictDlg.h"
#include "designer/app/ui/TextExchangeCommands.h"
#include "designer/app/ui/TextImportLists.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "platform/Charset.h"
#include "platform/Progress.h"

namespace {

constexpr int kDigits = 32;
constexpr int kSignedDigits = 1;

// Number fields take only digits, the offset also a minus sign.
QLineEdit* NumberEdit(QWidget* parent, const char* id, int inputClass, int maxLength)
{
    auto* edit = new CFilterEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->SetInputClass(inputClass);
    edit->setMaxLength(maxLength);
    return edit;
}

// Empty or unreadable input counts as 0. The range fields accept nine characters, so their largest
// value, 999999999, still fits a 32-bit int.
int EditNumber(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

// Each callback gets a default here, so the later code calls them without testing for an empty
// function. A setter that installs an empty one would break that.
CTextRangeDlg::CTextRangeDlg(QWidget* owner) : QDialog(owner), m_owner(owner)
{
    m_makeProgress = [this](unsigned statusText) { return MakeDesktopProgress(statusText); };
    m_confirm = [this](const std::vector<const COneText*>& conflicts) { return ConfirmConflicts(conflicts); };
    m_beep = [](Beep) { QApplication::beep(); };
    m_viewer = [this](const std::string& path) { ViewRichTextFile(path); };
}

// Call it once, before SetTextKind or OnImport, as both use the widgets made here. The dialog
// deletes itself on closing, so it has to be allocated with new.
bool CTextRangeDlg::Create()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);
    BuildControls();
    // Dialog start: numbers unchanged, the offset edit for signed decimals.
    m_allTexts->setChecked(true);
    m_unchanged->setChecked(true);
    ShowRange();
    UpdateEnabling();
    return true;
}

void CTextRangeDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    m_list = NewTextTree(this);
    m_list->setObjectName(QStringLiteral("1095"));
    layout->addWidget(m_list, 1);

    auto* groups = new QHBoxLayout;
    auto* rangeBox = new QGroupBox(ResText(21512), this);
    auto* rangeGrid = new QGridLayout(rangeBox);
    m_allTexts = new QRadioButton(ResText(21504), rangeBox);
    m_allTexts->setObjectName(QStringLiteral("1017"));
    m_rangeTexts = new QRadioButton(ResText(21505), rangeBox);
    m_rangeTexts->setObjectName(QStringLiteral("1016"));
    m_fromEdit = NumberEdit(rangeBox, "1018", kDigits, 9);
    m_toEdit = NumberEdit(rangeBox, "1019", kDigits, 9);
    auto* toLabel = new QLabel(ResText(21506), rangeBox);
    toLabel->setObjectName(QStringLiteral("1483"));
    rangeGrid->addWidget(m_allTexts, 0, 0, 1, 4);
    rangeGrid->addWidget(m_rangeTexts, 1, 0);
    rangeGrid->addWidget(m_fromEdit, 1, 1);
    rangeGrid->addWidget(toLabel, 1, 2);
    rangeGrid->addWidget(m_toEdit, 1, 3);
    groups->addWidget(rangeBox);

    auto* offsetBox = new QGroupBox(ResText(21513), this);
    auto* offsetGrid = new QGridLayout(offsetBox);
    m_unchanged = new QRadioButton(ResText(21507), offsetBox);
    m_unchanged->setObjectName(QStringLiteral("1022"));
    m_shifted = new QRadioButton(ResText(21508), offsetBox);
    m_shifted->setObjectName(QStringLiteral("1021"));
    // Digits and minus signs only; whether they make a number is checked on import.
    m_offsetEdit = NumberEdit(offsetBox, "1020", kSignedDigits, 12);
    offsetGrid->addWidget(m_unchanged, 0, 0, 1, 2);
    offsetGrid->addWidget(m_shifted, 1, 0);
    offsetGrid->addWidget(m_offsetEdit, 1, 1);
    groups->addWidget(offsetBox);
    layout->addLayout(groups);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("1014"));
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_importButton = new QPushButton(ResText(21509), this);
    m_importButton->setObjectName(QStringLiteral("1376"));
    m_importButton->setDefault(true);
    m_detailsButton = new QPushButton(ResText(21510), this);
    m_detailsButton->setObjectName(QStringLiteral("1727"));
    auto* closeButton = new QPushButton(ResText(21511), this);
    closeButton->setObjectName(QStringLiteral("2"));
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_detailsButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    resize(560, 420);

    // Radio buttons exclude each other within one parent, so the two group boxes give two
    // independent choices. A switch toggles two buttons, one off and one on; reacting only to the
    // checked one runs OnModeChanged once. The connections come last because the handler reads
    // widgets from both groups.
    for (QRadioButton* radio : {m_allTexts, m_rangeTexts, m_unchanged, m_shifted})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                OnModeChanged();
        });
    connect(m_importButton, &QPushButton::clicked, this, &CTextRangeDlg::OnImport);
    connect(m_detailsButton, &QPushButton::clicked, this, &CTextRangeDlg::OnDetails);
    connect(closeButton, &QPushButton::clicked, this, &CTextRangeDlg::reject);
}

void CTextRangeDlg::SetFile(const std::string& path, bool richText)
{
    m_path = path;
    m_richText = richText;
}

void CTextRangeDlg::SetLists(const TextList* source, TextList* target)
{
    m_source = source;
    m_target = target;
}

void CTextRangeDlg::SetLanguageName(const std::string& name)
{
    m_languageName = name;
}

void CTextRangeDlg::SetTextKind(int kind)
{
    m_kind = kind;
    std::string kindName;
    LoadTextKindTexts(kind, nullptr, &kindName);
    m_kindName = QString::fromStdString(kindName);
    // The vector only borrows the texts for the filling. Without a source list it stays empty and
    // the tree shows no rows.
    std::vector<const COneText*> texts;
    if (m_source)
        for (const auto& text : *m_source)
            texts.push_back(text.get());
    FillTextTree(*m_list, texts, m_kindName);
    m_status->hide();
    UpdateEnabling();
    // Bounds of 100 and 230 put 100 and 230 into the two fields and are kept as the limits for the
    // check. If no bounds are found, the previous numbers stay.
    if (m_source && SourceNumberBounds(*m_source, &m_minimum, &m_maximum)) {
        m_from = m_minimum;
        m_to = m_maximum;
    }
    ShowRange();
    // The language table holds its names in the Western set.
    const std::string language = platform::CharsetToUtf8(m_languageName, platform::CharsetNumber::Ansi);
    // This caption is also used later as the title of the progress window and of the conflict
    // dialog.
    setWindowTitle(QString::fromStdString(FormatResString(413, {language})));
    m_detailsButton->setVisible(m_richText);
}

void CTextRangeDlg::OnModeChanged()
{
    UpdateEnabling();
}

// Disabling a field leaves its text in place, so a typed range or offset is still there when the
// user switches back.
void CTextRangeDlg::UpdateEnabling()
{
    const bool rangeMode = m_rangeTexts->isChecked();
    m_fromEdit->setEnabled(rangeMode);
    m_toEdit->setEnabled(rangeMode);
    m_offsetEdit->setEnabled(m_shifted->isChecked());
}

// Reads every field whatever the mode; the two mode flags tell the check which values count. The
// offset is passed as text because input such as "5-" gets through the field's filter without
// being a number.
void CTextRangeDlg::ReadControls(TextRangeEntry& entry) const
{
    entry.rangeMode = m_rangeTexts->isChecked();
    entry.from = EditNumber(m_fromEdit);
    entry.to = EditNumber(m_toEdit);
    entry.offsetMode = m_shifted->isChecked();
    entry.offsetText = m_offsetEdit->text().toStdString();
    entry.minimum = m_minimum;
    entry.maximum = m_maximum;
}

void CTextRangeDlg::ShowRange()
{
    m_fromEdit->setText(QString::number(m_from));
    m_toEdit->setText(QString::number(m_to));
}

void CTextRangeDlg::ShowStatus(unsigned textId)
{
    // text numbers: passed in
    m_status->setText(ResText(textId));
    m_status->show();
}

void CTextRangeDlg::OnImport()
{
    TextRangeEntry entry;
    ReadControls(entry);
    TextImportRange range;
    const RangeCheck check = CheckTextRange(entry, &range);
    // The check receives the entry itself, so the numbers are taken from it afterwards, for a
    // failed check too. With all texts chosen the fields are then redrawn from them.
    m_from = entry.from;
    m_to = entry.to;
    if (!entry.rangeMode)
        ShowRange();
    // Every result but Valid shows message 411 and stops before the target list is touched; only
    // Refused also beeps.
    if (check != RangeCheck::Valid) {
        ShowStatus(TextId(411));
        if (check == RangeCheck::Refused)
            m_beep(Beep::Error);
        return;
    }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. RunImport has
    // early returns, which is why the pair stands here around the call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunImport(range);
    QApplication::restoreOverrideCursor();
}

// Does nothing until both lists are set. Running out of memory ends it without a status line, beep
// or signal.
void CTextRangeDlg::RunImport(const TextImportRange& range)
{
    if (!m_source || !m_target)
        return;
    const TextImportOutcome outcome = ImportTextRange(*m_source, *m_target, range, m_makeProgress, m_confirm);
    if (outcome == TextImportOutcome::NoMemory)
        return;
    // A cancelled import also sends the signal, so the owner refreshes its list then as well.
    if (outcome == TextImportOutcome::Done || outcome == TextImportOutcome::Cancelled)
        emit TextsImported();
    ShowStatus(OutcomeMessage(outcome));
    m_beep(outcome == TextImportOutcome::Done ? Beep::Default : Beep::Error);
}

// Blocks until the question is answered; closing the window counts as Cancel. The conflict texts
// are borrowed and must stay alive until then.
bool CTextRangeDlg::ConfirmConflicts(const std::vector<const COneText*>& conflicts)
{
    CTextConflictDlg dialog(conflicts, windowTitle(), m_kindName, this);
    return dialog.exec() == QDialog::Accepted;
}

// The status text is ignored: each pass gets a window with the dialog's own caption.
std::unique_ptr<platform::Progress> CTextRangeDlg::MakeDesktopProgress(unsigned statusText)
{
    (void)statusText;
    return MakeTextExchangeProgress(this, windowTitle());
}

void CTextRangeDlg::OnDetails()
{
    m_viewer(m_path);
}

void CTextRangeDlg::ViewRichTextFile(const std::string& path)
{
    ViewImportedRichText(this, path);
}

// Escape, the Close button and the title bar all arrive here, because a visible QDialog turns a
// close into a reject. The signal goes out first, while the dialog is still whole, so that the
// owner can drop its pointer before the deletion.
void CTextRangeDlg::reject()
{
    emit Closing();
    QDialog::reject();
}
