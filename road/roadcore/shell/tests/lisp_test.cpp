// The road library's LISP functions in a drawing with drafting and the
// library loaded: the table, the wrappers, the argument messages, the
// functions with logic of their own and the elevation points.
#include "frame_test.h"
#include "testkit/entities.h"

#include "roadlisp.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/rbutil.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "mfc/collections.h"

namespace {

using suitetest::ReadText;

constexpr double kE = 500000.0, kN = 3000000.0;
// Digits an elevation keeps through the host's commands.
constexpr double kElevationTol = 1e-9;

class LispTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
        (void)Printed();
    }
    void TearDown() override {
        m_drawing.reset();
        RoadTest::TearDown();
    }
    std::unique_ptr<suitetest::Drawing> m_drawing;
    // A horizontal contour polyline at the elevation, across the survey
    // point's column.
    void Contour(double y, double z, const wchar_t* layer = L"DGX") {
        auto* pline = new AcDbPolyline(2);
        pline->addVertexAt(0, AcGePoint2d(kE - 50, y));
        pline->addVertexAt(1, AcGePoint2d(kE + 50, y));
        pline->setElevation(z);
        KV::CreateLayer(layer, L"CONTINUOUS", 3, false);
        ASSERT_EQ(pline->setLayer(layer), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(pline, id), Acad::eOk);
        pline->close();
    }
    AcDbObjectId Point(double x, double y, double z) {
        auto* point = new AcDbPoint(AcGePoint3d(x, y, z));
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(point, id), Acad::eOk);
        point->close();
        return id;
    }
    static double Z(AcDbObjectId id) {
        AcDbPoint* p = nullptr;
        EXPECT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
        const double z = p->position().z;
        p->close();
        return z;
    }
    static double Tag(AcDbObjectId id, const wchar_t* app) {
        ads_name name;
        acdbGetAdsName(name, id);
        return elevpoints::GetXDataReal(name, app);
    }
};

TEST_F(LispTest, EveryFunctionIsDefinedAndCodesOutsideTheTableCallNothing) {
    ASSERT_EQ(roadlisp::kTable.Count(), 69);
    for (int code = 1; code <= roadlisp::kTable.Count(); ++code)
        EXPECT_TRUE(ed::IsLispFunctionDefined(roadlisp::kTable[code].name)) << code;
    EXPECT_EQ(roadlisp::kTable.Find(0), nullptr);
    EXPECT_EQ(roadlisp::kTable.Find(70), nullptr);
    EXPECT_EQ(std::wstring(roadlisp::kTable[1].name), L"dl_makelayer");
    EXPECT_EQ(std::wstring(roadlisp::kTable[69].name), L"DL_DynUpdate");
}

TEST_F(LispTest, ValuesOfTheWrappersAndTheOwnFunctions) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    const struct {
        const wchar_t* expr;
        const wchar_t* value;
    } rows[] = {
        {L"(dl_trimright0 \"10.50\")", L"\"10.5\""},
        {L"(dl_trimright0 \"100\")", L"\"100\""},
        {L"(dl_trimright0 1)", L"\"\""},
        {L"(kv_trim0 \"12.3400\" 1)", L"\"12.34\""},
        {L"(kv_trim0 \"12.000\" 0)", L"\"12.0\""},
        {L"(kv_trim0 \"3.000\" 1)", L"\"3\""},
        {L"(kv_trim0 \"120\" 1)", L"\"120\""},
        {L"(kv_realsort 3 '(1.0 2.0) 0.5)", L"(0.5 1.0 2.0 3.0)"},
        {L"(kv_realsort \"a\")", L"nil"},
        {L"(dl_getdrawingfactor)", L"2.0"},
        {L"(dl_getdrawingscale)", L"500"},
        {L"(dl_staketodimstr 1)", L"nil"},
        {L"(dl_getqxtype \"x\")", L"0"},
        {L"(kv_isnum \"12.5\")", L"T"},
        {L"(kv_separatestring \"a  b\tc\")", L"(\"a\" \"b\" \"c\")"},
        {L"(kv_separatestring \"\")", L"nil"},
        {L"(kv_ptbysort '(1.0 5.0 0.0) \"x\" '(2.0 3.0 0.0))", L"((2.0 3.0 0.0) (1.0 5.0 0.0))"},
        {L"(pt_d_px '(0.0 0.0) \"x\" '(6.0 8.0) '(3.0 4.0 7.0))",
         L"((5.0 (3.0 4.0 0.0)) (10.0 (6.0 8.0 0.0)))"},
        {L"(pt_d_px '(0.0 0.0))", L"nil"},
        {L"(dl_getsysdir)", L"\"T:\\\\Road\\\\Sys\""},
        {L"(dl_getangform)", L"0"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Eval(r.expr), r.value) << platform::WideToUtf8(r.expr);
}

