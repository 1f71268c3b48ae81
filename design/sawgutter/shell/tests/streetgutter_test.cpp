// The gutter of a street designed as the panel sends it: the kerb top line
// from the road's files (the sections, superelevation and a profile), the
// sketch, a segment through the segment dialog, the grade check, the result
// file, the plan drawing and the gully table. The street is the road K1 due
// east at survey coordinates with the sections and superelevation of the
// job's road; its left carriageway carries the gutter.
#include "guttertest.h"

#include "sawgutter/dialogs/addsegdlg.h"
#include "sawgutter/dialogs/kerbtopdlg.h"
#include "sawgutter/dialogs/planzzcdlg.h"
#include "sawgutter/shell/shell.h"
#include "sawgutter/tables/gullycount.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "roadstore/roadtol.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using guttertest::GutterTest;
using guttertest::kRoadStart;
using guttertest::kSketchBase;
using guttertest::SketchProbe;

constexpr double kStreetLength = 428.005;
constexpr double kStartElevation = 20.0;
constexpr const wchar_t* kResult = L"T:\\Prj\\K1.jg";
// The job's superelevation of the left carriageway (%): stake, cross fall.
const std::vector<std::pair<double, double>> kLeftFall = {
    {82.877, -1.5}, {104.695, -1.5}, {122.877, -4.0}, {170.483, -4.0}, {188.665, -1.5}, {210.483, -1.5},
    {251.584, -1.5}, {267.738, 1.5},  {286.584, 5.0},  {309.457, 5.0},  {328.303, 1.5},  {344.457, -1.5}};
constexpr double kLaneWidth = 7.0;
constexpr double kKerb = 0.15;
constexpr double kGullyOut = 0.18;
constexpr double kShedOut = 0.12;

// The cross fall of the left carriageway at a stake: straight between the
// rows, the outermost row's beyond them.
double LeftFall(double stake) {
    if (stake <= kLeftFall.front().first) return kLeftFall.front().second;
    for (std::size_t i = 0; i + 1 < kLeftFall.size(); ++i) {
        const auto [a, fa] = kLeftFall[i];
        const auto [b, fb] = kLeftFall[i + 1];
        if (stake <= b) return fa + (fb - fa) * (stake - a) / (b - a);
    }
    return kLeftFall.back().second;
}

// The kerb top of the street with the profile grade (a fraction).
double KerbTop(double stake, double grade) {
    return kStartElevation + grade * stake + LeftFall(stake) / 100 * kLaneWidth + kKerb;
}

struct Point {
    double stake;
    bool gully;
};

class StreetGutterTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sawgutter"), RTNORM) << acrxDynamicLinker->lastError();
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock, L"3型雨水口"});
        for (const wchar_t* name : {L"\\zz_ysktjb.dwg", L"\\zz_ysktjb_hj.dwg"})
            WriteBlockLibrary({}, std::wstring(roadtest::kUserDir) + name);
        AddLayer(sawgutter::kDesignLayer);
        MakeRoads();
        AddRoad(L"K1", kRoadStart, kStreetLength);
        m_previous = ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(m_previous);
        if (acrxDynamicLinker->isModuleLoaded(L"sawgutter")) acedArxUnload(L"sawgutter");
        GutterTest::TearDown();
    }
    // The road's files with a straight profile of the grade, the kerb top
    // line taken from them (获取缘石顶线) and the sketch drawn.
    void Street(double grade) {
        m_grade = grade;
        std::wstring sections = L"VORL90&K1\r\n[StartCross]\r\n[EndCross]\r\n";
        for (const wchar_t* stake : {L"K0", L"K428.005"})
            sections += std::wstring(stake) +
                        L"\r\nLeft 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n4 3.000 1.500 0 0.200 0.000 0.000 0\r\n"
                        L"Right 0\r\n1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n4 3.000 1.500 0 0.200 0.000 0.000 0\r\n";
        suitetest::WriteText(L"T:\\Prj\\K1.hdm", sections);
        suitetest::WriteText(L"T:\\Prj\\K1.cg",
                             L"VORL40&K1\r\nJD1 0\r\n82.877          1.500   -1.500 =    -1.500    1.500\r\n"
                             L"104.695         1.500   -1.500 =     1.500    1.500\r\n"
                             L"122.877         1.500   -4.000 =     4.000    1.500\r\n"
                             L"170.483         1.500   -4.000 =     4.000    1.500\r\n"
                             L"188.665         1.500   -1.500 =     1.500    1.500\r\n"
                             L"210.483         1.500   -1.500 =    -1.500    1.500\r\n"
                             L"JD2 0\r\n251.584         1.500   -1.500 =    -1.500    1.500\r\n"
                             L"267.738         1.500    1.500 =    -1.500    1.500\r\n"
                             L"286.584         1.500    5.000 =    -5.000    1.500\r\n"
                             L"309.457         1.500    5.000 =    -5.000    1.500\r\n"
                             L"328.303         1.500    1.500 =    -1.500    1.500\r\n"
                             L"344.457         1.500   -1.500 =    -1.500    1.500\r\n");
        CString end;
        end.Format(L"0 %.3f 0\r\n428.005 %.5f 0\r\n", kStartElevation, kStartElevation + grade * kStreetLength);
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", std::wstring(end.GetString()));
        suitetest::OnOpenDriver<sawgutter::CGetKerbTopLineDlg> files;
        files.onOpen = [](sawgutter::CGetKerbTopLineDlg& dialog) {
            sawgutter::CSelPreDataPage& page = dialog.m_dataPage;
            page.Item(L"*纵断设计标高文件")->Edit(L"T:\\Prj\\K1.bgs");
            page.Item(L"*横断面文件")->Edit(L"T:\\Prj\\K1.hdm");
            page.Item(L"超高文件")->Edit(L"T:\\Prj\\K1.cg");
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        };
        ui::SetDriver(&files);
        Eval(L"(jcjg_sj_predata)");
        ui::SetDriver(&m_driver);
        ASSERT_TRUE(sawgutter::shell::Data().m_bFromFiles);
        Script(At(kSketchBase));
        Eval(L"(jcjg_sj_drawct)");
        m_ruler = sawgutter::shell::CurrentSketchId();
        ASSERT_FALSE(m_ruler.isNull());
        ASSERT_TRUE(m_sketch.LoadFromRuler(m_ruler));
    }
    // 分段添加街沟 (or the edit of a picked segment) with watersheds, the exposures at gullies and watersheds
    // 0.18 and 0.12.
    void LayOut(const wchar_t* from, const wchar_t* to, const wchar_t* spacing, const wchar_t* mode,
                const wchar_t* command = L"(jcjg_sj_fdbz)") {
        m_driver.onOpen = [=](sawgutter::CAddSegDlg& dialog) {
            dialog.Item(L"起始桩号")->Edit(from);
            dialog.Item(L"结束桩号")->Edit(to);
            dialog.Item(L"雨水口间距(m)")->Edit(spacing);
            dialog.Item(L"雨水口处缘石外露高度(m)")->Edit(L"0.18");
            dialog.Item(L"有无分水点")->Edit(L"有分水点");
            dialog.Item(L"分水点处缘石外露高度(m)")->Edit(L"0.12");
            dialog.Item(L"布置方式")->Edit(mode);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        };
        EXPECT_EQ(Eval(command), L"nil");
    }
    // The design saved (jcjg_sj_save) and read back.
    ZDM::CZZCData Saved() {
        sawgutter::shell::Data().m_strJgFile = kResult;
        Printed();
        Eval(L"(jcjg_sj_save)");
        EXPECT_NE(Printed().find(L"\n提示：文件保存成功。"), std::wstring::npos);
        ZDM::CZZCData back;
        CString message;
        EXPECT_TRUE(back.ReadFile(kResult, message)) << CStringA(message).GetString();
        return back;
    }
    static std::vector<ZDM::GullyOrShed> AllPoints(const ZDM::CZZCData& data) {
        std::vector<ZDM::GullyOrShed> points;
        for (const ZDM::CZZCSegMent& segment : data.segments)
            points.insert(points.end(), segment.points.begin(), segment.points.end());
        return points;
    }
    // The colours of the design line pieces by the stakes of their ends.
    std::map<std::pair<long long, long long>, int> PieceColours() {
        std::map<std::pair<long long, long long>, int> colours;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            if (std::wstring(line.layer()) != sawgutter::kDesignLayer) return;
            const double a = m_sketch.XToStake(line.startPoint()), b = m_sketch.XToStake(line.endPoint());
            colours[{std::llround(std::min(a, b) * 1000), std::llround(std::max(a, b) * 1000)}] = line.colorIndex();
        });
        return colours;
    }
    // The plan gullies: tagged block references, by their place.
    std::vector<AcGePoint3d> PlanGullies() {
        std::vector<AcGePoint3d> places;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& block) {
            resbuf* data = block.xData(sawgutter::kPlaneApp);
            if (data != nullptr) places.push_back(block.position());
            acutRelRb(data);
        });
        return places;
    }
    // 平面绘制街沟 of the result file, gullies only.
    void DrawOnPlan() {
        suitetest::OnOpenDriver<sawgutter::CDrawZZCOnPlaneDlg> plan;
        plan.onOpen = [](sawgutter::CDrawZZCOnPlaneDlg& dialog) {
            dialog.Files()->GetChild(0)->Edit(kResult);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        };
        ui::SetDriver(&plan);
        Eval(L"(pm_drawzzc)");
        ui::SetDriver(&m_driver);
    }
    double m_grade = 0;
    SketchProbe m_sketch;
    AcDbObjectId m_ruler;
    suitetest::OnOpenDriver<sawgutter::CAddSegDlg> m_driver;
    ui::UiDriver* m_previous = nullptr;
};

