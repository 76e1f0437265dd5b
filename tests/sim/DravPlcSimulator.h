#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/PlcFaults.h"
#include "support/PtyPeer.h"

namespace sim {

// The two variable areas of a DRAV controller.
enum class DravArea { P, M };

// What a line the controller received asked for.
enum class DravLineKind { Handshake, Card, Read, Write, Terminal, Bad };

// One line as the controller received it: the text between the start of the line and CR,
// and whether an LF opened it.
struct DravLine {
    DravLineKind kind = DravLineKind::Bad;
    std::string text;
    bool openedByLf = false;
};

// The controller's side of a DRAV line on a pseudo-terminal, written from the protocol
// description: lines of ASCII text ended by CR, the handshake (an empty line, CAN, SUB),
// the card selection of a multi-card controller ("@" and the card in hexadecimal, "@@" for
// card 15), reads of variable ranges ("P1..3" answered by one decimal number and CR per
// variable), writes of one variable ("M7=65535" answered by LF) and terminal commands.
// BEL answers whatever the controller cannot do. Every card holds its own P and M
// variables, numbered 0 to 65535. It runs on its own thread from construction to
// destruction; the PC side opens Slave().
class DravPlcSimulator {
public:
    DravPlcSimulator();
    ~DravPlcSimulator();
    DravPlcSimulator(const DravPlcSimulator&) = delete;
    DravPlcSimulator& operator=(const DravPlcSimulator&) = delete;

    const std::string& Slave() const { return m_peer.Slave(); }
    test::PlcFaults& Faults() { return m_faults; }

    void SetValue(DravArea area, unsigned number, std::uint16_t value, unsigned card = 0);
    std::uint16_t Value(DravArea area, unsigned number, unsigned card = 0) const;
    // The card the last selection chose (0 until one comes).
    unsigned SelectedCard() const;
    // The answer to a terminal command; a command without one is answered by BEL.
    void SetTerminalAnswer(const std::string& command, const std::string& answer);
    // The next answer goes out as these bytes instead of what the controller would send.
    void ReplaceNextAnswer(const std::string& bytes);
    // While on, the controller sends this byte again and again, a line that never ends.
    void Stream(bool on, char byte = '7');
    // The controller's program answers the panel's handshake as a PLC program does: once the
    // panel writes P variable stateWord with any of these bits set, the program takes the
    // same bits back from its request in P variable controlWord.
    void ClearRequestsWhenMirrored(unsigned stateWord, unsigned controlWord, std::uint16_t bits);
    // Reads of a range of P variables that holds this one are refused (BEL) until the next
    // call; -1 refuses none.
    void RefuseReadsOf(long number);

    std::vector<DravLine> Lines() const;
    // Every byte received, in order (while the line is cut nothing arrives).
    std::string Received() const;
    // Handshakes completed: a CAN, then SUB and CR answered by LF.
    int Handshakes() const;
    // Waits (a few seconds at most) until so many lines have come; a line counts before
    // its answer goes out.
    bool WaitForLines(std::size_t count) const;

private:
    void Run();
    void Take(char byte);
    void Handle(DravLine line);
    std::string Answer(DravLine& line);
    std::string AnswerCard(const std::string& text);
    std::string AnswerRead(DravArea area, const std::string& range);
    std::string AnswerWrite(DravArea area, const std::string& assignment);
    std::string AnswerTerminal(const std::string& text) const;
    // Bytes of an answer as a faulty line would carry them.
    std::string Damage(std::string answer) const;
    void Send(const std::string& answer);

    test::PtyPeer m_peer;
    test::PlcFaults m_faults;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_streaming{false};
    std::atomic<char> m_streamByte{'7'};
    // Only the controller's thread touches the line being collected.
    std::string m_collect;
    bool m_openedByLf = false;
    bool m_afterCancel = false;
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, std::uint16_t> m_memory;
    std::map<std::string, std::string> m_terminal;
    struct RequestMirror {
        unsigned stateWord = 0;
        unsigned controlWord = 0;
        std::uint16_t bits = 0;
    };
    std::vector<RequestMirror> m_requestMirrors;
    long m_refusedRead = -1;
    std::vector<std::string> m_replacements;
    std::vector<DravLine> m_lines;
    std::string m_received;
    unsigned m_card = 0;
    int m_handshakes = 0;
    std::thread m_thread;
};

}  // namespace sim
