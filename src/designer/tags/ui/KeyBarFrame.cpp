/*
 * Turns button clicks into edits of a target text widget without taking its focus. A click reaches
 * OnCommand, which either flips m_offset to the other half of the code table or passes a code on
 * to TypeCode. m_offset and m_charsetNumber together decide what a button shows and whether it is
 * enabled, so a change to either runs Render, which ends in UpdateEnabling. Sizes and position are
 * read from the profile at construction, and the position is written back on close.
 */
#include "designer/tags/ui/KeyBarFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/tags/KeyBarRules.h"
#include "platform/Charset.h"

namespace {

namespace Rules = KeyBarRules;

// A stored position off every screen is moved onto the first one.
QPoint OnAScreen(QPoint position)
{
    // Only the top left corner is tested, so a bar that hangs partly over the right or bottom edge
    // keeps its place. A corner under a taskbar counts as off screen, since availableGeometry
    // leaves that strip out.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(position))
            return position;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry().topLeft() : QPoint();
}

}  // namespace

// The window flag, WA_ShowWithoutActivating and the NoFocus policy of the buttons work together:
// if one goes, a click or the first showing may take the caret from the edited text.
CKeyBarFrame::CKeyBarFrame(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(ResText(813));
    const platform::Profile profile = CVantrelApp::CurrentProfile();
    bool store = false;
    const int size = Rules::ButtonSize(profile.GetProfileInt(Rules::kSection, Rules::kButtonSizeEntry, 0), &store);
    if (store)
        profile.WriteProfileInt(Rules::kSection, Rules::kButtonSizeEntry, size);
    // The cell height that limits the glyphs comes from the button size, so the button size has to
    // be settled before the font size.
    const Rules::Sizes sizes = Rules::SizesOf(size);
    m_buttonWidth = sizes.buttonWidth;
    m_buttonHeight = sizes.buttonHeight;
    m_glyphHeight = Rules::GlyphHeight(profile.GetProfileInt(Rules::kSection, Rules::kFontSizeEntry, 0),
                                       sizes.cellHeight, &store);
    if (store)
        profile.WriteProfileInt(Rules::kSection, Rules::kFontSizeEntry, m_glyphHeight);
    const int x = profile.GetProfileInt(Rules::kSection, Rules::kXEntry, 0);
    const int y = profile.GetProfileInt(Rules::kSection, Rules::kYEntry, 0);
    // Qt holds back the resize event of a hidden window until it is shown, so the first
    // WrapButtons runs when the buttons already exist.
    resize(Rules::kFrameWidth, Rules::kFrameHeight);
    move(Rules::UsesStoredPosition(x, y) ? OnAScreen(QPoint(x, y)) : QPoint(0, 0));
    BuildButtons();
    UpdateEnabling();
}

// A button's index in m_buttons is also its distance from the first character command. Render and
// UpdateEnabling rely on this when they add the index to m_offset.
void CKeyBarFrame::BuildButtons()
{
    for (int i = 0; i < Rules::kCharButtons; ++i) {
        auto* button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(m_buttonWidth, m_buttonHeight);
        const int command = Rules::kFirstCharCommand + i;
        connect(button, &QToolButton::clicked, this, [this, command] { OnCommand(command); });
        m_buttons.push_back(button);
    }
    m_switch = new QToolButton(this);
    m_switch->setFocusPolicy(Qt::NoFocus);
    m_switch->setFixedSize(m_buttonWidth, m_buttonHeight);
    m_switch->setCheckable(true);
    connect(m_switch, &QToolButton::clicked, this, [this] { OnCommand(Rules::kSwitchCommand); });
    Render();
}

void CKeyBarFrame::SetTarget(QTextEdit* target)
{
    m_target = target;
    UpdateEnabling();
}

void CKeyBarFrame::UpdateEnabling()
{
    const bool hasTarget = !m_target.isNull();
    const int codePage = platform::CodePageOfCharset(m_charsetNumber < 0 ? 0 : m_charsetNumber);
    for (int i = 0; i < Rules::kCharButtons; ++i)
        m_buttons[i]->setEnabled(hasTarget && !Rules::IsLeadByte(codePage, m_offset + i));
    m_switch->setEnabled(hasTarget);
}

void CKeyBarFrame::SetFont(const QFont& font, int charsetNumber, bool skipSame)
{
    // m_hasFont lets the first call through even if it passes the default font and -1, the values
    // the members start with.
    if (skipSame && m_hasFont && font == m_font && charsetNumber == m_charsetNumber)
        return;
    m_font = font;
    m_charsetNumber = charsetNumber;
    m_hasFont = true;
    Render();
}

