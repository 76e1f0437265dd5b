#pragma once

#include <string>

// One mask's settings as the all-mask settings sheet edits them: filled from the mask's
// document, changed in place by the sheet's pages (which set the changed flag), and
// written back into the mask when the flag is set. The two selection flags belong to the
// pages; the command neither fills nor reads them.
class CMaskSettingsEntry {
public:
    static constexpr int kNoMask = 65000;
    static constexpr int kNoBackground = 0xFFFF;

    virtual ~CMaskSettingsEntry() = default;

    // The mask directory entry's name.
    std::string m_maskName;
    int m_saverOn = 0;
    int m_saverTime = 0;
    // 1 when the target mask number is not kNoMask.
    int m_targetSet = 0;
    // The target mask number's name in the mask directory; empty when it is not listed.
    std::string m_targetName;
    int m_targetMask = kNoMask;
    int m_timer2On = 0;
    int m_timer2Value = 0;
    int m_saverSelected = 0;
    // A palette index, kNoBackground for none.
    int m_backColor = kNoBackground;
    // The mask's mode flags, which the mask directory keeps as well.
    int m_maskFlags = 0;
    int m_width = 0;
    int m_height = 0;
    // The third size value and the two values kept with the size.
    int m_sizeAttribute = 1;
    int m_attribute4 = 0;
    int m_attribute5 = 0;
    int m_settingsSelected = 0;
    int m_changed = 0;
};
