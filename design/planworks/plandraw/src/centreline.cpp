// The centre line's pieces (centreline.h).
#include "planworks/plandraw/centreline.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/definestake.h"
#include "roadcore/model/edgeedit.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakeranges.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/circarc3d.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <cmath>

namespace {

// Fewer vertices never approximate a transition curve.
constexpr int kSpiralVertices = 30;
// Name pattern that ExplodeCenterPolylines passes to IsHaveApp: a polyline with matching
// application data stays whole, whatever its shape.
constexpr const wchar_t* kCurveElementApps = L"KVVRHHQX*";
constexpr const wchar_t* kRoadInfoApp = L"VORLZYXX";
constexpr const wchar_t* kCentreLinePrompt = L"\n 请选择要作为中心线的实体:";
// Type filter of both picks. The star in "*polyline" takes in LWPOLYLINE as well as the old-style
// POLYLINE, the two kinds that IsPolylineEntity tells apart.
constexpr const wchar_t* kCentreLineTypes = L"Line,arc,*polyline";

// A centre-line piece already drawn as a road: it carries the road
// information and the road library finds its edges.
bool IsDrawnRoad(AcDbObjectId id) {
    // The application check goes first, so the road lookup runs only for entities that carry the
    // road information.
    if (!DL::IsHaveApp(id, kRoadInfoApp)) return false;
    Road road;
    return road.GetRoadEnt(id, true, false);
}

// The highlight of the first pick, taken off on every way out.
class PickHighlight {
public:
    // Construction highlights and destruction unhighlights. Copying is deleted because a copy's
    // destructor would take the highlight off while the first object still stands for it.
    explicit PickHighlight(AcDbObjectId id) : m_id(id) { Set(true); }
    ~PickHighlight() { Set(false); }
    PickHighlight(const PickHighlight&) = delete;
    PickHighlight& operator=(const PickHighlight&) = delete;

private:
    void Set(bool on) const {
        AcDbEntity* entity = nullptr;
        // The entity is opened anew for each call, as it may have been exploded and erased since
        // the pick; the open then fails and there is nothing left to unhighlight.
        if (acdbOpenObject(entity, m_id, AcDb::kForRead) != Acad::eOk) return;
        if (on) {
            entity->highlight();
        } else {
            entity->unhighlight();
        }
        entity->close();
    }
    AcDbObjectId m_id;
};

// True for both kinds of polyline. `oldStyle` is written only when the entity opens, so callers
// initialise it.
bool IsPolylineEntity(AcDbObjectId id, bool& oldStyle) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool light = AcDbPolyline::cast(entity) != nullptr;
    oldStyle = AcDb2dPolyline::cast(entity) != nullptr;
    entity->close();
    return light || oldStyle;
}

// Takes the polyline at `index` out of the list and appends its parts at the end. Each return of
// false comes before removeAt, so a failure leaves the list as it was.
bool ReplaceByExplosion(AcDbObjectIdArray& entities, int index) {
    const AcDbObjectId id = entities[index];
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return false;
    // An entity that defines stakes goes through the road library's own explosion, which hands its
    // parts back as a selection set; another curve goes through AcDbCurve::explode below.
    if (CRoadStake::isDefineStake(id, false)) {
        ads_name pieces;
        if (RoadPub::ExplodePL_Wr1010(name, pieces) != 1) {
            acutPrintf(L"\n 炸开PLINE失败！");
            return false;
        }
        entities.removeAt(index);
        std::int32_t count = 0;
        acedSSLength(pieces, &count);
        for (std::int32_t i = 0; i < count; ++i) {
            ads_name piece;
            AcDbObjectId pieceId;
            if (acedSSName(pieces, i, piece) == RTNORM && acdbGetObjectId(pieceId, piece) == Acad::eOk)
                entities.append(pieceId);
        }
        // AutoCAD allows a limited number of selection sets at a time, so the set is released once
        // its ids are copied.
        acedSSFree(pieces);
        return true;
    }
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) {
        acutPrintf(L"\n打开实体失败!");
        return false;
    }
    AcDbVoidPtrArray parts;
    // explode leaves the curve in place and returns new objects that are not in the database yet.
    // The source is therefore erased and each part posted below.
    if (curve->explode(parts) != Acad::eOk) {
        curve->close();
        acutPrintf(L"\n炸开实体失败!");
        return false;
    }
    entities.removeAt(index);
    curve->erase();
    curve->close();
    for (int i = 0; i < parts.length(); ++i) {
        auto* part = static_cast<AcDbEntity*>(parts[i]);
        AcDbObjectId partId;
        if (DL::postToDatabase(part, true, partId) == Acad::eOk) {
            entities.append(partId);
        } else {
            // A part the database did not take still belongs to this function. It is left out of
            // the list, and the explosion still counts as done.
            delete part;
        }
    }
    return true;
}

