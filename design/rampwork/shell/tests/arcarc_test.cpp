// ic_c, ic_s and ic_l on circles drawn by the test, the dialogs answered by
// the UI driver: the circles' position refused with its hint for each
// command, the same circle twice, Esc at the first prompt, a C-type and an
// egg-shaped curve kept on OK, Cancel leaving the drawing as it was.
#include "ramptest.h"

#include "rampwork/curvemethod/arcarcdlg.h"
#include "rampwork/curvemethod/combinationsolve.h"

#include "drafting/rbutil.h"
#include "drafting/oxdata.h"
#include "roadcore/curvetools/interptlabel.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

namespace step = suitetest::step;
using rampwork::curvemethod::CArcArcDlgBase;

using ramptest::At;

// Fixture for the command tests. Circles() fills centre, radius and circle for two circles,
// Picks() turns those fields into script input, and CurveApp() and TaggedPieces() find the drawn
// curve by its application name. A test that fills the arrays by hand has to set the three
// together, since Picks() reads them all.
class ArcArcTest : public ramptest::RampTest {
protected:
    // The first circle keeps radius 100 at the origin, so x2 and r2 alone decide how the pair
    // lies: apart when x2 > 100 + r2, one inside the other when x2 < |100 - r2|, cutting in
    // between. A new call overwrites the ids but erases nothing, so a looping test has to remove
    // the earlier pair itself.
    void Circles(double x2, double r2) {
        centre[0] = At(0, 0);
        centre[1] = At(x2, 0);
        radius[0] = 100;
        radius[1] = r2;
        circle[0] = Circle(centre[0], 100);
        circle[1] = Circle(centre[1], r2);
    }
    // Each circle is picked at its topmost point, centre plus radius in y. For x2 = 48 and r2 = 50
    // that gives (0, 100) and (48, 50), two points well apart even though one circle lies inside
    // the other.
    std::wstring Picks() const {
        return Pick(circle[0], centre[0] + AcGeVector3d(0, 100, 0)) +
               Pick(circle[1], centre[1] + AcGeVector3d(0, radius[1], 0));
    }
    // The string handed to GetEntAppName is the search pattern going in and the result coming out.
    // An empty return stands for an id without an ads name or an entity without a matching
    // application.
    static std::wstring CurveApp(AcDbObjectId id) {
        ads_name name;
        CString app = L"KVVRHHQX-*";
        if (acdbGetAdsName(name, id) != Acad::eOk || !KV::GetEntAppName(name, app)) return L"";
        return app.GetString();
    }
    // Counts by application name and not by layer alone, so untagged entities on "AXIS" do not add
    // to the number.
    int TaggedPieces() {
        int n = 0;
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS")))
            n += CurveApp(id).empty() ? 0 : 1;
        return n;
    }
    AcGePoint3d centre[2];
    double radius[2] = {0, 0};
    AcDbObjectId circle[2];
};

