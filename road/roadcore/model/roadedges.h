// Plan road edges: a centre-line segment drawn as a simple plan road (one edge
// line a board boundary, offset from the centre line and tagged with the
// plan-road records "RAVOV", "PP-AXIS", "PP-XROAD" and the road information),
// and the way back: a road's board layout and its boards read from the edges
// found across its centre line, and its board template.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadgrade.h"

#include "roadstore/hdmboards.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class SptIdEpt;

namespace RoadPub {

// The applications of the plan-road records.
inline constexpr const wchar_t* kPlanRoadApp = L"RAVOV";
inline constexpr const wchar_t* kBoardTemplateApp = L"PP-AXIS";
inline constexpr const wchar_t* kRoadBoundaryApp = L"PP-XROAD";
// How far from the segment's start the direction point of the centre line's
// plan-road record lies.
inline constexpr double kDirPointDist = 10.0;

// Draws the edges of one centre-line segment from the layout (each side from
// the centre line outwards) into the centre line's block, appending each new
// edge's id to `edges` (left side first), and tags edges and centre line.
// A polyline with arc segments is edged along the polygon of its vertices.
// False with nothing drawn when the segment's direction cannot be taken, the
// centre line does not open, or DL::GetRoadLayer refuses the layout (a lane
// followed by a lane). A board whose offset makes no edge is skipped and the
// result is then false (the other edges stay).
bool LineToRoad(const SptIdEpt& segment, const CRdSesData& layout, RoadGrade grade, double speed,
                const wchar_t* name, bool noDirPt, AcDbObjectIdArray& edges);
bool LineToRoad(const SptIdEpt& segment, const CRdSesData& layout, RoadGrade grade, double speed,
                const wchar_t* name, bool noDirPt);

// A lightweight polyline gets the constant width the layer standard gives the
// layer (0 when it is not in it); other entities are left as they are.
void SetByLsyer(const ads_name entity, const CString& layer);

// The entity lies on the layer (compared without case). False for a null
// name, an entity that does not open, or an empty layer name.
bool EntIsOnLayer(AcDbObjectId entity, const CString& layer);
bool EntIsOnLayer(const ads_name entity, const CString& layer);

// Section type (m_nLayoutType, 0 to 5 from the left side's kinds) and
// symmetry (same kinds and widths, KV::IsDoubleEQ, on both sides). False,
// nothing written, when either side has no boards.
bool GetRoadSesType(CRdSesData& layout);

// The layout from the edges of `road`: "Road-1" a green belt, "Road" a lane,
// "XRoad" a sidewalk, other layers no board; widths the distance steps. The
// outermost "Road" board and every second one inwards are carriageways; that
// outermost one becomes a slow lane when another of them is 3.5 or wider and
// it is not the first. Appends to the layout's lists; then GetRoadSesType.
// Always 1.
int GetRdSesData(const Road& road, CRdSesData& layout);

// The board template's letters (the centre line's "PP-AXIS"): left outer to
// right outer without "=", or per side from the centre line outwards.
// Appended to the lists. Always 1.
int GetRoadBKLX(const ads_name centre, CStringArray& letters);
int GetRoadBKLX(const ads_name centre, CStringArray& left, CStringArray& right);

// The boards between the edges of `road` (bklx 0 lane, 1 green belt, 2
// sidewalk; 3 carriageway and 4 slow lane where the template agrees with
// every board): left outer to right outer, or per side from the centre line
// outwards. The lists are emptied first. Always 1.
int GetBkEntArr(const ads_name centre, const Road& road, CArray<BkEnt, BkEnt&>& boards);
int GetBkEntArr(const ads_name centre, const Road& road, CArray<BkEnt, BkEnt&>& left,
                CArray<BkEnt, BkEnt&>& right);

// How far across from an edge a centre line is looked for, and how far off
// square (radians) it may run there.
inline constexpr double kAxisSearchDist = 50.0;
inline constexpr double kAxisSquareTol = 0.1;

// The centre line ("AXIS") across from `pt` of an edge on "ROAD", "XROAD" or
// "ROAD-1": searched kAxisSearchDist from `pt` at ang + 3π/2 (`left`) or
// ang + π/2, running square to the search within kAxisSquareTol; the nearest
// one found. False off the edge layers or when none is found.
bool GetAxisFromRoad(const ads_name edge, const AcGePoint3d& pt, double ang, bool left, ads_name& axis,
                     AcGePoint3d& axisPt);
// Replaces an edge and a point on it by the road's centre line and the
// matching point on it, looking to either side of the edge.
bool GetAxis(ads_name& entity, double (&pt)[3]);

} // namespace RoadPub

#pragma GCC visibility pop
