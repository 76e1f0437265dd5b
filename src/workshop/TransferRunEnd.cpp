/*
 * Closes a transfer in a fixed order: the panel's closing command, the baud rate, then the port,
 * which the earlier steps still need.
 */
#include "workshop/TransferRunEnd.h"

#include "designer/base/TextResources.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelTransfer.h"

namespace {

constexpr int kFrameBaudRate = 9600;

}  // namespace

int EndWorkshopTransfer(CPanelTransfer& transfer, CPanelConnection& conn, int result, bool reboot,
                        bool endCommunication)
{
    if (result == 0 && endCommunication) {
        if (reboot) {
            result = transfer.RebootPanel(conn);
        } else {
            conn.command = "CE";
            transfer.ShowStatus(conn, LoadResString(613));
            result = transfer.SendCommand(conn, nullptr);
        }
    }
    // The result so far goes in, and what comes back is the caller's result.
    result = transfer.SetPortBaud(conn, kFrameBaudRate, result, false);
    transfer.ClosePort(conn);
    return result;
}
