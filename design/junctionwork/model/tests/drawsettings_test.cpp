// The junction label settings of a drawing and what the corner labelling
// steps take from them; corner marks and their elevation records.
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/drawsettings.h"

#include "junctiontest.h"

#include "roadcore/frame/drawsettings.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// Values go into the drawing through the setters and come back through ReadCornerLabelSettings,
// which returns a snapshot with the sizes already scaled by the drawing scale over 1000. A later
// setter call therefore needs a new read. The last case follows a corner mark from creation to the
// elevation in its extended data.
class JunctionSettingsTest : public junctiontest::JunctionTest {};

TEST_F(JunctionSettingsTest, ADrawingWithoutRecordsLabelsAtTheScaledDefaultAlongTheBoards) {
    double height = -1.0;
    EXPECT_FALSE(junctionwork::GetCrossWayTxtH(height));
    EXPECT_EQ(height, -1.0); // left alone
    junctionwork::CornerLabelSettings unset = junctionwork::ReadCornerLabelSettings();
    EXPECT_DOUBLE_EQ(unset.textHeight, 0.8);
    EXPECT_EQ(unset.angleControl, 0);
    ASSERT_TRUE(DL::SetDrawingScale(500));
    junctionwork::CornerLabelSettings half = junctionwork::ReadCornerLabelSettings();
    // The default of 0.8 x 500 / 1000. Before a scale was set, the height came out unscaled.
    EXPECT_DOUBLE_EQ(half.textHeight, 0.4);
    EXPECT_EQ(half.digitsBeforePoint, 1);
    EXPECT_EQ(half.textDistance, 0.0);
    EXPECT_EQ(half.angle, 0.0);
}

TEST_F(JunctionSettingsTest, StoredValuesAndTheAngleControl) {
    ASSERT_TRUE(DL::SetDrawingScale(2000));
    ASSERT_TRUE(junctionwork::SetCrossWayTextHeight(1.0));
    ASSERT_TRUE(junctionwork::SetCornerPtDist(0.5));
    ASSERT_TRUE(junctionwork::SetDimDotBeforeKeep(2));
    ASSERT_TRUE(junctionwork::SetCornerPtAng(0.6));
    ASSERT_TRUE(junctionwork::SetCornerPtAngCtrl(0));
    junctionwork::CornerLabelSettings along = junctionwork::ReadCornerLabelSettings();
    // 1.0 x 2000 / 1000; the distance of 0.5 becomes 1.0 in the same way, while digits and angle
    // are not scaled.
    EXPECT_DOUBLE_EQ(along.textHeight, 2.0);
    EXPECT_DOUBLE_EQ(along.textDistance, 1.0);
    EXPECT_EQ(along.digitsBeforePoint, 2);
    EXPECT_EQ(along.angle, 0.0); // the stored angle waits for the control
    double angle = 0.0;
    ASSERT_TRUE(junctionwork::GetCornerPtAng(angle));
    EXPECT_EQ(angle, 0.6);
    ASSERT_TRUE(junctionwork::SetCornerPtAngCtrl(1));
    junctionwork::CornerLabelSettings stored = junctionwork::ReadCornerLabelSettings();
    EXPECT_EQ(stored.angleControl, 1);
    // Switching the control to 1 is enough to bring the angle back, since 0 hid it without erasing
    // it.
    EXPECT_EQ(stored.angle, 0.6);
}

TEST_F(JunctionSettingsTest, CornerMarksAndTheirElevations) {
    AcDbObjectId id;
    ASSERT_TRUE(junctionwork::CreateCornerMarker(AcGePoint3d(kX0 + 3, kY0 + 4, 0), id));
    {
        AcDbObjectPointer<AcDbCircle> circle(id, AcDb::kForRead);
        ASSERT_EQ(circle.openStatus(), Acad::eOk);
        EXPECT_EQ(circle->radius(), junctionwork::kCornerMarkRadius);
        EXPECT_STREQ(circle->layer(), L"PP-DL-JCKPT");
        double elevation = -1.0;
        // A mark without a record still succeeds, with elevation 0.0, so the result does not tell
        // a missing record from a stored zero.
        EXPECT_TRUE(junctionwork::GetCornerMarkElevation(circle.object(), elevation));
        EXPECT_EQ(elevation, 0.0); // no record
    }
    {
        // Opening for write works only because the block above has closed its read pointer.
        AcDbObjectPointer<AcDbCircle> circle(id, AcDb::kForWrite);
        Tarvel::CAppXdata xdata(junctionwork::kCornerElevationApp);
        Tarvel::CXdataList list;
        list.appendReal(12.5);
        xdata.setList(junctionwork::kCornerElevationTag, list);
        ASSERT_EQ(xdata.setXdata(circle.object()), Acad::eOk);
    }
    AcDbObjectPointer<AcDbCircle> circle(id, AcDb::kForRead);
    double elevation = 0.0;
    EXPECT_TRUE(junctionwork::GetCornerMarkElevation(circle.object(), elevation));
    EXPECT_EQ(elevation, 12.5);
    // Without an entity the call fails, unlike the mark without a record.
    EXPECT_FALSE(junctionwork::GetCornerMarkElevation(nullptr, elevation));

    AcDbObjectId otherId;
    auto* other = new AcDbCircle(AcGePoint3d(kX0, kY0, 0), AcGeVector3d::kZAxis, 3.0);
    ASSERT_EQ(KV::Append(other, otherId), Acad::eOk);
    // Works on the circle still open from the append, and replaces its radius of 3.0 as well as
    // its layer.
    junctionwork::SetCornerMarkerStyle(other);
    EXPECT_EQ(other->radius(), 0.25);
    EXPECT_STREQ(other->layer(), L"PP-DL-JCKPT");
    other->close();
}

} // namespace
