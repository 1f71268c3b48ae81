// The ruled table builder: cell centres, refused cells, the grid it draws
// and its order, cell texts and their height, and the cutting of number texts.
#include "routeplan/tables/table.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "drafting/entcreate.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;

class TableTest : public suitetest::DrawingTest {
protected:
    // Every entity of model space, in the order drawn.
    std::vector<AcDbObjectId> ModelSpace() { return suitetest::Entities(Db()); }

    // A line's ends, or the vertices of a 3D polyline.
    std::vector<AcGePoint3d> Points(AcDbObjectId id) {
        std::vector<AcGePoint3d> points;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return points;
        if (auto* line = AcDbLine::cast(entity)) {
            points = {line->startPoint(), line->endPoint()};
        } else if (auto* poly = AcDb3dPolyline::cast(entity)) {
            for (int i = 0; i < poly->numVertices(); ++i) {
                AcGePoint3d point;
                poly->getPointAtParam(i, point);
                points.push_back(point);
            }
        }
        entity->close();
        return points;
    }

    static CTable Grid(AcGePoint3d base, std::vector<double> widths, std::vector<double> heights) {
        CTable table(base);
        for (double w : widths)
            table.m_arrColWidth.Add(w);
        for (double h : heights)
            table.m_arrRowHeight.Add(h);
        return table;
    }
};

void ExpectPoints(const std::vector<AcGePoint3d>& found, const std::vector<AcGePoint3d>& expected,
                  const std::string& what) {
    ASSERT_EQ(found.size(), expected.size()) << what;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].x, expected[i].x, 1e-9) << what << " " << i;
        EXPECT_NEAR(found[i].y, expected[i].y, 1e-9) << what << " " << i;
    }
}

TEST_F(TableTest, CellCentres) {
    for (AcGePoint3d base : {AcGePoint3d(0, 0, 0), AcGePoint3d(kEast, kNorth, 0)}) {
        CTable table = Grid(base, {10, 20}, {5, 5, 5});
        int row = 2, col = 1;
        AcGePoint3d centre;
        ASSERT_EQ(table.GetCellCenter(row, col, centre), RTNORM);
        EXPECT_NEAR(centre.x, base.x + 20, 1e-9);
        EXPECT_NEAR(centre.y, base.y - 12.5, 1e-9);
        row = 0, col = 0;
        ASSERT_EQ(table.GetCellCenter(row, col, centre), RTNORM);
        EXPECT_NEAR(centre.x, base.x + 5, 1e-9);
        EXPECT_NEAR(centre.y, base.y - 2.5, 1e-9);
    }
}

TEST_F(TableTest, CellsOutsideTheTableAreRefused) {
    CTable table = Grid(AcGePoint3d(kEast, kNorth, 0), {10, 20}, {5, 5, 5});
    const struct {
        int row, col, code;
        const wchar_t* message;
    } rows[] = {
        {3, 2, -3, L"\n指定行和列大于表格行和列"}, {3, 0, -2, L"\n指定行大于表格行"},
        {0, 2, -1, L"\n指定列大于表格列"},         {-1, -1, -3, L"\n指定行和列大于表格行和列"},
        {-1, 0, -2, L"\n指定行大于表格行"},        {0, -1, -1, L"\n指定列大于表格列"},
    };
    suitetest::CommandLineText();
    for (const auto& row : rows) {
        int r = row.row, c = row.col;
        EXPECT_EQ(table.SetCellText(r, c, L"x", false), row.code) << row.row << "," << row.col;
        EXPECT_NE(suitetest::CommandLineText().find(row.message), std::wstring::npos)
            << row.row << "," << row.col;
        AcGePoint3d point(1, 2, 3);
        EXPECT_EQ(table.GetCellCenter(r, c, point), row.code);
        EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
        suitetest::CommandLineText();
    }
    EXPECT_TRUE(ModelSpace().empty());
}

TEST_F(TableTest, TableWithoutSizesDrawsNothing) {
    const struct {
        std::vector<double> widths, heights;
        int code;
        const wchar_t* message;
    } rows[] = {
        {{}, {}, -3, L"\n请先指定行和列宽度"},
        {{10}, {}, -2, L"\n请先指定行宽度"},
        {{}, {5}, -1, L"\n请先指定列宽度"},
    };
    suitetest::CommandLineText();
    for (const auto& row : rows) {
        CTable table = Grid(AcGePoint3d(kEast, kNorth, 0), row.widths, row.heights);
        EXPECT_EQ(table.DrawTable(), row.code);
        EXPECT_NE(suitetest::CommandLineText().find(row.message), std::wstring::npos) << row.code;
    }
    EXPECT_TRUE(ModelSpace().empty());
}

