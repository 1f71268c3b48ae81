// Junction attributes on a boundary: the stored record and what a reader
// makes of old and unknown layouts.
#include "junctionwork/model/crosswayattr.h"

#include "junctiontest.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using junctionwork::CCrosswayAttribute;
using junctionwork::CCrosswayRoad;
using junctiontest::kX0;
using junctiontest::kY0;

// Records go into the extended data of a boundary polyline, the entity is closed, and a separate
// object reads them back, so a value passes only if it went through the drawing. WriteLists lays
// down tagged lists directly, which lets the reader meet layouts other than the version 2 that
// WriteXdata produces. Boundary appends a new square on each call, so no record carries over
// between cases or table rows. The last case works on the road list in memory alone.
class CrosswayAttributeTest : public junctiontest::JunctionTest {
protected:
    // A closed square boundary of side 60 around the survey point.
    AcDbObjectId Boundary() {
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
        pline->setClosed(true);
        AcDbObjectId id;
        // EXPECT, because ASSERT needs a function returning void. After a successful append the
        // database owns the polyline, hence close() and no delete.
        EXPECT_EQ(KV::Append(pline, id), Acad::eOk);
        pline->close();
        return id;
    }
};

TEST_F(CrosswayAttributeTest, AWrittenRecordReadsBackWithEveryRoad) {
    const AcDbObjectId id = Boundary();
    CCrosswayAttribute out;
    out.m_nPavement = 0;
    // This 5.0 and the cross slope of 0.02 differ from the 4.0 and 0.015 that an attribute still
    // holds after a refused read, so a value the reader skipped would show.
    out.m_dBoardLength = 5.0;
    out.m_dBoardWidth = 3.5;
    out.m_dMinBoardLength = 1.5;
    out.m_dContourInterval = 0.05;
    out.m_dMaxCrossSlope = 0.02;
    out.m_dCircleRatio = 0.25;
    out.m_nDigitsBeforePoint = 2;
    out.m_dTextHeight = 1.2;
    out.m_dTextDistance = 0.3;
    out.m_nAngleControl = 1;
    out.m_dTextAngle = 0.7;
    out.m_strName = L"东环路口";
    out.m_ptCentre = AcGePoint3d(kX0, kY0, 10.0);
    out.m_nCrownType = 4;
    out.m_dCalcLineStep = 2.0;
    out.m_dCalcLineSpacing = 2.5;
    out.m_nContourMethod = 2;
    out.m_bLabelContours = true;
    out.m_dParabolaPower = 1.6;
    out.m_nInterpolation = 3;
    out.m_nFitSurface = 1;
    out.m_nMinGridSpacing = 20;
    out.m_nContourType = 0;
    out.m_nCornerMethod = 2;
    for (int i = 0; i < 9; ++i) {
        auto road = std::make_unique<CCrosswayRoad>();
        road->m_strName.Format(L"路%d", i + 1);
        road->m_nMainRoad = i == 0 ? 1 : 0;
        road->m_dCrossSlope = -0.01 * (i + 1);
        road->m_ptEntry = AcGePoint3d(kX0 + 30, kY0 + i, 10.3); // 0.3 up over about 30
        for (int k = 0; k < 3; ++k) {
            // Road 0 has its left and right points at the same plan positions, apart in height
            // alone (9.0 + k against 8.0 + k); from road 1 on, y differs too. Swapped sides
            // therefore show in each road.
            road->m_ptLeft[k] = AcGePoint3d(kX0 + 20 + k, kY0 + i, 9.0 + k);
            road->m_ptRight[k] = AcGePoint3d(kX0 + 20 + k, kY0 - i, 8.0 + k);
        }
        out.AddRoad(std::move(road));
    }
    {
        // The block ends the pointer's life and closes the entity. While it is held for write it
        // could not be opened again for the reading below.
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_TRUE(out.WriteXdata(entity.object())); // upgraded to write
    }
    CCrosswayAttribute in;
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        ASSERT_TRUE(in.ReadXdata(entity.object()));
    }
    // This case does not set the version on out, and a refused read leaves 1, so the 2 comes from
    // the stored record.
    EXPECT_EQ(in.m_nVersion, 2);
    EXPECT_EQ(in.m_nPavement, 0);
    EXPECT_EQ(in.m_dBoardLength, 5.0);
    EXPECT_EQ(in.m_dBoardWidth, 3.5);
    EXPECT_EQ(in.m_dMinBoardLength, 1.5);
    EXPECT_EQ(in.m_dContourInterval, 0.05);
    EXPECT_EQ(in.m_dMaxCrossSlope, 0.02);
    EXPECT_EQ(in.m_dCircleRatio, 0.25);
    EXPECT_EQ(in.m_nDigitsBeforePoint, 2);
    EXPECT_EQ(in.m_dTextHeight, 1.2);
    EXPECT_EQ(in.m_dTextDistance, 0.3);
    EXPECT_EQ(in.m_nAngleControl, 1);
    EXPECT_EQ(in.m_dTextAngle, 0.7);
    EXPECT_EQ(in.m_strName, L"东环路口");
    EXPECT_EQ(in.m_ptCentre, out.m_ptCentre);
    EXPECT_EQ(in.m_nCrownType, 4);
    EXPECT_EQ(in.m_dCalcLineStep, 2.0);
    EXPECT_EQ(in.m_dCalcLineSpacing, 2.5);
    EXPECT_EQ(in.m_nContourMethod, 2);
    EXPECT_TRUE(in.m_bLabelContours);
    EXPECT_EQ(in.m_dParabolaPower, 1.6);
    EXPECT_EQ(in.m_nInterpolation, 3);
    EXPECT_EQ(in.m_nFitSurface, 1);
    EXPECT_EQ(in.m_nMinGridSpacing, 20);
    EXPECT_EQ(in.m_nContourType, 0);
    EXPECT_EQ(in.m_nCornerMethod, 2);
    ASSERT_EQ(in.RoadCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const CCrosswayRoad& a = *out.Road(i);
        const CCrosswayRoad& b = *in.Road(i);
        EXPECT_EQ(b.m_strName, a.m_strName) << i;
        EXPECT_EQ(b.m_nMainRoad, a.m_nMainRoad) << i;
        EXPECT_EQ(b.m_dCrossSlope, a.m_dCrossSlope) << i;
        EXPECT_EQ(b.m_ptEntry, a.m_ptEntry) << i;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(b.m_ptLeft[k], a.m_ptLeft[k]) << i;
            EXPECT_EQ(b.m_ptRight[k], a.m_ptRight[k]) << i;
        }
        // The case sets no grade, so it is checked against rise over plan distance: road 0 gives
        // 0.3 / 30 = 0.01, road 8 gives 0.3 / 31.05, about 0.00966. The tolerance takes up the
        // rounding in the coordinate differences.
        const double plan = std::hypot(30.0, i);
        EXPECT_NEAR(b.m_dGrade, 0.3 / plan, 1e-12) << i;
    }
    EXPECT_STREQ(in.GetRoadName(8), L"路9");
    EXPECT_EQ(in.GetRoadName(9), nullptr);
}

