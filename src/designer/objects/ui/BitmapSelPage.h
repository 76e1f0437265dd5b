#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "designer/app/ui/CategorySelDlg.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"

class CFilterEdit;
class CPaletteColorButton;
class CPreviewStatic;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

// The bitmap page of the object sheets: the picture of each state of an object in bitmap
// mode, chosen from the ".bmp" files of the project's image folder, with a background
// colour and a picture flag per state. It works on the states the general page owns, so
// its changes reach the record only through the general page's OK.
class CBitmapSelPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CBitmapSelPage(QWidget* parent = nullptr);
    ~CBitmapSelPage() override;

    // Before the page is shown: the states, the current index, the state labels, the option
    // value (not 0: no picture flag) and the index-mode integer (1: the state is chosen by
    // number) or nullptr.
    void SetStates(StateList* states, int* currentState, QStringList labels, int option, int* indexMode);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override { CloseCategoryDlg(); }
    void OnCancel() override { CloseCategoryDlg(); }

    // The state attribute dialog closed itself: the button is released and the dialog
    // forgotten.
    void OnCategoryDlgClosed();

    // Handlers: the file list, the no-picture button, the state choice, the background
    // check box and colour, the picture flag, the category button.
    void OnFileChosen();
    void OnNoPicture();
    void OnStateChosen(int index);
    void OnStateNumberTyped();
    void OnBackgroundBox();
    void OnBackgroundColor();
    void OnPictureFlag();
    void OnCategories();
    // Imports pictures chosen in the file dialog into the image folder; the current state
    // takes the last one.
    void OnImport();
    // Imports the file selected in the list again under the state's name, which converts
    // it in place to the project palette.
    void OnReimport();
    // Starts the bitmap tool of the settings on the state's picture.
    void OnBitmapTool();
    // The designer became active again: pictures the bitmap tool saved appear.
    void OnApplicationActive();
    // The chosen files of an import, in order; replaces the file dialog (tests).
    void SetImportChooser(std::function<std::vector<std::string>()> choose) { m_chooseImports = std::move(choose); }

    // The ".bmp" files of the project's image folder, listed again.
    void ListPictures();
    // The project's image folder, ending with "/".
    static std::string ImageFolder();

    CStateVfObject* CurrentState() const { return m_pState; }
    QListWidget* FileList() const { return m_fileList; }
    QComboBox* StateCombo() const { return m_stateCombo; }
    CFilterEdit* StateNumber() const { return m_stateNumber; }
    QCheckBox* BackgroundBox() const { return m_backgroundBox; }
    QCheckBox* PictureFlagBox() const { return m_pictureFlag; }
    CPaletteColorButton* BackgroundButton() const { return m_backgroundButton; }
    QPushButton* CategoryButton() const { return m_categories; }
    QPushButton* ImportButton() const { return m_import; }
    QPushButton* ReimportButton() const { return m_reimport; }
    QPushButton* NoPictureButton() const { return m_noPicture; }
    QPushButton* ToolButton() const { return m_tool; }
    QLabel* SizeLabel() const { return m_sizeLabel; }
    CPreviewStatic* Preview() const { return m_preview; }
    CCategorySelDlg* CategoryDlg() const { return m_categoryDlg; }

protected:
    void BuildControls();
    void ShowState();
    void SelectStateFile();
    // The picture's size; with store the state takes the picture's size and time.
    void ShowPictureInfo(bool store);
    void UpdatePreview();
    void CloseCategoryDlg();
    void ImportFile(const std::string& source);
    void ShowListedName(bool store);
    std::vector<std::string> ChooseImports();
    bool IndexMode() const { return m_pIndexMode && *m_pIndexMode == 1; }
    int StateCount() const { return m_pStates ? static_cast<int>(m_pStates->size()) : 0; }

    StateList* m_pStates = nullptr;
    int* m_pCurrent = nullptr;
    int m_nOwnCurrent = 0;
    QStringList m_labels;
    CStateVfObject* m_pState = nullptr;
    int m_nOption = 0;
    int* m_pIndexMode = nullptr;
    // Cleared while the page writes the state number.
    int m_nEditGuard = 1;
    std::vector<std::string> m_pictures;
    QPointer<CCategorySelDlg> m_categoryDlg;
    std::function<std::vector<std::string>()> m_chooseImports;

    CFilterEdit* m_stateNumber = nullptr;
    QSpinBox* m_stateSpin = nullptr;
    QComboBox* m_stateCombo = nullptr;
    QListWidget* m_fileList = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_reimport = nullptr;
    QPushButton* m_noPicture = nullptr;
    QPushButton* m_tool = nullptr;
    QPushButton* m_categories = nullptr;
    QCheckBox* m_backgroundBox = nullptr;
    QLabel* m_backgroundLabel = nullptr;
    CPaletteColorButton* m_backgroundButton = nullptr;
    QCheckBox* m_pictureFlag = nullptr;
    QLabel* m_sizeLabel = nullptr;
    CPreviewStatic* m_preview = nullptr;
};
