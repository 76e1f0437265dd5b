/*
 * Computes where a dialog control goes when the dialog changes size. FollowDialogSize splits the
 * rectangle into a horizontal and a vertical edge pair, and Follow applies one shared rule to
 * each, with an AxisBits table naming the flags of that direction.
 */
#include "designer/app/AnchorRules.h"

namespace {

struct AxisBits {
    unsigned stretch;
    unsigned stretchHalf;
    unsigned moveHalf;
    unsigned move;
};

constexpr AxisBits kHorizontal{AnchorFlag::StretchRight, AnchorFlag::StretchRightHalf, AnchorFlag::MoveRightHalf,
                               AnchorFlag::MoveRight};
constexpr AxisBits kVertical{AnchorFlag::StretchDown, AnchorFlag::StretchDownHalf, AnchorFlag::MoveDownHalf,
                             AnchorFlag::MoveDown};

AnchorSpan Follow(AnchorSpan span, unsigned flags, int delta, const AxisBits& bits)
{
    // A delta of 5 gives 2 and one of -5 gives -2.
    const int half = delta / 2;
    if (flags & bits.stretch) {
        span.high += delta;
    } else if (flags & bits.stretchHalf) {
        span.high += half;
        // Low gets one half and high gets two: 10 to 30 with a delta of 10 becomes 15 to 40. With
        // a delta of 5 it becomes 12 to 34.
        if (flags & bits.move) {
            span.low += half;
            span.high += half;
        }
    } else if (flags & bits.moveHalf) {
        span.low += half;
        span.high += half;
    } else if (flags & bits.move) {
        span.low += delta;
        span.high += delta;
    }
    return span;
}

}  // namespace

AnchorSpan FollowHorizontally(AnchorSpan span, unsigned flags, int delta)
{
    return Follow(span, flags, delta, kHorizontal);
}

AnchorSpan FollowVertically(AnchorSpan span, unsigned flags, int delta)
{
    return Follow(span, flags, delta, kVertical);
}

AnchorRect FollowDialogSize(const AnchorRect& rect, unsigned flags, int dx, int dy)
{
    const AnchorSpan across = FollowHorizontally({rect.left, rect.right}, flags, dx);
    const AnchorSpan down = FollowVertically({rect.top, rect.bottom}, flags, dy);
    return {across.low, down.low, across.high, down.high};
}
