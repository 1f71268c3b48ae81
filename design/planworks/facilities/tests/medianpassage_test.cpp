// Median passages: the first start's values and the kept width, the edge
// picks refused, the U-turn radius check and its ends by R, the access
// passage's radius proposals and swap, and the ranges handed over at
// "确定" and "取消".
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/medianpassage.h"
#include "planworks/junctiontools/sectionrefresh.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "roadcore/frame/appinfo.h"
#include "testing/slidefile.h"
#include "ui/gdi.h"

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
using plantest::kE;
using plantest::kN;
using plantest::P;
namespace step = suitetest::step;
using PassageDlg = planworks::CTongDaoDlg;

constexpr double kPassageTestTol = 1e-6;

class MedianPassageTest : public plantest::PlanTest {
protected:
    // The drafting module answers the road library's largest-fillet query.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"ROAD-1");
        AddLayer(L"PP-COM");
        m_axis = StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    }
    // The two median edges at ±half the width.
    void Median(double width) {
        m_entry = Line(P(0, width / 2), P(300, width / 2), L"ROAD-1");
        m_exit = Line(P(0, -width / 2), P(300, -width / 2), L"ROAD-1");
    }
    std::wstring PickEntry(double x = 50) const { return PickByHandle(m_entry) + L"@" + At(x, EdgeY(m_entry)); }
    std::wstring PickExit(double x = 50) const { return PickByHandle(m_exit) + L"@" + At(x, EdgeY(m_exit)); }
    double EdgeY(AcDbObjectId edge) const {
        AcDbLine* line = nullptr;
        double y = 0;
        if (acdbOpenObject(line, edge, AcDb::kForRead) == Acad::eOk) {
            y = line->startPoint().y - kN;
            line->close();
        }
        return y;
    }
    // The pick of the edge line at y that spans x.
    std::wstring PickPieceAt(double y, double x) {
        AcDbObjectId found;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                const double a = line.startPoint().x - kE, b = line.endPoint().x - kE;
                if (std::fabs(line.startPoint().y - kN - y) < kPassageTestTol && std::min(a, b) < x &&
                    std::max(a, b) > x)
                    found = line.objectId();
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        return PickByHandle(found) + L"@" + At(x, y);
    }
    // The dialog on the road, run on the answers.
    void Run(PassageDlg& dialog, const std::vector<std::wstring>& answers) {
        Script(PickByHandle(m_axis) + L"@" + At(10, 0));
        AcDbObjectIdArray ids;
        ASSERT_TRUE(dialog.SelectRoad(ids));
        for (const std::wstring& a : answers)
            Script(a);
        dialog.DoModal();
    }
    // The x spans (from kE) of the edge lines at y, sorted.
    std::vector<std::pair<double, double>> EdgeSpans(double y) {
        std::vector<std::pair<double, double>> spans;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                if (std::fabs(line.startPoint().y - kN - y) > kPassageTestTol ||
                    std::fabs(line.endPoint().y - kN - y) > kPassageTestTol)
                    return;
                const double a = line.startPoint().x - kE, b = line.endPoint().x - kE;
                spans.emplace_back(std::round(std::min(a, b) * 1000) / 1000, std::round(std::max(a, b) * 1000) / 1000);
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        std::sort(spans.begin(), spans.end());
        return spans;
    }
    // The arcs on the edge layer as (centre x, radius, the x of their
    // middle), from kE.
    std::vector<std::vector<double>> Arcs() {
        std::vector<std::vector<double>> arcs;
        suitetest::ForEachEntity<AcDbArc>(
            Db(),
            [&](const AcDbArc& arc) {
                double end = 0, length = 0;
                arc.getEndParam(end);
                arc.getDistAtParam(end, length);
                AcGePoint3d middle;
                arc.getPointAtDist(length / 2, middle);
                std::vector<double> row = {arc.center().x - kE, arc.radius(), middle.x - kE};
                for (double& v : row)
                    v = std::round(v * 1000) / 1000;
                arcs.push_back(row);
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        std::sort(arcs.begin(), arcs.end());
        return arcs;
    }

    AcDbObjectId m_axis, m_entry, m_exit;
};

// "设计" on a U-turn with straight ends, the two edges and its start at x;
// the loop then ends.
std::vector<std::wstring> UTurnAt(const std::wstring& entry, const std::wstring& exit, double x,
                                  const std::wstring& end) {
    return {step::Lines({step::Set(PassageDlg::IDC_R1, L"0"), step::Click(PassageDlg::IDC_DESIGN)}), entry, exit,
            At(x, 0), L"<esc>", end};
}

TEST_F(MedianPassageTest, TheFirstStartIsAUTurnOfWidth8AndRadius1WithEverySwitchButThePick) {
    Median(6);
    PassageDlg dialog;
    Run(dialog, {L"cancel"});
    EXPECT_FALSE(dialog.m_bJctd);
    EXPECT_DOUBLE_EQ(dialog.m_dWidth, 8);
    EXPECT_DOUBLE_EQ(dialog.m_dR1, 1);
    EXPECT_DOUBLE_EQ(dialog.m_dR2, 0.5);
    EXPECT_TRUE(dialog.m_bDim);
    EXPECT_FALSE(dialog.m_bWidth);
    EXPECT_TRUE(dialog.m_bSaveHdm);
    EXPECT_TRUE(dialog.m_bUpdate);
    EXPECT_TRUE(dialog.m_bHasStake);
    EXPECT_EQ(dialog.m_strRangeFile, CString(facilitytest::PendingListPath().c_str()));
}

// The dialog as it is cancelled: what its two picture buttons paint.
class PaintedPassageDlg : public PassageDlg {
public:
    std::vector<std::wstring> uturn, access;

protected:
    void OnCancel() override {
        for (auto [id, log] : {std::pair{IDC_UTURN, &uturn}, std::pair{IDC_ACCESS, &access}}) {
            HWND button = GetDlgItem(id)->GetSafeHwnd();
            ui::ClearPaintLog(button);
            ::SendMessageW(button, WM_PAINT, 0, 0);
            *log = ui::PaintLog(button);
        }
        PassageDlg::OnCancel();
    }
};

// How many lines a paint log draws.
int LinesDrawn(const std::vector<std::wstring>& calls) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [](const std::wstring& c) { return c.starts_with(L"LineTo("); }));
}

