// The view, text, block and picking queries of the LISP library, on small
// drawings made by the tests and with scripted picks.
#include "drafting/cadvar.h"
#include "drafting/settings.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"

#include "drafting_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <vector>

namespace {

// Each test evaluates LISP source through Eval and compares the result with the C++ function
// behind it, or with fixed values and messages. Picks, keywords and cancels are queued with Push
// before the evaluation that uses them, so the number and order of steps must match what the call
// asks for. Printed hands over the text shown since it was last read, so tests also call it just
// to discard earlier output before an exact comparison. LISP variables set by one Eval, such as an
// entity name, are used by later ones in the same test.
class ViewQueryTest : public draftingtest::DraftingTest {
protected:
    // Turns a double into text that can be pasted into a LISP expression. With 15 significant
    // digits the last bits may be lost, so values that made this trip are compared with a
    // tolerance where they are measured.
    static std::wstring Num(double v) {
        wchar_t buf[64];
        swprintf(buf, 64, L"%.15g", v);
        return buf;
    }
    // The number printed by LISP for `expr`.
    double Number(const std::wstring& expr) { return std::stod(Eval(expr)); }
    void Push(const wchar_t* step) { platform::Interaction::Instance().Push(step); }
};

TEST_F(ViewQueryTest, ViewCornersAndPointsInTheView) {
    double ll[3], ur[3];
    // The C++ call fills the lower left corner first, while the LISP list has the upper right
    // first, so the checks below cross the two over.
    KV::GetScreenLBRT(ll, ur);
    // The upper right corner comes first.
    EXPECT_NEAR(Number(L"(car (car (kv_getscreenlbrt)))"), ur[0], 1e-9);
    EXPECT_NEAR(Number(L"(cadr (car (kv_getscreenlbrt)))"), ur[1], 1e-9);
    EXPECT_NEAR(Number(L"(car (cadr (kv_getscreenlbrt)))"), ll[0], 1e-9);
    EXPECT_NEAR(Number(L"(cadr (cadr (kv_getscreenlbrt)))"), ll[1], 1e-9);
    // A corner has two items, x and y, with no z.
    EXPECT_EQ(Eval(L"(length (car (kv_getscreenlbrt)))"), L"2");
    EXPECT_NEAR(Number(L"(kv_getpickboxwidth)"), KV::GetPickBoxWidth(), 1e-12);

    // The first point takes x from the upper right and y from the lower left corner, which is the
    // lower right corner of the view and counts as inside. The second lies one unit past the right
    // edge. A missing or wrong argument prints an error but still gives T, so callers can't tell
    // it from a visible point by the value alone.
    struct {
        std::wstring expr;
        const wchar_t* value;
        const wchar_t* printed;
    } cases[] = {
        {L"(kv_isptinview '(" + Num(ur[0]) + L" " + Num(ll[1]) + L"))", L"T", L""}, // on the edge
        {L"(kv_isptinview '(" + Num(ur[0] + 1) + L" 0.0 0.0))", L"nil", L""},
        {L"(kv_isptinview)", L"T", L"\nError:panptv没有给定参数."},
        {L"(kv_isptinview \"a\")", L"T", L"\nError:panptv给定参数不是POINT."},
    };
    for (auto& c : cases) {
        Printed();
        EXPECT_EQ(Eval(c.expr), c.value) << platform::WideToUtf8(c.expr);
        EXPECT_EQ(Printed(), c.printed) << platform::WideToUtf8(c.expr);
    }
}

TEST_F(ViewQueryTest, ReferenceAndPlacementPoints) {
    Push(L"1,2");
    // Relative to the reference point 1,2 picked first, @3,4 gives 1+3 and 2+4, the expected (4.0
    // 6.0 0.0).
    Push(L"@3,4");
    EXPECT_EQ(Eval(L"(kv_getckddw)"), L"(4.0 6.0 0.0)");
    EXPECT_NE(Printed().find(L"\n可输入@x,y 或 @r<angle精确定位."), std::wstring::npos);
    // One step is enough here: cancelling at the first prompt ends the call with nil.
    Push(L"<Esc>");
    EXPECT_EQ(Eval(L"(kv_getckddw)"), L"nil");
}

TEST_F(ViewQueryTest, PickingOneEntityOfAType) {
    const double w = KV::GetPickBoxWidth();
    Eval(L"(entmake '((0 . \"CIRCLE\") (8 . \"C\") (10 0.0 0.0 0.0) (40 . 10.0)))");
    Eval(L"(setq c (entlast))");
    // A line a little off the circle, within the window around a pick on
    // the circle's left.
    const std::wstring x = Num(-10 - 0.3 * w);
    // The line passes 0.3 of a pick box width left of the circle's leftmost point, so a pick at
    // -10,0 has both entities in reach and only the type filter decides between them. A pick at
    // 10,0 is about 20 units away from the line and reaches the circle alone.
    Eval(L"(entmake '((0 . \"LINE\") (8 . \"L\") (10 " + x + L" -50.0 0.0) (11 " + x + L" 50.0 0.0)))");
    Eval(L"(setq l (entlast))");

    // Type names match in either case. When the pick finds nothing that passes the type, layer and
    // application filters, the value is the string "RETURN", whereas Esc gives nil. The circle is
    // on layer C and has no extended data, so filters for layer L or application ROAD reject it.
    struct {
        const wchar_t* expr;
        const wchar_t* step;
        const wchar_t* value;
    } cases[] = {
        {L"(eq (car (kv_selsingleent \"\\n选择:\" \"circle\" nil nil)) c)", L"10,0", L"T"},
        {L"(eq (car (kv_selsingleent \"\\n选择:\" \"LINE\" \"*\" nil)) l)", L"-10,0", L"T"},
        {L"(kv_selsingleent \"\\n选择:\" \"LINE\" \"*\" nil)", L"10,0", L"\"RETURN\""},
        {L"(kv_selsingleent \"\\n选择:\" \"CIRCLE\" \"L\" nil)", L"10,0", L"\"RETURN\""},
        {L"(kv_selsingleent \"\\n选择:\" \"CIRCLE\" \"*\" \"ROAD\")", L"10,0", L"\"RETURN\""},
        {L"(kv_selsingleent \"\\n选择:\" \"*\" \"*\" nil \"Exit Undo\")", L"Undo", L"\"Undo\""},
        {L"(kv_selsingleent \"\\n选择:\" \"*\" \"*\" nil)", L"<Esc>", L"nil"},
    };
    for (auto& c : cases) {
        Push(c.step);
        EXPECT_EQ(Eval(c.expr), c.value) << platform::WideToUtf8(c.expr);
    }
    // The pick point comes back with the entity.
    Push(L"10,0");
    EXPECT_EQ(Eval(L"(cadr (kv_selsingleent \"\\n选择:\" \"CIRCLE\" \"C\" nil))"), L"(10.0 0.0 0.0)");
    // PICKBOX is the user's again.
    Eval(L"(setvar \"PICKBOX\" 4)");
    // This pick finds no line, so PICKBOX is checked after an unsuccessful selection, where an
    // early exit could skip restoring it.
    Push(L"10,0");
    Eval(L"(kv_selsingleent \"\\n选择:\" \"LINE\" \"*\" nil)");
    EXPECT_EQ(Eval(L"(getvar \"PICKBOX\")"), L"4");
    Printed();
    // No step is queued for these two calls, because wrong arguments must end them before any
    // prompt.
    EXPECT_EQ(Eval(L"(kv_selsingleent 5 \"*\" \"*\" nil)"), L"nil");
    EXPECT_EQ(Printed(), L"\nError:mentsel参数1(string).");
    EXPECT_EQ(Eval(L"(kv_selsingleent)"), L"nil");
    EXPECT_EQ(Printed(), L"\nError:mentsel没输入参数.");
}

TEST_F(ViewQueryTest, PickingByApplication) {
    // The application name must be registered before an entity can carry extended data under it.
    ASSERT_TRUE(acdbRegApp(L"ROAD"));
    double c0[3] = {0, 0, 0};
    // The -3 item opens the extended data, 1001 names its application and 1000 is one string of
    // it; the final 0 ends the argument list.
    resbuf* list = acutBuildList(0, L"CIRCLE", 10, c0, 40, 10.0, -3, 1001, L"ROAD", 1000, L"x", 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM);
    // Making the entity doesn't take over the list, so the caller frees it.
    acutRelRb(list);
    Eval(L"(setq c (entlast))");
    Push(L"10,0");
    EXPECT_EQ(Eval(L"(eq (car (kv_selsingleent \"\\n选择:\" \"*\" \"*\" \"road\")) c)"), L"T");
}

TEST_F(ViewQueryTest, TextRectanglesAndWidths) {
    Eval(L"(entmake '((0 . \"TEXT\") (10 1.0 2.0 0.0) (40 . 2.0) (1 . \"ABCD\") (50 . 0.0)))");
    Eval(L"(setq t1 (entlast))");
    Eval(L"(setq r (kv_gettextrect t1 0.5 0.25))");
    EXPECT_EQ(Eval(L"(length r)"), L"5");
    double base[5][3];
    // Reads the five points of r in the order insertion point, lower right, upper right, upper
    // left, middle. The level and upright edges checked below hold because the text was made with
    // rotation 0.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k)
            base[i][k] = Number(L"(nth " + std::to_wstring(k) + L" (nth " + std::to_wstring(i) + L" r))");
    // Lower right is right of the insertion point, upper right above it,
    // the middle halfway along the diagonal.
    EXPECT_NEAR(base[1][1], base[0][1], 1e-9);
    EXPECT_NEAR(base[2][0], base[1][0], 1e-9);
    EXPECT_GT(base[1][0], base[0][0]);
    EXPECT_GT(base[2][1], base[1][1]);
    EXPECT_NEAR(base[4][0], (base[0][0] + base[2][0]) / 2, 1e-9);
    EXPECT_NEAR(base[4][1], (base[0][1] + base[2][1]) / 2, 1e-9);

    const std::wstring usage = L"\n\n 功能：求文本实体的包容矩形\n       可以在宽和高方向上扩展\n"
                               L" 用法：GetTextRect 实体名 宽方向扩展 高方向上扩展\n"
                               L" 返回：(插入点 右下点 右上点 左上点 中点)\n";
    // Made after the text, so (entlast) in the last case names a circle while t1 still holds the
    // text.
    Eval(L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))");
    struct {
        const wchar_t* expr;
        std::wstring printed;
    } cases[] = {
        {L"(kv_gettextrect)", usage},
        {L"(kv_gettextrect 1)", L" [GetTextRect] 参数错!\n 第一个参数应为实体名\n" + usage},
        {L"(kv_gettextrect t1 \"a\")", L" [GetTextRect] 参数错！\n 宽度方向上扩展量应为数字！\n" + usage},
        {L"(kv_gettextrect t1 1 \"a\")", L" [GetTextRect] 参数错！\n 高度方向上扩展量应为数字！\n" + usage},
        {L"(kv_gettextrect (entlast))", L" [GetTextRect] 参数错！\n 可能所给的实体不是文本！\n" + usage},
    };
    for (auto& c : cases) {
        Printed();
        EXPECT_EQ(Eval(c.expr), L"nil") << platform::WideToUtf8(c.expr);
        EXPECT_EQ(Printed(), c.printed) << platform::WideToUtf8(c.expr);
    }