// Eval gives nil for a refusal just as it does after an accepted curve, so the proof lies in the
// printed text and the unchanged entity list.
TEST_F(ArcArcTest, EachCommandRefusesCirclesItCannotJoin) {
    // With radius 100 for circle 1: x2 = 20, r2 = 50 is contained (20 < 50), x2 = 150, r2 = 100
    // cuts (150 < 200) and x2 = 300, r2 = 100 lies apart (300 > 200). A null hint means the
    // message itself already names the other command.
    const struct {
        const wchar_t* call;
        double x2, r2;
        const wchar_t* message;
        const wchar_t* hint;
    } kRows[] = {
        {L"(ic_c)", 20, 50, L"\n提示：两圆相含,不能设计C型曲线缓和段。请使用IC_L命令设计卵形曲线。", nullptr},
        {L"(ic_s)", 150, 100, L"\n提示：两圆不相离,不能设计S型曲线缓和段。", L"请使用IC_C命令设计C形曲线。"},
        {L"(ic_s)", 20, 50, L"\n提示：两圆不相离,不能设计S型曲线缓和段。", L"请使用IC_L命令设计卵形曲线。"},
        {L"(ic_l)", 300, 100, L"\n提示：两圆不相含,不能设计卵型曲线缓和段。",
         L"请使用IC_C命令设计C形曲线，或者IC_S命令设计S型曲线。"},
        {L"(ic_l)", 150, 100, L"\n提示：两圆不相含,不能设计卵型曲线缓和段。", L"请使用IC_C命令设计C形曲线。"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(platform::WideToUtf8(row.call));
        Circles(row.x2, row.r2);
        // Taken after the circles are drawn, so the comparison below covers what the command does
        // and not the set-up.
        const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
        Script(Picks());
        EXPECT_EQ(Eval(row.call), L"nil");
        const std::wstring printed = Printed();
        EXPECT_NE(printed.find(row.message), std::wstring::npos) << platform::WideToUtf8(printed);
        if (row.hint) {
            EXPECT_NE(printed.find(row.hint), std::wstring::npos);
        }
        EXPECT_EQ(suitetest::Entities(Db()), before) << "nothing drawn";
        // Circle 1 has the same place and size in every row. Without this the next row's first
        // pick would meet two circles lying on each other.
        for (const AcDbObjectId& id : circle) {
            KV::Erase(id);
        }
    }
}

TEST_F(ArcArcTest, TheSameCircleTwiceAndEscChangeNothing) {
    Circles(300, 100);
    const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    // The second pick is a quarter turn further on the same circle, at (100, 0), clear of circle
    // 2, which starts at x = 200. The refusal must therefore come from the entity picked and not
    // from equal points.
    Script(Pick(circle[0], At(0, 100)) + Pick(circle[0], At(100, 0)));
    EXPECT_EQ(Eval(L"(ic_c)"), L"nil");
    EXPECT_NE(Printed().find(L"\n提示：两次选择的是同一个圆,请重新选取。"), std::wstring::npos);
    // The empty line is the whole input: the command has to end at its first prompt without asking
    // for a second circle.
    Script(L"\n");
    EXPECT_EQ(Eval(L"(ic_s)"), L"nil");
    // One comparison serves both commands, because nothing is erased or drawn by the test between
    // them.
    EXPECT_EQ(suitetest::Entities(Db()), before);
}

TEST_F(ArcArcTest, OkKeepsTheCurveAndCancelTakesEverythingBack) {
    // The C and S rows join circles lying apart (300 > 200) with two spirals. In the egg row
    // circle 2 is inside circle 1, as 48 + 50 = 98 < 100, and a single spiral joins them.
    const struct {
        const wchar_t* call;
        double x2, r2;
        int pieces;
    } kRows[] = {{L"(ic_c)", 300, 100, 2}, {L"(ic_s)", 300, 100, 2}, {L"(ic_l)", 48, 50, 1}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(platform::WideToUtf8(row.call));
        // The curve accepted in the row before is still in the drawing and would be counted by
        // TaggedPieces().
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        Circles(row.x2, row.r2);
        const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
        // Cancel comes first on purpose: the OK run below picks the same two circles again, which
        // works only if Cancel has left them in place and visible.
        Script(Picks() + L"cancel");
        EXPECT_EQ(Eval(row.call), L"nil");
        EXPECT_EQ(suitetest::Entities(Db()), before) << "Cancel: as before";

        Script(Picks() + L"ok");
        EXPECT_EQ(Eval(row.call), L"nil");
        EXPECT_EQ(TaggedPieces(), row.pieces) << platform::WideToUtf8(Printed());
        // After OK the picked entities themselves are gone; whatever circles remain in the drawing
        // have other ids.
        EXPECT_TRUE(circle[0].isErased());
        EXPECT_TRUE(circle[1].isErased());
    }
}

TEST_F(ArcArcTest, AnEditedCCurveLosesItsLabelsForTheDialogAndGetsThemBackOnCancel) {
    // The installation's settings file, which the labels read.
    suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"[其他]\r\n");
    Circles(300, 100);
    Script(Picks() + L"ok");
    EXPECT_EQ(Eval(L"(ic_c)"), L"nil");
    // The loop keeps the last tagged piece it meets. Either of the two spirals will do, as
    // GetQxData is asked for the curve from that one piece.
    AcDbObjectId piece;
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS")))
        if (!CurveApp(id).empty()) piece = id;
    ASSERT_FALSE(piece.isNull());
    HhQx::CQxData curve;
    ASSERT_TRUE(curve.GetQxData(piece, false));
    ASSERT_EQ(curve.nQxType, 8);
    // The curve's intersection-point labels, drawn by the test on their
    // layer.
    EnsureTestLayer(kInterPtLayer);
    // This snapshot is used twice: the entities not in it are first the labels drawn by the test,
    // and after the command the labels drawn again. It has to be taken between drawing the curve
    // and labelling it.
    const std::vector<AcDbObjectId> unlabelled = suitetest::Entities(Db());
    HhQx::CurveArray curves;
    curves.Add(curve);
    CDimPCurveInterPoint().RealTimeDim(curves, 0, AcGePoint3d(), AcGePoint3d(), AcDbObjectId(), AcDbObjectId());
    std::vector<AcDbObjectId> labels;
    for (const AcDbObjectId& id : suitetest::Entities(Db()))
        if (std::find(unlabelled.begin(), unlabelled.end(), id) == unlabelled.end()) labels.push_back(id);
    // With no labels the checks at the end would pass without testing anything: the loop would be
    // empty and the counts 0 and 0.
    ASSERT_FALSE(labels.empty());

    // The pick point is taken at the middle parameter, on the curve but away from its ends, where
    // it touches its neighbours and a pick could hit another entity.
    AcDbCurve* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, piece, AcDb::kForRead), Acad::eOk);
    double a = 0, b = 0;
    AcGePoint3d on;
    entity->getStartParam(a);
    entity->getEndParam(b);
    entity->getPointAtParam((a + b) / 2, on);
    // The entity must be closed before the command runs, since an object still open for read
    // cannot be opened for write.
    entity->close();
    // One pick is enough here: an existing curve brings its own circles, so no second selection is
    // scripted before the dialog's answer.
    Script(Pick(piece, on) + L"cancel");
    EXPECT_EQ(Eval(L"(ic_c)"), L"nil");
    std::wstring all;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        all += line + L"\n";
    const std::string printed = platform::WideToUtf8(all);
    // The labels come back as new entities, so the old ids stay erased even after Cancel. That is
    // why the check below compares the number of labels and not their ids.
    for (const AcDbObjectId& id : labels)
        ASSERT_TRUE(id.isErased()) << "the old labels erased before the dialog" << printed;
    size_t drawnAgain = 0;
    for (const AcDbObjectId& id : suitetest::Entities(Db()))
        if (std::find(unlabelled.begin(), unlabelled.end(), id) == unlabelled.end()) ++drawnAgain;
    EXPECT_EQ(drawnAgain, labels.size()) << "and drawn again after Cancel";
    EXPECT_FALSE(piece.isErased()) << "the old curve shown again";
}

