// The classic dialog's fill or cut at a point, its total fill and cut areas
// against the ground line polyline of its sketch, and the sight distance
// check of the selected row.
#include "classictest.h"

#include "roadcore/frame/layers.h"

#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ge/point2d.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;

using SqxPoints = std::initializer_list<std::pair<double, double>>;

// The fixture builds a dialog that looks as if its sketch had been drawn: it sets the sketch
// geometry, fills ground and design points and adds a real ground polyline whose id the dialog
// keeps. The area sums depend on that polyline, while the tip and the sight check are tried on the
// point arrays and the selected row. Sketch sets the geometry before it converts any stake,
// because SketchPoint works from those members. Tests then spoil one part, such as the polyline id
// or the sketch flag, to see how the dialog copes.
class SqxFillCutTest : public SqxDlgTest {
protected:
    // The dialog's sketch geometry at survey coordinates, its design and
    // the ground polyline drawn through the ground points.
    CSqxDlg& Sketch(SqxPoints ground, SqxPoints design, double hScale) {
        CSqxDlg& dialog = Open();
        // At this size a product of two coordinates is about 1.5e12, where neighbouring doubles
        // lie some 0.0002 apart. An area summed from raw products would hardly meet the 1e-6
        // tolerance used below.
        dialog.m_ptBase = AcGePoint3d(500000, 3000000, 0);
        dialog.m_ptOrigin = AcGePoint3d(500010, 3000010, 0);
        dialog.m_dStartStake = 1000;
        dialog.m_dEndStake = 1480;
        dialog.m_nMinElev = 100;
        dialog.m_dHScale = hScale;
        // No draw command runs here; without the flag the sight check would stop at its message
        // about redrawing the sketch.
        dialog.m_bSketchDrawn = true;
        dialog.m_sjgFile.RemoveAll();
        for (auto [stake, elevation] : design)
            dialog.m_sjgFile.gradePoints.Add(ZDM::CBgsData(stake, elevation, 0));
        dialog.m_zrgFile.groundPoints.RemoveAll();
        auto* line = new AcDbPolyline();
        for (auto [stake, elevation] : ground) {
            dialog.m_zrgFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
            // The vertex goes through the dialog's own conversion, so the polyline follows the
            // horizontal scale and origin just set and lines up with the design points.
            const AcGePoint3d at = dialog.SketchPoint(stake, elevation);
            line->addVertexAt(line->numVerts(), AcGePoint2d(at.x, at.y));
        }
        AcArray<AcDbEntity*> entities;
        entities.append(line);
        AcDbObjectIdArray ids;
        // The dialog refers to the ground line by object id, and an entity has one only after it
        // is in the database. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_EQ(DL::AddToModelSpace(entities, ids), Acad::eOk);
        dialog.m_idGroundLine = ids.isEmpty() ? AcDbObjectId() : ids[0];
        dialog.FillGcpList();
        return dialog;
    }
    static CString Hint(CSqxDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(CSqxDlg::IDC_HINT, text);
        return text;
    }
};

