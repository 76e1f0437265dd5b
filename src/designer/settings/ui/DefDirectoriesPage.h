#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CVantrelApp;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The options sheet's default project folder: none, or the folder typed or browsed for,
// where the project dialogs start. No check: the folder is stored as typed.
class CDefDirectoriesPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // The folder chooser gets the start folder and gives the chosen one, "" for Cancel.
    using FolderChooser = std::function<std::string(QWidget*, const std::string&)>;

    explicit CDefDirectoriesPage(CVantrelApp& app, QWidget* parent = nullptr);

    void OnSetActive() override;
    void OnOK() override;

    void SetFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }
    QLineEdit* FolderField() const { return m_folder; }
    QPushButton* BrowseButton() const { return m_browse; }
    QRadioButton* NoFolderRadio() const { return m_none; }
    QRadioButton* UseFolderRadio() const { return m_use; }

private:
    void OnInitDialog();
    void UpdateEnabled();
    void OnNoFolder();
    void OnBrowse();

    CVantrelApp& m_app;
    bool m_bInitialised = false;
    FolderChooser m_chooser;
    QRadioButton* m_none;
    QRadioButton* m_use;
    QLineEdit* m_folder;
    QPushButton* m_browse;
};
