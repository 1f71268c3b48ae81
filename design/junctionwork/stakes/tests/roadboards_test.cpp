// Boards along a drawn road at survey coordinates (a centre line on "AXIS"
// staked 0 to 200, its edges drawn by the road library): the plan section's
// mode, the board lines of one carriageway and of two, the stake range's
// checks and the range picked in either order.
#include "junctionwork/stakes/roadboards.h"

#include "junctionwork/stakes/stakedlgs.h"

#include "junctiontest.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/stakedef.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace roadboardstest {

namespace step = suitetest::step;
namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// The point is written as a typed answer to a point prompt. Six decimals keep the survey
// coordinates well below the millimetre to which the lines are compared.
std::wstring Pick(double x, double y) {
    return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y);
}

// The sets merge lines at the same position, while count keeps counting them. Comparing both
// reveals doubled lines and slanted ones, which enter neither set.
struct Lines {
    std::set<long> along;  // y of the longitudinal lines, in millimetres
    std::set<long> across; // x of the transverse lines, in millimetres
    // Pairs of upper and lower end. Transverse lines with the same extent collapse into one pair,
    // so a single entry means that they all span the same width.
    std::set<std::pair<long, long>> acrossEnds; // their y ends, in millimetres
    size_t count = 0;
};

long Mm(double v) {
    // Rounding, not truncation, turns a value such as 3.4999999 into 3500, so the sets can be
    // compared exactly.
    return std::lround(v * 1000);
}

class RoadBoardsTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"AXIS", L"Road", L"Road-1", L"Xroad", L"PP-DL-JCKBK"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    // The road "K" along y = 0 from x = 0 to 200, stakes as x, with the
    // boards of each side from the centre line out.
    void Road(std::initializer_list<std::pair<CBkData::BkType, double>> side) {
        // The axis starts at the origin and its stake range 0 to 200 equals its length, so a stake
        // can be read as an x offset in all the tests.
        auto* line = new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + 200, kY0, 0));
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        line->setLayer(L"AXIS");
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K", L"主路", 0, 200, 1, false));
        // The same boards go to both sides, which makes the cross section symmetric about y = 0.
        // The list runs outward: {2, 7, 3} puts board edges at 2, 9 and 12.
        CRdSesData layout;
        for (const auto& [kind, width] : side) {
            CBkData board;
            board.m_nType = kind;
            board.m_dWidth = width;
            layout.m_leftBks.Add(board);
            layout.m_rightBks.Add(board);
        }
        ASSERT_TRUE(RoadPub::LineToRoad(SptIdEpt(AcGePoint3d(kX0, kY0, 0), id, AcGePoint3d(kX0 + 200, kY0, 0)),
                                        layout, RoadPub::kMainRoad, 40, L"Main", false));
    }
    // The board lines: straight pieces of lines and polylines.
    Lines BoardLines() {
        Lines lines;
        auto add = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            ++lines.count;
            if (std::fabs(a.y - b.y) < 1e-6) {
                lines.along.insert(Mm(a.y - kY0));
            } else if (std::fabs(a.x - b.x) < 1e-6) {
                lines.across.insert(Mm(a.x - kX0));
                lines.acrossEnds.insert({Mm(std::max(a.y, b.y) - kY0), Mm(std::min(a.y, b.y) - kY0)});
            }
        };
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { add(l.startPoint(), l.endPoint()); },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"));
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& p) {
                // A polyline is represented by its first and last points. That is enough for
                // straight board lines; bends in between would not show up here.
                AcGePoint3d a, b;
                p.getStartPoint(a);
                p.getEndPoint(b);
                add(a, b);
            },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"));
        return lines;
    }
    static bool Said(const wchar_t* text) {
        return std::wstring(acedCommandLineText()).find(text) != std::wstring::npos;
    }
    // Half widths of 7.5: one lane a side.
    static constexpr std::pair<CBkData::BkType, double> kLane{CBkData::kFast, 7.5};
    // The board dialog of one carriageway: length 5, width 3.5.
    static std::wstring OneCarriagewayDialog() {
        // The text ends right after the dialog's ok line. The next answer chooses how the stake
        // range is given: an empty line leads to two typed stakes, and P to two picked points.
        // Callers therefore continue with either a line break or "P".
        return (step::Set(junctionwork::CBkhfDlg::IDC_LFAST_LEN, L"5") + L"\n" +
                step::Set(junctionwork::CBkhfDlg::IDC_LFAST_WID, L"3.5") + L"\n" +
                step::Set(junctionwork::CBkhfDlg::IDC_RFAST_WID, L"3.5") + L"\nok\n");
    }
};

