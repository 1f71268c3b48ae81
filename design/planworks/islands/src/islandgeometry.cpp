// The channelising islands' shared geometry (islandgeometry.h).
#include "planworks/islands/islandgeometry.h"

#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadstore/roadtol.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ge/circarc3d.h"
#include "ge/getol.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace planworks {
namespace {

// A polyline segment bulging less than this is straight for the islands.
constexpr double kIslandStraightBulge = 0.00001;
// How far past the centre lines' crossing a side point that lay beyond the
// other centre line is put.
constexpr double kIslandSideStep = 10;

const AcGeTol& IslandPointTol() {
    static const AcGeTol tol(road::kSamePoint, road::kSamePoint);
    return tol;
}

// Whether the way from `from` to `to` meets the curve, the curve extended.
bool WayMeetsCurve(const AcGePoint3d& from, const AcGePoint3d& to, const AcDbCurve* curve) {
    if (from.isEqualTo(to)) return false;
    AcDbLine way(from, to);
    AcGePoint3dArray points;
    return way.intersectWith(curve, AcDb::kExtendArg, points) == Acad::eOk && !points.isEmpty();
}

// The point of the curve `step` along it past `crossing`, on the side away
// from `old`; `old` when the lengths cannot be had.
AcGePoint3d StepPastCrossing(const AcDbCurve* curve, const AcGePoint3d& crossing, const AcGePoint3d& old) {
    double atCrossing = 0, atOld = 0;
    AcGePoint3d onCrossing, onOld;
    if (curve->getClosestPointTo(crossing, onCrossing) != Acad::eOk ||
        curve->getDistAtPoint(onCrossing, atCrossing) != Acad::eOk || curve->getDistAtPoint(old, atOld) != Acad::eOk)
        return old;
    AcGePoint3d moved;
    const double length = atCrossing < atOld ? atCrossing - kIslandSideStep : atCrossing + kIslandSideStep;
    return curve->getPointAtDist(length, moved) == Acad::eOk ? moved : old;
}

// The curve offset by the distance towards the point, put on the junction
// designs' layer.
bool OffsetOntoDesignLayer(AcDbObjectId curve, double distance, const AcGePoint3d& towards, AcDbObjectId& copy) {
    AcDbObjectId made;
    if (!OffsetCurve(curve, distance, towards, made)) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, made, AcDb::kForWrite) != Acad::eOk) return false;
    entity->setLayer(kJunctionDesignLayer, true);
    entity->close();
    copy = made;
    return true;
}

} // namespace

bool OffsetEntryExit(AcDbObjectId entry, AcDbObjectId exit, double W1, double W2, const IslandSidePoints& sides,
                     AcDbObjectId& entryOffset, AcDbObjectId& exitOffset) {
    return OffsetOntoDesignLayer(entry, W1, sides.second, entryOffset) &&
           OffsetOntoDesignLayer(exit, W2, sides.first, exitOffset);
}

bool OffsetThreeLines(const AcDbObjectId (&picks)[3], double W1, double W2, double W, const IslandSidePoints& sides,
                      AcDbObjectId (&offsets)[3]) {
    return OffsetOntoDesignLayer(picks[0], W1, sides.third, offsets[0]) &&
           OffsetOntoDesignLayer(picks[1], W2, sides.third, offsets[1]) &&
           OffsetOntoDesignLayer(picks[2], W, sides.first, offsets[2]);
}

bool ConvertArcPolyline(AcDbObjectId& curve) {
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, curve, AcDb::kForRead) != Acad::eOk) return false;
    double bulge = 0;
    AcGeCircArc3d segment;
    const bool arcLike = polyline->numVerts() == 2 && polyline->getBulgeAt(0, bulge) == Acad::eOk &&
                         std::fabs(bulge) > kIslandStraightBulge && polyline->getArcSegAt(0, segment) == Acad::eOk;
    AcDbCurve* arc = nullptr;
    if (arcLike && CurvePub::convertGeCurveToDbCurve(&segment, arc) == Acad::eOk && arc != nullptr) {
        arc->setPropertiesFrom(polyline);
    }
    polyline->close();
    if (arc == nullptr) return false;
    AcDbObjectId arcId;
    if (Tarvel::eraseEntity(curve) != Acad::eOk) {
        delete arc;
        return false;
    }
    if (Tarvel::addToCurrentSpaceAndClose(arc, arcId) != Acad::eOk) {
        delete arc;
        return false;
    }
    curve = arcId;
    return true;
}

