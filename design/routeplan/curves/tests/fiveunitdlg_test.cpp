// The five-element curve dialog behind "djdwdy" and "wdyhtqx" on two lines
// on "AXIS" turning by 90°: modes, checks, the design, the limits and drags
// through the host's jig.
#include "routeplan/curves/curvelisp.h"
#include "routeplan/curves/fiveunitdlg.h"

#include "curvedlgtest.h"
#include "routeplan/curves/unitdialogrunner.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/fiveelement.h"
#include "roadstore/htmlview.h"

#include "base/codepage.h"
#include "base/crt.h"

#include <cmath>

namespace {

using namespace curvedesigntest;
using namespace curvedlgtest;

// The dialog with the jig's arguments seen from the test.
class TestFiveUnitDlg : public CFiveUnitCurveDlg {
public:
    explicit TestFiveUnitDlg(CWnd* parent) : CFiveUnitCurveDlg(parent) {}
    // One RunJig call. The struct is filled by position from the list pushed below, so the field
    // order must follow that list; three neighbouring ints could be swapped without a compile
    // error.
    struct Drag {
        double value;
        int type, para, mode;
        double step;
    };
    // Keeps the drags of the whole test, so the tests read back() for the latest one and compare
    // sizes to show that none ran.
    std::vector<Drag> drags;

protected:
    // Records the arguments first and then runs the real jig, so a drag still reads its value from
    // the scripted input and changes the curve. The recorded value is where the drag starts, such
    // as 150 for A2.
    bool RunJig(HhQx::CQxData& curve, double value, int type, int para, int mode, double step) override {
        drags.push_back({value, type, para, mode, step});
        return CFiveUnitCurveDlg::RunJig(curve, value, type, para, mode, step);
    }
    CString RunStandardsCheck() override { return L""; }
};

// Opens the dialog through the real commands: SetUp registers a factory for the test subclass, Run
// scripts the picks and starts the command, and the test body runs inside the open dialog. Checks
// after Run see the drawing as the command left it.
class FiveUnitDlgTest : public CurveDlgTest {
protected:
    void SetUp() override {
        CurveDlgTest::SetUp();
        using D = TestFiveUnitDlg;
        // The command has to get the test subclass, since Run casts to it and the drags are
        // recorded there. TearDown must use the same name.
        RegisterCurveUnitDialog(L"CFiveUnitCurveDlg", [](CWnd* parent) -> std::unique_ptr<CurveUnitDialog> {
            return std::make_unique<UnitDialogRunner<D>>(parent,
                                                         UnitDialogRunner<D>::Texts{{D::IDC_A1, &D::m_A1},
                                                                                    {D::IDC_A2, &D::m_A2},
                                                                                    {D::IDC_A3, &D::m_A3},
                                                                                    {D::IDC_LS1, &D::m_Ls1},
                                                                                    {D::IDC_LS2, &D::m_Ls2},
                                                                                    {D::IDC_LS3, &D::m_Ls3},
                                                                                    {D::IDC_R1, &D::m_R1},
                                                                                    {D::IDC_R2, &D::m_R2},
                                                                                    {D::IDC_LY1, &D::m_Ly1},
                                                                                    {D::IDC_LY2, &D::m_Ly2},
                                                                                    {D::IDC_T1, &D::m_T1},
                                                                                    {D::IDC_T2, &D::m_T2}});
        });
        // The first line runs 1000 east into the IP and the second 1000 north out of it, both in
        // the direction of travel. The 90° turn is 1.5708 rad, which the turns of spirals and arcs
        // must add up to.
        ip = At(1000, 0);
        first = Line(At(0, 0), ip);
        second = Line(ip, ge::polar(ip, 90 * kDeg, 1000));
    }
    void TearDown() override {
        RegisterCurveUnitDialog(L"CFiveUnitCurveDlg", nullptr);
        CurveDlgTest::TearDown();
    }
    // Runs the command on the two lines with the body on the open dialog.
    void Run(int (*command)(), std::function<void(TestFiveUnitDlg&)> body) {
        // The picks are queued before the command starts, because it reads them from the script.
        // Each point is halfway along its line, clear of the shared end at the IP.
        Script(Pick(first, At(500, 0)) + Pick(second, ge::polar(ip, 90 * kDeg, 500)));
        driver.onOpen = [this, body](CCurveDesignDlg& d) {
            // The reference cast throws std::bad_cast when the command opened another dialog
            // class. A failed ASSERT in the body only returns from the body, so the line that ends
            // the command is still queued.
            body(dynamic_cast<TestFiveUnitDlg&>(d));
            Script(L"\n"); // the command's next pick ends it
        };
        EXPECT_EQ(command(), RTNORM);
    }
    static void Mode(CFiveUnitCurveDlg& d, int mode) {
        // SetCurSel sends no selection-change message, so the handler is called by hand. The mode
        // constants serve as list indices and must keep the order of the list.
        d.m_modeList.SetCurSel(mode);
        d.OnSelchangeCalcMode();
    }
    // R1 400, R2 200, A1 200, A2 150, A3 150 in the mode.
    static void Enter(CFiveUnitCurveDlg& d, int mode, const wchar_t* R1 = L"400",
                      const wchar_t* R2 = L"200") {
        // Only the A texts are written, so this suits the three A modes; Ls and Ly are not entered
        // here. By A²/R the defaults give Ls1 = 40000/400 = 100 and Ls3 = 22500/200 = 112.5, and
        // the middle spiral has Ls2 = 22500·(1/200 − 1/400) = 56.25.
        Mode(d, mode);
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R1, R1);
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R2, R2);
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_A1, L"200");
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_A2, L"150");
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_A3, L"150");
    }
    // The ten parameter texts against the drawn curve completed to five
    // elements.
    static void ExpectTextsOfCurve(CFiveUnitCurveDlg& d, const char* where) {
        // A copy is completed, because the drawn curve can hold fewer than five elements when a
        // spiral was left out, and the dialog's own curve must stay as drawn. The indices below
        // then mean spiral, arc, middle spiral, arc, spiral.
        HhQx::CQxData five(d.m_curve);
        ASSERT_TRUE(HhQx::Fill5UnitCurveSperialData(five)) << where;
        const auto& e = five.m_qxdyArr;
        const struct {
            const CString& text;
            double value;
        } rows[] = {{d.m_A1, e[0].A}, {d.m_Ls1, e[0].L}, {d.m_R1, e[1].R1}, {d.m_Ly1, e[1].L},
                    {d.m_A2, e[2].A}, {d.m_Ls2, e[2].L}, {d.m_R2, e[3].R1}, {d.m_Ly2, e[3].L},
                    {d.m_A3, e[4].A}, {d.m_Ls3, e[4].L}};
        for (std::size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(rows[i].text, CurveValueText(rows[i].value)) << where << " " << i;
    }
    AcGePoint3d ip;
    AcDbObjectId first, second;
};

