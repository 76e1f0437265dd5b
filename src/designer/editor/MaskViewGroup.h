#pragma once

#include <functional>
#include <string>
#include <vector>

#include "designer/editor/MaskViewLink.h"

class CDrawObj;
class CVantrelDoc;
class CVantrelView;

// The views of one mask document: what the document tells its views reaches each of them,
// and an update one view sends goes to the others.
class MaskViewGroup : public MaskViewLink {
public:
    explicit MaskViewGroup(CVantrelDoc& document);
    ~MaskViewGroup() override;
    MaskViewGroup(const MaskViewGroup&) = delete;
    MaskViewGroup& operator=(const MaskViewGroup&) = delete;

    CVantrelDoc& Document() const { return m_document; }
    void AddView(CVantrelView* view);
    void RemoveView(CVantrelView* view);
    const std::vector<CVantrelView*>& Views() const { return m_views; }
    // The view that is active in its frame, or the first one; nullptr without views.
    CVantrelView* ActiveView() const;

    // Every view but the sender gets the hint.
    void UpdateAllViews(CVantrelView* sender, int hint, const std::vector<CDrawObj*>* objects = nullptr);

    // The frames of the document take the title and icon (installed by the windows).
    void SetFrameTitleHandler(std::function<bool(const std::string&, int, int)> handler)
    {
        m_frameTitles = std::move(handler);
    }

    void ForgetObject(CDrawObj* object) override;
    void UpdateAllViews() override;
    void ReleaseMouse() override;
    void ReturnToSelectTool() override;
    void ShowObjectStatus(const MaskRect& rect, int kind) override;
    void UpdateScrollSizes() override;
    void InvalidateObject(CDrawObj* object) override;
    bool SetFrameTitles(const std::string& title, int icon, int flags) override;

private:
    CVantrelDoc& m_document;
    std::vector<CVantrelView*> m_views;
    std::function<bool(const std::string&, int, int)> m_frameTitles;
};
