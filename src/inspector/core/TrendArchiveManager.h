#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CRuntimeFile;

// What the curve diagram objects learn of their blocks' rings. Installed by the objects'
// part; without one nothing is told.
class CTrendViewSink {
public:
    virtual ~CTrendViewSink() = default;
    // A sample was added to the ring of the block (index among the blocks).
    virtual void NoteNewSample(int block) = 0;
    // The block started or stopped: its views begin again.
    virtual void NoteRestart(int block) = 0;
    // The block's ring was replaced (an archive file was loaded).
    virtual void RebindBlockViews(int block) = 0;
};

// The curve archives of the loaded project: graph blocks sampling tags into rings in
// memory, periodically and between start and stop conditions, and, for blocks in enhanced
// mode with a storage kind, their current file on disk and the numbered archive text files
// it is closed into. Whether a block records and the number of its last archive file
// survive a restart in the retentive parameter area.
class CTrendArchiveManager {
public:
    static constexpr uint16_t kBlockFunctionBase = 2304;
    static constexpr size_t kBlockRecordSize = 64;
    static constexpr size_t kTagRefSize = 4;
    static constexpr size_t kTagNameSize = 18;
    static constexpr size_t kMaxFolderText = 256;
    static constexpr uint32_t kStateParamBase = 794;
    // Blocks from this number on keep their state in memory only.
    static constexpr uint16_t kRetentiveBlocks = 100;
    static constexpr uint32_t kFileHeaderSize = 52;
    // The most memory one block's ring may take; a larger block gets no ring.
    static constexpr uint64_t kMaxRingBytes = 64ull << 20;
    // The longest line an archive text file may hold.
    static constexpr uint32_t kMaxLineLength = 64u << 10;
    static constexpr uint8_t kGap = 255;

    enum ModeFlag : uint8_t {
        kEnhanced = 0x02,
        kClearAtStart = 0x04,
        kStartCondition = 0x10,
        kStopCondition = 0x20,
    };
    enum Storage : uint8_t { kNoFiles = 0, kBelowData = 1, kFolderAlone = 2, kBelowDataListed = 3 };
    enum ArchiveCode : uint16_t {
        kLoadArchive = 3084,
        kExportArchive = 3085,
        kDeleteArchive = 3091,
        kSaveRing = 3093,
    };

    struct SGraphCondition {
        int32_t constant = 0;
        uint16_t tag = 0xFFFF;
        uint8_t type = 0;
        uint8_t comparison = 0;
    };

    // A graph block definition as the project file holds it (64 bytes), with the folder
    // text and the tag names it points to.
    struct COneGrBlock {
        uint16_t number = 0;
        uint8_t tagCount = 0;
        uint8_t flags = 0;
        uint32_t capacity = 0;
        uint32_t period = 0;
        uint32_t tagPosition = 0;
        uint8_t maskFlags = 0;
        uint8_t storage = 0;
        std::array<uint16_t, 4> masks{};  // of 3085, 3084, 3091, 3093
        uint16_t maxFiles = 0;
        uint16_t dateFormat = 0;
        SGraphCondition start;
        SGraphCondition stop;
        uint32_t stopCount = 0;
        uint32_t folderPosition = 0;
        uint32_t namesPosition = 0;
        // Read at load from the positions above.
        std::string folderText;
        std::vector<std::string> tagNames;

        static COneGrBlock Parse(const uint8_t* record);
        bool IsEnhanced() const { return (flags & kEnhanced) != 0; }
        // Storage kinds 1 and 2 keep a current file.
        bool HasCurrentFile() const { return IsEnhanced() && (storage == kBelowData || storage == kFolderAlone); }
        uint32_t RecordSize() const { return 4 + 4u * tagCount; }
    };

    struct COneGraphTag {
        uint16_t index = 0xFFFF;
        uint8_t type = 0;
    };

    struct GraphSample {
        uint32_t time = 0;
        uint32_t* values = nullptr;
    };

    struct GraphBlockState {
        int32_t writeIndex = 0;
        uint32_t count = 0;
        uint32_t seconds = 0;
        uint32_t total = 0;
        int32_t stopCountdown = 0;
        int32_t fileRecordIndex = 0;
        uint32_t startTime = 0;
        uint32_t lastSampleTime = 0;
        uint8_t stateByte = 0;  // bit 0 recording, bits 1..7 the last archive file number
        // The ring holds at least the sample of a start or of a loaded file.
        bool holdsSamples = false;
        // Enhanced mode: capacity entries on one block of capacity × tag count values.
        std::vector<GraphSample> samples;
        std::vector<uint32_t> values;
        // Plain mode: tag count rows of capacity bytes, 0..200 or a gap.
        std::vector<uint8_t> plain;