// The depth of the gutter bottom below the kerb top at each superelevation
// stake inside a piece, the straight bottom between the piece's points.
struct Bend {
    double from, to, stake, depth;
};

std::vector<Bend> DepthsAtBends(const std::vector<ZDM::GullyOrShed>& points, double grade) {
    std::vector<Bend> bends;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const ZDM::GullyOrShed& a = points[i];
        const ZDM::GullyOrShed& b = points[i + 1];
        for (const auto& [stake, fall] : kLeftFall) {
            (void)fall;
            if (stake <= a.stake + road::kSameStake || stake >= b.stake - road::kSameStake) continue;
            const double bottom = a.second + (b.second - a.second) * (stake - a.stake) / (b.stake - a.stake);
            bends.push_back({a.stake, b.stake, stake, KerbTop(stake, grade) - bottom});
        }
    }
    return bends;
}

std::wstring Formatted(const wchar_t* format, double a, double b, double c, double d) {
    CString text;
    text.Format(format, a, b, c, d);
    return text.GetString();
}

// How closely a depth is checked: the messages' and the kerb top line's
// millimetres.
constexpr double kDepthCheck = 0.0015;

struct DepthRow {
    const wchar_t* spacing;
    std::vector<std::pair<double, double>> named; // bend stake, depth there (worked out by hand)
};

void PrintTo(const DepthRow& row, std::ostream* out) {
    *out << "spacing " << platform::WideToUtf8(row.spacing);
}

class StreetDepthTest : public StreetGutterTest, public ::testing::WithParamInterface<DepthRow> {};

