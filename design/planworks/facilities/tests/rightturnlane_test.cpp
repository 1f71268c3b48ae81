// Right-turn lanes on a T-junction: the taper limit of the fillet radii, the
// norm rows of the grades, the roads that must cross once, the lanes built
// from the corner back along the entry kerb and on along the exit kerb,
// the exit lane left out for We 0, "No" at the acceptance, the feature-stake
// labels, the lane's stake range pending or refreshed, and the outer pass
// skipped without an outer board line.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/rightturnlane.h"
#include "planworks/junctiontools/toolbox.h"

#include "planworks/junctiontools/taperfit.h"

#include "roadcore/model/roadinfo.h"
#include "roadstore/roadtol.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "drafting/oxdata.h"

#include "base/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using facilitytest::PickByHandle;
using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using LaneDlg = planworks::CDrawYzcdDlg;

constexpr double kLaneTestTol = 1e-3;

TEST(RightTurnTaper, TheLimitIsTheSlantOverTheHalfTurnAndASumAtItFits) {
    const struct {
        double r1, r2, length, offset, limit;
        bool fits;
    } rows[] = {
        {100, 100, 30, 3.5, 519.530, true},
        {259.765, 259.765, 30, 3.5, 519.530, true},  // at the limit
        {260, 260, 30, 3.5, 519.530, false},         // 0.47 beyond
        {1, 2, 0, 3, 3, true},                       // no length: a square turn
    };
    for (const auto& row : rows) {
        const double limit = planworks::FitTaper(row.length, row.offset).SumLimit();
        EXPECT_NEAR(limit, row.limit, kLaneTestTol) << row.length << " " << row.offset;
        EXPECT_EQ(row.r1 + row.r2 - limit < road::kSameRadius, row.fits) << row.r1 + row.r2;
    }
    // tan(θ/2) of atan(3 / 4): 3 / (4 + 5); no offset turns by nothing.
    EXPECT_NEAR(planworks::FitTaper(4, 3).tangent1, 1.0 / 3, 1e-12);
    EXPECT_EQ(planworks::FitTaper(30, 0).tangent1, 0);
}

TEST(RightTurnNorms, EntryRowsByGradeClassAndExitRowsForAnyGrade) {
    PMEditParam::CPMEditParamArray rows;
    const auto add = [&](const wchar_t* item, int lane, int grade, double least) {
        PMEditParam::CPMEditParamUnit row;
        row.PM_Type = 2;
        row.Param = item;
        row.InOut_Type = lane;
        row.Road_Grade = grade;
        row.Min_Value = least;
        rows.Add(row);
    };
    add(L"拓宽值", 0, -1, 3);
    add(L"过渡段", 0, RoadPub::kMainRoad, 30);
    add(L"过渡段", 0, RoadPub::kBranchRoad, 20);
    add(L"变速段", 0, RoadPub::kMainRoad, 70);
    add(L"变速段", 0, RoadPub::kBranchRoad, 40);
    add(L"过渡段", 1, -1, 25);
    const struct {
        int grade;
        double transition, speedChange;
    } grades[] = {{RoadPub::kMainRoad, 30, 70}, {RoadPub::kExpressway, 20, 40}, {RoadPub::kBranchRoad, 20, 40}};
    for (const auto& g : grades) {
        const planworks::RightTurnNorms norms = planworks::FindRightTurnNorms(rows, g.grade);
        EXPECT_DOUBLE_EQ(norms.entryWidening, 3) << g.grade;
        EXPECT_DOUBLE_EQ(norms.entryTransition, g.transition) << g.grade;
        EXPECT_DOUBLE_EQ(norms.entrySpeedChange, g.speedChange) << g.grade;
        EXPECT_DOUBLE_EQ(norms.exitTransition, 25) << g.grade;
        EXPECT_DOUBLE_EQ(norms.exitSpeedChange, 0) << "no row: 0";
    }
}

