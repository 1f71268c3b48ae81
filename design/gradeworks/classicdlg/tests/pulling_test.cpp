// The classic dialog's dynamic pulling with scripted raw input: what a pick
// takes, how far the point may move, what the closing pick, a key and Esc
// do, and that every rubber line drawn is taken away again.
#include "classictest.h"

#include "gradeworks/sketchlisp/textsplit.h"

#include "roadcore/frame/startup.h"

#include "testkit/dialogsteps.h"

#include "base/crt.h"
#include "base/interaction.h"
#include "ed/grdraw.h"
#include "ge/vector3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;
namespace step = suitetest::step;

// Each test queues a whole pointer session as text, first the pick, then moves, then a closing
// pick or key, and clicks the tool's button, which uses up the queue before the step returns. The
// helpers turn stakes and elevations into sketch coordinates, so a dialog with a drawn sketch must
// exist before any input is written. Afterwards the tests compare the design points and list rows
// and check that the temporary lines are gone. Sketched starts with points at 1000, 1240 and 1480
// and a curve of radius 3000 in the middle.
class ClassicPullTest : public SqxDlgTest {
protected:
    // The word in front decides what the input is: "drag " a pointer move, "point " the closing
    // pick, and an empty word the plain answer to the first prompt.
    static std::wstring At(const CSqxDlg& dialog, const wchar_t* word, double stake, double elevation) {
        return std::wstring(word) + SketchAnswer(dialog, stake, elevation);
    }
    // Button 308 with the pull point at (stake, elevation) and the raw input
    // steps after it.
    static void Pull(CSqxDlg& dialog, double stake, double elevation, std::initializer_list<std::wstring> input) {
        // Vectors left from drawing the sketch or an earlier pull would spoil the count in
        // ExpectRubberGone, so the record is emptied before each pull.
        ed::ClearTransientGraphics();
        platform::Interaction::Instance().Push(At(dialog, L"", stake, elevation));
        for (const std::wstring& line : input) platform::Interaction::Instance().Push(line);
        Step(dialog, step::Click(CSqxDlg::IDC_PULL_GRADE));
    }
    // Radii are left out: the pulls are compared by stake and elevation, and the curve has tests
    // of its own.
    static std::vector<std::pair<double, double>> Points(const CSqxDlg& dialog) {
        std::vector<std::pair<double, double>> points;
        const ZDM::CBgsDataArray& gcps = dialog.m_sjgFile.gradePoints;
        for (int i = 0; i < gcps.GetSize(); ++i) points.emplace_back(gcps[i].stake, gcps[i].elevation);
        return points;
    }
    static void ExpectNear(const std::vector<std::pair<double, double>>& actual,
                           const std::vector<std::pair<double, double>>& expected) {
        // The sizes must agree before the loop, which indexes the expected points by the count of
        // the actual ones.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << i;
            EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << i;
        }
    }
    // Every vector drawn in exclusive-or ink was drawn an even number of
    // times: none is left on screen.
    static void ExpectRubberGone() {
        // The first check looks at what is still visible, the second at the whole log, where each
        // line drawn needs a matching second drawing.
        EXPECT_TRUE(ed::VisibleVectors().empty());
        int vectors = 0;
        for (const ed::TransientRecord& record : ed::TransientLog()) vectors += record.kind == ed::TransientRecord::kVector;
        EXPECT_EQ(vectors % 2, 0);
    }
};

