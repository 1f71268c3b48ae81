/*
 * Holds a junction's design data and computes the elevations of its road and corner points.
 * ReadXdata and WriteXdata carry the data to and from an entity as numbered lists whose values
 * must be read in the order they were written. Roads are kept in an order in which each one and
 * the next, the last wrapping to the first, share a corner. ParseRidges gives the loaded roads
 * their ridge pieces; CalcRoadElevations then measures grades along them and works outwards from
 * the centre to kerbs, corners and boundary. The corner checks at the boundary use the points this
 * leaves in the roads.
 */
#include "junctionwork/model/crosswayattr.h"

#include "junctionwork/model/roadcove.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/regkey.h"
#include "dbframe/appxdata.h"

#include "commonkit/debugtrace.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadstore/roadtol.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/planpoint.h"
#include "win/registry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace junctionwork {
namespace {

// List numbers within the attribute's extended data. Roads take 20003, 20004 and so on without a
// limit in the code, so 9998 of them fit before they would reach the advanced list at 30001.
constexpr int kVersionTag = 20000;
constexpr int kParamsTag = 20001;
constexpr int kDesignTag = 20002;
constexpr int kFirstRoadTag = 20003;
constexpr int kAdvancedTag = 30001;
constexpr int kStoredVersion = 2;

CString ReadModuleValue(const wchar_t* value) {
    CString text;
    CKey key;
    if (key.Open(HKEY_CURRENT_USER, ModuleRegKey(), KEY_READ) != 0) key.GetStringValue(text, value);
    return text;
}

// Must take the values in the order WriteXdata appends them: name, cross slope, entry, left
// points, right points, main road. Group 1011 is a world position, the counterpart of
// appendPosition.
void ReadRoad(Tarvel::CXdataListIterator& it, CCrosswayRoad& road) {
    it.getString(road.m_strName);
    it.getReal(road.m_dCrossSlope);
    it.getPoint(road.m_ptEntry, 1011);
    for (AcGePoint3d& point : road.m_ptLeft)
        it.getPoint(point, 1011);
    for (AcGePoint3d& point : road.m_ptRight)
        it.getPoint(point, 1011);
    it.getInteger(road.m_nMainRoad);
}

// The point of the 3-D line through a and b above the plan point p (by the
// plan projection of p onto the line).
AcGePoint3d OnLineAbove(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The share is not limited to 0...1, so points beyond a or b get the line's extension. For a =
    // (0, 0, 10), b = (10, 0, 12) and p = (5, 3), t is 0.5 and the answer (5, 0, 11). If a and b
    // coincide in plan the answer is a itself.
    const double t = len2 > ge::kZeroLength ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    return AcGePoint3d(a.x + dx * t, a.y + dy * t, a.z + (b.z - a.z) * t);
}

// The ray from a side's turning point towards its kerb tangent point, or
// from the entry point towards the centre when the two coincide.
void SideRay(const CCrosswayRoad& road, const AcGePoint3d side[3], const AcGePoint3d& centre, AcGePoint3d& from,
             AcGePoint3d& towards) {
    if (ge::planDistance(side[0], side[1]) > road::kSamePoint) {
        from = side[0];
        towards = side[1];
    } else {
        from = road.m_ptEntry;
        towards = centre;
    }
}

// The crown height H whose profile drops by `drop` at x, for a crown of
// width L: the drop grows with H for every form.
double CrownHeightFor(int type, double L, double x, double drop, double power, double ratio) {
    // No drop needs no crown, and doubling would never raise an upper bound that starts at 0.
    if (drop <= 0.0 || L <= ge::kZeroLength) return 0.0;
    double lo = 0.0, hi = drop;
    CRoadCove cove;
    // Doubles hi until its profile drops enough at x, then halves the interval. If the drop is H *
    // x / L, then L = 10, x = 4 and a drop of 0.08 try 0.08, 0.16 and 0.32, and the halving
    // between 0 and 0.32 closes in on 0.2.
    for (int grow = 0; grow < 64; ++grow) { // an upper bound first
        cove.Setup(type, L, hi, power, ratio);
        double at = 0.0;
        if (!cove.HeightDiffer(x, at) || at >= drop) break;
        hi *= 2.0;
    }
    // A hundred halvings go past what a double can resolve, so no tolerance is needed to end the
    // search.
    for (int step = 0; step < 100; ++step) {
        const double mid = (lo + hi) / 2.0;
        cove.Setup(type, L, mid, power, ratio);
        double at = 0.0;
        if (!cove.HeightDiffer(x, at)) return mid;
        (at < drop ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

} // namespace

CCrosswayRoad::CCrosswayRoad() = default;
CCrosswayRoad::~CCrosswayRoad() = default;

// The length along the ridge between the road's entry and the point, or their straight plan
// distance when there is no ridge or a step on it fails. The points are taken at z 0 because
// PieceBetween stores the ridge flattened to the XY plane.
double CCrosswayRoad::RidgeLength(const AcGePoint3d& point) const {
    if (m_pRidge) {
        double a = 0.0, b = 0.0;
        AcGePoint3d onA, onB;
        if (m_pRidge->getClosestPointTo(ge::withZ(m_ptEntry, 0.0), onA) == Acad::eOk &&
            m_pRidge->getClosestPointTo(ge::withZ(point, 0.0), onB) == Acad::eOk &&
            m_pRidge->getDistAtPoint(onA, a) == Acad::eOk && m_pRidge->getDistAtPoint(onB, b) == Acad::eOk)
            return std::fabs(b - a);
        DebugPrintf(L"\nUnexpect cal ridge length failed...");
    } else {
        DebugPrintf(L"\nUnexpect Error happened when cal ridge length");
    }
    return ge::planDistance(point, m_ptEntry);
}

// Runs in two passes: first the kerb points of all roads and the corner points between neighbours,
// then, only with a boundary, the points on it. Later steps use elevations set by earlier ones, so
// their order matters. When the second pass answers false, roads before the failing one already
// have their new values.
bool CCrosswayAttribute::CalcRoadElevations(const AcDbCurve* boundary) {
    const AcGePoint3d& centre = m_ptCentre;
    for (auto& owned : m_roads) {
        CCrosswayRoad& road = *owned;
        const double along = road.RidgeLength(centre);
        // Positive when the entry lies above the centre. An entry on the centre has no length to
        // divide by and gets 0.
        road.m_dGrade = along > ge::kZeroLength ? (road.m_ptEntry.z - centre.z) / along : 0.0;
        for (AcGePoint3d* side : {road.m_ptLeft, road.m_ptRight}) {
            // The cross slope is added with its sign, so a negative one makes the road fall
            // towards its sides: -0.02 over 5 gives 0.1 below the entry.
            side[0].z = road.m_ptEntry.z + road.m_dCrossSlope * ge::planDistance(side[0], road.m_ptEntry);
            // When both points coincide there is one elevation for both; computing the second
            // separately could give them different heights.
            if (ge::planDistance(side[1], side[0]) <= road::kSamePoint) {
                side[1].z = side[0].z;
                continue;
            }
            // The kerb tangent point starts from the height of the centre-to-entry line directly
            // across from it, then follows the cross slope outwards.
            const AcGePoint3d foot = OnLineAbove(centre, road.m_ptEntry, side[1]);
            side[1].z = foot.z + road.m_dCrossSlope * ge::planDistance(foot, side[1]);
        }
    }
    const int n = RoadCount();
    for (int i = 0; i < n; ++i) {
        CCrosswayRoad& road = *m_roads[static_cast<size_t>(i)];
        // The modulo pairs the last road with the first, so the corners close round the junction.
        // With a single road, the road is its own neighbour.
        const CCrosswayRoad& next = *m_roads[static_cast<size_t>((i + 1) % n)];
        AcGePoint3d a0, a1, b0, b1;
        SideRay(road, road.m_ptRight, centre, a0, a1);
        SideRay(next, next.m_ptLeft, centre, b0, b1);
        const AcGeRay2d rayA(ge::to2d(a0), ge::to2d(a1)), rayB(ge::to2d(b0), ge::to2d(b1));
        AcGePoint2d meet;
        if (rayA.intersectWith(rayB, meet)) {
            const AcGePoint3d at(meet.x, meet.y, 0.0);
            // The corner between this road and the next is kept in this road's m_ptLeft[2]. The
            // two side lines seldom meet at one height, so the mean is taken: 10.2 and 10.4 give
            // 10.3.
            road.m_ptLeft[2] = AcGePoint3d(meet.x, meet.y,
                                           (OnLineAbove(a0, a1, at).z + OnLineAbove(b0, b1, at).z) / 2.0);
        } else {
            // Rays that do not meet, such as parallel ones, still need a corner point; the middle
            // between their starts serves.
            road.m_ptLeft[2] = AcGePoint3d((a0.x + b0.x) / 2, (a0.y + b0.y) / 2, (a0.z + b0.z) / 2);
        }
    }
    // Without a boundary the corner points above are the whole result, and m_ptRight[2] is left
    // alone.
    if (boundary == nullptr) return true;
    for (auto& owned : m_roads) {
        CCrosswayRoad& road = *owned;
        AcDbRay ray;
        ray.setBasePoint(ge::withZ(centre, 0.0));
        const AcGeVector3d towards(road.m_ptLeft[2].x - centre.x, road.m_ptLeft[2].y - centre.y, 0.0);
        // A corner point on the centre gives no direction to follow to the boundary, and
        // normalising a zero vector has no meaning.
        if (towards.length() <= ge::kZeroLength) return false;
        ray.setUnitDir(towards.normal());
        AcGePoint3dArray hits;
        // Exactly one crossing is required. None, or several on a boundary that folds back, would
        // leave it open which point belongs to the corner.
        if (boundary->intersectWith(&ray, AcDb::kOnBothOperands, hits) != Acad::eOk || hits.length() != 1)
            return false;
        const double L = ge::planDistance(hits[0], centre);
        const double xLeft = ge::planDistance(road.m_ptLeft[2], centre);
        // Positive when the corner lies below the centre. The crown is solved for the size of the
        // drop and the sign put back on H, so a corner above the centre gives a profile that rises
        // outwards.
        const double drop = centre.z - road.m_ptLeft[2].z;
        // The crown through the left control point 3, carried to the boundary.
        const double H = (drop >= 0 ? 1.0 : -1.0) *
                         CrownHeightFor(m_nCrownType, L, xLeft, std::fabs(drop), m_dParabolaPower, m_dCircleRatio);
        road.m_ptRight[2] = AcGePoint3d(hits[0].x, hits[0].y, centre.z - H);
        const double grade = L > ge::kZeroLength ? (centre.z - road.m_ptRight[2].z) / L : 0.0;
        // Limits the mean slope from centre to boundary. With L = 20, a limit of 0.02 and a
        // boundary point 0.6 lower, the grade is 0.03, so the point is raised to 0.4 below the
        // centre.
        if (std::fabs(grade) > m_dMaxCrossSlope) {
            road.m_ptRight[2].z = centre.z - L * m_dMaxCrossSlope * (grade >= 0 ? 1.0 : -1.0);
            CRoadCove cove;
            const double height = centre.z - road.m_ptRight[2].z;
            cove.Setup(m_nCrownType, L, std::fabs(height), m_dParabolaPower, m_dCircleRatio);
            double along = 0.0;
            // The corner point has to follow the limited crown too, otherwise it would no longer
            // lie on the profile that ends at the boundary point.
            if (cove.HeightDiffer(xLeft, along)) road.m_ptLeft[2].z = centre.z - (height >= 0 ? along : -along);
        }
    }
    return true;
}

namespace {

// The point's plan distance to the curve (seen along Z), and the closest point.
bool NearCurve(const AcDbCurve* curve, const AcGePoint3d& point, AcGePoint3d& near) {
    // Looks along Z, so curve and point may be at different elevations. The false keeps the
    // closest point on the curve itself, not on its extension.
    return curve->getClosestPointTo(point, AcGeVector3d::kZAxis, near, false) == Acad::eOk &&
           ge::planDistance(near, point) <= road::kSamePoint;
}

// The piece of the curve between the two points, in plan; null when the
// curve does not carry both.
AcDbCurve* PieceBetween(const AcDbCurve* curve, const AcGePoint3d& a, const AcGePoint3d& b) {
    AcGePoint3d onA, onB;
    if (!NearCurve(curve, a, onA) || !NearCurve(curve, b, onB)) return nullptr;
    double pa = 0.0, pb = 0.0;
    if (curve->getParamAtPoint(onA, pa) != Acad::eOk || curve->getParamAtPoint(onB, pb) != Acad::eOk)
        return nullptr;
    AcGeDoubleArray params;
    // Split parameters must ascend, whichever of the two points comes first along the curve.
    params.append(std::min(pa, pb));
    params.append(std::max(pa, pb));
    AcDbVoidPtrArray pieces;
    const Acad::ErrorStatus es = curve->getSplitCurves(params, pieces);
    if (es != Acad::eOk) {
        DebugPrintf(L"\nUnexpect get split curves Error:%d", static_cast<int>(es));
        return nullptr;
    }
    AcDbCurve* found = nullptr;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        AcGePoint3d near;
        // The pieces outside the two points carry at most one of them, so touching both picks the
        // one between. The first that fits is taken.
        if (found == nullptr && NearCurve(piece, a, near) && NearCurve(piece, b, near)) {
            AcDbCurve* flat = nullptr;
            if (piece->getOrthoProjectedCurve(AcGePlane::kXYPlane, flat) == Acad::eOk) found = flat;
        }
        // Every split piece is ours and goes, the matching one too, as the answer is its separate
        // flat copy, which the caller owns.
        delete piece;
    }
    return found;
}

} // namespace

namespace {

// Where the start of a corner is looked for on the boundary.
constexpr double kCornerStartOnBoundary = 0.01;

// The point's distance along the boundary when it lies on it.
std::optional<double> DistanceOn(const AcDbPolyline* boundary, const AcGePoint3d& point, double tolerance) {
    AcGePoint3d near;
    // The point is first brought to the boundary's elevation, so that only its offset in plan
    // decides.
    if (boundary->getClosestPointTo(ge::withZ(point, boundary->elevation()), AcGeVector3d::kZAxis, near, false) !=
            Acad::eOk ||
        ge::planDistance(near, point) > tolerance)
        return std::nullopt;
    double dist = 0.0;
    if (boundary->getDistAtPoint(near, dist) != Acad::eOk) return std::nullopt;
    return dist;
}

} // namespace

// Checks that, walking the boundary from this road's m_ptRight[2], the next road's m_ptLeft[1] and
// then this road's m_ptRight[0] and m_ptRight[1] follow in that order. A point off the boundary
// fails the check. The boundary's direction matters, so CollectCornerThirdPoints passes one turned
// counterclockwise.
bool CCrosswayAttribute::IsCornerInOrder(const AcDbPolyline* boundary, int index) const {
    const int n = RoadCount();
    if (boundary == nullptr || index < 0 || index >= n) return false;
    const CCrosswayRoad& road = *m_roads[static_cast<size_t>(index)];
    const CCrosswayRoad& next = *m_roads[static_cast<size_t>((index + 1) % n)];
    double endParam = 0.0, length = 0.0;
    boundary->getEndParam(endParam);
    boundary->getDistAtParam(endParam, length);
    const std::optional<double> start = DistanceOn(boundary, road.m_ptRight[2], kCornerStartOnBoundary);
    if (!start || length <= ge::kZeroLength) return false;
    double previous = 0.0;
    for (const AcGePoint3d* point : {&next.m_ptLeft[1], &road.m_ptRight[0], &road.m_ptRight[1]}) {
        const std::optional<double> at = DistanceOn(boundary, *point, AcGeContext::gTol.equalPoint());
        if (!at) return false;
        // Distances are counted from the corner's start and wrap at the boundary's own start: with
        // a length of 100 and a start at 90, a point at 5 is 15 further on. Equal distances pass,
        // so points may coincide.
        const double walked = std::fmod(*at - *start + length, length);
        if (walked < previous) return false;
        previous = walked;
    }
    return true;
}

// Appends m_ptRight[2] of each road whose corner is in order and answers how many were added. A
// boundary that is no lightweight polyline gives 0.
int CCrosswayAttribute::CollectCornerThirdPoints(const AcDbCurve* boundary, AcGePoint3dArray& points) const {
    const AcDbPolyline* pline = AcDbPolyline::cast(boundary);
    if (pline == nullptr) return 0;
    // Works on a copy, because the direction may have to be reversed and the caller's boundary is
    // const.
    std::unique_ptr<AcDbPolyline> ccw(AcDbPolyline::cast(pline->clone()));
    if (!ccw) return 0;
    int winding = 0;
    if (CurvePub::polyWindingNumber(ccw.get(), winding) == 1 && winding < 0) ccw->reverseCurve();
    int added = 0;
    for (int i = 0; i < RoadCount(); ++i) {
        if (!IsCornerInOrder(ccw.get(), i)) continue;
        points.append(m_roads[static_cast<size_t>(i)]->m_ptRight[2]);
        ++added;
    }
    return added;
}

// Needs the roads and the centre loaded first, and has to run before CalcRoadElevations for grades
// to follow the ridges. Only a lack of usable curves gives false; a road without a piece is traced
// and RidgeLength then uses the plan distance for it.
bool CCrosswayAttribute::ParseRidges(const AcDbObjectIdArray& ridges) {
    AcArray<void*> curves;
    for (int i = 0; i < ridges.length(); ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ridges[i], AcDb::kForRead) != Acad::eOk) continue;
        // Copies are joined, so the drawing's own ridges stay as they are and can be closed at
        // once.
        if (AcDbCurve* copy = AcDbCurve::cast(curve->clone())) curves.append(copy);
        curve->close();
    }
    CurvePub::CurvesCompositeToMulti(curves, AcGeContext::gTol.equalPoint());
    if (curves.isEmpty()) {
        DebugPrintf(L"\nUnexpect composite ridge failed...");
        return false;
    }
    for (auto& road : m_roads) {
        // The old ridge is dropped first, so a road that finds none this time does not keep a
        // piece from an earlier call.
        road->m_pRidge.reset();
        for (int i = 0; i < curves.length() && !road->m_pRidge; ++i)
            road->m_pRidge.reset(PieceBetween(static_cast<AcDbCurve*>(curves[i]), road->m_ptEntry, m_ptCentre));
        if (!road->m_pRidge) {
            DebugPrintf(L"\nUnexpect not find ridge");
            DebugPrintf(L"\nUnexpect prase ridge faild...");
        }
    }
    // The joined copies are ours; the roads hold separate pieces cut from them.
    for (int i = 0; i < curves.length(); ++i)
        delete static_cast<AcDbCurve*>(curves[i]);
    return true;
}

