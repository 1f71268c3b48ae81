// The curve elements table: its rows built from curve records, its pages of
// thirty units side by side, and its geometry at the drawing scale.
#include "routeplan/tables/curvetable.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/hostconst.h"
#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;
using ge::kPi;

HhQx::CQxdy Unit(int type, double r1, double r2, double length) {
    HhQx::CQxdy unit;
    unit.SetValue(1, type, r1, r2, length, HhQx::Length);
    return unit;
}

HhQx::CQxData Record(double direction, int turn, double stake, std::vector<HhQx::CQxdy> units) {
    HhQx::CQxData record;
    record.m_spt = AcGePoint3d(kEast, kNorth, 0);
    record.dAng0 = direction;
    record.k = turn;
    record.dStartStk = stake;
    for (const auto& unit : units)
        record.m_qxdyArr.Add(unit);
    return record;
}

std::vector<CString> Fields(const CString& row) {
    CStringArray parts;
    KV::SeparateString(row, L',', parts, false);
    std::vector<CString> fields;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i)
        fields.push_back(parts[i]);
    return fields;
}

CString AngleText(double angle, int form, int precision) {
    wchar_t text[64] = {0};
    acdbAngToS(angle, form, precision, text, 64);
    return CString(text);
}

struct DrawnText {
    CString text;
    AcGePoint3d at;
};

class CurveTableTest : public suitetest::DrawingTest {
protected:
    std::vector<DrawnText> Texts() {
        std::vector<DrawnText> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            texts.push_back({CString(text.textStringConst()), text.alignmentPoint()});
        });
        return texts;
    }
    static const DrawnText* Find(const std::vector<DrawnText>& texts, const wchar_t* text) {
        for (const auto& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
};

TEST_F(CurveTableTest, RowsOfLinesArcsAndSpirals) {
    ASSERT_TRUE(DL::SetAngForm(0));
    ASSERT_TRUE(DL::SetAngPrec(4));
    CTablePqx table(AcGePoint3d(kEast, kNorth, 0));
    // Heading north: a line, then a left arc; heading east: a right arc and
    // an entry spiral.
    table.m_arrQxData.Add(Record(kPi / 2, -1, 1000, {Unit(0, 1e8, 1e8, 100), Unit(1, 300, 300, 50)}));
    table.m_arrQxData.Add(Record(0, 1, 2000, {Unit(1, 200, 200, 40), Unit(2, 1e8, 200, 60)}));
    CStringArray rows;
    ASSERT_TRUE(table.BuildUnitRows(rows));
    ASSERT_EQ(rows.GetSize(), 4);
    std::vector<std::vector<CString>> f;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        f.push_back(Fields(rows[i]));
        ASSERT_EQ(f.back().size(), 26U) << i;
    }

    // The line: no parameter, infinite radii, no turn, no traverse values.
    const std::vector<CString> line(f[0].begin(), f[0].begin() + 8);
    EXPECT_EQ(line, (std::vector<CString>{L"1 ", L"直线", L" ", L"无穷大", L"无穷大", L"100", L" ", L" "}));
    for (int i = 20; i < 26; ++i)
        EXPECT_EQ(f[0][i], CString(L" ")) << i;
    // Its start: the stake (with its kilometre, as every row's), X the
    // northing, Y the easting, azimuth 0 (north).
    EXPECT_EQ(f[0][8], CString(L"K1+000"));
    EXPECT_EQ(f[0][9], DL::FormatString(kNorth, 3));
    EXPECT_EQ(f[0][10], DL::FormatString(kEast, 3));
    EXPECT_EQ(f[0][11], AngleText(0, 0, 4) + L"°");
    EXPECT_EQ(f[0][16], CString(L"K1+100"));
    EXPECT_EQ(f[0][17], DL::FormatString(kNorth + 100, 3));

    // The left arc: its angle under "左", tangents and chord of 50 m at 300.
    const double turn = 50.0 / 300;
    EXPECT_EQ(f[1][0], CString(L"2 "));
    EXPECT_EQ(f[1][1], CString(L"圆曲线"));
    EXPECT_EQ(f[1][2], CString(L"300"));
    EXPECT_EQ(f[1][6], AngleText(turn, 0, 4) + L"°");
    EXPECT_EQ(f[1][6].Right(1), CString(L"°"));
    EXPECT_EQ(f[1][7], CString(L" "));
    EXPECT_EQ(f[1][22], DL::FormatString(300 * std::tan(turn / 2), 3));
    EXPECT_EQ(f[1][23], f[1][22]);
    EXPECT_EQ(f[1][24], DL::FormatString(600 * std::sin(turn / 2), 3));
    // Its tangent point lies north of its start, the line's end.
    EXPECT_EQ(f[1][20], DL::FormatString(kNorth + 100 + 300 * std::tan(turn / 2), 3));
    EXPECT_EQ(f[1][21], DL::FormatString(kEast, 3));

    // Heading east: azimuth a quarter turn; the right arc's angle under "右".
    EXPECT_EQ(f[2][0], CString(L"3 "));
    EXPECT_EQ(f[2][11], AngleText(kPi / 2, 0, 4) + L"°");
    EXPECT_EQ(f[2][6], CString(L" "));
    EXPECT_EQ(f[2][7], AngleText(0.2, 0, 4) + L"°");
    // The spiral: its parameter, an infinite start radius.
    EXPECT_EQ(f[3][1], CString(L"回旋线"));
    EXPECT_EQ(f[3][2], DL::FormatString(std::sqrt(200.0 * 60), 3));
    EXPECT_EQ(f[3][3], CString(L"无穷大"));
    EXPECT_EQ(f[3][4], CString(L"200"));
    EXPECT_EQ(f[3][7], AngleText(60.0 / 400, 0, 4) + L"°");
}

