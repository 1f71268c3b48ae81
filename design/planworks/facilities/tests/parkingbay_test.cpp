// Roadside parking bays: the right-angle bay's back line by its depth, the
// side chosen, a line too short, stepping back bay by bay and the pending
// stake ranges refreshed at OK.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/parkingbay.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "drafting/oxdata.h"

#include "base/codepage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using facilitytest::PickByHandle;
using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using BayDlg = planworks::CLbtccDlg;

constexpr double kBayTestTol = 1e-6;

// The dialog steps choosing the right-angle bay of depth L, two stalls of 3,
// then "设计".
std::wstring ParkingBayTestDesign(const wchar_t* depth = L"9") {
    return step::Lines({step::Click(BayDlg::IDC_RIGHT_ANGLE), step::Set(BayDlg::IDC_EDIT_L, depth),
                        step::Set(BayDlg::IDC_EDIT_B, L"3"), step::Set(BayDlg::IDC_EDIT_COUNT, L"2"),
                        step::Click(BayDlg::IDC_DESIGN)});
}

class ParkingBayTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
        StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    }
    // Erases what lies on the road layer.
    void ClearRoad() {
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbCurve>(Db(), L"Road")) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    // A board line of the road, tagged as the road's.
    AcDbObjectId Board(double from, double to, double y = 7.5) {
        const AcDbObjectId id = Line(P(from, y), P(to, y), L"Road");
        EXPECT_TRUE(OxData(id).SetxData(L"RAVOV", 1000, L"DOZI_K1"));
        return id;
    }
    static std::wstring Design(const wchar_t* depth) { return ParkingBayTestDesign(depth); }
    // The pick of the board at x and the side point.
    static std::vector<std::wstring> Bay(AcDbObjectId board, double x, double sideX, double sideY = 10) {
        return {PickByHandle(board) + L"@" + At(x, 7.5), At(sideX, sideY)};
    }
    void Run(BayDlg& dialog, const std::vector<std::wstring>& answers) {
        dialog.m_centreLine.append(suitetest::EntitiesOf<AcDbLine>(Db(), L"Axis").front());
        for (const std::wstring& a : answers)
            Script(a);
        dialog.DoModal();
    }
    static std::wstring ListPath() { return facilitytest::PendingListPath(); }
    static std::vector<std::pair<double, double>> ListRanges(std::vector<int>* kinds = nullptr) {
        return facilitytest::PendingRanges(kinds);
    }
    // The lines on the road layer as (x1, y1, x2, y2) from the survey
    // origin, ends ordered by x then y, sorted.
    std::vector<std::vector<double>> RoadLines() {
        std::vector<std::vector<double>> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                AcGePoint3d a = line.startPoint(), b = line.endPoint();
                if (b.x < a.x - kBayTestTol || (std::fabs(b.x - a.x) < kBayTestTol && b.y < a.y)) std::swap(a, b);
                std::vector<double> row = {a.x - plantest::kE, a.y - plantest::kN, b.x - plantest::kE,
                                           b.y - plantest::kN};
                for (double& v : row)
                    v = std::round(v * 1000) / 1000;
                lines.push_back(row);
            },
            suitetest::EntityFilter().Layer(L"Road"));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(ParkingBayTest, TheRightAngleBaysDepthDecidesTheJoiningLines) {
    struct Row {
        const wchar_t* depth;
        std::vector<std::vector<double>> lines;
    };
    const Row rows[] = {
        // Q1 (59, 16.5) and Q2 (65.5, 16.5) lie on the back line: the joining lines have no length.
        {L"9",
         {{0, 7.5, 50, 7.5}, {59, 16.5, 59, 16.5}, {59, 16.5, 65.5, 16.5}, {65.5, 16.5, 65.5, 16.5},
          {74.5, 7.5, 300, 7.5}}},
        // The arcs end on the back line; no joining lines.
        {L"8", {{0, 7.5, 50, 7.5}, {58.944, 15.5, 65.556, 15.5}, {74.5, 7.5, 300, 7.5}}},
    };
    for (const Row& row : rows) {
        ClearRoad();
        const AcDbObjectId board = Board(0, 300);
        std::vector<std::wstring> answers = {Design(row.depth)};
        for (const std::wstring& a : Bay(board, 50, 60))
            answers.push_back(a);
        answers.push_back(L"<esc>");
        answers.push_back(L"cancel");
        BayDlg dialog;
        Run(dialog, answers);
        EXPECT_EQ(RoadLines(), row.lines) << platform::WideToUtf8(row.depth);
        EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"Road").size(), 2u);
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbEntity>(Db(), L"Road")) {
            CString tag;
            OxData(id).GetxData(L"RAVOV", 1000, tag);
            EXPECT_EQ(tag, CString(L"DOZI_K1")) << "every piece is the road's";
        }
    }
}