TEST(BoardPartitionModeTest, ByTheNumberOfBoardKinds) {
    // The number counts the board kinds of both sides together. An unknown number returns false,
    // and the mode in those rows is a filler that is not compared.
    const struct {
        int kinds;
        bool known;
        junctionwork::BoardPartitionMode mode;
    } rows[] = {{2, true, junctionwork::kSingleCarriageway},
                {4, true, junctionwork::kSingleCarriagewayWithVerge},
                {6, true, junctionwork::kTwoCarriageways},
                {8, true, junctionwork::kCentralWithSlowLanes},
                {10, true, junctionwork::kTwoWithSlowLanes},
                {12, false, junctionwork::kSingleCarriageway},
                {0, false, junctionwork::kSingleCarriageway}};
    for (const auto& row : rows) {
        junctionwork::BoardPartitionMode mode = junctionwork::kSingleCarriageway;
        EXPECT_EQ(junctionwork::GetBoardPartitionMode(row.kinds, mode), row.known) << row.kinds;
        if (row.known) EXPECT_EQ(mode, row.mode) << row.kinds;
    }
}

TEST_F(RoadBoardsTest, OneCarriagewayFromStake100To120) {
    Road({kLane});
    Script(Pick(50, 0) + L"\n" + OneCarriagewayDialog() + L"\n100\n120\n");
    Eval(L"(dl_roadpartitionboard)");
    const Lines lines = BoardLines();
    // The centre copy, 3.5, 7 and 7.5 to each side; across every 5 m.
    EXPECT_EQ(lines.along, (std::set<long>{-7500, -7000, -3500, 0, 3500, 7000, 7500}));
    // The range of 20 divided by the board length 5 gives four boards and so five transverse
    // lines, with both ends of the range included.
    EXPECT_EQ(lines.across, (std::set<long>{100000, 105000, 110000, 115000, 120000}));
    // One pair for all five lines: each crosses the whole road from edge to edge, without a break
    // at the centre line.
    EXPECT_EQ(lines.acrossEnds, (std::set<std::pair<long, long>>{{7500, -7500}}));
    EXPECT_EQ(lines.count, 7u + 5u);
    // One UNDO takes the whole run back.
    acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", 0);
    // The command has to group its drawing into one undo step; otherwise some of the twelve lines
    // would remain after a single UNDO.
    EXPECT_EQ(BoardLines().count, 0u);
}

TEST_F(RoadBoardsTest, TwoCarriagewaysWithATwoSidedLeftOne) {
    // From the centre: a median half of 2, a carriageway of 7, a walk of 3.
    Road({{CBkData::kGreen, 2}, {CBkData::kFast, 7}, {CBkData::kWalk, 3}});
    Script(Pick(50, 0) + L"\n" + step::Set(junctionwork::CBkhfDlg::IDC_LFAST_LEN, L"5") + L"\n" +
           step::Set(junctionwork::CBkhfDlg::IDC_LFAST_WID, L"3") + L"\n" +
           step::Set(junctionwork::CBkhfDlg::IDC_RFAST_LEN, L"5") + L"\n" +
           step::Set(junctionwork::CBkhfDlg::IDC_RFAST_WID, L"3") + L"\n" +
           step::Check(junctionwork::CBkhfDlg::IDC_LFAST_TWO) + L"\n" +
           step::Check(junctionwork::CBkhfDlg::IDC_RFAST_TWO) + L"\nok\n\n100\n110\n");
    Eval(L"(dl_roadpartitionboard)");
    const Lines lines = BoardLines();
    // Each middle line 2 + 3.5 out, lines 3 and 3.5 to both its sides; the
    // centre copy goes.
    EXPECT_EQ(lines.along, (std::set<long>{-9000, -8500, -5500, -2500, -2000, 2000, 2500, 5500, 8500, 9000}));
    // Ten metres at a board length of 5 give three stakes. At each of them the line comes in two
    // parts, from 2 to 9 on either side, so neither the median nor the walk from 9 to 12 is cut.
    EXPECT_EQ(lines.across, (std::set<long>{100000, 105000, 110000}));
    EXPECT_EQ(lines.acrossEnds, (std::set<std::pair<long, long>>{{9000, 2000}, {-2000, -9000}}));
}