// A T-junction: the main road K1 along x (kerbs 7.5 off its centre line),
// the branch K2 going south from it (kerbs 6 off), and on the south-west
// corner the entry kerb (west of the corner), the kerb return of radius 10
// and the exit kerb (south of it), on "Road".
class RightTurnLaneTest : public plantest::PlanTest {
protected:
    // The fillets ask the drafting module how large a radius fits.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
        AddLayer(L"PP-COM");
        m_main = StakedAxis(P(-200, 0), P(200, 0), 0, 400, L"K1");
        m_branch = StakedAxis(P(0, 0), P(0, -200), 0, 200, L"K2");
        for (const AcDbObjectId centre : {m_main, m_branch})
            HhqxGlobe::SetRoadInfo(centre, L"路", 40, RoadPub::kMainRoad);
        DrawCorner();
    }
    // The kerbs of the corner and their kerb return.
    void DrawCorner() {
        m_entryEdge = Kerb(Line(P(-200, -7.5), P(-16, -7.5), L"Road"), m_main);
        auto* arc = new AcDbArc(P(-16, -17.5), 10, 0, std::acos(-1.0) / 2);
        arc->setLayer(L"Road");
        EXPECT_EQ(DL::postToDatabase(arc, true, m_kerbReturn), Acad::eOk);
        m_exitEdge = Kerb(Line(P(-6, -17.5), P(-6, -200), L"Road"), m_branch);
    }
    static AcDbObjectId Kerb(AcDbObjectId edge, AcDbObjectId centre) { return facilitytest::TagWithCentre(edge, centre); }
    // The picks of both edges.
    void PickEdges() {
        Script(PickByHandle(m_entryEdge) + L"@" + At(-60, -7.5));
        Script(PickByHandle(m_exitEdge) + L"@" + At(-6, -60));
    }
    // Picks the edges, shows the dialog once with the steps (then "确定")
    // and answers the acceptance; the dialog's result.
    int Run(LaneDlg& dialog, std::vector<std::wstring> steps, const wchar_t* accept = L"Y") {
        PickEdges();
        AcDbObjectIdArray picked;
        EXPECT_TRUE(dialog.SelectRoads(picked)) << platform::WideToUtf8(suitetest::CommandLineText());
        // Feature stake labels are left out.
        steps.insert(steps.begin(), {step::Uncheck(LaneDlg::IDC_DIM_ENTRY), step::Uncheck(LaneDlg::IDC_DIM_EXIT)});
        steps.push_back(step::Click(LaneDlg::IDC_CONFIRM));
        std::wstring lines;
        for (const std::wstring& s : steps)
            lines += s + L"\n";
        Script(lines.substr(0, lines.size() - 1));
        if (accept != nullptr) Script(accept);
        return static_cast<int>(dialog.DoModal());
    }
    // The lines on "Road" as (x1, y1, x2, y2) from the survey origin, ends
    // ordered, rounded to 0.001, sorted.
    std::vector<std::vector<double>> RoadLines(const wchar_t* layer = L"Road") { return facilitytest::LinesOn(Db(), layer); }
    size_t RoadArcs() { return suitetest::EntitiesOf<AcDbArc>(Db(), L"Road").size(); }
    // The road's pending ranges, rounded to 0.001.
    static std::vector<std::pair<double, double>> ListOf(const wchar_t* code, std::vector<int>* kinds = nullptr) {
        auto ranges = facilitytest::PendingRanges(kinds, code);
        for (auto& [from, to] : ranges) {
            from = std::round(from * 1000) / 1000;
            to = std::round(to * 1000) / 1000;
        }
        return ranges;
    }
    // Square corners everywhere: the lanes' lines meet at their points.
    static std::vector<std::wstring> SquareFillets() {
        return {step::Set(LaneDlg::IDC_RS1, L"0"), step::Set(LaneDlg::IDC_RS2, L"0"),
                step::Set(LaneDlg::IDC_RE1, L"0"), step::Set(LaneDlg::IDC_RE2, L"0")};
    }

    AcDbObjectId m_main, m_branch, m_entryEdge, m_exitEdge, m_kerbReturn;
};

