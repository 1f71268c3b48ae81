// The short-named LISP functions of the older programs, on small drawings
// made by the tests.
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"

#include "drafting_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using draftingtest::LastGroupText;

// Runs the short-named functions as LISP source through Eval and checks three things: the printed
// form of the returned value, the text the call wrote, and the entities or variables it left
// behind. Drawing content comes from entmake or from the functions themselves, and Count and
// LastGroupText read it back. Printed is often called with its result dropped just before the call
// under test, so that earlier output does not mix with the message being compared. View tests ask
// KV::GetScreenLBRT for the current window rather than assuming one.
class ShortCmdsTest : public draftingtest::DraftingTest {
protected:
    // Builds the line through entmake, so that (entlast) finds it afterwards and a layer not yet
    // in the drawing appears with it. Whole numbers lose their decimal point under %.15g: an x2 of
    // 0.5 gives (11 0.5 0 0), a list mixing reals and integers.
    void Line(const wchar_t* layer, double x1, double y1, double z1, double x2, double y2, double z2) {
        wchar_t buf[300];
        swprintf(buf, 300,
                 L"(entmake '((0 . \"LINE\") (8 . \"%ls\") (10 %.15g %.15g %.15g) (11 %.15g %.15g %.15g)))",
                 layer, x1, y1, z1, x2, y2, z2);
        Eval(buf);
    }
};

