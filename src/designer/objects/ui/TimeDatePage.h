#pragma once

#include <string>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"

class CColorSelPage;
class CFrameChoiceBox;
class CPreviewStatic;
class CVfTimeDate;
class QComboBox;

// The general page of the time/date sheet: the date/time format of the catalogue, the
// frame and a preview of the format's pattern in the look the colour page edits.
class CTimeDatePage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CTimeDatePage(CColorSelPage& colorPage);

    void Load(CVfTimeDate& record);
    int* FrameIndexPtr() { return &m_nFrameIndex; }

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;

    // The format combo's selection changed.
    void OnFormatChosen();

    QComboBox* FormatCombo() const { return m_format; }
    CFrameChoiceBox* FrameGroup() const { return m_frame; }
    CPreviewStatic* Preview() const { return m_preview; }
    const std::string& Pattern() const { return m_pattern; }

private:
    void UpdatePreview();

    CColorSelPage& m_colorPage;
    CVfTimeDate* m_pRecord = nullptr;
    int m_nFrameIndex = 0;
    std::string m_pattern;
    // The pattern the colour page shows, as it was when the page opened.
    std::string m_sample;
    std::vector<std::string> m_formatItems;
    StateList m_states;
    QStringList m_labels;
    bool m_bInitialised = false;
    // Set once the user chose a format: until then OK keeps the record's own, which the
    // catalogue may not list.
    bool m_bFormatChosen = false;

    QComboBox* m_format = nullptr;
    CFrameChoiceBox* m_frame = nullptr;
    CPreviewStatic* m_preview = nullptr;
};
