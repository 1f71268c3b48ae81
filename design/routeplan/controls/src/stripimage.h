// The strip image of CAddDelMuMdWnd as the bytes of a .bmp file.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>

namespace routeplan::controls {

inline constexpr std::size_t kStripImageSize = 998;
extern const unsigned char kStripImage[kStripImageSize];

} // namespace routeplan::controls

#pragma GCC visibility pop
