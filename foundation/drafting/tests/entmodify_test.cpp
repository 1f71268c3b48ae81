// Polylines, block headers, extended data removal, boundaries, lines broken
// behind texts and measured splines and polylines, through the LISP library.
#include "drafting/entcreate.h"
#include "drafting/oentity.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"

#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"

#include "drafting_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using draftingtest::LastGroupText;

// Drives the LISP functions through expression strings, then checks the drawing, the returned text
// and the printed messages.
class EntModifyTest : public draftingtest::DraftingTest {
protected:
    // Draws a square as four separate lines, not as one polyline. The corner list repeats its
    // first point, so line i runs from corner i to corner i + 1 and the last one closes the shape.
    // Square(100, 0, 4) starts with (100,0) to (104,0) and ends with (100,4) to (100,0).
    void Square(double x0, double y0, double size) {
        const double x1 = x0 + size, y1 = y0 + size;
        double pts[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        for (int i = 0; i < 4; ++i) {
            wchar_t buf[200];
            swprintf(buf, 200, L"(entmake '((0 . \"LINE\") (10 %g %g 0.0) (11 %g %g 0.0)))", pts[i][0],
                     pts[i][1], pts[i + 1][0], pts[i + 1][1]);
            Eval(buf);
        }
    }
};

TEST_F(EntModifyTest, PolylinesFromPointRuns) {
    // The two variables supply what the call itself does not pass: 0.5 comes back as the width of
    // the vertex and 2.0 as the thickness of the polyline.
    Eval(L"(setvar \"PLINEWID\" 0.5)");
    Eval(L"(setvar \"THICKNESS\" 2.0)");
    // The leading 7 is passed over and the first string is taken as the layer. The points after it
    // form one run, which the string "end" stops, so three vertices result and (50,50) is not
    // used.
    Eval(L"(kv_entmakepline 7 \"PL\" '(0.0 0.0) '(10.0 0.0 1.0) '(10.0 5.0) \"end\" '(50.0 50.0))");
    {
        OEntity holder;
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        ASSERT_TRUE(holder.OpenByName(last, AcDb::kForRead));
        auto* pl = AcDb2dPolyline::cast(holder.GetObject());
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(CString(pl->layer()), CString(L"PL"));
        EXPECT_DOUBLE_EQ(pl->thickness(), 2.0);
        ASSERT_EQ(pl->vertexIds().length(), 3);
        OEntity vertex(pl->vertexIds()[2], AcDb::kForRead);
        auto* v = AcDb2dVertex::cast(vertex.GetObject());
        ASSERT_NE(v, nullptr);
        EXPECT_DOUBLE_EQ(v->startWidth(), 0.5);
        EXPECT_DOUBLE_EQ(v->endWidth(), 0.5);
        AcGePoint3d end;
        ASSERT_EQ(pl->getEndPoint(end), Acad::eOk);
        EXPECT_TRUE(end.isEqualTo(AcGePoint3d(10, 5, 0), AcGeTol()));
        EXPECT_FALSE(pl->isClosed());
    }

    // Each row leaves out or spoils one argument, and each fault has its own message.
    struct {
        const wchar_t* expr;
        const wchar_t* printed;
    } refused[] = {
        {L"(kv_entmakepline)", L"\nError:mkpl(kv_EntMakePLine) 没输入参数."},
        {L"(kv_entmakepline '(0.0 0.0))", L"\nError:mkpl 没输入lay参数."},
        {L"(kv_entmakepline \"PL\" 5)", L"\nError:mkpl 没输入ptb参数."},
        {L"(kv_mktop)", L"\nError:mktop 没输入参数."},
        {L"(kv_mktop 5 '(0.0 0.0))", L"\nError:mktop 输入参数错(lay)."},
        {L"(kv_mktop \"B\" 5)", L"\nError:mktop 输入参数错(point)."},
    };
    for (auto& c : refused) {
        // Reading the printed text also empties it, so the comparison below sees this call's
        // message alone.
        Printed();
        EXPECT_EQ(Eval(c.expr), L"nil") << platform::WideToUtf8(c.expr);
        EXPECT_EQ(Printed(), c.printed) << platform::WideToUtf8(c.expr);
    }
    // A refused call began no polyline.
    EXPECT_EQ(Count(L"POLYLINE"), L"1");
}

TEST_F(EntModifyTest, AnonymousBlockHeaderStartsADefinition) {
    Printed();
    // This call only opens the definition. Entities made after it go into the block until ENDBLK
    // ends it, so the order of these calls must stay.
    Eval(L"(kv_mktop \"TOP\" '(5.0 6.0))");
    EXPECT_EQ(Printed(), L""); // no "mktop error"
    // The caller makes the block's entities and its end.
    Eval(L"(entmake '((0 . \"LINE\") (8 . \"TOP\") (10 5.0 6.0 0.0) (11 9.0 6.0 0.0)))");
    Eval(L"(entmake '((0 . \"CIRCLE\") (8 . \"TOP\") (10 5.0 6.0 0.0) (40 . 1.0)))");
    EXPECT_EQ(Count(L"LINE"), L"0"); // inside the definition, not in the drawing
    // Ending the block returns its generated name. It is kept in b for the table search here and
    // for the insert at the end.
    std::wstring name = Eval(L"(setq b (entmake '((0 . \"ENDBLK\"))))");
    EXPECT_EQ(name, L"\"*U1\"");
    // Flag 1 in group 70 marks an anonymous block, and group 10 is the base point, with a z of 0
    // added to the two coordinates given.
    EXPECT_EQ(Eval(L"(setq r (tblsearch \"BLOCK\" b)) (list (assoc 70 r) (assoc 10 r))"),
              L"((70 . 1) (10 5.0 6.0 0.0))");

    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getBlockTable(bt, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* btr = nullptr;
    ASSERT_EQ(bt->getAt(L"*U1", btr, AcDb::kForRead), Acad::eOk);
    // The table can be closed here because the record is open in its own right.
    bt->close();
    EXPECT_TRUE(btr->isAnonymous());
    EXPECT_TRUE(btr->origin().isEqualTo(AcGePoint3d(5, 6, 0), AcGeTol()));
    AcDbObjectIdArray ids = btr->entityIds();
    btr->close();
    ASSERT_EQ(ids.length(), 2);
    {
        // The ids keep the order of creation: the line first, then the circle.
        OEntity line(ids[0], AcDb::kForRead);
        auto* l = AcDbLine::cast(line.GetObject());
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(CString(l->layer()), CString(L"TOP"));
        EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(9, 6, 0), AcGeTol()));
        OEntity circle(ids[1], AcDb::kForRead);
        EXPECT_NE(AcDbCircle::cast(circle.GetObject()), nullptr);
    }
    // A second header makes the next anonymous block.
    Eval(L"(kv_mktop \"TOP\" '(0.0 0.0))");
    Eval(L"(entmake '((0 . \"POINT\") (10 1.0 1.0 0.0)))");
    EXPECT_EQ(Eval(L"(entmake '((0 . \"ENDBLK\")))"), L"\"*U2\"");
    // The block can be inserted.
    Eval(L"(entmake (list '(0 . \"INSERT\") (cons 2 b) '(10 100.0 0.0 0.0)))");
    EXPECT_EQ(LastGroupText(2), L"*U1");
}

