#pragma once

#include "designer/app/TagReferences.h"

class QWidget;

// Shows where a tag or block is used in the list viewer (tab stops 70, 190 and 220, the
// closing button reading 1594), with the listing's confirm button when it has one; true
// when the viewer was closed with that button.
bool ShowReferenceListing(const ReferenceListing& listing, QWidget* parent);
