// Crossing and joint queries between road entities: which entities a line,
// a polyline or a curve crosses (nearest a reference point first), where two
// curves cross, which entity continues another at its end, which road edge
// passes a point, the first entity along a strip, and whether two centre-line
// pieces belong to one road. Centre lines lie on "AXIS", road edges on the
// edge layers; everything is compared in plan at elevation 0.
//
// Lists of crossings are sorted stably by distance: equal distances keep the
// order the search found them in. Selection sets made here are freed and
// entities opened are closed on every path.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbCurve;

namespace RoadPub {

// The layers of road edges and the types an edge may be.
inline constexpr const wchar_t* kRoadEdgeLayers = L"road-1,road,xroad";
inline constexpr const wchar_t* kRoadEdgeTypes = L"ARC,LINE";
// How near a joined entity's end must lie to the end it continues.
inline constexpr double kJoinTol = 0.1;
// How near an edge's end to the point counts as ending there (GetCrossEnt).
inline constexpr double kEdgeEndTol = 0.01;
// Half the diagonal of the window searched about the point (GetCrossEnt).
inline constexpr double kEdgeSearchReach = 0.5;

// Stable sort by IntEnt::dist, ascending.
void SortIntEnt(CArray<IntEnt, IntEnt&>& items);

// The entities matching `filter` that cross the plan polyline through
// `points` (a crossing window for two points, a crossing polygon for more),
// each with its first crossing point and that point's distance from `ref`,
// nearest first. False for fewer than two points, when nothing is selected
// or when a selected entity is no curve; true with an empty list when the
// selected entities cross nothing.
bool GetIntSSFMode(const AcGePoint3dArray& points, const resbuf* filter, CArray<IntEnt, IntEnt&>& out,
                   const AcGePoint3d& ref);
// The entities matching `filter` that cross the segment from the first to
// the last point of the list (a rectangle 1 unit beyond and beside it is
// searched), each with its crossing nearest the first point and that
// distance, nearest first. False for fewer than two points or when nothing
// is selected.
bool GetIntSSFMode(const resbuf* pointList, const resbuf* filter, CArray<IntEnt, IntEnt&>& out);

// The entities matching `filter` within the curve's extents (the curve
// itself left out) that cross it in plan, or whose start, middle or end lies
// on it (the middle then counts as the crossing); sorted by the distance
// from `ref` when asked. False for a null curve or one that does not open.
bool GetIntEntArray(const AcDbCurve* curve, const resbuf* filter, CArray<IntEnt, IntEnt&>& out, bool sort,
                    const AcGePoint3d& ref);
bool GetIntEntArray(AcDbObjectId curve, const resbuf* filter, CArray<IntEnt, IntEnt&>& out, bool sort,
                    const AcGePoint3d& ref);
bool GetIntEntArray(const ads_name curve, const resbuf* filter, CArray<IntEnt, IntEnt&>& out, bool sort,
                    const AcGePoint3d& ref);

// The crossing points of two curves in the mode (no projection); `points` is
// emptied first. True when there is at least one.
bool GetInsectPt(const ads_name e1, const ads_name e2, AcGePoint3dArray& points, AcDb::Intersect mode);
bool GetInsectPt(const ads_name e1, const AcDbCurve* c2, AcGePoint3dArray& points, AcDb::Intersect mode);

// The entity ("ARC,LINE,*POLYLINE", on the layer of `entity`) that starts or
// ends within kJoinTol of the end of `entity` nearer `near` (the end point
// when both are as near). False when none but `entity` itself is there.
bool GetConectEnt(const ads_name entity, ads_name& joined, const AcGePoint3d& near);
bool GetConectEnt(AcDbObjectId entity, AcDbObjectId& joined, const AcGePoint3d& near);
// The same, `all` getting every such entity (the first is `joined`).
bool GetConectEnt(AcDbObjectId entity, const AcGePoint3d& near, AcDbObjectId& joined, AcDbObjectIdArray& all);

// A road edge passing within kEdgeSearchReach of `point` without ending
// within kEdgeEndTol of it. `entity` is not read.
bool GetCrossEnt(const ads_name entity, ads_name& edge, const AcGePoint3d& point);

// How many entities a chain walk of GetCrossEnt takes at most, and how many
// passes it makes.
inline constexpr int kChainWalkSteps = 10;
// Where two chains of joined entities cross: e1 and e2 themselves, else
// walking e2's chain from its end facing `ref` (as seen from `b`) and
// stepping e1 along its chain from its end facing `ref` (as seen from `a`),
// and at last the last entity of e2's chain and e1 extended. The crossing
// nearest `ref` in `crossing`; e1 and e2 become the entities that cross.
// False when an entity's ends both face away from `ref` or nothing crosses.
bool GetCrossEnt(ads_name& e1, ads_name& e2, const AcGePoint3d& a, const AcGePoint3d& b,
                 const AcGePoint3d& ref, AcGePoint3d& crossing);

// The first entity of the types on the layers in the strip 0.2 to each side
// of the segment from p1 to 8 units beyond p2.
bool GetEnt(const AcGePoint3d& p1, const AcGePoint3d& p2, ads_name& entity, const CString& layers,
            const CString& types);

// Both pieces lie on "AXIS" (any case) and carry road information naming the
// same road (names compared with case).
bool IsSameRoad(const ads_name axis1, const ads_name axis2);

} // namespace RoadPub

#pragma GCC visibility pop