// Between two points the depth leaves the exposures where the kerb top bends:
// the piece is red at once and the grade check names it.
TEST_P(StreetDepthTest, APieceWhoseBottomLeavesTheExposuresBetweenItsPointsIsRedAndNamed) {
    const DepthRow& row = GetParam();
    Street(0.002);
    LayOut(L"0", L"428.005", row.spacing, L"从起始桩号开始向后布置");
    const std::vector<ZDM::GullyOrShed> points = AllPoints(Saved());
    ASSERT_GE(points.size(), 2u);
    for (const ZDM::GullyOrShed& point : points)
        EXPECT_NEAR(KerbTop(point.stake, m_grade) - point.second, point.gully ? kGullyOut : kShedOut, kDepthCheck)
            << point.stake;
    // The pieces that leave the exposures (or rise above the kerb top) where
    // the kerb top bends, each with its worst bend.
    const auto excess = [](const Bend& bend) { return std::max(kShedOut - bend.depth, bend.depth - kGullyOut); };
    std::map<std::pair<long long, long long>, Bend> worst;
    for (const Bend& bend : DepthsAtBends(points, m_grade)) {
        if (excess(bend) <= road::kSameElevation) continue;
        const std::pair<long long, long long> key{std::llround(bend.from * 1000), std::llround(bend.to * 1000)};
        const auto seen = worst.find(key);
        if (seen == worst.end() || excess(bend) > excess(seen->second)) worst[key] = bend;
    }
    ASSERT_EQ(worst.size(), row.named.size());
    std::map<std::pair<long long, long long>, int> colours = PieceColours();
    for (const auto& entry : worst) {
        const Bend& bend = entry.second;
        EXPECT_EQ(colours[entry.first], 1) << "red when laid out: " << bend.from << " - " << bend.to;
        EXPECT_TRUE(std::any_of(row.named.begin(), row.named.end(), [&](const std::pair<double, double>& named) {
            return std::fabs(named.first - bend.stake) < road::kSameStake && std::fabs(named.second - bend.depth) < kDepthCheck;
        })) << bend.stake << " " << bend.depth;
    }
    Printed();
    Eval(L"(jcjg_sj_checkgrade)");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n 检查完毕!"), std::wstring::npos);
    colours = PieceColours();
    for (const auto& entry : worst) {
        const Bend& bend = entry.second;
        const std::wstring line =
            bend.depth < 0
                ? Formatted(L"\n提示：桩号%.3f～%.3f的街沟在桩号%.3f处沟底高出缘石顶线%.3f米。", bend.from, bend.to,
                            bend.stake, -bend.depth)
                : Formatted(L"\n提示：桩号%.3f～%.3f的街沟在桩号%.3f处缘石外露高度为%.3f米，超出了分段的缘石外露高度范围。",
                            bend.from, bend.to, bend.stake, bend.depth);
        EXPECT_NE(printed.find(line), std::wstring::npos) << platform::WideToUtf8(line);
        EXPECT_EQ(colours[entry.first], 1) << "red after the check: " << bend.from;
    }
    std::size_t named = 0;
    for (std::size_t at = printed.find(L"的街沟在桩号"); at != std::wstring::npos; at = printed.find(L"的街沟在桩号", at + 1))
        ++named;
    EXPECT_EQ(named, worst.size()) << "only the pieces that leave the exposures";
}

INSTANTIATE_TEST_SUITE_P(FlatStreet, StreetDepthTest,
                         ::testing::Values(DepthRow{L"30", {{170.483, 0.110}, {188.665, 0.191}, {251.584, 0.098}}},
                                           DepthRow{L"1000", {{251.584, -0.121}}}),
                         [](const ::testing::TestParamInfo<DepthRow>& info) {
                             return "Spacing" + platform::WideToUtf8(info.param.spacing);
                         });

} // namespace

