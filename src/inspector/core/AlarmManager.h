#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "inspector/core/AlarmGroups.h"
#include "inspector/core/AlarmRecord.h"
#include "inspector/core/RuntimeObjects.h"

class CAlarmListCanvas;
class CRetentiveStoreBase;
class CSramHistoryStore;

// The PLC's errors, warnings and messages: the history log of every change of an error bit
// and of the system messages that are recorded, kept in SRAM.DAT between runs, and the list
// of the errors that are still actual.
class CAlarmManager {
public:
    // In use at most; a full list reports this limit + 1.
    static constexpr uint16_t kActualLimit = 1023;
    static constexpr uint32_t kHistoryViewCapacity = 4146;
    static constexpr int kActualListFull = 2;

    // What the manager asks of the runtime around it.
    struct SHooks {
        // The type-3 definition record of the bit (12 bytes), null when there is none.
        std::function<const uint8_t*(uint16_t index)> bitDefinition;
        std::function<uint16_t()> errorBitCount;
        std::function<CRuntimeClock()> now;
        // Sets the bit's state through the tag image, which reports the change back.
        std::function<void(uint16_t index, uint8_t state)> setErrorBit;
        // Sets the bit's state in the tag image without telling anyone.
        std::function<void(uint16_t index, uint8_t state)> restoreErrorBit;
        // A new record was written: bit 5 of state word 2 of every channel.
        std::function<void()> recordWritten;
        // Bit 4 of state word 0 of every channel.
        std::function<void(bool unacknowledged)> unacknowledgedErrors;
        // The history was moved: its new count and how many records left its front.
        std::function<void(uint16_t count, uint16_t dropped)> historyMoved;
        // System messages; the default reports them.
        std::function<void(int number, const char* text, int32_t value)> report;
        // What the list object shows: system state bits (the history views), the error
        // display colours by index, the error text by its number, a record's time in the
        // object's date/time format, and the help text of a bit opened in the help window.
        std::function<bool(uint16_t code)> stateBit;
        std::function<uint8_t(int index)> colour;
        std::function<std::string(uint16_t number)> errorText;
        std::function<std::string(const SAlarmRecord& record, uint16_t format)> timeText;
        std::function<void(uint16_t helpText)> showHelp;
        // A refused operator action.
        std::function<void(int hertz, int milliseconds)> beep;
        // The wait picture over the list while the history is purged.
        std::function<void(bool shown)> waitPicture;
    };

    // Scroll commands of the list.
    enum Scroll { kLineUp = 0, kLineDown, kPageUp, kPageDown, kFirst, kLast };
    static constexpr uint16_t kErrorHistoryBit = 20;
    static constexpr uint16_t kSystemHistoryBit = 137;

    CAlarmManager(CSramHistoryStore& log, CRetentiveStoreBase& params);

    void SetHooks(SHooks hooks);
    const SHooks& Hooks() const { return m_hooks; }
    void SetAcknowledgeActive(bool on) { m_acknowledgeActive = on; }
    // The groups of the attached alarm list object; none detaches it.
    void AttachGroups(std::optional<SAlarmGroups> groups);
    // The alarm list object of the mask shown (its compiled record; null for a mask without
    // one): its groups filter the lists, and its views start anew. A record too short for
    // the groups it announces attaches nothing.
    void AttachListObject(const uint8_t* record, size_t size);
    bool HasListObject() const { return !m_object.empty(); }
    const std::vector<uint8_t>& ListObject() const { return m_object; }

    void OnErrorBitChange(uint16_t index, uint8_t state);
    // False when nothing was written (no such bit, or the log refused the record).
    bool AppendHistory(uint8_t kind, uint16_t messageNumber, uint16_t index, uint8_t state);
    void AddActualEntry(uint8_t kind, uint16_t messageNumber, uint16_t index, uint8_t state);
    void RemoveActualEntry(size_t position);
    void RebuildActualList(bool filtered);
    void BuildHistoryList(bool filtered);

    bool LoadCounters();
    bool SaveCounters();
    bool AreCountersValid() const;
    bool IsHistoryCountInvalid() const;
    bool ClearHistory();
    bool CompactHistory();
    bool ResetHistory();
    void RefreshPlcErrorFlag(bool fromActualList);

