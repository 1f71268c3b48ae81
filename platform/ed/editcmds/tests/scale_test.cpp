// SCALE scales the selected entities about the base point; a block
// reference keeps its scale factors and position in step with it.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

namespace {

using ScaleTest = EditTest;

TEST_F(ScaleTest, ScalesAboutTheBasePoint) {
    const AcGePoint3d base(500000.0, 3000000.0, 0.0);
    const AcDbObjectId line =
        add(new AcDbLine(AcGePoint3d(500010.0, 3000000.0, 0.0), AcGePoint3d(500010.0, 3000020.0, 0.0)));
    auto* reference = new AcDbBlockReference(AcGePoint3d(500004.0, 3000002.0, 0.0), AcDbObjectId());
    const AcDbObjectId inserted = add(reference);
    ads_name a, b;
    nameOf(line, a);
    nameOf(inserted, b);
    const double p[3] = {base.x, base.y, base.z};
    ASSERT_EQ(
        acedCommand(RTSTR, L"SCALE", RTENAME, a, RTENAME, b, RTSTR, L"", RTPOINT, p, RTREAL, 2.5, RTNONE),
        RTNORM);

    AcDbLine* scaled = nullptr;
    ASSERT_EQ(acdbOpenObject(scaled, line, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(scaled->startPoint().isEqualTo(AcGePoint3d(500025.0, 3000000.0, 0.0)));
    EXPECT_TRUE(scaled->endPoint().isEqualTo(AcGePoint3d(500025.0, 3000050.0, 0.0)));
    scaled->close();
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, inserted, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(500010.0, 3000005.0, 0.0)));
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 2.5);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sz, 2.5);
    ref->close();
}

TEST_F(ScaleTest, EnterAtTheFactorKeepsTheSize) {
    const AcDbObjectId line =
        add(new AcDbLine(AcGePoint3d(500010.0, 3000000.0, 0.0), AcGePoint3d(500010.0, 3000020.0, 0.0)));
    ads_name a;
    nameOf(line, a);
    const double p[3] = {500000.0, 3000000.0, 0.0};
    EXPECT_EQ(acedCommand(RTSTR, L"SCALE", RTENAME, a, RTSTR, L"", RTPOINT, p, RTSTR, L"", RTNONE), RTNORM);
    AcDbLine* kept = nullptr;
    ASSERT_EQ(acdbOpenObject(kept, line, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(kept->startPoint().isEqualTo(AcGePoint3d(500010.0, 3000000.0, 0.0)));
    kept->close();
}

} // namespace