TEST_F(LispTest, ArgumentMessages) {
    const struct {
        const wchar_t* expr;
        const wchar_t* message;
    } rows[] = {
        {L"(kv_trim0 \"1.0\")", L"\n该函数需要两个参数"},
        {L"(kv_trim0 1 1)", L"\n该函数第一个参数必须是字符串"},
        {L"(kv_trim0 \"1.0\" 1.5)", L"\n该函数第二个参数必须是整数"},
        {L"(mkpat)", L"\nError:mkpat没输入参数."},
        {L"(mkpat 1 0)", L"\nError:mkpat参数1(string)."},
        {L"(mkpat \"dzta\" \"0\")", L"\nError:mkpat参数2(int)."},
        {L"(mkpat \"dzta\" 0 1 \"O\")", L"\nError:mkpat参数3(ss)."},
        {L"(mkpat \"dzta\" 8 (ssadd) \"O\")", L"\nError:mkpat参数2(int)."},
        {L"(mkpat \"zbta\" 22 (ssadd) \"O\")", L"\nError:mkpat参数2(int)."},
        {L"(mkpat \"dzta\" 0 (ssadd) 1)", L"\nError:mkpat参数4(string)."},
        {L"(pt_d_px)", L"\nError:pt_d_px 没输入参数."},
        {L"(pt_d_px 1)", L"\nError:pt_d_px 输入参数1(point)."},
        {L"(kv_ptname)", L"\nError:ptname 没输入参数."},
        {L"(kv_ptname 1)", L"\nError:ptname 输入参数1(point)."},
        {L"(kv_ptname '(1.0 2.0) \"a\")", L"\nError:ptname参数2(real,int)."},
        {L"(kv_ptname '(1.0 2.0) 1 \"a\")", L"\nError:ptname参数3(real,int)."},
        {L"(kv_ptname '(1.0 2.0) 1 2)", L"\nError:ptname参数4(real,int)."},
        {L"(dl_drawtk '(1.0 2.0) 3)", L"\n参数格式:(插入点 标准图幅 长 宽 总页数 当前页号 角标文本)"},
        {L"(DL_SetZElev 1 2 \"0\")", L"\n 第一个参数类型错误! DL_SetZElev (ADSNAME)"},
        {L"(DL_SetZElev (entlast) \"2\" \"0\")", L"\n 第一个参数类型错误! DL_SetZElev (ADSNAME)"},
        {L"(DL_DrawText 1)", L"\nDL_DrawText第一个参数应为文字"},
        {L"(dl_check_attribute 1)", L"\nDL_Check_Attribute函数调用失败"},
        {L"(dl_check_attribute \"T:\\\\none.dwg\")", L"\nT:\\none.dwg文件不存在"},
        {L"(dl_setusertype \"a\")", L"\nDl_SetUserType 参数类型错误!Dl_SetUserType (int)"},
        {L"(DL_GetRealStake 1 \"a\")", L"DL_GetRealStake第一个参数应为桩号代号"},
        {L"(DL_GetRealStake \"R1\")", L"DL_GetRealStake第二个参数应为断链后的桩号"},
        {L"(DL_GetBCStake \"R1\" 1)", L"DL_GetBCStake第二个参数应为里程桩号"},
        {L"(p_bgdy)", L"\nError: p_bgdy none参数."},
        {L"(p_bgdy 1 \"a\" \"zr\")", L"\nError: p_bgdy 参数1(ss)."},
        {L"(p_bgdy (ssadd) 1 \"zr\")", L"\nError: p_bgdy 参数2(string)."},
        {L"(p_bgdy (ssadd) \"a\")", L"\nError: p_bgdy 参数3(string)."},
        {L"(p_ptbg)", L"\nError: p_ptbg none参数."},
        {L"(p_ptbg 1 \"ZRBG\")", L"\nError: p_ptbg 参数1(pt)."},
        {L"(p_ptbg '(1.0 2.0))", L"\nError: p_ptbg 参数2(string)."},
    };
    for (const auto& r : rows) {
        Eval(r.expr);
        EXPECT_NE(Printed().find(r.message), std::wstring::npos) << platform::WideToUtf8(r.expr);
    }
}