CString ModuleRegKey() {
    CString key;
    key.Format(L"%s\\junctionwork", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->RegPath() : L"");
    return key;
}

CString AdvancedPassPhrase() {
    CString phrase = ReadModuleValue(kPassPhraseValue);
    // An empty answer selects the built-in default.
    return phrase.IsEmpty() ? CString(kDefaultPassPhrase) : phrase;
}

bool IsAdvancedEnabled() {
    // The comparison minds letter case: "true" or "1" leaves the option off.
    return ReadModuleValue(kAdvancedValue) == L"True";
}

// Read once for each object, so a change in the registry reaches only attributes created
// afterwards.
CCrosswayAttribute::CCrosswayAttribute() : m_bAdvanced(IsAdvancedEnabled()) {}

CCrosswayAttribute::~CCrosswayAttribute() = default;

// The attribute keeps ownership; the pointer is good until the road is removed or the roads are
// read anew.
CCrosswayRoad* CCrosswayAttribute::Road(int index) const {
    return index >= 0 && index < RoadCount() ? m_roads[static_cast<size_t>(index)].get() : nullptr;
}

// Points into the road's own string, so it lasts only as long as the road and its name stay
// unchanged. Null for an index out of range.
const wchar_t* CCrosswayAttribute::GetRoadName(int index) const {
    const CCrosswayRoad* road = Road(index);
    return road != nullptr ? static_cast<const wchar_t*>(road->m_strName) : nullptr;
}