TEST_F(ShortCmdsTest, PointHelpers) {
    // In the first row the distances are plan distances from (0,0): (3,4,7) counts as 5, its
    // height dropped from both the measure and the result. The string among the arguments is
    // skipped, and the pairs come back nearest first although the farther point was given first.
    struct {
        const wchar_t* expr;
        const wchar_t* value;
    } cases[] = {
        {L"(pt_d_px '(0.0 0.0) '(3.0 4.0 7.0) \"x\" '(1.0 0.0))",
         L"((1.0 (1.0 0.0 0.0)) (5.0 (3.0 4.0 0.0)))"},
        {L"(pt_d_px '(0.0 0.0) 5)", L"nil"},
        {L"(get1pt '(0.0 0.0 1.0) '(5.0 0.0 2.0) '(1.0 0.0))", L"(0.0 0.0 1.0)"},
        {L"(get1pt '(0.0 0.0 1.0) '(5.0 0.0 2.0) '(1.0 0.0) \"NeAr\")", L"(0.0 0.0 1.0)"},
        {L"(get1pt '(0.0 0.0 1.0) '(5.0 0.0 2.0) '(1.0 0.0) \"far\")", L"(5.0 0.0 2.0)"},
        // Equally near: the first; equally far: the second.
        {L"(get1pt '(-1.0 0.0) '(1.0 0.0) '(0.0 0.0))", L"(-1.0 0.0 0.0)"},
        {L"(get1pt '(-1.0 0.0) '(1.0 0.0) '(0.0 0.0) \"x\")", L"(1.0 0.0 0.0)"},
        {L"(getmid '(0.0 0.0 0.0) '(2.0 4.0 6.0))", L"(1.0 2.0 3.0)"},
        {L"(z_p 7.5 '(1.0 2.0))", L"(1.0 2.0 7.5)"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Eval(c.expr), c.value) << platform::WideToUtf8(c.expr);
}

TEST_F(ShortCmdsTest, RefusedArgumentsTellWhy) {
    // A null value means that only the message is compared for that row.
    struct {
        const wchar_t* expr;
        const wchar_t* printed;
        const wchar_t* value;
    } cases[] = {
        {L"(zm2pt)", L"\nError:zm2pt没有给定参数.", L"nil"},
        {L"(zm2pt '(0.0 0.0) 1)", L"\nError:zm2pt给定参数2不是POINT.", L"nil"},
        {L"(set3d 1.0 \"a\")", L"\nError:set3d给定的第二个参数error.", nullptr},
        {L"(getlbg 1)", L"\nError:getlbg参数1(ent name).", L"nil"},
        {L"(pan2v \"a\")", L"\nError:panptv给定参数不是POINT.", L"nil"},
        {L"(linecd)", L"\nError:linecd没输入参数.", L"T"},
        {L"(appft (entlast))", L"\nError:appft参数2(string).", L"nil"},
        {L"(pt_d_px 1)", L"\nError:pt_d_px 输入参数1(point).", L"nil"},
        {L"(mkins \"L\" \"B\")", L"\nError:mkins 参数3(point).", L"nil"},
        {L"(mkins \"L\" \"NOSUCH\" '(0.0 0.0))", L"\nError:mkins error.", L"nil"},
        {L"(pxft)", L"\n 请使用新版本的 KV_IsLinesPX 函数\n\nError:pxft没输入参数.", L"nil"},
        {L"(mklinx \"L\" '(0.0 0.0) '(1.0 0.0))", L"\nError:mklinx 没装入HIDDEN线型.", L"nil"},
        {L"(sm)", L"\nError:Unload dialog SM.", nullptr},
        {L"(get1pt '(0.0 0.0) '(1.0 0.0))", L"\nError:get1pt给定第三个参数不是POINT.", L"nil"},
        {L"(getlay 5)", L"\ngetlay(string)", L"nil"},
        {L"(getmid '(0.0 0.0))", L"\nError:getmid没有给定第二点.", L"nil"},
        {L"(z_p \"a\" '(0.0 0.0))", L"\nError:z_p给定第一个参数不是real.", L"nil"},
        {L"(del_ln \"*\" \"x\")", L"\nError:del_ln没输入参数.", nullptr},
    };
    // Gives (entlast) an entity, so that the appft row is refused for its missing second argument
    // and not for its first. The line is only 0.5 long, which leaves something short for the
    // del_ln row to erase if it were not refused.
    Line(L"0", 0, 0, 0, 0.5, 0, 0);
    for (auto& c : cases) {
        // Drops what earlier rows printed, since the comparison below is with the whole text and
        // not a part of it.
        Printed();
        std::wstring value = Eval(c.expr);
        if (c.value) {
            EXPECT_EQ(value, c.value) << platform::WideToUtf8(c.expr);
        }
        EXPECT_EQ(Printed(), c.printed) << platform::WideToUtf8(c.expr);
    }
    // The refused del_ln deleted nothing.
    EXPECT_EQ(Count(L"LINE"), L"1");
}

TEST_F(ShortCmdsTest, ZoomAndPanOnlyWhenOutsideTheView) {
    double ll[3], ur[3];
    KV::GetScreenLBRT(ll, ur);
    const double cx = (ll[0] + ur[0]) / 2, cy = (ll[1] + ur[1]) / 2;
    wchar_t inside[200];
    // The second point is the lower left corner itself: a point on the edge of the view still
    // counts as inside, so nothing is zoomed and the answer is nil.
    swprintf(inside, 200, L"(zm2pt '(%.15g %.15g) '(%.15g %.15g))", cx, cy, ll[0], ll[1]);
    EXPECT_EQ(Eval(inside), L"nil");
    KV::GetScreenLBRT(ll, ur);
    EXPECT_NEAR((ll[0] + ur[0]) / 2, cx, 1e-9);

    // Ten view widths from x = 0: for a view from 0 to 100 the two points would lie at x = 1000
    // and 1020.
    const double far = 10 * (ur[0] - ll[0]);
    Eval(L"(setvar \"CMDECHO\" 1)");
    wchar_t outside[200];
    swprintf(outside, 200, L"(zm2pt '(%.15g 0.0) '(%.15g 10.0))", far, far + 20);
    EXPECT_EQ(Eval(outside), L"T");
    // The exact comparison with far below is sound because the list holds an unchanged copy of it.
    for (double x : {far, far + 20}) {
        double p[3] = {x, x == far ? 0.0 : 10.0, 0};
        EXPECT_TRUE(KV::IsPtInView(p)) << x;
    }
    // The user's variables come back after the bracket.
    EXPECT_EQ(Eval(L"(getvar \"CMDECHO\")"), L"1");

    wchar_t pan[200];
    // The point lies on the other side of the drawing from the two just zoomed to, so a pan is
    // needed.
    swprintf(pan, 200, L"(pan2v '(%.15g 500.0))", -far);
    EXPECT_EQ(Eval(pan), L"T");
    double p[3] = {-far, 500, 0};
    EXPECT_TRUE(KV::IsPtInView(p));
    // The same call again finds the point in view and reports nil, with no second pan.
    EXPECT_EQ(Eval(pan), L"nil");
}

TEST_F(ShortCmdsTest, ElevationLinesAndLayers) {
    // The elevation read back is 9.0 and not 10: with a thickness of 2 the body runs from 9 to 11,
    // so the given height lies at its middle.
    Eval(L"(set3d 10 2)");
    EXPECT_EQ(Eval(L"(getvar \"ELEVATION\")"), L"9.0");
    EXPECT_EQ(Eval(L"(getvar \"THICKNESS\")"), L"2.0");

    Line(L"ROAD1", 0, 0, 5, 10, 0, 7);
    Eval(L"(setq l (entlast))");
    // getlbg gives the height of the end nearer in plan. For (1,1,100) that is the start, height
    // 5; measured in space the other end would be nearer, about 93.4 against 95.0. The line is 10
    // long in plan and about 10.2 in space, and linecd accepts 10 but not 10.5.
    struct {
        const wchar_t* expr;
        const wchar_t* value;
    } cases[] = {
        {L"(getlbg l '(9.0 1.0))", L"7.0"}, {L"(getlbg l '(1.0 1.0 100.0))", L"5.0"},
        {L"(linecd l 10)", L"T"},           {L"(linecd l 10.5)", L"nil"},
        {L"(pxft l l 0.001)", L"T"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Eval(c.expr), c.value) << platform::WideToUtf8(c.expr);
    Eval(L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))");
    EXPECT_EQ(Eval(L"(getlbg (entlast) '(0.0 0.0))"), L"0.0");
    Printed();
    EXPECT_EQ(Eval(L"(pxft l (entlast) 0.001)"), L"nil");
    EXPECT_EQ(Printed(), L"\nError:pxft Entities MUST BE Line.!");

    // Layers by upper-cased pattern, in table order.
    Eval(L"(kv_entmakepoint \"Road2\" '(0.0 0.0))");
    // Only the pattern is upper-cased, to ROAD*. The layer name is compared as spelled, so "Road2"
    // does not match.
    EXPECT_EQ(Eval(L"(getlay \"road*\")"), L"(\"ROAD1\")");
    EXPECT_EQ(Eval(L"(getlay \"zz*\")"), L"nil");
    EXPECT_EQ(Eval(L"(getlay)"), L"(\"0\" \"ROAD1\" \"Road2\")");
}

TEST_F(ShortCmdsTest, DeletingShortLines) {
    Line(L"A", 0, 0, 0, 1, 0, 9); // 1.0 long in plan
    Line(L"A", 0, 0, 0, 3, 0, 0);
    Line(L"B", 0, 0, 0, 0.5, 0, 0);
    Line(L"B", 0, 0, 0, 2, 0, 0);
    // The limit is inclusive: on layer B both the 0.5 line and the one exactly 2 long go, while
    // the short line on A stays.
    Eval(L"(del_ln \"B\" 2)");
    EXPECT_EQ(Count(L"LINE"), L"2");
    Eval(L"(del_ln)");
    EXPECT_EQ(Count(L"LINE"), L"1");
    EXPECT_EQ(Eval(L"(cdr (assoc 11 (entget (ssname (ssget \"X\" '((0 . \"LINE\"))) 0))))"),
              L"(3.0 0.0 0.0)");
}

TEST_F(ShortCmdsTest, InsertsAndHiddenLines) {
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"KM");
        AcDbObjectId id;
        // Once added, the record belongs to the database and is closed, not deleted; the same
        // holds for the line appended to it. Everything must be closed before mkins needs the
        // block.
        ASSERT_EQ(table->add(id, block), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        ASSERT_EQ(block->appendAcDbEntity(line), Acad::eOk);
        line->close();
        block->close();
        table->close();
    }
    // The point has no z and is inserted at height 0. The optional fourth argument is stored as
    // extended data: group 1001 holds the application name, 1000 the string.
    Eval(L"(mkins \"INS\" \"KM\" '(5.0 6.0) \"K1+200\")");
    EXPECT_EQ(LastGroupText(0), L"INSERT");
    EXPECT_EQ(LastGroupText(2), L"KM");
    EXPECT_EQ(LastGroupText(8), L"INS");
    EXPECT_EQ(LastGroupText(10), L"5,6,0");
    EXPECT_EQ(LastGroupText(1001, L"TFGXPJ"), L"TFGXPJ");
    EXPECT_EQ(LastGroupText(1000, L"TFGXPJ"), L"K1+200");
    EXPECT_EQ(Eval(L"(appft (entlast) \"TFGXPJ\")"), L"T");
    EXPECT_EQ(Eval(L"(appft (entlast) \"OTHER\")"), L"nil");
    Eval(L"(mkins \"INS\" \"KM\" '(0.0 0.0))");
    EXPECT_EQ(LastGroupText(10), L"0,0,0");
    EXPECT_EQ(LastGroupText(1001, L"TFGXPJ"), L"");

    // mklinx refuses to draw while HIDDEN is not loaded. The two empty answers accept the offered
    // linetype file and end the command.
    Eval(L"(command \"LINETYPE\" \"L\" \"HIDDEN\" \"\" \"\")");
    Printed();
    // Three points give two segments. The string "end" stops the list, so (5,5) is not reached and
    // the last line ends at (1,1).
    Eval(L"(mklinx 1 \"H\" '(0.0 0.0) '(1.0 0.0) '(1.0 1.0) \"end\" '(5.0 5.0))");
    EXPECT_EQ(Printed(), L"");
    EXPECT_EQ(Count(L"LINE"), L"2");
    EXPECT_EQ(LastGroupText(6), L"HIDDEN");
    EXPECT_EQ(LastGroupText(8), L"H");
    EXPECT_EQ(LastGroupText(11), L"1,1,0");
}