namespace {

struct LowPointRow {
    const char* name;
    double grade;
    const wchar_t* mode;
    std::vector<Point> points; // worked out by hand: a step of 15, the kinds alternating from the laid end
};

void PrintTo(const LowPointRow& row, std::ostream* out) {
    *out << row.name;
}

class StreetLowPointTest : public StreetGutterTest, public ::testing::WithParamInterface<LowPointRow> {};

// The end of a segment below the point beside it collects the water of its
// stretch: it is a gully 0.18 below the kerb top, not a watershed. An end
// above its neighbour stays a watershed.
TEST_P(StreetLowPointTest, ASegmentEndBelowItsNeighbourIsAGully) {
    const LowPointRow& row = GetParam();
    Street(row.grade);
    LayOut(L"0", L"70", L"30", row.mode);
    const std::vector<ZDM::GullyOrShed> points = AllPoints(Saved());
    ASSERT_EQ(points.size(), row.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].stake, row.points[i].stake, road::kSameStake) << i;
        EXPECT_EQ(points[i].gully, row.points[i].gully) << points[i].stake;
        const double expected = KerbTop(row.points[i].stake, row.grade) - (row.points[i].gully ? kGullyOut : kShedOut);
        EXPECT_NEAR(points[i].second, expected, kDepthCheck) << points[i].stake;
    }
    // Water runs from each point to a lower neighbour: the lowest point of
    // every fall is a gully.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool belowBefore = i == 0 || points[i].second < points[i - 1].second;
        const bool belowAfter = i + 1 == points.size() || points[i].second < points[i + 1].second;
        if (belowBefore && belowAfter) EXPECT_TRUE(points[i].gully) << "a low point at " << points[i].stake;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SteepStreet, StreetLowPointTest,
    ::testing::Values(
        // Falling 3 %: laid forward the end at 70 lies 0.24 below the gully
        // at 60 as a watershed (17.825 against 18.065); it is a gully at 17.765.
        LowPointRow{"FallingForward", -0.03, L"从起始桩号开始向后布置",
                    {{0, true}, {15, false}, {30, true}, {45, false}, {60, true}, {70, true}}},
        LowPointRow{"FallingBackward", -0.03, L"从结束桩号开始向前布置",
                    {{0, false}, {10, true}, {25, false}, {40, true}, {55, false}, {70, true}}},
        LowPointRow{"RisingBackward", 0.03, L"从结束桩号开始向前布置",
                    {{0, true}, {10, true}, {25, false}, {40, true}, {55, false}, {70, true}}},
        LowPointRow{"RisingForward", 0.03, L"从起始桩号开始向后布置",
                    {{0, true}, {15, false}, {30, true}, {45, false}, {60, true}, {70, false}}}),
    [](const ::testing::TestParamInfo<LowPointRow>& info) { return std::string(info.param.name); });

TEST_F(StreetGutterTest, TheFallingStreetsLastGullyStandsAtTheEnd) {
    // The figures: kerb top at 70 is 20 - 2.1 - 0.105 + 0.15.
    Street(-0.03);
    LayOut(L"0", L"70", L"30", L"从起始桩号开始向后布置");
    const std::vector<ZDM::GullyOrShed> points = AllPoints(Saved());
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(points[points.size() - 2].second, 18.065, kDepthCheck);
    EXPECT_NEAR(points.back().second, 17.765, kDepthCheck);
    EXPECT_TRUE(points.back().gully);
}

} // namespace

