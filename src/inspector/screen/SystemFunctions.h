#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/ObjectKinds.h"

struct CRuntimeClock;

// One request to run a function code: from a function key (its two parameter blocks,
// value 0) or from the PLC (value and one parameter word).
struct SFunctionRequest {
    static constexpr size_t kBlockSize = 24;

    uint16_t code = 0;
    bool fromPlc = false;
    uint32_t value = 0;
    std::array<uint8_t, kBlockSize> block1{};
    std::array<uint8_t, kBlockSize> block2{};

    // The first 16-bit word of each block: the main parameter and the count.
    uint16_t FirstWord() const;
    uint16_t SecondBlockWord() const;
};

// One entry of the history of visited masks: the mask and the entry conditions it was
// reached with.
struct SMaskHistoryEntry {
    uint16_t mask = 65000;
    uint16_t indexA = 0xFFFF;
    uint16_t indexB = 0xFFFF;
    uint8_t typeA = 0;
    uint8_t typeB = 0;
    uint8_t flags = 0;
};

// Runs the panel's function codes from function keys and PLC requests, keeps one state
// bit per code (seen by the other parts as the tag type 104), draws the function keys and
// the system information page, and keeps the ring of visited masks for the previous-mask
// function.
class CSystemFunctions {
public:
    static constexpr uint16_t kNoMask = 65000;
    static constexpr size_t kRingSize = 128;
    static constexpr uint16_t kNone = 0xFFFF;

    CSystemFunctions();
    CSystemFunctions(const CSystemFunctions&) = delete;
    CSystemFunctions& operator=(const CSystemFunctions&) = delete;

    void Execute(const SFunctionRequest& request);
    // The PLC's function request: code, value, argument bit and second value.
    void ExecutePlcFunction(uint16_t code, uint16_t value, bool argument, uint16_t secondValue);
    static bool IsPlcFunctionAllowed(uint16_t code);
    // A touch on a function key of the current mask (the record's bytes from its start).
    void OnFunctionKey(const SObjectView& key);
    void DrawFunctionKey(const SObjectDraw& draw);
    bool IsFunctionActive(const SObjectView& key) const;

    // The raw state bits; everything else changes them through the tag image.
    void SetStateBit(uint16_t code);
    void ClearStateBit(uint16_t code);
    bool IsStateBitSet(uint16_t code) const;

    // The mask history.
    void RecordMaskChange(bool back, uint8_t flags, int typeA, uint16_t indexA, int typeB, uint16_t indexB);
    SMaskHistoryEntry GetPreviousMask() const;
    void ResetMaskStates();
    // Once per cycle: the mask on screen into the current entry.
    void StoreCurrentMask(uint16_t mask);
    uint8_t RingIndex() const { return m_ringIndex; }
    const SMaskHistoryEntry& RingEntry(size_t index) const { return m_ring[index % kRingSize]; }

    // The text keyboard opened for a function key was confirmed.
    void ContinueAfterTextEntry();
    // The label and value text of a system value code; false for codes without a value.
    bool GetSystemValue(uint16_t code, std::string& label, std::string& value) const;
    void ShowSystemInfoPage();
    void DrawSystemInfoPage(const PanelRect& inner) const;
    // Inside the information window: (10, 80, 630, 400) on a display of at least
    // 640 x 480, else the whole page, 4 pixels in.
    static PanelRect SystemInfoInnerRect();
    // System message 1 with the code in decimal and hexadecimal.
    static void ReportUnsupported(uint16_t code);

    // The date and time setting of codes 144..149: the limits of the entry, the entered
    // value into the runtime clock (and the panel time), and the clock kept in range.
    static void GetDateTimeLimits(uint16_t code, int32_t& minimum, int32_t& maximum);
    int32_t LoadDateTimeIntoEntry(uint16_t code) const;
    void SetDateFromEntry(int64_t value, uint16_t code);
    void SetTimeFromEntry(int64_t value, uint16_t code);
    static void ClampRuntimeClock(CRuntimeClock& clock);

    uint16_t CurrentCode() const { return m_currentCode; }
    uint16_t FirstParameterWord() const;
    void SetListParameters(uint16_t first, uint16_t second);
    uint16_t ListParameterA() const { return m_listA; }
    uint16_t ListParameterB() const { return m_listB; }
    void SetPrintFormNumber(uint16_t form) { m_printForm = form; }

private:
    void SetState(uint16_t code, bool on);
    bool NewSwitchState(const SFunctionRequest& request) const;
    void RunSystemGroup(const SFunctionRequest& request);
    void RunHistoryView(const SFunctionRequest& request);
    void RunHistoryPurge(const SFunctionRequest& request);
    void RunDateFormat(const SFunctionRequest& request);
    void RunSummerTime(const SFunctionRequest& request);
    void RunSystemLanguage(uint16_t code);
    void RunFullScreen();
    void BeginDateTimeEntry(uint16_t code);
    void BeginCommandEntry();
    void OpenPopupByCode(const SFunctionRequest& request);
    void RunUserFunction(const SFunctionRequest& request);
    void SelectLanguageByCode(uint16_t code);
    void RunPrintFunction(const SFunctionRequest& request);
    void RunOnlineReportSwitch(const SFunctionRequest& request);
    void RunKeyFunction(const SFunctionRequest& request);
    void RunValueEntryKey(const SFunctionRequest& request);
    void RunUnitGroup(const SFunctionRequest& request);
    void RunChannelSwitch(uint16_t code);
    void RunArchiveBlockSwitch(const SFunctionRequest& request);
    void RunCurveFunction(const SFunctionRequest& request);
    void RunRecipeFunction(const SFunctionRequest& request);
    bool RecipeRowName(const CMaskManager& manager, uint16_t code, std::string& text) const;
    void PreviousMask();
    void ClearHistoryNewBits() const;
    void ApplyClockToPanelTime();
    void DrawFunctionKeyValue(const SObjectDraw& draw, const PanelRect& rect);
    void Refuse() const;
    bool MaskHoldsAlarmList() const;
    void PressCurrentObject();

    std::vector<uint8_t> m_bits;
    std::array<SMaskHistoryEntry, kRingSize> m_ring{};
    // The function key record being run or drawn, in the mask on screen.
    const SObjectHead* m_currentObject = nullptr;
    uint16_t m_currentCode = kNone;
    std::array<uint8_t, SFunctionRequest::kBlockSize> m_block1{};
    uint16_t m_listA = kNone;
    uint16_t m_listB = kNone;
    uint16_t m_printForm = kNone;
    uint8_t m_ringIndex = 0;
};

// The tag image reads and changes the state bits (type 104) of the process-wide system
// functions.
class CTagImage;
void ConnectTagImageToSystemFunctions(CTagImage& tagImage);