TEST_F(FiveUnitDlgTest, DesignFromParametersShowsTheDerivedValues) {
    Run(DjdwdyFn, [&](TestFiveUnitDlg& d) {
        EXPECT_EQ(d.PictureId(), CFiveUnitCurveDlg::IDB_FIVE_UNIT);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, L"单交点五单元平曲线设计");
        // The spirals turn 100/800 + 56.25·(1/400 + 1/200)/2 + 112.5/400 = 0.6172 rad of the
        // 1.5708. The equal arcs share the other 0.9536: Ly·(1/400 + 1/200) = 0.9536 gives 127.148
        // for both.
        Enter(d, CFiveUnitCurveDlg::kAEqual);
        d.OnOK();
        EXPECT_EQ(d.m_Ls1, L"100");
        EXPECT_EQ(d.m_Ls2, L"56.25");
        EXPECT_EQ(d.m_Ls3, L"112.5");
        EXPECT_EQ(d.m_Ly1, L"127.148");
        EXPECT_EQ(d.m_Ly2, L"127.148");
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 5);
        EXPECT_EQ(d.m_curve.m_qxdyArr[4].nIndex, -2);
        const std::vector<std::wstring> drawn = CurveEntities();
        ASSERT_EQ(drawn.size(), 5u);
        for (const std::wstring& app : drawn) {
            EXPECT_NE(app, L"");
            EXPECT_EQ(app, drawn[0]);
        }

        // "A+Ly1": the second arc takes the rest of the turn.
        Enter(d, CFiveUnitCurveDlg::kALy1);
        // The first arc now turns 100/400 = 0.25 rad, which leaves 0.70361 for the second, and
        // 0.70361·200 = 140.722.
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_LY1, L"100");
        d.OnOK();
        EXPECT_EQ(d.m_Ly1, L"100");
        EXPECT_EQ(d.m_Ly2, L"140.722");

        // A first arc that leaves the second less than 0.001: refused.
        const AcDbObjectId arc = d.m_curve.m_qxdyArr[1].entId;
        // The two arcs have 0.95361 rad to share, so Ly1 can reach at most 0.95361·400 = 381.44.
        // At 381.5 the second arc would come out at about −0.03.
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_LY1, L"381.5");
        // The mark is taken before the attempt, so the message search covers only what this OK
        // shows. The answer that closes the message box must be queued beforehand too.
        const std::size_t mark = Mark();
        Script(L"OK");
        d.OnOK();
        EXPECT_TRUE(Shown(L"后圆曲线计算错误,请重新输入已知参数设计!", mark));
        // An unchanged arc id shows that the drawn curve was not replaced, and the old Ly2 that
        // the result text of the last good design stays.
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].entId, arc);
        EXPECT_EQ(d.m_Ly2, L"140.722");
        EXPECT_EQ(CurveEntities().size(), 5u);
    });
    // The last design stays, joined to the lines.
    EXPECT_EQ(CurveEntities().size(), 5u);
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(first, s, e));
    // The first line now ends at the tangent point instead of the IP. More than 100 from the IP
    // shows that it was cut back, and less than 1000 that part of the 1000 long line is left.
    EXPECT_LT(e.distanceTo(ip), 1000);
    EXPECT_GT(e.distanceTo(ip), 100);
}

