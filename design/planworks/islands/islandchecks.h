// The limits of the channelising islands checked before anything is
// filleted: type a (an entry and an exit edge), type b2 (two centre lines
// and a kerb arc, the island's back on lines parallel to them), type c (two centre lines and a kerb arc) and type d (two kerb
// return arcs and a crossing road's centre line).
#pragma once
#pragma GCC visibility push(default)

#include "planworks/islands/islandgeometry.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace planworks {

// The ends of a type a island's lane edges, "near" the end towards the other
// road: entry offset EN, EF, exit offset XN, XF.
struct IslandAEnds {
    AcGePoint3d entryNear, entryFar, exitNear, exitFar;
};

// Type a: whether the lane widths W1, W2 and the corner radius Ra fit the
// entry and exit edges (lines or arcs) and their offsets; the offsets' ends
// in `ends`. False with the reason in `message`.
bool CheckIslandA(double W1, double W2, double Ra, AcDbObjectId entryEdge, AcDbObjectId exitEdge,
                  AcDbObjectId entryOffset, AcDbObjectId exitOffset, IslandAEnds& ends, CString& message);

// The valid design values an evaluation of an island's check finds, for
// each of the dialog's six parameter slots (W1, W2, the third slot, ...):
// the smallest and the largest, -1 where none was found.
struct IslandSlotLimits {
    double minimum[6] = {-1, -1, -1, -1, -1, -1};
    double maximum[6] = {-1, -1, -1, -1, -1, -1};
};
// A width that breaks its limit in an evaluation becomes this, its line
// offset again.
inline constexpr double kIslandSubstituteWidth = 3.5;

// The values of a type b1 island: entry and exit lane widths, the corner
// radius, the island's length from the corner arc, and the norm minimum of
// its width at the nose (-1: none).
struct IslandB1Values {
    double W1 = 3;
    double W2 = 3;
    double Rb = 3;
    double Lb = 40;
    double minimumWidth = -1;
};

// Type b1, with the joined entry edge as pick 1, the exit edge as pick 2 and
// the entry edges' corner: the edges must cross before the corner (from the
// joined edge's start), the exit edge must reach past the corner, W1 must
// stay below the exit edge's distance 5 before the corner and W2 below the
// exit edge's distance from the entry offset's corner 3 back. False with the
// reason in `message` (empty when the entry offset is no polyline).
bool CheckIslandB1(const IslandB1Values& values, const IslandPicks& picks, AcDbObjectId entryOffset,
                   AcDbObjectId exitOffset, CString& message);
// The same run for the dialog's valid design values (slots W1 and W2): a
// width that breaks its limit becomes 3.5 with its offset made again (its id
// replaced). True when it ran through.
bool EvaluateIslandB1Widths(IslandB1Values& values, const IslandPicks& picks, AcDbObjectId& entryOffset,
                            AcDbObjectId& exitOffset, IslandSlotLimits& limits);

// The values of a type b2 island: entry and exit lane widths, right-turn
// lane width, island length and corner radius (metres).
struct IslandB2Values {
    double W1 = 3;
    double W2 = 3;
    double W = 3;
    double Lb = 20;
    double Rb = 3;
};

// Type b2: whether the widths fit the kerb arc's ends off the centre lines,
// the island length lies between the kerb offset's reach on the bisector
// of the lane edges and its ends, and Rb fits the lane edges' corner.
// False with the reason in `message` (empty when the bisector misses the
// kerb offset). Draws nothing that stays.
bool CheckIslandB2(const IslandB2Values& values, const IslandSidePoints& sides, AcDbObjectId entryCentre,
                   AcDbObjectId exitCentre, AcDbObjectId kerbEdge, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                   AcDbObjectId kerbOffset, CString& message);
// Type b2's check run to find the valid design values (slots W1, W2, W, Lb,
// Rb) instead of reporting, as EvaluateIslandC does: a width that breaks
// its limit becomes 3.5 with its offset made again, Lb outside its range
// becomes its largest value, Rb is clamped to the largest fillet. The side
// points are those moved onto the lane edges. True when it ran through.
bool EvaluateIslandB2(IslandB2Values& values, const IslandPicks& picks, AcDbObjectId (&offsets)[3],
                      IslandSlotLimits& limits);

// The six values of an island between three lines (types c and d): entry
// and exit lane widths, the third lane's width, entry, exit and corner
// radii (metres).
struct IslandCornerValues {
    double W1 = 3;
    double W2 = 3;
    double W = 3;
    double R1 = 1;
    double R2 = 1;
    double R = 3;
};

// The tangent points of a type d island's three fillets: R1's on the entry
// arc offset and on the centre line offset, R2's likewise on the exit arc
// offset, R's on the entry and exit arc offsets.
struct IslandTangentPoints {
    AcGePoint3d T1A, T1L, T2A, T2L, TRA1, TRA2;
};

// One corner of a type c island: the fillet of `sideRadius` between a lane
// edge and the kerb offset (the kerb arc's radius grown by the lane width)
// against the corner fillet `cornerRadius` of the two lane edges. `depth`
// is the distance of the kerb's end from the lane edge, `along` that of its
// foot from the lane edges' crossing, `halfTurn` tan of half the kerb's
// turn. `slack` = R / halfTurn + reach - along fits when at most 0.001;
// `cornerMax` and `sideMax` are the corner and side radii that make it 0.
struct IslandCornerFit {
    double reach = 0; // of the side fillet's tangent point from the kerb end's foot
    double slack = 0;
    bool fits = false;
    bool reachRead = false; // false: the side radius is below (depth - width) / 2
    double cornerMax = 0;
    double sideMax = 0;
};
IslandCornerFit FitIslandCorner(double kerbRadius, double laneWidth, double depth, double along, double sideRadius,
                                double cornerRadius, double halfTurn);

// Type c: whether W1, W2, W, R1, R2 and R fit between the entry and exit
// centre lines and the kerb arc (the picks) and their offsets. When they do
// not, the message offers the remedies ("方案1:", "方案2:"). A centre line
// that is a polyline is not checked (printed, true).
bool CheckIslandC(const IslandCornerValues& values, AcDbObjectId entryCentre, AcDbObjectId exitCentre,
                  AcDbObjectId kerbEdge, AcDbObjectId entryOffset, AcDbObjectId exitOffset, CString& message);

// Type c's check run to find the valid design values (slots W1, W2, W, R1,
// R2, R) instead of reporting: where a value breaks a limit it goes on with
// a substitute in `values` (a width becomes 3.5 and its offset is made
// again, its id replaced in `offsets`; a radius is clamped to its limit).
// Without a largest R from the corners' fit, the largest fillet of the lane
// edges. True when it ran through (also for a polyline centre line, which
// is not checked).
bool EvaluateIslandC(IslandCornerValues& values, const IslandPicks& picks, AcDbObjectId (&offsets)[3],
                     IslandSlotLimits& limits);

// Type d: whether R1, R2 and R fit between the entry and exit arc offsets
// and the centre line offset, every tangent point found before anything is
// filleted. The corner centre comes from the law of cosines on the two
// offset circles grown by R. False with the reason in `message`; a centre
// line that is a polyline is not checked (printed, true, the points kept).
bool CheckIslandD(const IslandCornerValues& values, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                  AcDbObjectId centreOffset, IslandTangentPoints& tangents, CString& message);

} // namespace planworks

#pragma GCC visibility pop
