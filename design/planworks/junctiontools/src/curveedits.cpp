// The host's OFFSET and FILLET on curves of the drawing (curveedits.h).
#include "planworks/junctiontools/curveedits.h"

#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/kerbs/entfillet.h"

#include "drafting/cadvar.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <utility>

namespace planworks {
namespace {

// The drawing's last entity when a command made one after `before` (null
// name when the drawing had none); false otherwise.
bool LastEntityMadeAfter(const ads_name before, bool hadBefore, ads_name made) {
    if (acdbEntLast(made) != RTNORM) return false;
    return !hadBefore || !ads_name_equal(before, made);
}

} // namespace

bool OffsetCurve(AcDbObjectId curve, double distance, AcGePoint3d sidePoint, AcDbObjectId& copy) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, curve) != Acad::eOk) return false;
    ads_name before = {0, 0};
    const bool hadBefore = acdbEntLast(before) == RTNORM;
    const ads_point side = {sidePoint.x, sidePoint.y, sidePoint.z};
    if (acedCommand(RTSTR, L"offset", RTREAL, distance, RTENAME, name, RTPOINT, side, RTSTR, L"", RTNONE) != RTNORM)
        return false;
    ads_name made = {0, 0};
    AcDbObjectId id;
    if (!LastEntityMadeAfter(before, hadBefore, made) || acdbGetObjectId(id, made) != Acad::eOk) return false;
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
    AcGePoint3d crossing;
    if (IntersectCurves(one, two, crossing))
        return JckPub::EntDjCopy(curve1, curve2, radius, crossing, arc, end1, end2, pick1, pick2);
    KV::SetCADVar(L"FILLETRAD", radius);
    ads_name before = {0, 0};
    const bool hadBefore = acdbEntLast(before) == RTNORM;
    const ads_point p1 = {pick1.x, pick1.y, pick1.z}, p2 = {pick2.x, pick2.y, pick2.z};
    if (acedCommand(RTSTR, L"fillet", RTLB, RTENAME, curve1, RTPOINT, p1, RTLE, RTLB, RTENAME, curve2, RTPOINT, p2,
                    RTLE, RTNONE) != RTNORM)
        return false;
    ads_name made = {0, 0};
    AcDbObjectId arcId;
    if (!LastEntityMadeAfter(before, hadBefore, made) || acdbGetObjectId(arcId, made) != Acad::eOk) return false;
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