TEST_F(FiveUnitDlgTest, RadiiAreCheckedFirst) {
    Run(DjdwdyFn, [&](TestFiveUnitDlg& d) {
        // The accepted radii start at 0.001: 0.0009 is refused and 0.001 is not, while 100000000
        // is already too large. The last row still has to fail, because A1 200 on a radius of
        // 0.001 would need a spiral of 40000/0.001 = 40,000,000.
        const struct {
            const wchar_t *R1, *R2;
            const wchar_t* message; // shown; null: no radius message
            int focus;
        } rows[] = {
            {L"100000000", L"200", L"R1无效", CFiveUnitCurveDlg::IDC_R1},
            {L"0.0009", L"200", L"R1无效", CFiveUnitCurveDlg::IDC_R1},
            {L"400", L"1e9", L"R2无效", CFiveUnitCurveDlg::IDC_R2},
            {L"0.001", L"200", nullptr, 0}, // passes the radius check, fails later
        };
        for (const auto& row : rows) {
            Enter(d, CFiveUnitCurveDlg::kAEqual, row.R1, row.R2);
            const std::size_t mark = Mark();
            Script(L"OK");
            d.OnOK();
            if (row.message != nullptr) {
                EXPECT_TRUE(Shown(std::wstring(L"Tarvel提示: ") + row.message, mark))
                    << platform::WideToUtf8(row.R1);
                EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(row.focus));
            } else {
                EXPECT_FALSE(Shown(L"R1无效", mark));
                EXPECT_FALSE(Shown(L"R2无效", mark));
            }
            EXPECT_FALSE(d.m_designed);
        }
        // Equal radii: the middle spiral may go.
        const wchar_t* question = L"R1与R2相同, 第二段缓和曲线参数无效, 是否继续?";
        // With R1 = R2 the middle spiral has no change of curvature to carry: Ls2 = A2²·(1/300 −
        // 1/300) = 0 for any A2. The typed 100 differs from the 150 that Enter writes, so it shows
        // that answering "no" keeps the entry.
        Enter(d, CFiveUnitCurveDlg::kAEqual, L"300", L"300");
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_A2, L"100");
        std::size_t mark = Mark();
        Script(L"no");
        d.OnOK();
        EXPECT_TRUE(Shown(question, mark));
        EXPECT_FALSE(d.m_designed);
        EXPECT_EQ(d.m_A2, L"100");
        // A second mark is needed, or the question shown for the first attempt would satisfy the
        // check.
        mark = Mark();
        Script(L"yes");
        d.OnOK();
        EXPECT_TRUE(Shown(question, mark));
        EXPECT_EQ(d.m_A2, L"0");
        EXPECT_EQ(d.m_Ls2, L"0");
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 4);
        const int kinds[] = {2, 1, 1, 2};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.m_curve.m_qxdyArr[i].nType, kinds[i]) << i;
        // Spirals of 0.001 or less are left out: two arcs.
        Mode(d, CFiveUnitCurveDlg::kLsEqual);
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R1, L"400");
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R2, L"200");
        for (int id : {+CFiveUnitCurveDlg::IDC_LS1, +CFiveUnitCurveDlg::IDC_LS2, +CFiveUnitCurveDlg::IDC_LS3})
            d.SetDlgItemText(id, L"0.001");
        d.OnOK();
        ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 2);
        EXPECT_EQ(d.m_curve.m_qxdyArr[0].nType, 1);
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].nType, 1);
        EXPECT_EQ(d.m_curve.m_qxdyArr[1].nIndex, -2);
    });
}

