// Drawing files: any text is read into an empty drawing or refused with
// nothing read. A drawing that was read saves to text that reads back, and
// that text saves again to the same text (the round trip loses nothing).
#include "fuzzseeds.h"
#include "db/dxffile.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "db/dbsymtb.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// A drawing with a few common entities, as our writer saves it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return 0;
    const double x = 500000.0, y = 3000000.0;
    // Appended entities stay open for write until closed (the writer skips
    // open ones).
    auto add = [&](AcDbEntity* e) {
        if (ms->appendAcDbEntity(e) == Acad::eOk)
            e->close();
        else
            delete e;
    };
    add(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10, y + 5, 0)));
    add(new AcDbCircle(AcGePoint3d(x + 3, y + 4, 0), AcGeVector3d::kZAxis, 2.5));
    add(new AcDbText(AcGePoint3d(x, y - 3, 0), L"K0+100 路"));
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(x, y), 0.5);
    pl->addVertexAt(1, AcGePoint2d(x + 20, y));
    pl->addVertexAt(2, AcGePoint2d(x + 20, y + 8));
    add(pl);
    // Entities with vertices, each one of its own VERTEX records.
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(x, y, 1));
    pts.append(AcGePoint3d(x + 5, y, 2));
    pts.append(AcGePoint3d(x + 5, y + 5, 3));
    add(new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 1.5, true));
    add(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, false));
    auto* faces = new AcDbPolyFaceMesh;
    for (const AcGePoint3d& p : pts)
        faces->appendVertex(new AcDbPolyFaceMeshVertex(p));
    faces->appendFaceRecord(new AcDbFaceRecord(1, 2, -3, 0));
    add(faces);
    auto* grid = new AcDbPolygonMesh;
    for (int i = 0; i < 4; ++i)
        grid->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(x + i / 2, y + i % 2, i)));
    add(grid);
    ms->close();
    std::string text;
    if (acdbDxfWriteString(db.get(), text) == Acad::eOk) fuzzseeds::Write("drawing.dxf", text);
    auto empty = std::make_unique<AcDbDatabase>(true, true);
    if (acdbDxfWriteString(empty.get(), text) == Acad::eOk) fuzzseeds::Write("empty.dxf", text);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (acdbDxfReadBuffer(db.get(), reinterpret_cast<const char*>(data), size) != Acad::eOk) return 0;
    std::string saved;
    if (acdbDxfWriteString(db.get(), saved) != Acad::eOk) std::abort();
    auto again = std::make_unique<AcDbDatabase>(false, true);
    if (acdbDxfReadBuffer(again.get(), saved.data(), saved.size()) != Acad::eOk) std::abort();
    std::string resaved;
    if (acdbDxfWriteString(again.get(), resaved) != Acad::eOk) std::abort();
    if (resaved != saved) {
        fuzzseeds::Dump("first-save.dxf", saved);
        fuzzseeds::Dump("second-save.dxf", resaved);
        std::abort();
    }
    return 0;
}
