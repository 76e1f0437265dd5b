#pragma once

#include <string>

class CPlcSetup;
class CProjectData;

// The PLC address of one element of a data block on one of the project's connections,
// stepped from the block's start address on that connection by the PLC's address
// syntax. 1 and the address text; 0 and "" when the connection index is outside the
// project's connections or the start address or its syntax does not fit.
int FormatLinkElementAddress(const std::string& startAddress, int connectionIndex, int blockType, int elementCount,
                             int elementIndex, std::string* text);

// The same over a given project and catalogue (nullptr: no catalogue, nothing fits).
int FormatLinkElementAddress(const CProjectData& project, const CPlcSetup* plcSetup, const std::string& startAddress,
                             int connectionIndex, int blockType, int elementCount, int elementIndex,
                             std::string* text);
