/*
 * Gives the archive manager a hook that looks up a tag's definition, takes the type and number of
 * a PLC message from it, and adds or removes that message's cyclic read.
 */
#include "inspector/plc/TrendArchivePolling.h"

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/plc/PlcMessageManager.h"

namespace {

constexpr size_t kDefinitionMessageType = 1;
constexpr size_t kDefinitionMessageNumber = 2;

void PollTag(int type, uint16_t index, bool add)
{
    if (g_tagImage == nullptr || g_plcMessageManager == nullptr)
        return;
    // A tag without a definition, or with message type 0, has no message to poll.
    const uint8_t* definition = g_tagImage->GetTagDef(type, index);
    if (definition == nullptr || definition[kDefinitionMessageType] == 0)
        return;
    const uint8_t messageType = definition[kDefinitionMessageType];
    // The number is stored low byte first: 0x34 0x12 gives 0x1234.
    const auto number = static_cast<uint16_t>(definition[kDefinitionMessageNumber] |
                                              definition[kDefinitionMessageNumber + 1] << 8);
    if (add)
        g_plcMessageManager->AddCyclicRead(messageType, number, true);
    else
        g_plcMessageManager->RemoveCyclicRead(messageType, number, true);
}

}  // namespace

void ConnectTrendArchivePolling(CTrendArchiveManager& manager)
{
    manager.Hooks().pollTag = PollTag;
}
