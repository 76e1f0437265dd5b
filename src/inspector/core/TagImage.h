#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CRuntimeFile;

// The display parameters of a tag's selected unit set.
struct STagDisplayParams {
    int32_t factor = 1;
    int32_t divisor = 1;
    int32_t offset = 0;
    int mode = 0;  // 0 none, 1 offset after the factor, 2 offset before the factor
    int decimals = 0;
    int16_t unitText = 0;
    int digits = 0;
};

// The four limits of a tag as raw values.
struct STagLimits {
    uint32_t minimum = 0;
    uint32_t second = 0;
    uint32_t first = 1;
    uint32_t maximum = 1;
};

// What a value object shows of its tag: the display value, the raw value and the raw limits.
struct SEntryValues {
    int64_t display = 0;
    int64_t raw = 0;
    uint32_t first = 0;
    uint32_t second = 0;
    uint32_t maximum = 0;
    uint32_t minimum = 0;
};

// The numeric entry of a value-entry object, in display units while it runs.
struct SValueEntry {
    int64_t value = 0;
    int64_t minimum = 0;
    int64_t maximum = 0;
    int32_t factor = 1;
    int32_t divisor = 1;
    int32_t offset = 0;
    uint8_t mode = 0;
    uint8_t decimals = 0;
    uint8_t format = 0;
    int8_t counter = -1;  // fraction digits typed; -1 no decimal point yet
    uint8_t keyboardKind = 0;
    uint8_t type = 0;
    uint16_t index = 0xFFFF;
};

// The runtime's memory of all tag values: the nine definition tables of the compiled
// project, one value array per tag type, a status byte per tag, the change list that drives
// redraws and the deferred list of changes that may not be drawn yet.
class CTagImage {
public:
    static constexpr int kErrorBit = 3;
    static constexpr int kTextVariable = 102;
    static constexpr int kStateBit = 104;
    static constexpr int kRecipeChanged = 200;
    static constexpr uint16_t kNoTag = 0xFFFF;
    static constexpr int kListSize = 512;
    static constexpr int kTextVariableSize = 128;
    static constexpr size_t kMessageSetSize = 8192;

    // What the tag image tells or asks the runtime objects that are built on it.
    struct SHooks {
        std::function<bool(uint16_t code)> getStateBit;
        std::function<void(uint16_t code, bool on)> setStateBit;
        std::function<void(uint16_t index, uint8_t state)> errorBitChanged;  // and the alarm list redraws
        std::function<void(uint8_t messageType, uint16_t messageNumber)> queueWrite;
        std::function<void(int hertz, int milliseconds)> beep;
    };
    // The PLC layer's side of the full synchronisation: the channels (bit c) below the count
    // that carry a message and those of them that read it at start-up (false when the
    // project has no such message), and one synchronous read or write.
    struct SPlcHooks {
        std::function<bool(uint8_t messageType, uint16_t messageNumber, int channelCount, uint8_t& carried,
                           uint8_t& readAtStart)>
            messageChannels;
        std::function<bool(uint8_t messageType, uint16_t messageNumber)> readMessage;
        std::function<bool(int channel, uint8_t messageType, uint16_t messageNumber)> writeMessage;
    };

    CTagImage();

    bool LoadDefinitions(CRuntimeFile& file, const uint8_t* projectHeader);
    void BuildStatusIndex();
    void InitValues();
    void FreeDefinitions();
    void FreeValues();
    void SetHooks(SHooks hooks) { m_hooks = std::move(hooks); }
    const SHooks& Hooks() const { return m_hooks; }
    void SetPlcHooks(SPlcHooks hooks) { m_plcHooks = std::move(hooks); }
    const SPlcHooks& PlcHooks() const { return m_plcHooks; }

    uint32_t GetValue(int type, uint16_t index) const;
    // True when the value was really changed (and so noted in the change list).
    bool SetValue(int type, uint16_t index, uint32_t value);
    void SetErrorBitRaw(uint16_t index, uint8_t state);
    const uint8_t* GetTagDef(int type, uint16_t index);
    uint8_t* CurrentText() const { return m_currentText; }
    uint16_t GetTagCount(int type) const;
    // The count of type-3 definitions, which GetTagCount leaves out.
    uint16_t GetErrorBitCount() const { return m_tables[kErrorBit].count; }
    static bool IsSecondTypeOfPair(int type) { return type == 2 || type == 5 || type == 7 || type == 9; }

    uint32_t GetStatusIndex(int type, uint16_t index) const;
    bool TestStatusBit(int type, uint16_t index) const;
    void SetStatusBit(int type, uint16_t index, bool on);
    void SetChangeFlag(int type, uint16_t index, uint8_t flag);
    uint8_t TakeChangeFlag(int type, uint16_t index);