// The closest point is sought on the curve itself, not on its extension: for a line from x = 0 to
// 100, a point at x = 150 is 50 away and so not on it. A failed query also counts as not on the
// curve.
bool OnCurve(const AcDbCurve& curve, const AcGePoint3d& point) {
    AcGePoint3d closest;
    return curve.getClosestPointTo(point, closest) == Acad::eOk && closest.distanceTo(point) <= road::kSamePoint;
}

} // namespace

// Returns 0 with `entities` filled, 2 when the user cancels, 1 when nothing was picked or a step
// failed. `staked` is written only together with 0. The first pick decides the way: a staked
// entity brings in its whole road, an unstaked one leads to a second, free selection.
int SelectCenterLineEntities(AcDbObjectIdArray& entities, bool& staked) {
    const ArxDbgRbList types(acutBuildList(RTDXF0, kCentreLineTypes, 0));
    for (;;) {
        ArxDbgSelSet pick;
        pick.setAllowSingleOnly(true);
        const ArxDbgSelSet::SelSetStatus picked = pick.userSelect(kCentreLinePrompt, nullptr, types.data());
        if (picked == ArxDbgSelSet::kCanceled) return 2;
        if (picked != ArxDbgSelSet::kSelected) return 1;
        AcDbObjectIdArray ids;
        pick.asArray(ids);
        const AcDbObjectId first = ids[0];
        // Declared inside the loop body, so the highlight also goes off on `continue`, before the
        // next prompt appears.
        const PickHighlight highlight(first);
        if (CRoadStake::isDefineStake(first, false)) {
            if (IsDrawnRoad(first)) {
                acutPrintf(L"\n请选择没有转成平面道路的实体！");
                continue;
            }
            CString code;
            if (!DL::GetRoadStakeCode(first, code)) continue;
            // The application name is built from the picked entity's stake code, and the filter
            // asks for it on layer AXIS. Pieces of a road with another code therefore stay out.
            const CString app = CDefineStake::GetStakeAppName(code, false);
            const ArxDbgRbList sameRoad(acutBuildList(8, L"AXIS", -3, 1001, app.GetString(), 0));
            ArxDbgSelSet road;
            entities.setLogicalLength(0);
            if (road.allSelect(sameRoad.data()) != ArxDbgSelSet::kSelected) continue;
            road.asArray(entities);
            if (!ExplodeCenterPolylines(entities)) return 1;
            staked = true;
            return 0;
        }
        entities.setLogicalLength(0);
        ArxDbgSelSet more;
        const ArxDbgSelSet::SelSetStatus selected = more.userSelect(kCentreLinePrompt, nullptr, types.data());
        if (selected == ArxDbgSelSet::kCanceled) return 2;
        // Anything but a cancel goes on from here: when nothing more is selected, the first pick
        // alone forms the centre line.
        more.asArray(entities);
        if (!entities.contains(first)) entities.append(first);
        // Exploding comes first so that duplicates are sought among single pieces; a line drawn
        // over one side of a polyline is found only then.
        if (!ExplodeCenterPolylines(entities) || !RemoveDuplicateCurves(entities)) return 1;
        for (int i = entities.length() - 1; i >= 0; --i)
            if (IsDrawnRoad(entities[i])) entities.removeAt(i);
        staked = false;
        return 0;
    }
}

