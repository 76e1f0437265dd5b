#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "inspector/plc/PlcDriver.h"

// The driver of an OQE controller: binary frames with a kind byte, a length byte that
// counts the whole frame and an additive checksum that makes every frame add up to 0.
// The PC logs on with the channel's parameters, sends a read or write job carrying the
// request header, polls the status until the job is done, asks for the result text when
// the controller offers one, and fetches the data of a read.
class COqeDriver : public CPlcDriver {
public:
    COqeDriver(const std::string& programKey, const std::string& deviceName);

    void InitPort() override;
    void ReadSettings() override;
    int OpenChannel(int channel, int flags, int protocol, int station, int baudCode, uint8_t e7, uint8_t e8,
                    uint8_t e6, uint8_t e10, int portNumber, int parityCode, int dataBitsCode, int stopBitsCode,
                    int handshake) override;
    int SendCommand(int channel, const std::string& command, std::string& reply) override;
    uint8_t GetVersion() override { return m_version; }
    void WriteStatusText(int channel) override;
    void WriteDriverName(int channel) override;
    bool StartWrite(int channel, int cardSelect) override;
    bool StartRead(int channel, int cardSelect) override;
    bool Poll(int channel) override;
    bool Complete(int channel) override;
    // Logs on unless the controller says it is logged on already; a status code.
    virtual int LogOn();

    // What the last replies said.
    uint8_t GetStatusFlags() const { return m_statusFlags; }
    uint8_t GetStateByte() const { return m_stateByte; }
    uint8_t GetResultCode() const { return m_resultCode; }
    const std::string& GetResultText() const { return m_resultText; }
    const std::string& GetControllerName() const { return m_controllerName; }

private:
    // Writes the frame's bytes but the last, then their checksum in its place.
    int SendFrame(uint8_t* frame, std::size_t length);
    // A reply: one byte, or a frame of at least minimum bytes into a buffer of capacity
    // bytes; a longer frame is read to its end and refused.
    int ReceiveFrame(uint8_t* buffer, std::size_t capacity, std::size_t minimum, std::size_t& length,
                     bool frameExpected);
    int ReadFrameBody(uint8_t* buffer, std::size_t capacity, std::size_t minimum, std::size_t& length);
    // A query and its reply frame, of at least minimum bytes, into the reply buffer.
    int SendQuery(uint8_t query, std::size_t minimum);
    // The one-byte answer to a log-on or a job.
    int ReceiveAcknowledgement();
    int QueryStatus();
    int QueryVersion();
    int QueryInfo();
    int SendWriteRequest(int channel);
    int SendReadRequest(int channel);
    int SendJob(uint8_t* frame, std::size_t length);
    int FetchReadData(int channel);
    bool Start(int channel, bool write);
    // One status query of a running transfer; true when the transfer has ended.
    bool Advance(int channel);
    // The status of a job the controller has ended: its result, after the text and, for a
    // read, the data were fetched.
    int EndJob(int channel);
    void Finish(int channel, int code);

    uint8_t m_flags = 0;
    uint8_t m_baud = 0;
    uint8_t m_protocol = 0;
    uint8_t m_station = 0;
    uint8_t m_e7 = 0;
    uint8_t m_e8 = 0;
    uint8_t m_e6 = 0;
    uint8_t m_e10 = 0;
    uint8_t m_statusFlags = 0;
    uint8_t m_stateByte = 0;
    uint8_t m_resultCode = 0;
    uint8_t m_version = 0;
    std::string m_resultText;
    std::string m_controllerName;
    // Replies to queries, log-ons and jobs.
    uint8_t m_reply[100] = {};
    // The status of a job frame that was not taken (not sent, refused, no valid reply);
    // the next poll ends the transfer with it. 0 while the job runs in the controller.
    int m_sendStatus = 0;
};
