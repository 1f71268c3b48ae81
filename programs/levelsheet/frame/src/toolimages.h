// The images of the program's toolbars, drawn here: a strip of 16 × 15
// pixel images side by side, one a button, as a 24-bit bitmap resource
// holds it (the header, then the rows from the bottom).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <vector>

namespace levelsheet {

inline constexpr int kToolImageWidth = 16;
inline constexpr int kToolImageHeight = 15;

// `count` images, each of its own colour and figure.
std::vector<BYTE> ToolBarImages(int count);

} // namespace levelsheet

#pragma GCC visibility pop
