#include "FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "designer/editor/DrawRect.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/editor/VantrelDoc.h"
#include "platform/CompoundFile.h"

namespace {

constexpr int kEllipse = 6;

bool KeepsItsEllipse(const CVantrelDoc& doc)
{
    return doc.Objects().size() == 1 && doc.Objects()[0]->m_nKind == kEllipse;
}

}  // namespace

// Any bytes as a mask archive, as the Contents stream of a compound file and as clipboard
// objects: a refused load leaves the mask's one ellipse in place, and a refused paste hands
// out nothing.
std::string fuzz::FuzzMaskLoader(std::span<const uint8_t> bytes)
{
    const std::vector<uint8_t> input(bytes.begin(), bytes.end());
    CVantrelDoc doc;
    std::unique_ptr<CDrawObj> ellipse = std::make_unique<CDrawRect>(MaskRect{0, 0, 10, -10}, kEllipse);
    doc.AddObject(ellipse);
    if (doc.LoadArchiveBytes(input) != CVantrelDoc::LoadResult::Ok && !KeepsItsEllipse(doc))
        return "a refused mask changed the document";
    std::vector<uint8_t> contents;
    std::string error;
    if (platform::ReadCompoundStream(input, "Contents", &contents, &error)) {
        CVantrelDoc fromFile;
        fromFile.LoadArchiveBytes(contents);
    }
    std::vector<std::unique_ptr<CDrawObj>> pasted;
    if (!ObjectClipboard::ReadObjects(ObjectClipboard::kCurrentFormat, input, doc, &pasted) && !pasted.empty())
        return "a refused paste handed out objects";
    return {};
}
