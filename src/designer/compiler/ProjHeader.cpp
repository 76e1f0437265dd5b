/*
 * Fills the header of the compiled project file from the project settings and writes it as one
 * fixed layout. FillFromProject takes colours, font, screen size, masks, password data and PLC
 * channels, and logs problems to the context while it goes on filling. TakeMaxima adds the
 * counters that the compile gathers in the context. The file head and the section places are not
 * set by either of them, so they must be in place before Serialize, which writes whatever the
 * fields hold at that time.
 */
#include "designer/compiler/ProjHeader.h"

#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/FontIndex.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"

namespace {

constexpr int kPasswordBlockType = 13;
constexpr uint16_t kHeaderConstant = 512;

// Keeps the low eight bits: 300 becomes 44 and -1 becomes 255.
uint8_t Byte(int32_t value)
{
    return static_cast<uint8_t>(value);
}

void WriteZeros(platform::Archive& archive, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        archive.WriteU8(0);
}

// A place takes six bytes. Counts above 65535 are written as 65535 instead of wrapping round to a
// small number.
void WritePlace(platform::Archive& archive, const SectionPlace& place)
{
    archive.WriteU16(static_cast<uint16_t>(std::min<uint32_t>(place.m_count, 0xFFFF)));
    archive.WriteU32(place.m_offset);
}

void WriteBytes(platform::Archive& archive, const auto& bytes)
{
    for (uint8_t value : bytes)
        archive.WriteU8(value);
}

// The channel flags: the two catalogue options, the connection's system-port flag and
// the interface generation in the high nibble.
uint8_t ChannelFlags(const COnePlc& plc, const COneLink& link)
{
    uint32_t flags = 0;
    if (plc.m_slotOption1 == 1)
        flags |= 0x1;
    if (plc.m_slotOption2 == 1)
        flags |= 0x2;
    if ((link.m_flags & 0x1) != 0)
        flags |= 0x4;
    // The integer division drops the last two digits: a generation of 400 gives 4 and so 0x40, or
    // 0x44 with the system-port flag. Bit 3 stays zero.
    flags |= static_cast<uint32_t>(plc.m_interfaceGeneration / 100) << 4;
    return static_cast<uint8_t>(flags);
}

// The parameter numbers of the slot do not follow those of the link: the link's m_param1 goes to
// m_param4, and the slot's m_param1 is the first station. Match them by this list, not by name.
void FillSlot(CSlotDef& slot, const COnePlc& plc, const COneLink& link)
{
    slot.m_driverValue = Byte(plc.m_interface);
    slot.m_protocolCode = Byte(plc.m_protocolCode);
    slot.m_plcValueC = Byte(plc.m_protocolValue);
    slot.m_connectionValue = Byte(link.m_baudId);
    slot.m_param3 = Byte(link.m_mode);
    slot.m_param1 = Byte(link.m_stationA);
    slot.m_param4 = Byte(link.m_param1);
    slot.m_param5 = Byte(link.m_param2);
    slot.m_channelFlags = ChannelFlags(plc, link);
    slot.m_param2 = Byte(link.m_stationB);
    // An empty name is stored for a PLC without a driver file, even if its m_driverFile holds
    // text.
    slot.m_driverFile = plc.HasDriverFile() ? plc.m_driverFile : std::string();
}

}  // namespace

void CProjHeader::FillFromProject(CCompileContext& context)
{
    const CProjInfo& info = context.Project().m_projInfo;
    FillColors(context);
    FillSystemFont(context);
    m_touchTimeA = Byte(info.m_touchValue1);
    m_touchBeep = Byte(info.m_touchChoice);
    m_touchTimeB = Byte(info.m_touchValue2);
    // Without a current panel the screen size keeps the values it had.
    if (const COnePanel* panel = GetModelContext().GetCurrentPanel()) {
        int width = 0;
        int height = 0;
        panel->GetPanelResolution(&width, &height, info.m_resolutionWidth, info.m_resolutionHeight);
        m_screenWidth = static_cast<uint16_t>(width);
        m_screenHeight = static_cast<uint16_t>(height);
    }
    m_errorDisplayOption = (info.m_errorFlags & 0x1) != 0 ? 1 : 0;
    FillMasks(context);
    FillPasswordFields(context);
    FillSlotTable(context);
}

