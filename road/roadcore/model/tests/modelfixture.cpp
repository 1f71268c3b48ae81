/*
 * Draws the entities of the road model's tests and writes stake records on them. Each drawing
 * method builds its entity and passes it to one shared helper, which sets the layer, adds it to
 * the drawing and returns the id that tests and records refer to. The layers for centre lines and
 * junctions are added during set-up, after the base class has prepared the drawing, so that pieces
 * can be put on them.
 */
#include "modelfixture.h"

#include "roadcore/frame/dbbasics.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <cwchar>

namespace modeltest {

namespace {
// A null layer leaves the entity on the layer it already has. EXPECT_EQ is used because ASSERT_EQ
// cannot stand in a function that returns a value, so after a failure the caller still gets an id
// back.
AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
    if (layer != nullptr) entity->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
    return id;
}
} // namespace

AcDbObjectId ModelTest::Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    return Post(new AcDbLine(a, b), layer);
}

AcDbObjectId ModelTest::Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                            const wchar_t* layer) {
    return Post(new AcDbArc(centre, radius, startDeg * ge::kPi / 180, endDeg * ge::kPi / 180), layer);
}

AcDbObjectId ModelTest::Circle(const AcGePoint3d& centre, double radius) {
    return Post(new AcDbCircle(centre, AcGeVector3d::kZAxis, radius), nullptr);
}

AcDbObjectId ModelTest::Polyline(std::initializer_list<std::pair<AcGePoint3d, double>> vertices, bool closed,
                                 const wchar_t* layer) {
    auto* pl = new AcDbPolyline();
    unsigned i = 0;
    for (const auto& [p, bulge] : vertices)
        pl->addVertexAt(i++, AcGePoint2d(p.x, p.y), bulge);
    pl->setClosed(closed);
    return Post(pl, layer);
}

void ModelTest::SetUp() {
    DrawingTest::SetUp();
    AddLayer(L"Axis");
    AddLayer(L"RRoad");
}

void ModelTest::Stake(AcDbObjectId piece, double start, double end, int direction, const wchar_t* code,
                      bool junction) {
    ASSERT_TRUE(DL::WriteStakeDef(piece, code, L"主线", start, end, direction, junction));
}

AcDbObjectIdArray ModelTest::Ids(std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray out;
    for (AcDbObjectId id : ids)
        out.append(id);
    return out;
}

std::wstring ModelTest::Hex(AcDbObjectId id) {
    ads_name name = {0, 0};
    EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    // The value is cut to 32 bits, at most eight hexadecimal digits, so sixteen characters are
    // enough with the closing zero.
    wchar_t text[16];
    std::swprintf(text, 16, L"%x", static_cast<unsigned>(name[0]));
    return text;
}

} // namespace modeltest
