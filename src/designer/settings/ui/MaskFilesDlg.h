#pragma once

#include <functional>

#include <QDialog>
#include <QString>

class CVantrelApp;
class QListWidget;
class QPushButton;

// The mask files of the project: the project's masks, the mask files of the project folder
// that are not masks of it, and buttons that add files as masks, take masks out of the
// project (their files stay) and import a mask file from any folder.
class CMaskFilesDlg : public QDialog {
    Q_OBJECT
public:
    // Asks for the file to import and for its mask name in the project folder (a path);
    // false when either was cancelled.
    using ImportChooser = std::function<bool(const QString& projectDir, QString* source, QString* target)>;

    explicit CMaskFilesDlg(CVantrelApp& app, QWidget* parent = nullptr);

    // The file dialogs the import asks in; tests put their own.
    void SetImportChooser(ImportChooser chooser) { m_chooseImport = std::move(chooser); }

    void OnAdd();
    void OnRemove();
    void OnImport();

    QListWidget* MaskList() const { return m_masks; }
    QListWidget* FileList() const { return m_files; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* ImportButton() const { return m_import; }

private:
    void Fill();
    void UpdateButtons();
    static bool ChooseWithFileDialogs(QWidget* parent, const QString& projectDir, QString* source, QString* target);

    CVantrelApp& m_app;
    ImportChooser m_chooseImport;
    QListWidget* m_masks;
    QListWidget* m_files;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_import;
};