TEST_F(EntModifyTest, RemovingExtendedData) {
    // An application name must be registered before extended data can be stored under it.
    for (const wchar_t* app : {L"ROADA", L"ROADB", L"KERB"})
        ASSERT_TRUE(acdbRegApp(app));
    double p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0};
    // The -3 starts the extended data, and each 1001 starts the part of one application. The
    // closing 0 ends the argument list and is not a group. The caller owns the list and releases
    // it after entmake.
    resbuf* list = acutBuildList(0, L"LINE", 10, p0, 11, p1, -3, 1001, L"ROADA", 1000, L"a", 1001, L"ROADB",
                                 1000, L"b", 1001, L"KERB", 1070, 3, 0);
    ASSERT_EQ(acdbEntMake(list), RTNORM);
    acutRelRb(list);
    Eval(L"(setq e (entlast))");
    // Reads the names afresh from the last entity on each call, which stays the line because
    // deleting data makes no entity. A semicolon follows each name, so no data at all gives an
    // empty string.
    auto apps = [] {
        ads_name last;
        acdbEntLast(last);
        OxData data(last);
        CStringArray names;
        data.GetAllAppName(names);
        std::wstring out;
        for (int i = 0; i < names.GetSize(); ++i)
            out += std::wstring(names[i]) + L";";
        return out;
    };
    EXPECT_EQ(apps(), L"ROADA;ROADB;KERB;");
    // The pattern ignores case and takes ROADA and ROADB, which leaves KERB alone.
    EXPECT_EQ(Eval(L"(kv_delobjectxdata e \"road*\")"), L"T");
    EXPECT_EQ(apps(), L"KERB;");
    EXPECT_EQ(Eval(L"(kv_delobjectxdata e \"NONE\")"), L"T"); // nothing to delete
    // Without a name, the data of the remaining applications goes as well.
    EXPECT_EQ(Eval(L"(kv_delobjectxdata e)"), L"T");
    EXPECT_EQ(apps(), L"");

    const std::wstring usage =
        L"\n KV_DelObjectXData\n 功能:删除实体的所有(也可是指定)的扩展数据"
        L"\n 用法:KV_DelObjectXData  实体名 [应用程序名]"
        L"\n 返回: T 表明删除成功(也可能本来没有),如果返回 nil 表明失败\n 注意：可以用通配符.";
    // No argument, a name that is not a string, and one argument too many all print the same usage
    // text.
    for (const wchar_t* bad :
         {L"(kv_delobjectxdata)", L"(kv_delobjectxdata e 5)", L"(kv_delobjectxdata e \"A\" \"B\")"}) {
        Printed();
        Eval(bad);
        EXPECT_EQ(Printed(), usage) << platform::WideToUtf8(bad);
    }
}