// Angles show their degrees with the degree sign, in either format: a
// left arc turning 30°15'20" and its azimuths (north, then north less the
// turn, 329°44'40").
TEST_F(CurveTableTest, AnglesCarryTheDegreeSign) {
    const double turn = (30 + 15 / 60.0 + 20 / 3600.0) * kPi / 180;
    const struct {
        int form, precision;
        const wchar_t *turn, *startAzimuth, *endAzimuth;
    } rows[] = {{1, 4, L"30°15'20\"", L"0°0'0\"", L"329°44'40\""},
                {0, 4, L"30.2556°", L"0.0000°", L"329.7444°"}};
    for (const auto& row : rows) {
        ASSERT_TRUE(DL::SetAngForm(row.form));
        ASSERT_TRUE(DL::SetAngPrec(row.precision));
        CTablePqx table(AcGePoint3d(kEast, kNorth, 0));
        table.m_arrQxData.Add(Record(kPi / 2, -1, 0, {Unit(1, 100, 100, 100 * turn)}));
        CStringArray rows;
        ASSERT_TRUE(table.BuildUnitRows(rows));
        ASSERT_EQ(rows.GetSize(), 1);
        const auto f = Fields(rows[0]);
        ASSERT_EQ(f.size(), 26U);
        EXPECT_EQ(f[6], CString(row.turn)) << row.form;
        EXPECT_EQ(f[11], CString(row.startAzimuth)) << row.form;
        EXPECT_EQ(f[19], CString(row.endAzimuth)) << row.form;
    }
}

// Every text of a table at survey coordinates stays inside its cell as a
// CAD font draws it (a CJK character as wide as the text is high, any other
// two thirds of the height, times the width factor), a quarter of its
// height clear of the rules: the survey coordinates are drawn narrower,
// texts with room to spare keep the style's width factor.
TEST_F(CurveTableTest, CellTextsFitTheirCellsAtSurveyCoordinates) {
    ASSERT_TRUE(DL::SetAngForm(1));
    ASSERT_TRUE(DL::SetAngPrec(4));
    CTablePqx table(AcGePoint3d(kEast, kNorth, 0));
    // Far out on a survey grid: a line, an entry spiral and an arc.
    table.m_arrQxData.Add(
        Record(kPi / 3, 1, 1000, {Unit(0, 1e8, 1e8, 123.456), Unit(2, 1e8, 80, 35), Unit(1, 80, 80, 48.123)}));
    ASSERT_EQ(table.DrawTable(), RTNORM);
    const double widths[] = {5,  10, 15, 15, 15, 15, 15, 15, 20, 15, 15, 15, 20,
                             15, 15, 15, 20, 15, 15, 15, 15, 15, 12, 12, 12, 10};
    int fitted = 0, kept = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        const AcGePoint3d at = text.alignmentPoint();
        if (at.y > kNorth - 24 || at.y < kNorth - 24 - 30 * 6) return; // the heading and the footer
        double left = kEast;
        int column = 0;
        while (column < 25 && at.x > left + widths[column]) {
            left += widths[column];
            ++column;
        }
        const std::wstring shown = text.textStringConst();
        double cells = 0;
        for (wchar_t c : shown)
            cells += c >= 0x2E80 ? 1.0 : 2.0 / 3.0;
        const double h = text.height();
        const double width = cells * h * text.widthFactor();
        EXPECT_NEAR(at.x, left + widths[column] / 2, 1e-9) << shown;
        EXPECT_LE(width, widths[column] - h / 2) << shown << " in column " << column;
        if (cells * h > widths[column] - h / 2) ++fitted;
        if (column == 1) {
            EXPECT_DOUBLE_EQ(text.widthFactor(), table.m_dWidthFactor) << shown;
            ++kept;
        }
    });
    // The northings ("3000000.75", "3000062.478", ...) and eastings of the
    // three points of each unit had to be fitted; the units' types keep
    // their width.
    EXPECT_GE(fitted, 3 * 3 * 2);
    EXPECT_EQ(kept, 3);
}

