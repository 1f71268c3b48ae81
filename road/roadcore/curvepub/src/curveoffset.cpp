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
// left of the curve's start direction for a negative d, right for a
// positive one.
const AcDbCurve* OnSide(const AcDbVoidPtrArray& offsets, const AcGeVector3d& startDir,
                        const AcGePoint3d& start, double d) {
    if (offsets.length() != 1) return nullptr;
    const AcDbCurve* candidate = AcDbCurve::cast(static_cast<AcDbObject*>(offsets[0]));
    AcGePoint3d s;
    if (candidate == nullptr || candidate->getStartPoint(s) != Acad::eOk) return nullptr;
    const double z = startDir.crossProduct(s - start).z;
    if ((z < 0 && d < 0) || (z > 0 && d > 0)) return nullptr;
    return candidate;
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
    double startParam = 0;
    AcGeVector3d startDir;
    AcGePoint3d start;
    if (work->getStartParam(startParam) != Acad::eOk ||
        work->getFirstDeriv(startParam, startDir) != Acad::eOk || work->getStartPoint(start) != Acad::eOk) {
        DL::DeleteAcDbObjectPtrArray(offsets);
        return false;
    }
    const AcDbCurve* chosen = OnSide(offsets, startDir, start, d);
    if (chosen == nullptr) {
        DL::DeleteAcDbObjectPtrArray(offsets);
        work->getOffsetCurves(-d, offsets);
        chosen = OnSide(offsets, startDir, start, d);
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
