#pragma once

#include <algorithm>
#include <cstdlib>

// A point in mask coordinates: x to the right, y upward (the mask lies at y 0 to -height).
struct MaskPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const MaskPoint&, const MaskPoint&) = default;
};

// A rectangle as the stored masks hold it: half-open [left, right) x [top, bottom) once
// normalised (left <= right, top <= bottom numerically); a live object keeps its corners
// as drawn, so its top usually has the larger y. Empty when either extent is not positive.
struct MaskRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const MaskRect&, const MaskRect&) = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }

    MaskRect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }

    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }

    void Inflate(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }

    // Both normalised; empty when they do not overlap.
    static MaskRect Intersection(const MaskRect& a, const MaskRect& b)
    {
        MaskRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
        return r.IsEmpty() ? MaskRect{} : r;
    }

    // Both normalised; an empty one adds nothing.
    static MaskRect Union(const MaskRect& a, const MaskRect& b)
    {
        if (a.IsEmpty())
            return b;
        if (b.IsEmpty())
            return a;
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }
};
