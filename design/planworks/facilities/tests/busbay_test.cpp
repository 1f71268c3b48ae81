// Bus bays: the norm rules of the defaults, the taper and platform checks
// of the radii, a bay placed on a picked edge (its stations, the corners
// rounded or left square, the dimensions), several picked edges that do not
// join, a road without stake code, and "确  定" refreshing the pending ranges.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/busbay.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "dbframe/dbutil.h"
#include "drafting/oxdata.h"

#include "base/codepage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using facilitytest::PickByHandle;
using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using BusBayDlg = planworks::CGangWanTKZHDlg;

constexpr double kBusBayTestTol = 1e-3;

TEST(BusBayChecks, TheDefaultsMeetTheNormsAndANarrowLaneOrALongTaperDoNot) {
    const struct {
        double w, l2;
        const wchar_t* rule; // null: no warning
    } rows[] = {{3, 15, nullptr},
                {2.7, 15, L"\n    停靠站车道宽度W的取值应满足：W >= 2.75"},
                {3, 21, L"\n    加速段长度L2的取值应满足：15 <= L2 <= 20"}};
    for (const auto& row : rows) {
        BusBayDlg dialog;
        dialog.m_dW = row.w;
        dialog.m_dL2 = row.l2;
        const CString text = dialog.CheckNorms();
        EXPECT_TRUE(dialog.CheckRadii()) << "radii 50 fit: " << row.w;
        if (row.rule == nullptr)
            EXPECT_TRUE(text.IsEmpty()) << platform::WideToUtf8(text.GetString());
        else
            EXPECT_EQ(text, CString(L"如下参数不满足规范要求：") + row.rule);
    }
}

TEST(BusBayChecks, ThePlatformCountsR2OnTheDecelerationTaper) {
    BusBayDlg dialog;
    dialog.m_dL2 = 20;
    dialog.m_dR1 = 5;
    dialog.m_dR2 = 90;
    dialog.m_dR3 = 260;
    dialog.m_dR4 = 5;
    // Both tapers take their fillets; the platform takes 0.1231·90 +
    // 0.0746·260 = 30.47 of L 30 (with the acceleration factor for both it
    // would be 26.1 and pass).
    EXPECT_FALSE(dialog.CheckRadii());
    EXPECT_EQ(dialog.m_strHint, CString(L"R3或者R2太大，按照这个半径绘制的圆弧总切线长度大于站台长度，请减小其中之一。"));
    dialog.m_dR2 = 60;
    EXPECT_TRUE(dialog.CheckRadii()) << platform::WideToUtf8(dialog.m_strHint.GetString());
}

TEST(BusBayChecks, ATaperTooShortForItsRadiiProposesKeepingEither) {
    BusBayDlg dialog;
    dialog.m_dR1 = 60;
    dialog.m_dR2 = 60;
    // c1 / t1 = (12 + 12.369) · 12.369 / 3 = 100.477.
    EXPECT_FALSE(dialog.CheckRadii());
    EXPECT_NE(dialog.m_strHint.Find(L"方案1：如果按照半径(R1)=60.000，半径(R2)必须小于40.477。"), -1)
        << platform::WideToUtf8(dialog.m_strHint.GetString());
    EXPECT_NE(dialog.m_strHint.Find(L"\r\n方案2：如果按照半径(R2)=60.000，半径(R1)必须小于40.477。"), -1);
    EXPECT_EQ(dialog.m_strHint.Find(L"加速段"), -1) << "the acceleration taper fits";
}

