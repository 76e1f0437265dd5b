#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "inspector/screen/PrinterDevice.h"

// The device name of the serial printer; its trailing blank is part of the settings key.
inline constexpr char kSerialPrinterName[] = "SerialPrinter ";

// Status codes of the serial printer besides the root's 0 and 100.
inline constexpr int kPrinterTimeout = 102;
inline constexpr int kPrinterHardware = 103;
inline constexpr int kPrinterFileNotOpened = 104;
inline constexpr int kPrinterSyntaxError = 106;

// The printer on a serial port of the PC, configured by the project's printer definition
// file: numeric settings Snn, graphic modes Rnn and byte sequences Inn (control), Gnn
// (graphics) and Pnn (graphics parameters), nn from 00 to 15.
//
// Writing never holds the cycle: bytes go to a queue that is handed to the line as far as it
// takes them now, and the rest at every later write or ServiceOutput() call. A byte the line
// has not taken within the write time-out (DSR off, or a line that stopped taking bytes)
// ends the output with "Timeout" and drops what was queued.
class CSerialPrinter : public CPrinterDevice {
public:
    CSerialPrinter(const std::string& programKey, const std::string& deviceName);
    ~CSerialPrinter() override;

    // Parses a definition file; false with the status set (104, 106) when it cannot be
    // opened or has a syntax error; the tables keep what was read before.
    bool LoadPrinterDefinition(const std::string& path);

    // Slot 1 of the root with the definition's speed, 8N1 and the DSR handshake; false with
    // status 103 "Hardware" when the port does not open.
    bool OpenAtBaud(int portNumber) override;
    bool WriteBytes(const uint8_t* bytes, std::size_t count) override;
    bool WriteByte(uint8_t byte);
    bool WriteString(const std::string& text);
    // "(name : baud, 8, 1, None)".
    std::string Describe() const override;

    // Hands queued bytes to the line as far as it takes them now; false when the output
    // failed (status 102). Called by the printing on every cycle while HasPendingOutput().
    bool ServiceOutput();
    bool HasPendingOutput() const { return !m_pending.empty(); }

    // Control sequence n (0..15): a missing or empty one is a success without a write.
    bool SendControl(int n);
    bool SendGraphicsSequence(int n);
    // G of the current graphic mode before every graphics band; G00 after it.
    bool SendGraphicsHeader();
    bool SendGraphicsEnd();

    void SetGraphicMode(int n);
    uint16_t GetGraphicMode() const { return m_graphicMode; }
    uint16_t GetGraphicWidth() const;
    // The first mode whose width is this one becomes current; mode 2 when none is.
    uint16_t SelectGraphicMode(uint16_t width);

    // P02: the palette indexes that print as dots.
    const std::vector<uint8_t>& GetPrintColours() const { return m_p[2]; }
    bool IsRowMode() const { return FirstByteIsOne(m_p[0]); }
    bool IsMonochromeRows() const { return FirstByteIsOne(m_p[1]); }
    bool HasGraphics() const { return FirstByteIsOne(m_p[3]); }

    // S00..S15 as read; 0 for any other index.
    uint32_t GetSetting(int n) const;
    bool IsConnected() const { return m_s[0] != 0; }
    bool IsNarrowLayout() const { return m_s[3] != 0; }
    uint32_t GetLineWidth() const { return m_s[4]; }
    uint32_t GetTextColumnWidth() const { return m_s[5]; }
    uint32_t GetValueColumnWidth() const { return m_s[6]; }
    uint32_t GetUnitColumnWidth() const { return m_s[7]; }
    // Ticks of 100 ms between two print steps.
    uint16_t GetPacingInterval() const { return m_pacing; }
    const std::string& GetDefinitionName() const { return m_definitionName; }
    // Control sequence n as read (empty when missing).
    const std::vector<uint8_t>& GetControlSequence(int n) const;
    uint16_t GetModeWidth(int n) const;

    bool IsDsrOn();
    // True at once when DSR is on; else polls it on the runtime's clock until ms have
    // passed (0: false at once).
    bool WaitForDsr(uint32_t ms);

    bool Connect() override { return true; }
    void InitPort() override;
    void ReadSettings() override;
    bool Close() override;

private:
    struct ModeEntry {
        uint16_t width = 0;
        uint16_t first = 0;
    };
    using Sequence = std::vector<uint8_t>;

    bool ParseLine(const std::string& line, bool& stop);
    bool StoreSequence(char section, int index, const std::string& value);
    bool SendSequence(const std::array<Sequence, 16>& table, int n);
    int SetPrinterStatus(int code);
    bool FailOutput();
    static bool FirstByteIsOne(const Sequence& sequence) { return !sequence.empty() && sequence[0] == 1; }
    std::chrono::milliseconds WriteTimeout() const;

    std::array<uint32_t, 16> m_s{};
    std::array<ModeEntry, 16> m_r{};
    std::array<Sequence, 16> m_i;
    std::array<Sequence, 16> m_g;
    std::array<Sequence, 16> m_p;
    std::string m_definitionName;
    uint16_t m_pacing = 0;
    uint16_t m_graphicMode = 0;
    // Bytes written and not yet taken by the line, and since when the first of them waits.
    std::deque<uint8_t> m_pending;
    std::optional<std::chrono::milliseconds> m_waitingSince;
};

// The project's printer definition: the first "*.PRV" of the tree's APPL folder; empty
// when the tree has none.
std::string FindPrinterDefinition();
// The project defines a serial printer: its definition reads and says one is connected.
bool IsSerialPrinterConfigured();