TEST_F(RoadBoardsTest, TheStakeRangesChecks) {
    Road({kLane});
    // An end slightly past the road is accepted at 0.0008 and refused at 0.002. An end before the
    // start is refused with the message, while a start at the road's very end draws nothing and
    // says nothing.
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        bool refused; // with the message
        bool boards;
    } rows[] = {
        {"an end 0.0008 past the road's end", L"190", L"200.0008", false, true},
        {"an end 0.002 past it", L"190", L"200.002", true, false},
        {"a start at the road's end", L"200", L"200", false, false},
        {"an end before the start", L"150", L"140", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Only the board layer is emptied, because the road drawn once before the loop serves all
        // rows. Boards left from the first row would make the later rows appear to have drawn
        // some.
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"))) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        // The message is searched in the accumulated command line text, so text from an earlier
        // refused row must be gone before the next run.
        acedClearCommandLineText();
        Script(Pick(50, 0) + L"\n" + OneCarriagewayDialog() + L"\n" + row.start + L"\n" + row.end + L"\n");
        Eval(L"(dl_roadpartitionboard)");
        EXPECT_EQ(Said(L"\n输入的桩号数据不合理!"), row.refused);
        EXPECT_EQ(BoardLines().count > 0, row.boards);
    }
}

TEST_F(RoadBoardsTest, APickedRangeInEitherOrder) {
    Road({kLane});
    std::vector<Lines> runs;
    // Typed stakes in falling order are refused, but picked points are put in order: 120 then 100
    // must give the same lines as 100 then 120.
    for (const auto& [first, second] : {std::pair{100.0, 120.0}, std::pair{120.0, 100.0}}) {
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"))) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        // P takes the place of the empty answer after the dialog, and the two points on the centre
        // line then stand for the stakes.
        Script(Pick(50, 0) + L"\n" + OneCarriagewayDialog() + L"P\n" + Pick(first, 0) + L"\n" + Pick(second, 0) +
               L"\n");
        Eval(L"(dl_roadpartitionboard)");
        runs.push_back(BoardLines());
    }
    EXPECT_EQ(runs[0].across, (std::set<long>{100000, 105000, 110000, 115000, 120000}));
    EXPECT_EQ(runs[1].along, runs[0].along);
    EXPECT_EQ(runs[1].across, runs[0].across);
}

TEST_F(RoadBoardsTest, AnArgumentGivesNil) {
    // The function takes no arguments, and a call with one returns nil. No road is drawn and no
    // input is queued for it.
    EXPECT_EQ(Eval(L"(dl_roadpartitionboard 1)"), L"nil");
}


// Bus bays on the right edge, drawn as its pieces.
TEST_F(RoadBoardsTest, BusBays) {
    using Edge = std::vector<std::pair<double, double>>;
    // Only the first edge counts as a bay. The second is displaced by 0.9 mm, and the third is at
    // full width only from 111 to 112.5, which falls between the transverse lines at 110 and 115.
    const struct {
        const char* what;
        Edge edge;
        bool treated;
    } rows[] = {
        {"3 m wider over 30 m with tapers of 10 m",
         {{0, -7.5}, {100, -7.5}, {110, -10.5}, {140, -10.5}, {150, -7.5}, {200, -7.5}},
         true},
        {"0.0009 off the reference", {{0, -7.5}, {100, -7.5}, {100, -7.5009}, {150, -7.5009}, {150, -7.5}, {200, -7.5}},
         false},
        {"wider at one visited stake only",
         {{0, -7.5}, {110.5, -7.5}, {111, -10.5}, {112.5, -10.5}, {113, -7.5}, {200, -7.5}},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        // The road is drawn anew for each row because its right edge is replaced below. The axis
        // runs east, so the right side is the one with y below kY0.
        Road({kLane});
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbLine>(Db(), L"Road")) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            // Only the lines below the axis are erased; the left edge stays as the road library
            // drew it.
            if (static_cast<AcDbLine*>(e)->startPoint().y < kY0) e->erase();
            e->close();
        }
        for (size_t i = 0; i + 1 < row.edge.size(); ++i) {
            // Consecutive points become separate lines, so the command meets the edge as several
            // pieces instead of one continuous entity.
            auto* line = new AcDbLine(AcGePoint3d(kX0 + row.edge[i].first, kY0 + row.edge[i].second, 0),
                                      AcGePoint3d(kX0 + row.edge[i + 1].first, kY0 + row.edge[i + 1].second, 0));
            AcDbObjectId id;
            ASSERT_EQ(KV::Append(line, id), Acad::eOk);
            line->setLayer(L"Road");
            line->close();
        }
        // The range begins 10 before the bay and ends 10 after it, so the run also has transverse
        // lines that must keep their normal ends.
        Script(Pick(50, 0) + L"\n" + OneCarriagewayDialog() + L"\n90\n160\n");
        Eval(L"(dl_roadpartitionboard)");
        std::vector<std::pair<double, double>> across; // x, lowest y of the transverse lines
        size_t copies = 0;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& l) {
                const AcGePoint3d a = l.startPoint(), b = l.endPoint();
                // Lines that are not transverse count as copied edge pieces. The untreated rows
                // expect none, so the ordinary longitudinal board lines must not be AcDbLine
                // entities here.
                if (std::fabs(a.x - b.x) < 1e-6)
                    across.emplace_back(a.x - kX0, std::min(a.y, b.y) - kY0);
                else
                    ++copies;
            },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"));
        // From 90 to 160 in steps of 5 there are 70 / 5 + 1 = 15 transverse lines, whether or not
        // a bay is found.
        ASSERT_EQ(across.size(), 15u);
        // Treated: the lines from the bay's start to the end of its wide
        // edge reach the edge (the taper, then the bay's edge); the others
        // keep their ends at 7.5.
        auto edgeAt = [&](double x) {
            // Interpolates linearly within the edge piece that contains x: at 105 the taper gives
            // -7.5 - 3 * 5 / 10 = -9. The test x1 > x0 skips the upright pieces of the second row,
            // which would divide by zero.
            for (size_t i = 0; i + 1 < row.edge.size(); ++i) {
                const auto [x0, y0] = row.edge[i];
                const auto [x1, y1] = row.edge[i + 1];
                if (x >= x0 && x <= x1 && x1 > x0) return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
            }
            return -7.5;
        };
        for (const auto& [x, low] : across) {
            SCOPED_TRACE(x);
            // The line at 145 keeps its end at -7.5 although the edge there is at -9, since the
            // closing taper is not followed. The 1e-6 margins keep the lines at 100 and 140 inside
            // the range despite rounding.
            const bool reached = row.treated && x > 100 - 1e-6 && x < 140 + 1e-6;
            EXPECT_NEAR(low, reached ? edgeAt(x) : -7.5, 1e-6);
        }
        // The treated bay's three edge pieces the fence met, copied.
        EXPECT_EQ(copies, row.treated ? 3u : 0u);
    }
}