// Both picture buttons show their slides from the slide folder: a U-turn
// slide of one line, an access slide of two.
TEST_F(MedianPassageTest, ThePictureButtonsShowTheirSlides) {
    const std::wstring slides = g_pVorlAppInfo->SlideFileDir();
    std::filesystem::create_directories(suitetest::Native(slides));
    platform::test::SlideFile uturn(1000, 500), access(1000, 500);
    uturn.Vector(100, 100, 900, 400).End();
    access.Vector(100, 100, 900, 100).Vector(100, 400, 900, 400).End();
    const std::wstring folder = slides.back() == L'\\' ? slides : slides + L"\\";
    uturn.Write(folder + L"DiaoTouTongdao.sld");
    access.Write(folder + L"JinChuTongdao.sld");
    Median(6);
    PaintedPassageDlg dialog;
    Run(dialog, {L"cancel"});
    EXPECT_EQ(LinesDrawn(dialog.uturn), 1);
    EXPECT_EQ(LinesDrawn(dialog.access), 2);
}

TEST_F(MedianPassageTest, AWidthKeptAs8WithItsPointReadsBackAs8) {
    Median(6);
    PassageDlg probe;
    probe.SetDialogName(L"planworks:TongDaoDlg");
    probe.SetDialogData(L"m_dWidth", L"8.");
    PassageDlg dialog;
    Run(dialog, {L"ok"});
    EXPECT_DOUBLE_EQ(dialog.m_dWidth, 8);
    CString kept;
    ASSERT_TRUE(dialog.GetDialogData(L"m_dWidth", kept));
    EXPECT_EQ(kept, CString(L"8.")) << "the trailing zeros go, the point stays";
}

TEST_F(MedianPassageTest, TheSameEdgeTwiceIsRefusedAndNothingIsCut) {
    Median(6);
    suitetest::CommandLineText();
    PassageDlg dialog;
    Run(dialog, {step::Click(PassageDlg::IDC_DESIGN), PickEntry(), PickEntry(80), L"cancel"});
    EXPECT_NE(suitetest::CommandLineText().find(L"\n请不要重复选择相同的分隔带边线。\n"), std::wstring::npos);
    EXPECT_EQ(EdgeSpans(3), (std::vector<std::pair<double, double>>{{0, 300}}));
    EXPECT_TRUE(dialog.m_arrRanges.isEmpty());
}

