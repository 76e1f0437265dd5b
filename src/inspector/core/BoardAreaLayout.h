#pragma once

// A channel's board area: 136 bytes, the 8-byte request head, then 128 bytes that are also
// the channel's text part, where boards and drivers write their name and status text.
inline constexpr int kBoardAreaSize = 136;
inline constexpr int kBoardTextOffset = 8;
inline constexpr int kBoardTextSize = 128;
