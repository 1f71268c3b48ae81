// The junction's design curves of one kind from the user's selection.
#include "junctionwork/model/curveops.h"

#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"

#include <memory>

namespace junctionwork {
namespace {

// A curve as the command line names it: its kind and its ends.
CString DescribeCurve(const AcDbCurve* curve) {
    CString text;
    // A circle has no distinct ends, so it is named by centre and radius and returns early.
    if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
        text.Format(L"圆(%.3f,%.3f) R=%.3f", circle->center().x, circle->center().y, circle->radius());
        return text;
    }
    const wchar_t* kind = L"曲线";
    if (AcDbLine::cast(curve))
        kind = L"直线";
    else if (AcDbArc::cast(curve))
        kind = L"圆弧";
    else if (AcDbPolyline::cast(curve))
        kind = L"多段线";
    else if (AcDbSpline::cast(curve))
        kind = L"样条曲线";
    AcGePoint3d start, end;
    if (curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk)
        text.Format(L"%s(%.3f,%.3f)-(%.3f,%.3f)", kind, start.x, start.y, end.x, end.y);
    else
        text = kind;
    return text;
}

} // namespace

// Copies the selected curves, joins and thins the copies, cuts them at the junction boundary and
// adds the inside pieces to model space on the given layer. Work is done on copies because joining
// and splitting need free objects, not ones open in the drawing.
void DefineJunctionCurves(const wchar_t* layer, const JunctionCurveDefinition& definition) {
    // With layerFirst the layer is made even if the user then gives up the boundary. Otherwise it
    // is made after the curve selection, whether or not that selection succeeded.
    if (definition.layerFirst) MakeJunctionLayer(layer, true);
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return;
    AcDbCurve* boundaryCurve = nullptr;
    if (acdbOpenObject(boundaryCurve, boundaryId, AcDb::kForRead) != Acad::eOk) return;
    // The clone lets the drawing's boundary be closed before the user is prompted again. A
    // boundary of another type leaves this null, which is tested after the selection.
    std::unique_ptr<AcDbPolyline> boundary(AcDbPolyline::cast(boundaryCurve->clone()));
    boundaryCurve->close();
    resbuf* filter = acutBuildList(RTDXF0, definition.types, 0);
    ArxDbgSelSet set;
    const bool selected = set.userSelect(definition.prompt, nullptr, filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    if (!definition.layerFirst) MakeJunctionLayer(layer, true);
    if (!selected || boundary == nullptr) return;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    AcArray<void*> copies;
    for (AcDbObjectId id : ids) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForWrite) != Acad::eOk) {
            acutPrintf(L"\n打开实体失败!!!");
            continue;
        }
        AcDbCurve* copy = nullptr;
        if (auto* old = AcDb2dPolyline::cast(curve))
            copy = CurvePub::AcDb2dPolylineT0AcDbPolyline(old);
        else
            copy = AcDbCurve::cast(curve->clone());
        if (copy != nullptr) copies.append(copy);
        // A curve already on the target layer gives way to the pieces made from it, so repeating
        // the command does not stack duplicates. Sources on other layers stay.
        if (CString(curve->layer()).CompareNoCase(layer) == 0) curve->erase();
        curve->close();
    }
    CurvePub::CurvesCompositeToMulti(copies, definition.join);
    for (void* item : copies) {
        // The pointers went in as AcDbCurve and come out as AcDbObject, which works through void
        // because these classes share one base address.
        auto* curve = AcDbCurve::cast(static_cast<AcDbObject*>(item));
        if (curve == nullptr) {
            delete static_cast<AcDbObject*>(item);
            continue;
        }
        // Thinning comes before the split, so the intersections are found on the final shape. A
        // user break ends only the thinning; the curve is still split.
        if (definition.thin > 0)
            if (auto* pline = AcDbPolyline::cast(curve)) ThinPolylineVertices(pline, definition.thin);
        curve->setLayer(layer);
        // Colour 256 is ByLayer. Layer and colour are set before the split because each piece
        // takes its properties from this curve.
        curve->setColorIndex(256);
        AcArray<void*> inside, outside;
        // A curve that leaves nothing inside the junction is named with why.
        if (!CurvePub::SplitCurves(boundary.get(), curve, inside, outside))
            acutPrintf(L"\n%s没有定义到图层%s：不能求出它与路口边界的交点。", DescribeCurve(curve).GetString(), layer);
        else if (inside.isEmpty())
            acutPrintf(L"\n%s没有定义到图层%s：它在路口边界之外。", DescribeCurve(curve).GetString(), layer);
        for (void* piece : inside) {
            auto* p = static_cast<AcDbCurve*>(piece);
            p->setPropertiesFrom(curve);
            AcDbObjectId id;
            // Once added, a piece belongs to the database; after a failure it is still ours to
            // delete.
            if (Tarvel::addToModelSpaceAndClose(p, id) != Acad::eOk) delete p;
        }
        for (void* piece : outside)
            delete static_cast<AcDbEntity*>(piece);
        delete curve;
    }
}

} // namespace junctionwork