void CProjHeader::FillColors(CCompileContext& context)
{
    const CProjInfo& info = context.Project().m_projInfo;
    m_errorBackColor = Byte(info.m_errorBackColor);
    // Colours and their values alternate, and the fourth colour has no value after it. The order
    // is that of the bytes in the file.
    m_errorColors = {Byte(info.m_errorColor1), Byte(info.m_errorValue1), Byte(info.m_errorColor2),
                     Byte(info.m_errorValue2),  Byte(info.m_errorColor3), Byte(info.m_errorValue3),
                     Byte(info.m_errorColor4)};
    // The five keyboard colours are split: 0 and 1 go to the system colours, 2 to 4 to the key
    // colours. The six system colours fill the two frame sets, 0 to 2 and 3 to 5.
    m_systemColorA = Byte(info.m_keyboardColors[0]);
    m_systemColorB = Byte(info.m_keyboardColors[1]);
    for (size_t i = 0; i < 3; ++i) {
        m_frameColorsA[i] = Byte(info.m_systemColors[i]);
        m_frameColorsB[i] = Byte(info.m_systemColors[i + 3]);
        m_keyColors[i] = Byte(info.m_keyboardColors[i + 2]);
    }
}

void CProjHeader::FillSystemFont(CCompileContext& context)
{
    const CProjInfo& info = context.Project().m_projInfo;
    const COneFont* font = nullptr;
    // The index refers to the context's font list, so it is valid only with the fonts of the same
    // compile. When no font comes back, the two attribute values stay as they were.
    m_systemFont = static_cast<uint8_t>(GetFontIndex(info.m_keyboardFont, info.m_keyboardFontSize,
                                                     GetModelContext().GetEditLanguage(), context.m_fonts, &font));
    if (font) {
        m_systemFontValueA = font->m_attribute1;
        m_systemFontValueB = font->m_attribute2;
    }
}

void CProjHeader::FillMasks(CCompileContext& context)
{
    const CProjectData& project = context.Project();
    std::string name;
    // The start mask is set as an id and is checked by id. If no mask has it, error 436 is logged
    // and m_startMask keeps its value.
    if (project.GetMaskNameById(&name, project.m_projInfo.m_startMask))
        m_startMask = static_cast<uint16_t>(project.m_projInfo.m_startMask);
    else
        context.CompileLogLine(LoadResString(436), CCompileContext::kError);
    int index = -1;
    // The login mask is set as a mask number, but the header stores the mask's id, hence the way
    // through the index. A number without a mask is passed over without a log line.
    if (project.GetMaskNameByNumber(&name, project.m_projInfo.m_passwordSettings.m_maskNumber, &index) && index >= 0)
        m_loginMask = project.m_masks[static_cast<size_t>(index)]->m_maskId;
}