    // Where the list object draws; not owned, null draws nothing.
    void SetCanvas(CAlarmListCanvas* canvas) { m_canvas = canvas; }
    // Draws the attached object: in full on the mask's first draw, and during its cyclic
    // update only when the redraw flag is set.
    void DrawAlarmList(bool firstDraw);
    // Draws the alarm list object of a mask that is not shown (a mask hardcopy) in full with
    // the lists of the moment; the attached object, its view and its redraw flag stay.
    void DrawOtherAlarmList(const uint8_t* record, size_t size);
    void ScrollList(int command);
    void AcknowledgeSelected();
    void ShowSelectedHelp();
    // A touch on a line of the list selects that entry and acknowledges it.
    void TouchList(int x, int y);
    // While set, drawing keeps the selection instead of following the newest entry.
    void SetKeepPosition(bool on) { m_keepPosition = on; }
    int SelectedLine() const { return View().selected; }
    int FirstShownLine() const { return View().first; }
    int VisibleLines() const { return m_visibleLines; }
    int LineHeight() const { return m_lineHeight; }
    // The entries of the view in use (actual list, error history or system messages).
    std::vector<const SAlarmRecord*> ViewEntries() const;
    // The list is drawn again at the next cyclic update of the mask.
    void SetRedrawFlag(bool on) { m_redraw = on; }
    bool IsRedrawFlagSet() const { return m_redraw; }
    // Acknowledges every listed error that may be acknowledged, or only those of the
    // object's groups.
    void AcknowledgeAll(bool onlyShown);
    // Drops the finished errors from the visible history: of the object's groups (filtered)
    // or of all; in the system message mode the system messages instead.
    static constexpr int kPurgeSystemMessages = 24;
    bool PurgeHistory(bool filtered, int mode);

    uint16_t WriteCounter() const { return m_write; }
    uint16_t ReadCounter() const { return m_read; }
    const std::vector<SAlarmRecord>& ActualList() const { return m_actual; }
    const std::vector<SAlarmRecord>& HistoryList() const { return m_history; }

private:
    struct SViewPosition {
        int first = 0;
        int selected = 0;
    };
    struct SColumn {
        int x1 = 0;
        int x2 = -1;
    };
    enum class ViewKind { Actual, ErrorHistory, SystemHistory };

    ViewKind CurrentView() const;
    SViewPosition& View() { return CurrentView() == ViewKind::Actual ? m_actualView : m_historyView; }
    const SViewPosition& View() const
    {
        return CurrentView() == ViewKind::Actual ? m_actualView : m_historyView;
    }
    void LayOut();
    void DrawLine(int line, const std::vector<const SAlarmRecord*>& entries);
    void DrawCell(const SColumn& column, int top, const std::string& text, uint8_t colour);
    std::string CellText(int column, const SAlarmRecord& record, const uint8_t* def) const;
    uint8_t TextColour(const SAlarmRecord& record) const;
    uint8_t Colour(int index) const;
    void ErrorBeep() const;
    int16_t ObjectCoordinate(size_t at) const;
    uint8_t ObjectByte(size_t at) const { return at < m_object.size() ? m_object[at] : 0; }
    // Per error bit, from the visible history read newest first.
    struct SBitScan {
        bool seen = false;
        bool hasPrevious = false;
        uint8_t newest = 0;
        uint8_t previous = 0;
    };

    bool PurgeVisibleHistory(bool filtered, int mode);
    void ApplyErrorBitChange(const uint8_t* def, uint16_t index, uint8_t state);
    std::vector<SAlarmRecord> ReadVisibleRecords();
    std::vector<bool> ChooseKept(const std::vector<SAlarmRecord>& records, bool filtered, int mode) const;
    std::vector<SBitScan> ScanBits(const std::vector<SAlarmRecord>& records) const;
    bool IsStillShown(const SAlarmRecord& newest, const SBitScan& scan) const;
    static bool IsUnacknowledged(const SBitScan& scan);
    // The state an acknowledgement sets, 0 when the entry may not be acknowledged.
    uint8_t AcknowledgedState(const SAlarmRecord& entry) const;
    bool PassesGroups(uint8_t kind, uint16_t messageNumber) const;
    bool WriteRecords(uint32_t first, const std::vector<SAlarmRecord>& records);
    void AppendHistoryView(const SAlarmRecord& record);
    std::optional<size_t> FindActual(uint16_t index) const;
    SAlarmRecord MakeRecord(uint8_t kind, uint16_t messageNumber, uint16_t index, uint8_t state) const;
    void Report(int number, int32_t value);

    CSramHistoryStore& m_log;
    CRetentiveStoreBase& m_params;
    SHooks m_hooks;
    std::optional<SAlarmGroups> m_groups;
    std::vector<uint8_t> m_object;
    CAlarmListCanvas* m_canvas = nullptr;
    // State, number, date/time and text columns.
    SColumn m_columns[4];
    bool m_drawn = false;
    bool m_keepPosition = false;
    int m_lineHeight = 1;
    int m_visibleLines = 1;
    SViewPosition m_actualView;
    SViewPosition m_historyView;
    bool m_acknowledgeActive = false;
    bool m_redraw = false;
    // A failing log write reports a system message that is itself recorded: that nested
    // record is shown but never logged.
    bool m_writing = false;
    uint16_t m_write = 0;
    uint16_t m_read = 0;
    std::vector<SAlarmRecord> m_actual;
    std::vector<SAlarmRecord> m_history;
};