// A road K1 along x with its edge on "ROAD" 7.5 south of the centre line.
class BusBayTest : public plantest::PlanTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"ROAD");
        AddLayer(L"PP-COM");
        m_centre = StakedAxis(P(-200, 0), P(200, 0), 0, 400, L"K1");
        m_edge = Edge(P(-200, -7.5), P(200, -7.5));
        facilitytest::InstallPointNames();
    }
    AcDbObjectId Edge(AcGePoint3d a, AcGePoint3d b, const wchar_t* layer = L"ROAD") {
        return facilitytest::TagWithCentre(Line(a, b, layer), m_centre);
    }
    // One bay on the edge at x = 0, driving towards +x, the bay south.
    std::vector<std::wstring> OneBay(AcDbObjectId edge) const {
        return {PickByHandle(edge) + L"@" + At(0, -7.5), At(0, -7.5), At(10, -20), L"<esc>"};
    }
    // The dialog with the steps, then "选线布置" answered by the picks, then
    // the last step.
    int Run(BusBayDlg& dialog, const std::vector<std::wstring>& steps, const std::vector<std::wstring>& picks,
            const wchar_t* last = L"ok", int placement = BusBayDlg::IDC_SELECT_LINE) {
        std::wstring lines;
        for (const std::wstring& s : steps)
            lines += s + L"\n";
        lines += step::Click(placement);
        Script(lines);
        for (const std::wstring& pick : picks)
            Script(pick);
        Script(last);
        return static_cast<int>(dialog.DoModal());
    }
    std::vector<std::vector<double>> RoadLines(const wchar_t* layer = L"ROAD") { return facilitytest::LinesOn(Db(), layer); }
    static std::vector<std::wstring> SquareCorners() {
        return {step::Set(BusBayDlg::IDC_R1, L"0"), step::Set(BusBayDlg::IDC_R2, L"0"), step::Set(BusBayDlg::IDC_R3, L"0"),
                step::Set(BusBayDlg::IDC_R4, L"0")};
    }
    AcDbObjectId m_centre, m_edge;
};

TEST_F(BusBayTest, TheBayLeavesTheEdgeOverL1AndComesBackOverL2InTheDrivingDirection) {
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    facilitytest::RefreshRecorder recorder;
    dialog.m_refreshTarget = &recorder;
    std::vector<std::wstring> steps = SquareCorners();
    steps.push_back(step::Uncheck(BusBayDlg::IDC_SAVE_SECTION));
    steps.push_back(step::Uncheck(BusBayDlg::IDC_UPDATE));
    EXPECT_EQ(Run(dialog, steps, OneBay(m_edge), L"cancel"), IDCANCEL);
    // L 30 about x = 0, L1 12 before it, L2 15 after it, W 3 south.
    EXPECT_EQ(RoadLines(), (std::vector<std::vector<double>>{{-200, -7.5, -27, -7.5},
                                                             {-27, -7.5, -15, -10.5},
                                                             {-15, -10.5, 15, -10.5},
                                                             {15, -10.5, 30, -7.5},
                                                             {30, -7.5, 200, -7.5}}));
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbArc>(Db(), L"ROAD").empty()) << "square corners";
    std::vector<int> kinds;
    // From T1 to T4, here the taper ends.
    EXPECT_EQ(facilitytest::PendingRanges(&kinds), (std::vector<std::pair<double, double>>{{173, 230}}));
    EXPECT_EQ(kinds, std::vector<int>{2});
}

TEST_F(BusBayTest, RoundedCornersEndTheEdgeAtTheOuterTangentPoints) {
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    const std::vector<std::wstring> steps = {step::Uncheck(BusBayDlg::IDC_SAVE_SECTION),
                                             step::Uncheck(BusBayDlg::IDC_UPDATE)};
    Run(dialog, steps, OneBay(m_edge), L"cancel");
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"ROAD").size(), 4u);
    // T1 = A0 less tan(θ1/2)·R1 = 27 + 6.155, T4 = B0 + tan(θ2/2)·R4 = 30 + 4.951.
    const auto lines = RoadLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), (std::vector<double>{-200, -7.5, -33.155, -7.5}));
    EXPECT_EQ(lines.back(), (std::vector<double>{34.951, -7.5, 200, -7.5}));
    const auto ranges = facilitytest::PendingRanges();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_NEAR(ranges[0].first, 166.845, kBusBayTestTol);
    EXPECT_NEAR(ranges[0].second, 234.951, kBusBayTestTol);
}

// The job's plan run loads no drafting module: the corners are rounded by
// the planworks module alone.
class BusBayJobModulesTest : public BusBayTest {
protected:
    std::vector<std::wstring> Modules() const override { return {}; }
};

