#pragma once

// The makers of the PLC message manager and the driver manager among the runtime objects.
// The message manager gets the channel layer's transfers and the mask change it needs, and
// the tag image queues the operator's changes with it.
void InstallPlcObjectMakers();

// The message pump of waits inside a PLC driver: window events other than user input are
// handled meanwhile, and a cycle tick that comes through runs no cycle (the ticker is
// busy). Installed for the object's lifetime.
class CPlcWaitPump {
public:
    CPlcWaitPump();
    ~CPlcWaitPump();
    CPlcWaitPump(const CPlcWaitPump&) = delete;
    CPlcWaitPump& operator=(const CPlcWaitPump&) = delete;
};
