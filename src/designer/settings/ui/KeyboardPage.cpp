/*
 * Shows and edits the font slot, font size and five colours of the keyboard held in m_projInfo.
 * The constructor only builds the controls; the first OnSetActive loads the stored values. A new
 * font refills the size list, and OnKillActive stores slot and size together. m_sizes holds the
 * same strings as the size combo box, so an index in one is an index in the other.
 */
#include "designer/settings/ui/KeyboardPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"
#include "designer/settings/ui/PanelColorButtons.h"

namespace Rules = PanelSettingsRules;

namespace {

// Colours A to E of the record, by their buttons in the page's order.
constexpr int kControls[5] = {1416, 1208, 1439, 1438, 1154};

// Blocks the signals of the combo box while its items change. When there are items the first one
// ends up current, so the callers set the index they want afterwards.
void Fill(QComboBox& combo, const std::vector<std::string>& items)
{
    const QSignalBlocker blocker(&combo);
    combo.clear();
    for (const std::string& item : items)
        combo.addItem(QString::fromStdString(item));
}

}  // namespace

CKeyboardPage::CKeyboardPage(PanelSettingsContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("keyboardPage"));
    m_font = new QComboBox(this);
    m_font->setObjectName(QStringLiteral("1008"));
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("1006"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(328), this), 0, 0);
    grid->addWidget(m_font, 0, 1);
    grid->addWidget(new QLabel(ResText(329), this), 1, 0);
    grid->addWidget(m_size, 1, 1);
    constexpr unsigned kLabels[5] = {TextId(325), TextId(326), TextId(333), TextId(332), TextId(331)};
    for (size_t i = 0; i < 5; ++i) {
        // Rows 0 and 1 hold font and size, so colour i goes into row i + 2 and the last colour
        // into row 6.
        m_buttons[i] = AddColorRow(*grid, static_cast<int>(i) + 2, kLabels[i], kControls[i], this);
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, i] {
            PickInto(*m_buttons[i], m_context.project->m_projInfo.m_keyboardColors[i], m_context);
        });
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    // The activated signal comes from the user's choices, not from setCurrentIndex, so loading the
    // stored values does not set m_bFontChosen.
    connect(m_font, &QComboBox::activated, this, &CKeyboardPage::OnFontChosen);
    connect(m_size, &QComboBox::activated, this, [this] { m_bFontChosen = true; });
}

CPaletteColorButton* CKeyboardPage::ColorButton(int control) const
{
    // The position in kControls is the position in m_buttons: 1439 stands at index 2 and gives the
    // third button. A number not in the table gives null.
    for (size_t i = 0; i < 5; ++i)
        if (kControls[i] == control)
            return m_buttons[i];
    return nullptr;
}

// The size list of the slot's font; the stored size shows as the entry the compile takes
// for it, and nothing is written back.
void CKeyboardPage::FillSizes(int slot, int size, bool keepOrMiddle)
{
    // FillFontSizeCombo works on this copy, so that size keeps the caller's value for
    // SizeIndexForNewSlot below.
    int shown = size;
    const int selected = FillFontSizeCombo(m_sizes, *m_context.languages, m_context.funcs, m_context.editLanguage, slot,
                                           shown);
    Fill(*m_size, m_sizes);
    m_size->setCurrentIndex(keepOrMiddle ? Rules::SizeIndexForNewSlot(m_sizes, size) : selected);
}

void CKeyboardPage::OnInitDialog()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    for (size_t i = 0; i < 5; ++i)
        m_buttons[i]->SetColorIndex(info.m_keyboardColors[i]);
    std::vector<std::string> fontSlots;
    FillLanguageFontCombo(fontSlots, *m_context.languages, m_context.funcs, m_context.editLanguage);
    Fill(*m_font, fontSlots);
    if (!fontSlots.empty())
        m_font->setCurrentIndex(SelectLanguageFontInCombo(fontSlots, info.m_keyboardFont, *m_context.languages,
                                                          m_context.funcs, m_context.editLanguage));
    FillSizes(info.m_keyboardFont, info.m_keyboardFontSize, false);
}

void CKeyboardPage::OnSetActive()
{
    // Later activations skip the load, so the controls keep what the user left in them.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

// Another slot keeps the size shown where its font offers it, else takes the middle size.
void CKeyboardPage::OnFontChosen()
{
    if (m_font->currentIndex() < 0)
        return;
    m_bFontChosen = true;
    // Read before FillSizes, which replaces both m_sizes and the items that the current index
    // refers to.
    const int size = GetComboItemNumber(m_sizes, m_size->currentIndex());
    FillSizes(m_font->currentIndex(), size, true);
}

bool CKeyboardPage::OnKillActive()
{
    // The flag is not cleared after a store, so once the user has chosen, each later leave stores
    // again.
    if (!m_bInitialised || !m_bFontChosen)
        return true;
    // A size combo box without a current entry passes -1 as the size.
    const int size = m_size->currentIndex() >= 0 ? GetComboItemNumber(m_sizes, m_size->currentIndex()) : -1;
    m_context.Changed(Rules::StoreKeyboardFont(m_context.project->m_projInfo, m_font->currentIndex(), size));
    return true;
}
