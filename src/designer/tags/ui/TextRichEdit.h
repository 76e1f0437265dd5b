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
    // storedSize: the profile's character size (see TextRows::RichEditTwips).
    CTextRichEdit(const CFuncs& funcs, int storedSize, QWidget* parent = nullptr);

    // Replaces the content by the text shown in its character set; not undoable.
    void SetLanguageText(const std::string& text, int charset, bool focus);
    // The content as bytes of the current character set; a character the set cannot hold
    // becomes "?" and sets *replaced.
    std::string GetAllText(bool* replaced = nullptr) const;

    int HeightTwips() const { return m_twips; }
    int Charset() const { return m_charset; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    const CFuncs& m_funcs;
    int m_twips;
    int m_charset = 0;
};