TEST_F(LispTest, ModulePathsComeFromTheSupportFolderUnlessGivenInFull) {
    EXPECT_EQ(roadlisp::ModulePath(L"abc"), CString(L"T:\\Road\\Sup\\abc.arx"));
    EXPECT_EQ(roadlisp::ModulePath(L"abc.ARX"), CString(L"T:\\Road\\Sup\\abc.ARX"));
    EXPECT_EQ(roadlisp::ModulePath(L"D:\\mods\\x.ARX"), CString(L"D:\\mods\\x.ARX"));
    EXPECT_EQ(Eval(L"(dl_arxload \"abc\")"), L"nil") << "no such module";
}

TEST_F(LispTest, ThePatternFileHoldsJustThePatternsLines) {
    Contour(kN, 0, L"0");
    Eval(L"(mkpat \"dzta\" 0 (ssget \"X\") \"O\")");
    const std::wstring text = ReadText(L"T:\\Home\\shx\\ppat.pat");
    EXPECT_EQ(text, L"*ppat,\r\n0, 0,0, 0,4, 0,-4\r\n0, 2,2, 0,4, 0,-4\r\n");
    CStringArray lines;
    for (int n = 0; n < 22; ++n) {
        ASSERT_TRUE(roadlisp::PatternLines(L"zbta", n, lines)) << n;
        EXPECT_EQ(lines[0], CString(L"*ppat,"));
    }
    EXPECT_FALSE(roadlisp::PatternLines(L"dzta", 8, lines));
    EXPECT_FALSE(roadlisp::PatternLines(L"other", 0, lines));
}

TEST_F(LispTest, SetZElevPutsALineAtTheElevationOnTheLayer) {
    auto* line = new AcDbLine(AcGePoint3d(kE, kN, 1), AcGePoint3d(kE + 10, kN + 5, 3));
    AcDbObjectId id;
    ASSERT_EQ(KV::Append(line, id), Acad::eOk);
    line->close();
    KV::CreateLayer(L"GC", L"CONTINUOUS", 3, false);
    Eval(L"(DL_SetZElev (entlast) 12 \"GC\")");
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(kE, kN, 12));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(kE + 10, kN + 5, 12));
    EXPECT_EQ(CString(line->layer()), CString(L"GC"));
    line->close();
}

TEST_F(LispTest, ASheetFrameThatCouldNotBeDrawnGetsNoCornerTable) {
    // No title-block drawings are installed: the drawer draws nothing.
    Eval(L"(dl_drawtk '(500000.0 3000000.0) 3 420 297 2 1 \"总图\")");
    EXPECT_TRUE(suitetest::Entities(acdbCurDwg()).empty());
}

