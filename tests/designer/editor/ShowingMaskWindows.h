#pragma once

#include <string>
#include <vector>

#include "designer/editor/MaskWindows.h"
#include "designer/editor/VantrelDoc.h"

namespace test {

// Frames that show every mask, keep the last one shown active and note what they closed
// and redrew.
class ShowingMaskWindows : public MaskWindows {
public:
    bool ShowMask(CVantrelDoc& document) override
    {
        active = &document;
        return true;
    }
    void ActivateMask(CVantrelDoc& document) override { active = &document; }
    void CloseMask(CVantrelDoc& document) override
    {
        closed.push_back(document.GetMaskFileName());
        if (active == &document)
            active = nullptr;
    }
    void UpdateViews(CVantrelDoc& document, bool) override { updated.push_back(document.GetMaskFileName()); }
    CVantrelDoc* ActiveDocument() const override { return active; }

    CVantrelDoc* active = nullptr;
    std::vector<std::string> closed;
    std::vector<std::string> updated;
};

}  // namespace test