int CCrosswayAttribute::FindRoad(const CCrosswayRoad* road) const {
    for (int i = 0; i < RoadCount(); ++i)
        if (m_roads[static_cast<size_t>(i)].get() == road) return i;
    return -1;
}

// Destroys the road, so the caller's pointer is dead after a successful call. The answer is the
// place it had, or -1 when it is not one of ours, and then nothing changes.
int CCrosswayAttribute::RemoveRoad(CCrosswayRoad* road) {
    const int index = FindRoad(road);
    if (index >= 0) m_roads.erase(m_roads.begin() + index);
    return index;
}

void CCrosswayAttribute::RemoveAllRoads() {
    m_roads.clear();
}

// Roads are held by pointer, so the address returned stays valid when later additions make the
// vector grow.
CCrosswayRoad* CCrosswayAttribute::AddRoad(std::unique_ptr<CCrosswayRoad> road) {
    if (!road) return nullptr;
    m_roads.push_back(std::move(road));
    return m_roads.back().get();
}

// Takes old indexes in their new order: {2, 0, 1} puts the third road first. Neighbours share
// corners, so this also changes which roads are paired in CalcRoadElevations.
void CCrosswayAttribute::ReorderRoads(const std::vector<int>& order) {
    if (order.size() != m_roads.size()) return;
    std::vector<bool> seen(order.size(), false);
    // The whole order is checked before anything moves. A repeated index would otherwise move the
    // same road twice and leave a null one behind.
    for (int i : order) {
        if (i < 0 || i >= RoadCount() || seen[static_cast<size_t>(i)]) return;
        seen[static_cast<size_t>(i)] = true;
    }
    std::vector<std::unique_ptr<CCrosswayRoad>> sorted;
    for (int i : order) sorted.push_back(std::move(m_roads[static_cast<size_t>(i)]));
    m_roads = std::move(sorted);
}