TEST_F(RightTurnLaneTest, RoadsThatDoNotCrossOnceAreRefused) {
    // The branch bent into an arc that crosses the main road twice.
    AcDbEntity* branch = nullptr;
    ASSERT_EQ(acdbOpenObject(branch, m_branch, AcDb::kForWrite), Acad::eOk);
    branch->erase();
    branch->close();
    auto* arc = new AcDbArc(P(0, 0), 50, std::acos(-1.0), 2 * std::acos(-1.0));
    arc->setLayer(L"Axis");
    AcDbObjectId bent;
    ASSERT_EQ(DL::postToDatabase(arc, true, bent), Acad::eOk);
    HhqxGlobe::SetRoadInfo(bent, L"路", 40, RoadPub::kMainRoad);
    Kerb(m_exitEdge, bent);
    PickEdges();
    suitetest::CommandLineText();
    LaneDlg dialog;
    AcDbObjectIdArray picked;
    EXPECT_FALSE(dialog.SelectRoads(picked));
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"\n所选道路不相交,请重新选择."), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_EQ(picked.length(), 2) << "both edges for the caller to unhighlight";
}

TEST_F(RightTurnLaneTest, TheEntryLaneRunsBackFromTheCornerAndTheExitLaneOnFromIt) {
    LaneDlg dialog;
    std::vector<std::wstring> steps = SquareFillets();
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_ENTRY));
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_EXIT));
    EXPECT_EQ(Run(dialog, steps), IDCANCEL) << platform::WideToUtf8(dialog.m_strHint.GetString())
                                             << platform::WideToUtf8(suitetest::CommandLineText());
    // Ws 3.25, Ts 30, Ls 40 and We 3.5, Te 30, Le 40 (no norm rows), R 15:
    // the widened kerbs y = -10.75 and x = -9.5 meet the corner arc at x =
    // -24.5 and y = -25.75. The entry lane's start is its line's end, so it
    // runs back towards the line's start; the exit lane's is its start.
    EXPECT_EQ(RoadLines(), (std::vector<std::vector<double>>{{-200, -7.5, -94.5, -7.5},
                                                             {-94.5, -7.5, -64.5, -10.75},
                                                             {-64.5, -10.75, -24.5, -10.75},
                                                             {-9.5, -65.75, -9.5, -25.75},
                                                             {-9.5, -65.75, -6, -95.75},
                                                             {-6, -200, -6, -95.75}}))
        << "the old corner and the old kerbs along the lanes are gone";
    EXPECT_EQ(RoadArcs(), 1u) << "the corner arc of R 15 only";
    EXPECT_NE(suitetest::CommandLineText().find(L"\n未找到外部板块线, 外部板块未偏移."), std::wstring::npos)
        << "the kerbs lie on \"ROAD\" but no outer board line is there: the lane stays without it";
}

TEST_F(RightTurnLaneTest, TheOuterBoardLinesFollowTheKerbsAroundTheSameCentre) {
    AddLayer(L"XROAD");
    // The sidewalks' outer lines 3 beyond the kerbs and their return.
    Line(P(-200, -10.5), P(-16, -10.5), L"XROAD");
    auto* arc = new AcDbArc(P(-16, -17.5), 7, 0, std::acos(-1.0) / 2);
    arc->setLayer(L"XROAD");
    AcDbObjectId outerReturn;
    ASSERT_EQ(DL::postToDatabase(arc, true, outerReturn), Acad::eOk);
    Line(P(-9, -17.5), P(-9, -200), L"XROAD");
    LaneDlg dialog;
    std::vector<std::wstring> steps = SquareFillets();
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_ENTRY));
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_EXIT));
    ASSERT_EQ(Run(dialog, steps), IDCANCEL) << platform::WideToUtf8(dialog.m_strHint.GetString());
    // Moved by Ws and We like the kerbs; the corner keeps the kerb corner's
    // centre (-24.5, -25.75): radius 12.
    EXPECT_EQ(RoadLines(L"XROAD"), (std::vector<std::vector<double>>{{-200, -10.5, -94.5, -10.5},
                                                                      {-94.5, -10.5, -64.5, -13.75},
                                                                      {-64.5, -13.75, -24.5, -13.75},
                                                                      {-12.5, -65.75, -12.5, -25.75},
                                                                      {-12.5, -65.75, -9, -95.75},
                                                                      {-9, -200, -9, -95.75}}));
    const auto arcs = suitetest::EntitiesOf<AcDbArc>(Db(), L"XROAD");
    ASSERT_EQ(arcs.size(), 1u);
    AcDbObjectPointer<AcDbArc> corner(arcs.front(), AcDb::kForRead);
    ASSERT_EQ(corner.openStatus(), Acad::eOk);
    EXPECT_NEAR(corner->radius(), 12, kLaneTestTol);
    EXPECT_LT(corner->center().distanceTo(P(-24.5, -25.75)), kLaneTestTol);
    EXPECT_EQ(RoadArcs(), 1u);
}