    // Sets the height that a nil or omitted height argument falls back to, which is why the
    // expected width is computed with 3.0.
    Eval(L"(setvar \"TEXTSIZE\" 3.0)");
    double w = 0;
    ASSERT_TRUE(KV::GetTextWidth(L"ABCD", 3.0, w, 0.8));
    EXPECT_NEAR(Number(L"(kv_gettextwidth \"ABCD\" nil 0.8)"), w, 1e-9);
    EXPECT_NEAR(Number(L"(kv_gettextwidth \"ABCD\")"), Number(L"(kv_gettextwidth \"ABCD\" 3.0 -1)"), 1e-9);
    ASSERT_TRUE(KV::GetTextWidth(L"ABCD", 2.5, w, -1.0));
    EXPECT_NEAR(Number(L"(kv_gettextwidth \"ABCD\" 2.5 -1)"), w, 1e-9);
    Printed();
    Eval(L"(kv_gettextwidth 5)");
    std::wstring shown = Printed();
    // A search backwards limited to position 0 succeeds only when the text starts with the given
    // words.
    EXPECT_EQ(shown.rfind(L"\n KV_GetTextWidthHigh", 0), 0u);
    EXPECT_NE(shown.find(L"采用本软件的宽度比例因子"), std::wstring::npos);
}