// R1 to R4 (50 each) round the four corners: each arc runs from the end of
// one line to the start of the next (no gap), the edge ends at the outer
// tangent points T1 and T4, and each radius dimension measures its arc from
// its centre.
TEST_F(BusBayJobModulesTest, TheCornersAreRoundedAndEachRadiusDimensionMeasuresItsArc) {
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    const std::vector<std::wstring> steps = {step::Check(BusBayDlg::IDC_DIM), step::Uncheck(BusBayDlg::IDC_SAVE_SECTION),
                                             step::Uncheck(BusBayDlg::IDC_UPDATE)};
    Run(dialog, steps, OneBay(m_edge), L"cancel");
    const std::vector<AcDbObjectId> arcs = suitetest::EntitiesOf<AcDbArc>(Db(), L"ROAD");
    ASSERT_EQ(arcs.size(), 4u);
    std::vector<AcGePoint3d> lineEnds;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& line) { lineEnds.insert(lineEnds.end(), {line.startPoint(), line.endPoint()}); },
        suitetest::EntityFilter().Layer(L"ROAD"));
    auto meetsALine = [&](const AcGePoint3d& p) {
        return std::any_of(lineEnds.begin(), lineEnds.end(),
                           [&](const AcGePoint3d& q) { return p.distanceTo(q) <= kBusBayTestTol; });
    };
    std::vector<AcGePoint3d> centres;
    for (const AcDbObjectId id : arcs) {
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        ASSERT_EQ(arc.openStatus(), Acad::eOk);
        EXPECT_NEAR(arc->radius(), 50, kBusBayTestTol);
        AcGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        EXPECT_TRUE(meetsALine(start) && meetsALine(end)) << "the arc joins the lines at both ends";
        centres.push_back(arc->center());
    }
    // T1 = A0 less tan(θ1/2)·R1 = 27 + 6.155, T4 = B0 + tan(θ2/2)·R4 = 30 + 4.951.
    const auto lines = RoadLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), (std::vector<double>{-200, -7.5, -33.155, -7.5}));
    EXPECT_EQ(lines.back(), (std::vector<double>{34.951, -7.5, 200, -7.5}));
    const std::vector<AcDbObjectId> radii = suitetest::EntitiesOf<AcDbRadialDimension>(Db(), L"PP-COM");
    ASSERT_EQ(radii.size(), 4u);
    for (const AcDbObjectId id : radii) {
        AcDbObjectPointer<AcDbRadialDimension> dim(id, AcDb::kForRead);
        ASSERT_EQ(dim.openStatus(), Acad::eOk);
        double measured = 0;
        ASSERT_EQ(dim->measurement(measured), Acad::eOk);
        EXPECT_NEAR(measured, 50, kBusBayTestTol);
        EXPECT_TRUE(std::any_of(centres.begin(), centres.end(),
                                [&](const AcGePoint3d& c) { return c.distanceTo(dim->center()) <= kBusBayTestTol; }))
            << "measured from an arc's centre";
    }
    EXPECT_EQ(facilitytest::PendingRanges().size(), 1u) << "the bay is recorded";
}

// An edge that curves within the bay (R 107.5 here) takes no bay of straight
// chords: the bay is refused with the reason and the edge is left whole.
TEST_F(BusBayJobModulesTest, ABayOnACurvedEdgeIsRefusedAndTheEdgeStaysWhole) {
    Tarvel::eraseEntity(m_edge);
    auto* arc = new AcDbArc(P(0, 100), 107.5, 4 * std::numbers::pi / 3, 5 * std::numbers::pi / 3);
    arc->setLayer(L"ROAD");
    AcDbObjectId curved;
    ASSERT_EQ(Tarvel::addToCurrentSpaceAndClose(arc, curved), Acad::eOk);
    facilitytest::TagWithCentre(curved, m_centre);
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    suitetest::CommandLineText();
    Run(dialog, {step::Uncheck(BusBayDlg::IDC_SAVE_SECTION), step::Uncheck(BusBayDlg::IDC_UPDATE)}, OneBay(curved),
        L"cancel");
    EXPECT_NE(suitetest::CommandLineText().find(L"\n提示：边线在停靠站范围内是曲线，港湾停靠站只能布设在直线边线上。"),
              std::wstring::npos);
    EXPECT_TRUE(RoadLines().empty()) << "no chords";
    const std::vector<AcDbObjectId> arcs = suitetest::EntitiesOf<AcDbArc>(Db(), L"ROAD");
    ASSERT_EQ(arcs.size(), 1u);
    AcDbObjectPointer<AcDbArc> left(arcs[0], AcDb::kForRead);
    ASSERT_EQ(left.openStatus(), Acad::eOk);
    EXPECT_NEAR(left->endAngle() - left->startAngle(), std::numbers::pi / 3, kBusBayTestTol);
    EXPECT_TRUE(facilitytest::PendingRanges().empty());
}