TEST_F(RightTurnLaneTest, AZeroExitWideningDrawsNoExitLaneAndLeavesTheExitRoadAlone) {
    LaneDlg dialog;
    std::vector<std::wstring> steps = SquareFillets();
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_ENTRY));
    steps.push_back(step::Set(LaneDlg::IDC_WE, L"0"));
    EXPECT_EQ(Run(dialog, steps), IDCANCEL) << platform::WideToUtf8(dialog.m_strHint.GetString());
    // The corner joins the widened entry kerb to the exit kerb itself.
    // The corner meets the entry kerb at x = -21: the lane runs back from there.
    EXPECT_EQ(RoadLines(), (std::vector<std::vector<double>>{{-200, -7.5, -91, -7.5},
                                                             {-91, -7.5, -61, -10.75},
                                                             {-61, -10.75, -21, -10.75},
                                                             {-6, -200, -6, -25.75}}));
    EXPECT_EQ(ListOf(L"K1"), (std::vector<std::pair<double, double>>{{109, 200}}));
    EXPECT_TRUE(ListOf(L"K2").empty()) << "no range of the exit road";
}

TEST_F(RightTurnLaneTest, TheExitNormsAndRadiiAreCheckedOnlyWithAnExitLane) {
    LaneDlg dialog;
    dialog.m_norms.exitWidening = 4;
    dialog.m_norms.entryTransition = 30;
    dialog.m_dWs = 3.5;
    dialog.m_dTs = 30;
    dialog.m_dWe = 3.5;
    dialog.m_dTe = 30;
    dialog.m_dRe1 = dialog.m_dRe2 = 300;
    const CString withExit = dialog.CheckNorms();
    EXPECT_EQ(withExit, CString(L"出口车道的拓宽值最小值为4.00m,设计值不符合规范;\n"))
        << "a minimum equal to its value passes (Ts 30)";
    EXPECT_FALSE(dialog.CheckRadii());
    EXPECT_NE(dialog.m_strHint.Find(L"出口道半径不满足：Re1+Re2＜519.520,请减小其中之一。"), -1)
        << platform::WideToUtf8(dialog.m_strHint.GetString());
    dialog.m_dWe = 0;
    EXPECT_TRUE(dialog.CheckNorms().IsEmpty());
    EXPECT_TRUE(dialog.CheckRadii());
}

// The shipped criteria hold the lanes' widening minimums (3 m entry, 3.25 m
// exit): a 1 m entry lane is questioned before anything is drawn. Without
// the table the user is told that no norm is checked.
// The job's plan run loads no drafting module: the lanes' fillets are made
// by the planworks module alone.
class RightTurnLaneJobModulesTest : public RightTurnLaneTest {
protected:
    std::vector<std::wstring> Modules() const override { return {}; }
};

