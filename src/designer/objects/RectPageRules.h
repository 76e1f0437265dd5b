#pragma once

// The line width of the line and fill page.
namespace RectPageRules {

inline constexpr int kMaximumWidth = 20;

// A shape without fill needs a visible line: 1, else 0.
int MinimumWidth(bool noFill);
bool WidthAllowed(int width, int minimum, int maximum);

}  // namespace RectPageRules
