#pragma once

#include <string>

#include "designer/app/MaskSettingsEntry.h"

namespace settingstest {

// A mask record of the settings for all masks as the list gives it: a 320 x 240 mask of the kind.
inline CMaskSettingsEntry Record(const std::string& name, int kind)
{
    CMaskSettingsEntry record;
    record.m_maskName = name;
    record.m_maskFlags = kind;
    record.m_width = 320;
    record.m_height = 240;
    return record;
}

}  // namespace settingstest
