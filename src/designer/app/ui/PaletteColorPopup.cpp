/*
 * Runs a modal colour picker in which a grid, a spin and three component labels show the same
 * selected index. Pick sets the anchor, palette and start index before exec; the first show then
 * places the window and lays out the grid, because the colour count is read only at that point.
 * Selections from the grid or the spin meet in ShowIndex, which updates all the controls. Choose
 * stores the final index and accepts, and Pick copies it out.
 */
#include "designer/app/ui/PaletteColorPopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>

#include "designer/app/AnchorRules.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/PaletteColors.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/PaletteGridLayout.h"
#include "designer/app/ui/PaletteGridListBox.h"

namespace {

// The captions of red, green and blue.
constexpr unsigned kComponentTexts[3] = {44851, 44852, 44853};
constexpr int kWidth = 500;
constexpr int kHeight = 183;

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

CPaletteColorPopup::CPaletteColorPopup(QWidget* parent) : CResizableDlg(kTemplateId, parent)
{
    setWindowTitle(ResText(46201));
    resize(kWidth, kHeight);
    SetDefaultSize(kWidth, kHeight);
    m_pGrid = new CPaletteGridListBox(this);
    m_pGrid->setGeometry(8, 8, kWidth - 16, 128);
    AddAnchor(m_pGrid, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    AddAnchor(AddLabel(this, ResText(44850), QRect(8, 148, 50, 22)), AnchorFlag::MoveDown);
    m_pIndex = new QSpinBox(this);
    m_pIndex->setGeometry(60, 148, 80, 22);
    m_pIndex->setAccelerated(true);
    AddAnchor(m_pIndex, AnchorFlag::MoveDown);
    for (int component = 0; component < 3; ++component) {
        const int left = 200 + component * 100;
        const unsigned flags = AnchorFlag::MoveRight | AnchorFlag::MoveDown;
        // text numbers: 44851-44853
        AddAnchor(AddLabel(this, ResText(kComponentTexts[component]), QRect(left, 148, 50, 22)), flags);
        m_pComponents[component] = AddLabel(this, QString(), QRect(left + 50, 148, 40, 22));
        AddAnchor(m_pComponents[component], flags);
    }
    connect(m_pGrid, &CPaletteGridListBox::SelectionChanged, this, &CPaletteColorPopup::OnGridSelection);
    connect(m_pGrid, &CPaletteGridListBox::ItemChosen, this, &CPaletteColorPopup::Choose);
    connect(m_pGrid, &CPaletteGridListBox::DigitTyped, this, &CPaletteColorPopup::OnDigitTyped);
    connect(m_pIndex, &QSpinBox::valueChanged, this, &CPaletteColorPopup::OnIndexChanged);
}

QString CPaletteColorPopup::ColorText(int component) const
{
    return component >= 0 && component < 3 ? m_pComponents[component]->text() : QString();
}

void CPaletteColorPopup::setVisible(bool visible)
{
    CResizableDlg::setVisible(visible);
    // The setup runs once, on the first show, when the setters have already supplied the anchor,
    // palette and index. OnFirstShow clears the flag at its end.
    if (visible && m_bInitialising)
        OnFirstShow();
}

void CPaletteColorPopup::OnFirstShow()
{
    // The popup opens on the screen that holds the anchor's centre; the primary screen serves when
    // the centre lies on none.
    const QScreen* screen = QGuiApplication::screenAt(m_rectAnchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(CPaletteGridLayout::PlaceBelow(m_rectAnchor, size(), screen->geometry()));
    if (!m_pPalette)
        m_pPalette = GetProjectPalette();
    m_nCount = m_pGrid->LayoutGrid(m_pPalette, m_bPanelColors);
    // A start index that the grid does not offer falls back to 0: with 16 colours, 20 becomes 0.
    if (m_nSelected < 0 || m_nSelected >= m_nCount)
        m_nSelected = 0;
    m_pIndex->setRange(0, m_nCount - 1);
    ShowIndex(m_nSelected);
    // Cleared only now, so that the resize made by setGeometry above does not lay out the grid
    // before the palette is settled.
    m_bInitialising = false;
    m_pGrid->setFocus();
}

void CPaletteColorPopup::ShowIndex(int index)
{
    m_nSelected = index;
    m_pGrid->SetCurSel(index);
    // Red is in the lowest byte, then green, then blue: 0x336699 shows 153, 102 and 51.
    const uint32_t colorRef = PaletteEntryColorRef(index, m_pPalette);
    for (int component = 0; component < 3; ++component)
        m_pComponents[component]->setText(QString::number((colorRef >> (8 * component)) & 0xFF));
    // Without the blocker setValue would emit valueChanged and enter ShowIndex again through
    // OnIndexChanged. SetCurSel needs none, as it emits nothing.
    const QSignalBlocker block(m_pIndex);
    m_pIndex->setValue(index);
    m_pIndex->selectAll();
}

void CPaletteColorPopup::OnGridSelection(int index)
{
    ShowIndex(index);
}

void CPaletteColorPopup::OnIndexChanged(int index)
{
    if (!m_bInitialising)
        ShowIndex(std::clamp(index, 0, std::max(0, m_nCount - 1)));
}

void CPaletteColorPopup::OnDigitTyped(QChar digit)
{
    m_pIndex->setFocus();
    // The spin limits the digit to its range, so 7 becomes 1 with two colours. A changed value
    // also runs ShowIndex, which selects the text; placing the cursor afterwards drops that
    // selection, so typing 1 and then 2 gives 12 rather than 2.
    m_pIndex->setValue(digit.digitValue());
    // The user goes on typing after the digit.
    if (auto* edit = m_pIndex->findChild<QLineEdit*>())
        edit->setCursorPosition(1);
}

void CPaletteColorPopup::Choose(int index)
{
    // Set again because the mouse may be released over another cell than the one pressed; the cell
    // under the release is the one chosen.
    m_nSelected = index;
    accept();
}

void CPaletteColorPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose(m_nSelected);
        return;
    }
    CResizableDlg::keyPressEvent(event);
}

void CPaletteColorPopup::resizeEvent(QResizeEvent* event)
{
    CResizableDlg::resizeEvent(event);
    if (m_bInitialising)
        return;
    m_nCount = m_pGrid->LayoutGrid(m_pPalette, m_bPanelColors);
    // LayoutGrid clears the grid's selection through Fill, so it has to be restored after each new
    // layout.
    m_pGrid->SetCurSel(m_nSelected);
}

bool CPaletteColorPopup::Pick(QWidget* anchor, int* index, const CPalette* palette, bool panelColors)
{
    if (!index)
        return false;
    CPaletteColorPopup popup(anchor);
    if (anchor)
        popup.SetAnchor(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
    popup.SetPalette(palette);
    popup.SetPanelColorCount(panelColors);
    popup.SetSelectedIndex(*index);
    if (popup.exec() != QDialog::Accepted)
        return false;
    *index = popup.GetSelectedIndex();
    return true;
}

bool PickPaletteColor(QWidget* button, int* index)
{
    // A colour button goes through its own PickColor, so that it shows the chosen index and
    // applies its panel-count setting; another widget only serves as the anchor.
    if (auto* colorButton = qobject_cast<CPaletteColorButton*>(button))
        return colorButton->PickColor(index, nullptr);
    return CPaletteColorPopup::Pick(button, index, nullptr);
}
