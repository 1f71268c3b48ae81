// The CAD host's 256 colour indices and their RGB colours, in one table.
//
// Index 0 (by block) is black, 1-9 the named colours (red, yellow, green,
// cyan, blue, magenta, white, grey, light grey), 10-249 24 hues in steps of
// 15 degrees, each at five values with full and half saturation, and 250-255
// six greys. Colours are 0x00RRGGBB.
#pragma once
#pragma GCC visibility push(default)

#include <cstdint>

namespace platform {

// The index's colour; 0xFFFFFFFF outside 0..255.
std::uint32_t ColorIndexRgb(int index);
// The index among 1..255 nearest to the colour: the smallest sum of absolute
// component differences, the lowest index on a tie.
int NearestColorIndex(long red, long green, long blue);
// The lowest index (0..255) whose colour is exactly `rgb`, or -1.
int ExactColorIndex(std::uint32_t rgb);

} // namespace platform

#pragma GCC visibility pop