// Takes each run of three neighbouring vertices: all runs must turn to the same side, and the
// radius of the circle through them must keep falling or keep rising. An entity that is no
// lightweight polyline does not open as one and gives false.
bool IsSpiralPolyline(AcDbObjectId entity) {
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, entity, AcDb::kForRead) != Acad::eOk) return false;
    std::vector<AcGePoint3d> points;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        polyline->getPointAt(i, p);
        points.push_back(p);
    }
    polyline->close();
    if (points.size() < static_cast<size_t>(kSpiralVertices)) return false;
    int turn = 0;    // +1 left, -1 right
    int falling = 0; // +1 radii falling, -1 rising
    double previous = 0.0;
    for (size_t i = 0; i + 2 < points.size(); ++i) {
        const AcGeVector3d a = points[i + 1] - points[i];
        const AcGeVector3d b = points[i + 2] - points[i];
        const double cross = a.x * b.y - a.y * b.x;
        // The cross product is |a|·|b|·sin of the angle between them, so scaling the tolerance by
        // both lengths tests the angle alone, whatever the size of the drawing. It also keeps
        // collinear points away from the circle built below.
        if (std::fabs(cross) <= ge::kRelTol * a.length() * b.length()) return false; // a straight run
        const int side = KV::IsDirectAngles(ge::planAngle(a), ge::planAngle(b)) ? 1 : -1;
        if (turn != 0 && side != turn) return false;
        turn = side;
        const double radius = AcGeCircArc3d(points[i], points[i + 1], points[i + 2]).radius();
        // The first run has no predecessor and only sets `previous`; 30 vertices give 28 runs and
        // 27 comparisons.
        if (i > 0) {
            // Equal radii mean a plain circular arc, which is to be exploded like other polylines.
            if (std::fabs(radius - previous) <= ge::kRelTol * previous) return false; // neither falls nor rises
            const int way = radius < previous ? 1 : -1;
            if (falling != 0 && way != falling) return false;
            falling = way;
        }
        previous = radius;
    }
    return true;
}

bool ExplodeCenterPolylines(AcDbObjectIdArray& entities) {
    // Walks backwards because ReplaceByExplosion removes entry i and appends the parts: lower
    // indices stay valid and the new parts are not visited. With three entries, exploding entry 1
    // into four lines leaves six, and the loop goes on with entry 0.
    for (int i = entities.length() - 1; i >= 0; --i) {
        const AcDbObjectId id = entities[i];
        bool oldStyle = false;
        if (!IsPolylineEntity(id, oldStyle)) continue;
        if (DL::IsHaveApp(id, kCurveElementApps) || IsSpiralPolyline(id)) continue;
        if (!ReplaceByExplosion(entities, i)) return false;
    }
    return true;
}

