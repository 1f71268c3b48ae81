// The entity helpers of roadcore/frame/entityhelpers.h that ask what lies
// inside a boundary: they stand on the curve toolbox's insideness test
// (CurvePub::IsInsideCurve), so they are built with the toolbox.
#include "roadcore/frame/entityhelpers.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/dbbasics.h"

#include "trimesh/tin.h"
#include "trimesh/tinhandles.h"

#include "modulekit/modelspacebatch.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <vector>

namespace DL {

// Appends to ids without clearing it, and the result is the length of the whole array, so entries
// the caller already had in it are counted too. A null db stands for the working database, and a
// null layer, kind or boundary drops that test. The result is -1 when the block table or the model
// space does not open.
int GetEntFromDB(AcDbDatabase* db, AcDbObjectIdArray& ids, const wchar_t* layer, const AcRxClass* kind,
                 const AcDbCurve* boundary, bool) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n取块表错误！");
        return -1;
    }
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    // Closed before the status is looked at, so the failing path leaves no table open.
    table->close();
    if (es != Acad::eOk) {
        acutPrintf(L"\n取模型空间记录错误！");
        return -1;
    }
    // Null without a boundary, or with one that is not in a drawing; no entity is then skipped by
    // id.
    const AcDbObjectId boundaryId = boundary != nullptr ? boundary->objectId() : AcDbObjectId();
    for (const AcDbObjectId& id : space->entityIds()) {
        if (!boundaryId.isNull() && id == boundaryId) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        bool match = true;
        if (layer != nullptr) {
            const AcString name = entity->layer();
            match = name == layer;
        }
        if (match && kind != nullptr) match = entity->isKindOf(kind);
        // Last of the tests, so the geometry is examined only for entities whose layer and kind
        // already fit.
        if (match && boundary != nullptr && entity != boundary)
            match = CurvePub::IsInsideCurve(boundary, entity, true) != 0;
        entity->close();
        if (match) ids.append(id);
    }
    space->close();
    return ids.length();
}

// Returns 1 when the loop ran to its end and 0 when the user broke it off; ids then keeps the
// entries appended up to that point.
int DrawTin(CTin& terrain, unsigned int heightFactor, AcDbCurve* boundary, const wchar_t* layer,
            AcDbObjectIdArray& ids) {
    std::vector<CTinTriangle> triangles;
    CTinTriangleIterator it;
    terrain.GetTriangles(it, 1);
    for (CTinTriangle t; it.GetNext(t);)
        triangles.push_back(t);
    const int count = static_cast<int>(triangles.size());
    acedSetStatusBarProgressMeter(L"正在生成三角网，ESC取消", 0, count > 0 ? count - 1 : 0);
    const modulekit::ModelSpaceBatch batch; // one open of model space for every face
    for (int i = 0; i < count; ++i) {
        if (acedUsrBrk()) {
            acedRestoreStatusBar();
            return 0;
        }
        acedSetStatusBarProgressMeterPos(i);
        CTerrainPoint a, b, c;
        triangles[static_cast<std::size_t>(i)].GetVertices(a, b, c);
        AcGePoint3d p1 = a.GetPoint(), p2 = b.GetPoint(), p3 = c.GetPoint();
        if (boundary != nullptr) {
            // The centroid: where two medians meet.
            const AcGePoint2d m1((p2.x + p3.x) / 2, (p2.y + p3.y) / 2),
                m2((p1.x + p3.x) / 2, (p1.y + p3.y) / 2);
            AcGePoint2d centroid;
            // For corners (0,0), (6,0), (0,6) the medians run to (3,3) and (0,3) and meet at
            // (2,2). A triangle for which no crossing is found is left out.
            if (!ge::intersectSegments(AcGePoint2d(p1.x, p1.y), m1, AcGePoint2d(p2.x, p2.y), m2,
                                       AcGeContext::gTol, centroid))
                continue;
            if (CurvePub::IsInsideCurve(boundary, AcGePoint3d(centroid.x, centroid.y, 0)) == 0) continue;
        }
        // Heights are scaled after the boundary test, which works in plan only; a factor of 0
        // draws the faces flat.
        for (AcGePoint3d* p : {&p1, &p2, &p3})
            p->z *= heightFactor;
        auto* face = new AcDbFace(p1, p2, p3, p3, true, true, true, true);
        if (layer != nullptr) face->setLayer(layer);
        AcDbObjectId id;
        // A face that was not posted still belongs to this function and is deleted here. Its null
        // id is appended all the same, so readers of ids have to expect null entries.
        if (postToDatabase(face, true, id) != Acad::eOk) {
            delete face;
            id = AcDbObjectId();
        }
        ids.append(id);
    }
    acedRestoreStatusBar();
    return 1;
}

} // namespace DL
