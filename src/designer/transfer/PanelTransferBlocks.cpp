/*
 * Moves bytes over the serial line in blocks of up to 100, with a time limit and a cancel check
 * for each block. A write first waits for the panel's DSR signal, then hands the block to the port
 * and waits until the output queue is empty. Where the caller asks for it, that wait also picks up
 * an answer the panel sends before the write is over. Reads and writes can both add to a running
 * checksum that the caller owns.
 */
#include <algorithm>

#include "designer/transfer/PanelTransfer.h"
#include "platform/Progress.h"

namespace {

using std::chrono::milliseconds;

constexpr std::size_t kBlockSize = 100;
constexpr int kBlockSeconds = 5;
constexpr int kDsrSeconds = 5;

long long WholeSeconds(milliseconds time)
{
    return time.count() / 1000;
}

}  // namespace

int CPanelTransfer::WriteBlocks(CPanelConnection& conn, const std::uint8_t* bytes, std::size_t length,
                                int* earlyAnswer, std::uint16_t* checksum, int* quiet)
{
    if (earlyAnswer)
        *earlyAnswer = -1;
    int result = 0;
    // A length of 250 goes out as blocks of 100, 100 and 50; the first failure ends the loop.
    for (std::size_t offset = 0; offset < length && result == 0; offset += kBlockSize) {
        const std::size_t size = std::min(kBlockSize, length - offset);
        result = WaitBlockReady(conn);
        if (result == 0)
            result = WriteOneBlock(conn, bytes + offset, size, earlyAnswer, quiet);
        if (result == 0 && Cancelled(conn))
            result = 20;
        // Only blocks that went through are summed, so after a failure the checksum does not cover
        // the block that failed.
        if (result == 0 && checksum)
            *checksum = AddToChecksum(*checksum, bytes + offset, size);
    }
    // Bytes still queued here would run into the next exchange, so they are dropped; after an
    // otherwise good write they count as failure 18.
    std::size_t queued = 0;
    if (conn.port.OutputWaiting(queued) == platform::SerialResult::Ok && queued > 0) {
        if (result == 0)
            result = 18;
        conn.port.PurgeOutput();
    }
    return result;
}

int CPanelTransfer::WaitBlockReady(CPanelConnection& conn)
{
    platform::SerialModemStatus status;
    // The usual case costs one status read. If that read fails, WaitForDsr tries again and reports
    // 13 should it fail too.
    if (conn.port.ReadModemStatus(status) == platform::SerialResult::Ok && status.dsr)
        return 0;
    return WaitForDsr(conn, true, kDsrSeconds);
}

// One block goes to the line and must have left it within its time; meanwhile an answer
// the panel gives early ends the write.
int CPanelTransfer::WriteOneBlock(CPanelConnection& conn, const std::uint8_t* bytes, std::size_t length,
                                  int* earlyAnswer, int* quiet)
{
    platform::MonotonicClock& clock = conn.port.Clock();
    const long long start = WholeSeconds(clock.Now());
    const milliseconds budget(static_cast<long long>(kBlockSeconds + 1) * 1000);
    const platform::SerialResult written = conn.port.Write(bytes, length, budget);
    if (written == platform::SerialResult::TimedOut)
        return 43;
    if (written != platform::SerialResult::Ok)
        return 18;
    for (;;) {
        std::size_t queued = 0;
        if (conn.port.OutputWaiting(queued) != platform::SerialResult::Ok)
            return 18;
        // Both times are cut to whole seconds, so the limit strikes between 5 and 6 seconds after
        // the start: a block begun at 10.9 s fails from 16.0 s on.
        if (WholeSeconds(clock.Now()) - start > kBlockSeconds)
            return 43;
        // This comes before the test for an empty queue, so an answer that arrived with the last
        // bytes is still noticed.
        if (earlyAnswer) {
            const int result = CheckEarlyAnswer(conn, earlyAnswer, quiet);
            if (result != 0 || *earlyAnswer == 0)
                return result;
        }
        if (queued == 0)
            return 0;
        // The line itself is waited on, for as long as the queue needs, and an early answer ends the wait.
        const milliseconds left = milliseconds((start + kBlockSeconds + 1) * 1000) - clock.Now();
        if (!conn.port.WaitForOutput(queued, std::max(left, milliseconds(1)), earlyAnswer != nullptr))
            return 18;
    }
}

int CPanelTransfer::CheckEarlyAnswer(CPanelConnection& conn, int* earlyAnswer, int* quiet)
{
    // With no input waiting, earlyAnswer keeps its -1, which tells the caller that the answer is
    // still to come. Afterwards 0 stands for accepted and 1 for an error answer.
    std::size_t waiting = 0;
    if (conn.port.InputWaiting(waiting) != platform::SerialResult::Ok || waiting == 0)
        return 0;
    std::uint8_t answer[3] = {};
    std::size_t count = 0;
    if (ReadBlocks(conn, answer, sizeof answer, &count, nullptr) != 0)
        return 0;
    const int result = CheckPanelAnswer(conn, 0, answer, quiet);
    *earlyAnswer = result != 0 ? 1 : 0;
    return result;
}

// The buffer is zeroed first, and count includes the bytes of a block that came short, so a caller
// can see how far a failed read got.
int CPanelTransfer::ReadBlocks(CPanelConnection& conn, std::uint8_t* buffer, std::size_t length,
                               std::size_t* count, std::uint16_t* checksum)
{
    std::fill(buffer, buffer + length, std::uint8_t{0});
    *count = 0;
    const platform::SerialCancelCheck cancel = [this, &conn] { return Cancelled(conn); };
    for (std::size_t offset = 0; offset < length; offset += kBlockSize) {
        const std::size_t size = std::min(kBlockSize, length - offset);
        std::size_t got = 0;
        // The read timeout applies to each block of up to 100 bytes and not to the whole length,
        // so a long read may take many times that long.
        const platform::SerialResult read = conn.port.Read(buffer + offset, size, got, conn.readTimeout, cancel);
        *count += got;
        if (read == platform::SerialResult::Cancelled)
            return 20;
        // A block that is short at its deadline fails, whatever came of it.
        if (read != platform::SerialResult::Ok)
            return 17;
        if (Cancelled(conn))
            return 20;
        if (checksum)
            *checksum = AddToChecksum(*checksum, buffer + offset, size);
    }
    return 0;
}

// Returns 13 if the status cannot be read, 14 on timeout and 20 on cancel. A signal already in the
// wanted state succeeds at once, without a look at cancel.
int CPanelTransfer::WaitForDsr(CPanelConnection& conn, bool wantedOn, int timeoutSeconds)
{
    platform::SerialModemStatus status;
    if (conn.port.ReadModemStatus(status) != platform::SerialResult::Ok)
        return 13;
    platform::MonotonicClock& clock = conn.port.Clock();
    const long long start = WholeSeconds(clock.Now());
    while (status.dsr != wantedOn) {
        if (WholeSeconds(clock.Now()) - start > timeoutSeconds)
            return 14;
        if (Cancelled(conn))
            return 20;
        clock.Sleep(milliseconds(20));
        if (conn.port.ReadModemStatus(status) != platform::SerialResult::Ok)
            return 13;
    }
    return 0;
}

// Unlike ReadBlocks, this passes no cancel check, so it ends with the byte or the port's own
// timeout.
int CPanelTransfer::ReadByte(CPanelConnection& conn, std::uint8_t* buffer)
{
    std::size_t got = 0;
    return conn.port.Read(buffer, 1, got, conn.readTimeout) == platform::SerialResult::Ok ? 0 : 17;
}