TEST_F(FiveUnitDlgTest, ATangentMayPassItsLineByAThousandth) {
    Run(DjdwdyFn, [&](TestFiveUnitDlg& d) {
        Enter(d, CFiveUnitCurveDlg::kAEqual);
        d.OnOK();
        HhQx::CQxData drawn(d.m_curve);
        double T1 = 0, T2 = 0;
        ASSERT_TRUE(drawn.CalcCurveT(T1, T2));
        const struct {
            double excess;
            bool refused;
        } rows[] = {{0.001, false}, {0.0015, true}};
        for (const auto& row : rows) {
            // Moving the far end of the traverse to T1 − excess from the IP makes the available
            // length just that much too short. The drawn line is not touched, so the design has to
            // take its limit from m_traversePts.
            d.m_curve.m_traversePts[0] = ge::polar(ip, 180 * kDeg, T1 - row.excess);
            // Cleared by hand because the design above left it set; after the OK it tells about
            // this attempt alone.
            d.m_designed = false;
            const std::size_t mark = Mark();
            // The answer is queued only for a refusal. After an accepted design no message would
            // take it, and it would wait in the script for a later prompt.
            if (row.refused) Script(L"OK");
            d.OnOK();
            EXPECT_EQ(d.m_designed, !row.refused) << row.excess;
            // The curve kernel's tangents allow the same 0.001 past the line
            // and fail beyond it, so that is the message a longer one gets.
            EXPECT_EQ(Shown(L"半径值不合理，请修改半径!", mark), row.refused) << row.excess;
        }
    });
}

