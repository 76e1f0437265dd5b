#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/SerialOutputCounter.h"

namespace test {

// A serial line between the program and a simulated device on a pseudo-terminal, sent at
// the byte rate the program set: each way a transmitter gives every character its bit
// times (start, data, parity and stop bits), from a 16-byte FIFO or from a holding register
// of one byte, as a UART does. The program opens Slave(); the line opens the device's slave.
// What the program wrote and the transmitter has not taken yet is the port's output queue,
// as a UART's driver reports it (a pseudo-terminal alone reports none).
class PacedLine {
public:
    enum class Fifo { None, Sixteen };

    PacedLine(const std::string& deviceSlave, Fifo fifo);
    ~PacedLine();
    PacedLine(const PacedLine&) = delete;
    PacedLine& operator=(const PacedLine&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Slave() const { return m_slave; }
    // Holds the program's transmitter, as a line held by flow control, or lets it go on.
    void HoldOutput(bool hold) { m_hold = hold; }
    // Bytes the program's transmitter has taken into its FIFO or holding register.
    std::size_t TakenFromProgram() const { return m_counter.Taken(); }
    // Bytes the program's transmitter has put on the line.
    std::size_t SentFromProgram() const { return m_sentFromProgram; }
    // Characters of the program's direction: bits each, at the set rate, in microseconds.
    double LineMicroseconds() const { return m_lineMicroseconds.load(); }
    std::size_t Depth() const { return m_depth; }

private:
    // What one side has handed its end of the line and its transmitter has not yet taken:
    // the program's output queue, counted for its port.
    class Counter : public platform::SerialOutputCounter {
    public:
        explicit Counter(const int& fd) : m_fd(fd) {}
        void Written(std::size_t count) override;
        std::size_t Unsent() const override { return m_written - m_taken - m_discarded; }
        // Drops what waits in the pseudo-terminal and here, as a driver empties its queue.
        void Discard() override;
        std::size_t Taken() const { return m_taken; }
        int Fd() const { return m_fd; }
        // Reads what the pseudo-terminal holds when nothing is pending; false when nothing is.
        bool Fill();
        // Takes at most most pending bytes into the transmitter.
        std::string Take(std::size_t most);
        // When the write that found the queue empty was made (0 before any), in the
        // steady clock's ticks: a UART's transmitter starts then, not when it is looked at.
        std::int64_t BurstStart() const { return m_burstStart.load(); }

    private:
        const int& m_fd;
        std::mutex m_mutex;
        std::string m_pending;
        std::atomic<std::size_t> m_written{0};
        std::atomic<std::size_t> m_taken{0};
        std::atomic<std::size_t> m_discarded{0};
        std::atomic<std::int64_t> m_burstStart{0};
    };

    void Transmit(Counter& from, int to, bool fromProgram);
    static std::chrono::steady_clock::time_point FirstCharacterStart(const Counter& from,
                                                                     std::chrono::steady_clock::time_point lineFree);
    // The time of one character at the program's line settings, in microseconds; 0 while unset.
    double CharacterMicroseconds() const;

    int m_master = -1;
    int m_slaveHold = -1;
    int m_device = -1;
    std::string m_slave;
    std::string m_deviceSlave;
    std::size_t m_depth;
    bool m_ready = false;
    Counter m_counter{m_master};
    Counter m_deviceQueue{m_device};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hold{false};
    std::atomic<std::size_t> m_sentFromProgram{0};
    std::atomic<double> m_lineMicroseconds{0};
    std::thread m_out;
    std::thread m_in;
};

}  // namespace test
