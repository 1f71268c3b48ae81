// The design line's records: the three lists written and read back in
// stake order, an empty list leaving its record, a missing feature stake
// record keeping what the line held, damaged records refused; the grade
// data and reference points handed to the sketch.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"

#include "base/interaction.h"

#include <vector>

namespace {

using gradeworks::sketch::CVSDesignLine;
using gradeworks::sketch::FeatureStakeRecord;
using gradeworks::sketch::GcpDrawRecord;
using gradeworks::sketch::RefPointRecord;

// The using declarations make the three record lists public, so the tests can fill and inspect
// them without drawing a design line first.
class DesignLineProbe : public CVSDesignLine {
public:
    using CVSDesignLine::m_arrFeatureStake;
    using CVSDesignLine::m_arrGcp;
    using CVSDesignLine::m_arrRefPoint;
};

// The records hang on m_ruler. Despite their names, m_circle and m_label are short plain lines:
// the tests need them just as living entities whose ids a record can hold.
class DesignLineRecordsTest : public sketchtest::SketchTest {
protected:
    void SetUp() override {
        SketchTest::SetUp();
        m_ruler = AddRuler(AcGePoint3d(498765.5, 2999000.0, 0), 350);
        m_circle = AddLine(AcGePoint3d(499375.5, 2999150, 0), AcGePoint3d(499376.5, 2999151, 0));
        m_label = AddLine(AcGePoint3d(499000.5, 2999150, 0), AcGePoint3d(499001.5, 2999151, 0));
    }
    // Sets the ground 1.5 below the design elevation, so that two swapped fields would show:
    // Gcp(12600, 421.25, 3000) has its ground at 419.75. The entity ids stay null.
    static GcpDrawRecord Gcp(double stake, double elevation, double radius) {
        GcpDrawRecord record;
        record.m_dStake = stake;
        record.m_dGroundElev = elevation - 1.5;
        record.m_dDesignElev = elevation;
        record.m_dRadius = radius;
        return record;
    }
    AcDbObjectId m_ruler, m_circle, m_label;
};

TEST_F(DesignLineRecordsTest, ListsComeBackInStakeOrderWithTheirIds) {
    DesignLineProbe line;
    // The points go in by falling stake: 13250.5, 12600, 12000. Unsorted, index 0 would read back
    // as 13250.5, while 12600 sits at index 1 in either order.
    line.m_arrGcp.Add(Gcp(13250.5, 418.375, 0));
    GcpDrawRecord middle = Gcp(12600, 421.25, 3000);
    middle.m_idMarker = m_circle;
    middle.m_idSuccGrade = m_label;
    line.m_arrGcp.Add(middle);
    line.m_arrGcp.Add(Gcp(12000, 412.5, 0));
    line.m_arrRefPoint.Add(RefPointRecord{12800, m_label, 419.5});
    line.m_arrRefPoint.Add(RefPointRecord{12100, AcDbObjectId(), 413});
    // Also added out of stake order, but unlike the other two lists this one must come back as it
    // was added, 12900 before 12300.
    line.m_arrFeatureStake.Add(FeatureStakeRecord{12900, m_label, m_circle});
    line.m_arrFeatureStake.Add(FeatureStakeRecord{12300, AcDbObjectId(), AcDbObjectId()});
    line.WriteData(m_ruler);

    DesignLineProbe back;
    ASSERT_TRUE(back.ReadData(m_ruler));
    ASSERT_EQ(back.m_arrGcp.GetSize(), 3);
    EXPECT_EQ(back.m_arrGcp[0].m_dStake, 12000);
    EXPECT_EQ(back.m_arrGcp[1].m_dRadius, 3000);
    EXPECT_EQ(back.m_arrGcp[1].m_dGroundElev, 421.25 - 1.5);
    EXPECT_EQ(back.m_arrGcp[1].m_idMarker, m_circle);
    EXPECT_EQ(back.m_arrGcp[1].m_idSuccGrade, m_label);
    // An id that was never set must come back null and not as one of its neighbours in the entry.
    EXPECT_TRUE(back.m_arrGcp[1].m_idCurve.isNull());
    ASSERT_EQ(back.m_arrRefPoint.GetSize(), 2);
    EXPECT_EQ(back.m_arrRefPoint[0].m_dStake, 12100);
    EXPECT_EQ(back.m_arrRefPoint[1].m_idText, m_label);
    EXPECT_EQ(back.m_arrRefPoint[1].m_dElev, 419.5);
    // Feature stakes keep the drawn order.
    ASSERT_EQ(back.m_arrFeatureStake.GetSize(), 2);
    EXPECT_EQ(back.m_arrFeatureStake[0].m_dStake, 12900);
    EXPECT_EQ(back.m_arrFeatureStake[0].m_idTick, m_circle);

    ZDM::CZdmSjgFile grades;
    // A point already in the target: the count of 3 below, and not 4, shows that the conversion
    // replaces the contents and does not append.
    grades.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
    back.GcpRecordsToGrades(grades);
    ASSERT_EQ(grades.gradePoints.GetSize(), 3);
    EXPECT_EQ(grades.gradePoints[1].stake, 12600);
    EXPECT_EQ(grades.gradePoints[1].elevation, 421.25);
    EXPECT_EQ(grades.gradePoints[1].radius, 3000);
    ZDM::CRfdDataArray points;
    points.Add(ZDM::CRfdData(1, 1, L"old"));
    back.GetRfdData(points);
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_EQ(points[1].stake, 12800);
    EXPECT_EQ(points[1].elevation, 419.5);
    EXPECT_TRUE(Printed().empty());
}

TEST_F(DesignLineRecordsTest, EmptyListsLeaveTheirRecordsAndAMissingRecordKeepsTheList) {
    DesignLineProbe line;
    line.m_arrGcp.Add(Gcp(12000, 412.5, 0));
    line.m_arrGcp.Add(Gcp(13250.5, 418.375, 0));
    line.m_arrRefPoint.Add(RefPointRecord{12100, AcDbObjectId(), 413});
    line.WriteData(m_ruler);
    DesignLineProbe emptied;
    // All three lists are empty here, yet the two grade points and the reference point stored just
    // before must survive this write.
    emptied.WriteData(m_ruler);

    DesignLineProbe back;
    // No feature stakes were ever written to this ruler, so ReadData finds no record for them. It
    // must still succeed and leave this entry alone.
    back.m_arrFeatureStake.Add(FeatureStakeRecord{12500, AcDbObjectId(), AcDbObjectId()});
    ASSERT_TRUE(back.ReadData(m_ruler));
    EXPECT_EQ(back.m_arrGcp.GetSize(), 2);
    EXPECT_EQ(back.m_arrRefPoint.GetSize(), 1);
    ASSERT_EQ(back.m_arrFeatureStake.GetSize(), 1);
    EXPECT_EQ(back.m_arrFeatureStake[0].m_dStake, 12500);

    // One grade change point gives no grade data.
    DesignLineProbe single;
    single.m_arrGcp.Add(Gcp(12000, 412.5, 0));
    ZDM::CZdmSjgFile grades;
    grades.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
    single.GcpRecordsToGrades(grades);
    EXPECT_EQ(grades.gradePoints.GetSize(), 1);
    EXPECT_FALSE(DesignLineProbe().ReadData(AcDbObjectId()));
}

TEST_F(DesignLineRecordsTest, GcpRecordEndingInsideAnEntryIsRefused) {
    // A full entry is four reals (group 40) followed by six texts (group 1). The first entry is
    // whole; the second stops after two of its reals.
    Store(m_ruler, L"VSD_GCPDATA",
          acutBuildList(40, 12000.0, 40, 411.0, 40, 412.5, 40, 0.0, 1, L"", 1, L"", 1, L"", 1, L"", 1, L"", 1, L"",
                        40, 12600.0, 40, 420.0, 0));
    // This record is well formed, so an empty reference point list afterwards can come only from
    // the read having stopped at the grade points.
    Store(m_ruler, L"VSD_REFPOINTDATA", acutBuildList(40, 12100.0, 1, L"", 40, 413.0, 0));
    DesignLineProbe back;
    back.m_arrGcp.Add(Gcp(1, 1, 0));
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"OK");
    EXPECT_FALSE(back.ReadData(m_ruler));
    EXPECT_TRUE(Shown(L"读取草图数据时发生未知错误，\n请重新启动AutoCAD后重试。"));
    // Refusal is all or nothing: even the whole first entry at 12000 is not taken over, and the
    // point at stake 1 stays.
    ASSERT_EQ(back.m_arrGcp.GetSize(), 1);
    EXPECT_EQ(back.m_arrGcp[0].m_dStake, 1);
    EXPECT_EQ(back.m_arrRefPoint.GetSize(), 0); // not read after the failure
}

} // namespace
