// Filling regions and the font precisions of the character-cell and
// stroke fonts.
//
// FillRgn fills a region made by CRgn with a brush, recorded on the DC as
// "FillRgn(x,y;x,y;...,#RRGGBB)": a polygon region's points in the order
// given (any other region's four corners) and the brush's colour.
#pragma once
#pragma GCC visibility push(default)

#include "ui/gdi.h"

inline constexpr BYTE OUT_CHARACTER_PRECIS = 2;
inline constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
inline constexpr BYTE OUT_STROKE_PRECIS = 3;
inline constexpr BYTE CLIP_STROKE_PRECIS = 2;

// False for a DC, region or brush that does not exist.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);

#pragma GCC visibility pop
