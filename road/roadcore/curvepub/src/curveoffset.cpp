// The offset of a curve towards a reference point.
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/acarray.h"
#include "ge/matrix3d.h"

#include <memory>

namespace CurvePub {
namespace {

// The single offset curve of the set, when it lies on the side d asks for:
// left of the curve for a negative d, right for a positive one, told at the
// middle of the offset against the curve's point nearest there (a trimmed
// offset need not begin beside the curve's start). Several chains are no
// single edge.
const AcDbCurve* OnSide(const AcDbVoidPtrArray& offsets, const AcDbCurve* curve, double d) {
    if (offsets.length() != 1) return nullptr;
    const AcDbCurve* candidate = AcDbCurve::cast(static_cast<AcDbObject*>(offsets[0]));
    double s = 0, e = 0;
    AcGePoint3d middle;
    if (candidate == nullptr || candidate->getStartParam(s) != Acad::eOk || candidate->getEndParam(e) != Acad::eOk ||
        candidate->getPointAtParam((s + e) / 2, middle) != Acad::eOk)
        return nullptr;
    return IsLeftOfCurve(curve, middle) == (d < 0) ? candidate : nullptr;
}

} // namespace

bool OffsetCurve(const AcDbCurve* curve, double distance, AcGePoint3d reference, AcDbCurve*& out) {
    if (curve == nullptr) return false;
    delete out;
    out = nullptr;
    std::unique_ptr<AcDbCurve> work(AcDbCurve::cast(curve->clone()));
    if (!work) return false;
    const AcGeVector3d shift(reference.x, reference.y, 0);
    if (work->transformBy(AcGeMatrix3d::translation(-shift)) != Acad::eOk) return false;
    double d = distance < 0 ? -distance : distance;
    if (IsLeftOfCurve(work.get(), AcGePoint3d(0, 0, reference.z))) d = -d;
    AcDbVoidPtrArray offsets;
    if (work->getOffsetCurves(d, offsets) != Acad::eOk) {
        DL::DeleteAcDbObjectPtrArray(offsets);
        return false;
    }
    const AcDbCurve* chosen = OnSide(offsets, work.get(), d);
    if (chosen == nullptr) {
        DL::DeleteAcDbObjectPtrArray(offsets);
        work->getOffsetCurves(-d, offsets);
        chosen = OnSide(offsets, work.get(), d);
    }
    if (chosen != nullptr) {
        std::unique_ptr<AcDbCurve> result(AcDbCurve::cast(chosen->clone()));
        if (result && result->transformBy(AcGeMatrix3d::translation(shift)) == Acad::eOk)
            out = result.release();
    }
    DL::DeleteAcDbObjectPtrArray(offsets);
    return out != nullptr;
}

} // namespace CurvePub
