#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfTestSupport.h"
#include "support/ScriptedMessageSink.h"

namespace test {

// A project of its own for each test, so tag uses and the mask directory start empty.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() { SetOpenProject(&project); }
    ~EditorFixture() override { SetOpenProject(nullptr); }

    // A new object of that kind on a 100 x 50 rectangle at (x, y), given to the document.
    CDrawObj* Add(int kind, int x = 10, int y = -10)
    {
        std::unique_ptr<CDrawObj> object;
        if (kind == 7)
            object = std::make_unique<CDrawPoly>(MaskRect{x, y, x + 100, y - 50}, kind);
        else
            object = std::make_unique<CDrawRect>(MaskRect{x, y, x + 100, y - 50}, kind);
        CDrawObj* added = object.get();
        return doc.AddObject(object) ? added : nullptr;
    }

    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (const auto& object : doc.Objects())
            kinds.push_back(object->m_nKind);
        return kinds;
    }

    VfTestContext context;
    ScriptedMessageSink messages;
    CProjectData project;
    CVantrelDoc doc;
};

}  // namespace test