TEST_F(ClassicPullTest, APickNearAStakeDragsThatPointAtAnyHeight) {
    CSqxDlg& dialog = Sketched();
    // The pick is 5 from the point at 1240 and at the lowest elevation of the sketch, far under
    // the point's 104, and still takes it. Two moves before the closing pick make the tool erase
    // one rubber line and draw the next.
    Pull(dialog, 1245, dialog.m_nMinElev, {At(dialog, L"drag ", 1250, 104.5), At(dialog, L"drag ", 1260, 105),
                                            At(dialog, L"point ", 1260, 105)});
    ExpectNear(Points(dialog), {{1000, 100}, {1260, 105}, {1480, 101}});
    EXPECT_EQ(dialog.m_listGcp.GetItemText(1, 0), L"1260.000");
    ExpectRubberGone();
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, APickOnASegmentInsertsAPoint) {
    CSqxDlg& dialog = Sketched();
    // 1100 is far from the points at 1000 and 1240, so the pick takes the segment between them.
    // The new point goes in at index 1 and is pulled up to 103.
    Pull(dialog, 1100, 101, {At(dialog, L"drag ", 1100, 103), At(dialog, L"point ", 1100, 103)});
    ExpectNear(Points(dialog), {{1000, 100}, {1100, 103}, {1240, 104}, {1480, 101}});
    EXPECT_EQ(dialog.m_listGcp.GetItemCount(), 4);
    ExpectRubberGone();
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, AFixedLengthLongerThanTheSegmentDragsItsEndVertically) {
    CSqxDlg& dialog = Sketched();
    Step(dialog, step::Check(CSqxDlg::IDC_MODE_LENGTH));
    // A point this far from 1000 would end about half a metre short of the one at 1240, too close
    // to be put in. The pull takes the point at 1240 instead, which keeps its stake though the
    // pointer is at 1300 and gets only the elevation 106.
    Step(dialog, step::Set(CSqxDlg::IDC_FIX_LENGTH, L"239.5"));
    Pull(dialog, 1100, 101, {At(dialog, L"drag ", 1300, 106), At(dialog, L"point ", 1300, 106)});
    ExpectNear(Points(dialog), {{1000, 100}, {1240, 106}, {1480, 101}});
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, APointStaysAMetreFromItsNeighbours) {
    CSqxDlg& dialog = Sketched();
    // The pointer is 0.2 from the last point at 1480. The dragged point stops at 1479, while its
    // elevation still follows the pointer.
    Pull(dialog, 1240, 104, {At(dialog, L"drag ", 1479.8, 104), At(dialog, L"point ", 1479.8, 104)});
    ExpectNear(Points(dialog), {{1000, 100}, {1479, 104}, {1480, 101}});
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, EscOrAKeyAfterAMoveEndsWithoutAChangeAndAKeyBeforeIsIgnored) {
    // "drag+" and "pick+" are placeholders, replaced further down once a dialog is open to give
    // the coordinates. An elevation of 104 means that the pull was dropped, 105 that it was taken.
    const struct {
        const char* label;
        std::vector<std::wstring> input;
        double elevation;
    } rows[] = {
        {"Esc after a move", {L"drag+", L"<Esc>"}, 104},
        {"a key after a move", {L"drag+", L"key 13"}, 104},
        {"a key before a move", {L"key 13", L"drag+", L"pick+"}, 105},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketched();
        std::vector<std::wstring> input;
        for (const std::wstring& line : row.input)
            input.push_back(line == L"drag+"   ? At(dialog, L"drag ", 1240, 105)
                            : line == L"pick+" ? At(dialog, L"point ", 1240, 105)
                                               : line);
        ed::ClearTransientGraphics();
        // The session is queued by hand because Pull takes an initializer list, which cannot be
        // made from a vector filled at run time.
        platform::Interaction::Instance().Push(At(dialog, L"", 1240, 104));
        for (const std::wstring& line : input) platform::Interaction::Instance().Push(line);
        Step(dialog, step::Click(CSqxDlg::IDC_PULL_GRADE));
        EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].elevation, row.elevation);
        // The flag must be cleared on each way out, whether the pull was taken or dropped.
        EXPECT_FALSE(dialog.m_bCommandRunning);
        ExpectRubberGone();
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicPullTest, ACurveThatNoLongerFitsAfterAPullIsRemoved) {
    CSqxDlg& dialog = Sketched();
    // The first point moved up to 107 puts it on the grade after 1240
    // (-1.25 %): no grade changes there, so no curve fits.
    Pull(dialog, 1000, 100, {At(dialog, L"drag ", 1000, 107), At(dialog, L"point ", 1000, 107)});
    ExpectNear(Points(dialog), {{1000, 107}, {1240, 104}, {1480, 101}});
    // The curve at 1240 had a radius of 3000 in the sketch; the point itself stays and only its
    // curve goes.
    EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].radius, 0);
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, AReferencePointAtAnEndMovesItAndOneAtAnInteriorPointChangesNothing) {
    // The reference elevation 99 and the difference 2 aim at 101. At stake 1000 the first point
    // takes that elevation. Stake 1245 is only 5 from the interior point at 1240, so the design
    // stays as it was, with the first point at 100.
    const struct {
        const char* label;
        double stake;
        double firstElevation;
    } rows[] = {
        {"at the first point: the line through the second point", 1000, 101},
        {"within 9 of the interior point", 1245, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketched();
        dialog.m_arrRfd.RemoveAll();
        dialog.m_arrRfd.Add(ZDM::CRfdData(row.stake, 99, L""));
        // The reference points were swapped directly in the array, so the combo box has to be
        // filled again before the mode uses it.
        dialog.FillRefPointCombo();
        Step(dialog, step::Check(CSqxDlg::IDC_MODE_REFPOINT));
        Step(dialog, step::Set(CSqxDlg::IDC_ELEV_DIFF, L"2"));
        // No pointer input is queued: in this mode the target comes from the reference point and
        // the click alone does the work.
        Step(dialog, step::Click(CSqxDlg::IDC_PULL_GRADE));
        ExpectNear(Points(dialog), {{1000, row.firstElevation}, {1240, 104}, {1480, 101}});
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicPullTest, TheCurveGrowsAlongTheBisectorToTheLargestRadius) {
    // The middle point is a crest, so its curve lies below it. A pointer above the point gives no
    // radius, 100 units along the bisector give half the largest one, and 300 units are held at
    // the largest.
    const struct {
        const char* label;
        double along;  // drawing units along the bisector, negative: above the point
        double share;  // of the largest radius
    } rows[] = {
        {"on the far side", -50, 0},
        {"half way", 100, 0.5},
        {"beyond the reach", 300, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketched();
        // The reference follows the dialog's live array, so the radius read after the click is the
        // one that the drag left there.
        const ZDM::CBgsDataArray& gcps = dialog.m_sjgFile.gradePoints;
        double rMax = 0, e = 0, t = 0;
        ASSERT_TRUE(dialog.m_sjgFile.ZdmGetMaxRET(1, rMax, e, t));
        const AcGePoint3d q = dialog.SketchPoint(gcps[1].stake, gcps[1].elevation);
        AcGePoint3d towards;
        BisectorPoint(q, dialog.SketchPoint(gcps[0].stake, gcps[0].elevation),
                      dialog.SketchPoint(gcps[2].stake, gcps[2].elevation), &towards);
        // A negative distance is turned into a plain move straight up from the point. Otherwise
        // the unit vector along the bisector is scaled, which makes the distance independent of
        // how far away the returned point lies.
        const AcGePoint3d w =
            row.along < 0 ? q + AcGeVector3d(0, -row.along, 0) : q + (towards - q).normal() * row.along;
        dialog.m_listGcp.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // The curve button needs a sketch and an interior row. The sketch is there already, so the
        // row is selected and the buttons updated before the click.
        dialog.UpdateButtonState();
        ed::ClearTransientGraphics();
        const std::wstring at = std::to_wstring(w.x) + L"," + std::to_wstring(w.y);
        platform::Interaction::Instance().Push(L"drag " + at);
        platform::Interaction::Instance().Push(L"point " + at);
        Step(dialog, step::Click(CSqxDlg::IDC_VERTICAL_CURVE));
        // The pointer is scripted with six decimals.
        EXPECT_NEAR(gcps[1].radius, std::fabs(rMax) * row.share, 0.001);
        EXPECT_FALSE(dialog.m_bVcDesignRunning);
        EXPECT_FALSE(dialog.m_bCommandRunning);
        ExpectRubberGone();
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicPullTest, TheDraggedCurvesRowFollowsTheFormulaSetting) {
    // The formula setting is global and outlives the dialog, so its value is kept here and put
    // back after the loop.
    const int kept = g_nVerticalCurveFormula;
    for (const int formula : {1, 0}) {
        SCOPED_TRACE(formula);
        g_nVerticalCurveFormula = formula;
        CSqxDlg& dialog = Sketched();
        // The row is shown from a copy, the way a drag shows a design not yet taken; the dialog's
        // own points keep their radius.
        ZDM::CZdmSjgFile work = dialog.m_sjgFile;
        work.gradePoints[1].radius = 2500;
        dialog.ShowVCurveRow(work, 1);
        double r = 0, e = 0, t = 0;
        ASSERT_TRUE(work.ZdmGetRET(1, r, e, t));
        // The cells show three decimals, so a shown value may differ from the exact one by up to
        // 0.0005.
        EXPECT_NEAR(_wtof(dialog.m_listGcp.GetItemText(1, 8).GetString()), std::fabs(e), 0.0005);
        EXPECT_NEAR(_wtof(dialog.m_listGcp.GetItemText(1, 9).GetString()), std::fabs(t), 0.0005);
        EXPECT_EQ(dialog.m_listGcp.GetItemText(1, 3), L"2500.000");
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
    g_nVerticalCurveFormula = kept;
}

TEST_F(ClassicPullTest, AKeyEndsTheCurveDragWithTheDesignsRowShownAgain) {
    CSqxDlg& dialog = Sketched();
    const CString radius = dialog.m_listGcp.GetItemText(1, 3);
    dialog.m_listGcp.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    dialog.UpdateButtonState();
    // One unit of elevation below the crest is on the curve's side of the point, so the move
    // starts a real drag before the key ends it.
    const AcGePoint3d below = dialog.SketchPoint(1240, 103);
    platform::Interaction::Instance().Push(L"drag " + std::to_wstring(below.x) + L"," + std::to_wstring(below.y));
    platform::Interaction::Instance().Push(L"key 13");
    Step(dialog, step::Click(CSqxDlg::IDC_VERTICAL_CURVE));
    // The key drops the drag: the design still has its radius of 3000, and the row has to show the
    // text read before the drag.
    EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].radius, 3000);
    EXPECT_EQ(dialog.m_listGcp.GetItemText(1, 3), radius);
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

} // namespace
