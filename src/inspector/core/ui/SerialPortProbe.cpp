/*
 * Looks for a serial port among numbers 1 to 8 and asks the user when none is found for online
 * work.
 */
#include "inspector/core/ui/SerialPortProbe.h"

#include "inspector/core/RuntimeTexts.h"
#include "inspector/plc/SerialPort.h"
#include "platform/MessageSink.h"

bool ProbeSerialPorts(bool online)
{
    bool anyPresent = false;
    for (int n = 1; n <= 8 && !anyPresent; ++n)
        anyPresent = IsPortAvailable(n);
    if (anyPresent || !online)
        return true;
    const int answer = platform::ShowMessage(RuntimeText(rtext::NoSerialPorts),
                                             platform::MessageStyle::YesNo | platform::MessageStyle::IconError);
    // Just the answer Yes gives false; any other lets the caller go on.
    return answer != platform::MessageResult::Yes;
}