bool ProjectSidePoints(AcDbObjectId curve1, AcDbObjectId curve2, AcGePoint3d reference, AcGePoint3d& side1,
                       AcGePoint3d& side2) {
    AcGePoint3dArray crossings;
    if (!CurvePub::GetCurveIntersect(curve1, curve2, crossings, AcGeContext::gTol.equalPoint()) || crossings.isEmpty())
        return false;
    const AcGePoint3d crossing = crossings[0];
    AcDbObjectPointer<AcDbCurve> one(curve1, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> two(curve2, AcDb::kForRead);
    if (one.openStatus() != Acad::eOk || two.openStatus() != Acad::eOk) return false;
    AcGePoint3d near1, near2;
    if (one->getClosestPointTo(reference, near1) != Acad::eOk || two->getClosestPointTo(reference, near2) != Acad::eOk)
        return false;
    if (WayMeetsCurve(reference, near1, two.object())) near1 = StepPastCrossing(one.object(), crossing, near1);
    if (WayMeetsCurve(reference, near2, one.object())) near2 = StepPastCrossing(two.object(), crossing, near2);
    side1 = near1;
    side2 = near2;
    return true;
}

bool SetBisectorXline(const AcDbCurve* curve1, const AcDbCurve* curve2, AcGePoint3d reference, AcDbXline& xline) {
    AcGePoint3dArray crossings;
    if (curve1 == nullptr || curve2 == nullptr ||
        curve1->intersectWith(curve2, AcDb::kExtendBoth, crossings) != Acad::eOk || crossings.isEmpty())
        return false;
    const AcGePoint3d crossing = crossings[0];
    AcGePoint3d on1, on2;
    if (curve1->getClosestPointTo(reference, on1, true) != Acad::eOk ||
        curve2->getClosestPointTo(reference, on2, true) != Acad::eOk)
        return false;
    const AcGeVector3d va = on1 - crossing, vb = on2 - crossing;
    if (va.isZeroLength() || vb.isZeroLength()) return false;
    AcGeVector3d direction = va.normal();
    direction.rotateBy(va.angleTo(vb, AcGeVector3d::kZAxis) / 2, AcGeVector3d::kZAxis);
    xline.setBasePoint(crossing);
    xline.setUnitDir(direction);
    AcGePoint3d foot;
    if (xline.getClosestPointTo(reference, foot, true) != Acad::eOk) return true;
    if (WayMeetsCurve(reference, foot, curve1) || WayMeetsCurve(reference, foot, curve2)) {
        direction.rotateBy(std::numbers::pi / 2, AcGeVector3d::kZAxis);
        xline.setUnitDir(direction);
    }
    return true;
}

bool CurvePieceBetween(AcDbCurve* curve, AcGePoint3d point1, AcGePoint3d point2, AcDbCurve*& piece) {
    piece = nullptr;
    if (curve == nullptr) return false;
    AcGePoint3d at1, at2;
    if (curve->getClosestPointTo(point1, at1) != Acad::eOk || curve->getClosestPointTo(point2, at2) != Acad::eOk)
        return false;
    AcGePoint3dArray points;
    points.append(at1);
    points.append(at2);
    AcArray<AcDbCurve*> pieces;
    CurvePub::CurveEntBreak(curve, points, pieces);
    const AcGeTol& tol = IslandPointTol();
    for (AcDbCurve* each : pieces) {
        std::unique_ptr<AcDbCurve> owned(each);
        AcGePoint3d start, end;
        if (piece != nullptr || each->getStartPoint(start) != Acad::eOk || each->getEndPoint(end) != Acad::eOk)
            continue;
        if ((start.isEqualTo(at1, tol) && end.isEqualTo(at2, tol)) ||
            (start.isEqualTo(at2, tol) && end.isEqualTo(at1, tol)))
            piece = owned.release();
    }
    return true;
}

} // namespace planworks
