#include "inspector/plc/ChannelTransfer.h"

bool BuildRequest(int, const CPlcMessage&)
{
    return false;
}

bool BuildBoardRequest(int, const CPlcMessage&)
{
    return false;
}

bool CopyTagsToRequest(int, bool& appended, const CPlcMessage&)
{
    appended = false;
    return false;
}

bool CopyRequestToTags(int, const CPlcMessage&)
{
    return false;
}

bool CopyTagsToChannel(int, const CPlcMessage&)
{
    return false;
}

bool CopyChannelToTags(int, const CPlcMessage&)
{
    return false;
}