TEST_F(MedianPassageTest, AUTurnRadiusBelowHalfTheMedianIsRefusedAndRaised) {
    Median(6);
    PassageDlg dialog;
    Run(dialog, {step::Lines({step::Set(PassageDlg::IDC_R1, L"2"), step::Click(PassageDlg::IDC_DESIGN)}),
                 PickEntry(), PickExit(), L"ok", L"cancel"});
    const std::wstring box = plantest::LastMessageBox();
    EXPECT_NE(box.find(L"输入的曲线半径:2.000太小,当前的曲线半径必须大于或等于3.000。"), std::wstring::npos) << box;
    EXPECT_DOUBLE_EQ(dialog.m_dR1, 3);
    EXPECT_EQ(EdgeSpans(3), (std::vector<std::pair<double, double>>{{0, 300}})) << "nothing cut";
}

TEST_F(MedianPassageTest, TheUTurnsEndsFollowTheRadius) {
    struct Row {
        const wchar_t* radius;
        std::vector<std::vector<double>> arcs; // centre x, radius, middle x
        size_t crossLines;                     // lines across the median
    };
    const Row rows[] = {
        {L"0", {}, 2},
        // Half circles about the mouth's ends, each bulging into the opening.
        {L"3", {{92, 3, 95}, {100, 3, 97}}, 0},
        // Flatter arcs: centres 4 beyond the mouth (√(5² − 3²)), the middles 1 into it.
        {L"5", {{88, 5, 93}, {104, 5, 99}}, 0},
    };
    for (const Row& row : rows) {
        for (const AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"ROAD-1")))
            KV::Erase(id);
        Median(6);
        PassageDlg dialog;
        Run(dialog, {step::Lines({step::Set(PassageDlg::IDC_R1, row.radius), step::Click(PassageDlg::IDC_DESIGN)}),
                     PickEntry(), PickExit(), At(100, 0), L"<esc>", L"cancel"});
        EXPECT_EQ(EdgeSpans(3), (std::vector<std::pair<double, double>>{{0, 92}, {100, 300}})) << platform::WideToUtf8(row.radius);
        EXPECT_EQ(EdgeSpans(-3), (std::vector<std::pair<double, double>>{{0, 92}, {100, 300}})) << platform::WideToUtf8(row.radius);
        EXPECT_EQ(Arcs(), row.arcs) << platform::WideToUtf8(row.radius);
        size_t across = 0;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                if (std::fabs(line.startPoint().x - line.endPoint().x) < kPassageTestTol) ++across;
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        EXPECT_EQ(across, row.crossLines) << platform::WideToUtf8(row.radius);
    }
}

TEST_F(MedianPassageTest, OkWithTheUpdateOffKeepsTheRangesForALaterRunThatRefreshesThem) {
    Median(6);
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\K1.hdm", L"sections");
    facilitytest::RefreshRecorder recorder;
    {
        PassageDlg dialog;
        dialog.m_refreshTarget = &recorder;
        Run(dialog, UTurnAt(PickEntry(), PickExit(), 100,
                            step::Lines({step::Uncheck(PassageDlg::IDC_UPDATE), step::Click(PassageDlg::IDC_OK)})));
    }
    std::vector<int> kinds;
    EXPECT_EQ(facilitytest::PendingRanges(&kinds), (std::vector<std::pair<double, double>>{{92, 100}}));
    EXPECT_EQ(kinds, std::vector<int>{2});
    EXPECT_TRUE(recorder.refreshed.empty());
    EXPECT_TRUE(recorder.updates.empty());

    PassageDlg later;
    later.m_refreshTarget = &recorder;
    Run(later, UTurnAt(PickPieceAt(3, 200), PickPieceAt(-3, 200), 200,
                       step::Lines({step::Check(PassageDlg::IDC_UPDATE), step::Click(PassageDlg::IDC_OK)})));
    EXPECT_EQ(recorder.refreshed, (std::vector<std::pair<double, double>>{{92, 100}, {192, 200}}));
    EXPECT_EQ(recorder.updates, std::vector<CDynUpdate::EDataType>{CDynUpdate::eTongDao});
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(facilitytest::PendingListPath())))
        << "nothing is left pending";
}