TEST_F(FiveUnitDlgTest, TheModeDecidesResultsAndDragButtons) {
    Run(DjdwdyFn, [&](TestFiveUnitDlg& d) {
        // Both arrays follow the order of the digits in the mode rows, so a control added here
        // needs a digit at the same place in every row.
        const int edits[] = {CFiveUnitCurveDlg::IDC_A1,  CFiveUnitCurveDlg::IDC_A2,
                             CFiveUnitCurveDlg::IDC_A3,  CFiveUnitCurveDlg::IDC_LS1,
                             CFiveUnitCurveDlg::IDC_LS2, CFiveUnitCurveDlg::IDC_LS3,
                             CFiveUnitCurveDlg::IDC_LY1, CFiveUnitCurveDlg::IDC_LY2,
                             CFiveUnitCurveDlg::IDC_R1,  CFiveUnitCurveDlg::IDC_R2};
        const int buttons[] = {CFiveUnitCurveDlg::IDC_A1_BUTTON,  CFiveUnitCurveDlg::IDC_A2_BUTTON,
                               CFiveUnitCurveDlg::IDC_A3_BUTTON,  CFiveUnitCurveDlg::IDC_LS1_BUTTON,
                               CFiveUnitCurveDlg::IDC_LS2_BUTTON, CFiveUnitCurveDlg::IDC_LS3_BUTTON,
                               CFiveUnitCurveDlg::IDC_LY1_BUTTON, CFiveUnitCurveDlg::IDC_LY2_BUTTON,
                               CFiveUnitCurveDlg::IDC_R1_BUTTON,  CFiveUnitCurveDlg::IDC_R2_BUTTON,
                               CFiveUnitCurveDlg::IDC_T1_BUTTON,  CFiveUnitCurveDlg::IDC_T2_BUTTON};
        // The first ten digits of shown are the inverse of readOnly: what can be typed can be
        // dragged. In "A+Ly1" the Ls and Ly2 edits are read-only, 0001110100, so the buttons are
        // 1110001011, followed by 11 because T1 and T2 can be dragged in every mode.
        const struct {
            int mode;
            const char* readOnly; // A1 A2 A3 Ls1 Ls2 Ls3 Ly1 Ly2 R1 R2
            const char* shown;    // the buttons of those, then T1 T2
        } rows[] = {
            {CFiveUnitCurveDlg::kAEqual, "0001111100", "111000001111"},
            {CFiveUnitCurveDlg::kALy1, "0001110100", "111000101111"},
            {CFiveUnitCurveDlg::kALy2, "0001111000", "111000011111"},
            {CFiveUnitCurveDlg::kLsEqual, "1110001100", "000111001111"},
            {CFiveUnitCurveDlg::kLsLy1, "1110000100", "000111101111"},
            {CFiveUnitCurveDlg::kLsLy2, "1110001000", "000111011111"},
        };
        for (const auto& row : rows) {
            Mode(d, row.mode);
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ((d.GetDlgItem(edits[i])->GetStyle() & ES_READONLY) != 0, row.readOnly[i] == '1')
                    << row.mode << " edit " << i;
            for (int i = 0; i < 12; ++i) {
                CWnd* button = d.GetDlgItem(buttons[i]);
                EXPECT_EQ(button->IsWindowVisible() != FALSE, row.shown[i] == '1')
                    << row.mode << " button " << i;
                EXPECT_EQ(button->IsWindowEnabled() != FALSE, row.shown[i] == '1')
                    << row.mode << " button " << i;
            }
        }
        // The mode text is compared without regard to case.
        d.m_calcMode = L"ls+LY2";
        EXPECT_EQ(d.CalcModeIndex(), CFiveUnitCurveDlg::kLsLy2);
    });
}

