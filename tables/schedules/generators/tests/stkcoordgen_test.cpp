// The stake coordinate table's rows on a straight road drawn eastwards from
// the survey point: points beside the centre line, the azimuth's degree
// mark, the stake list gathered from the road and from its stake labels,
// and kept or gathered anew in an update.
#include "gentest.h"

#include "schedules/generators/stkcoordgen.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakedef.h"

#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace schedulestest {
namespace {

class StkCoordGenTest : public GeneratorTest {
protected:
    // The road "K1" on "Axis", staked from 0 to its length.
    AcDbObjectId DrawRoad(double length, double start = 0.0) {
        AddLayer(L"Axis");
        auto* line = new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + length, kY, 0));
        line->setLayer(L"Axis");
        const AcDbObjectId id = AddToModelSpace(line);
        EXPECT_TRUE(DL::WriteStakeDef(id, L"K1", L"主路", start, start + length, 1, false));
        return id;
    }
    // The road's end moved to that length, its stakes written again.
    static void Lengthen(AcDbObjectId road, double length) {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, road, AcDb::kForWrite), Acad::eOk);
        line->setEndPoint(AcGePoint3d(kX + length, kY, 0));
        line->close();
        EXPECT_TRUE(DL::WriteStakeDef(road, L"K1", L"主路", 0.0, length, 1, false));
    }
    static void GiveStakes(CDrawStkCoordTable& table, std::initializer_list<double> stakes) {
        table.m_stakeArr.setLogicalLength(0);
        for (double stake : stakes) table.m_stakeArr.append(stake);
    }
    static std::vector<double> Stakes(const CDrawStkCoordTable& table) {
        std::vector<double> stakes;
        for (int i = 0; i < table.m_stakeArr.length(); ++i) stakes.push_back(table.m_stakeArr[i]);
        return stakes;
    }
};

TEST_F(StkCoordGenTest, AnOffsetLiesRightOfTheRoadAndATinyOneOnIt) {
    DrawRoad(500.0);
    const struct {
        double offset;
        const wchar_t* x;
    } cases[] = {{5.0, L"2999995"}, {-5.0, L"3000005"}, {0.00005, L"3000000"}, {0.0, L"3000000"}};
    for (const auto& c : cases) {
        CDrawStkCoordTable table(L"K1");
        table.m_dOffset = c.offset;
        GiveStakes(table, {120.0});
        ASSERT_EQ(table.GetDataArr(), CDrawTable::Success) << c.offset;
        ASSERT_EQ(table.m_rows.GetSize(), 1);
        // Survey X is the northing: the road heads east, so right is south.
        EXPECT_EQ(table.m_rows[0].m_text[1], c.x) << c.offset;
        EXPECT_EQ(table.m_rows[0].m_text[2], L"500120") << c.offset;
        EXPECT_EQ(table.m_rows[0].m_text[0], L"K0+120");
    }
}