TEST_F(MedianPassageTest, CancelAfterAPassageKeepsItsRangePending) {
    Median(6);
    PassageDlg dialog;
    Run(dialog, UTurnAt(PickEntry(), PickExit(), 100, L"cancel"));
    std::vector<int> kinds;
    EXPECT_EQ(facilitytest::PendingRanges(&kinds), (std::vector<std::pair<double, double>>{{92, 100}}));
    EXPECT_EQ(kinds, std::vector<int>{2});
}

TEST_F(MedianPassageTest, AnAccessPassageWhoseRadiiDoNotFitProposesBounds) {
    struct Row {
        double width;       // of the median
        double directionX;  // the direction point below the start (100, width / 2)
        const wchar_t *r1, *r2;
        std::vector<std::wstring> texts;
        bool swapped;
    };
    const Row rows[] = {
        // θ 90°: the side is the median's width, t = 1.
        {10, 100, L"6", L"5", {L"出口半径R2必须小于 4.000", L"入口半径R1必须小于 5.000"}, false},
        // θ 120°: R1 8 and R2 3 change places before the check.
        {6, 100 - 2 * std::sqrt(3.0), L"8", L"3", {L"入口半径 R1 = 3.000", L"出口半径 R2 = 8.000"}, true},
    };
    for (const Row& row : rows) {
        for (const AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"ROAD-1")))
            KV::Erase(id);
        Median(row.width);
        suitetest::CommandLineText();
        PassageDlg dialog;
        Run(dialog, {step::Lines({step::Click(PassageDlg::IDC_ACCESS), step::Set(PassageDlg::IDC_R1, row.r1),
                                  step::Set(PassageDlg::IDC_R2, row.r2), step::Click(PassageDlg::IDC_DESIGN)}),
                     PickEntry(), PickExit(), At(100, row.width / 2), At(row.directionX, -row.width / 2 - 10), L"ok",
                     L"cancel"});
        const std::wstring box = plantest::LastMessageBox();
        for (const std::wstring& text : row.texts)
            EXPECT_NE(box.find(text), std::wstring::npos) << box;
        const std::wstring printed = suitetest::CommandLineText();
        EXPECT_EQ(printed.find(L"\n提示：夹角大于90度，因此程序调换了R1和R2的值并尝试倒角。") != std::wstring::npos,
                  row.swapped);
        EXPECT_EQ(EdgeSpans(row.width / 2), (std::vector<std::pair<double, double>>{{0, 300}})) << "nothing cut";
        EXPECT_TRUE(dialog.m_arrRanges.isEmpty());
    }
}

TEST_F(MedianPassageTest, AnAccessPassageCutsBothEdgesAndFilletsItsCorners) {
    Median(6);
    PassageDlg dialog;
    Run(dialog, {step::Lines({step::Click(PassageDlg::IDC_ACCESS), step::Set(PassageDlg::IDC_R1, L"1"),
                              step::Set(PassageDlg::IDC_R2, L"1"), step::Click(PassageDlg::IDC_DESIGN)}),
                 PickEntry(), PickExit(), At(100, 3), At(100, -20), L"<esc>", L"cancel"});
    EXPECT_NEAR(dialog.m_dAngel, std::numbers::pi / 2, kPassageTestTol);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"ROAD-1").size(), 4u);
    const auto ranges = facilitytest::PendingRanges();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_NEAR(ranges[0].first, 99, 1e-3) << "from the entry fillet's end on the edge";
    EXPECT_NEAR(ranges[0].second, 109, 1e-3);
}

TEST_F(MedianPassageTest, AnAccessPassageAlongTheMedianIsRefused) {
    Median(6);
    planworks::CTongDaoDlg dialog;
    dialog.m_dLineLen = 10;
    dialog.m_dAngel = 0;
    Script(L"ok");
    EXPECT_FALSE(dialog.CheckPassageRadii());
    EXPECT_NE(plantest::LastMessageBox().find(L"通道方向与分隔带平行"), std::wstring::npos);
}

} // namespace
