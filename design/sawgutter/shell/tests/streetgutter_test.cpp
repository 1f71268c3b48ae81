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

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "roadstore/roadtol.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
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
    // 分段添加街沟 with watersheds, the exposures at gullies and watersheds
    // 0.18 and 0.12.
    void LayOut(const wchar_t* from, const wchar_t* to, const wchar_t* spacing, const wchar_t* mode) {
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
        EXPECT_EQ(Eval(L"(jcjg_sj_fdbz)"), L"nil");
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
