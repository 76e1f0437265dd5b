#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include <termios.h>

namespace test {

// The far end of a pseudo-terminal, standing for the device on the cable: the code under
// test opens Slave(), the test writes and reads the bytes of the line here.
class PtyPeer {
public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& Slave() const { return m_slave; }
    void Send(const std::string& bytes) const;
    // Waits generously for count bytes; fewer only when they never come.
    std::string Receive(std::size_t count) const;
    // Whatever has arrived by now, after a short wait for stragglers.
    std::string ReceiveAll() const;
    // The line settings the code under test gave the slave; false when they cannot be read.
    bool SlaveSettings(termios& state) const;
    // Gives the line settings, as another program that used the device left them.
    bool SetSlaveSettings(const termios& state) const;
    // Waits at most waitMs for a first byte, then gives what has come, up to most bytes;
    // for a peer on its own thread that must look up now and then.
    std::string ReceiveSome(std::size_t most, int waitMs) const;
    // Writes what the line takes at once, without waiting; the count written.
    std::size_t SendSome(const std::string& bytes) const;

private:
    int m_master = -1;
    int m_slaveHold = -1;
    std::string m_slave;
};

// Bytes written as numbers, for golden frames: Bytes({'$', 7, 'F', 'O'}).
std::string Bytes(std::initializer_list<int> values);

}  // namespace test

#include <thread>
#include <vector>

namespace test {

// One step of a scripted line: wait for so many bytes from the PC, then answer.
struct LineStep {
    std::size_t expect;
    std::string reply;
};

// Plays the steps on its own thread against the peer, recording what the PC sent.
class ScriptedLine {
public:
    ScriptedLine(const PtyPeer& peer, std::vector<LineStep> steps);
    ~ScriptedLine();
    // Waits for the script to end and gives every byte received.
    std::string Received();

private:
    const PtyPeer& m_peer;
    std::string m_received;
    std::thread m_thread;
};

}  // namespace test