TEST_F(ParkingBayTest, ABayBehindThePickBuildsTowardsTheLinesStart) {
    const AcDbObjectId board = Board(0, 300);
    std::vector<std::wstring> answers = {Design(L"9")};
    for (const std::wstring& a : Bay(board, 50, 40))
        answers.push_back(a);
    answers.push_back(L"<esc>");
    answers.push_back(L"cancel");
    BayDlg dialog;
    Run(dialog, answers);
    const auto lines = RoadLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::vector<double>{0, 7.5, 25.5, 7.5}), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::vector<double>{50, 7.5, 300, 7.5}), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::vector<double>{34.5, 16.5, 41, 16.5}), lines.end());
}

TEST_F(ParkingBayTest, ALineTooShortLeavesNoBackLine) {
    const AcDbObjectId board = Board(0, 20);
    std::vector<std::wstring> answers = {Design(L"9")};
    for (const std::wstring& a : Bay(board, 5, 10))
        answers.push_back(a);
    answers.push_back(L"<esc>");
    answers.push_back(L"cancel");
    suitetest::CommandLineText();
    BayDlg dialog;
    Run(dialog, answers);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n所选道路太短!"), std::wstring::npos);
    EXPECT_EQ(RoadLines(), (std::vector<std::vector<double>>{{0, 7.5, 20, 7.5}}));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(ListPath())));
}

TEST_F(ParkingBayTest, UUndoesTheLastBayAndThenHasNothingLeft) {
    const AcDbObjectId board = Board(0, 300);
    std::vector<std::wstring> answers = {Design(L"9")};
    for (const std::wstring& a : Bay(board, 50, 60))
        answers.push_back(a);
    answers.push_back(L"U");
    answers.push_back(L"U");
    answers.push_back(L"<esc>");
    answers.push_back(L"cancel");
    suitetest::CommandLineText();
    BayDlg dialog;
    Run(dialog, answers);
    EXPECT_EQ(RoadLines(), (std::vector<std::vector<double>>{{0, 7.5, 300, 7.5}}));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 已全部回退!"), std::wstring::npos);
}

// Two bays, the lower one built against the stakes; the dialog ended by the
// answer given.
std::vector<std::wstring> TwoBays(AcDbObjectId upper, AcDbObjectId lower, const std::wstring& end) {
    std::vector<std::wstring> answers = {ParkingBayTestDesign()};
    for (const std::wstring& a : {PickByHandle(lower) + L"@" + At(50, -7.5), At(40, -10),
                                  PickByHandle(upper) + L"@" + At(150, 7.5), At(160, 10)})
        answers.push_back(a);
    answers.push_back(L"<esc>");
    answers.push_back(end);
    return answers;
}

TEST_F(ParkingBayTest, TwoBaysWriteTwoPendingRangesThatACancelKeeps) {
    const AcDbObjectId upper = Board(0, 300);
    const AcDbObjectId lower = Board(0, 300, -7.5);
    BayDlg dialog;
    Run(dialog, TwoBays(upper, lower, L"cancel"));
    std::vector<int> kinds;
    EXPECT_EQ(ListRanges(&kinds), (std::vector<std::pair<double, double>>{{25.5, 50}, {150, 174.5}}))
        << "each range from its smaller stake";
    EXPECT_EQ(kinds, (std::vector<int>{2, 2}));
}