TEST_F(LispTest, PointsTakeTheElevationOfTheContoursAround) {
    // Contours 10 (2 below) and 11 (3 above) around P.
    Contour(kN - 2, 10);
    Contour(kN + 3, 11);
    const AcDbObjectId between = Point(kE, kN, 0);
    Eval(L"(p_bgdy (ssget \"X\" '((0 . \"POINT\"))) \"DGX\" \"zr\")");
    EXPECT_NEAR(Z(between), 10.4, kElevationTol);
    EXPECT_NEAR(Tag(between, L"ZRBG"), 10.4, kElevationTol);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, between, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(e->colorIndex(), 2);
    e->close();
}

TEST_F(LispTest, DesignModeTagsAndColoursWithoutMovingThePoint) {
    Contour(kN - 2, 10);
    Contour(kN + 3, 11);
    const AcDbObjectId p = Point(kE, kN, 7.5);
    Eval(L"(p_bgdy (ssget \"X\" '((0 . \"POINT\"))) \"DGX\" \"sj\")");
    EXPECT_DOUBLE_EQ(Z(p), 7.5);
    EXPECT_NEAR(Tag(p, L"SJBG"), 10.4, kElevationTol);
}

TEST_F(LispTest, OneSidedAndEqualContoursAndNoContourAtAll) {
    const struct {
        std::vector<std::pair<double, double>> contours; // (y offset, elevation)
        double expected;
    } rows[] = {
        {{{-2, 10}, {3, 10}}, 10}, // one elevation on both sides
        {{{2, 12}, {5, 13}}, 12},  // one side only: the nearest
    };
    for (const auto& r : rows) {
        Eval(L"(command \"_.erase\" (ssget \"X\") \"\")");
        for (const auto& [dy, z] : r.contours)
            Contour(kN + dy, z);
        const AcDbObjectId p = Point(kE, kN, 0);
        Eval(L"(p_bgdy (ssget \"X\" '((0 . \"POINT\"))) \"DGX\" \"zr\")");
        EXPECT_NEAR(Z(p), r.expected, kElevationTol) << r.expected;
    }
    Eval(L"(command \"_.erase\" (ssget \"X\") \"\")");
    Contour(kN + 200, 20, L"OTHER");
    const AcDbObjectId lonely = Point(kE, kN, 3);
    Eval(L"(p_bgdy (ssget \"X\" '((0 . \"POINT\"))) \"DGX\" \"zr\")");
    EXPECT_DOUBLE_EQ(Z(lonely), 3.0) << "left as it was";
    EXPECT_EQ(Tag(lonely, L"ZRBG"), -5001.0) << "and untagged";
}

