// Dynamic grade pulling on a drawn sketch with scripted samples: what a
// pick hits, the four pulling modes, new points, the ends, the typed values
// after "I", the refusals and the texts the hint box gets.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/gradepull.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::CVSDesignLine;
using gradeworks::sketch::CVSDialogData;
using gradeworks::sketch::CVSGradientDesign;
using gradeworks::sketch::PullGradeHooks;
using sketchtest::SketchProbe;

// The tests drive a pull through queued input lines: a pick as a point, cursor moves as "drag"
// with a point, then the final pick or a keyword.
class GradePullTest : public sketchtest::SketchEditingTest {
protected:
    // The drawing point of a profile position on the sketch.
    static std::wstring At(SketchProbe& sketch, double stake, double elevation) {
        // Stake and elevation are measured from the sketch's start stake and lowest elevation,
        // then scaled. At a vertical scale of 10, one metre of elevation is 10 drawing units.
        const AcGePoint3d origin = sketch.DesignLineOrigin();
        CString text;
        // Six decimals keep the rounding of the text within half a millionth of a drawing unit;
        // ExpectPoint compares to 1e-6.
        text.Format(L"%.6f,%.6f", origin.x + (stake - sketch.m_param.m_dStartStake) * sketch.m_param.m_dHScale,
                    origin.y + (elevation - sketch.m_param.m_nMinElev) * sketch.m_param.m_dVScale);
        return text.GetString();
    }
    // One pull with the mode and the scripted steps; the hint box's texts.
    bool Pull(SketchProbe& sketch, const CVSDialogData& settings, std::initializer_list<std::wstring> steps) {
        // The settings and all steps have to be in place before DynamicPullGrade starts, because
        // it takes its input from the queue while it runs.
        sketch.SetDialogData(settings);
        for (const std::wstring& line : steps)
            platform::Interaction::Instance().Push(line);
        PullGradeHooks hooks;
        // The texts add up over all pulls of a test. A test that asks whether one pull showed a
        // hint has to clear the list first.
        hooks.showTip = [this](const CString& text) { m_tips.push_back(text.GetString()); };
        return sketch.DynamicPullGrade(hooks);
    }
    // Mode 0 pulls freely, 1 keeps a length, 2 keeps a grade and 3 goes by a reference point. The
    // length of 50 and the grade of 3 percent are set for all of them, so a test changes just what
    // it needs.
    static CVSDialogData Mode(int mode) {
        CVSDialogData settings;
        settings.m_nPullMode = mode;
        settings.m_dFixLength = 50;
        settings.m_dFixGrade = 3;
        return settings;
    }
    static void ExpectPoint(const SketchProbe& sketch, int index, double stake, double elevation) {
        // A failed ASSERT leaves this helper and not the calling test. It keeps the two reads
        // below within the array.
        ASSERT_LT(index, sketch.m_sjgFile.gradePoints.GetSize());
        EXPECT_NEAR(sketch.m_sjgFile.gradePoints[index].stake, stake, 1e-6) << index;
        EXPECT_NEAR(sketch.m_sjgFile.gradePoints[index].elevation, elevation, 1e-6) << index;
    }
    std::vector<std::wstring> m_tips;
};

TEST_F(GradePullTest, APickHitsAnEndAPointWithinReachOrTheSegment) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    // The elevations in the table depend on this scale: 0.85 m is 8.5 drawing units and still hits
    // the point, 0.95 m is 9.5 and misses it.
    ASSERT_DOUBLE_EQ(sketch.m_param.m_dVScale, 10);
    CVSDesignLine line;
    line.SetSketch(&sketch);
    line.SetGradeFile(sketch.m_sjgFile);
    // A next of -1 means that a point was hit; otherwise index and next are the two ends of the
    // segment. Before the first point and beyond the last the elevation doesn't count: (1490, 90)
    // is far below the line and still gives the last point.
    const struct {
        const char* label;
        double stake, elevation;
        int index, next;
    } rows[] = {
        {"before the first", 990, 101, 0, -1},
        {"on the first", 1000.0004, 120, 0, -1},
        {"beyond the last", 1490, 90, 2, -1},
        {"8 beside, 0.8 up", 1232, 104.8, 1, -1},
        {"8 beside, 0.95 up", 1232, 104.95, 0, 1},
        {"8 beside, 0.85 down", 1248, 103.15, 1, -1},
        {"in the second segment", 1300, 103, 1, 2},
        {"just after the first", 1000.5, 101, 0, -1},
    };
    for (const auto& row : rows) {
        // Starting from -2 shows that FindGcp wrote the -1 itself.
        int index = -2, next = -2;
        line.FindGcp(row.stake, row.elevation, index, next);
        EXPECT_EQ(index, row.index) << row.label;
        EXPECT_EQ(next, row.next) << row.label;
    }
    // A line of one point has no segment, and even a pick exactly on that point reports nothing.
    CVSDesignLine single;
    single.SetSketch(&sketch);
    ZDM::CZdmSjgFile one;
    one.gradePoints.Add(ZDM::CBgsData(1000, 101, 0));
    single.SetGradeFile(one);
    int index = -2, next = -2;
    single.FindGcp(1000, 101, index, next);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(next, -1);
}

