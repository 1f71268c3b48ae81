// Drawing CAD slide files (.sld, new-format header) outside the CAD host:
// into a rectangle of a device context, or into a new bitmap with a frame and
// caption texts.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

class CDC;
class CBrush;
class CBitmap;

// Flags of slideStruct (and, passed on, of slideExStruct).
#define SLD_STRETCH 0x1    // x and y are scaled independently
#define SLD_FILLTARGET 0x2 // the background fills the whole target rectangle
#define SLD_SUNKENEDGE 0x4 // a sunken edge round the target rectangle
#define SLD_SHRINKONE 0x8  // the target is one pixel narrower and lower
#define SLD_BKCOLOR 0x10   // use the background colour field (else black)
#define SLD_MARGINX 0x20   // use the left margin field
#define SLD_MARGINY 0x40   // use the top margin field
#define SLD_NOBACKGROUND 0x400
// Flags of slideExStruct only.
#define SLDEX_FRAME 0x8 // draw a frame (the same bit is passed on to the slide)
#define SLDEX_FRAMEWIDTH 0x80
#define SLDEX_FRAMECOLOR 0x100
#define SLDEX_FRAMESTYLE 0x200
#define SLDEX_TEXT1 0x800
#define SLDEX_TEXT1COLOR 0x1000
#define SLDEX_TEXT2OFFSET 0x2000
#define SLDEX_TEXT2 0x4000
#define SLDEX_TEXT2COLOR 0x8000
#define SLDEX_SWAPTEXTCOLORS 0x10000 // with a frame, the two text colours change places

namespace KV {

struct slideStruct {
    int reserved = 0;
    CDC* dc = nullptr;
    int marginX = 0; // with SLD_MARGINX
    int marginY = 0; // with SLD_MARGINY
    int width = 0;   // of the target area, from x = 0
    int height = 0;  // of the target area, from y = 0
    const wchar_t* file = nullptr;
    COLORREF background = 0; // with SLD_BKCOLOR
    DWORD flags = 0;
};

struct slideExStruct {
    int reserved = 0;
    CBrush* brush = nullptr; // fills the new bitmap (null: no fill)
    int width = 0;
    int height = 0;
    const wchar_t* file = nullptr;
    COLORREF background = 0;
    int marginX = 0;
    int marginY = 0;
    int penStyle = 0;             // with SLDEX_FRAMESTYLE, else solid
    int penWidth = 3;             // with SLDEX_FRAMEWIDTH, else 3
    COLORREF penColor = 0x0000FF; // with SLDEX_FRAMECOLOR, else red
    const wchar_t* text1 = nullptr;
    COLORREF text1Color = 0x0000FF; // with SLDEX_TEXT1COLOR, else red
    int text2Offset = 8;            // with SLDEX_TEXT2OFFSET: how far below the centre text 2 starts
    const wchar_t* text2 = nullptr;
    COLORREF text2Color = 0xFF0000; // with SLDEX_TEXT2COLOR, else blue
    DWORD flags = 0;
};

// Draws the slide scaled into the target area: 0 when drawn (also for a file
// without records, a file too short for its header or one with zero
// extents, which get the background only), -2 when the file cannot be
// opened, -1 when its size cannot be read.
int SldBlt(slideStruct* slide);
// A new bitmap (the caller's) of the given size holding the rendering, also
// when the slide could not be drawn.
CBitmap* SldBltEx(slideExStruct* slide);

} // namespace KV

#pragma GCC visibility pop
