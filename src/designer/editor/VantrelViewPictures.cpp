// Pictures a paint could not show, settled after the paint: a conversion or a message.
#include <algorithm>

#include "designer/base/MaskObjectGeometry.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/editor/PictureProblems.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/StateVfObject.h"

namespace {

// The formatter fills a size text along with the position; only the position goes into the owner.
PictureOwner OwnerOf(const CDrawObj& object, const std::string& maskName)
{
    PictureOwner owner;
    owner.kind = object.m_nKind;
    std::string size;
    const MaskRect& r = object.m_rect;
    FormatObjectPosition(&owner.position, &size, r.left, r.top, r.right, r.bottom, object.m_nKind);
    owner.maskName = maskName;
    return owner;
}

}  // namespace

void CVantrelView::QueuePictureProblem(const PictureProblem& problem)
{
    // Each picture once, however often the paint met it.
    const bool queued = std::any_of(m_pictureProblems.begin(), m_pictureProblems.end(),
                                    [&problem](const PictureProblem& held) { return held.name == problem.name; });
    // Only the name is compared, so the first problem queued under a name is the one that gets
    // settled.
    if (!queued)
        m_pictureProblems.push_back(problem);
}

void CVantrelView::SettlePictureProblems()
{
    // The queue is emptied before anything is settled, so a problem queued meanwhile waits for the
    // next call instead of changing the list being walked.
    const std::vector<PictureProblem> problems = std::move(m_pictureProblems);
    m_pictureProblems.clear();
    for (const PictureProblem& problem : problems)
        SettlePictureProblem(problem);
    // With nothing settled no repaint is asked for, or paint and settling would keep setting each
    // other off.
    if (!problems.empty())
        m_host.InvalidateAll();
}

// Compares with the problem's old name throughout, even after the first state has been renamed. If
// three states name a.bmp and the first comes back as a.png, the other two get a.png without being
// resolved again.
void CVantrelView::SettlePictureProblem(const PictureProblem& problem)
{
    bool settled = false;
    std::string newName;
    for (const auto& object : m_document.Objects()) {
        CVfObject* record = object->Properties();
        int mode = 0;
        StateList* states = record ? StatesOf(*record, &mode) : nullptr;
        if (!states)
            continue;
        for (const auto& state : *states) {
            if (!state || state->m_name != problem.name)
                continue;
            // The first state shows the message or converts; the others take its result.
            if (!settled) {
                ResolvePictureProblem(problem, OwnerOf(*object, m_document.GetMaskFileName()), state->m_name);
                newName = state->m_name;
                settled = true;
            } else {
                state->m_name = newName;
            }
        }
    }
}
