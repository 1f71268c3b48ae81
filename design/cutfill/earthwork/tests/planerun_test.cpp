// p_tfyh in the drawing: the first pass's plane of the area's grid points
// wherever they lie, the optimised elevations and the earthwork on them, the
// later passes' modes with the one re-levelling, and the points that give no
// plane.
#include "earthworktest.h"

#include "base/codepage.h"
#include "ed/acdocman.h"

#include <string>
#include <vector>

namespace {


class PlaneRunTest : public earthworktest::EarthworkTest {
protected:
    // The 20 × 20 cell with its corners (weight 0.25) at (x0, y0) from the
    // survey origin, and its centre point (1.0), natural ground z(x, y) of
    // absolute coordinates.
    template <class Ground> std::vector<AcDbObjectId> Grid(double x0, double y0, Ground ground) {
        std::vector<AcDbObjectId> corners;
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, std::pair{20.0, 0.0}, std::pair{20.0, 20.0},
                                     std::pair{0.0, 20.0}})
            corners.push_back(Corner(x0 + dx, y0 + dy, ground(earthworktest::kX0 + x0 + dx, earthworktest::kY0 + y0 + dy), {}, L"A1", 0.25));
        Marker(corners);
        corners.push_back(Corner(x0 + 10, y0 + 10, ground(earthworktest::kX0 + x0 + 10, earthworktest::kY0 + y0 + 10), {}, L"A1", 1.0));
        return corners;
    }
};

TEST_F(PlaneRunTest, AFirstPassRecoversThePlaneWhereverTheGridLies) {
    const struct {
        const char* label;
        double x0, y0; // from the survey origin
    } rows[] = {{"survey coordinates", 0, 0}, {"centred on the origin", -earthworktest::kX0 - 10, -earthworktest::kY0 - 10}, {"near the origin", -earthworktest::kX0 + 3, -earthworktest::kY0 + 4}};
    for (const auto& row : rows) {
        const std::vector<AcDbObjectId> points =
            Grid(row.x0, row.y0, [](double x, double y) { return 0.01 * x + 0.02 * y + 5; });
        Eval(L"(setq app \"A1\" yh_number 0)");
        Printed();
        EXPECT_EQ(Eval(L"(p_tfyh)"), L"nil") << row.label;
        const std::wstring printed = Printed();
        EXPECT_NE(printed.find(L"\n平面方程: z = 0.010000 * x + 0.020000 * y + 5.000000"), std::wstring::npos)
            << row.label << platform::WideToUtf8(printed);
        // Written as "tfyh~Ix", read back as "tfyh~ix".
        EXPECT_NEAR(SymReal(L"tfyh~ix").value_or(0), 0.01, 1e-9) << row.label;
        EXPECT_NEAR(SymReal(L"tfyh~iy").value_or(0), 0.02, 1e-9) << row.label;
        EXPECT_NEAR(SymReal(L"tfyh~bg0").value_or(0), 5, 1e-6) << row.label;
        // Every point on its plane: no cut, no fill.
        for (AcDbObjectId id : points)
            EXPECT_NEAR(Real(id, L"YHBG").value_or(-1), Z(id), 1e-6) << row.label;
        EXPECT_NE(printed.find(L"\n挖填差: 0%"), std::wstring::npos) << row.label;
        // The next row in a drawing of its own.
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbPoint>(Db()))
            if (AcDbEntity* e = nullptr; acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) e->erase(), e->close();
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db()))
            if (AcDbEntity* e = nullptr; acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) e->erase(), e->close();
    }
}

