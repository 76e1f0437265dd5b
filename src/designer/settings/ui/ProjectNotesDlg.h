#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// Edits the free text kept with the project (the notes of its project information) on a
// working copy. OK stores the copy; the project is marked modified only when the text
// changed, so opening and closing the dialog leaves the project as it was.
class CProjectNotesDlg : public QDialog {
    Q_OBJECT
public:
    CProjectNotesDlg(std::string& notes, std::function<void()> markModified, QWidget* parent = nullptr);

    void accept() override;

    QPlainTextEdit* NotesEdit() const { return m_edit; }

private:
    std::string& m_notes;
    std::function<void()> m_markModified;
    QPlainTextEdit* m_edit = nullptr;
    // The notes as the field showed them first.
    QString m_shown;
};
