// Pixels of the console host's one viewport window: SCREENSIZE pixels
// showing the plan around VIEWCTR, VIEWSIZE high, y growing downwards; and
// the regeneration of layers.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "db/adsdef.h"
#include "db/dbid.h"

// True with the pixel of a world point (x and y) for the current viewport's
// number (CVPORT); false for another number or without a drawing.
bool acedCoordFromWorldToPixel(int windnum, const ads_point pt, POINT& pix);
// The world point (x and y; z 0) under a pixel of the current viewport's
// window; false for another number or without a drawing. The inverse of
// acedCoordFromWorldToPixel up to the rounding to whole pixels.
bool acedCoordFromPixelToWorld(int windnum, POINT pix, ads_point pt);
// The viewport number at a pixel inside the window; 0 outside it or without a
// drawing.
int acedGetWinNum(int x, int y);

// Regenerates the entities of these layers in the current document (the
// console host draws nothing, so only the request is checked): eNoDocument
// without a drawing, eInvalidInput when an id is not a layer of the current
// drawing.
Acad::ErrorStatus acedRegenLayers(const AcDbObjectIdArray& layerIds, int updateFlags);

#pragma GCC visibility pop
