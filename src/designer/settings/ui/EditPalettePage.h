#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/Palette.h"

class CFilterEdit;
class CPaletteDlg;
class CPaletteGridListBox;
class QLineEdit;
class QPushButton;

// The palette sheet's second page: the working palette's entries typed or copied from a
// source palette (white, or loaded from a palette file or an 8-bit bitmap), and the
// working palette saved as a palette file of the project folder.
class CEditPalettePage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // Buttons by what they do.
    enum Button { SetEntry, SourceToWorking, WorkingToSource, AllToWorking, AllToSource, NewSource, LoadSource,
                  Save, ButtonCount };
    // The open dialog for the source palette: start folder in, chosen path out ("" Cancel).
    using SourceChooser = std::function<std::string(QWidget*, const std::string&)>;
    // The save dialog: the chosen bare name, "" for Cancel.
    using NameChooser = std::function<std::string(QWidget*)>;

    explicit CEditPalettePage(CPaletteDlg& sheet, QWidget* parent = nullptr);

    void OnSetActive() override;

    void SetSourceChooser(SourceChooser chooser) { m_sourceChooser = std::move(chooser); }
    void SetNameChooser(NameChooser chooser) { m_nameChooser = std::move(chooser); }
    QPushButton* ButtonOf(Button button) const { return m_buttons[button]; }
    CPaletteGridListBox* WorkingGrid() const { return m_working; }
    CPaletteGridListBox* SourceGrid() const { return m_source; }
    // Red, green, blue of the working entry (typed), 0 to 2.
    CFilterEdit* WorkingField(int component) const { return m_workingFields[component]; }
    QLineEdit* SourceField(int component) const { return m_sourceFields[component]; }
    QLineEdit* WorkingIndexField() const { return m_workingIndex; }
    QLineEdit* SourceIndexField() const { return m_sourceIndex; }
    const CPalette& SourcePalette() const { return m_sourcePalette; }

    void OnSetEntry();
    void OnSourceToWorking();
    void OnWorkingToSource();
    void OnAllToWorking();
    void OnAllToSource();
    void OnNewSource();
    void OnLoadSource();
    // The save button: the name dialog, then the working palette into the project folder.
    void OnSave();

private:
    void OnInitDialog();
    void ShowWorking(int index);
    void ShowSource(int index);
    void EnableSourceControls();
    void ShowSourcePalette();
    void EntriesChanged();
    bool ReadTypedColor(PaletteEntry* entry);
    bool LoadSourceFile(const std::string& path);

    CPaletteDlg& m_sheet;
    bool m_bInitialised = false;
    CPalette m_sourcePalette;
    SourceChooser m_sourceChooser;
    NameChooser m_nameChooser;
    CPaletteGridListBox* m_working;
    CPaletteGridListBox* m_source;
    QLineEdit* m_workingIndex;
    CFilterEdit* m_workingFields[3];
    QLineEdit* m_sourceIndex;
    QLineEdit* m_sourceFields[3];
    QPushButton* m_buttons[ButtonCount];
};
