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
#include "ed/aced.h"
#include "ed/arxdbg.h"

#include <memory>

namespace junctionwork {

void DefineJunctionCurves(const wchar_t* layer, const JunctionCurveDefinition& definition) {
    if (definition.layerFirst) MakeJunctionLayer(layer, true);
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return;
    AcDbCurve* boundaryCurve = nullptr;
    if (acdbOpenObject(boundaryCurve, boundaryId, AcDb::kForRead) != Acad::eOk) return;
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
        if (CString(curve->layer()).CompareNoCase(layer) == 0) curve->erase();
        curve->close();
    }
    CurvePub::CurvesCompositeToMulti(copies, definition.join);
    for (void* item : copies) {
        auto* curve = AcDbCurve::cast(static_cast<AcDbObject*>(item));
        if (curve == nullptr) {
            delete static_cast<AcDbObject*>(item);
            continue;
        }
        if (definition.thin > 0)
            if (auto* pline = AcDbPolyline::cast(curve)) ThinPolylineVertices(pline, definition.thin);
        curve->setLayer(layer);
        curve->setColorIndex(256);
        if (AcDbCircle::cast(curve) != nullptr) {
            AcDbObjectId id;
            if (Tarvel::addToModelSpaceAndClose(curve, id) != Acad::eOk) delete curve;
            continue;
        }
        AcArray<void*> inside, outside;
        CurvePub::SplitCurves(boundary.get(), curve, inside, outside);
        for (void* piece : inside) {
            auto* p = static_cast<AcDbCurve*>(piece);
            p->setPropertiesFrom(curve);
            AcDbObjectId id;
            if (Tarvel::addToModelSpaceAndClose(p, id) != Acad::eOk) delete p;
        }
        for (void* piece : outside)
            delete static_cast<AcDbEntity*>(piece);
        delete curve;
    }
}

} // namespace junctionwork