TEST_F(GradePullTest, AFreePullMovesThePointAndTheHintShowsItsGradesAndCut) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    // The first step picks the point, the two drags move the cursor and the last step takes the
    // position.
    ASSERT_TRUE(Pull(sketch, Mode(0),
                     {At(sketch, 1240, 104), L"drag " + At(sketch, 1245, 105), L"drag " + At(sketch, 1250, 106),
                      At(sketch, 1250, 106)}));
    ExpectPoint(sketch, 1, 1250, 106);
    // A newly prepared sketch has the moved point too, so the pull reached the drawing and not
    // just the object it ran on.
    ExpectPoint(Prepared(), 1, 1250, 106);
    ASSERT_FALSE(m_tips.empty());
    // A search from position 0 that returns 0 tests how the text begins. The stake's own form is
    // left open here.
    EXPECT_EQ(m_tips.back().rfind(L"桩号:", 0), 0u) << platform::WideToUtf8(m_tips.back());
    // The length before is 1250 - 1000 = 250 with a grade of 5 / 250 = 2 percent. The length after
    // is 1480 - 1250 = 230 with -5 / 230 = -2.174 percent. The figure after the last label is not
    // checked.
    EXPECT_NE(m_tips.back().find(L" 标高:106.000 前坡长:250.000 前坡度:2.000 后坡长:230.000 后坡度:-2.174 填高:"),
              std::wstring::npos)
        << platform::WideToUtf8(m_tips.back());
}

TEST_F(GradePullTest, APickOnASegmentPutsInANewPoint) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    // The pick lies on the first straight, which has 101 + 120 * 0.0125 = 102.5 at stake 1120. The
    // new point becomes index 1 and the old one moves on to index 2.
    ASSERT_TRUE(Pull(sketch, Mode(0), {At(sketch, 1120, 102.5), L"drag " + At(sketch, 1130, 99), At(sketch, 1130, 99)}));
    ASSERT_EQ(sketch.m_sjgFile.gradePoints.GetSize(), 4);
    ExpectPoint(sketch, 1, 1130, 99);
    ExpectPoint(sketch, 2, 1240, 104);
}

TEST_F(GradePullTest, AFixedLengthKeepsAPointsStakeAndPutsANewOneAtTheLength) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    {
        SketchProbe sketch = Prepared();
        ASSERT_TRUE(Pull(sketch, Mode(1),
                         {At(sketch, 1240, 104), L"drag " + At(sketch, 1260, 107), At(sketch, 1260, 107)}));
        // An existing point takes the elevation of the cursor but not its stake: 1260 is ignored.
        ExpectPoint(sketch, 1, 1240, 107);
    }
    {
        SketchProbe sketch = Prepared();
        ASSERT_TRUE(Pull(sketch, Mode(1),
                         {At(sketch, 1300, 103), L"drag " + At(sketch, 1400, 100), At(sketch, 1400, 100)}));
        ASSERT_EQ(sketch.m_sjgFile.gradePoints.GetSize(), 4);
        // A new point stands the fixed 50 after the start of its segment, at 1290, although the
        // cursor was at 1400. Its elevation of 100 is the cursor's.
        ExpectPoint(sketch, 2, 1240 + 50, 100);
    }
    // The ends keep their stakes: always clamped, no preview, nothing taken.
    SketchProbe sketch = Prepared();
    // The two pulls above left their hints in the list, and the check below is about this pull
    // alone.
    m_tips.clear();
    EXPECT_FALSE(Pull(sketch, Mode(1), {At(sketch, 1000, 101), L"drag " + At(sketch, 1010, 103), At(sketch, 1010, 103)}));
    EXPECT_TRUE(m_tips.empty());
    ExpectPoint(Prepared(), 0, 1000, 101);
}

