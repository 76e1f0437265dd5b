#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace fuzz {

// One step of the peer: once so many more bytes have come from the PC, the
// reply goes out.
struct FuzzLineStep {
    std::size_t expect = 0;
    std::vector<std::uint8_t> reply;
};

// The steps an input stands for: each step is one byte of PC bytes to wait for,
// a 16-bit reply length (low byte first) and the reply; a short last step is
// cut where the input ends. So a fuzzer mutates the answers of a peer while the
// exchange stays in step with the requests.
std::vector<FuzzLineStep> ParseLineScript(std::span<const std::uint8_t> bytes);

// The device on the cable for the parsers that read a serial line: a
// pseudo-terminal whose slave the code under test opens, and a peer thread on
// its master that plays the steps of one input. After the last step it only
// swallows what the PC sends, so no write of the PC ever blocks. One per
// process; every input starts on an empty line.
class FuzzLine {
public:
    static FuzzLine& Instance();

    const std::string& Slave() const { return m_slave; }
    // Empties both directions of the line and starts the peer on the steps.
    void Play(std::vector<FuzzLineStep> steps);
    // Stops the peer and empties the line.
    void Stop();

    FuzzLine(const FuzzLine&) = delete;
    FuzzLine& operator=(const FuzzLine&) = delete;

private:
    FuzzLine();
    ~FuzzLine();

    void Run(std::vector<FuzzLineStep> steps);
    // Waits for count bytes from the PC; false once the peer is stopped.
    bool Await(std::size_t count);
    // Sends the bytes; false once the peer is stopped.
    bool Send(const std::vector<std::uint8_t>& bytes);
    void Flush();

    int m_master = -1;
    int m_slaveHold = -1;
    std::string m_slave;
    std::atomic<bool> m_stop{false};
    std::thread m_peer;
};

// Plays the input's steps on the line for the life of the scope.
class FuzzLineScope {
public:
    explicit FuzzLineScope(std::span<const std::uint8_t> bytes) { FuzzLine::Instance().Play(ParseLineScript(bytes)); }
    ~FuzzLineScope() { FuzzLine::Instance().Stop(); }
    FuzzLineScope(const FuzzLineScope&) = delete;
    FuzzLineScope& operator=(const FuzzLineScope&) = delete;
};

} // namespace fuzz
