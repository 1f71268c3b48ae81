/*
 * Prepares the drawing the kerb tests work in and reads entities back by id. SetUp runs the model
 * fixture's own setup first and then adds the edge layers to that drawing. The readers hold an
 * entity open only for the length of the call. When it does not open they return a plain value
 * instead of failing the test, so a bulge of 0 can mean a straight segment or no polyline.
 */
#include "kerbfixture.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"

namespace kerbtest {

void KerbTest::SetUp() {
    ModelTest::SetUp();
    for (const wchar_t* layer : {L"ROAD", L"Road-1", L"XROAD"})
        AddLayer(layer);
}

bool KerbTest::Gone(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() != Acad::eOk;
}

bool KerbTest::Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk;
}

std::vector<AcGePoint3d> KerbTest::Vertices(AcDbObjectId id) {
    std::vector<AcGePoint3d> out;
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    if (pl.openStatus() != Acad::eOk) return out;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d p;
        pl->getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

double KerbTest::Bulge(AcDbObjectId id, unsigned index) {
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    double bulge = 0;
    if (pl.openStatus() == Acad::eOk) pl->getBulgeAt(index, bulge);
    return bulge;
}

bool KerbTest::Same(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.isEqualTo(b, AcGeTol(kPointTol, kPointTol));
}

} // namespace kerbtest
