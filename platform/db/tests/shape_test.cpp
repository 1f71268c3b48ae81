// Shapes: kept through a DXF round trip, measured and moved like a text.
#include "db/dbshape.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/matrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The shape gets a different value in each property, so a value dropped or swapped on its way
// through the DXF text shows up in the second database. Measuring and scaling are done on the copy
// read back.
TEST(ShapeTest, SurvivesDxfAndMeasuresItsSquare) {
    auto db = std::make_unique<AcDbDatabase>(true, false);
    auto* shape = new AcDbShape(AcGePoint3d(10, 20, 0), 2.5, M_PI / 2, 0.8);
    shape->setName(L"TRACK1");
    shape->setOblique(0.1);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, shape), Acad::eOk);
    // Both objects are closed before the drawing is written. The append gave the shape to the
    // database, so it is closed here and not deleted.
    shape->close();
    ms->close();

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    EXPECT_NE(text.find("SHAPE\n"), std::string::npos);
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    AcDbBlockTableRecord* bms = nullptr;
    ASSERT_EQ(acdbOpenObject(bms, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids = bms->entityIds();
    bms->close();
    // Exactly one entity may come back, which makes ids[0] the shape.
    ASSERT_EQ(ids.length(), 1);
    AcDbShape* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, ids[0], AcDb::kForWrite), Acad::eOk);
    EXPECT_STREQ(s->name(), L"TRACK1");
    EXPECT_NEAR(s->size(), 2.5, 1e-12);
    EXPECT_NEAR(s->rotation(), M_PI / 2, 1e-12);
    EXPECT_NEAR(s->widthFactor(), 0.8, 1e-12);
    EXPECT_NEAR(s->oblique(), 0.1, 1e-12);
    // Turned a quarter: the square runs up 2.0 (width) and left 2.5.
    AcDbExtents ext;
    ASSERT_EQ(s->getGeomExtents(ext), Acad::eOk);
    // The left side is 10 - 2.5 = 7.5 and the top is 20 + 2.5 * 0.8 = 22. The oblique angle of 0.1
    // adds nothing to the expected box.
    EXPECT_NEAR(ext.minPoint().x, 7.5, 1e-9);
    EXPECT_NEAR(ext.maxPoint().y, 22.0, 1e-9);
    // Scaled by 2 about the origin: position and size double.
    ASSERT_EQ(s->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    EXPECT_NEAR(s->position().x, 20, 1e-9);
    EXPECT_NEAR(s->size(), 5.0, 1e-9);
    // A size of zero is refused with an error code.
    EXPECT_EQ(s->setSize(0), Acad::eInvalidInput);
    s->close();
}

} // namespace