// With the dialog's radii the corner arc of R 15 and the four taper fillets
// (Rs1, Rs2, Re1, Re2) are drawn, none failing.
TEST_F(RightTurnLaneJobModulesTest, TheLanesAreDrawnWithTheirFillets) {
    LaneDlg dialog;
    suitetest::CommandLineText();
    EXPECT_EQ(Run(dialog, {step::Uncheck(LaneDlg::IDC_SAVE_ENTRY), step::Uncheck(LaneDlg::IDC_SAVE_EXIT)}), IDCANCEL)
        << platform::WideToUtf8(dialog.m_strHint.GetString());
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(printed.find(L"倒角失败"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_EQ(RoadArcs(), 5u);
}

TEST_F(RightTurnLaneTest, TheShippedNormTableQuestionsANarrowLaneAndAMissingTableIsTold) {
    {
        suitetest::CommandLineText();
        PickEdges();
        LaneDlg dialog;
        AcDbObjectIdArray picked;
        ASSERT_TRUE(dialog.SelectRoads(picked));
        EXPECT_NE(suitetest::CommandLineText().find(
                      L"\n提示：设计标准库中没有平面设计规范表PM_Editor_NormData，设计参数不作规范检查。"),
                  std::wstring::npos);
        EXPECT_EQ(dialog.m_norms.entryWidening, 0) << "no minimum read";
    }
    const char* build = std::getenv("SUITE_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    std::filesystem::copy_file(std::filesystem::path(build) / "shipped" / "Sys" / "criterion.mdb",
                               suitetest::Native(std::wstring(plantest::kInstall) + L"\\Sys\\criterion.mdb"),
                               std::filesystem::copy_options::overwrite_existing);
    const auto before = RoadLines();
    LaneDlg dialog;
    std::vector<std::wstring> steps = SquareFillets();
    steps.push_back(step::Set(LaneDlg::IDC_WS, L"1"));
    EXPECT_EQ(Run(dialog, steps, L"N\ncancel"), IDCANCEL);
    EXPECT_DOUBLE_EQ(dialog.m_norms.entryWidening, 3);
    EXPECT_DOUBLE_EQ(dialog.m_norms.exitWidening, 3.25);
    EXPECT_NE(plantest::LastMessageBox().find(L"进口车道的拓宽值最小值为3.0m,设计值不符合规范;"), std::wstring::npos)
        << platform::WideToUtf8(plantest::LastMessageBox());
    EXPECT_EQ(RoadLines(), before) << "No leaves the drawing as it was";
}

TEST_F(RightTurnLaneTest, FilletRadiiSummingToTheTaperLimitPassAndTheShownLimitIs001Less) {
    const double limit = planworks::FitTaper(30, 3.5).SumLimit();
    const struct {
        double rs2;
        bool passes;
    } rows[] = {{limit - 100, true}, {limit - 100 + 0.002, false}};
    for (const auto& row : rows) {
        LaneDlg dialog;
        dialog.m_dWs = 3.5;
        dialog.m_dTs = 30;
        dialog.m_dRs1 = 100;
        dialog.m_dRs2 = row.rs2;
        dialog.m_dWe = 0;
        EXPECT_EQ(dialog.CheckRadii(), row.passes) << row.rs2;
        if (!row.passes) {
            EXPECT_EQ(dialog.m_strHint, CString(L"参数不合理，请参考以下建议：\r\r\n    进口道半径不满足：Rs1+Rs2＜519.520,"
                                                L"请减小其中之一。"));
        }
    }
}

TEST_F(RightTurnLaneTest, NoAtTheAcceptanceBringsTheDialogBackWithNothingDrawn) {
    const auto before = RoadLines();
    LaneDlg dialog;
    EXPECT_EQ(Run(dialog, SquareFillets(), L"N"), IDOK) << "shown again";
    EXPECT_EQ(RoadLines(), before);
    EXPECT_EQ(RoadArcs(), 1u) << "the old kerb return is back";
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbEntity>(Db(), L"PP-COM").empty()) << "no dimensions";
    EXPECT_TRUE(ListOf(L"K1").empty());
    EXPECT_EQ(dialog.m_entry.edge, m_entryEdge) << "the picked edges are kept";
}

// K, P1 at Ls / Le from it and P2 at L + T: the entry lane's at x = -24.5,
// -64.5 and -94.5 on K1, the exit lane's at y = -25.75, -65.75 and -95.75
// on K2.
struct RightTurnLabelRow {
    bool entryOn, exitOn;
    const wchar_t* we;
    std::vector<double> k1, k2;
};

void PrintTo(const RightTurnLabelRow& row, std::ostream* os) {
    *os << "entry " << row.entryOn << ", exit " << row.exitOn << ", We " << platform::WideToUtf8(row.we);
}

class RightTurnLabelTest : public RightTurnLaneTest, public ::testing::WithParamInterface<RightTurnLabelRow> {};

TEST_P(RightTurnLabelTest, FeatureStakesLabelEachLanesCornerEndAndTaperEndsOnItsOwnRoad) {
    const RightTurnLabelRow& row = GetParam();
    facilitytest::InstallPointNames();
    LaneDlg dialog;
    std::vector<std::wstring> steps = SquareFillets();
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_ENTRY));
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_EXIT));
    // The boxes before We, which greys the exit's controls when 0.
    if (row.entryOn) steps.push_back(step::Check(LaneDlg::IDC_DIM_ENTRY));
    if (row.exitOn) steps.push_back(step::Check(LaneDlg::IDC_DIM_EXIT));
    steps.push_back(step::Set(LaneDlg::IDC_WE, row.we));
    ASSERT_EQ(Run(dialog, steps), IDCANCEL) << platform::WideToUtf8(dialog.m_strHint.GetString());
    EXPECT_EQ(facilitytest::LabelledStakes(Db(), L"K1"), row.k1);
    EXPECT_EQ(facilitytest::LabelledStakes(Db(), L"K2"), row.k2);
}