// The dialog's mode from the road's board kinds, or the message.
TEST_F(RoadBoardsTest, TheRoadsBoardKindsChooseTheMode) {
    using Kinds = std::vector<CBkData::BkType>;
    const auto K = CBkData::kFast, M = CBkData::kSlow, L = CBkData::kGreen, R = CBkData::kWalk;
    // The road has each list on both sides, so lists of one, five and six kinds count as 2, 10 and
    // 12. The width text names only the K and M boards; the L and R ones do not appear in it.
    const struct {
        const char* what;
        Kinds side; // from the centre line out
        int mode;   // -1: not a known plan section
        const wchar_t* widths;
    } rows[] = {
        {"two kinds", {K}, 0, L"3.00  + 3.00 米"},
        {"ten kinds", {L, K, L, M, R}, 4, L"3.00 米  3.00 米  3.00 米  3.00 米"},
        {"twelve kinds", {L, K, L, M, L, R}, -1, nullptr},
    };
    suitetest::OnOpenDriver<junctionwork::CBkhfDlg> driver;
    // The driver is installed globally but lives in this test body, so it has to be detached at
    // the end, before it is destroyed.
    ui::SetDriver(&driver);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        // The fixture's Road takes an initializer_list, which cannot be made from a row's vector.
        // The same steps are therefore written out here: axis, stake record, layout, road.
        auto* line = new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + 200, kY0, 0));
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        line->setLayer(L"AXIS");
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K", L"主路", 0, 200, 1, false));
        CRdSesData layout;
        for (const CBkData::BkType kind : row.side) {
            CBkData board;
            board.m_nType = kind;
            board.m_dWidth = 3;
            layout.m_leftBks.Add(board);
            layout.m_rightBks.Add(board);
        }
        ASSERT_TRUE(RoadPub::LineToRoad(SptIdEpt(AcGePoint3d(kX0, kY0, 0), id, AcGePoint3d(kX0 + 200, kY0, 0)),
                                        layout, RoadPub::kMainRoad, 40, L"Main", false));
        // Reset for each row, since -1 also means that the dialog never opened. That is the
        // expected outcome for the unknown plan section, along with the message.
        int shown = -1;
        std::wstring widths;
        // The hook captures this row's locals by reference, so it is assigned again in each pass
        // before the command runs. It reads what the caller put into the dialog and cancels, so
        // the script needs no answers after the road pick.
        driver.onOpen = [&](junctionwork::CBkhfDlg& dialog) {
            shown = dialog.m_nMode;
            widths = dialog.m_strWidths.GetString();
            dialog.EndDialog(IDCANCEL);
        };
        acedClearCommandLineText();
        Script(Pick(50, 0) + L"\n");
        Eval(L"(dl_roadpartitionboard)");
        EXPECT_EQ(shown, row.mode);
        if (row.widths != nullptr) EXPECT_EQ(widths, row.widths);
        EXPECT_EQ(Said(L"\n不能识别的板块类型!"), row.mode < 0);
    }
    ui::SetDriver(nullptr);
}

} // namespace
} // namespace roadboardstest
