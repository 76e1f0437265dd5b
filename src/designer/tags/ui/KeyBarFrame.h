#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <vector>

class QTextEdit;
class QToolButton;

// The character keyboard bar: a floating tool window with a button for each of 128
// codes of one half of the 8-bit code table, drawn in the font of the edited text's
// character set, and a button that switches halves. A click types the character into
// the target edit, which keeps the focus. It deletes itself when closed.
class CKeyBarFrame : public QWidget {
    Q_OBJECT
public:
    // Placed at the stored position (or 0, 0), sized 449 by 178, owned by the dialog.
    explicit CKeyBarFrame(QWidget* owner);

    // The window that receives the characters; none: the buttons are disabled.
    void SetTarget(QTextEdit* target);
    // Draws the buttons in the font for that Windows character set, unless skipSame is
    // set and font and set are the ones shown.
    void SetFont(const QFont& font, int charsetNumber, bool skipSame);

    // Command 1000 to 1127 types its character, 2000 switches halves.
    void OnCommand(int command);

    int Offset() const { return m_offset; }
    int RenderCount() const { return m_renders; }
    int GlyphHeight() const { return m_glyphHeight; }
    QToolButton* CharButton(int index) const { return m_buttons[index]; }
    QToolButton* SwitchButton() const { return m_switch; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildButtons();
    void Render();
    // Places the buttons in that many columns and fits the bar around them.
    void WrapButtons(int columns);
    void TypeCode(int code);
    void UpdateEnabling();

    QPointer<QTextEdit> m_target;
    QFont m_font;
    int m_charsetNumber = -1;
    bool m_hasFont = false;
    int m_offset = 128;
    int m_glyphHeight = -1;
    int m_buttonWidth = 27;
    int m_buttonHeight = 26;
    int m_renders = 0;
    // Set while the bar resizes itself around its buttons.
    bool m_fitting = false;
    std::vector<QToolButton*> m_buttons;
    QToolButton* m_switch = nullptr;
};
