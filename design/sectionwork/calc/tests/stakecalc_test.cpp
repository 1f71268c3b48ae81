// The calculation at the stakes on a small road held by the engine: a lane
// of 10 m a side (0.5 m pavement), the grade from 100 at 0 to 104 at 400,
// ground sections at 0, 20 and 40 and the free slope of sections without
// slope parameters: the slope results at the slope result stakes, the
// earthwork of the ground sections, the stakes both passes skip, the second
// soil-replacement pass, the benching correction and the data error.
#include "sectionwork/calc/hdmcal.h"

#include "calctest.h"

#include "sectionwork/calc/slopefields.h"

#include "roadcore/update/dynupdate.h"
#include "roadstore/hdmboards.h"
#include "roadstore/hdrfile.h"
#include "roadstore/progressbar.h"
#include "roadstore/projmanager.h"

#include "testkit/entities.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kStakeTestTol = 1e-6;

// A level ground section with the elevation 30 m out on both sides.
Bghn::CBghData StakeGround(double stake, double elev) {
    Bghn::CBghData ground(stake);
    ground.m_dMidElev1 = elev;
    ground.m_bHasMidElev = true;
    ground.m_LeftArr.Add(Bghn::CDhhData(-30, elev));
    ground.m_RightArr.Add(Bghn::CDhhData(30, elev));
    return ground;
}

std::vector<double> StakesOf(const HDM::CHdrDataArray& records) {
    std::vector<double> stakes;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        stakes.push_back(records[i].m_dStake);
    return stakes;
}

std::vector<double> StakesOf(const HDM::CEwkDataArray& records) {
    std::vector<double> stakes;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        stakes.push_back(records[i].m_dStake);
    return stakes;
}

double TotalHeight(const HDM::CHdrUnitArray& units) {
    double height = 0;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
        for (INT_PTR k = 0; k < units[i].m_outline.GetSize(); ++k)
            height += units[i].m_outline[k].m_dHigh;
    return height;
}

class StakeCalcTest : public calctest::CalcProjectTest {
protected:
    // The road with level ground sections at the stakes and elevations.
    static void Road(CHdmCal& engine, std::initializer_list<std::pair<double, double>> ground) {
        engine.elevTotal.m_nDesignLinePos = 0;
        engine.elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
        engine.elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(400, 104, 0));
        engine.elevTotal.m_designSections.Add(calctest::LaneSection(0));
        engine.elevTotal.m_designSections.Add(calctest::LaneSection(400));
        for (const auto& [stake, elev] : ground)
            engine.elevTotal.m_groundSections.Add(StakeGround(stake, elev));
    }
    static bool SlopeResults(CHdmCal& engine) {
        engine.results.RemoveAll();
        return engine.CalHdrData(engine.results, true, false, false, nullptr);
    }
    // The message boxes shown with the text.
    static int Shown(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(text) != std::wstring::npos) ++count;
        return count;
    }
    // A step at stake 0 on the right from (12, 95) down to 94 and on to 20 m,
    // where it rises to the far elevation (95 meets the ground there).
    static HDM::StakeStep RightStep(double farElev) {
        HDM::StakeStep step;
        step.m_dStake = 0;
        HDM::StepUnit unit;
        unit.m_points.Add(HDM::Distance_Elev(12, 95, 94));
        unit.m_points.Add(HDM::Distance_Elev(20, 94, farElev));
        step.m_units.Add(unit);
        return step;
    }
    static HDM::CHthnData Replacement(double from, double to, double thick) {
        HDM::CHthnData record;
        record.m_dStartStake = from;
        record.m_dEndStake = to;
        record.m_dThick = thick;
        record.m_bUniform = true;
        return record;
    }
};