TEST_F(ShortCmdsTest, SmallQueriesAndSignals) {
    double ll[3], ur[3];
    KV::GetScreenLBRT(ll, ur);
    Eval(L"(setvar \"PICKBOX\" 0)");
    // A pick box of 0 is replaced by 3: in a view 100 high the result is 100 / 200 * 3 = 1.5, and
    // with the pick box at 5 it is 2.5.
    EXPECT_NEAR(std::stod(Eval(L"(get_dd)")), std::fabs(ur[1] - ll[1]) / 200 * 3, 1e-9);
    Eval(L"(setvar \"PICKBOX\" 5)");
    EXPECT_NEAR(std::stod(Eval(L"(get_dd)")), std::fabs(ur[1] - ll[1]) / 200 * 5, 1e-9);

    EXPECT_EQ(Eval(L"(beep)"), L"nil");
    EXPECT_EQ(Eval(L"(kvhtmlhelp)"), L"nil");
    // With dcl_id set to a number that no load_dialog returned here, sm gets past its check for an
    // unloaded dialog and fails at showing it, hence a different message from the one for an unset
    // dcl_id.
    Eval(L"(setq dcl_id 3)");
    Printed();
    Eval(L"(sm)");
    EXPECT_EQ(Printed(), L"\nError:Cannot display dialog SM.");
}

// sm shows the dialog "sm" of the dialog file whose id dcl_id holds; the
// script answers it with the dialog steps.
TEST_F(ShortCmdsTest, SmShowsTheDialogOfTheLoadedFile) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load_dialog reads it.
    std::ofstream(Native(L"T:\\sm.dcl")) << "sm : dialog { label = \"SM\";\n"
                                           "  : edit_box { key = \"w\"; action = \"(setq w $value)\"; }\n"
                                           "  ok_cancel; }\n";
    Eval(L"(setq dcl_id (load_dialog \"T:\\\\sm.dcl\"))");
    // The answers are queued before (sm) runs, because the call does not return until the dialog
    // is closed.
    platform::Interaction::Instance().Push(L"set w 3.5");
    platform::Interaction::Instance().Push(L"ok");
    Printed();
    Eval(L"(sm)");
    EXPECT_EQ(Printed(), L"");
    // $value is a string, so w prints with its quotes.
    EXPECT_EQ(Eval(L"w"), L"\"3.5\"");
}

} // namespace