TEST_F(BusBayTest, AZeroRadiusLeavesItsCornerSquareAndUndimensioned) {
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    const std::vector<std::wstring> steps = {step::Set(BusBayDlg::IDC_R1, L"0"), step::Check(BusBayDlg::IDC_DIM),
                                             step::Uncheck(BusBayDlg::IDC_SAVE_SECTION),
                                             step::Uncheck(BusBayDlg::IDC_UPDATE)};
    Run(dialog, steps, OneBay(m_edge), L"cancel");
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"ROAD").size(), 3u) << "R2, R3 and R4";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbRadialDimension>(Db(), L"PP-COM").size(), 3u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db(), L"PP-COM").size(), 4u) << "L1, L, L2 and W";
    // R1's corner: the edge piece ends where the taper starts.
    const auto lines = RoadLines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::vector<double>& l) { return l[0] == -200 && l[2] == -27; }),
              lines.end());
}

TEST_F(BusBayTest, EdgesThatDoNotJoinAreAskedForAgain) {
    const AcDbObjectId far = Edge(P(-100, -20), P(100, -20));
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    suitetest::CommandLineText();
    std::vector<std::wstring> steps = SquareCorners();
    steps.push_back(step::Uncheck(BusBayDlg::IDC_SAVE_SECTION));
    steps.push_back(step::Uncheck(BusBayDlg::IDC_UPDATE));
    Run(dialog, steps,
        {L"M", PickByHandle(m_edge), PickByHandle(far), L"", PickByHandle(m_edge), L"", At(0, -7.5), At(10, -20),
         L"<esc>"},
        L"cancel");
    EXPECT_NE(suitetest::CommandLineText().find(L"\n所选择的边线不连续，请重新选择。"), std::wstring::npos);
    EXPECT_EQ(RoadLines().size(), 6u) << "the bay on the one edge chosen again, the far edge as it was";
}

TEST_F(BusBayTest, AtAStakeAlongTheSeparatorTheSecondOfThreeSeparatorLinesTakesTheBay) {
    AddLayer(L"Road-1");
    for (const double y : {-7.5, -9.5, -11.5})
        Edge(P(-200, y), P(200, y), L"Road-1");
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    std::vector<std::wstring> steps = SquareCorners();
    steps.push_back(step::Uncheck(BusBayDlg::IDC_SAVE_SECTION));
    steps.push_back(step::Uncheck(BusBayDlg::IDC_UPDATE));
    // Stake 200 picked on the centre line, Enter for the right side, the
    // side point south-east.
    Run(dialog, steps, {At(0, 0), L"", At(10, -30), L"<esc>"}, L"cancel", BusBayDlg::IDC_BY_STAKE);
    EXPECT_EQ(RoadLines(L"Road-1"), (std::vector<std::vector<double>>{{-200, -11.5, 200, -11.5},
                                                                      {-200, -9.5, -27, -9.5},
                                                                      {-200, -7.5, 200, -7.5},
                                                                      {-27, -9.5, -15, -12.5},
                                                                      {-15, -12.5, 15, -12.5},
                                                                      {15, -12.5, 30, -9.5},
                                                                      {30, -9.5, 200, -9.5}}));
}

TEST_F(BusBayTest, FeatureStakesLabelTheTaperEndsAndTheBayLineEnds) {
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    // Rounded corners: the labels stay at A0, the bay line's ends and B0,
    // not at the tangent points.
    const std::vector<std::wstring> steps = {step::Check(BusBayDlg::IDC_DIM_STAKES),
                                             step::Uncheck(BusBayDlg::IDC_SAVE_SECTION),
                                             step::Uncheck(BusBayDlg::IDC_UPDATE)};
    Run(dialog, steps, OneBay(m_edge), L"cancel");
    EXPECT_EQ(facilitytest::LabelledStakes(Db(), L"K1"), (std::vector<double>{173, 185, 215, 230}));
}