TEST_F(EntModifyTest, ClassNameTable) {
    Printed();
    Eval(L"(kv_entityname)");
    // The text is read once and kept, since a second read would find it gone.
    const std::wstring shown = Printed();
    // Searching backwards from position 0 gives 0 only when the text starts with the heading. The
    // class names are padded on the left so that the "::" of each row lines up.
    EXPECT_EQ(shown.rfind(L"\n ****ARX实体类型与LSP实体名对照关系(28种)\n\n                      ARX类名", 0),
              0u);
    EXPECT_NE(shown.find(L"\n                AcDbText::desc()->dxfName() = TEXT\n"), std::wstring::npos);
    EXPECT_NE(shown.find(L"\n AcDbAttributeDefinition::desc()->dxfName() = ATTDEF\n"), std::wstring::npos);
    // A class without a LISP name still gets its row, with a placeholder in place of the name.
    EXPECT_NE(shown.find(L"\n              AcDbVertex::desc()->dxfName() = ...没有对应的\n"),
              std::wstring::npos);
    EXPECT_NE(shown.find(L"AcDbLine::desc()->dxfName() = LINE\n"), std::wstring::npos);
    size_t rows = 0;
    // Each row contains "::desc()" once, so the matches give the number of rows, which has to
    // agree with the 28 in the heading.
    for (size_t at = shown.find(L"::desc()"); at != std::wstring::npos; at = shown.find(L"::desc()", at + 1))
        ++rows;
    EXPECT_EQ(rows, 28u);
    EXPECT_EQ(shown.substr(shown.size() - 3), L"=\n\n");
}