// A drawing from another program that stores no extents (1e20) and no
// view: p_bgdy zooms to the extents first, which come from the entities, so
// the rays reach the contours on both sides. Contour 20 runs north at x -600,
// contour 30 north at x 900 and then west at y 480; the points at x 0 and
// 525 lie 0.4 and 0.75 of the way from 20 to 30. In the view of an empty
// drawing they see only contour 30.
TEST_F(LispTest, ElevationsOfADrawingWithoutStoredExtentsComeFromTheWholeDrawing) {
    auto x = [](double dx) { return std::to_string(kE + dx); };
    auto y = [](double dy) { return std::to_string(kN + dy); };
    auto contour = [&](double z, std::initializer_list<std::pair<double, double>> vertices) {
        std::string text = "  0\nLWPOLYLINE\n  8\nDGX\n100\nAcDbEntity\n100\nAcDbPolyline\n 90\n" +
                           std::to_string(vertices.size()) + "\n 70\n0\n 38\n" + std::to_string(z) + "\n";
        for (const auto& [dx, dy] : vertices)
            text += " 10\n" + x(dx) + "\n 20\n" + y(dy) + "\n";
        return text;
    };
    auto point = [&](const char* handle, double dx) {
        return std::string("  0\nPOINT\n  5\n") + handle +
               "\n  8\nGC\n100\nAcDbEntity\n100\nAcDbPoint\n 10\n" + x(dx) + "\n 20\n" + y(0) +
               "\n 30\n0.0\n";
    };
    const std::string dxf = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"
                            "  9\n$EXTMIN\n 10\n1.0E+20\n 20\n1.0E+20\n 30\n1.0E+20\n"
                            "  9\n$EXTMAX\n 10\n-1.0E+20\n 20\n-1.0E+20\n 30\n-1.0E+20\n  0\nENDSEC\n"
                            "  0\nSECTION\n  2\nENTITIES\n" +
                            contour(20, {{-600, -3000}, {-600, 400}}) +
                            contour(30, {{900, -3000}, {900, 480}, {-3000, 480}}) + point("A1", 0) +
                            point("A2", 525) + "  0\nENDSEC\n  0\nEOF\n";
    suitetest::WriteText(L"T:\\other.dxf", platform::Utf8ToWide(dxf));
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\other.dxf"), Acad::eOk);
    Eval(L"(p_bgdy (ssget \"X\" '((0 . \"POINT\"))) \"DGX\" \"zr\")");
    const struct {
        const wchar_t* handle;
        double elevation;
    } rows[] = {{L"A1", 24}, {L"A2", 27.5}};
    for (const auto& row : rows) {
        ads_name point;
        ASSERT_EQ(acdbHandEnt(row.handle, point), RTNORM);
        double at[3] = {0, 0, 0};
        ASSERT_TRUE(KV::EntGetData(point, 10, at));
        EXPECT_NEAR(at[2], row.elevation, kElevationTol) << platform::WideToUtf8(row.handle);
    }
}

TEST(ElevationRules, PlaneTwoPointsAndTriangles) {
    const AcGePoint3d a(kE, kN, 10), b(kE + 10, kN, 20), c(kE, kN + 10, 30);
    EXPECT_NEAR(elevpoints::PlaneElevation(AcGePoint3d(kE + 5, kN + 5, 0), a, b, c), 25.0, kElevationTol);
    const AcGePoint3d l1(kE, kN, 5), l2(kE + 10, kN, 5), l3(kE + 20, kN + 0.01, 5);
    EXPECT_DOUBLE_EQ(elevpoints::PlaneElevation(AcGePoint3d(kE, kN + 50, 0), l1, l2, l3), 5.0);
    const AcGePoint3d m3(kE + 20, kN + 0.01, 8);
    EXPECT_DOUBLE_EQ(elevpoints::PlaneElevation(AcGePoint3d(kE, kN + 50, 0), l1, l2, m3), 6.0);
    EXPECT_DOUBLE_EQ(elevpoints::PlaneElevation(AcGePoint3d(kE, kN, 0), a, a, a), 10.0)
        << "coinciding points";

    double natural = 0, design = 0;
    elevpoints::TwoPointValues(AcGePoint3d(kE + 2.5, kN + 4, 0), a, b, 1, 3, natural, design);
    EXPECT_NEAR(natural, 12.5, kElevationTol);
    EXPECT_NEAR(design, 1.5, kElevationTol);
    elevpoints::TwoPointValues(AcGePoint3d(kE + 3, kN, 0), a, a, 1, 3, natural, design);
    EXPECT_DOUBLE_EQ(natural, 10.0) << "P1's values when the points coincide";
    EXPECT_DOUBLE_EQ(design, 1.0);

    EXPECT_TRUE(elevpoints::IsPointInTriangle(a, a, b, c)) << "a vertex";
    EXPECT_TRUE(elevpoints::IsPointInTriangle(AcGePoint3d(kE + 5, kN, 0), a, b, c)) << "a side";
    EXPECT_FALSE(elevpoints::IsPointInTriangle(AcGePoint3d(kE + 6, kN + 6, 0), a, b, c));
}

} // namespace