TEST_F(GradePullTest, AFixedGradeKeepsTheChosenSideAtItsGrade) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "固定前坡度" : "固定后坡度");
        // Draw gets the same three points in both passes, so those of the first pass have to go
        // before.
        m_sketch.m_sjgFile.RemoveAll();
        Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
        SketchProbe sketch = Prepared();
        CVSDialogData settings = Mode(2);
        // The flag chooses the side that is held at 3 percent. At stake 1280 the grade before
        // gives 101 + 280 * 0.03 = 109.4, the grade after 101 - 200 * 0.03 = 95. The cursor's
        // elevation of 110 is used in neither case.
        settings.m_bFixPreGrade = before;
        ASSERT_TRUE(Pull(sketch, settings,
                         {At(sketch, 1240, 104), L"drag " + At(sketch, 1280, 110), At(sketch, 1280, 110)}));
        const auto& p = sketch.m_sjgFile.gradePoints;
        const double grade = before ? (p[1].elevation - p[0].elevation) / (p[1].stake - p[0].stake)
                                    : (p[2].elevation - p[1].elevation) / (p[2].stake - p[1].stake);
        EXPECT_NEAR(grade, 0.03, 1e-9);
        EXPECT_NEAR(p[1].stake, 1280, 1e-6);
    }
}

TEST_F(GradePullTest, AReferencePointWithoutDifferenceLiesOnThePulledGrade) {
    m_sketch.m_arrRfd.Add(ZDM::CRfdData(1100, 103.5, L""));
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    CVSDialogData settings = Mode(3);
    // An index into the reference points, where -1 means none chosen, as the next test shows.
    settings.m_nRefPoint = 0;
    settings.m_dElevDiff = 0;
    // There is no pick of a point first: in this mode the steps start with the drag.
    ASSERT_TRUE(Pull(sketch, settings, {L"drag " + At(sketch, 1200, 110), At(sketch, 1200, 110)}));
    double at = 0;
    ASSERT_TRUE(sketch.m_sjgFile.ZdmCalSjElev(1100, at, false));
    // The drawn line had 101 + 100 * 0.0125 = 102.25 at this stake, so 103.5 can only come from
    // the pull.
    EXPECT_NEAR(at, 103.5, 1e-9);
}

TEST_F(GradePullTest, TheReferencePointModeSaysWhatIsMissing) {
    // The third row puts the reference point at the stake of the first grade change point. Over a
    // stake difference of zero the two define no grade.
    const struct {
        const char* label;
        bool points;
        int chosen;
        double stake;
        const wchar_t* message;
    } rows[] = {
        {"no reference points", false, 0, 0,
         L"没有参考点数据，无法使用“关联参考点”方式进行拉坡，\t\t\t\t请使用[纵断]->[定义拉坡参考点]命令输入参考点数据以后，再进行纵断设计。"},
        {"none chosen", true, -1, 1100, L"没有指定要关联的参考点，请在对话框中选择参考点。"},
        {"at the previous point", true, 0, 1000,
         L"关联的参考点与变坡点桩号相同，此时无法使用“关联参考点”方式进行设计，请使用“自由拉坡”方式。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        m_sketch.m_arrRfd.RemoveAll();
        if (row.points) m_sketch.m_arrRfd.Add(ZDM::CRfdData(row.stake, 103.5, L""));
        Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
        SketchProbe sketch = Prepared();
        CVSDialogData settings = Mode(3);
        settings.m_nRefPoint = row.chosen;
        const size_t from = TranscriptSize();
        // The one step answers the message. The pull is refused before it asks for a point.
        EXPECT_FALSE(Pull(sketch, settings, {L"ok"}));
        EXPECT_TRUE(Shown(row.message, from));
        // Without this the next row would draw its points on top of these.
        m_sketch.m_sjgFile.RemoveAll();
    }
}

TEST_F(GradePullTest, TheFirstPointMovesOnlyRightAndShowsTheGradeFromItsOwnStake) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    ASSERT_TRUE(Pull(sketch, Mode(0),
                     {At(sketch, 1000, 101), L"drag " + At(sketch, 1040, 100), At(sketch, 1040, 100)}));
    ExpectPoint(sketch, 0, 1040, 100);
    ASSERT_FALSE(m_tips.empty());
    // The grade counts from the new stake: (104 - 100) / (1240 - 1040) = 2 percent. From the old
    // stake of 1000 it would be 1.667.
    EXPECT_EQ(m_tips.back().rfind(L"标高:100.000 后坡度2.000", 0), 0u) << platform::WideToUtf8(m_tips.back());
    // To the left it is held at its own stake: nothing to take.
    SketchProbe again = Prepared();
    // The cursor at 1020 is left of the point's stake of 1040. The position is clamped, and the
    // final pick then takes nothing.
    EXPECT_FALSE(Pull(again, Mode(0), {At(again, 1040, 100), L"drag " + At(again, 1020, 99), At(again, 1020, 99)}));
    ExpectPoint(Prepared(), 0, 1040, 100);
}