// Bits of m_passwordFlags are only added and never cleared here, so a header filled a second time
// keeps bits from the first.
void CProjHeader::FillPasswordFields(CCompileContext& context)
{
    const CProjectData& project = context.Project();
    const CPwdDef& settings = project.m_projInfo.m_passwordSettings;
    m_maxUsers = static_cast<uint16_t>(settings.m_userLimit);
    COneBlockInfo* block = nullptr;
    // The name must belong to a block of the password type. The header takes the block's compiled
    // index, so the indices must have been given out before this runs.
    if (!settings.m_blockName.empty() && project.FindBlockByName(settings.m_blockName, kPasswordBlockType, &block) >= 0 &&
        block) {
        m_passwordBlock = block->m_compiledIndex;
        m_passwordFlags |= static_cast<uint8_t>(block->m_options & 0x1);
    }
    if (!settings.m_tagName.empty()) {
        COneTagInfo* tag = nullptr;
        m_passwordTag = context.CheckTagReference(0, CCompileContext::kUsagePassword, settings.m_tagName, &tag, nullptr,
                                                  &m_passwordTagKind);
        // 64-bit values, so that the limits of a double word tag can be compared without overflow.
        const auto levels = static_cast<int64_t>(project.m_projInfo.m_levels.size());
        int64_t maximum = 0;
        int64_t minimum = 0;
        if (tag)
            tag->GetTypeRange(maximum, minimum);
        // The tag must be able to hold the number of levels: with a maximum of 127, 127 levels
        // pass and 128 log error 487. The tag stays in the header in both cases.
        if (tag && levels > maximum)
            context.CompileLogLine(FormatResString(487, {settings.m_tagName, static_cast<int>(levels)}),
                                   CCompileContext::kError);
        // An unknown tag gets kind 0, whatever the check left in the field.
        if (!tag)
            m_passwordTagKind = 0;
    }
    if (settings.m_mode != 1)
        m_passwordFlags |= 0x2;
    if ((settings.m_flags & CPwdDef::kFlagDigitsOnly) != 0)
        m_passwordFlags |= 0x4;
    // The panel reads this bit as "user names are numbers": the designer's short names are
    // the digit names, its 12-character names are free text.
    if ((settings.m_flags & CPwdDef::kFlagLongNames) == 0)
        m_passwordFlags |= 0x8;
}

void CProjHeader::FillSlotTable(CCompileContext& context)
{
    const auto& links = context.Project().m_projInfo.m_links;
    int systemPorts = 0;
    int slots = 0;
    // Called for its checks, which get the context; the two counts it returns are not used further
    // on.
    CheckPanelPortLimits(links, &systemPorts, &slots, &context, true);
    // Links beyond the slot table are not compiled, and the loop below relies on this bound when
    // it indexes m_slots.
    m_channelCount = static_cast<uint8_t>(std::min(links.size(), kSlotCount));
    const CPlcSetup* setup = GetModelContext().GetPlcSetup();
    const COnePanel* panel = GetModelContext().GetCurrentPanel();
    uint8_t comdrvIndex = 0;
    uint8_t otherIndex = 0;
    for (size_t i = 0; i < m_channelCount; ++i) {
        const COneLink& link = *links[i];
        const COnePlc* plc = setup ? setup->FindPlcById(link.m_plcId, static_cast<int>(i), &context) : nullptr;
        // The slot keeps its initial values but is still counted in m_channelCount, so the later
        // links keep their positions. No interface index is used up.
        if (!plc)
            continue;
        FillSlot(m_slots[i], *plc, link);
        const bool comdrv = (link.m_flags & 0x1) != 0 || plc->IsComdrvInterface() != 0;
        // The two groups are numbered separately, each from 0: COMDRV, other, COMDRV gives 0, 0,
        // 1. A system-port link counts as COMDRV whatever its PLC says.
        m_slots[i].m_interfaceIndex = comdrv ? comdrvIndex++ : otherIndex++;
        if (comdrv && plc->CheckComdrvLinkOption(panel) == 0)
            context.CompileLogLine(FormatResString(983, {static_cast<int>(i), plc->m_name}), CCompileContext::kError);
    }
}

// Copies the counters as they stand, so it has to run after everything that raises them; later
// changes in the context do not reach the header.
void CProjHeader::TakeMaxima(const CCompileContext& context)
{
    m_maxMaskDynObjects = context.m_maxMaskDynObjects;
    m_maxFormEntries = context.m_maxFormEntries;
    m_maxMaskCurves = context.m_maxMaskCurves;
    m_maxListEntries = context.m_maxListEntries;
    m_maxMaskCurveData = context.m_maxMaskCurveData;
    m_totalCurves = context.m_totalCurves;
}

