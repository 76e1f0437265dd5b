#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"
#include "designer/tags/ui/TextEditContext.h"

class CPaletteColorButton;
class CPreviewStatic;
class CVfHelpWnd;
class QButtonGroup;
class QComboBox;

// The page of the help window sheet: the frame and the font and colours in which help
// texts appear, shown on a sample.
class CHelpWndPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CHelpWndPage(TextEditContext context = TextEditContext::Application(), QWidget* parent = nullptr);
    ~CHelpWndPage() override;

    // EditObject: the record's frame and a deep copy of its state.
    void Load(CVfHelpWnd& record);

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;

    // Handlers: font slot 1008, size 1006, text colour 1155 and background colour 1154.
    void OnFontChosen(int index);
    void OnSizeChosen(int index);
    void OnColor(bool foreground);

    int* FrameChoicePtr() { return &m_nFrame; }

    CStateVfObject* State() const { return m_state.get(); }
    QComboBox* FontCombo() const { return m_font; }
    QComboBox* SizeCombo() const { return m_size; }
    QButtonGroup* FrameGroup() const { return m_frame; }
    CPaletteColorButton* ForeColorButton() const { return m_foreColor; }
    CPaletteColorButton* BackColorButton() const { return m_backColor; }
    CPreviewStatic* Preview() const { return m_preview; }

private:
    void FillFonts();
    // Fills the size combo for the state's font: the size shown, -1 when none.
    int FillSizes();
    void Refresh();
    int EditLanguage() const;

    TextEditContext m_context;
    CVfHelpWnd* m_pRecord = nullptr;
    int m_nFrame = 0;
    std::unique_ptr<CStateVfObject> m_state;
    std::vector<std::string> m_fontItems;
    std::vector<std::string> m_sizeItems;

    QComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    CPaletteColorButton* m_foreColor = nullptr;
    CPaletteColorButton* m_backColor = nullptr;
    QButtonGroup* m_frame = nullptr;
    CPreviewStatic* m_preview = nullptr;
};