namespace {

// The gullies of 0 to 428.005 laid forward every 30 m with watersheds on the
// flat street, worked out by hand: a step of 15 from each fixed point (the
// ends, the crests at 104.695 and 309.457, the sags at 122.877 and 344.457).
const std::vector<double> kGullies30 = {0,       30,      60,      90,      119.695, 122.877, 152.877, 182.877, 212.877,
                                        242.877, 272.877, 302.877, 324.457, 344.457, 374.457, 404.457, 428.005};
// The same every 40 m (a step of 20).
const std::vector<double> kGullies40 = {0,       40,      80,      122.877, 162.877, 202.877,
                                        242.877, 282.877, 329.457, 344.457, 384.457, 424.457};

// Where a gully of the left kerb stands on the plan: 7 m left of the centre
// line, which runs due east.
AcGePoint3d PlanPlace(double stake) {
    return kRoadStart + AcGeVector3d(stake, kLaneWidth, 0);
}

// The places match the stakes one to one.
void ExpectPlaces(const std::vector<AcGePoint3d>& places, const std::vector<double>& stakes) {
    ASSERT_EQ(places.size(), stakes.size());
    for (double stake : stakes) {
        const auto at = std::count_if(places.begin(), places.end(), [&](const AcGePoint3d& place) {
            return place.distanceTo(PlanPlace(stake)) < road::kSamePoint;
        });
        EXPECT_EQ(at, 1) << stake;
    }
}

// One gully stands once on the plan whether the layout or the plan drawing
// drew it, is counted once in both tables, and moves with a redesign.
TEST_F(StreetGutterTest, EachGullyStandsOnceOnThePlanAndInTheTablesAndMovesWithARedesign) {
    Street(0.002);
    LayOut(L"0", L"428.005", L"30", L"从起始桩号开始向后布置");
    ExpectPlaces(PlanGullies(), kGullies30);
    Saved();
    Printed();
    DrawOnPlan();
    EXPECT_NE(Printed().find(L"\n绘制完毕。"), std::wstring::npos);
    ExpectPlaces(PlanGullies(), kGullies30);
    // The gully table: the main road, then the corner far from the sketch.
    View(kRoadStart.x + 200, kRoadStart.y, 600, 400);
    Script(L"\n600000,3000000");
    Printed();
    Eval(L"(jcjg_sj_gullycount)");
    EXPECT_NE(Printed().find(L"\n 此条道路的雨水口的数量为：17\n"), std::wstring::npos);
    std::map<std::wstring, int> rows;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        if (text.position().x > kRoadStart.x + 50000) ++rows[text.textStringConst()];
    });
    for (double stake : kGullies30) {
        CString text;
        text.Format(L"%.3f", stake);
        EXPECT_EQ(rows[text.GetString()], 1) << stake;
    }
    // The count table: one row of 17.
    suitetest::OnOpenDriver<sawgutter::CRRCreateProjectTableDlg> count;
    std::vector<RRProjectCell> counted;
    count.onOpen = [&](sawgutter::CRRCreateProjectTableDlg& dialog) {
        counted = dialog.Rows();
        dialog.EndDialog(IDCANCEL);
    };
    ui::SetDriver(&count);
    Eval(L"(jcjg_sj_countplanegully)");
    ui::SetDriver(&m_driver);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].quantity, 17);
    // The segment edited to a spacing of 40: the plan gullies move with it.
    AcDbObjectId symbol;
    int kind = 0;
    AcGePoint3d at;
    ASSERT_TRUE(m_sketch.FindPointSymbolAtStake(30, symbol, kind, at));
    View(at.x, at.y, 300, 200);
    Script(At(at + AcGeVector3d(1, 0, 0)));
    LayOut(L"0", L"428.005", L"40", L"从起始桩号开始向后布置", L"(jcjg_sj_editfd)");
    ExpectPlaces(PlanGullies(), kGullies40);
    // The labels the plan drawing gave the gullies that went are gone with them.
    for (double stake : kGullies30) {
        if (std::any_of(kGullies40.begin(), kGullies40.end(),
                        [&](double kept) { return std::fabs(kept - stake) < road::kSameStake; }))
            continue;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            AcGePoint3d start;
            if (line.numVerts() == 3 && line.getPointAt(0, start) == Acad::eOk)
                EXPECT_GT(start.distanceTo(PlanPlace(stake)), road::kSamePoint) << "a leader at " << stake;
        });
    }
}

// A second plan drawing of the same result replaces the labels with the
// gullies: each gully keeps one leader from its place and one stake and one
// elevation text.
TEST_F(StreetGutterTest, ASecondPlanDrawingLabelsEachGullyOnce) {
    Street(0.002);
    LayOut(L"0", L"428.005", L"30", L"从起始桩号开始向后布置");
    Saved();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        DrawOnPlan();
        ExpectPlaces(PlanGullies(), kGullies30);
        std::map<std::wstring, int> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const AcGePoint3d at = text.position();
            if (at.y > kRoadStart.y + kLaneWidth && at.y < kRoadStart.y + kLaneWidth + 10 &&
                at.x > kRoadStart.x - 1 && at.x < kRoadStart.x + kStreetLength + 30)
                ++texts[text.textStringConst()];
        });
        EXPECT_EQ(texts.size(), 2 * kGullies30.size()) << "a stake and an elevation a gully";
        for (const auto& [text, count] : texts)
            EXPECT_EQ(count, 1) << platform::WideToUtf8(text);
        for (double stake : kGullies30) {
            int leaders = 0;
            suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
                AcGePoint3d start;
                if (line.numVerts() == 3 && line.getPointAt(0, start) == Acad::eOk &&
                    start.distanceTo(PlanPlace(stake)) < road::kSamePoint)
                    ++leaders;
            });
            EXPECT_EQ(leaders, 1) << stake;
        }
    }
}

} // namespace
