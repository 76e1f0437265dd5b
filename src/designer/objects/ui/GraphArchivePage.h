#pragma once

#include <string>

#include "designer/objects/ui/CurveSheetPage.h"

class CGraphBlock;
class CGraphBlockPage;
class CNumberSpinField;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The storage page of the curve archive sheet: the archive's date/time format, option
// bit 2 and, for archive blocks on panels that store archives in files, the storage,
// folder, file name and number of files. Changes go into the current block at once; the
// file count when the page is left.
class CGraphArchivePage : public CCurveSheetPage {
    Q_OBJECT

public:
    CGraphArchivePage(CGraphBlockPage& blocks, QWidget* parent = nullptr);

    bool OnKillActive() override;

    std::string m_strFileName;
    int m_nOption = 0;
    std::string m_strFolder;
    int m_nStorage = 0;
    int m_nFileCount = 1;

    // Handlers, for the window and for tests.
    void StorageChange(int storage);
    void OptionChange(int option);

protected:
    void OnInitDialog() override;
    void OnActivated() override;

private:
    void DateChosen();
    void PathChange();
    void ShowMembers();
    void UpdateEnabled();
    bool StoresFiles() const;

    CNumberSpinField* m_fileCount;
    QComboBox* m_dateFormats;
    QLineEdit* m_fileNameEdit;
    QLineEdit* m_folderEdit;
    QComboBox* m_storage;
    QRadioButton* m_options[2];
    QLabel* m_storageLabel;
    QLabel* m_fileLabels[4];
    CGraphBlockPage& m_blocks;
    CGraphBlock* m_pBlock = nullptr;
    bool m_bArchive = false;
    bool m_bShowing = false;
};