// Writes the record's lists as given: tag, then the list's items.
void WriteLists(AcDbObjectId id, const std::vector<std::pair<int, std::vector<double>>>& lists, bool ints) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Acad::eOk);
    Tarvel::CAppXdata xdata(junctionwork::kAttributeApp);
    for (const auto& [tag, values] : lists) {
        Tarvel::CXdataList list;
        for (size_t i = 0; i < values.size(); ++i) {
            // Extended data items carry a type, so the list has to match what the reader expects:
            // {0, 6.0, 3.5} under 20001 becomes one integer followed by two reals.
            if (ints || (tag == 20001 && i == 0) || tag == 20000)
                list.appendInteger(static_cast<int>(values[i]));
            else
                list.appendReal(values[i]);
        }
        xdata.setList(tag, list);
    }
    // With no lists the loop adds nothing, and this call still has to succeed for the "no record"
    // row.
    ASSERT_EQ(xdata.setXdata(entity.object()), Acad::eOk);
}

TEST_F(CrosswayAttributeTest, OldAndUnknownLayouts) {
    // A record without list 20000 reads like one naming version 1. Board length is the second
    // item, 6.0; 0.015 stands in none of the lists, so it is what the attribute holds by itself.
    // The refused version 3 leaves 4.0, so no value may be taken over before the version is
    // tested.
    const struct {
        const char* name;
        std::vector<std::pair<int, std::vector<double>>> lists;
        bool read;
        double boardLength;
        double maxCrossSlope;
    } cases[] = {
        {"version 1: its five values", {{20001, {0, 6.0, 3.5, 2.5, 0.2, 0.09, 0.5}}}, true, 6.0, 0.015},
        {"version 1 named", {{20000, {1}}, {20001, {0, 6.0, 3.5, 2.5, 0.2, 0.09, 0.5}}}, true, 6.0, 0.015},
        {"version 3 is refused", {{20000, {3}}, {20001, {0, 6.0, 3.5, 2.5, 0.2, 0.09, 0.5}}}, false, 4.0, 0.015},
        {"no record", {}, false, 4.0, 0.015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId id = Boundary();
        WriteLists(id, c.lists, false);
        CCrosswayAttribute attribute;
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        EXPECT_EQ(attribute.ReadXdata(entity.object()), c.read);
        EXPECT_EQ(attribute.m_dBoardLength, c.boardLength);
        EXPECT_EQ(attribute.m_dMaxCrossSlope, c.maxCrossSlope);
        // Holds for the refused row as well: the 3 found in the record must not end up in the
        // attribute.
        EXPECT_EQ(attribute.m_nVersion, 1);
    }
}

TEST_F(CrosswayAttributeTest, ARoadEnteringAtTheCentreHasNoGrade) {
    const AcDbObjectId id = Boundary();
    CCrosswayAttribute out;
    out.m_ptCentre = AcGePoint3d(kX0, kY0, 10.0);
    auto road = std::make_unique<CCrosswayRoad>();
    // The entry lies 0.5 above the centre at a plan distance of zero, so rise over distance would
    // divide by zero. The grade has to come back as 0.0.
    road->m_ptEntry = AcGePoint3d(kX0, kY0, 10.5);
    out.AddRoad(std::move(road));
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_TRUE(out.WriteXdata(entity.object()));
    }
    CCrosswayAttribute in;
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    ASSERT_TRUE(in.ReadXdata(entity.object()));
    ASSERT_EQ(in.RoadCount(), 1);
    EXPECT_EQ(in.Road(0)->m_dGrade, 0.0);
}

TEST_F(CrosswayAttributeTest, RoadsAreFoundAndRemovedByRecord) {
    CCrosswayAttribute attribute;
    CCrosswayRoad* first = attribute.AddRoad(std::make_unique<CCrosswayRoad>());
    CCrosswayRoad* second = attribute.AddRoad(std::make_unique<CCrosswayRoad>());
    CCrosswayRoad stranger;
    // All three roads are default-made and alike in content, so the search must go by address:
    // comparing values would give 0 for second and find the stranger.
    EXPECT_EQ(attribute.FindRoad(second), 1);
    EXPECT_EQ(attribute.FindRoad(&stranger), -1);
    EXPECT_EQ(attribute.RemoveRoad(first), 0);
    // Removing index 0 moves the later roads down, so an index kept from before a removal no
    // longer fits its road.
    EXPECT_EQ(attribute.FindRoad(second), 0);
    EXPECT_EQ(attribute.RemoveRoad(&stranger), -1);
    attribute.RemoveAllRoads();
    EXPECT_EQ(attribute.RoadCount(), 0);
}

} // namespace
