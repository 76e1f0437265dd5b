#pragma once

#include <array>
#include <cstdint>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class CPaletteColorButton;
class CVantrelApp;
class QComboBox;
class QLabel;

// The options sheet's default colours and font of new objects: six RGB colours (the
// foreground and background of the states 0, 1 and 2, the foregrounds also the bar colours
// of a new bargraph) and the default font slot and size. They are the designer's own
// settings; without an open project the page shows them and cannot change them.
class CDefColorsPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CDefColorsPage(CVantrelApp& app, QWidget* parent = nullptr);

    void OnSetActive() override;
    void OnOK() override;

    // Buttons in the stored order: state 0 foreground, background, state 1 ..., state 2 ...
    CPaletteColorButton* ColorButton(int index) const { return m_buttons[static_cast<size_t>(index)]; }
    QComboBox* FontList() const { return m_fontList; }
    QComboBox* SizeList() const { return m_sizeList; }
    void OnColorButton(int index);

private:
    void OnInitDialog();
    void OnFontChosen(int index);
    void OnSizeChosen(int index);
    void FillSizes(int slot, int language);

    CVantrelApp& m_app;
    bool m_bInitialised = false;
    std::array<CPaletteColorButton*, 6> m_buttons{};
    std::array<uint32_t, 6> m_colors{};
    std::array<QLabel*, 7> m_labels{};
    QComboBox* m_fontList;
    QComboBox* m_sizeList;
    int m_nFontStyle = 0;
    int m_nFontSize = 12;
};