void CProjHeader::Serialize(platform::Archive& archive) const
{
    // The head is serialized from a copy, which leaves m_fileHead unchanged in this const method.
    CFileHeader head = m_fileHead;
    head.Serialize(archive);
    archive.WriteU32(0);
    archive.WriteU16(static_cast<uint16_t>(CFileHeader::kSize));
    // The runs of zeros here and below hold places in the layout. Changing a length moves every
    // field after it.
    WriteZeros(archive, 10);
    archive.WriteU8(m_errorBackColor);
    WriteBytes(archive, m_errorColors);
    WriteBytes(archive, std::array{m_systemColorA, m_systemColorB, m_systemFont, m_systemFontValueA,
                                   m_systemFontValueB, m_touchTimeA, m_touchBeep, m_touchTimeB});
    archive.WriteU16(m_screenWidth);
    archive.WriteU16(m_screenHeight);
    WriteZeros(archive, 4);
    WriteBytes(archive, m_frameColorsA);
    WriteBytes(archive, m_frameColorsB);
    archive.WriteU8(m_errorDisplayOption);
    archive.WriteU8(0);
    archive.WriteU16(m_startMask);
    archive.WriteU16(kHeaderConstant);
    WriteZeros(archive, 12);
    WriteBytes(archive, m_keyColors);
    WriteZeros(archive, 3);
    for (uint32_t maximum : {m_maxMaskDynObjects, m_maxFormEntries, m_maxMaskCurves, m_maxListEntries,
                             m_maxMaskCurveData})
        archive.WriteU32(maximum);
    WriteZeros(archive, 12);
    for (uint16_t word : {m_maxUsers, m_loginMask, m_passwordBlock, m_passwordTag})
        archive.WriteU16(word);
    archive.WriteU8(m_passwordTagKind);
    archive.WriteU8(m_passwordFlags);
    WriteZeros(archive, 6);
    for (const SectionPlace* place : {&m_levelSignalRefs, &m_recipes, &m_curveBlocks, &m_curveTags})
        WritePlace(archive, *place);
    // The total of curves stands here as a 16-bit word, apart from the five 32-bit maxima above.
    archive.WriteU16(m_totalCurves);
    WriteZeros(archive, 14);
    archive.WriteU8(m_channelCount);
    archive.WriteU8(0);
    // All slots are written, used or not, so the table has the same size for any number of
    // channels.
    for (const CSlotDef& slot : m_slots)
        slot.Serialize(archive);
    WriteZeros(archive, 8);
    WritePlace(archive, m_fontFiles);
    WriteZeros(archive, 10);
    WritePlace(archive, m_nameTable);
    WritePlace(archive, m_projectName);
    WriteZeros(archive, 4);
    for (const SectionPlace& place : m_tagTables)
        WritePlace(archive, place);
    WriteZeros(archive, 8);
    WritePlace(archive, m_messageTexts);
    // The message lists are not in index order: 0 to 8 come first, then 15, then six zero bytes,
    // as many as one place takes, and then 9 to 14. A single loop over the array would put lists 9
    // to 15 in the wrong places.
    for (size_t list = 0; list <= 8; ++list)
        WritePlace(archive, m_messageLists[list]);
    WritePlace(archive, m_messageLists[15]);
    WriteZeros(archive, 6);
    for (size_t list = 9; list <= 14; ++list)
        WritePlace(archive, m_messageLists[list]);
    WritePlace(archive, m_trueTypeFonts);
    archive.WriteU16(m_languageCount);
    archive.WriteU16(m_fontCount);
    for (uint32_t offset : {m_languageFontMapOffset, m_languageFontTableOffset, m_signalRecordOffset})
        archive.WriteU32(offset);
    WriteZeros(archive, 16);
}
