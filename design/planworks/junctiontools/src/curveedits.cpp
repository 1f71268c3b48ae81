// The host's OFFSET and FILLET on curves of the drawing (curveedits.h).
#include "planworks/junctiontools/curveedits.h"

#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/kerbs/entfillet.h"
#include "roadstore/roadtol.h"

#include "drafting/cadvar.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"

#include <cmath>
#include <utility>

namespace planworks {
namespace {

// Whether the point lies on the curve and the curve runs along the
// direction there (either sense).
bool FilletArcTouchesAlong(const AcDbCurve& curve, const AcGePoint3d& point, const AcGeVector3d& direction) {
    AcGePoint3d foot;
    if (curve.getClosestPointTo(point, foot, false) != Acad::eOk ||
        ge::planDistance(foot, point) > ge::kOnCurveTol)
        return false;
    AcGeVector3d along;
    if (curve.getFirstDeriv(foot, along) != Acad::eOk) return false;
    const AcGeVector3d a = ge::to3d(ge::to2d(along)), d = ge::to3d(ge::to2d(direction));
    if (a.length() <= ge::kZeroLength || d.length() <= ge::kZeroLength) return false;
    return std::fabs(a.normal().crossProduct(d.normal()).z) <= road::kSameDirection;
}

// Whether the point is an end of both curves (road::kJoinedEnds).
bool FilletCurvesMeetAtEnds(AcDbObjectId oneId, AcDbObjectId twoId, const AcGePoint3d& point) {
    for (const AcDbObjectId id : {oneId, twoId}) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
        AcGePoint3d start, end;
        const bool read = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
        curve->close();
        if (!read || (ge::planDistance(start, point) > road::kJoinedEnds &&
                      ge::planDistance(end, point) > road::kJoinedEnds))
            return false;
    }
    return true;
}

} // namespace

AcDbObjectId LastEntity() {
    ads_name last = {0, 0};
    AcDbObjectId id;
    if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

bool IsFilletArcOf(AcDbObjectId arcId, AcDbObjectId oneId, AcDbObjectId twoId) {
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, arcId, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d ends[2];
    AcGeVector3d tangents[2];
    double params[2] = {0, 0};
    const bool read = arc->getStartPoint(ends[0]) == Acad::eOk && arc->getEndPoint(ends[1]) == Acad::eOk &&
                      arc->getStartParam(params[0]) == Acad::eOk &&
                      arc->getEndParam(params[1]) == Acad::eOk &&
                      arc->getFirstDeriv(params[0], tangents[0]) == Acad::eOk &&
                      arc->getFirstDeriv(params[1], tangents[1]) == Acad::eOk;
    arc->close();
    if (!read) return false;
    AcDbCurve* one = nullptr;
    if (acdbOpenObject(one, oneId, AcDb::kForRead) != Acad::eOk) return false;
    AcDbCurve* two = nullptr;
    if (acdbOpenObject(two, twoId, AcDb::kForRead) != Acad::eOk) {
        one->close();
        return false;
    }
    const bool joined =
        (FilletArcTouchesAlong(*one, ends[0], tangents[0]) && FilletArcTouchesAlong(*two, ends[1], tangents[1])) ||
        (FilletArcTouchesAlong(*one, ends[1], tangents[1]) && FilletArcTouchesAlong(*two, ends[0], tangents[0]));
    one->close();
    two->close();
    return joined;
}

bool HostFilletCurves(AcDbObjectId oneId, AcGePoint3d pickOne, AcDbObjectId twoId, AcGePoint3d pickTwo,
                      double radius, AcDbObjectId& arc) {
    ads_name one = {0, 0}, two = {0, 0};
    if (acdbGetAdsName(one, oneId) != Acad::eOk || acdbGetAdsName(two, twoId) != Acad::eOk) return false;
    KV::SetCADVar(L"FILLETRAD", radius);
    const AcDbObjectId before = LastEntity();
    const ads_point first = {pickOne.x, pickOne.y, pickOne.z}, second = {pickTwo.x, pickTwo.y, pickTwo.z};
    if (acedCommand(RTSTR, L"fillet", RTLB, RTENAME, one, RT3DPOINT, first, RTLE, RTLB, RTENAME, two,
                    RT3DPOINT, second, RTLE, RTNONE) != RTNORM)
        return false;
    const AcDbObjectId after = LastEntity();
    if (after.isNull() || after == before || !IsFilletArcOf(after, oneId, twoId)) return false;
    arc = after;
    return true;
}

bool OffsetCurve(AcDbObjectId curve, double distance, AcGePoint3d sidePoint, AcDbObjectId& copy) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, curve) != Acad::eOk) return false;
    const AcDbObjectId before = LastEntity();
    const ads_point side = {sidePoint.x, sidePoint.y, sidePoint.z};
    if (acedCommand(RTSTR, L"offset", RTREAL, distance, RTENAME, name, RTPOINT, side, RTSTR, L"", RTNONE) != RTNORM)
        return false;
    const AcDbObjectId id = LastEntity();
    if (id.isNull() || id == before) return false;
    AcDbCurve* madeCurve = nullptr;
    if (acdbOpenObject(madeCurve, id, AcDb::kForWrite) != Acad::eOk) return false;
    madeCurve->setColorIndex(256);
    madeCurve->close();
    copy = id;
    return true;
}