// Fills the dialog by hand instead of running the command, because a circle has to vanish between
// the selection and the opening of the dialog.
TEST_F(ArcArcTest, APickedCircleThatCannotBeOpenedEndsTheDialogWithNothingLeft) {
    Circles(300, 100);
    HhQx::CQxData curve;
    CString error;
    // The curve is solved but never drawn, so the circles are the only entities the test itself
    // adds.
    ASSERT_TRUE(rampwork::curvemethod::SolveCircleCircleCurve(centre[0], centre[1], 100, 100, 0, 1, 0, 0, 0, 1, curve,
                                                              error));
    rampwork::curvemethod::CYYSCDlg dialog;
    for (int i = 0; i < 2; ++i) {
        dialog.m_ids[i] = circle[i];
        dialog.m_R[i] = radius[i];
        dialog.m_centre[i] = centre[i];
    }
    // The dialog keeps the current curve and the one it started from separately; both need a value
    // before it opens.
    dialog.m_curve = dialog.m_initial = curve;
    // Circle 2 is gone by the time the dialog opens: circle 1 was copied
    // first.
    KV::Erase(circle[1]);
    // Taken after the erase, so it holds circle 1 without circle 2. A copy of circle 1 left behind
    // would show up as an extra entity.
    const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
    Script(L"OK\n");
    // The script holds a single OK, yet the result must be IDCANCEL: the dialog ends by itself
    // once the copy fails.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    bool boxed = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        boxed = boxed || line.find(L"程序错误：无法复制所选实体，请重试。错误代码：") != std::wstring::npos;
    EXPECT_TRUE(boxed) << "the error box";
    EXPECT_EQ(suitetest::Entities(Db()), before) << "no copy left";
    // An unchanged entity list does not tell whether circle 1 is on display, so its hidden state
    // is asked for separately.
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, circle[0]), Acad::eOk);
    EXPECT_FALSE(ed::IsHidden(name)) << "circle 1 visible";
}