// Replaces the roads in every case, so they are empty after a false answer, and ridges found
// earlier are gone with them. Other members change only where their list is present.
bool CCrosswayAttribute::ReadXdata(const AcDbObject* entity) {
    RemoveAllRoads();
    if (entity == nullptr) return false;
    Tarvel::CAppXdata xdata(kAttributeApp, entity->database());
    xdata.getXdata(entity);
    Tarvel::CXdataList versionList, params, design, advanced;
    int version = 0;
    // Without a version list the layout is told from the lists present: a design list means 2, a
    // parameter list alone means 1.
    if (xdata.getList(kVersionTag, versionList)) {
        Tarvel::CXdataListIterator it(versionList);
        it.getInteger(version);
    } else if (xdata.getList(kDesignTag, design)) {
        version = 2;
    } else if (xdata.getList(kParamsTag, params)) {
        version = 1;
    } else {
        return false;
    }
    if (version != 1 && version != 2) return false; // a layout this module does not know
    m_nVersion = version;
    if (xdata.getList(kParamsTag, params)) {
        Tarvel::CXdataListIterator it(params);
        it.getInteger(m_nPavement);
        it.getReal(m_dBoardLength);
        it.getReal(m_dBoardWidth);
        it.getReal(m_dMinBoardLength);
        it.getReal(m_dContourInterval);
        // Layout 1 ends after the contour interval; the values from here on exist only in layout
        // 2.
        if (version == 2) {
            it.getReal(m_dMaxCrossSlope);
            it.getReal(m_dCircleRatio);
            it.getInteger(m_nDigitsBeforePoint);
            it.getReal(m_dTextHeight);
            it.getReal(m_dTextDistance);
            it.getInteger(m_nAngleControl);
            it.getReal(m_dTextAngle);
        }
    }
    // Layout 1 holds the parameters alone, so such an attribute is read successfully but has no
    // roads.
    if (version == 1) return true;
    if (xdata.getList(kDesignTag, design)) {
        Tarvel::CXdataListIterator it(design);
        it.getString(m_strName);
        it.getPoint(m_ptCentre, 1011);
        it.getInteger(m_nCrownType);
        it.getReal(m_dCalcLineStep);
        it.getReal(m_dCalcLineSpacing);
        it.getInteger(m_nContourMethod);
        int label = 0;
        m_bLabelContours = it.getInteger(label) && label != 0;
        it.getReal(m_dParabolaPower);
    }
    if (xdata.getList(kAdvancedTag, advanced)) {
        Tarvel::CXdataListIterator it(advanced);
        it.getInteger(m_nInterpolation);
        it.getInteger(m_nFitSurface);
        it.getInteger(m_nMinGridSpacing);
        it.getInteger(m_nContourType);
        it.getInteger(m_nCornerMethod);
    }
    // Road lists are numbered without gaps, and the first missing number ends the reading.
    for (int tag = kFirstRoadTag;; ++tag) {
        Tarvel::CXdataList list;
        if (!xdata.getList(tag, list)) break;
        auto road = std::make_unique<CCrosswayRoad>();
        Tarvel::CXdataListIterator it(list);
        ReadRoad(it, *road);
        const double plan = std::hypot(road->m_ptEntry.x - m_ptCentre.x, road->m_ptEntry.y - m_ptCentre.y);
        // A road whose entry lies on the centre has no grade to speak of.
        road->m_dGrade = plan > ge::kZeroLength ? (road->m_ptEntry.z - m_ptCentre.z) / plan : 0.0;
        AddRoad(std::move(road));
    }
    return true;
}

