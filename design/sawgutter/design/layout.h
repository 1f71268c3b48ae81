// Laying out a gutter segment on a sketch: its gullies and watersheds at the
// kerb top less the exposure of their kind, from the segment's start, from
// its end or both ways from its lowest point; merged with the stored
// segments it touches, drawn and stored.
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/sketch/sketchmap.h"

#include <vector>

namespace sawgutter {

using GutterPoints = std::vector<ZDM::GullyOrShed>;

// The two ends and every crest (a watershed) and sag (a gully) of the
// sketch's kerb top line inside [a, b], in stake order; false (a box says
// why when there is no kerb line) without a kerb top at either end.
bool FindAnchorPoints(CZZCSketchMap& sketch, double a, double b, const CZZCSegData& segment, GutterPoints& anchors);
// The layout modes; each appends to `points`.
void LayoutForward(CZZCSketchMap& sketch, GutterPoints& points, double a, double b, const CZZCSegData& segment,
                   bool firstGully);
void LayoutBackward(CZZCSketchMap& sketch, GutterPoints& points, double a, double b, const CZZCSegData& segment,
                    bool lastGully);
void LayoutFromLowest(CZZCSketchMap& sketch, GutterPoints& points, double a, double b, const CZZCSegData& segment,
                      bool gully);
// Lays out, merges with the stored segments that touch it, draws and stores
// the segment (its parameters kept).
void LayoutSegment(CZZCSketchMap& sketch, const CZZCSegData& segment);

} // namespace sawgutter

#pragma GCC visibility pop