TEST_F(GradePullTest, TypedValuesEndThePullAndACancelResumesIt) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    {
        // OK on the form as it comes: the point's values after a drag.
        SketchProbe sketch = Prepared();
        ASSERT_TRUE(Pull(sketch, Mode(0), {At(sketch, 1240, 104), L"drag " + At(sketch, 1250, 105), L"I", L"ok"}));
        ExpectPoint(sketch, 1, 1250, 105);
    }
    // The pull above was stored, so this sketch starts with its point at stake 1250.
    SketchProbe sketch = Prepared();
    // Cancelling the form goes back to the drag and does not end the pull; the later steps still
    // count.
    ASSERT_TRUE(Pull(sketch, Mode(0),
                     {At(sketch, 1240, 104), L"I", L"cancel", L"drag " + At(sketch, 1230, 103), At(sketch, 1230, 103)}));
    ExpectPoint(sketch, 1, 1230, 103);
    SketchProbe cancelled = Prepared();
    // Escape ends the pull with false, and the stored point stays at 1230.
    EXPECT_FALSE(Pull(cancelled, Mode(0), {At(sketch, 1230, 103), L"<esc>"}));
    ExpectPoint(Prepared(), 1, 1230, 103);
}

TEST_F(GradePullTest, AVerticalStraightShowsNoGradeAndATypedRadiusIsLimited) {
    Draw({{1000, 101, 0}, {1240, 104, 0}, {1480, 101, 0}});
    SketchProbe sketch = Prepared();
    CVSDesignLine line;
    line.SetSketch(&sketch);
    line.SetBasePoint(sketch.DesignLineOrigin());
    line.SetGradeFile(sketch.m_sjgFile);
    ASSERT_TRUE(line.ReadData(sketch.GetSketchId()));
    // The jig is set up by hand, without a pull around it, so that ApplyCurrentPoint can be called
    // with values no cursor has to produce.
    CVSGradientDesign jig;
    jig.SetGradeFile(sketch.m_sjgFile);
    jig.SetSketchParams(sketch.m_param);
    jig.SetDesignLine(&line);
    jig.SetBasePoint(sketch.DesignLineOrigin());
    // The current point lies between points 0 and 1. It therefore gets index 1, and the working
    // copy has four points.
    jig.m_nPrevIndex = 0;
    jig.m_nNextIndex = 1;
    jig.m_recPrev = line.GcpRecords()[0];
    jig.m_recNext = line.GcpRecords()[1];
    const struct {
        const char* label;
        double stake, radius;
        const wchar_t* preGrade;
        bool limited;
    } rows[] = {
        {"a hair after the previous point", 1000.0005, 0, L"垂直", false},
        {"a radius of 0", 1120, 0, L"2.500", false},
        {"a radius too large", 1120, 1e9, L"2.500", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        jig.m_recCur = gradeworks::sketch::GcpDrawRecord();
        jig.m_recCur.m_dStake = row.stake;
        // The elevation follows 2.5 percent from the first point, so at 1120 the grade reads
        // 2.500. At 1000.0005 the ratio would be the same, but the length is so short that the
        // text says vertical instead.
        jig.m_recCur.m_dDesignElev = 101 + (row.stake - 1000) * 0.025;
        jig.m_recCur.m_dRadius = row.radius;
        int index = -1;
        CString status, preLength, preGrade, nextLength, nextGrade;
        jig.ApplyCurrentPoint(index, status, preLength, preGrade, nextLength, nextGrade);
        EXPECT_EQ(index, 1);
        EXPECT_EQ(preGrade, row.preGrade);
        // Still four after each row: the working copy starts afresh on every call and doesn't
        // collect the points.
        EXPECT_EQ(jig.m_sjgWork.gradePoints.GetSize(), 4);
        double r = 0, e = 0, t = 0;
        const bool room = jig.m_sjgWork.ZdmGetMaxRET(1, r, e, t);
        if (row.limited) {
            ASSERT_TRUE(room);
            // The typed 1e9 is cut down to the largest radius that the neighbouring straights
            // leave room for. That value can carry a sign, the stored radius doesn't.
            EXPECT_NEAR(jig.m_sjgWork.gradePoints[1].radius, std::fabs(r), 1e-6);
        } else {
            EXPECT_EQ(jig.m_sjgWork.gradePoints[1].radius, 0) << "no curve";
        }
    }
}

} // namespace