TEST_F(StakeCalcTest, SlopeResultsAtStoredAndInterpolatedSectionsThenTheirEarthwork) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 97}, {40, 97}});
    ASSERT_TRUE(SlopeResults(engine));
    // The ticks every 4 m from the first to the last ground section.
    EXPECT_EQ(StakesOf(engine.results), (std::vector<double>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40}));
    // At 8 the ground is interpolated (95.8) and the stake kept; the
    // free slope falls from the design elevation at the edge to it.
    const HDM::CHdrData& between = engine.results[2];
    EXPECT_EQ(between.m_dStake, 8);
    EXPECT_NEAR(TotalHeight(between.m_rightUnits), 95.8 - 100.08, kStakeTestTol);
    EXPECT_NEAR(TotalHeight(engine.results[5].m_leftUnits), 97 - 100.2, kStakeTestTol);

    HDM::CEwkDataArray earthwork;
    ASSERT_TRUE(engine.CalcAllStakes(earthwork, false, nullptr));
    EXPECT_EQ(StakesOf(earthwork), (std::vector<double>{0, 20, 40}));
    // Both lanes over the subgrade at 99.5 above the ground at 95.
    EXPECT_NEAR(earthwork[0].m_dFillArea[0], 2 * 10 * 4.5, kStakeTestTol);
    EXPECT_GT(earthwork[0].m_dFillArea[5], 0);
    EXPECT_EQ(earthwork[0].m_leftDM.GetSize(), engine.results[0].m_leftUnits.GetSize());
    EXPECT_TRUE(earthwork[0].m_bValid);
    EXPECT_TRUE(engine.notes.IsEmpty());

    // One stake on its own is the same record.
    HDM::CEwkData one;
    ASSERT_TRUE(engine.CalcStake(one, engine.elevTotal.m_groundSections[1]));
    EXPECT_NEAR(one.m_dFillArea[0], earthwork[1].m_dFillArea[0], kStakeTestTol);
    EXPECT_NEAR(one.m_dFillArea[5], earthwork[1].m_dFillArea[5], kStakeTestTol);
    HDM::CEwkData none;
    EXPECT_FALSE(engine.CalcStake(none, StakeGround(1000, 95))); // no slope result there
}

TEST_F(StakeCalcTest, AStakeWithoutGutterElevationIsSkippedByBothPassesAndNotedOnce) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}, {40, 95}});
    engine.hasLeftGutterGrade = true;
    for (const auto& [stake, elev] : {std::pair{0.0, 99.0}, {19.0, 99.0}, {20.0, 9999.0}, {21.0, 99.0}, {40.0, 99.0}})
        engine.elevTotal.m_leftGutter.gradePoints.Add(ZDM::CBgsData(stake, elev, 0));
    ASSERT_TRUE(SlopeResults(engine));
    const std::vector<double> stakes = StakesOf(engine.results);
    EXPECT_EQ(std::count(stakes.begin(), stakes.end(), 20.0), 0);
    EXPECT_EQ(stakes.size(), 10u);
    // The earthwork run goes on past the stake without slope result.
    HDM::CEwkDataArray earthwork;
    ASSERT_TRUE(engine.CalcAllStakes(earthwork, false, nullptr));
    EXPECT_EQ(StakesOf(earthwork), (std::vector<double>{0, 40}));
    ASSERT_EQ(engine.notes.GetSize(), 1);
    EXPECT_EQ(engine.notes[0].stake, 20);
}

TEST_F(StakeCalcTest, EarthworkWithoutSlopeResultFailsTheRun) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}});
    ASSERT_TRUE(SlopeResults(engine));
    engine.results.RemoveAt(engine.results.GetSize() - 1);
    HDM::CEwkDataArray earthwork;
    EXPECT_FALSE(engine.CalcAllStakes(earthwork, false, nullptr));
    EXPECT_EQ(StakesOf(earthwork), (std::vector<double>{0}));
}

