/*
 * Builds the lines, arcs, circles and polylines that the tests draw, and turns their ids into
 * entity names. Each drawing method creates its entity and hands it to Post, which adds it to the
 * drawing and returns the id. Coordinates pass through unchanged, so callers shift them with P
 * first.
 */
#include "curvefixture.h"

#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <cmath>

namespace framecurves {

namespace {
constexpr double kDeg = ge::kPi / 180;

// A null layer leaves the entity on the layer it has. A failed post is recorded without stopping
// the test, so the id returned may then be unusable.
AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
    if (layer != nullptr) entity->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
    return id;
}
} // namespace

AcDbObjectId CurveDrawingTest::Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    return Post(new AcDbLine(a, b), layer);
}

AcDbObjectId CurveDrawingTest::Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                                   const wchar_t* layer) {
    return Post(new AcDbArc(centre, radius, startDeg * kDeg, endDeg * kDeg), layer);
}

AcDbObjectId CurveDrawingTest::Circle(const AcGePoint3d& centre, double radius) {
    return Post(new AcDbCircle(centre, AcGeVector3d::kZAxis, radius), nullptr);
}

AcDbObjectId CurveDrawingTest::Polyline(std::initializer_list<std::pair<AcGePoint3d, double>> vertices,
                                        bool closed, const wchar_t* layer) {
    auto* pl = new AcDbPolyline();
    unsigned i = 0;
    for (const auto& [p, bulge] : vertices)
        pl->addVertexAt(i++, AcGePoint2d(p.x, p.y), bulge);
    pl->setClosed(closed);
    return Post(pl, layer);
}

void CurveDrawingTest::Name(AcDbObjectId id, ads_name name) {
    ads_name got = {0, 0};
    EXPECT_EQ(acdbGetAdsName(got, id), Acad::eOk);
    // An entity name is an array and cannot be assigned, so it is copied into the caller's.
    ads_name_set(got, name);
}

} // namespace framecurves