TEST_F(ParkingBayTest, OkRefreshesBothRangesOnceAndAFailedWriteKeepsThemPending) {
    struct Row {
        bool writable;
        std::vector<int> kinds; // left in the list (none: deleted)
        const wchar_t* log;
    };
    const Row rows[] = {
        {true, {}, L"成功"},
        {false, {2, 2}, L"失败"},
    };
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\K1.hdm", L"sections");
    for (const Row& row : rows) {
        std::filesystem::remove(suitetest::Native(ListPath()));
        ClearRoad();
        const AcDbObjectId upper = Board(0, 300);
        const AcDbObjectId lower = Board(0, 300, -7.5);
        facilitytest::RefreshRecorder recorder;
        recorder.writable = row.writable;
        BayDlg dialog;
        dialog.m_refreshTarget = &recorder;
        Run(dialog, TwoBays(upper, lower, step::Click(IDOK)));
        EXPECT_EQ(recorder.refreshed, (std::vector<std::pair<double, double>>{{25.5, 50}, {150, 174.5}}));
        ASSERT_EQ(recorder.logs.size(), 1u);
        EXPECT_NE(recorder.logs[0].find(row.log), std::wstring::npos);
        std::vector<int> kinds;
        ListRanges(&kinds);
        EXPECT_EQ(kinds, row.kinds) << row.writable;
        EXPECT_EQ(recorder.updates, row.writable ? std::vector<CDynUpdate::EDataType>{CDynUpdate::eTingCheChang}
                                                 : std::vector<CDynUpdate::EDataType>{})
            << "the update starts after a good write";
    }
}

TEST_F(ParkingBayTest, ABayOnARoadWithoutSectionFileKeepsAnotherToolsRanges) {
    planworks::ChangedStakeRangeArray before;
    planworks::ChangedStakeRange other;
    other.range = CStakeRange(200, 220);
    before.Add(other);
    ASSERT_TRUE(planworks::WriteChangedRangeFile(ListPath().c_str(), L"K1", before));
    const AcDbObjectId board = Board(0, 300);
    std::vector<std::wstring> answers = {ParkingBayTestDesign()};
    for (const std::wstring& a : {PickByHandle(board) + L"@" + At(50, 7.5), At(60, 10)})
        answers.push_back(a);
    answers.push_back(L"<esc>");
    answers.push_back(L"cancel");
    BayDlg dialog;
    Run(dialog, answers);
    EXPECT_EQ(ListRanges(), (std::vector<std::pair<double, double>>{{200, 220}, {50, 74.5}}));
}

TEST_F(ParkingBayTest, TheParallelAndObliqueBaysReplaceTheBoardByTheirOutline) {
    struct Row {
        int button;
        size_t lines, arcs;
    };
    const Row rows[] = {
        {BayDlg::IDC_PARALLEL, 5, 4}, // both road edges, both tapers, the back line
        {BayDlg::IDC_OBLIQUE, 5, 2},  // both road edges, the last stall line, the back line; the first stall line went
    };
    for (const Row& row : rows) {
        ClearRoad();
        std::filesystem::remove(suitetest::Native(ListPath()));
        const AcDbObjectId board = Board(0, 300);
        BayDlg dialog;
        Run(dialog, {step::Lines({step::Click(row.button), step::Set(BayDlg::IDC_EDIT_L, L"6"),
                                  step::Set(BayDlg::IDC_EDIT_B, L"3"), step::Set(BayDlg::IDC_EDIT_COUNT, L"2"),
                                  step::Click(BayDlg::IDC_DESIGN)}), // a is 60 by default
                     PickByHandle(board) + L"@" + At(50, 7.5), At(60, 10), L"<esc>", L"cancel"});
        EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"Road").size(), row.lines) << row.button;
        EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"Road").size(), row.arcs) << row.button;
        const auto lines = RoadLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::vector<double>{0, 7.5, 300, 7.5}), 0)
            << "the picked board is replaced";
        const auto ranges = ListRanges();
        ASSERT_EQ(ranges.size(), 1u) << row.button;
        // The entry fillet may start behind the pick, within the 10 the fit checks there.
        EXPECT_GT(ranges[0].first, 40) << row.button;
        EXPECT_GT(ranges[0].second, ranges[0].first + 12) << "the range spans the stalls";
    }
}

TEST_F(ParkingBayTest, AnObliqueBayWithoutInclinationIsRefused) {
    const AcDbObjectId board = Board(0, 300);
    BayDlg dialog;
    Run(dialog, {step::Lines({step::Click(BayDlg::IDC_OBLIQUE), step::Set(BayDlg::IDC_EDIT_ANGLE, L"0"),
                              step::Click(BayDlg::IDC_DESIGN)}),
                 L"ok", L"cancel"});
    EXPECT_NE(plantest::LastMessageBox().find(L"输入的倾斜角a无效，请重新输入！"), std::wstring::npos);
    EXPECT_EQ(RoadLines(), (std::vector<std::vector<double>>{{0, 7.5, 300, 7.5}}));
    EXPECT_TRUE(board.isValid());
}

} // namespace
