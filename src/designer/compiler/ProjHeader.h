#pragma once

#include <array>
#include <cstdint>

#include "designer/compiler/SectionPlace.h"
#include "designer/compiler/SlotDef.h"
#include "designer/model/FileHeader.h"

class CCompileContext;

namespace platform {
class Archive;
}

// The 528-byte head of the compiled project file: the panel settings the runtime needs at
// start, the channel table, the sizing maxima and the place of every section. Written
// field by field, so the 32-bit fields at odd offsets need no packing.
class CProjHeader {
public:
    static constexpr size_t kSize = 528;
    static constexpr size_t kSlotCount = 4;
    static constexpr size_t kTagTableCount = 9;
    static constexpr uint16_t kNoMask = 65000;
    static constexpr uint16_t kNone = 0xFFFF;

    // The project settings into the fields, then the channel table; problems go into the
    // context's log. The panel and the catalogues come from the model context.
    void FillFromProject(CCompileContext& context);
    // The channel table from the project's PLC connections (at most four entries).
    void FillSlotTable(CCompileContext& context);
    // The five maxima of the run, copied in just before the final write.
    void TakeMaxima(const CCompileContext& context);

    void Serialize(platform::Archive& archive) const;

    CFileHeader m_fileHead;
    uint8_t m_errorBackColor = 0;
    std::array<uint8_t, 7> m_errorColors{};
    uint8_t m_systemColorA = 0;
    uint8_t m_systemColorB = 0;
    uint8_t m_systemFont = 0;
    uint8_t m_systemFontValueA = 1;
    uint8_t m_systemFontValueB = 1;
    uint8_t m_touchTimeA = 5;
    uint8_t m_touchBeep = 0;
    uint8_t m_touchTimeB = 5;
    uint16_t m_screenWidth = 0;
    uint16_t m_screenHeight = 0;
    std::array<uint8_t, 3> m_frameColorsA{};
    std::array<uint8_t, 3> m_frameColorsB{};
    uint8_t m_errorDisplayOption = 0;
    uint16_t m_startMask = 0;
    std::array<uint8_t, 3> m_keyColors{};
    uint32_t m_maxMaskDynObjects = 0;
    uint32_t m_maxFormEntries = 0;
    uint32_t m_maxMaskCurves = 0;
    uint32_t m_maxListEntries = 0;
    uint32_t m_maxMaskCurveData = 0;
    uint16_t m_maxUsers = 0;
    uint16_t m_loginMask = kNoMask;
    uint16_t m_passwordBlock = kNone;
    uint16_t m_passwordTag = kNone;
    uint8_t m_passwordTagKind = 0;
    uint8_t m_passwordFlags = 0;
    SectionPlace m_levelSignalRefs;
    SectionPlace m_recipes;
    SectionPlace m_curveBlocks;
    SectionPlace m_curveTags;
    uint16_t m_totalCurves = 0;
    uint8_t m_channelCount = 0;
    std::array<CSlotDef, kSlotCount> m_slots;
    SectionPlace m_fontFiles;
    SectionPlace m_nameTable;
    SectionPlace m_projectName;
    std::array<SectionPlace, kTagTableCount> m_tagTables;
    SectionPlace m_messageTexts;
    // Message lists 0 to 15 by their number; the file keeps 0 to 8, 15, then 9 to 14.
    std::array<SectionPlace, 16> m_messageLists;
    SectionPlace m_trueTypeFonts;
    uint16_t m_languageCount = 0;
    uint16_t m_fontCount = 0;
    uint32_t m_languageFontMapOffset = 0;
    uint32_t m_languageFontTableOffset = 0;
    uint32_t m_signalRecordOffset = 0;

private:
    void FillColors(CCompileContext& context);
    void FillSystemFont(CCompileContext& context);
    void FillMasks(CCompileContext& context);
    void FillPasswordFields(CCompileContext& context);
};