TEST_F(SqxFillCutTest, AreasCountFillAboveTheGroundAndCutBelowAtAnyHorizontalScale) {
    const SqxPoints flat{{1000, 100}, {1480, 100}};
    // The areas are in road units, not drawn ones. A triangle 480 long and 4 high gives 960 at
    // either scale. In the crossing case the design meets the ground at 1240, leaving two
    // triangles 240 long and 2 high, 240 each. The last design runs 3 above the ground over 480,
    // which gives 1440.
    const struct {
        const char* label;
        SqxPoints design;
        double hScale;
        double fill;
        double cut;
    } rows[] = {
        {"above", {{1000, 100}, {1240, 104}, {1480, 100}}, 1, 960, 0},
        {"above, twice the horizontal scale", {{1000, 100}, {1240, 104}, {1480, 100}}, 2, 960, 0},
        {"below", {{1000, 100}, {1240, 96}, {1480, 100}}, 1, 0, 960},
        {"crossing in the middle", {{1000, 100}, {1120, 102}, {1360, 98}, {1480, 100}}, 1, 240, 240},
        {"starting off the ground: its start put in front", {{1000, 103}, {1480, 103}}, 1, 1440, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketch(flat, row.design, row.hScale);
        // Starting from -1 shows that the call wrote both results, since 0 is a valid area in
        // several rows.
        double fill = -1, cut = -1;
        ASSERT_TRUE(dialog.CalcFillCutAreas(fill, cut));
        EXPECT_NEAR(fill, row.fill, 1e-6);
        EXPECT_NEAR(cut, row.cut, 1e-6);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(SqxFillCutTest, TheTotalTextStaysWhenTheAreasFail) {
    CSqxDlg& dialog = Sketch({{1000, 100}, {1480, 100}}, {{1000, 100}, {1240, 104}, {1480, 100}}, 1);
    dialog.ShowTotalFillCut();
    EXPECT_EQ(Hint(dialog), L"总填方面积960.000,总挖方面积0.000");
    // A null id stands for a ground line that is gone. The calculation then returns false and sets
    // both results to 0 instead of leaving the -1 they start with.
    dialog.m_idGroundLine = AcDbObjectId();
    double fill = -1, cut = -1;
    EXPECT_FALSE(dialog.CalcFillCutAreas(fill, cut));
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(cut, 0);
    // With the label emptied, the old total can only come back if the dialog kept its text and
    // wrote it again after the failed calculation.
    dialog.SetDlgItemText(CSqxDlg::IDC_HINT, L"");
    dialog.ShowTotalFillCut();
    EXPECT_EQ(Hint(dialog), L"总填方面积960.000,总挖方面积0.000");
    dialog.m_sjgFile.RemoveAll();
    EXPECT_FALSE(dialog.CalcFillCutAreas(fill, cut));
}

TEST_F(SqxFillCutTest, TheTipSaysCutWhereTheGroundIsHigherAndFillOtherwise) {
    CSqxDlg& dialog = Sketch({{1000, 101}, {1480, 101}}, {{1000, 100}, {1240, 104}, {1480, 101}}, 1);
    // Point 0 lies at 100 under ground at 101, a cut of 1. Point 1 at 104 is a fill of 3. Point 2
    // is level with the ground, which counts as a fill of 0. Index 3 is one past the last point
    // and gives an empty tip.
    const struct {
        int index;
        const wchar_t* tip;
    } rows[] = {{0, L"挖深:1.000,原地面高 101.000"},
                {1, L"填高:3.000,原地面高 101.000"},
                {2, L"填高:0.000,原地面高 101.000"},
                {3, L""}};
    for (const auto& row : rows) {
        // The old text makes the empty tip of index 3 a result of the call and not a leftover from
        // the start.
        dialog.m_strFillCutTip = L"old";
        dialog.UpdateFillCutTip(dialog.m_sjgFile, row.index);
        EXPECT_EQ(dialog.m_strFillCutTip, row.tip) << row.index;
    }
}

TEST_F(SqxFillCutTest, TheSightCheckOpensTheSagOrCrestCheckAtInteriorPointsOnly) {
    // The grades on both sides of the row decide. Falling 2 and then rising 3 is a sag, rising 4
    // and then falling 3 a crest. Two rises of 2.4 over 240 are both 1 %, so there is no grade
    // change. The end points are passed over without a message, so their rows script no answer.
    const struct {
        const char* label;
        SqxPoints design;
        int row;
        const wchar_t* answers;
        const wchar_t* shown;
    } rows[] = {
        {"a sag", {{1000, 100}, {1240, 98}, {1480, 101}}, 1, L"cancel", L"凹形竖曲线视距验算"},
        {"a crest", {{1000, 100}, {1240, 104}, {1480, 101}}, 1, L"cancel", L"凸形竖曲线视距验算"},
        {"equal grades", {{1000, 100}, {1240, 102.4}, {1480, 104.8}}, 1, L"ok", L"所选点不是变坡点！"},
        {"the first point", {{1000, 100}, {1240, 104}, {1480, 101}}, 0, L"", nullptr},
        {"the last point", {{1000, 100}, {1240, 104}, {1480, 101}}, 2, L"", nullptr},
        {"no row", {{1000, 100}, {1240, 104}, {1480, 101}}, -1, L"ok", L"请在列表当中选择要检查视距的变坡点!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketch({{1000, 100}, {1480, 100}}, row.design, 1);
        if (row.row >= 0) dialog.m_listGcp.SetItemState(row.row, LVIS_SELECTED, LVIS_SELECTED);
        const size_t from = TranscriptSize();
        if (*row.answers != L'\0') Script(row.answers);
        dialog.OnCheckSightDistance();
        if (row.shown != nullptr) {
            EXPECT_TRUE(Shown(row.shown, from));
        } else {
            // This text is the part the sag and the crest titles share, so its absence rules out
            // both checks.
            EXPECT_FALSE(Shown(L"视距验算", from));
        }
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
    CSqxDlg& dialog = Sketch({{1000, 100}, {1480, 100}}, {{1000, 100}, {1240, 104}, {1480, 101}}, 1);
    dialog.m_bSketchDrawn = false;
    // The call empties what has been printed so far, so the comparison below sees only the message
    // of the sight check.
    Printed();
    dialog.OnCheckSightDistance();
    EXPECT_EQ(Printed(), L"\n提示：对话框数据与图面数据不对应，请重新绘制草图。");
}

TEST_F(SqxFillCutTest, WithThePickModeTheSightCheckTakesThePointPickedOnTheSketch) {
    CSqxDlg& dialog = Sketch({{1000, 100}, {1480, 100}}, {{1000, 100}, {1240, 104}, {1480, 101}}, 1);
    dialog.m_bTuMianDianQuBPD = TRUE;
    // The pick is 4 short of the crest at 1240 and far below the design line: the point is found
    // by its stake, not by its height.
    const AcGePoint3d near = dialog.SketchPoint(1236, 90);
    const size_t from = TranscriptSize();
    // The pick is queued first because the sight check asks for it before it returns; the scripted
    // cancel then closes the check that opens.
    platform::Interaction::Instance().Push(std::to_wstring(near.x) + L"," + std::to_wstring(near.y));
    Script(L"cancel");
    dialog.OnCheckSightDistance();
    EXPECT_TRUE(Shown(L"凸形竖曲线视距验算", from));
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

} // namespace