        bool Recording() const { return (stateByte & 1) != 0; }
        uint8_t FileNumber() const { return static_cast<uint8_t>(stateByte >> 1); }
        bool HasBuffer() const { return !samples.empty() || !plain.empty(); }
    };

    // The 52-byte head of a current file.
    struct SCurrentFileHeader {
        std::string projectName;
        uint32_t compileStamp = 0;
        uint32_t recordIndex = 0;
        uint32_t startTime = 0;
    };

    // What the manager needs of the other runtime objects.
    struct SHooks {
        std::function<uint32_t(int type, uint16_t index)> getValue;
        // The pseudo tag (104, code), which also sets the function's state bit.
        std::function<void(uint16_t code, bool on)> setStateTag;
        // The state bit alone, at set-up.
        std::function<void(uint16_t code, bool on)> setStateBit;
        std::function<bool(int type, uint16_t index)> isInChangeList;
        // The raw value widened by the tag's format, size and sign; false without a
        // definition.
        std::function<bool(int type, uint16_t index, uint32_t raw, int64_t& value)> convertRaw;
        // The tag's value and limits widened alike (limit tags applied); false without a
        // definition.
        std::function<bool(int type, uint16_t index, int64_t& value, int64_t& lower, int64_t& upper)> limits;
        // The text of the archive file for a raw value.
        std::function<std::string(int type, uint16_t index, uint32_t raw)> formatValue;
        // The raw value of a text read back (the initial value for an empty one).
        std::function<uint32_t(int type, uint16_t index, const std::string& text)> parseValue;
        // Registers (true) or unregisters the cyclic read of the PLC message of the tag's
        // definition; nothing for a tag without one.
        std::function<void(int type, uint16_t index, bool add)> pollTag;
        std::function<bool(uint32_t offset, uint8_t& byte)> readParam;
        std::function<bool(uint32_t offset, uint8_t byte)> writeParam;
        // Seconds of the runtime clock on the panel's time scale.
        std::function<uint32_t()> now;
        // The project's date/time format text of the index ("" when missing).
        std::function<std::string(uint16_t index)> dateTimeFormat;
        // The list popup of archive files (list kind 5 load, 6 delete) for the block of
        // the index; false when the list did not load.
        std::function<bool(uint16_t kind, int index)> openArchiveList;
        // The text keyboard for an export name of at most that many characters.
        std::function<void(int maxLength)> askExportName;
        // Changes to the confirmation mask of a function, the code and block index kept
        // for its apply key.
        std::function<void(uint16_t mask, uint16_t code, int index)> showFunctionMask;
    };

    void SetHooks(SHooks hooks) { m_hooks = std::move(hooks); }
    SHooks& Hooks() { return m_hooks; }
    void SetViewSink(CTrendViewSink* sink) { m_views = sink; }
    // The project name (the file's title, at most 8 characters) and compile stamp that
    // current files carry; the base folder (with "/") the paths start from.
    void SetProjectIdentity(std::string name, uint32_t compileStamp);
    void SetBaseFolder(std::string folder) { m_baseFolder = std::move(folder); }
    void SetObjectSlotCount(uint16_t count) { m_objectSlotCount = count; }

    bool LoadDefinitions(CRuntimeFile& file, uint16_t tagCount, uint32_t tagOffset, uint16_t blockCount,
                         uint32_t blockOffset);
    bool IsReady() const { return !m_blocks.empty() && !m_states.empty(); }
    bool InitRuntime();
    void StartRecordedBlocks();
    void SampleSeconds(uint32_t seconds);
    void CheckConditions();
    void SwitchBlockRecording(uint16_t code, bool stop);
    bool IsBlockConditionMet(int which, uint16_t code) const;

    // Archive functions of the system functions, by block number.
    void ShowArchiveList(uint16_t number);
    void ShowArchiveDeleteList(uint16_t number);
    void AskExportName(uint16_t number);
    void RunArchiveFunction3093(uint16_t number);
    // The list popup confirmed with its return key: list kind 5 loads, 6 deletes the file
    // of the selected row (its name).
    void ConfirmListSelection(uint16_t kind, int index, const std::string& selectedName);
    // The text entry of a function key with an archive code ended (the block number).
    void RunSelectedFunction(uint16_t code, uint16_t number, const std::string& enteredText);
    // Changes to the function's confirmation mask when the block has one; false otherwise.
    bool ShowFunctionMask(uint16_t code, int index);
    // Runs the function on the block of the index; false when it failed or was refused.
    bool ApplyArchiveFunction(uint16_t code, int index, const std::string& enteredText);
    // The fitting archive files of the block: their names and the offsets of their first
    // sample lines, in the folder's order.
    struct SArchiveRow {
        std::string name;
        uint32_t dataOffset = 0;
    };
    std::vector<SArchiveRow> FillArchiveFileList(int index);

