// A width change between two road sections: the refusals in their order,
// the two sections sampled off the pieces' ends, the transition drawn and
// the changed ranges kept for the cross-section refresh.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/roadwidthchange.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/frame/layers.h"
#include "roadstore/projmanager.h"

#include "testkit/blockdata.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbdim.h"
#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::P;
namespace step = suitetest::step;
using WidthDlg = planworks::CDLLFBKDlg;

constexpr double kWidthChangeTestTol = 1e-6;

class RoadWidthChangeTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
        AddLayer(L"PP-COM");
        AddLayer(L"pp-dl-lkbz");
        m_ids.append(StakedAxis(P(0, 0), P(100, 0), 0, 100));
        m_ids.append(StakedAxis(P(100, 0), P(200, 0), 100, 200));
        m_ids.append(StakedAxis(P(200, 0), P(300, 0), 200, 300));
    }
    // Carriageway edges of the half-widths of the pieces, one a piece from
    // the first (the pieces after them carry none).
    void Edges(const std::vector<double>& halfWidths) {
        for (size_t i = 0; i < halfWidths.size(); ++i)
            for (const double side : {1.0, -1.0})
                Line(P(100.0 * i, side * halfWidths[i]), P(100.0 * (i + 1), side * halfWidths[i]), L"Road");
    }
    // The dialog on the road with the steps; "ok" answers a refusal.
    void Run(WidthDlg& dialog, const std::vector<std::wstring>& steps) {
        dialog.m_centreLine = m_ids;
        for (const std::wstring& s : steps)
            Script(s);
        dialog.DoModal();
    }
    static std::wstring ListPath() { return std::wstring(roadtest::kProject) + L"\\Temp\\K.lst"; }
    static std::vector<std::pair<double, double>> ListRanges(std::vector<int>* kinds = nullptr) {
        planworks::ChangedStakeRangeArray entries;
        std::vector<std::pair<double, double>> ranges;
        if (!planworks::ReadChangedRangeFile(ListPath().c_str(), L"K", entries)) return ranges;
        for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
            ranges.emplace_back(entries[i].range.m_start, entries[i].range.m_end);
            if (kinds != nullptr) kinds->push_back(entries[i].kind);
        }
        return ranges;
    }
    // Whether a line joins the two points (either way).
    bool LineBetween(const AcGePoint3d& a, const AcGePoint3d& b) {
        bool found = false;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            const auto near = [](const AcGePoint3d& p, const AcGePoint3d& q) {
                return p.distanceTo(q) < kWidthChangeTestTol;
            };
            if ((near(line.startPoint(), a) && near(line.endPoint(), b)) ||
                (near(line.startPoint(), b) && near(line.endPoint(), a)))
                found = true;
        });
        return found;
    }
    static std::vector<std::wstring> StartAndEnd(const wchar_t* start, const wchar_t* end) {
        return {step::Lines(
            {step::Choose(WidthDlg::IDC_POSITIONING, 0), step::Choose(WidthDlg::IDC_LEFT_KIND, 0),
             step::Choose(WidthDlg::IDC_RIGHT_KIND, 0), step::Set(WidthDlg::IDC_START_STAKE, start),
             step::Set(WidthDlg::IDC_END_STAKE, end), step::Click(IDOK)})};
    }
    AcDbObjectIdArray m_ids;
};