TEST_F(StkCoordGenTest, TheAzimuthCarriesTheHostsDegreeCode) {
    DrawRoad(500.0);
    const struct {
        int form, precision;
        const wchar_t* azimuth;
    } cases[] = {{0, 0, L"90%%d"}, {0, 2, L"90.00%%d"}, {1, 4, L"90%%d0'0\""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(DL::SetAngForm(c.form));
        ASSERT_TRUE(DL::SetAngPrec(c.precision));
        CDrawStkCoordTable table(L"K1");
        GiveStakes(table, {120.0});
        ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
        ASSERT_EQ(table.m_rows.GetSize(), 1);
        EXPECT_EQ(table.m_rows[0].m_text[3], c.azimuth) << c.form << "," << c.precision;
    }
}

TEST_F(StkCoordGenTest, FromTheRoadTheIntervalStakesAndMainPointsComeOnceInOrder) {
    // The road's ends lie a hair off whole stakes.
    DrawRoad(500.0, 0.0004);
    CDrawStkCoordTable table(L"K1");
    table.m_nGetDataType = 2;
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    const std::vector<double> stakes = Stakes(table);
    ASSERT_GE(stakes.size(), 2u);
    EXPECT_DOUBLE_EQ(stakes.front(), 0.0004);
    // The whole stake and the road's end within the precision step: once.
    EXPECT_NEAR(stakes.back(), 500.0, DL::GetDoublePrec(-1));
    for (std::size_t i = 1; i < stakes.size(); ++i) EXPECT_GT(stakes[i] - stakes[i - 1], DL::GetDoublePrec(-1)) << i;
    EXPECT_EQ(table.m_rows.GetSize(), static_cast<INT_PTR>(stakes.size()));
}

TEST_F(StkCoordGenTest, FromTheDrawingTheRoadsStakeLabels) {
    DrawRoad(500.0);
    AddLayer(L"VR-ZH-DIM");
    for (double stake : {320.0, 120.0}) {
        auto* flag = new AcDbLine(AcGePoint3d(kX + stake, kY, 0), AcGePoint3d(kX + stake, kY + 2, 0));
        flag->setLayer(L"VR-ZH-DIM");
        OxData(AddToModelSpace(flag)).SetxData(L"AUTO_STK_K1", 1040, stake);
    }
    CDrawStkCoordTable table(L"K1");
    table.m_nGetDataType = 1;
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(Stakes(table), (std::vector<double>{120.0, 320.0}));
    EXPECT_EQ(TextColumn(table.m_rows, 0), (std::vector<std::wstring>{L"K0+120", L"K0+320"}));
}

TEST_F(StkCoordGenTest, AnUpdateOfTheWholeRoadGathersAgainOnlyWhenItsEndsMoved) {
    const AcDbObjectId road = DrawRoad(500.0);
    const struct {
        const char* what;
        double length;
        bool inUpdate, wholeRoad;
        std::size_t stakes;
    } cases[] = {
        {"the road as it was", 500.0, true, true, 3},
        {"ends moved by less than 0.005", 500.003, true, true, 3},
        {"ends moved further", 600.0, true, true, 0},
        {"not in an update", 600.0, false, true, 3},
        {"not the whole road", 600.0, true, false, 3},
    };
    for (const auto& c : cases) {
        Lengthen(road, c.length);
        CDrawStkCoordTable table(L"K1");
        table.SetInUpdate(c.inUpdate);
        table.m_bUpdateAllRoad = c.wholeRoad;
        GiveStakes(table, {0.0, 250.0, 500.0});
        ASSERT_EQ(table.GetDataArr(), CDrawTable::Success) << c.what;
        if (c.stakes != 0) EXPECT_EQ(Stakes(table).size(), c.stakes) << c.what;
        else EXPECT_DOUBLE_EQ(Stakes(table).back(), c.length) << c.what;
    }
}

TEST_F(StkCoordGenTest, StakesBeyondTheRoadGetNoRow) {
    DrawRoad(500.0);
    CDrawStkCoordTable table(L"K1");
    GiveStakes(table, {-10.0, 100.0, 520.0});
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(TextColumn(table.m_rows, 0), (std::vector<std::wstring>{L"K0+100"}));
    EXPECT_EQ(table.m_stakeArr.length(), 3); // the list stays as given

    CDrawStkCoordTable beyond(L"K1");
    GiveStakes(beyond, {700.0});
    acedClearCommandLineText();
    EXPECT_EQ(beyond.GetDataArr(), CDrawTable::EmptyTable);
    EXPECT_EQ(Printed(), L"\n从路线中无法提取到桩号信息，未能更新逐桩坐标表！");
}

TEST_F(StkCoordGenTest, TheGroundFileMissingOrUnreadable) {
    CDrawStkCoordTable missing(L"K1");
    missing.m_nGetDataType = 0;
    missing.m_strFilePath = L".\\K1.dmx";
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);
}

} // namespace
} // namespace schedulestest