TEST_F(PlaneRunTest, AModeZeroPassShiftsThePlaneByTheLastImbalance) {
    Grid(0, 0, [](double, double) { return 10.0; });
    Eval(L"(setq app \"A1\" yh_number 0)");
    Eval(L"(p_tfyh)");
    EXPECT_NEAR(SymReal(L"tfyh~bg0").value_or(0), 10, 1e-9);
    // 100 of borrow over the last run's 400 of area.
    Eval(L"(setq yh_number 1 yhflag 0 tfyh~ywqt 100.0)");
    Eval(L"(p_tfyh)");
    EXPECT_NEAR(SymReal(L"tfyh~bg0").value_or(0), 10.25, 1e-9);
    EXPECT_NEAR(SymReal(L"tfyh~vvtt").value_or(0), 100, 1e-9);
}

TEST_F(PlaneRunTest, AnImbalanceOverFivePerCentRelevelsOnceUnlessTheModeFixesThePlane) {
    const struct {
        const char* label;
        const wchar_t* setup;
        double bg0;
    } rows[] = {
        // Fixed slopes 0: 100 of borrow and no fill re-level by 100 / 400.
        {"mode 4", L"(setq yh_number 1 yhflag 4 tfyh~ix 0.0 tfyh~iy 0.0 tfyh~ywqt 100.0)", 10.25},
        // Three points at 10: never re-levelled.
        {"mode 7",
         L"(setq yh_number 1 yhflag 7 tfyh~ywqt 100.0 tfyh~pt1 '(500000.0 3000000.0 10.0) "
         L"tfyh~pt2 '(500020.0 3000000.0 10.0) tfyh~pt3 '(500000.0 3000020.0 10.0))",
         10},
    };
    for (const auto& row : rows) {
        Grid(0, 0, [](double, double) { return 10.0; });
        Eval(L"(setq app \"A1\" yh_number 0 tfyh~ywqt 0.0)");
        Eval(L"(p_tfyh)");
        Eval(row.setup);
        Printed();
        Eval(L"(p_tfyh)");
        const std::wstring printed = Printed();
        EXPECT_NEAR(SymReal(L"tfyh~bg0").value_or(0), row.bg0, 1e-9) << row.label;
        EXPECT_EQ(printed.find(L"Error"), std::wstring::npos) << row.label << platform::WideToUtf8(printed);
    }
}

TEST_F(PlaneRunTest, PointsOnALineGiveAMessageAndNothingIsWritten) {
    std::vector<AcDbObjectId> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(Corner(5.0 * i, 10.0 * i, 10 + i, {}, L"A1", 1.0));
    Eval(L"(setq app \"A1\" yh_number 0)");
    Printed();
    Eval(L"(p_tfyh)");
    EXPECT_NE(Printed().find(L"\nError:p_tfyh 网格点共线, 不能拟合平面."), std::wstring::npos);
    for (AcDbObjectId id : points)
        EXPECT_FALSE(Real(id, L"YHBG").has_value());
    EXPECT_FALSE(SymReal(L"tfyh~bg0").has_value());
}

TEST_F(PlaneRunTest, EachDrawingKeepsItsOwnPointsAndPlane) {
    const std::vector<AcDbObjectId> points = Grid(0, 0, [](double, double) { return 10.0; });
    Eval(L"(setq app \"A1\" yh_number 0)");
    Eval(L"(p_tfyh)");
    ASSERT_NEAR(Real(points.front(), L"YHBG").value_or(-1), 10, 1e-9);
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    // A later pass in the second drawing has no points of its own: its
    // plane (through P0 at 3) goes onto none of the first drawing's points,
    // and its area name is its own (none: the user selects, here nothing).
    Script(L"");
    Eval(L"(setq yh_number 1 yhflag 5 tfyh~ix 0.0 tfyh~iy 0.0 pt00 '(500000.0 3000000.0 3.0))");
    Printed();
    Eval(L"(p_tfyh)");
    EXPECT_NE(Printed().find(L"\nError:错误:没有网格处理点！"), std::wstring::npos);
    ASSERT_EQ(acDocManager->closeDocument(acDocManager->curDocument()), Acad::eOk);
    acDocManager->setCurDocument(first);
    EXPECT_NEAR(Real(points.front(), L"YHBG").value_or(-1), 10, 1e-9);
}

} // namespace