bool FilletCurves(const ads_name curve1, const ads_name curve2, double radius, AcGePoint3d pick1, AcGePoint3d pick2,
                  ads_name arc, AcGePoint3d& end1, AcGePoint3d& end2) {
    AcDbObjectId one, two;
    if (acdbGetObjectId(one, curve1) != Acad::eOk || acdbGetObjectId(two, curve2) != Acad::eOk) return false;
    // Curves that cross go through the kerb fillet, which trims the
    // stretches beyond the crossing. Curves that only meet at their ends
    // have no such stretches; the kerb fillet's radius check (the drafting
    // module's LISP function) does not answer for them where that module is
    // not loaded, so the host's FILLET rounds them as they are.
    AcGePoint3d crossing;
    if (IntersectCurves(one, two, crossing) && !FilletCurvesMeetAtEnds(one, two, crossing))
        return JckPub::EntDjCopy(curve1, curve2, radius, crossing, arc, end1, end2, pick1, pick2);
    AcDbObjectId arcId;
    if (!HostFilletCurves(one, pick1, two, pick2, radius, arcId)) return false;
    ads_name made = {0, 0};
    if (acdbGetAdsName(made, arcId) != Acad::eOk) return false;
    AcGePoint3d start, end, middle;
    {
        AcDbArc* madeArc = nullptr;
        if (acdbOpenObject(madeArc, arcId, AcDb::kForRead) != Acad::eOk) return false;
        const bool read = CurvePub::GetCurvePt(madeArc, start, end, middle);
        madeArc->close();
        if (!read) return false;
    }
    if (!CurvePub::IsPtOnCurve(start, one)) std::swap(start, end);
    ads_name_set(made, arc);
    end1 = start;
    end2 = end;
    return true;
}

bool FilletCurves(AcDbObjectId curve1, AcDbObjectId curve2, double radius, AcGePoint3d pick1, AcGePoint3d pick2,
                  AcDbObjectId& arc, AcGePoint3d& end1, AcGePoint3d& end2) {
    ads_name one = {0, 0}, two = {0, 0};
    if (acdbGetAdsName(one, curve1) != Acad::eOk || acdbGetAdsName(two, curve2) != Acad::eOk) return false;
    ads_name made = {0, 0};
    AcGePoint3d first, second;
    if (!FilletCurves(one, two, radius, pick1, pick2, made, first, second)) return false;
    AcDbObjectId id;
    if (acdbGetObjectId(id, made) != Acad::eOk) return false;
    arc = id;
    end1 = first;
    end2 = second;
    return true;
}

} // namespace planworks
