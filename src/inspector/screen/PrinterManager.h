#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "inspector/screen/MaskRecord.h"

class CSerialPrinter;
struct SAlarmRecord;

// The print functions of the panel: the alarm history report, the two online alarm reports
// that print every new alarm as it arrives, print forms, a page feed, a raw control
// sequence and the hardcopies of a mask or of the screen, all sent to the serial printer of
// the project. One job runs at a time; further requests wait as bits of the request word.
// The cycle calls ProcessRequests on its 100 ms ticks and CheckPrinterState once a second.
class CPrinterManager {
public:
    // Request bits.
    static constexpr uint16_t kFormBit = 0x0001;
    static constexpr uint16_t kTextHistoryBit = 0x0004;
    static constexpr uint16_t kText770Bit = 0x0008;
    static constexpr uint16_t kText769Bit = 0x0010;
    static constexpr uint16_t kScreenBit = 0x0100;
    static constexpr uint16_t kMaskBit = 0x0200;
    static constexpr uint16_t kGraphicHistoryBit = 0x0400;
    static constexpr uint16_t kGraphic770Bit = 0x0800;
    static constexpr uint16_t kGraphic769Bit = 0x1000;
    static constexpr uint16_t kScreenHeaderBit = 0x2000;
    static constexpr uint16_t kOnlineBits = 0x1818;
    static constexpr uint16_t kGraphicBits = 0x1F00;

    // Function codes.
    static constexpr uint16_t kHistoryReport = 768;
    static constexpr uint16_t kOnlineReport = 769;
    static constexpr uint16_t kOnlineWithSystem = 770;
    static constexpr uint16_t kPrintForm = 778;
    static constexpr uint16_t kPageFeed = 779;
    static constexpr uint16_t kControlSequence = 780;
    static constexpr uint16_t kMaskHardcopy = 781;
    static constexpr uint16_t kScreenWithHeader = 788;
    static constexpr uint16_t kScreenHardcopy = 789;

    // Kinds of report header.
    enum HeaderKind { kOffline = 0, kOnline = 1, kHistory = 2, kMaskHeader = 4 };

    // The printer fault bit, set or cleared in state word W2 of every channel.
    static void SetPrinterFault(bool on);
    // The online report's switch in retentive memory, kept over a restart.
    static void StoreOnlineSwitch(uint16_t code, bool on);

    CPrinterManager();
    ~CPrinterManager();
    CPrinterManager(const CPrinterManager&) = delete;
    CPrinterManager& operator=(const CPrinterManager&) = delete;

    // The printer definition of the compiled tree (the last APPL/*.PRV found).
    bool LoadPrinterFile();
    // First tick: tells whether the printer is ready and resumes an online report that
    // was on before the restart.
    int Init();

    int RequestPrint(uint16_t code, uint16_t value);
    void CancelPrint(uint16_t code, bool clearCode);
    void StartFormPrint(uint16_t form);
    void FeedPage();
    void SendHexSequence(const std::string& text);

    bool HasRequests() const { return m_requests != 0; }
    bool IsScreenHardcopyPending() const { return (m_requests & (kScreenBit | kScreenHeaderBit)) != 0; }
    bool IsMaskHardcopyPending() const { return (m_requests & kMaskBit) != 0; }
    bool IsGraphicHistoryPending() const { return (m_requests & kGraphicHistoryBit) != 0; }
    bool IsGraphicOnlinePending() const { return (m_requests & (kGraphic769Bit | kGraphic770Bit)) != 0; }
    bool IsTextHistoryPending() const { return (m_requests & kTextHistoryBit) != 0; }
    bool IsOnline769Pending() const { return (m_requests & 0x1010) != 0; }
    bool IsOnline770Pending() const { return (m_requests & 0x0808) != 0; }
    bool IsGraphicRequestPending() const { return (m_requests & kGraphicBits) != 0; }
    // The online report still has history records to print.
    bool IsOnlineBehind() const;

    bool OpenPort();
    // One step of the pending work.
    void ProcessRequests();
    // The cycle's 100 ms tick: the step when the pacing interval has passed or a graphic
    // job waits.
    void OnTick();
    // Once a second: a fault that has cleared is reported and the port closed.
    void CheckPrinterState();
    // The alarm history was rewritten: its new count, and how many records left its front.
    void SyncAlarmCount();
    void HistoryMoved(uint16_t count, uint16_t dropped);