TEST_F(StakeCalcTest, WhereTwoReplacementRangesMeetTheSecondPassIsKept) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}, {40, 95}});
    engine.soilReplacement.Add(Replacement(0, 20, 0.5));
    engine.soilReplacement.Add(Replacement(20, 40, 1.0));
    ASSERT_TRUE(SlopeResults(engine));
    HDM::CEwkDataArray earthwork;
    ASSERT_TRUE(engine.CalcAllStakes(earthwork, false, nullptr));
    ASSERT_EQ(earthwork.GetSize(), 3);
    for (const INT_PTR i : {0, 2}) {
        EXPECT_FALSE(earthwork[i].m_bSecondFlag) << i;
        EXPECT_EQ(earthwork[i].m_dAltClearFill, 0) << i;
    }
    const HDM::CEwkData& met = earthwork[1];
    EXPECT_TRUE(met.m_bSecondFlag);
    // Under the lanes the first layer is 0.5 thick, the second 1.0.
    EXPECT_GT(met.m_dClearFill, 2 * 10 * 0.5 - kStakeTestTol);
    EXPECT_GT(met.m_dAltClearFill, met.m_dClearFill + 2 * 10 * 0.5 - kStakeTestTol);
}

TEST_F(StakeCalcTest, ABenchedStakeBooksItsExtraFillAsExtraCut) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}});
    ASSERT_TRUE(SlopeResults(engine));
    HDM::CEwkDataArray plain;
    ASSERT_TRUE(engine.CalcAllStakes(plain, false, nullptr));

    // A step cut 1 m deep from 12 to 20 m on the right at stake 0, under
    // the foot of the fill slope (down 5 at 1:1.5 from 10 m, to 17.5 m).
    engine.benching.Add(RightStep(95));
    HDM::CEwkDataArray benched;
    ASSERT_TRUE(engine.CalcAllStakes(benched, false, nullptr));
    ASSERT_EQ(benched.GetSize(), 2);
    EXPECT_TRUE(engine.notes.IsEmpty());
    const double extra = benched[0].m_dFillArea[5] - plain[0].m_dFillArea[5];
    EXPECT_NEAR(extra, 5.5, kStakeTestTol);
    EXPECT_NEAR(benched[0].m_dCutArea[5] - plain[0].m_dCutArea[5], extra, kStakeTestTol);
    EXPECT_NEAR(benched[0].m_dFillArea[0], plain[0].m_dFillArea[0], kStakeTestTol);
    EXPECT_NEAR(benched[1].m_dFillArea[5], plain[1].m_dFillArea[5], kStakeTestTol);

    // A step that does not join the ground leaves the record as it was.
    engine.benching[0].m_units[0].m_points[0] = HDM::Distance_Elev(12, 90, 90);
    engine.benching[0].m_units[0].m_points[1] = HDM::Distance_Elev(14, 90, 90);
    HDM::CEwkDataArray unjoined;
    ASSERT_TRUE(engine.CalcAllStakes(unjoined, false, nullptr));
    EXPECT_EQ(unjoined[0].m_dFillArea[5], plain[0].m_dFillArea[5]);
    EXPECT_EQ(unjoined[0].m_dCutArea[5], plain[0].m_dCutArea[5]);
    ASSERT_EQ(engine.notes.GetSize(), 1);
    EXPECT_EQ(engine.notes[0].stake, 0);
}

TEST_F(StakeCalcTest, ABenchedRunLeavesTheDrawingAndItsUndoRecordAsTheyWereWhenItFails) {
    m_checkMessageBoxes = false;
    m_expectDry = true;
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}});
    ASSERT_TRUE(SlopeResults(engine));
    engine.benching.Add(RightStep(95));
    const int journal = Db()->journalSize();
    const std::size_t entities = suitetest::Entities(Db()).size();
    struct Row {
        const char* name;
        double stepEnd;  // the step's far elevation: 95 meets the ground, 90 does not
        bool withBoards; // a right side without boards fails the run
        bool runSucceeds;
    };
    for (const Row& row : {Row{"corrected", 95, true, true}, Row{"step not joined", 90, true, true},
                           Row{"side without boards", 95, false, false}}) {
        engine.benching[0].m_units[0].m_points[1] = HDM::Distance_Elev(20, 94, row.stepEnd);
        engine.elevTotal.m_designSections.RemoveAll();
        engine.elevTotal.m_designSections.Add(calctest::LaneSection(0, row.withBoards));
        engine.elevTotal.m_designSections.Add(calctest::LaneSection(400, row.withBoards));
        HDM::CEwkDataArray earthwork;
        EXPECT_EQ(engine.CalcAllStakes(earthwork, false, nullptr), row.runSucceeds) << row.name;
        EXPECT_EQ(Db()->journalSize(), journal) << row.name;
        EXPECT_EQ(suitetest::Entities(Db()).size(), entities) << row.name;
    }
}