// Writes layout 2 whatever layout was read, so an attribute from layout 1 is stored in the new
// one. Any change in the order of values here must be made in ReadXdata and ReadRoad as well.
bool CCrosswayAttribute::WriteXdata(AcDbObject* entity) const {
    if (entity == nullptr) return false;
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    // The lists are built from nothing, without reading the entity's old data first, so road lists
    // of an earlier, longer set are not taken over into this one.
    Tarvel::CAppXdata xdata(kAttributeApp, entity->database());
    Tarvel::CXdataList version;
    version.appendInteger(kStoredVersion);
    xdata.setList(kVersionTag, version);
    Tarvel::CXdataList params;
    params.appendInteger(m_nPavement);
    for (double value : {m_dBoardLength, m_dBoardWidth, m_dMinBoardLength, m_dContourInterval, m_dMaxCrossSlope,
                         m_dCircleRatio})
        params.appendReal(value);
    params.appendInteger(m_nDigitsBeforePoint);
    params.appendReal(m_dTextHeight);
    params.appendReal(m_dTextDistance);
    params.appendInteger(m_nAngleControl);
    params.appendReal(m_dTextAngle);
    xdata.setList(kParamsTag, params);
    Tarvel::CXdataList design;
    design.appendString(m_strName);
    design.appendPosition(m_ptCentre);
    design.appendInteger(m_nCrownType);
    design.appendReal(m_dCalcLineStep);
    design.appendReal(m_dCalcLineSpacing);
    design.appendInteger(m_nContourMethod);
    design.appendInteger(m_bLabelContours ? 1 : 0);
    design.appendReal(m_dParabolaPower);
    xdata.setList(kDesignTag, design);
    Tarvel::CXdataList advanced;
    for (int value : {m_nInterpolation, m_nFitSurface, m_nMinGridSpacing, m_nContourType, m_nCornerMethod})
        advanced.appendInteger(value);
    xdata.setList(kAdvancedTag, advanced);
    // Every road: the reader takes them until a tag is missing.
    for (int i = 0; i < RoadCount(); ++i) {
        const CCrosswayRoad& road = *m_roads[static_cast<size_t>(i)];
        Tarvel::CXdataList list;
        list.appendString(road.m_strName);
        list.appendReal(road.m_dCrossSlope);
        list.appendPosition(road.m_ptEntry);
        for (const AcGePoint3d& point : road.m_ptLeft)
            list.appendPosition(point);
        for (const AcGePoint3d& point : road.m_ptRight)
            list.appendPosition(point);
        list.appendInteger(road.m_nMainRoad);
        // The number follows the road's index, which keeps the sequence free of gaps and preserves
        // the order of the roads.
        xdata.setList(kFirstRoadTag + i, list);
    }
    xdata.setXdata(entity);
    return true;
}

} // namespace junctionwork