TEST_F(ViewQueryTest, RectanglesOfBlockLikeEntitiesAndBounds) {
    Eval(L"(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 2.0) (1 . \"AB\") (50 . 0.0)))");
    Eval(L"(setq t1 (entlast))");
    Eval(L"(setq r (kv_getbentityrect t1 nil 1.0 2.0))");
    EXPECT_EQ(Eval(L"(length r)"), L"4");
    EXPECT_EQ(Eval(L"(length (car r))"), L"2"); // 2D points
    // The y expansion moves the rectangle up (the x one is handed on too);
    // T or nil changes nothing.
    Eval(L"(setq p (kv_getbentityrect t1 T))");
    EXPECT_NEAR(Number(L"(- (car (car r)) (car (car p)))"), 0.0, 1e-9);
    EXPECT_NEAR(Number(L"(- (cadr (car r)) (cadr (car p)))"), 2.0, 1e-9);
    EXPECT_EQ(Eval(L"(equal p (kv_getbentityrect t1 nil))"), L"T");

    Eval(L"(entmake '((0 . \"CIRCLE\") (10 10.0 0.0 0.0) (40 . 1.0)))");
    Eval(L"(setq c (entlast))");
    EXPECT_EQ(Eval(L"(kv_getbentityrect c nil)"), L"nil");
    Printed();
    Eval(L"(kv_getbentityrect t1)");
    EXPECT_EQ(Printed().rfind(L"\n KV_GetBEntityRect 参数错\n KV_GetBEntityRect  (该函数没有系统测试)", 0),
              0u);
    Eval(L"(kv_getbentityrect)");
    EXPECT_EQ(Printed().rfind(L"\n KV_GetBEntityRect  (该函数没有系统测试)", 0), 0u);

    // A circle of radius 1 about 10,0 spans 9 to 11 in x and -1 to 1 in y. An entity name, a
    // selection set and a list all give that box, and naming the entity twice doesn't change it.
    struct {
        const wchar_t* expr;
        const wchar_t* value;
    } cases[] = {
        {L"(kv_getssrect c)", L"((9.0 -1.0 0.0) (11.0 1.0 0.0))"},
        {L"(kv_getssrect (ssget \"X\" '((0 . \"CIRCLE\"))))", L"((9.0 -1.0 0.0) (11.0 1.0 0.0))"},
        {L"(kv_getssrect (list c c))", L"((9.0 -1.0 0.0) (11.0 1.0 0.0))"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Eval(c.expr), c.value) << platform::WideToUtf8(c.expr);
    // With the text at the origin added, the left side of the common box moves from 9 to below 1.
    EXPECT_EQ(Eval(L"(< (car (car (kv_getssrect (list t1 c)))) 1.0)"), L"T");
    for (const wchar_t* bad : {L"(kv_getssrect)", L"(kv_getssrect c c)", L"(kv_getssrect '(1 2 3 4))"}) {
        Printed();
        EXPECT_EQ(Eval(bad), L"nil") << platform::WideToUtf8(bad);
        EXPECT_EQ(Printed(), L"参数传递错误!\n用法:(kv_GetSSRect 实体名或选择集名或实体名表)")
            << platform::WideToUtf8(bad);
    }
}

// A reference at `at` of the block PLATE (a 10 x 4 diagonal from 0,0).
AcDbObjectId AddPlate(AcDbDatabase* db, const AcGePoint3d& at) {
    AcDbBlockTable* table = nullptr;
    // EXPECT is used throughout because an ASSERT can't be placed in a function that returns a
    // value.
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId blockId;
    // The block is defined on the first call only; later calls find its id and just add a
    // reference.
    if (table->getAt(L"PLATE", blockId) != Acad::eOk) {
        auto* record = new AcDbBlockTableRecord();
        record->setName(L"PLATE");
        EXPECT_EQ(table->add(blockId, record), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0));
        // The record is already in the table when the line is appended. From then on the database
        // owns the line, so it is closed and not deleted.
        record->appendAcDbEntity(line);
        line->close();
        record->close();
    }
    table->close();
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* ref = new AcDbBlockReference(at, blockId);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ref->close();
    ms->close();
    return id;
}