TEST_F(EntModifyTest, BoundaryPolylineAroundAPoint) {
    // The area is enclosed by four loose lines. The boundary found around (5,5) is a new polyline
    // with 4 vertices.
    Square(0, 0, 10);
    Eval(L"(setq before (entlast))");
    EXPECT_EQ(Eval(L"(setq b (kv_bpoly '(5.0 5.0)))") == L"nil", false);
    EXPECT_EQ(Eval(L"(eq b (entlast))"), L"T");
    EXPECT_EQ(LastGroupText(0), L"LWPOLYLINE");
    EXPECT_EQ(LastGroupText(90), L"4");
    // Outside every closed area: nothing made.
    Eval(L"(setq before (entlast))");
    EXPECT_EQ(Eval(L"(kv_bpoly '(50.0 50.0 0.0))"), L"nil");
    EXPECT_EQ(Eval(L"(eq before (entlast))"), L"T");
    // With a boundary set that leaves the square out, nothing is found.
    Square(100, 0, 4);
    // The crossing window reaches from (99,-1) to (105,5) and so holds just the four lines of the
    // second square. The point (5,5) then finds no boundary in the set, while (102,2) does.
    Eval(L"(setq ss (ssget \"C\" '(99.0 -1.0) '(105.0 5.0)))");
    EXPECT_EQ(Eval(L"(kv_bpoly '(5.0 5.0) ss)"), L"nil");
    EXPECT_EQ(Eval(L"(eq (kv_bpoly '(102.0 2.0) ss) (entlast))"), L"T");
    EXPECT_EQ(LastGroupText(0), L"LWPOLYLINE");

    struct {
        const wchar_t* expr;
        const wchar_t* printed;
    } refused[] = {
        {L"(kv_bpoly)", L"\nError:bpoly没有给定参数."},
        {L"(kv_bpoly 5)", L"\nError:bpoly 给定第一个参数不是POINT."},
        {L"(kv_bpoly '(1.0 1.0) 5)", L"\nError:bpoly给定第二个参数不是选择集."},
    };
    for (auto& c : refused) {
        Printed();
        Eval(c.expr);
        EXPECT_EQ(Printed(), c.printed) << platform::WideToUtf8(c.expr);
    }
}

TEST_F(EntModifyTest, LinesBrokenBehindAText) {
    Eval(L"(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 2.0) (1 . \"ABCD\") (50 . 0.0)))");
    Eval(L"(setq t1 (entlast))");
    // The result is kept in r, the text's rectangle with 0.5 added in each direction. Items 0 and
    // 2 serve below as opposite corners, and item 4 as the point inside it.
    Eval(L"(setq r (kv_gettextrect t1 0.5 0.5))");
    // A line right across the text and one that ends inside it.
    Eval(L"(setq y (cadr (nth 4 r)) x (car (nth 4 r)))");
    Eval(L"(entmake (list '(0 . \"LINE\") (list 10 -20.0 y 0.0) (list 11 40.0 y 0.0)))");
    Eval(L"(entmake (list '(0 . \"LINE\") (list 10 x -20.0 0.0) (list 11 x (+ y 0.1) 0.0)))");
    Eval(L"(entmake '((0 . \"CIRCLE\") (10 100.0 100.0 0.0) (40 . 1.0)))"); // far away
    // A wipeout over the text and one elsewhere.
    for (double x0 : {0.0, 200.0}) {
        AcGePoint2dArray corners;
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {3.0, 0.0}, {3.0, 2.0}, {0.0, 2.0}, {0.0, 0.0}})
            corners.append(AcGePoint2d(x0 + dx, dy));
        auto* wipeout = new AcDbWipeout();
        ASSERT_EQ(wipeout->setFrom(corners, AcGeVector3d::kZAxis), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(wipeout, id), Acad::eOk);
        // The wipeout is still open after Append, so it is closed here before the LISP function
        // has to work on it.
        wipeout->close();
    }
    // A width other than zero shows that the call, which draws an outline on its way, leaves the
    // variable as it was.
    Eval(L"(setvar \"PLINEWID\" 0.25)");
    Eval(L"(kv_breaktextbkline t1 0.5 0.5)");
    EXPECT_EQ(Eval(L"(getvar \"PLINEWID\")"), L"0.25");
    EXPECT_EQ(Count(L"LWPOLYLINE"), L"0"); // the outline is gone
    EXPECT_EQ(Count(L"CIRCLE"), L"1");
    EXPECT_EQ(Count(L"TEXT"), L"1");
    EXPECT_EQ(Count(L"WIPEOUT"), L"1");
    // Three line pieces, none with a point inside the rectangle.
    EXPECT_EQ(Count(L"LINE"), L"3");
    Eval(L"(setq s (ssget \"X\" '((0 . \"LINE\"))) i 0 inside nil)");
    Eval(L"(setq lo (car r) hi (caddr r))");
    // The rectangle is narrowed by 0.01 on each side, because the cut ends lie on its edge and
    // must not count as inside.
    Eval(L"(while (< i (sslength s)) (setq d (entget (ssname s i)) i (1+ i)) "
         L"(foreach p (list (cdr (assoc 10 d)) (cdr (assoc 11 d))) "
         L"(if (and (< (+ (car lo) 0.01) (car p) (- (car hi) 0.01)) (< (+ (cadr lo) 0.01) (cadr p) (- (cadr "
         L"hi) "
         L"0.01))) (setq inside T))))");
    EXPECT_EQ(Eval(L"inside"), L"nil");

    Eval(L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))");
    Printed();
    // The circle just made is the last entity, so the call gets a valid entity of the wrong type.
    // Only the start of the message is compared, as the usage text follows it.
    Eval(L"(kv_breaktextbkline (entlast))");
    EXPECT_EQ(Printed().rfind(
                  L" [BreakTextBKLine] 参数错！\n 可能所给的实体不是文本！\n\n\n 功能：断文本背景线", 0),
              0u);
    Eval(L"(kv_breaktextbkline t1 \"x\")");
    EXPECT_EQ(Printed().rfind(L" [BreakTextBKLine] 参数错！\n 宽度方向上扩展量应为数字！\n", 0), 0u);
    Eval(L"(kv_breaktextbkline 3)");
    EXPECT_EQ(Printed().rfind(L" [BreakTextBKLine] 参数错!\n 第一个参数应为实体名\n", 0), 0u);
}

