#pragma once

// How a control of a resizable dialog follows the dialog's size: the high word of an
// anchor entry. Of the horizontal bits only the first set one in the order 0x04, 0x20,
// 0x40, 0x01 applies, of the vertical ones the first of 0x08, 0x10, 0x80, 0x02.
namespace AnchorFlag {
inline constexpr unsigned StretchRight = 0x04;
// With MoveRight as well the whole control moves by half too.
inline constexpr unsigned StretchRightHalf = 0x20;
inline constexpr unsigned MoveRightHalf = 0x40;
inline constexpr unsigned MoveRight = 0x01;
inline constexpr unsigned StretchDown = 0x08;
// With MoveDown as well the whole control moves by half too.
inline constexpr unsigned StretchDownHalf = 0x10;
inline constexpr unsigned MoveDownHalf = 0x80;
inline constexpr unsigned MoveDown = 0x02;
}  // namespace AnchorFlag

// A control's rectangle in the dialog's client coordinates, right and bottom exclusive.
struct AnchorRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const AnchorRect&) const = default;
};

// One edge pair after the dialog grew by delta along it (shrinking is a negative delta).
// Halves are integer divisions, truncated towards zero.
struct AnchorSpan {
    int low = 0;
    int high = 0;
    bool operator==(const AnchorSpan&) const = default;
};
AnchorSpan FollowHorizontally(AnchorSpan span, unsigned flags, int delta);
AnchorSpan FollowVertically(AnchorSpan span, unsigned flags, int delta);

// The control's rectangle after the dialog grew by dx and dy.
AnchorRect FollowDialogSize(const AnchorRect& rect, unsigned flags, int dx, int dy);