    // Files.
    std::string BuildArchivePath(int block, bool numbered, bool createFolders, int fileNumber);
    std::string ArchiveFolder(int block);
    bool CurrentFileExists(int block);
    bool CreateCurrentFile(int block, GraphBlockState& state, uint32_t startTime);
    bool AppendCurrentRecord(int block, GraphBlockState& state);
    bool CloseCurrentFile(int block, GraphBlockState& state, const std::string& exportPath);
    void DeleteCurrentFile(int block);
    bool SaveRingAsFile(uint16_t number);
    bool ExportToNamedFile(uint16_t number, const std::string& folder, const std::string& name);
    bool LoadArchiveFile(uint16_t number, const std::string& folder, const SArchiveRow& row);
    uint32_t CheckArchiveFile(int block, const std::string& path);
    // The head lines 1 to 9 and the column titles.
    std::string FormatArchiveHeader(int block, const std::string& path, uint32_t startTime, uint32_t firstTime,
                                    uint32_t stopTime);
    std::string FormatColumnTitles(int block);
    std::string WriteSampleLine(int block, uint32_t time, const uint32_t* values);
    // The consumed length, or -1 without the label or its newline.
    static int ReadHeaderValue(std::string& text, std::string& value, const std::string& label);
    static bool IsSafeArchiveName(const std::string& name);

    // What the tests and the curve diagrams read.
    int FindBlock(uint16_t number) const;
    int BlockCount() const { return static_cast<int>(m_blocks.size()); }
    const COneGrBlock& Block(int block) const { return m_blocks[static_cast<size_t>(block)]; }
    const GraphBlockState& State(int block) const { return m_states[static_cast<size_t>(block)]; }
    GraphBlockState& State(int block) { return m_states[static_cast<size_t>(block)]; }
    COneGraphTag GetTagRef(int block, int k) const;
    uint16_t ObjectSlotCount() const { return m_objectSlotCount; }

    // Ring arithmetic on the capacity of a block.
    static int32_t NextIndex(int32_t i, uint32_t capacity);
    static int32_t PrevIndex(int32_t i, uint32_t capacity);
    static int32_t IndexBack(int32_t i, int32_t k, uint32_t capacity);
    static uint32_t RingCount(int32_t i, int32_t j, uint32_t capacity);

private:
    bool AllocateBuffer(int block, GraphBlockState& state);
    void RestoreBlockState(int block, GraphBlockState& state);
    void WriteStateByte(int block);
    void SetConditionPolling(int block, bool recording);
    void PollStartCondition(int block);
    void StartBlocksWhoseConditionHolds();
    void SetTagPolling(int block, bool recording);
    bool EvaluateCondition(const SGraphCondition& condition) const;
    void ResetRing(GraphBlockState& state);
    void AdvanceRing(int block, GraphBlockState& state);
    void TakeSample(int block, GraphBlockState& state, bool continuing);
    void AppendGap(int block, GraphBlockState& state);
    uint8_t ScaleToPercent(const COneGraphTag& tag) const;
    uint8_t NextFileNumber(int block) const;
    bool ReadCurrentHeader(CRuntimeFile& file, SCurrentFileHeader& header) const;
    bool ExportCurrentFile(const std::string& path, int block, const SCurrentFileHeader& header, uint32_t firstTime,
                           uint32_t stopTime);
    bool CopyCurrentFileAsText(CRuntimeFile& current, std::string& text, const SCurrentFileHeader& header, int block);
    std::string WriteRingAsText(const GraphBlockState& state, int block);
    size_t ParseSampleLine(int block, GraphBlockState& state, const std::string& line, int64_t offset);
    std::string FolderTextPath(int block) const;
    void NoteNewSample(int block);
    void NoteRestart(int block);

    std::vector<COneGrBlock> m_blocks;
    std::vector<GraphBlockState> m_states;
    std::vector<COneGraphTag> m_tagRefs;
    uint32_t m_tagSectionOffset = 0;
    uint16_t m_objectSlotCount = 0;
    std::string m_projectName;
    uint32_t m_compileStamp = 0;
    std::string m_baseFolder;
    SHooks m_hooks;
    CTrendViewSink* m_views = nullptr;
};

// One of the runtime objects: the manager of the loaded project, null until the loader
// creates it.
class CTrendArchiveHolder {
public:
    ~CTrendArchiveHolder() { DeleteManager(); }
    bool CreateManager(CRuntimeFile& file, uint16_t tagCount, uint32_t tagOffset, uint16_t blockCount,
                       uint32_t blockOffset);
    void DeleteManager();
    CTrendArchiveManager* Manager() const { return m_manager; }

private:
    CTrendArchiveManager* m_manager = nullptr;
};
