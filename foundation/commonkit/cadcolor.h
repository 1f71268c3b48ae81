// The CAD host's 256 colour indices and their RGB colours.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace KV {

// The index's colour; 0xFFFFFFFF outside 0..255.
COLORREF CADColorIndexToRGB(int index);
// The lowest index whose colour equals `color` exactly, or -1.
int IsStandardCADColor(COLORREF color);
// The index among 1..255 nearest to the colour (sum of absolute component
// differences; the lowest index on a tie).
int GetCADColorIndexNearest(long red, long green, long blue);
int GetCADColorIndexNearest(COLORREF color);

} // namespace KV

#pragma GCC visibility pop
