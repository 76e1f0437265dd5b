#pragma once

#include <QTextEdit>
#include <string>

class CFuncs;

// Edits one text in the face and character set the catalogue gives for its character
// set, and gives back its 8-bit bytes (line breaks CR LF). Pastes bring plain text only;
// Tab moves the focus and Ctrl+Tab beeps, so a text never receives a tab.
class CTextRichEdit : public QTextEdit {
    Q_OBJECT
public:
    // The change notification of SetEventMaskBits.
    static constexpr int kChangeEvent = 0x1;

    // The character size from the profile ("RichEditCtrl"/"font Size", 11 stored when
    // missing or 0).
    explicit CTextRichEdit(const CFuncs& funcs, QWidget* parent = nullptr);
    // storedSize: the profile's character size (see TextRows::RichEditTwips).
    CTextRichEdit(const CFuncs& funcs, int storedSize, QWidget* parent = nullptr);
    // The profile's character size, storing the default when it is missing or 0.
    static int StoredSize();

    // Replaces the content by the text shown in its character set; not undoable.
    void SetLanguageText(const std::string& text, int charset, bool focus);
    // The content as bytes of the current character set; a character the set cannot hold
    // becomes "?" and sets *replaced.
    std::string GetAllText(bool* replaced = nullptr) const;

    // Sets (on) or clears the bits of the notifications sent: with kChangeEvent an edit
    // of the user emits textEdited; the control's own replacements never do.
    void SetEventMaskBits(int mask, bool on);
    int EventMask() const { return m_eventMask; }

    int HeightTwips() const { return m_twips; }
    int Charset() const { return m_charset; }

signals:
    void textEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    const CFuncs& m_funcs;
    int m_twips;
    int m_charset = 0;
    int m_eventMask = 0;
    bool m_replacing = false;
};