TEST_F(TableTest, GridInItsOrder) {
    const double x = kEast, y = kNorth;
    const struct {
        const char* name;
        int firstRow;
        bool lastRow;
        double top, bottom;
    } rows[] = {{"rules across", 1, true, 0, -15}, {"first and last row whole", 0, false, -5, -10}};
    for (const auto& row : rows) {
        for (AcDbObjectId id : ModelSpace()) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        CTable table = Grid(AcGePoint3d(x, y, 0), {10, 20}, {5, 5, 5});
        table.m_bVertLineFirstRow = row.firstRow;
        table.m_bVertLineLastRow = row.lastRow;
        ASSERT_EQ(table.DrawTable(), RTNORM);
        const auto ids = ModelSpace();
        ASSERT_EQ(ids.size(), 4U) << row.name;
        ExpectPoints(Points(ids[0]),
                     {{x, y, 0}, {x + 30, y, 0}, {x + 30, y - 15, 0}, {x, y - 15, 0}, {x, y, 0}},
                     std::string(row.name) + " outline");
        ExpectPoints(Points(ids[1]), {{x + 10, y + row.top, 0}, {x + 10, y + row.bottom, 0}},
                     std::string(row.name) + " vertical");
        ExpectPoints(Points(ids[2]), {{x, y - 5, 0}, {x + 30, y - 5, 0}},
                     std::string(row.name) + " first rule");
        ExpectPoints(Points(ids[3]), {{x, y - 10, 0}, {x + 30, y - 10, 0}},
                     std::string(row.name) + " second rule");
    }
}

TEST_F(TableTest, OneCellDrawsOnlyTheOutline) {
    CTable table = Grid(AcGePoint3d(kEast, kNorth, 0), {10}, {5});
    ASSERT_EQ(table.DrawTable(), RTNORM);
    const auto ids = ModelSpace();
    ASSERT_EQ(ids.size(), 1U);
    EXPECT_EQ(Points(ids[0]).size(), 5U);
}

TEST_F(TableTest, CellTextsFollowTheDrawingsSettings) {
    // Without settings: 2.5 high at 1:1000, three decimals.
    {
        CTable table = Grid(AcGePoint3d(kEast, kNorth, 0), {10, 20}, {5, 5});
        EXPECT_DOUBLE_EQ(table.m_dTextHeight, 2.5);
        EXPECT_EQ(table.m_nDimPrec, 3);
        EXPECT_TRUE(table.m_textStyleId.isValid());
    }
    ASSERT_TRUE(DL::SetTextHeight(3));
    ASSERT_TRUE(DL::SetDrawingScale(500));
    ASSERT_TRUE(DL::SetDimPrec(2));
    CTable table = Grid(AcGePoint3d(kEast, kNorth, 0), {10, 20}, {5, 5});
    EXPECT_DOUBLE_EQ(table.m_dTextHeight, 1.5);
    int row = 1, col = 1;
    ASSERT_EQ(table.SetCellText(row, col, L"12.3456", true), RTNORM);
    ASSERT_EQ(table.DrawText(AcGePoint3d(kEast - 7, kNorth + 3, 0), L"标题", false), Acad::eOk);
    const auto ids = ModelSpace();
    ASSERT_EQ(ids.size(), 2U);
    const struct {
        const wchar_t* text;
        double x, y;
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
    } expected[] = {{L"12.34", kEast + 20, kNorth - 7.5, AcDb::kTextMid, AcDb::kTextBase},
                    {L"标题", kEast - 7, kNorth + 3, AcDb::kTextCenter, AcDb::kTextVertMid}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, ids[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(CString(text->textStringConst()), CString(expected[i].text));
        EXPECT_DOUBLE_EQ(text->height(), 1.5);
        EXPECT_NEAR(text->alignmentPoint().x, expected[i].x, 1e-9);
        EXPECT_NEAR(text->alignmentPoint().y, expected[i].y, 1e-9);
        EXPECT_EQ(text->horizontalMode(), expected[i].horizontal);
        EXPECT_EQ(text->verticalMode(), expected[i].vertical);
        EXPECT_EQ(text->textStyle(), table.m_textStyleId);
        text->close();
    }
}

// A table lands whole in the working drawing, also while the drafting
// library's current drawing is another one: its texts went there before,
// its rules to the working drawing.
TEST_F(TableTest, TextsGoWhereTheRulesGo) {
    AcDbDatabase side(true, true);
    ASSERT_TRUE(KV::SetCurDWGPtr(&side));
    {
        CTable table = Grid(AcGePoint3d(kEast, kNorth, 0), {10, 20}, {5, 5});
        int row = 0, col = 1;
        EXPECT_EQ(table.DrawTable(), RTNORM);
        EXPECT_EQ(table.SetCellText(row, col, L"1.5", true), RTNORM);
    }
    ASSERT_TRUE(KV::SetCurDWGPtr(Db()));
    const std::size_t texts = suitetest::EntitiesOf<AcDbText>(Db()).size();
    EXPECT_EQ(texts, 1u);
    EXPECT_EQ(ModelSpace().size() - texts, 3u); // the outline, one column rule, one row rule
    EXPECT_TRUE(suitetest::Entities(&side).empty());
}

TEST_F(TableTest, NumberTextsAreCutNotRounded) {
    const struct {
        const wchar_t* text;
        int decimals;
        const wchar_t* cut;
    } rows[] = {
        {L"12.3456", 2, L"12.34"}, {L"12.5", 0, L"12"},     {L"a.bcd", 1, L"a.bcd"},    {L"12.3", 3, L"12.3"},
        {L"100", 2, L"100"},       {L"-0.999", 1, L"-0.9"}, {L"59.8249", 3, L"59.824"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TrimNumberText(row.text, row.decimals), CString(row.cut)) << row.decimals << " " << row.cut;
    // -1: the drawing's decimals (three without a setting).
    EXPECT_EQ(TrimNumberText(L"1.23456", -1), CString(L"1.234"));
    ASSERT_TRUE(DL::SetDimPrec(1));
    EXPECT_EQ(TrimNumberText(L"1.23456", -1), CString(L"1.2"));
}

} // namespace
