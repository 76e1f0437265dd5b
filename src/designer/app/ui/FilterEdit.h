#pragma once

#include <functional>
#include <string>

#include <QColor>
#include <QLineEdit>

class QMimeData;

// Background colours of the edit and combo boxes: 0 white, 1 light grey (0xC0C0C0),
// 2 pale grey (0xE1E1E1), any other value white. The grey text flag 1 paints the text
// grey (0x808080), anything else black.
QColor ControlBackgroundOfMode(int colorMode);
QColor ControlTextOfFlag(int greyText);

// An edit field that takes only the characters of its input class (InputClasses.h) and
// paints its background in one of the colour modes. A typed character the class refuses
// is dropped with a beep, as are refused characters of text pasted (keyboard, context
// menu, the selection's middle click) or dropped into it: the accepted ones of a paste
// are inserted. Text the program sets is not filtered.
class CFilterEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CFilterEdit(QWidget* parent = nullptr);

    void SetInputClass(int inputClass) { m_nInputClass = inputClass; }
    int GetInputClass() const { return m_nInputClass; }
    void SetColorMode(int mode);
    int GetColorMode() const { return m_nColorMode; }
    // The grey text flag.
    void SetFlag(int value);
    int GetFlag() const { return m_nGreyText; }

    // The beep of a refused character; the desktop's beep unless replaced.
    void SetBeeper(std::function<void()> beep) { m_beep = std::move(beep); }

    // The text as 8-bit bytes of a Windows character set, as the model keeps texts; a
    // character the set cannot hold becomes "?" and sets replaced.
    std::string GetTextInCharset(int windowsCharset, bool* replaced = nullptr) const;
    // Shows 8-bit bytes of a Windows character set.
    void SetTextInCharset(const std::string& bytes, int windowsCharset);

    // Inserts the clipboard's text (or the X11 selection) as far as the class accepts it.
    void PasteFiltered(bool selection = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString Filter(const QString& text);
    void ApplyColors();

    int m_nGreyText = 0;
    int m_nColorMode = 0;
    int m_nInputClass = 0;
    std::function<void()> m_beep;
};

// A checked number field over any line edit, called from its textChanged: with the
// update guard clear it returns 0 at once; else it clears the guard while it works,
// reads the text (CheckEditNumber of EditNumber.h), gives the value (always between
// minimum and maximum), sounds the warning beep of the model context and rewrites the
// field where the check says so, sets the guard again and returns 1.
int GetEditNumber(QLineEdit* edit, int& updateGuard, int minimum, int maximum, int& value, int mode);

// Writes the value as "%d" with the guard cleared, so the change it causes is not
// checked again; gives the field the focus when asked, then selects the whole text or
// puts the caret after the last character; sets the guard again.
void SetEditNumber(QLineEdit* edit, int value, int& updateGuard, bool selectAll, bool setFocus);