TEST_F(ArcArcTest, AnSCurveTakesTheRoadNameAndTrimsTheCopiesWhenAsked) {
    // Trims are off unless stored: the first row stores nothing.
    for (bool trim : {false, true}) {
        SCOPED_TRACE(trim ? "修剪圆1 and 修剪圆2 on" : "trims off");
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        // Set by hand because Circles() fixes neither the layer nor the first row of sizes needed
        // here. The circles lie well apart, 400 > 100 + 80, so an S curve fits.
        centre[0] = At(0, 0);
        centre[1] = At(400, 0);
        radius[0] = 100;
        radius[1] = 80;
        circle[0] = Circle(centre[0], 100, L"AXIS");
        circle[1] = Circle(centre[1], 80, L"AXIS");
        // The road name is put on circle 1 alone, as a string under group code 1000. Both spirals
        // must still carry it.
        OxData info(circle[0]);
        ASSERT_TRUE(info.SetxData(L"VORLZYXX", 1000, L"匝道A"));
        Script(Picks() +
               (trim ? (step::Check(CArcArcDlgBase::IDC_TRIM1) + L"\n" +
                        step::Check(CArcArcDlgBase::IDC_TRIM2) + L"\n")
                     : L"") +
               L"ok");
        EXPECT_EQ(Eval(L"(ic_s)"), L"nil");
        std::vector<AcDbObjectId> spirals;
        // A set, so two spirals sharing one application name leave one entry, while two differing
        // names would leave two.
        std::set<std::wstring> apps;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbPolyline>(Db(), L"AXIS")) {
            if (CurveApp(id).empty()) continue;
            apps.insert(CurveApp(id));
            spirals.push_back(id);
            CString name;
            EXPECT_TRUE(KV::EntGetData(id, 1000, name, L"VORLZYXX"));
            EXPECT_EQ(name, L"匝道A");
        }
        EXPECT_EQ(spirals.size(), 2u);
        EXPECT_EQ(apps.size(), 1u) << "one curve number";
        EXPECT_TRUE(circle[0].isErased() && circle[1].isErased()) << "the picked circles go";
        // The picked circles are erased by now, so what is counted here are their copies: two
        // whole circles without trimming, two arcs and no circle with it.
        const size_t whole = suitetest::EntitiesOf<AcDbCircle>(Db(), L"AXIS").size();
        const std::vector<AcDbObjectId> arcs = suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS");
        EXPECT_EQ(whole, trim ? 0u : 2u);
        EXPECT_EQ(arcs.size(), trim ? 2u : 0u);
        // Each trimmed copy ends where a spiral ends.
        std::vector<AcGePoint3d> ends;
        for (const AcDbObjectId& id : spirals) {
            AcDbCurve* c = nullptr;
            ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
            AcGePoint3d a, b;
            c->getStartPoint(a);
            c->getEndPoint(b);
            c->close();
            ends.push_back(a);
            ends.push_back(b);
        }
        for (const AcDbObjectId& id : arcs) {
            AcDbArc* arc = nullptr;
            ASSERT_EQ(acdbOpenObject(arc, id, AcDb::kForRead), Acad::eOk);
            AcGePoint3d a, b;
            arc->getStartPoint(a);
            arc->getEndPoint(b);
            arc->close();
            // One end of the arc within 0.01 of any of the four spiral ends is enough; the other
            // end is where the trim leaves it and is not tested.
            bool meets = false;
            for (const AcGePoint3d& e : ends)
                meets = meets || e.distanceTo(a) < 0.01 || e.distanceTo(b) < 0.01;
            EXPECT_TRUE(meets);
        }
    }
}

