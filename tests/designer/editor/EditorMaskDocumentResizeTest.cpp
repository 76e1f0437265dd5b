/*
 * Resizes a mask from 640 x 480 to 320 x 240 through the document that wraps it, then checks which
 * objects are left, the new size, the modified flag and that no message appeared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EditorTestSupport.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ObjectKinds.h"

// A new panel resolution reaches a mask through its document: what sticks out goes without
// a question, and the mask takes the size.

namespace {

class EditorMaskDocumentResizeTest : public test::EditorFixture {};

TEST_F(EditorMaskDocumentResizeTest, ObjectsOutsideTheNewSizeGoAndTheMaskTakesIt)
{
    CMaskDocumentManager manager;
    auto document = std::make_unique<CVantrelDoc>();
    CVantrelDoc* mask = document.get();
    mask->SetMaskSize(640, 480, 1);
    // Heights run downward as negative numbers. The first rectangle fits into 320 x 240, the
    // second reaches 630 to the right and the third -340 downward.
    for (const MaskRect& rect : {MaskRect{10, -10, 50, -40}, MaskRect{600, -10, 630, -40}, MaskRect{10, -300, 50, -340}}) {
        std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(rect, ObjectKind::Rectangle);
        ASSERT_TRUE(mask->AddObject(object));
    }
    mask->SetModified(false);
    // The wrapper takes over the document, so the checks go through the raw pointer taken earlier.
    CEditorMaskDocument wrapped(manager, std::move(document), false);
    wrapped.ResizeMask(320, 240, 1);
    ASSERT_EQ(mask->Objects().size(), 1u);
    EXPECT_EQ(mask->Objects().front()->m_rect.left, 10);
    int width = 0, height = 0, pages = 0;
    mask->GetMaskSize(&width, &height, &pages);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(mask->IsModified());
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
