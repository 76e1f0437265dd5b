#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/VfDynamicObject.h"

// Property record of an error window (object kind 19): the messages of the named PLC
// data blocks in columns, with a time column. It has no state list.
class CVfErrWindow : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfErrWindow)

    static constexpr int32_t kFormat = 1;

    // The defaults of a new error window, the font those of the application; a record
    // read from an archive starts from them too.
    CVfErrWindow();

    int Kind() const override;

    // Copies every field, the block names and the condition.
    void Assign(const CVfErrWindow& other);

    void Serialize(platform::Archive& archive) override;

    // The error window page sets 3 or 2.
    int32_t m_headStyle = 3;
    // Compiled as bits 0, 1 and 4 of the window flags.
    int32_t m_columnSwitch1 = 1;
    int32_t m_columnSwitch2 = 1;
    int32_t m_columnSwitch3 = 1;
    // Bit 2 of the window flags; with it set the date/time format is compiled.
    int32_t m_timeSwitch = 1;
    // A date/time format of the function catalogue.
    int32_t m_dateTimeFormat = 0;
    // Stored, not used.
    int32_t m_spareWord = 0;
    int32_t m_fontNumber = 0;
    int32_t m_fontSize = 0;
    // The PLC data blocks (kinds 0 to 2) whose messages the window shows.
    std::vector<std::string> m_blockNames;
};
