// The label-entity manager on a drawing with labels of roads K and K1: the
// five statuses, 删除 twice, a layer turned off shown at the next opening,
// 清空图层 asked first and taken back by one UNDO, another road chosen.
#include "routetest.h"

#include "rampmarks/labels/crosswire.h"
#include "rampmarks/labels/dimentitymgr.h"
#include "rampmarks/labels/routelabels.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/curvetools/stakedimunit.h"

#include "drafting/cadvar.h"
#include "drafting/layerinfo.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::LastMessageBox;
using routetest::P;
namespace step = suitetest::step;
using MgrDlg = rampmarks::CManageDimEntityDlg;

// Fixture with two roads whose labels differ: K gets point, station, tangent and cross-wire
// labels, K1 station labels only. The tests drive the manager by script, mostly through Run, and
// then count what is left on the label layers, by road where the tag matters. The five kinds are
// numbered 0 points, 1 curve parameters, 2 stations, 3 tangent intersections, 4 cross wires, and
// the dialog's control arrays use the same numbers.
class DimEntityTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        m_road = Road(L"K");
        rampmarks::CDimRoute route = Labeller(m_road, 1, 0, 1, 1, PointStyle());
        ASSERT_TRUE(route.Dim());
        // The pieces are whatever lies on the axis layer, so they must be gathered before K1's
        // line is added there; later, K1 would be marked as part of road K.
        AcDbObjectIdArray pieces;
        suitetest::ForEachEntity<AcDbEntity>(
            Db(), [&](const AcDbEntity& e) { pieces.append(e.objectId()); },
            suitetest::EntityFilter().Layer(L"Axis"));
        rampmarks::CDimCrossWire marks;
        ASSERT_TRUE(marks.LabelRoad(pieces, L"K"));
        // Road K1 far north with station labels of its own.
        auto* line = new AcDbLine(P(0, 3000), P(500, 3000));
        line->setLayer(L"Axis");
        ASSERT_EQ(DL::postToDatabase(line, true, m_other), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(m_other, L"K1", L"一号路", 0, 500, 1, false));
        ASSERT_TRUE(OxData(m_other).SetxData(L"VORLZYXX", 1000, L"一号路"));
        CStakeDim stakes(CString(L"K1"), false);
        ASSERT_TRUE(stakes.AutoDim());
        CStringArray rows;
        // A flat list with two cells for each road, its code and then its name.
        for (const wchar_t* cell : {L"K", routetest::kRoadName, L"K1", L"一号路"})
            rows.Add(cell);
        WriteRoads(rows);
    }
    static DimPCCPointStyle PointStyle() {
        DimPCCPointStyle style;
        style.dot = 1;
        return style;
    }
    // Runs the manager: `act` on it when open, then the steps.
    std::vector<std::wstring> Run(const std::wstring& steps, std::function<void(MgrDlg&)> act = nullptr) {
        suitetest::OnOpenDriver<MgrDlg> driver;
        std::vector<std::wstring> shown;
        driver.onOpen = [&](MgrDlg& d) {
            for (int k = 0; k < MgrDlg::kKinds; ++k) {
                CString text;
                d.GetDlgItemText(MgrDlg::kStatus[k], text);
                shown.emplace_back(text.GetString());
                d.GetDlgItemText(MgrDlg::kLayerButton[k], text);
                shown.emplace_back(text.GetString());
            }
            // Runs after the texts are read, so the result shows the dialog as it opened whatever
            // `act` changes.
            if (act) act(d);
        };
        ui::SetDriver(&driver);
        Script(steps);
        rampmarks::ManageDimEntityFn();
        // The driver ends with this method and must not stay hooked.
        ui::SetDriver(nullptr);
        return shown;
    }

    AcDbObjectId m_road, m_other;
};

TEST_F(DimEntityTest, TheFiveKindsOfTheMainRoadAndTheirLayers) {
    // The texts are taken at the opening, before the click, so the first layer still offers to be
    // turned off here. Only kind 1 is reported missing, as SetUp draws no curve parameters.
    const auto shown = Run(step::Lines({step::Click(MgrDlg::kLayerButton[0]), L"cancel"}));
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"搜索到平曲线特征点标注实体", L"关闭图层", L"未搜索到平曲线参数标注实体",
                                                L"关闭图层", L"搜索到桩号标注实体", L"关闭图层",
                                                L"搜索到平曲线切交点标注实体", L"关闭图层", L"搜索到十字坐标标注实体",
                                                L"关闭图层"}));
    EXPECT_TRUE(layerInfo(rampmarks::kPointLayer).IsOff());
    const auto again = Run(L"cancel");
    EXPECT_EQ(again[1], L"显示图层") << "the layer turned off shows at the next opening";
}

TEST_F(DimEntityTest, DeletingAKindTwiceDoesNothingTheSecondTime) {
    const size_t before = Count(rampmarks::kCrossWireLayer);
    ASSERT_GT(before, 0u);
    // The second click meets a kind already emptied, and the dialog must still be there to take
    // the cancel.
    Run(step::Lines({step::Click(MgrDlg::kDelete[4]), step::Click(MgrDlg::kDelete[4]), L"cancel"}));
    EXPECT_EQ(Count(rampmarks::kCrossWireLayer), 0u);
    EXPECT_EQ(Count(rampmarks::kPointLayer, L"DimPCCPoint_K") > 0, true) << "the other kinds stay";
}

TEST_F(DimEntityTest, EmptyingALayerAsksFirstTakesOtherRoadsAlongAndOneUndoBringsThemBack) {
    // Counted without a tag, so the labels of both roads are in it.
    const size_t stations = Count(CStakeDimUnit::m_sLayer);
    // K1 must have labels at the start, or an empty layer later would not show that other roads
    // are taken along.
    ASSERT_GT(Count(CStakeDimUnit::m_sLayer, L"AUTO_STK_K1"), 0u);
    Run(step::Lines({step::Click(MgrDlg::kClear[2]), L"否", L"cancel"}));
    EXPECT_NE(LastMessageBox().find(L"包括其他道路的标注，是否继续？"), std::wstring::npos);
    EXPECT_EQ(Count(CStakeDimUnit::m_sLayer), stations) << "否: nothing";
    Run(step::Lines({step::Click(MgrDlg::kClear[2]), L"是", L"cancel"}));
    EXPECT_EQ(Count(CStakeDimUnit::m_sLayer), 0u) << "K1's labels included";
    // A single step back has to restore the whole layer, so the clearing must form one undo group.
    KV::UndoB();
    EXPECT_EQ(Count(CStakeDimUnit::m_sLayer), stations);
}

TEST_F(DimEntityTest, ChoosingAnotherRoadShowsItsCodeNameAndLabels) {
    // The point lies on K1's line, which runs at y = 3000 from x = 0 to 500.
    Script(step::Lines({step::Click(MgrDlg::IDC_CHOOSE_ROAD), At(100, 3000), L"cancel"}));
    // The dialog is opened directly because its members are read after it closes, which Run does
    // not allow.
    MgrDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(std::wstring(dialog.m_strStakeCode.GetString()), L"K1");
    EXPECT_EQ(std::wstring(dialog.m_strRoadName.GetString()), L"一号路");
    EXPECT_FALSE(dialog.m_found[2].isEmpty()) << "K1's stations";
    // K has point labels and K1 has none, so an empty list shows that the search was done again
    // for the new road.
    EXPECT_TRUE(dialog.m_found[0].isEmpty());
}

} // namespace
