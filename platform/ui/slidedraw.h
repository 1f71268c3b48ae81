// Drawing CAD slide files (.sld, the host's new-format slides as MSLIDE
// writes them) on a device context: the slide's vectors and filled
// polygons, in its colours, scaled into a target rectangle. The suite's
// slide pictures (the maker's slide button, the road library's slide
// control, the foundation's slide functions) all draw through here.
//
// The target rectangle runs from (marginX, marginY) to (width - marginX,
// height - marginY) when the margin flags are set, else from (0, 0) to
// (width, height). The slide keeps its proportions and is centred in it
// unless it is stretched. Nothing is drawn outside the target (apart from
// what the slide's own extents place there).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdint>
#include <vector>

class CDC;

namespace ui {

// How a slide is drawn (flag values as the foundation's slide functions
// give them).
enum SlideFlag : DWORD {
    kSlideStretch = 0x1,      // x and y are scaled independently
    kSlideFillTarget = 0x2,   // the background fills the whole target
    kSlideSunkenEdge = 0x4,   // a sunken edge round the target
    kSlideShrinkOne = 0x8,    // the target is one pixel narrower and lower
    kSlideBackground = 0x10,  // the background colour given (else black)
    kSlideMarginX = 0x20,     // the left margin given
    kSlideMarginY = 0x40,     // the top margin given
    kSlideNoBackground = 0x400,
};

struct SlideDrawing {
    int marginX = 0;
    int marginY = 0;
    int width = 0;
    int height = 0;
    COLORREF background = 0;
    DWORD flags = 0;
};

// Draws the slide file: 0 when drawn (also for a file without records, a
// file too short for its header or one with zero extents, which get the
// background only), -2 when the file cannot be opened, -1 when its size
// cannot be read.
int DrawSlideFile(CDC& dc, const wchar_t* file, const SlideDrawing& how);
// The same for a slide's bytes (a slide of a slide library).
void DrawSlideBytes(CDC& dc, const std::vector<std::uint8_t>& slide, const SlideDrawing& how);

} // namespace ui

#pragma GCC visibility pop