TEST_F(EntModifyTest, MeasuringPolylines) {
    Eval(L"(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0) "
         L"(10 0.0 0.0) (10 6.0 0.0) (10 6.0 4.0)))");
    Eval(L"(setq pl (entlast))");
    // The polyline is 6 + 4 = 10 long. Step 3 puts marks at 3, 6 and 9, the last of them 3 up the
    // second segment at (6,3). Step 5 has its second mark at 10, which is the end, so that point
    // is listed once. Step 20 is longer than the polyline and leaves only the start and the end.
    struct {
        const wchar_t* step;
        const wchar_t* value;
    } cases[] = {
        {L"3", L"((0.0 0.0 0.0) (3.0 0.0 0.0) (6.0 0.0 0.0) (6.0 3.0 0.0) (6.0 4.0 0.0))"},
        {L"5.0", L"((0.0 0.0 0.0) (5.0 0.0 0.0) (6.0 4.0 0.0))"}, // no mark on the end itself
        {L"20", L"((0.0 0.0 0.0) (6.0 4.0 0.0))"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Eval(std::wstring(L"(kv_measurespline pl ") + c.step + L")"), c.value)
            << platform::WideToUtf8(c.step);
    // The points are only returned as a list; no point entities are drawn.
    EXPECT_EQ(Count(L"POINT"), L"0");

    // This circle becomes the last entity and serves as the wrong type in the last row below.
    Eval(L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))");
    const std::wstring usage =
        L"\n\n 功能：按定长分SPline PLine并返回点表\n 用法：MeasureSPLine 实体名 一份长度\n"
        L" 返回：(开始点 点1 点2 ...... 结束点)\n";
    // A step of zero or less is refused like a missing argument, while an unsuitable entity adds a
    // line of its own before the usage text.
    struct {
        const wchar_t* expr;
        std::wstring printed;
    } refused[] = {
        {L"(kv_measurespline)", L" [MeasureSPLine] 参数错！\n" + usage},
        {L"(kv_measurespline pl 0)", L" [MeasureSPLine] 参数错！\n" + usage},
        {L"(kv_measurespline pl -2.0)", L" [MeasureSPLine] 参数错！\n" + usage},
        {L"(kv_measurespline (entlast) 1.0)",
         L" [MeasureSPLine] 参数错！\n 可能所给的实体不是SPLine、PLine或者LWPOLYLINE！\n" + usage},
    };
    for (auto& c : refused) {
        Printed();
        EXPECT_EQ(Eval(c.expr), L"nil") << platform::WideToUtf8(c.expr);
        EXPECT_EQ(Printed(), c.printed) << platform::WideToUtf8(c.expr);
    }
}

} // namespace
