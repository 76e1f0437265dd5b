#include "inspector/plc/PlcChannels.h"

#include "inspector/plc/ChannelTable.h"

bool StartAllChannels() { return true; }
bool StartChannel(int) { return true; }
void ServiceChannels() {}
void ServiceChannel(int, int) {}
void FinishChannelTransfer(int) {}
void FinishActiveTransfer(int) {}
bool ReadPlcMessage(int, int, bool, bool) { return true; }
bool WritePlcMessage(int, int, int, bool, bool) { return true; }
bool WritePlcMessageOnce(int, int, int) { return true; }
bool TransferPlcBridge(int, const uint16_t*) { return true; }
bool ReadAllPlcData(int, bool) { return true; }
std::string GetChannelName(int) { return {}; }
void SetMaskChangedFlags() {}
void SetCurrentMaskWord(uint16_t) {}
void SetDriverCommandEntry(bool) {}
void ResetPlcChannels() {}
