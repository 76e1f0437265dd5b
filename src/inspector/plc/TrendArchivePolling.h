#pragma once

class CTrendArchiveManager;

// The curve archives poll the tags they sample and their condition tags through the
// cyclic reads of the PLC messages the tags' definitions name.
void ConnectTrendArchivePolling(CTrendArchiveManager& manager);