// Drops a curve when its start, end and middle all lie on one other curve. A line from 10 to 20
// goes when another runs from 0 to 100; the longer one stays, as its ends are off the short one.
bool RemoveDuplicateCurves(AcDbObjectIdArray& entities) {
    for (int i = 0; i < entities.length();) {
        AcDbCurve* a = nullptr;
        if (acdbOpenObject(a, entities[i], AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n打开实体失败!");
            return false;
        }
        AcGePoint3d start, end, middle;
        double startParam = 0.0, endParam = 0.0;
        a->getStartPoint(start);
        a->getEndPoint(end);
        a->getStartParam(startParam);
        a->getEndParam(endParam);
        // The middle tells a chord from its arc: both share their ends, but their middles lie
        // apart.
        a->getPointAtParam((startParam + endParam) / 2.0, middle);
        a->close();
        bool onAnother = false;
        for (int j = 0; j < entities.length() && !onAnother; ++j) {
            if (j == i) continue;
            AcDbCurve* b = nullptr;
            if (acdbOpenObject(b, entities[j], AcDb::kForRead) != Acad::eOk) {
                acutPrintf(L"\n打开实体失败!");
                return false;
            }
            onAnother = OnCurve(*b, start) && OnCurve(*b, end) && OnCurve(*b, middle);
            b->close();
        }
        if (onAnother) {
            // Removed at once, so that of two identical curves the second finds no partner and
            // stays. The index stands still because the next entry has moved into this place.
            entities.removeAt(i);
        } else {
            ++i;
        }
    }
    return true;
}

// Cuts at `overlapEnd` when `atEnd` is set, else at `overlapStart`; the distance along the piece
// counts from range[0]. With range 0 to 200 and overlap 120 to 150, `atEnd` false cuts at 120. New
// parts go into `entities`, while `pieces` is left for the caller to sort again.
bool BreakPieceAtStake(AcDbObjectId piece, double overlapStart, double overlapEnd, const double (&range)[2],
                       int pieceIndex, bool atEnd, SptIdEptArray& pieces, AcDbObjectIdArray& entities) {
    if (pieceIndex < 0 || pieceIndex >= pieces.GetSize()) return false;
    const double stake = atEnd ? overlapEnd : overlapStart;
    AcGePoint3d at;
    if (!CRoadStake::zhdistgetpt(pieces[pieceIndex], stake - range[0], at)) return false;
    ads_name first;
    if (acdbGetAdsName(first, piece) != Acad::eOk) return false;
    const ads_point point = {at.x, at.y, at.z};
    bool oldStyle = false;
    // Asked before the break, because it decides how the parts are found afterwards: an old-style
    // polyline has both of them looked up anew.
    const bool polyline = IsPolylineEntity(piece, oldStyle) && oldStyle;
    if (!RoadPub::EntBreak(first, point)) return false;
    if (!polyline) {
        ads_name second;
        AcDbObjectId secondId;
        // The newest entity in the drawing is taken as the second part; if it is still the piece
        // itself, the break made nothing new.
        if (acdbEntLast(second) != RTNORM || acdbGetObjectId(secondId, second) != Acad::eOk || secondId == piece)
            return false;
        entities.append(secondId);
        return RoadPub::Breaked_WriteX1010(first, second, stake, point) == 1;
    }
    // An old-style polyline: its two parts are the staked polylines on the
    // centre-line layer at the break point.
    const AcGePoint3d low(at.x - road::kSamePoint, at.y - road::kSamePoint, at.z);
    const AcGePoint3d high(at.x + road::kSamePoint, at.y + road::kSamePoint, at.z);
    // acedSSGet finds by window only what the current view shows, so the view moves to the break
    // point first.
    CadView::ozm_zm2pt(low, high);
    resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 8, L"AXIS", -3, 1001, L"DOZI*", 0);
    ads_point corner1 = {low.x, low.y, low.z}, corner2 = {high.x, high.y, high.z};
    ads_name found;
    const int selected = acedSSGet(L"C", corner1, corner2, filter, found);
    acutRelRb(filter);
    if (selected != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(found, &count);
    bool split = false;
    // Only a count of exactly two can be the two parts of this break; with any other count nothing
    // is appended and the result is false.
    if (count == 2) {
        ads_name a, b;
        AcDbObjectId aId, bId;
        if (acedSSName(found, 0, a) == RTNORM && acedSSName(found, 1, b) == RTNORM &&
            acdbGetObjectId(aId, a) == Acad::eOk && acdbGetObjectId(bId, b) == Acad::eOk) {
            entities.append(aId);
            entities.append(bId);
            split = RoadPub::Breaked_WriteX1010(a, b, stake, point) == 1;
        }
    }
    acedSSFree(found);
    return split;
}