TEST_F(StakeCalcTest, ARangeWritesOnlyItsStakes) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}, {40, 95}});
    ASSERT_TRUE(SlopeResults(engine));
    CDynUpdateStakeRange range;
    range.m_restricted = TRUE;
    range.m_ranges.append(CStakeRange(15, 25));
    HDM::CEwkDataArray earthwork;
    ASSERT_TRUE(engine.CalcAllStakes(earthwork, false, &range));
    EXPECT_EQ(StakesOf(earthwork), (std::vector<double>{20}));
}

TEST_F(StakeCalcTest, ASideThatFailsShowsTheDataErrorOnce) {
    m_checkMessageBoxes = false;
    m_expectDry = true;
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}});
    ASSERT_TRUE(SlopeResults(engine));
    engine.elevTotal.m_designSections.RemoveAll();
    engine.elevTotal.m_designSections.Add(calctest::LaneSection(0, false));
    engine.elevTotal.m_designSections.Add(calctest::LaneSection(400, false));
    HDM::CEwkDataArray earthwork;
    EXPECT_FALSE(engine.CalcAllStakes(earthwork, false, nullptr));
    EXPECT_EQ(Shown(L"          桩号0数据错误\n\n请检查下列文件中该桩数据是否正确:\n\n横断面自然标高数据文件(*.bgh)\n"
                    L"设计标高文件(*.bgs)\n边坡参数文件(*.slp)\n标准断面定义文件(*.ses)"),
              1);
    // The slope results fail at the same side.
    HDM::CHdrDataArray results;
    EXPECT_FALSE(engine.CalHdrData(results, true, false, false, nullptr));
    EXPECT_EQ(Shown(L"          桩号0数据错误\n\n请检查下列文件中该桩数据是否正确:\n\n横断面自然标高数据文件(*.bgh)\n边坡参数文件(*.slp)\n"
                    L"标准断面定义文件(*.ses)"),
              1);
}

TEST_F(StakeCalcTest, AnUpdatesListFromTheSlopeResultFileSkipsStakesWithoutGroundAndCollectsGuttersOnce) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}, {40, 95}});
    // A rectangular ditch first, then the free slope.
    const HDM::CNewSpdData record = calctest::DitchThenFreeSlopes(0, 400);
    engine.slopeParams.m_left.Add(record);
    engine.slopeParams.m_right.Add(record);

    HDM::CHdrDataArray last;
    for (double stake : {-20.0, 0.0, 20.0, 20.0004, 40.0}) {
        HDM::CHdrData old;
        old.m_dStake = stake;
        last.Add(old);
    }
    ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K.hdr", last));
    CDynUpdateContent content;
    content.HdrFilePath = L"T:\\Prj\\K.hdr";
    content.EwkFileStakeListType = 2;
    HDM::CHdrDataArray results;
    ASSERT_TRUE(engine.CalHdrData(results, true, false, true, &content));
    EXPECT_TRUE(m_traces->Has(L"\n 计算横断面标高失败!"));
    EXPECT_EQ(StakesOf(results), (std::vector<double>{0, 20, 20, 40}));
    // The two stakes at 20 lay the same gutter bottom: one point.
    ASSERT_EQ(engine.elevTotal.m_leftGutter.gradePoints.GetSize(), 3);
    ASSERT_EQ(engine.elevTotal.m_rightGutter.gradePoints.GetSize(), 3);
    EXPECT_EQ(engine.elevTotal.m_leftGutter.gradePoints[1].stake, 20);
}