TEST_F(ViewQueryTest, DraggingAReferenceAndListingBlocks) {
    Printed();
    Eval(L"(kv_blockinfo)");
    EXPECT_EQ(Printed(), L"\n 当前数据库图块信息\n ======================\n *没有图块");

    const AcDbObjectId id = AddPlate(Db(), AcGePoint3d(5, 5, 0));
    Eval(L"(setq b (entlast))");
    // The order of the rows matters: the first pick moves the reference from 5,5 to 40,20, and the
    // keyword and cancel rows then check that it is still there and not at 31,7, where the cursor
    // was dragged.
    struct {
        const char* what;
        std::vector<const wchar_t*> script;
        const wchar_t* value;
    } rows[] = {
        {"picked", {L"drag 31,7", L"40,20"}, L"(40.0 20.0 0.0)"},
        {"keyword", {L"drag 31,7", L"B"}, L"\"B\""},
        {"cancelled", {L"drag 31,7", L"<esc>"}, L"nil"},
    };
    for (const auto& row : rows) {
        for (const wchar_t* step : row.script)
            Push(step);
        EXPECT_EQ(Eval(L"(KV_drag_key b \"放到哪里\" \"A B\")"), row.value) << row.what;
        EXPECT_NE(Printed().find(L"\n 放到哪里"), std::wstring::npos) << row.what;
        // The user's reference stays, where it was picked to.
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk) << row.what;
        EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(40, 20, 0), AcGeTol())) << row.what;
        // Must be closed before the next row drags the same reference.
        ref->close();
    }
    EXPECT_EQ(Eval(L"(KV_drag_key b)"), L"nil");
    EXPECT_EQ(Printed(), L"\n 参数类型不对");

    Eval(L"(kv_blockinfo)");
    std::wstring shown = Printed();
    EXPECT_NE(shown.find(L"\n  *0     PLATE   "), std::wstring::npos) << platform::WideToUtf8(shown);
    EXPECT_NE(shown.find(L"是     否     ***见注意"), std::wstring::npos) << platform::WideToUtf8(shown);
    EXPECT_NE(shown.find(L"\n *** 用带[任意参数]的方式可以显示出块的包容矩形\n"), std::wstring::npos);
    Eval(L"(kv_blockinfo T)");
    shown = Printed();
    // The block's line runs from 0,0 to 10,4, so with the reference at 40,20 the rectangle is
    // 40,20 to 50,24.
    EXPECT_NE(shown.find(L" @------------------------------->(40.000,20.000,0.000)-(50.000,24.000,0.000)"),
              std::wstring::npos)
        << platform::WideToUtf8(shown);
}

} // namespace