TEST_F(RoadWidthChangeTest, EachRefusalKeepsTheDialogOpenInTheOrderOfTheChecks) {
    struct Row {
        std::vector<std::wstring> steps;
        const wchar_t* message;
    };
    const Row rows[] = {
        {{step::Choose(WidthDlg::IDC_LEFT_KIND, 2), step::Choose(WidthDlg::IDC_RIGHT_KIND, 2),
          step::Choose(WidthDlg::IDC_POSITIONING, 0)},
         L"左右侧板块都不变幅，就按取消［按钮］吧。"}, // before the empty stakes
        {{step::Choose(WidthDlg::IDC_POSITIONING, 0)}, L"请输入起止桩号。"},
        {{step::Choose(WidthDlg::IDC_POSITIONING, 0), step::Set(WidthDlg::IDC_START_STAKE, L"95"),
          step::Set(WidthDlg::IDC_END_STAKE, L"95.0005")},
         L"起始桩号与终止桩号相同。"},
        {{step::Choose(WidthDlg::IDC_POSITIONING, 0), step::Set(WidthDlg::IDC_START_STAKE, L"110"),
          step::Set(WidthDlg::IDC_END_STAKE, L"90")},
         L"起始桩号应 < 终止桩号。"},
        {{step::Choose(WidthDlg::IDC_POSITIONING, 1)}, L"请输入路幅变宽点 !"},
        {{step::Choose(WidthDlg::IDC_POSITIONING, 1), step::Set(WidthDlg::IDC_CHANGE_POINT, L"100"),
          step::Set(WidthDlg::IDC_LENGTH, L"0")},
         L"变幅段长应 > 0.0 !"},
        {{step::Choose(WidthDlg::IDC_POSITIONING, 2), step::Set(WidthDlg::IDC_START_STAKE, L"250")},
         L"起始桩号位于桩号线的最后一段,不能进行路幅变宽!"},
        {{step::Choose(WidthDlg::IDC_POSITIONING, 3), step::Set(WidthDlg::IDC_END_STAKE, L"50")},
         L"终止桩号位于桩号线的第一段,不能进行路幅变宽!"},
    };
    Edges({7.5, 10.5, 7.5});
    for (const Row& row : rows) {
        std::vector<std::wstring> steps = row.steps;
        steps.push_back(step::Click(IDOK));
        steps.push_back(L"ok");
        steps.push_back(L"cancel");
        WidthDlg dialog;
        Run(dialog, steps);
        EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos)
            << platform::WideToUtf8(row.message) << " got "
            << platform::WideToUtf8(plantest::LastMessageBox());
    }
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"Road").size(), 6u) << "nothing drawn";
}

TEST_F(RoadWidthChangeTest, IdenticalEdgesOnBothSidesAreNoWidthChange) {
    Edges({7.5, 7.5, 7.5});
    WidthDlg dialog;
    std::vector<std::wstring> steps = StartAndEnd(L"90", L"110");
    steps.push_back(L"ok");
    steps.push_back(L"cancel");
    Run(dialog, steps);
    EXPECT_NE(plantest::LastMessageBox().find(L"两条道路路幅相同，没有变幅。"), std::wstring::npos);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"Road").size(), 6u);
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(ListPath())));
}

TEST_F(RoadWidthChangeTest, ALinearChangeJoinsTheEdgesAndWithoutAnHdmKeepsTheRangePending) {
    Edges({7.5, 10.5, 7.5});
    WidthDlg dialog;
    Run(dialog, StartAndEnd(L"90", L"110"));
    EXPECT_TRUE(LineBetween(P(90, 7.5), P(110, 10.5)));
    EXPECT_TRUE(LineBetween(P(90, -7.5), P(110, -10.5)));
    EXPECT_NEAR(dialog.m_dFinalStart, 90, kWidthChangeTestTol);
    EXPECT_NEAR(dialog.m_dFinalEnd, 110, kWidthChangeTestTol);
    std::vector<int> kinds;
    EXPECT_EQ(ListRanges(&kinds), (std::vector<std::pair<double, double>>{{90, 110}}));
    EXPECT_EQ(kinds, (std::vector<int>{2}));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db(), L"PP-COM").size(), 1u) << "the length";
    std::vector<std::wstring> boards;
    suitetest::ForEachEntity<AcDbAlignedDimension>(
        Db(), [&](const AcDbAlignedDimension& dim) { boards.push_back(dim.dimensionText().kwszPtr()); },
        suitetest::EntityFilter().Layer(L"pp-dl-lkbz"));
    std::sort(boards.begin(), boards.end());
    EXPECT_EQ(boards, (std::vector<std::wstring>{L"15", L"15", L"21", L"21"}))
        << "the boards and the whole width before and after";
}