INSTANTIATE_TEST_SUITE_P(EntryExitAndNoExitLane, RightTurnLabelTest,
                         ::testing::Values(RightTurnLabelRow{true, false, L"3.5", {105.5, 135.5, 175.5}, {}},
                                           RightTurnLabelRow{false, true, L"3.5", {}, {25.75, 65.75, 95.75}},
                                           // No exit lane: no exit labels; the corner meets the entry
                                           // kerb at x = -21.
                                           RightTurnLabelRow{true, true, L"0", {109, 139, 179}, {}}));

TEST_F(RightTurnLaneTest, WithSavingOffEachRoadsRangeStaysPendingAndNothingIsUpdated) {
    LaneDlg dialog;
    std::vector<std::wstring> steps = SquareFillets();
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_ENTRY));
    steps.push_back(step::Uncheck(LaneDlg::IDC_SAVE_EXIT));
    facilitytest::RefreshRecorder recorder;
    dialog.m_refreshTarget = &recorder;
    ASSERT_EQ(Run(dialog, steps), IDCANCEL);
    std::vector<int> kinds;
    // The junction's stake and the lane's ends: K1 at x = -94.5 and 0, K2
    // from 0 to y = -95.75.
    EXPECT_EQ(ListOf(L"K1", &kinds), (std::vector<std::pair<double, double>>{{105.5, 200}}));
    EXPECT_EQ(kinds, std::vector<int>{2});
    EXPECT_EQ(ListOf(L"K2"), (std::vector<std::pair<double, double>>{{0, 95.75}}));
    EXPECT_TRUE(recorder.updates.empty()) << "nothing written, nothing updated";
}

TEST_F(RightTurnLaneTest, WithSavingOnBothSectionFilesAreRefreshedAndTheirUpdatesStart) {
    for (const wchar_t* code : {L"K1", L"K2"})
        suitetest::WriteText(std::wstring(plantest::kProject) + L"\\" + code + L".hdm", L"");
    LaneDlg dialog;
    facilitytest::RefreshRecorder recorder;
    dialog.m_refreshTarget = &recorder;
    ASSERT_EQ(Run(dialog, SquareFillets()), IDCANCEL) << platform::WideToUtf8(dialog.m_strHint.GetString());
    EXPECT_EQ(recorder.refreshed,
              (std::vector<std::pair<double, double>>{{105.5, 200}, {0, 95.75}}));
    EXPECT_EQ(recorder.updates, (std::vector<CDynUpdate::EDataType>{CDynUpdate::eYouZhuanCheDao,
                                                                      CDynUpdate::eYouZhuanCheDao}));
    EXPECT_TRUE(ListOf(L"K1").empty() && ListOf(L"K2").empty()) << "nothing left pending";
}

} // namespace
