#pragma once

#include "inspector/core/RuntimeObjectSet.h"

class CTrendArchiveManager;

// The curve archive holder among the runtime objects; the loader creates its manager.
RuntimeObjectMaker TrendArchiveHolderMaker();
// The manager reads and sets tags through the tag image, keeps its block states in the
// retentive parameter area, stamps samples with the
// runtime clock and names its current files by the loaded project. The PLC layer adds
// the polling of its tags.
void ConnectTrendArchives(CTrendArchiveManager& manager);
// The manager of the loaded project, or null.
CTrendArchiveManager* TrendArchives();