// Without the boards' layer (no layer standard here, and the drawing has
// none) their widths are told and not drawn on another layer; the edges
// and the length are drawn all the same.
TEST_F(RoadWidthChangeTest, BoardWidthsWithoutTheirLayerAreToldAndNotDrawnElsewhere) {
    CString linetype;
    int colour = 0;
    double weight = 0;
    ASSERT_NE(DL::FindLayer(L"pp-dl-lkbz", linetype, colour, weight), 1) << "the case needs no standard";
    ASSERT_TRUE(suitetest::EraseLayer(Db(), L"pp-dl-lkbz"));
    Edges({7.5, 10.5, 7.5});
    WidthDlg dialog;
    Printed();
    Run(dialog, StartAndEnd(L"90", L"110"));
    EXPECT_NE(Printed().find(L"图层标准中没有图层pp-dl-lkbz或不能读取,未绘制!"), std::wstring::npos);
    EXPECT_TRUE(LineBetween(P(90, 7.5), P(110, 10.5)));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db(), L"PP-COM").size(), 1u) << "the length";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db()).size(), 1u) << "no board width anywhere";
}

TEST_F(RoadWidthChangeTest, ASecondChangeBeforeARefreshKeepsBothRanges) {
    Edges({7.5, 10.5, 7.5});
    WidthDlg first;
    Run(first, StartAndEnd(L"90", L"110"));
    WidthDlg second;
    Run(second, StartAndEnd(L"190", L"210"));
    const auto ranges = ListRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0], (std::pair<double, double>{90, 110}));
    EXPECT_EQ(ranges[1], (std::pair<double, double>{190, 210}));
}

TEST_F(RoadWidthChangeTest, TheRefreshAfterAPendingChangeAppliesBothAndRegistersTheSectionFile) {
    Edges({7.5, 10.5, 7.5});
    WidthDlg first; // no section file yet: the range stays pending
    Run(first, StartAndEnd(L"90", L"110"));

    // A section file of another name, browsed: the project index learns it.
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\K2.hdm", L"sections");
    facilitytest::RefreshRecorder recorder;
    WidthDlg second;
    second.m_refreshTarget = &recorder;
    std::vector<std::wstring> steps = {step::Click(WidthDlg::IDC_BROWSE_HDM), L"file T:\\Prj\\K2.hdm"};
    for (const std::wstring& s : StartAndEnd(L"190", L"210"))
        steps.push_back(s);
    Run(second, steps);
    EXPECT_EQ(recorder.refreshed, (std::vector<std::pair<double, double>>{{90, 110}, {190, 210}}));
    EXPECT_EQ(recorder.updates, (std::vector<CDynUpdate::EDataType>{CDynUpdate::eLuFuBianKuan}));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(ListPath()))) << "nothing left pending";
    CString registered;
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eHdm, L"K", registered, true));
    EXPECT_EQ(std::wstring(registered.GetString()), L"T:\\Prj\\K2.hdm") << "the refreshed file is the road's";
}

TEST_F(RoadWidthChangeTest, AStakeOnAPieceBoundarySamplesHalfAMetreInside) {
    Edges({10.5, 7.5, 7.5}); // at the joint the narrower edges of the next piece lie nearer
    WidthDlg dialog;
    Run(dialog, StartAndEnd(L"101", L"120")); // the first sample at 100, the pieces' joint
    EXPECT_TRUE(plantest::LastMessageBox().empty()) << "both sections found";
    EXPECT_EQ(ListRanges(), (std::vector<std::pair<double, double>>{{101, 120}}));
}

TEST_F(RoadWidthChangeTest, DllfbkWithoutStakedCentreLinesShowsItsBoxAndChangesNothing) {
    Db();
    for (const AcDbObjectId id : m_ids) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        entity->close();
    }
    Edges({7.5, 10.5, 7.5});
    Script(L"ok");
    planworks::RoadWidthChangeFn();
    EXPECT_NE(plantest::LastMessageBox().find(L"当前图中没有桩号线,请定义桩号线后再用路幅变宽命令!"),
              std::wstring::npos);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbEntity>(Db()).size(), 6u);
}

} // namespace
