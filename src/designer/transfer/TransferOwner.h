#pragma once

#include <string>
#include <vector>

namespace platform {
class Progress;
}

// What the dialog that runs a transfer lends to the protocol: its progress window, whose
// cancel flag is polled and whose status line takes the progress texts, and its details
// log, into which every message is also written. Boxes are shown only while an owner is
// set.
class CTransferOwner {
public:
    virtual ~CTransferOwner() = default;
    virtual platform::Progress* GetProgress() = 0;
    virtual std::vector<std::string>* GetDetailsLog() = 0;
};
