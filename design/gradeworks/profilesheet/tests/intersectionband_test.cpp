// The junction row: a sketch and a numbered label at every junction stake of
// the segment where roads cross the profiled one, one number for a junction
// on the boundary of two sheets, the road across the row; junctions off the
// centre line skipped, only the bottom line without a design file.
#include "bandtest.h"

#include "roadcore/model/stakedef.h"

#include "dbframe/dbutil.h"

#include <algorithm>

namespace {

using bandtest::BandText;

// The plan: the profiled road R1 along +x from stake 0 to 1000, side roads
// crossing it square at the stakes given, away from the band table's place.
constexpr double kPlanX = 520000;
constexpr double kPlanY = 3010000;

class IntersectionBandTest : public bandtest::BandTest {
protected:
    void SetUp() override {
        BandTest::SetUp();
        MakeRoads();
        AddLayer(L"AXIS");
        AcDbObjectId road;
        Add(new AcDbLine(AcGePoint3d(kPlanX, kPlanY, 0), AcGePoint3d(kPlanX + 1000, kPlanY, 0)), road);
        ASSERT_TRUE(DL::WriteStakeDef(road, L"R1", L"主路", 0, 1000, 1, false));
        Design({{0, 100, 0}, {1000, 110, 0}});
        m_job.m_RoadStake = CRoadStake(CString(L"R1"), false);
        ASSERT_TRUE(m_job.m_RoadStake.InitStatus());
        m_job.m_dVFactor = 1;
    }
    void SideRoadAt(double stake) {
        AcDbObjectId id;
        Add(new AcDbLine(AcGePoint3d(kPlanX + stake, kPlanY - 60, 0), AcGePoint3d(kPlanX + stake, kPlanY + 60, 0)),
            id);
    }
    static void Add(AcDbLine* line, AcDbObjectId& id) {
        line->setLayer(L"AXIS");
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
    }
    bool Row(double s0, double sn) {
        AcGePoint3d origin = Origin();
        return m_job.DrawIntersectionBand(10, Origin() + AcGeVector3d(0, 40, 0), 90, s0, sn, origin);
    }
    // The junction numbers labelled, in drawing order.
    std::vector<std::wstring> Numbers() {
        std::vector<std::wstring> numbers;
        for (const BandText& text : Texts(gradeworks::kTagIntersectionBand))
            if (text.text.rfind(L"交叉口编号:", 0) == 0) numbers.push_back(text.text);
        return numbers;
    }
    // Erases what the band drew (the plan stays).
    void EraseBand() {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            if (TagOf(*entity) == gradeworks::kTagIntersectionBand) entity->erase();
            entity->close();
        }
    }
    // Entities of the band's code on the layer.
    size_t OnLayer(const wchar_t* layer) {
        size_t count = 0;
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            if (TagOf(*entity) == gradeworks::kTagIntersectionBand && entity->layer() == CString(layer)) ++count;
            entity->close();
        }
        return count;
    }
};

TEST_F(IntersectionBandTest, AJunctionOnTheBoundaryOfTwoSheetsKeepsItsNumberAndTheNextGetsTheNext) {
    SideRoadAt(500);
    SideRoadAt(600);
    m_job.m_arrCrossStakes = {500, 600};
    ASSERT_TRUE(Row(300, 500));
    EXPECT_EQ(Numbers(), std::vector<std::wstring>{L"交叉口编号:1"});
    EXPECT_GT(OnLayer(L"纵断_交叉口"), 1u);
    EXPECT_EQ(OnLayer(L"纵断_平面线形"), 1u);
    EraseBand();
    ASSERT_TRUE(Row(500, 700));
    EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"交叉口编号:1", L"交叉口编号:2"}));
}

TEST_F(IntersectionBandTest, AJunctionOffTheCentreLineIsSkippedAndTheLaterOnesAreDrawn) {
    SideRoadAt(600);
    m_job.m_arrCrossStakes = {1500, 600};
    ASSERT_TRUE(Row(0, 2000));
    EXPECT_EQ(Numbers(), std::vector<std::wstring>{L"交叉口编号:1"});
}

TEST_F(IntersectionBandTest, WithoutADesignFileOrAJunctionOnTheSheetOnlyTheBottomLineIsDrawn) {
    SideRoadAt(600);
    m_job.m_arrCrossStakes = {600};
    ASSERT_TRUE(Row(700, 900)); // the junction lies before the sheet
    EXPECT_EQ(Lines(gradeworks::kTagIntersectionBand).size(), 1u);
    EXPECT_EQ(OnLayer(L"纵断_平面线形"), 0u);
    m_job.m_strDesignPath.Empty();
    EXPECT_FALSE(Row(500, 700));
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(OnLayer(L"纵断_交叉口"), 0u);
}

} // namespace
