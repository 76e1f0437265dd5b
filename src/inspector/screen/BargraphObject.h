#pragma once

#include <cstdint>

#include "inspector/screen/ObjectKinds.h"

// Draws a bargraph: a bar from the origin to the value on a scale from start to end, in
// one of four directions, with a scale band beside it and a reference line at the origin,
// coloured by the range the value is in. Made for one drawing.
class CBargraphObject {
public:
    void Draw(const SObjectDraw& draw);

private:
    struct SBarArea {
        PanelRect rect;
        int length = 0;
    };

    void ReadBounds(const SObjectView& object, const STagFormat& own);
    int FillColor(const SObjectDraw& draw, int color) const;
    void FillBackground(const SObjectDraw& draw, const PanelRect& rect) const;
    void DrawScale(const SObjectDraw& draw, const PanelRect& rect, int inset) const;
    static SBarArea GetBarArea(const SObjectView& object, const PanelRect& rect, int inset);
    void GetBarPositions(int length, int64_t raw, int& origin, int& value) const;
    void DrawBar(const SObjectDraw& draw, const SBarArea& area, int origin, int value, int color) const;
    static void DrawReferenceLine(const SObjectView& object, const SBarArea& area, int origin);

    int64_t m_origin = 0;
    int64_t m_start = 0;
    int64_t m_end = 0;
};

// The input of a touchable bargraph: a numeric entry on its tag, as a value entry.
void BargraphInput(CMaskManager& manager, const SObjectView& object);
