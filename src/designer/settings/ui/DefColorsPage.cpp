/*
 * Lets the user choose the default font, its size and six state colours. The first activation
 * loads the application's settings into members, the handlers change only these members, and OnOK
 * writes them back, so OnSetActive must have run before OnOK. Without an open project and a filled
 * palette the controls are disabled and the loaded values are written back unchanged.
 */
#include "designer/settings/ui/DefColorsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <string>
#include <vector>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/Palette.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/PaletteColors.h"

namespace {

void SetItems(QComboBox* combo, const std::vector<std::string>& items)
{
    // Clearing and filling move the combo's current index; the blocker keeps these changes from
    // being signalled as if they were choices.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(item));
}

std::vector<std::string> ItemsOf(const QComboBox* combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

}  // namespace

CDefColorsPage::CDefColorsPage(CVantrelApp& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("defaultColorsPage"));
    auto* layout = new QGridLayout(this);
    m_fontList = new QComboBox(this);
    m_fontList->setObjectName(QStringLiteral("1008"));
    m_sizeList = new QComboBox(this);
    m_sizeList->setObjectName(QStringLiteral("1006"));
    // text numbers: 46536, 46537, 46538, 46539, 46540, 46541, 46542
    const unsigned labelIds[7] = {46536, 46537, 46541, 46542, 46538, 46539, 46540};
    // The labels follow their place in the grid, not their text numbers: 0 and 1 stand beside the
    // two lists, 2 and 3 head the colour columns, 4 to 6 name the three state rows.
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i] = new QLabel(ResText(labelIds[i]), this);
    layout->addWidget(m_labels[0], 0, 0);
    layout->addWidget(m_fontList, 0, 1, 1, 2);
    layout->addWidget(m_labels[1], 1, 0);
    layout->addWidget(m_sizeList, 1, 1, 1, 2);
    layout->addWidget(m_labels[2], 2, 1);
    layout->addWidget(m_labels[3], 2, 2);
    const char* buttonNames[6] = {"1221", "1110", "1093", "1109", "1215", "1227"};
    for (int i = 0; i < 6; ++i) {
        auto* button = new CPaletteColorButton(this);
        button->setObjectName(QString::fromLatin1(buttonNames[i]));
        m_buttons[static_cast<size_t>(i)] = button;
        // Two buttons share a row: button 3 lands in row 4, column 2, and button 4 in row 5,
        // column 1. The index is thus twice the state plus the column, and it is also the index
        // into m_colors.
        layout->addWidget(button, 3 + i / 2, 1 + i % 2);
        connect(button, &QAbstractButton::clicked, this, [this, i] { OnColorButton(i); });
    }
    for (int state = 0; state < 3; ++state)
        layout->addWidget(m_labels[static_cast<size_t>(4 + state)], 3 + state, 0);
    layout->setRowStretch(6, 1);
    // The activated signal comes only from a user's choice, so setting an index in code does not
    // run these handlers.
    connect(m_fontList, &QComboBox::activated, this, &CDefColorsPage::OnFontChosen);
    connect(m_sizeList, &QComboBox::activated, this, &CDefColorsPage::OnSizeChosen);
}

void CDefColorsPage::OnSetActive()
{
    // Loading happens once; coming back to the page keeps choices that are not yet written to the
    // settings.
    if (!m_bInitialised)
        OnInitDialog();
    m_bInitialised = true;
}

void CDefColorsPage::OnInitDialog()
{
    const auto& settings = m_app.Settings();
    std::copy(std::begin(settings.m_defaultStateColors), std::end(settings.m_defaultStateColors), m_colors.begin());
    m_nFontStyle = settings.m_nDefaultFontStyle;
    m_nFontSize = settings.m_nDefaultFontSize;
    const CPalette* palette = GetProjectPalette();
    // Without a project (and so without a palette) nothing can be chosen: the values stay.
    const bool open = m_app.IsProjectOpen() && palette && palette->GetEntryCount() > 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // The button shows the nearest palette entry, but m_colors keeps the exact stored colour.
        // Only a click on the button replaces it with the palette's colour, so opening the page
        // and confirming rounds nothing.
        if (open)
            m_buttons[i]->SetColorIndex(GetNearestPaletteColor(*palette, m_colors[i]));
        m_buttons[i]->setEnabled(open);
    }
    for (QLabel* label : m_labels)
        label->setEnabled(open);
    m_fontList->setEnabled(open);
    m_sizeList->setEnabled(open);
    if (!open)
        return;
    std::vector<std::string> fonts;
    FillLanguageFontCombo(fonts, m_app.m_languages, m_app.GetFuncs(), 0);
    SetItems(m_fontList, fonts);
    FillSizes(m_nFontStyle, 0);
    const QSignalBlocker blocker(m_fontList);
    if (!fonts.empty())
        m_fontList->setCurrentIndex(SelectLanguageFontInCombo(fonts, m_nFontStyle, m_app.m_languages,
                                                              m_app.GetFuncs(), m_app.GetEditLanguage()));
}

// The list shows the slot's sizes; the working size changes only when the user picks one.
void CDefColorsPage::FillSizes(int slot, int language)
{
    std::vector<std::string> sizes;
    // The helper gets a local copy, so whatever it does to the size cannot reach m_nFontSize.
    int size = m_nFontSize;
    const int selected = FillFontSizeCombo(sizes, m_app.m_languages, m_app.GetFuncs(), language, slot, size);
    SetItems(m_sizeList, sizes);
    const QSignalBlocker blocker(m_sizeList);
    m_sizeList->setCurrentIndex(selected);
}

void CDefColorsPage::OnColorButton(int index)
{
    const CPalette* palette = GetProjectPalette();
    CPaletteColorButton* button = m_buttons[static_cast<size_t>(index)];
    if (!palette || palette->GetEntryCount() == 0 || !button->isEnabled())
        return;
    int colorIndex = button->GetColorIndex();
    button->PickColor(&colorIndex, palette);
    // Whatever the popup's outcome, the colour becomes the one the button shows.
    m_colors[static_cast<size_t>(index)] = PaletteEntryColorRef(button->GetColorIndex(), palette);
}

void CDefColorsPage::OnFontChosen(int index)
{
    if (index < 0)
        return;
    // The position in the font list is itself stored as the style and used as the slot for the
    // sizes, so the list's order must match the slots.
    m_nFontStyle = index;
    FillSizes(m_nFontStyle, m_app.GetEditLanguage());
}

void CDefColorsPage::OnSizeChosen(int index)
{
    if (m_fontList->currentIndex() < 0)
        return;
    // The size comes from the item's text, not from its position. A negative result means no
    // usable number, and the choice is then dropped with font and size unchanged.
    const int size = GetComboItemNumber(ItemsOf(m_sizeList), index);
    if (size < 0)
        return;
    // The font is stored along with the size, so both members always match what the two lists show
    // at the moment of the choice.
    m_nFontStyle = m_fontList->currentIndex();
    m_nFontSize = size;
}

void CDefColorsPage::OnOK()
{
    auto& settings = m_app.Settings();
    std::copy(m_colors.begin(), m_colors.end(), std::begin(settings.m_defaultStateColors));
    settings.m_nDefaultFontStyle = m_nFontStyle;
    settings.m_nDefaultFontSize = m_nFontSize;
}