TEST_F(ArcArcTest, TheSAndEggDialogsCheckThePlanStandardsAfterARedrawAndTheCDialogDoesNot) {
    // Typing 105 for R1 keeps each pair in its relation, so a curve can still be solved: 105 + 100
    // < 300 for S and C, and 48 + 50 < 105 for the egg.
    const struct {
        const wchar_t* call;
        double x2, r2;
        bool checked;
    } kRows[] = {{L"(ic_s)", 300, 100, true}, {L"(ic_l)", 48, 50, true}, {L"(ic_c)", 300, 100, false}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(platform::WideToUtf8(row.call));
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        // The transcript is searched as a whole below. Without the reset the last row, which
        // expects no check, would find the text left by the two rows before it.
        platform::Interaction::Instance().Reset();
        Circles(row.x2, row.r2);
        // R1 typed and the focus moved on: the curve is redrawn.
        Script(Picks() + step::Set(CArcArcDlgBase::IDC_R1, L"105") + L"\n" +
               step::Click(CArcArcDlgBase::IDC_REFRESH) + L"\n" + (row.checked ? L"cancel\n" : L"") +
               L"cancel");
        // In the checked rows the script holds one more cancel, taken by the standards check
        // before the dialog gets its own.
        EXPECT_EQ(Eval(row.call), L"nil");
        bool checked = false;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            checked = checked || line.find(L"实时规范检查") != std::wstring::npos;
        EXPECT_EQ(checked, row.checked);
    }
}

TEST_F(ArcArcTest, AnExistingCurveOfAnotherKindIsRefusedWithItsCommand) {
    // Each row draws a curve with one command and then picks it with another. The expected message
    // names both the command refused and the one to use.
    const struct {
        const wchar_t* make;
        double x2, r2;
        const wchar_t* call;
        const wchar_t* message;
    } kRows[] = {
        {L"(ic_l)", 48, 50, L"(ic_s)", L"\n提示：所选曲线是圆圆卵形曲线，不允许使用本命令(IC_S)进入设计，请使用\"IC_L\"命令。"},
        {L"(ic_c)", 300, 100, L"(ic_s)", L"\n提示：所选曲线是圆圆C形曲线，不允许使用本命令(IC_S)进入设计，请使用\"IC_C\"命令。"},
        {L"(ic_s)", 300, 100, L"(ic_c)", L"\n提示：所选曲线是圆圆S形曲线，不允许使用本命令(IC_C)进入设计，请使用\"IC_S\"命令。"},
        {L"(ic_s)", 300, 100, L"(ic_l)", L"\n提示：所选曲线是圆圆S形曲线，不允许使用本命令(IC_L)进入设计，请使用\"IC_S\"命令。"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(platform::WideToUtf8(row.call));
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        Circles(row.x2, row.r2);
        Script(Picks() + L"ok");
        EXPECT_EQ(Eval(row.make), L"nil");
        AcDbObjectId piece;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbPolyline>(Db(), L"AXIS"))
            if (!CurveApp(id).empty()) piece = id;
        // Stops here if the first command drew nothing; a null id would make the rest of the row
        // meaningless.
        ASSERT_FALSE(piece.isNull());
        AcDbCurve* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, piece, AcDb::kForRead), Acad::eOk);
        double a = 0, b = 0;
        AcGePoint3d on;
        entity->getStartParam(a);
        entity->getEndParam(b);
        entity->getPointAtParam((a + b) / 2, on);
        entity->close();
        // Taken after the first command is done, so it holds the finished curve, which the refused
        // command must leave alone.
        const std::vector<AcDbObjectId> before = suitetest::Entities(Db());
        // The result is dropped on purpose: the call clears what the first command printed, so
        // that the text read below belongs to the second.
        Printed();
        Script(Pick(piece, on) + L"\n");
        EXPECT_EQ(Eval(row.call), L"nil");
        const std::wstring printed = Printed();
        EXPECT_NE(printed.find(row.message), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_EQ(suitetest::Entities(Db()), before) << "nothing changed";
    }
}

} // namespace