TEST_F(StakeCalcTest, TheProgressDialogIsClosedAfterEveryRun) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}});
    ASSERT_TRUE(engine.CalHdrData(engine.results, true, true, false, nullptr));
    EXPECT_FALSE(CProgressBar::Window() != nullptr && ::IsWindowVisible(CProgressBar::Window()));
    engine.results.RemoveAt(engine.results.GetSize() - 1);
    HDM::CEwkDataArray earthwork;
    EXPECT_FALSE(engine.CalcAllStakes(earthwork, true, nullptr));
    EXPECT_FALSE(CProgressBar::Window() != nullptr && ::IsWindowVisible(CProgressBar::Window()));
}

// The percentages the progress dialog shows while it is open: the dialog
// is shown before the run (the run reuses it) and its percentage text is
// watched until the run releases it.
class StakeProgressWatch {
public:
    StakeProgressWatch() {
        CProgressBar::Init(nullptr, false);
        m_percent = ::GetDlgItem(CProgressBar::Window(), IDC_PROGRESS_PERCENT);
        s_watch = this;
        m_old = ::SetWindowLongPtr(m_percent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watch));
    }
    ~StakeProgressWatch() {
        if (::IsWindow(m_percent)) ::SetWindowLongPtr(m_percent, GWLP_WNDPROC, m_old);
        s_watch = nullptr;
        CProgressBar::Release();
    }
    StakeProgressWatch(const StakeProgressWatch&) = delete;
    StakeProgressWatch& operator=(const StakeProgressWatch&) = delete;
    const std::vector<std::wstring>& Shown() const { return m_shown; }

private:
    static LRESULT CALLBACK Watch(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_SETTEXT && s_watch != nullptr) s_watch->m_shown.emplace_back(reinterpret_cast<LPCWSTR>(l));
        return ::CallWindowProc(reinterpret_cast<WNDPROC>(s_watch != nullptr ? s_watch->m_old : 0), h, m, w, l);
    }
    static inline StakeProgressWatch* s_watch = nullptr;
    HWND m_percent = nullptr;
    LONG_PTR m_old = 0;
    std::vector<std::wstring> m_shown;
};

TEST_F(StakeCalcTest, ProgressShowsTheStakesBeforeEachOneTruncatedThenTheEnd) {
    CHdmCal engine;
    Road(engine, {{0, 95}, {20, 95}, {40, 95}});
    {
        // Eleven slope result stakes: k × 100 / 11 before stake k.
        StakeProgressWatch watch;
        ASSERT_TRUE(engine.CalHdrData(engine.results, true, true, false, nullptr));
        EXPECT_EQ(watch.Shown(), (std::vector<std::wstring>{L"0%", L"9%", L"18%", L"27%", L"36%", L"45%", L"54%",
                                                            L"63%", L"72%", L"81%", L"90%", L"100%"}));
    }
    {
        // Three ground sections, one of them in the range: still counted
        // over all three.
        CDynUpdateStakeRange range;
        range.m_restricted = TRUE;
        range.m_ranges.append(CStakeRange(15, 25));
        StakeProgressWatch watch;
        HDM::CEwkDataArray earthwork;
        ASSERT_TRUE(engine.CalcAllStakes(earthwork, true, &range));
        EXPECT_EQ(watch.Shown(), (std::vector<std::wstring>{L"0%", L"33%", L"66%", L"100%"}));
    }
}

TEST_F(StakeCalcTest, AGradePointIsFoundByStakeAndElevation) {
    ZDM::CZdmSjgFile grade;
    grade.gradePoints.Add(ZDM::CBgsData(10, 99, 0));
    grade.gradePoints.Add(ZDM::CBgsData(20, 98, 0));
    EXPECT_EQ(FindGradePoint(grade, ZDM::CBgsData(20, 98.0004, 0)), 1);
    EXPECT_EQ(FindGradePoint(grade, ZDM::CBgsData(20, 98.01, 0)), -1);
    EXPECT_EQ(FindGradePoint(grade, ZDM::CBgsData(21, 98, 0)), -1);
}

} // namespace
