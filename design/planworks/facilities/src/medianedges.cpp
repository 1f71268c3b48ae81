// Edits of road-edge curves (medianedges.h).
#include "planworks/facilities/medianedges.h"

#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "editorkit/selset.h"

#include "base/winconst.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planpoint.h"

#include <numbers>

namespace planworks {
namespace {

// Half the diagonal of the crossing window about a point.
constexpr double kEdgeWindowReach = 0.1;
// Ends this close join; lengths this close agree.
constexpr double kEdgeJoinTol = 0.01;

double EdgeCurveLength(const AcDbCurve* curve) {
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk) return 0;
    return length;
}

} // namespace

bool SelectCurveAtPoint(AcGePoint3d point, const resbuf* filter, AcDbObjectId* id) {
    CadView::ozm_pan2v(point);
    const AcGePoint3d low = ge::polar(point, 5 * std::numbers::pi / 4, kEdgeWindowReach);
    const AcGePoint3d high = ge::polar(point, std::numbers::pi / 4, kEdgeWindowReach);
    Tarvel::CAcSelSet selection;
    if (selection.crossingSelect(low, high, filter) != Tarvel::CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    if (ids.isEmpty()) return false;
    if (id != nullptr) *id = ids[0];
    return true;
}

bool GetPointFromFoot(AcDbObjectId curveId, double distance, AcGePoint3d point, AcGePoint3d* result) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d foot;
    double along = 0;
    if (curve->getClosestPointTo(point, foot, false) != Acad::eOk || curve->getDistAtPoint(foot, along) != Acad::eOk)
        return false;
    AcGePoint3d found;
    if (curve->getPointAtDist(along - distance, found) != Acad::eOk &&
        curve->getPointAtDist(along + distance, found) != Acad::eOk)
        return false;
    if (result != nullptr) *result = found;
    return true;
}

void AddArcRadiusDim(AcDbObjectId arcId, AcDbObjectId dimStyle, const CString& layer, double leader) {
    AcGePoint3d middle, centre;
    double radius = 0;
    {
        AcDbObjectPointer<AcDbArc> arc(arcId, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) return;
        radius = arc->radius();
    }
    if (!GetArcMidAndCenter(arcId, middle, centre)) return;
    // Measured from the arc's centre, the text the leader's length outside
    // the arc (a positive leader) or inside it.
    const CString text = L"R" + TrimmedDimValue(radius);
    auto* dim = new AcDbRadialDimension(centre, middle, leader, text.GetString(), dimStyle);
    if (dim->setLayer(layer.GetString(), true) != Acad::eOk || KV::addToCurrentSpaceAndClose(dim) != Acad::eOk) {
        delete dim;
        KV::MsgBox(nullptr, L"AutoCad错误！\n资源不足.", MB_OK);
    }
}

bool SetEntityLayer(AcDbObjectId id, const CString& layer) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity.openStatus() != Acad::eOk) return false;
    entity->setLayer(layer.GetString(), true);
    return true;
}

bool JoinCurves(const AcDbObjectIdArray& curves, AcDbObjectId& joined) {
    AcArray<void*> copies;
    double total = 0;
    CString layer;
    for (int i = 0; i < curves.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(curves[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        auto* copy = AcDbCurve::cast(curve->clone());
        if (copy == nullptr) continue;
        total += EdgeCurveLength(copy);
        layer = curve->layer();
        copies.append(copy);
    }
    if (copies.isEmpty()) return false;
    AcDbCurve* composite = CurvePub::CurvesComposite(copies, false, kEdgeJoinTol);
    if (composite == nullptr) {
        for (void* copy : copies)
            delete static_cast<AcDbCurve*>(copy);
        return false;
    }
    if (!KV::IsDoubleEQ(EdgeCurveLength(composite), total, kEdgeJoinTol)) {
        delete composite;
        return false;
    }
    composite->setLayer(layer.GetString());
    AcDbObjectId id;
    if (KV::Append(composite, id) != Acad::eOk) {
        delete composite;
        return false;
    }
    composite->close();
    joined = id;
    for (int i = 0; i < curves.length(); ++i)
        KV::Erase(curves[i]);
    return true;
}

bool CutCurveBetween(AcDbObjectId curveId, AcGePoint3d first, AcGePoint3d second, double& removed) {
    AcGePoint3d start, end, middle;
    if (!CurvePub::GetCurvePt(curveId, start, end, middle)) return false;
    // The break is made in memory first, so that a cut that does not give
    // three pieces changes nothing.
    AcArray<AcDbCurve*> pieces;
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        AcGePoint3d one, two;
        if (curve->getClosestPointTo(first, one, false) != Acad::eOk ||
            curve->getClosestPointTo(second, two, false) != Acad::eOk)
            return false;
        AcGePoint3dArray points;
        points.append(start);
        points.append(one);
        points.append(two);
        points.append(end);
        CurvePub::CurveEntBreak(curve.object(), points, pieces);
    }
    if (pieces.length() != 3) {
        for (AcDbCurve* piece : pieces)
            delete piece;
        return false;
    }
    removed = EdgeCurveLength(pieces[1]);
    delete pieces[1];
    for (AcDbCurve* piece : {pieces[0], pieces[2]}) {
        AcDbObjectId id;
        if (KV::Append(piece, id) == Acad::eOk)
            piece->close();
        else
            delete piece;
    }
    KV::Erase(curveId);
    return true;
}

} // namespace planworks