    static const char* GetRegistryKeyName();
    bool IsPrinterConnected() const;
    bool IsPrinterReady();
    // The printer's line, for the messages.
    std::string Describe() const;
    bool IsPortOpen() const { return m_portOpen; }
    bool HasPrinterFault() const { return m_printerFault; }
    bool IsDefinitionLoaded() const { return m_definitionLoaded; }
    // Project unload.
    void FreeForms();

    CSerialPrinter& Printer() { return *m_printer; }
    uint16_t Requests() const { return m_requests; }
    uint16_t ActiveJob() const { return m_activeJob; }
    const std::string& DefinitionPath() const { return m_definitionPath; }

    // Graphic printing.
    void StartScreenHardcopy(uint16_t code, uint16_t bit);
    void StartMaskHardcopy();
    void PrintPageStep(uint16_t bit, int width);
    // The next band of the mask drawn into the print page.
    void DrawMaskBand();
    // The end of a mask hardcopy: the print mask freed and the curve diagrams of the mask
    // on screen bound again.
    void EndMaskDrawing();
    bool PrintGraphicRows(int width, uint16_t bit);
    bool RenderTextLine(const std::string& text, int width);
    void LoadPrintColours();
    bool StartGraphics();
    // The band height of a mask hardcopy for a mask of this width: 64000 pixels at most,
    // a multiple of 8 and at least 8.
    static int BandHeight(int maskWidth);
    // The pixel width of a graphic mode, raised to whole bytes of dots.
    static int GraphicWidthOf(int modeWidth) { return (modeWidth + 7) / 8 * 8; }
    bool IsPrintColour(int index) const;
    int GraphicWidth() const { return m_graphicWidth; }
    uint16_t Row() const { return m_row; }

private:
    bool PrintsAsGraphics() const;
    uint16_t BitOf(uint16_t code) const;
    void SetFunctionTag(uint16_t code, bool on);
    static void SetChannelBits(uint16_t bits, bool on);
    void ClearOnlineState();
    bool IsRunningOther(uint16_t bit) const { return m_activeJob != 0 && m_activeJob != bit; }
    void SuspendOnlineReports();
    void StepReport(uint16_t bit, uint16_t code);
    bool StartReport(uint16_t code, uint16_t bit, int16_t start);
    bool PrintReportStep(uint16_t bit, int16_t& index);
    bool PrintReportHeader(int kind);
    bool PrintStarLine();
    bool PrintAlarmLine(const SAlarmRecord& record, std::string* asText);
    bool PrintColumns(int kind, int alignment, const std::string& first, int width1, const std::string& second,
                      int width2, const std::string& third, int width3);
    static std::string PadText(const std::string& text, int width, int alignment);
    bool ReadHistoryRecord(int16_t index, SAlarmRecord& record) const;
    uint16_t HistoryCount() const;
    void EndJob(uint16_t bit, bool fault);
    void SetPrinterError();
    void ClosePort();
    // Hands the queued bytes to the line; false while some wait or after the line failed.
    bool ServiceOutput();
    void PrintFormStep();
    bool PrintFormEntry(size_t entry);
    bool LoadFormularData(uint16_t form);

    // Text output with the column kept for the line breaks.
    bool Send(int sequence);
    bool Text(const std::string& text);
    bool LineEnd();
    int LineWidth() const;

    uint16_t m_activeJob = 0;
    uint16_t m_row = 0;
    uint16_t m_page = 0;
    uint8_t m_onlineMode = 0;
    uint16_t m_requests = 0;
    uint16_t m_functionCode = 0;
    uint16_t m_hardcopyMask = 0;
    uint16_t m_lastRow = 0;
    std::string m_definitionPath;
    int16_t m_historyIndex = 0;
    int16_t m_onlineIndex = 0;
    uint16_t m_suspended = 0;
    uint16_t m_formEntry = 0;
    uint16_t m_formHeaderLines = 0;
    uint16_t m_graphicWidth = 0;
    bool m_portOpen = false;
    bool m_printerFault = false;
    bool m_definitionLoaded = false;
    std::vector<int32_t> m_formValues;
    std::array<uint8_t, 256> m_printColours{};
    std::unique_ptr<CSerialPrinter> m_printer;
    std::vector<uint8_t> m_form;
    // The mask of a mask hardcopy.
    CMaskRecord m_printMask;
    // Its curve diagrams were bound for printing.
    bool m_printMaskBound = false;
    uint16_t m_tickCounter = 0;
    int m_column = 0;
    bool m_closeWhenDrained = false;
};

// The alarm manager tells the printer of every rewrite of the history.
class CAlarmManager;
void ConnectAlarmsToPrinter(CAlarmManager& alarms);