void CKeyBarFrame::Render()
{
    ++m_renders;
    QFont glyphs = m_font;
    // The pixel size replaces whatever size the caller's font had, so the glyphs fit the buttons;
    // the family stays the caller's.
    glyphs.setPixelSize(m_glyphHeight);
    glyphs.setWeight(QFont::Medium);
    const int number = m_charsetNumber < 0 ? 0 : m_charsetNumber;
    const int codePage = platform::CodePageOfCharset(number);
    for (int i = 0; i < Rules::kCharButtons; ++i) {
        const int code = m_offset + i;
        QToolButton* button = m_buttons[i];
        button->setFont(glyphs);
        const bool lead = Rules::IsLeadByte(codePage, code);
        button->setText(lead ? QString()
                             : QString::fromStdString(platform::CharsetToUtf8(std::string(1, static_cast<char>(code)),
                                                                              number)));
        button->setToolTip(Rules::CutTooltip(QString::fromStdString(FormatResString(810, {code}))));
    }
    m_switch->setText(m_offset == 128 ? QStringLiteral("\u25C0") : QStringLiteral("\u25B6"));
    // Qt has already toggled the checkable button when a click arrives, and OnCommand can also be
    // called directly, so the state is set again from m_offset.
    m_switch->setChecked(m_offset == 128);
    // text numbers: 811, 812
    m_switch->setToolTip(Rules::CutTooltip(ResText(Rules::SwitchTooltip(m_offset))));
    UpdateEnabling();
}

void CKeyBarFrame::OnCommand(int command)
{
    // The QPointer clears itself when the edit is destroyed, so this also covers a target deleted
    // since the buttons were last enabled.
    if (!m_target)
        return;
    if (command == Rules::kSwitchCommand) {
        m_offset = Rules::ToggleOffset(m_offset);
        Render();
        return;
    }
    // The code typed has to be the one Render drew, m_offset plus the index: command 1005 at
    // offset 128 belongs to the button showing code 133.
    if (command >= Rules::kFirstCharCommand && command < Rules::kFirstCharCommand + Rules::kCharButtons)
        TypeCode(Rules::CharCode(command, m_offset));
}

void CKeyBarFrame::TypeCode(int code)
{
    switch (Rules::ActionOfCode(code)) {
    case Rules::KeyAction::Type: {
        const int number = m_charsetNumber < 0 ? 0 : m_charsetNumber;
        m_target->insertPlainText(
            QString::fromStdString(platform::CharsetToUtf8(std::string(1, static_cast<char>(code)), number)));
        break;
    }
    case Rules::KeyAction::Backspace: {
        // textCursor returns a copy, so it is set back after the deletion. If text is selected,
        // deletePreviousChar removes the selection and not one character more.
        QTextCursor cursor = m_target->textCursor();
        cursor.deletePreviousChar();
        m_target->setTextCursor(cursor);
        break;
    }
    case Rules::KeyAction::LineBreak:
        m_target->insertPlainText(QStringLiteral("\n"));
        break;
    case Rules::KeyAction::Nothing:
        break;
    }
}

// Fills row by row, with the switch as the last cell. For 16 columns of 27 by 26 buttons, index 17
// goes to (27, 26) and the switch, index 128, to (0, 208).
void CKeyBarFrame::WrapButtons(int columns)
{
    int index = 0;
    for (QToolButton* button : m_buttons) {
        button->move((index % columns) * m_buttonWidth, (index / columns) * m_buttonHeight);
        ++index;
    }
    m_switch->move((index % columns) * m_buttonWidth, (index / columns) * m_buttonHeight);
    const Rules::GridSize grid = Rules::WrappedSize(columns, m_buttonWidth, m_buttonHeight);
    // The resize of a visible bar calls resizeEvent before it returns; the flag keeps that call
    // from wrapping the buttons again.
    m_fitting = true;
    resize(grid.width, grid.height);
    m_fitting = false;
}

void CKeyBarFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_fitting)
        return;
    // A drag of the bottom edge changes the height alone: the rows follow it.
    const bool heightOnly = event->oldSize().isValid() && event->oldSize().width() == width();
    // The first event has no valid old size and so goes by the width, as does a drag of a corner
    // that changes both sizes.
    WrapButtons(heightOnly ? Rules::ColumnsForHeight(height(), m_buttonHeight)
                           : Rules::ColumnsForWidth(width(), m_buttonWidth));
}

void CKeyBarFrame::closeEvent(QCloseEvent* event)
{
    const platform::Profile profile = CVantrelApp::CurrentProfile();
    // x() and y() count the window frame in, as move() does in the constructor, so the bar does
    // not drift from one opening to the next.
    profile.WriteProfileInt(Rules::kSection, Rules::kXEntry, x());
    profile.WriteProfileInt(Rules::kSection, Rules::kYEntry, y());
    // The bar still exists while closed() is handled; WA_DeleteOnClose takes effect only after the
    // close event.
    emit closed();
    QWidget::closeEvent(event);
}
