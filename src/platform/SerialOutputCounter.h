#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Counts the bytes a program wrote to a device and its line has not yet sent, for a device
// whose driver cannot count them itself: the slave of a pseudo-terminal whose far end sends
// at a line's byte rate, as a UART does. A port opened on a device with a counter attached
// reports its output queue from the counter; every other device is asked through its driver.
class SerialOutputCounter {
public:
    virtual ~SerialOutputCounter() = default;
    // The port handed count more bytes to the device.
    virtual void Written(std::size_t count) = 0;
    // Written and not yet taken by the line's transmitter.
    virtual std::size_t Unsent() const = 0;
    // The port discarded its output queue.
    virtual void Discard() = 0;
};

// Attaches the counter to the device's path; nullptr detaches. A counter stays attached for
// as long as its line lives, and ports opened on the device close before it goes.
void AttachSerialOutputCounter(const std::string& device, SerialOutputCounter* counter);
// The counter attached to the device, or nullptr.
SerialOutputCounter* SerialOutputCounterOf(const std::string& device);
// Tells the counter attached to the device, if any, that count more bytes were handed to
// it by a writer that holds no port (a simulated peer on the far end of a line); safe
// against the counter being detached at the same time.
void CountSerialOutput(const std::string& device, std::size_t count);

}  // namespace platform
