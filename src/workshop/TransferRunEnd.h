#pragma once

class CPanelConnection;
class CPanelTransfer;

// How the workshop's download and upload end: after a run that went well the panel is
// rebooted or told that the transfer ended ("CE") unless the run is not to end the
// communication (a runtime sent to the application loader, which starts it itself); in
// every case the port goes back to the frame rate and is closed. The run's result, or the
// first failure of the ending.
int EndWorkshopTransfer(CPanelTransfer& transfer, CPanelConnection& conn, int result, bool reboot,
                        bool endCommunication = true);