TEST_F(FiveUnitDlgTest, DragsDesignFirstAndRewriteWhatTheyChange) {
    Run(DjdwdyFn, [&](TestFiveUnitDlg& d) {
        // T1: mode 7 in every calculation mode, all ten texts rewritten.
        for (int mode = CFiveUnitCurveDlg::kAEqual; mode <= CFiveUnitCurveDlg::kLsLy2; ++mode) {
            // Every round starts from the default entries, since the drag before it rewrote all
            // ten texts. Designing in the equal mode first leaves 100, 56.25 and 112.5 in the Ls
            // texts, ready for the modes that take them as input.
            Enter(d, CFiveUnitCurveDlg::kAEqual);
            d.OnOK();
            Mode(d, mode);
            // The modes run in two groups of three, A then Ls, each in the order equal, Ly1, Ly2,
            // so the remainder by three tells which arc is an input. Entering the equal result of
            // 127.148 keeps the curve practically the same in all six modes.
            if (mode % 3 == 1) d.SetDlgItemText(CFiveUnitCurveDlg::IDC_LY1, L"127.148");
            if (mode % 3 == 2) d.SetDlgItemText(CFiveUnitCurveDlg::IDC_LY2, L"127.148");
            const CString before = d.m_A1;
            Script(L"J\n450\n");
            d.OnDragT1();
            ASSERT_FALSE(d.drags.empty());
            EXPECT_EQ(d.drags.back().type, 0);
            EXPECT_EQ(d.drags.back().mode, 7) << mode;
            EXPECT_EQ(d.drags.back().para, mode < 3 ? HhQx::Parameter : HhQx::Length) << mode;
            EXPECT_EQ(d.m_T1, L"450") << mode;
            EXPECT_NE(d.m_A1, before) << mode; // scaled with the curve
            ExpectTextsOfCurve(d, "T1");
            EXPECT_EQ(CurveEntities().size(), 5u);
        }

        // A2 in "A+Ly1": mode 9; A2 and the results, not A1, A3 or Ly1.
        Enter(d, CFiveUnitCurveDlg::kALy1);
        // The fourth decimal is a marker. A text written back from the curve is rounded to three
        // decimals and would read 200, so a surviving 200.0001 shows that the drag left the entry
        // alone.
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_A1, L"200.0001");
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_A3, L"150.0001");
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_LY1, L"100.0001");
        // At A2 = 120 the middle spiral is 14400·(1/200 − 1/400) = 36 long. Its turn falls from
        // 0.2109 to 0.135 rad, and since Ly1 is fixed the second arc takes up the difference and
        // grows to about 155.91.
        Script(L"J\n120\n");
        d.OnDragA2();
        EXPECT_EQ(d.drags.back().type, 7);
        EXPECT_EQ(d.drags.back().mode, 9);
        EXPECT_EQ(d.drags.back().value, 150);
        EXPECT_EQ(d.m_A2, L"120");
        EXPECT_EQ(d.m_A1, L"200.0001");
        EXPECT_EQ(d.m_A3, L"150.0001");
        EXPECT_EQ(d.m_Ly1, L"100.0001");
        HhQx::CQxData five(d.m_curve);
        ASSERT_TRUE(HhQx::Fill5UnitCurveSperialData(five));
        EXPECT_EQ(d.m_Ls2, CurveValueText(five.m_qxdyArr[2].L));
        EXPECT_EQ(d.m_Ly2, CurveValueText(five.m_qxdyArr[3].L));
        EXPECT_EQ(d.m_Ls1, CurveValueText(five.m_qxdyArr[0].L));

        // A design that fails runs no drag.
        const std::size_t drags = d.drags.size();
        // A radius of 0 is below the 0.001 limit, so the design that precedes the drag stops at
        // the radius check, and its message takes the scripted OK.
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R1, L"0");
        Script(L"OK");
        d.OnDragR1();
        EXPECT_EQ(d.drags.size(), drags);

        // The step: the list's value when "步长" is ticked, else 0.
        d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R1, L"400");
        for (bool ticked : {true, false}) {
            d.CheckDlgButton(CFiveUnitCurveDlg::IDC_STEP, ticked ? BST_CHECKED : BST_UNCHECKED);
            d.OnStepSwitch();
            EXPECT_EQ(d.GetDlgItem(CFiveUnitCurveDlg::IDC_STEP_LIST)->IsWindowEnabled() != FALSE, ticked);
            Script(L"\n"); // Enter ends the drag without a result
            d.OnDragR2();
            EXPECT_EQ(d.drags.back().type, 8);
            EXPECT_EQ(d.drags.back().step, ticked ? 0.001 : 0) << ticked;
        }
    });
}

TEST_F(FiveUnitDlgTest, ExitWithoutADesignErasesThePreview) {
    Run(DjdwdyFn,
        [&](TestFiveUnitDlg& d) { EXPECT_EQ(CurveEntities().size(), d.m_previewCurve.m_qxdyArr.GetSize()); });
    // The preview was the only curve in the drawing, so none is left. The first line still reaches
    // the IP, which shows that the preview did not cut it.
    EXPECT_EQ(CurveEntities().size(), 0u);
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(first, s, e));
    EXPECT_TRUE(Near(e, ip));
}

