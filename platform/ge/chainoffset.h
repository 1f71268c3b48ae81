// The trimmed offset of a plane chain of segments and circular arcs: the one
// rule behind every offset of a chain (AcGeCompositeCurve2d/3d, the
// database's polylines and everything built on them).
//
// 1. Each piece is offset on its own (a segment by the distance, an arc to a
//    radius r ± d; an arc whose radius would reach zero has no offset and is
//    kept only as a place holder between its neighbours, never in a result).
//    Neighbours are joined at every vertex: a convex corner as asked (kFillet
//    an arc about the vertex; kExtend the pieces extended to meet, along
//    their lines and circles, else along their end tangents, else an arc
//    about the vertex; kChamfer a straight line), a concave corner at the
//    pieces' intersection, or by an arc about the vertex where they do not
//    meet.
// 2. That raw chain is cut wherever it crosses itself, the offset at the
//    other side, the arcs about convex vertices and, for an open chain, the
//    circles of the distance about its two ends (found with a bounding-box
//    tree, so that long chains stay fast).
// 3. A cut piece with a point nearer the original than |d| (beyond the point
//    tolerance) is discarded; a chamfer is only held to the pieces away from
//    its own corner.
// 4. What is left is stitched end to start (within the point tolerance) in
//    the original's direction; several chains are several results, none
//    means there is no offset on that side.
// Distances are positive to the right of the direction of travel.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gegbl.h"
#include "ge/point2d.h"

#include <vector>

namespace ge {

// A piece of a plane chain: the segment from start to end, or (arc) the arc
// about center of the radius through the signed sweep (counter-clockwise
// positive) from start to end.
struct ChainPiece {
    AcGePoint2d start, end;
    bool arc = false;
    AcGePoint2d center;
    double radius = 0, sweep = 0;
};
ChainPiece chainSegment(const AcGePoint2d& start, const AcGePoint2d& end);
// The piece's bulge (0 for a segment).
double chainBulgeOf(const ChainPiece& piece);

// One chain of an offset; closed when it ends where it starts (only the
// offset of a closed chain is).
struct OffsetChain {
    std::vector<ChainPiece> pieces;
    bool closed = false;
};

// The trimmed offset of the chain (pieces end to end; `closed` when the last
// ends at the first's start) at `distance`, convex corners joined as
// `extension` asks. Empty when no point of the offset is at the distance
// (or the chain has no length). Pieces of zero length are skipped.
std::vector<OffsetChain> offsetChain(const std::vector<ChainPiece>& chain, bool closed, double distance,
                                     AcGe::OffsetCrvExtType extension, const AcGeTol& tol);

} // namespace ge

#pragma GCC visibility pop
