#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "designer/app/TextRangeImport.h"
#include "designer/model/OneText.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The modeless import range dialog: shows the texts read from an exchange file and lets
// the engineer import all of them or a range of their numbers into one text list of the
// project, with their numbers unchanged or shifted; texts that would be replaced are
// listed for confirmation first. The owner keeps the source list alive while the dialog
// exists; the dialog deletes itself when it is closed.
class CTextRangeDlg : public QDialog {
    Q_OBJECT

public:
    enum class Beep { Default, Error };

    explicit CTextRangeDlg(QWidget* owner);

    // Builds the window; it is shown by whoever filled it.
    bool Create();

    void SetFile(const std::string& path, bool richText);
    void SetLists(const TextList* source, TextList* target);
    // The edited language's name, as the language table holds it.
    void SetLanguageName(const std::string& name);
    // Sets the kind (0 standard, 1 help, 2 error texts), fills the list and the range
    // bounds, the caption (message 413) and hides the Details button for other than
    // Rich Text files. Called after the file, the lists and the language are set.
    void SetTextKind(int kind);

    // The progress windows of the two passes, the conflict question, the beeps and the
    // viewer of the Rich Text file; windows of the desktop unless replaced.
    void SetProgressFactory(TextImportProgressFactory factory) { m_makeProgress = std::move(factory); }
    void SetConflictConfirmer(TextConflictConfirmer confirm) { m_confirm = std::move(confirm); }
    void SetBeeper(std::function<void(Beep)> beep) { m_beep = std::move(beep); }
    void SetDetailsViewer(std::function<void(const std::string& path)> viewer) { m_viewer = std::move(viewer); }

    // Button 1376.
    void OnImport();

    int From() const { return m_from; }
    int To() const { return m_to; }
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

signals:
    // Texts went into the target list: the owner refreshes its list.
    void TextsImported();
    // The dialog closes; the owner lets go of it.
    void Closing();

protected:
    void reject() override;

private:
    void BuildControls();
    void OnModeChanged();
    void OnDetails();
    void UpdateEnabling();
    void ReadControls(TextRangeEntry& entry) const;
    void ShowRange();
    void ShowStatus(unsigned textId);
    void RunImport(const TextImportRange& range);
    bool ConfirmConflicts(const std::vector<const COneText*>& conflicts);
    std::unique_ptr<platform::Progress> MakeDesktopProgress(unsigned statusText);
    void ViewRichTextFile(const std::string& path);

    QWidget* m_owner;
    int m_kind = 0;
    QString m_kindName;
    std::string m_languageName;
    const TextList* m_source = nullptr;
    TextList* m_target = nullptr;
    int m_from = 1;
    int m_to = 0;
    int m_minimum = 1;
    int m_maximum = 65535;
    std::string m_path;
    bool m_richText = false;

    TextImportProgressFactory m_makeProgress;
    TextConflictConfirmer m_confirm;
    std::function<void(Beep)> m_beep;
    std::function<void(const std::string&)> m_viewer;

    QTreeWidget* m_list = nullptr;
    QRadioButton* m_allTexts = nullptr;
    QRadioButton* m_rangeTexts = nullptr;
    QLineEdit* m_fromEdit = nullptr;
    QLineEdit* m_toEdit = nullptr;
    QRadioButton* m_unchanged = nullptr;
    QRadioButton* m_shifted = nullptr;
    QLineEdit* m_offsetEdit = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QLabel* m_status = nullptr;
};