// Placing at stake 200 on the right side, the edge on "ROAD" 7.5 south and
// the outer line of its sidewalk further out.
class BusBaySidewalkTest : public BusBayTest {
protected:
    void SetUp() override {
        BusBayTest::SetUp();
        AddLayer(L"XRoad");
    }
    // A fresh drawing for the next row: only the centre line stays.
    void ClearAllButTheCentreLine() {
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbEntity>(Db())) {
            if (id == m_centre) continue;
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    int PlaceAtStake(BusBayDlg& dialog, std::vector<std::wstring> steps, const std::vector<std::wstring>& answers) {
        dialog.m_centreLine.append(m_centre);
        steps.push_back(step::Uncheck(BusBayDlg::IDC_SAVE_SECTION));
        steps.push_back(step::Uncheck(BusBayDlg::IDC_UPDATE));
        std::vector<std::wstring> picks = {At(0, 0), L"", At(10, -30)};
        picks.insert(picks.end(), answers.begin(), answers.end());
        picks.push_back(L"<esc>");
        return Run(dialog, steps, picks, L"cancel", BusBayDlg::IDC_BY_STAKE);
    }
};

TEST_F(BusBaySidewalkTest, AlongTheSidewalkTheRoadEdgeTakesTheBayAndANarrowSidewalkAsks) {
    const struct {
        double sidewalk;
        const wchar_t* answer; // null: no question
        bool drawn;
    } rows[] = {{8, nullptr, true}, {5, L"yes", true}, {5, L"no", false}, {6.5, L"yes", true}};
    for (const auto& row : rows) {
        ClearAllButTheCentreLine();
        m_edge = Edge(P(-200, -7.5), P(200, -7.5));
        Edge(P(-200, -7.5 - row.sidewalk), P(200, -7.5 - row.sidewalk), L"XRoad");
        const std::wstring before = plantest::LastMessageBox();
        BusBayDlg dialog;
        std::vector<std::wstring> steps = SquareCorners();
        steps.push_back(step::Choose(BusBayDlg::IDC_LAYOUT, BusBayDlg::kAlongSidewalk));
        PlaceAtStake(dialog, steps, row.answer == nullptr ? std::vector<std::wstring>{}
                                                         : std::vector<std::wstring>{row.answer});
        const std::wstring box = plantest::LastMessageBox();
        if (row.answer == nullptr)
            EXPECT_EQ(box, before) << "sidewalk " << row.sidewalk;
        else
            EXPECT_NE(box.find(L"人行道的缩减不得超过40%，并不得小于3m.\n\n是否继续？"), std::wstring::npos)
                << "sidewalk " << row.sidewalk << ": " << platform::WideToUtf8(box);
        const std::vector<std::vector<double>> bay = {{-200, -7.5, -27, -7.5},
                                                      {-27, -7.5, -15, -10.5},
                                                      {-15, -10.5, 15, -10.5},
                                                      {15, -10.5, 30, -7.5},
                                                      {30, -7.5, 200, -7.5}};
        const std::vector<std::vector<double>> plain = {{-200, -7.5, 200, -7.5}};
        EXPECT_EQ(RoadLines(), row.drawn ? bay : plain)
            << "sidewalk " << row.sidewalk;
        EXPECT_EQ(RoadLines(L"XRoad").size(), 1u) << "the sidewalk's outer line stays";
    }
}

// The road K1 in two pieces (0-200 and 200-400), the bay dialog opened by
// its command on the first piece: the dialog knows the whole road, so a bay
// at stake 300 on the second piece is placed, labelled with its own stakes.
TEST_F(BusBaySidewalkTest, PickedOnItsFirstPieceTheRoadIsWholeAndABayOnItsSecondPieceIsPlaced) {
    Tarvel::eraseEntity(m_centre);
    m_centre = StakedAxis(P(-200, 0), P(0, 0), 0, 200, L"K1");
    StakedAxis(P(0, 0), P(200, 0), 200, 400, L"K1");
    Tarvel::eraseEntity(m_edge);
    m_edge = Edge(P(-200, -7.5), P(200, -7.5));
    Edge(P(-200, -15.5), P(200, -15.5), L"XRoad");
    std::wstring lines = PickByHandle(m_centre) + L"@" + At(-100, 0) + L"\n";
    for (const std::wstring& s : SquareCorners())
        lines += s + L"\n";
    for (const std::wstring& s :
         {step::Choose(BusBayDlg::IDC_LAYOUT, BusBayDlg::kAlongSidewalk), step::Check(BusBayDlg::IDC_DIM_STAKES),
          step::Uncheck(BusBayDlg::IDC_SAVE_SECTION), step::Uncheck(BusBayDlg::IDC_UPDATE),
          step::Click(BusBayDlg::IDC_BY_STAKE)})
        lines += s + L"\n";
    Script(lines + At(100, 0) + L"\n\n" + At(110, -30) + L"\n<esc>\ncancel");
    EXPECT_EQ(planworks::BusBayFn(), RTNORM);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(printed.find(L"无效的桩号"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_EQ(RoadLines(), (std::vector<std::vector<double>>{{-200, -7.5, 73, -7.5},
                                                             {73, -7.5, 85, -10.5},
                                                             {85, -10.5, 115, -10.5},
                                                             {115, -10.5, 130, -7.5},
                                                             {130, -7.5, 200, -7.5}}));
    EXPECT_EQ(facilitytest::LabelledStakes(Db(), L"K1"), (std::vector<double>{273, 285, 315, 330}));
}

TEST_F(BusBaySidewalkTest, WithoutARoadEdgeOnTheSideAlongTheSidewalkPlacesNothing) {
    AddLayer(L"Road-1");
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, m_edge, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        entity->close();
    }
    Edge(P(-200, -7.5), P(200, -7.5), L"Road-1");
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    suitetest::CommandLineText();
    std::vector<std::wstring> steps = SquareCorners();
    steps.push_back(step::Choose(BusBayDlg::IDC_LAYOUT, BusBayDlg::kAlongSidewalk));
    Run(dialog, steps, {At(0, 0), L"", L"<esc>"}, L"cancel", BusBayDlg::IDC_BY_STAKE);
    EXPECT_NE(suitetest::CommandLineText().find(
                  L"\n没有找到道路人行道线，如果不存在所选择版块类型，建议更换一种布设方式进行布设！"),
              std::wstring::npos);
    EXPECT_EQ(RoadLines(L"Road-1").size(), 1u) << "the separator is left alone";
}

// Along the separator with its outer sidewalk: the separator line, the
// separator's far line and the road edge all take the bay.
TEST_F(BusBaySidewalkTest, AlongTheSeparatorTheBoardCheckShapesTheSeparatorAndItsSidewalk) {
    AddLayer(L"Road-1");
    const struct {
        double separator, sidewalk, w;
        const wchar_t* answer; // null: no question
        const wchar_t* rule;
        bool drawn;
    } rows[] = {
        {2, 8, 3, nullptr, nullptr, true},
        {2, 5, 3, L"yes", L"分隔带宽度 <4 时", true},
        {2, 5, 3, L"no", L"分隔带宽度 <4 时", false},
        {6, 5, 3, nullptr, nullptr, true},
        {4.5, 8, 4.5, L"yes", L"分隔带宽度 <4m 时", true},
    };
    for (const auto& row : rows) {
        ClearAllButTheCentreLine();
        const double far = -7.5 - row.separator, edge = far - row.sidewalk;
        Edge(P(-200, -7.5), P(200, -7.5), L"Road-1");
        Edge(P(-200, far), P(200, far), L"Road-1");
        m_edge = Edge(P(-200, edge), P(200, edge));
        const std::wstring before = plantest::LastMessageBox();
        BusBayDlg dialog;
        std::vector<std::wstring> steps = SquareCorners();
        steps.push_back(step::Set(BusBayDlg::IDC_W, std::to_wstring(row.w)));
        steps.push_back(step::Check(BusBayDlg::IDC_DIM_STAKES));
        PlaceAtStake(dialog, steps, row.answer == nullptr ? std::vector<std::wstring>{}
                                                         : std::vector<std::wstring>{row.answer});
        const std::wstring box = plantest::LastMessageBox();
        const std::string what = "separator " + std::to_string(row.separator) + ", sidewalk " +
                                 std::to_string(row.sidewalk) + ", W " + std::to_string(row.w);
        if (row.answer == nullptr)
            EXPECT_EQ(box, before) << what;
        else
            EXPECT_NE(box.find(row.rule), std::wstring::npos) << what << ": " << platform::WideToUtf8(box);
        // The same bay on each of the three lines.
        const auto bayOn = [&](double y) {
            const double in = y - row.w;
            return std::vector<std::vector<double>>{
                {-200, y, -27, y}, {-27, y, -15, in}, {-15, in, 15, in}, {15, in, 30, y}, {30, y, 200, y}};
        };
        const auto sorted = [](std::vector<std::vector<double>> lines) {
            std::sort(lines.begin(), lines.end());
            return lines;
        };
        std::vector<std::vector<double>> separatorLines = {{-200, -7.5, 200, -7.5}, {-200, far, 200, far}};
        std::vector<std::vector<double>> edgeLines = {{-200, edge, 200, edge}};
        if (row.drawn) {
            separatorLines = bayOn(-7.5);
            const auto second = bayOn(far);
            separatorLines.insert(separatorLines.end(), second.begin(), second.end());
            edgeLines = bayOn(edge);
        }
        EXPECT_EQ(RoadLines(L"Road-1"), sorted(separatorLines)) << what;
        EXPECT_EQ(RoadLines(), sorted(edgeLines)) << what;
        // Only the first line's bay is labelled.
        const std::vector<double> labels = {173, 185, 215, 230};
        EXPECT_EQ(facilitytest::LabelledStakes(Db(), L"K1"), row.drawn ? labels : std::vector<double>{})
            << what;
    }
}

TEST_F(BusBayTest, ARoadWithoutStakeCodeGetsItsBayButNoFileIsTouched) {
    const AcDbObjectId unstaked = Line(P(-200, 50), P(200, 50), L"Axis");
    BusBayDlg dialog;
    dialog.m_centreLine.append(unstaked);
    facilitytest::RefreshRecorder recorder;
    dialog.m_refreshTarget = &recorder;
    suitetest::WriteText(std::wstring(plantest::kProject) + L"\\K1.hdm", L"");
    EXPECT_EQ(Run(dialog, SquareCorners(), OneBay(m_edge)), IDOK);
    EXPECT_EQ(RoadLines().size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(facilitytest::PendingListPath())));
    EXPECT_TRUE(recorder.refreshed.empty() && recorder.updates.empty());
}

TEST_F(BusBayTest, OkWaitsForABayAndThenRefreshesThePendingRangesAndStartsTheUpdate) {
    suitetest::WriteText(std::wstring(plantest::kProject) + L"\\K1.hdm", L"");
    BusBayDlg dialog;
    dialog.m_centreLine.append(m_centre);
    facilitytest::RefreshRecorder recorder;
    dialog.m_refreshTarget = &recorder;
    for (const std::wstring& pick : OneBay(m_edge))
        Script(pick);
    bool before = true, after = false;
    suitetest::OnOpenDriver<BusBayDlg> driver;
    driver.onOpen = [&](BusBayDlg& d) {
        std::wstring error;
        before = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        for (const std::wstring& s : SquareCorners())
            ASSERT_TRUE(ui::ApplyStep(d, s, &error)) << error;
        ASSERT_TRUE(ui::ApplyStep(d, step::Check(BusBayDlg::IDC_SAVE_SECTION), &error)) << error;
        ASSERT_TRUE(ui::ApplyStep(d, step::Check(BusBayDlg::IDC_UPDATE), &error)) << error;
        ASSERT_TRUE(ui::ApplyStep(d, step::Click(BusBayDlg::IDC_SELECT_LINE), &error)) << error;
        after = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        EXPECT_TRUE(ui::ApplyStep(d, L"ok", &error)) << error;
    };
    ui::SetDriver(&driver);
    const int result = static_cast<int>(dialog.DoModal());
    ui::SetDriver(nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(before) << "no bay yet";
    EXPECT_TRUE(after);
    EXPECT_EQ(recorder.refreshed, (std::vector<std::pair<double, double>>{{173, 230}}));
    EXPECT_EQ(recorder.updates, std::vector<CDynUpdate::EDataType>{CDynUpdate::eGangWan});
}

} // namespace