// The switchback on the same lines turns 270°: it leaves the first line
// westward and comes back up the second.
TEST_F(FiveUnitDlgTest, TheSwitchbackStartsBeyondItsIpAndChecksLeastTangents) {
    Run(WdyhtqxFn, [&](TestFiveUnitDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, L"五单元回头曲线设计");
        EXPECT_EQ(d.PictureId(), CFiveUnitCurveDlg::IDB_SWITCHBACK);
        EXPECT_EQ(d.m_curve.nQxType, 14);
        // The first tangent's far end 20 from the IP: the least T1.
        d.m_curve.m_traversePts[0] = ge::polar(ip, 180 * kDeg, 20);
        auto design = [&](const wchar_t* R1, const wchar_t* R2) {
            Mode(d, CFiveUnitCurveDlg::kLsEqual);
            d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R1, R1);
            d.SetDlgItemText(CFiveUnitCurveDlg::IDC_R2, R2);
            for (int id :
                 {+CFiveUnitCurveDlg::IDC_LS1, +CFiveUnitCurveDlg::IDC_LS2, +CFiveUnitCurveDlg::IDC_LS3})
                d.SetDlgItemText(id, L"30");
            d.OnOK();
        };
        // Both tangents positive, T1 7.236 short of 20: refused.
        std::size_t mark = Mark();
        Script(L"OK");
        design(L"60", L"40");
        EXPECT_FALSE(d.m_designed);
        EXPECT_TRUE(Shown(L"T1=7.236,Tmin1=20.000", mark));
        EXPECT_TRUE(Shown(L"切线1长度小于允许的最小长度,请减小R1,或减小Ls1,或增大R2,或增大Ls3!", mark));

        // T1 negative: no least tangent is tested; the curve starts at
        // IP + T1 along the first tangent's direction (west), east of the IP.
        mark = Mark();
        design(L"100", L"40");
        ASSERT_TRUE(d.m_designed);
        EXPECT_EQ(d.m_T1, L"-32");
        EXPECT_EQ(d.m_T2, L"72.194");
        EXPECT_TRUE(Near(d.m_curve.m_spt, At(1032, 0), 0.001));
        // The tangent lines after the join: the first tangent point moves
        // to the new start, the second line ends at the curve's end, and a
        // line joins the start to where the first tangent line was cut.
        const AcGePoint3d expected[4] = {At(1032, 0), At(0, 0), At(1000, 1000), At(1000, 72.194)};
        ASSERT_EQ(d.m_curve.m_traversePts.length(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(d.m_curve.m_traversePts[i], expected[i], 0.001)) << i;
        EXPECT_FALSE(first.isErased());
        EXPECT_FALSE(second.isErased());
        AcGePoint3d s, e;
        ASSERT_TRUE(Ends(second, s, e));
        EXPECT_TRUE(Near(s, ip));
        EXPECT_TRUE(Near(e, At(1000, 72.194), 0.001));
        bool joining = false;
        // The joining line is looked for among all lines by its ends, tried both ways round, so
        // the direction in which it was drawn does not matter.
        for (AcDbObjectId id : Lines()) {
            ASSERT_TRUE(Ends(id, s, e));
            joining = joining || (Near(s, At(1032, 0), 0.001) && Near(e, At(980, 0), 0.001)) ||
                      (Near(e, At(1032, 0), 0.001) && Near(s, At(980, 0), 0.001));
        }
        EXPECT_TRUE(joining);
    });
}

TEST_F(FiveUnitDlgTest, ParameterLabelsShowTheirHelpPages) {

    Run(DjdwdyFn, [&](TestFiveUnitDlg& d) {
        const struct {
            int label;
            const wchar_t* page;
        } labels[] = {{CFiveUnitCurveDlg::IDC_A3_LABEL, L"A.HTM"},
                      {CFiveUnitCurveDlg::IDC_LS2_LABEL, L"LS.HTML"},
                      {CFiveUnitCurveDlg::IDC_R1_LABEL, L"R.HTML"},
                      {CFiveUnitCurveDlg::IDC_LY2_LABEL, L"LEN.HTML"}};
        for (const auto& label : labels) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(label.label, STN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(label.label)->GetSafeHwnd()));
            ASSERT_NE(d.HelpWindow(), nullptr);
            // Only the page name is searched for, so the folder the help files lie in does not
            // matter.
            EXPECT_NE(std::wstring(d.HelpWindow()->View().GetLocationURL().GetString()).find(label.page),
                      std::wstring::npos)
                << label.label;
        }
    });
}

} // namespace
