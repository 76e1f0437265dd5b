/*
 * Edits the name, error print mode, font slot and size of one language on a working copy. The
 * constructor fills m_work from the entry, the combo handlers change it, and accept checks the
 * name before it writes the copy back; a cancel therefore leaves the entry alone. The sizes
 * offered depend on the slot, so choosing a slot rebuilds the size list.
 */
#include "designer/tags/ui/LanguageSettingsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WindowTitleFit.h"
#include "designer/base/TextResources.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/tags/LanguageSheetRules.h"
#include "platform/Charset.h"

namespace {

// The table holds its strings as code page 1252 bytes, while fromStdString reads UTF-8.
QString FromTable(const std::string& bytes)
{
    return QString::fromStdString(platform::CodePageToUtf8(bytes, 1252));
}

}  // namespace

// The entry, table and catalogue are kept by reference or pointer and have to outlive the dialog.
CLanguageSettingsDlg::CLanguageSettingsDlg(COneLanguage& entry, int language, bool enhanced,
                                           const CLanguageData& table, const CFuncs* funcs, QWidget* parent)
    : QDialog(parent), m_entry(entry), m_language(language), m_enhanced(enhanced), m_table(table), m_funcs(funcs)
{
    setWindowTitle(ResText(44324));
    FitWidthToTitle(*this);
    m_work.Assign(entry);
    m_name = new QLineEdit(FromTable(m_work.m_name), this);
    m_textMode = new QRadioButton(ResText(836), this);
    m_graphicMode = new QRadioButton(ResText(44326), this);
    (m_work.m_flags & COneLanguage::kOwnErrorFont ? m_graphicMode : m_textMode)->setChecked(true);
    m_slotCombo = new QComboBox(this);
    m_sizes = new QComboBox(this);
    m_slotLabel = new QLabel(ResText(44327), this);
    m_sizeLabel = new QLabel(ResText(44328), this);
    std::vector<std::string> slotItems;
    // OnSlotChosen stores the combo index as the slot number, so the items have to stay in slot
    // order from 0.
    FillLanguageFontCombo(slotItems, table, funcs, language);
    for (const std::string& item : slotItems)
        m_slotCombo->addItem(FromTable(item));
    // The sizes are taken from the slot in m_work, not from the combo box, so this can run before
    // the slot is selected there.
    FillSizes();
    m_slotCombo->setCurrentIndex(SelectLanguageFontInCombo(slotItems, m_work.m_fontSlot, table, funcs, language));

    auto* form = new QFormLayout;
    form->addRow(ResText(44325), m_name);
    form->addRow(m_textMode);
    form->addRow(m_graphicMode);
    form->addRow(m_slotLabel, m_slotCombo);
    form->addRow(m_sizeLabel, m_sizes);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole);
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLanguageSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_textMode, &QRadioButton::clicked, this, &CLanguageSettingsDlg::UpdateEnabling);
    connect(m_graphicMode, &QRadioButton::clicked, this, &CLanguageSettingsDlg::UpdateEnabling);
    connect(m_slotCombo, &QComboBox::activated, this, &CLanguageSettingsDlg::OnSlotChosen);
    connect(m_sizes, &QComboBox::activated, this, &CLanguageSettingsDlg::OnSizeChosen);
    UpdateEnabling();
}

void CLanguageSettingsDlg::FillSizes()
{
    int size = m_work.m_fontSize;
    // A size the font does not offer becomes the one the compile takes for it.
    const int selected = FillFontSizeCombo(m_sizeItems, m_table, m_funcs, m_language, m_work.m_fontSlot, size);
    // An adjusted size goes into the working copy at once, so OK stores it even if the user
    // touched neither combo box.
    m_work.m_fontSize = size;
    // The same items stay in m_sizeItems, from which OnSizeChosen reads the number of the chosen
    // line.
    m_sizes->clear();
    for (const std::string& item : m_sizeItems)
        m_sizes->addItem(QString::fromStdString(item));
    m_sizes->setCurrentIndex(selected);
}

void CLanguageSettingsDlg::UpdateEnabling()
{
    // Disabling the radio button does not clear it: an entry with its own error font still shows
    // and keeps that mode outside enhanced settings, until text mode is chosen.
    m_graphicMode->setEnabled(m_enhanced);
    const bool graphic = m_graphicMode->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(m_slotLabel), static_cast<QWidget*>(m_sizeLabel),
                             static_cast<QWidget*>(m_slotCombo), static_cast<QWidget*>(m_sizes)})
        control->setEnabled(graphic);
}

void CLanguageSettingsDlg::OnSlotChosen(int index)
{
    if (index < 0)
        return;
    m_work.m_fontSlot = index;
    FillSizes();
}

void CLanguageSettingsDlg::OnSizeChosen(int index)
{
    const int size = GetComboItemNumber(m_sizeItems, index);
    // An item that gives no valid number leaves the size as it was.
    if (size >= 0)
        m_work.m_fontSize = size;
}

// Checks the name before anything is written. If it is refused, the dialog stays open with the
// field focused and the entry untouched.
void CLanguageSettingsDlg::accept()
{
    std::string stored;
    const LanguageSheetRules::NameCheck check =
        LanguageSheetRules::CheckLanguageName(m_name->text().toStdString(), &stored);
    if (check != LanguageSheetRules::NameCheck::Valid) {
        // text numbers: 44341, 44342
        MessageBoxById(LanguageSheetRules::NameCheckMessage(check), std::string(),
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        m_name->setFocus();
        return;
    }
    // The name is taken in the form the check returned, not straight from the field.
    m_work.m_name = stored;
    // The whole field is replaced, so it ends up holding this one flag or 0.
    m_work.m_flags = m_graphicMode->isChecked() ? COneLanguage::kOwnErrorFont : 0;
    // The entry is written before the dialog closes, so the caller finds the new values in the
    // table when exec returns.
    m_entry.Assign(m_work);
    QDialog::accept();
}