TEST_F(CurveTableTest, RecordWithoutUnitsStopsTheRows) {
    CTablePqx table(AcGePoint3d(kEast, kNorth, 0));
    table.m_arrQxData.Add(Record(0, 1, 0, {Unit(0, 1e8, 1e8, 10), Unit(0, 1e8, 1e8, 20)}));
    table.m_arrQxData.Add(Record(0, 1, 30, {}));
    table.m_arrQxData.Add(Record(0, 1, 30, {Unit(0, 1e8, 1e8, 10)}));
    suitetest::CommandLineText();
    CStringArray rows;
    EXPECT_FALSE(table.BuildUnitRows(rows));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n提取的线形数据错误!"), std::wstring::npos);
    EXPECT_EQ(rows.GetSize(), 2);
    // The table is still drawn from those rows.
    EXPECT_EQ(table.DrawTable(), RTNORM);
    const auto texts = Texts();
    EXPECT_NE(Find(texts, L"2 "), nullptr);
    EXPECT_EQ(Find(texts, L"3 "), nullptr);
}

TEST_F(CurveTableTest, PagesOfThirtyUnitsSideBySide) {
    const double width = 376;
    const struct {
        int units;
        std::vector<const wchar_t*> pageTexts;
    } rows[] = {{29, {L"第1页 共1页"}}, {30, {L"第1页 共1页"}}, {31, {L"第1页 共2页", L"第2页 共2页"}}};
    for (const auto& row : rows) {
        // A fresh drawing area for each row: erase what the last one drew.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            entity->close();
        }

        CTablePqx table(AcGePoint3d(kEast, kNorth, 0));
        std::vector<HhQx::CQxdy> units(row.units, Unit(0, 1e8, 1e8, 10));
        table.m_arrQxData.Add(Record(0, 1, 0, units));
        ASSERT_EQ(table.DrawTable(), RTNORM);
        const auto texts = Texts();
        for (const wchar_t* page : row.pageTexts)
            EXPECT_NE(Find(texts, page), nullptr) << row.units;
        // The last unit's number: in page 1 for up to 30 units, else in the
        // first row of page 2, one and a half table widths to the right.
        CString last;
        last.Format(L"%d ", row.units);
        const DrawnText* number = Find(texts, last);
        ASSERT_NE(number, nullptr) << row.units;
        const double pageX = row.units > 30 ? 1.5 * width : 0;
        const int dataRow = row.units > 30 ? 1 : row.units;
        EXPECT_NEAR(number->at.x, kEast + pageX + 2.5, 1e-6) << row.units;
        EXPECT_NEAR(number->at.y, kNorth - 24 - (dataRow - 1) * 6 - 3, 1e-6) << row.units;
        EXPECT_EQ(Find(texts, L"第2页 共2页") != nullptr, row.units > 30);
    }
}

TEST_F(CurveTableTest, GeometryFollowsTheDrawingScale) {
    const struct {
        int scale;
        double heading, width;
    } rows[] = {{1000, 24, 376}, {500, 12, 188}};
    for (const auto& row : rows) {
        ASSERT_TRUE(DL::SetDrawingScale(row.scale));
        CTablePqx table(AcGePoint3d(kEast, kNorth, 0));
        EXPECT_EQ(table.m_nScale, row.scale);
        EXPECT_EQ(table.m_nPageRows, 30);
        table.InitGeometry();
        ASSERT_EQ(table.m_arrRowHeight.GetSize(), 32);
        ASSERT_EQ(table.m_arrColWidth.GetSize(), 26);
        EXPECT_DOUBLE_EQ(table.m_arrRowHeight[0], row.heading);
        EXPECT_DOUBLE_EQ(table.m_arrRowHeight[31], row.heading / 2);
        double width = 0;
        for (INT_PTR i = 0; i < table.m_arrColWidth.GetSize(); ++i)
            width += table.m_arrColWidth[i];
        EXPECT_DOUBLE_EQ(width, row.width);
        EXPECT_EQ(table.m_bVertLineFirstRow, 0);
        EXPECT_FALSE(table.m_bVertLineLastRow);
    }
}

} // namespace