    uint32_t GetInitialValue(int type) const;
    void GetValueFormat(int type, int& format, int& size) const;
    STagLimits GetLimits(int type) const;
    bool GetLimitTags(int type, std::array<uint16_t, 4>& tags) const;
    STagDisplayParams GetDisplayParams(int type, bool useSnapshot) const;
    static bool IsSignedFormat(int format, int size);
    static int64_t WidenValue(uint32_t raw, int format, int size, bool isSigned);
    bool ConvertRawValue(int type, uint16_t index, uint32_t raw, int64_t& value, int& format, int& size,
                         bool normalise);
    int64_t ParseValue(int type, uint16_t index, const std::string& text);

    // The unit set chosen for each unit group 1..10 (0 set 0, otherwise set 1), and the copy
    // of that table taken for printing.
    void SelectUnitSet(int group, uint8_t set);
    void TakeUnitSnapshot() { m_unitSnapshot = m_unitSelection; }

    void NoteChange(int type, uint16_t index, bool keep);
    bool IsInChangeList(int type, uint16_t index) const;
    bool HasChanges(int n) const { return m_changeCount >= n; }
    void CompactChangeList();
    void DeferChange(int type, uint16_t index);
    void FlushDeferredChanges();
    uint16_t ChangeCount() const { return m_changeCount; }
    uint16_t DeferredCount() const { return m_deferredCount; }
    bool Overflowed() const { return m_overflow; }
    void ClearOverflow() { m_overflow = false; }

    void BeginValueEntry(int type, uint16_t index, uint8_t keyboardKind, SValueEntry& entry);
    // A key of the entry, the value then limited to the entry's own limits or to those given.
    void ApplyEntryKey(int key, SValueEntry& entry, bool& firstKey);
    void ApplyEntryKey(int key, SValueEntry& entry, bool& firstKey, int64_t minimum, int64_t maximum);
    bool StoreEnteredValue(int type, uint16_t index, const SValueEntry& entry);
    int64_t EntryRawValue(const SValueEntry& entry) const;
    int64_t DisplayValue(int type, uint16_t index, uint32_t raw);
    // For the object whose entry runs (entry given) its entered value; for the others the
    // tag's value, or the value frozen for printing at the object's position.
    SEntryValues GetEntryValue(const SValueEntry* entry, bool useSnapshot, int position, int type, uint16_t index);

    // The full synchronisation of the messages of a tag type of the panel's writes (1, 4, 6,
    // 8): each message is read from the channels that read it at start-up and written to
    // the others; with writeAll it is written to every channel. False at the first transfer
    // that fails.
    bool SyncMessagesOfType(int channelCount, bool writeAll, int tagType);
    // Sets bit n of the read or write set (8192 bytes each) for every message n that a tag of
    // the type names, by what each channel carrying it does at start-up; the scan ends at a
    // message the project lacks. The message type of the last definition that names one.
    uint8_t MarkMessagesOfType(int channelCount, int tagType, std::vector<uint8_t>& readSet,
                               std::vector<uint8_t>& writeSet) const;

    // The values of the mask's objects frozen for printing: three per object (own tag and the
    // two condition tags); the time/date object keeps the clock's seconds.
    bool CacheObjectValues(const std::vector<uint8_t>& records, int objectCount, uint32_t clockSeconds);
    uint32_t GetObjectValue(int selector, int position, bool useCache, int type, uint16_t index) const;

private:
    struct SChange {
        uint16_t index = 0;
        uint8_t type = 0;
        uint8_t flags = 0;
    };
    struct STable {
        uint16_t count = 0;
        std::vector<uint8_t> records;
        const uint8_t* cursor = nullptr;
    };

    const STable* Table(int type) const;
    const uint8_t* Cursor(int type) const;
    uint32_t LimitField(int type, const uint8_t* record, int field) const;
    bool StoreByte(std::vector<uint8_t>& values, int type, uint16_t index, uint8_t value);
    void Beep() const;
    void Limit(SValueEntry& entry, int64_t minimum, int64_t maximum) const;

    std::array<uint32_t, 10> m_statusStart{};
    uint32_t m_statusTotal = 0;
    std::vector<uint8_t> m_status;
    uint16_t m_changeCount = 0;
    uint16_t m_deferredCount = 0;
    std::array<std::vector<uint8_t>, 2> m_changeFlags;
    std::array<std::vector<uint8_t>, 6> m_byteValues;  // types 1 to 5
    std::vector<std::array<uint8_t, kTextVariableSize>> m_texts;
    std::array<std::vector<uint16_t>, 2> m_wordValues;   // types 6, 7
    std::array<std::vector<uint32_t>, 2> m_dwordValues;  // types 8, 9
    std::array<STable, 10> m_tables;                     // types 1 to 9
    uint16_t m_textVariableCount = 0;
    uint8_t* m_currentText = nullptr;
    std::vector<SChange> m_changes;
    std::vector<SChange> m_deferred;
    bool m_overflow = false;
    std::array<uint8_t, 11> m_unitSelection{};
    std::array<uint8_t, 11> m_unitSnapshot{};
    std::vector<std::array<uint32_t, 3>> m_objectCache;
    SHooks m_hooks;
    SPlcHooks m_plcHooks;
};
