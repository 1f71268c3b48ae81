// The table drawer in the host, checked on the saved DXF read back: the
// blocks of a split quantity table, the groups of a legend table, the cell
// texts and their anchors, stacked units, the drawing's scale and undo.
#include "quantitytables/drawtable.h"

#include "roadcore/frame/drawsettings.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kX0 = 500000.0, kY0 = 3000000.0;

struct SavedText {
    std::wstring text;
    AcGePoint3d at; // the alignment point (the position for left-bottom texts)
    double height = 0;
};
struct SavedTable {
    std::vector<SavedText> texts;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    int mtexts = 0;
    std::vector<const SavedText*> Named(const std::wstring& text) const {
        std::vector<const SavedText*> out;
        for (const SavedText& t : texts)
            if (t.text == text) out.push_back(&t);
        return out;
    }
};

class DrawTableTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }

    // Columns of 20 paper millimetres each, all shown.
    static std::vector<RRTableHeadCell> Columns(std::initializer_list<const wchar_t*> keys) {
        std::vector<RRTableHeadCell> columns;
        for (const wchar_t* key : keys)
            columns.push_back({key, key, 20.0, 1});
        return columns;
    }
    static std::vector<RRProjectCell> Rows(int count, int kind = 0) {
        std::vector<RRProjectCell> rows;
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format(L"类别%d", i + 1);
            rows.push_back({kind, L"{ID}", name, 1.0 + i, L"平方米", L""});
        }
        return rows;
    }
    // Draws at the corner (x0, y0), or with the answer given.
    void Draw(CRRDrawTable& table, const std::wstring& answer = L"500000,3000000") {
        Script(answer);
        table.Draw();
    }
    SavedTable Saved() {
        SavedTable out;
        const std::wstring path = L"T:\\kit\\table.dxf";
        EXPECT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        AcDbDatabase reopened(false, true);
        EXPECT_EQ(reopened.dxfIn(path.c_str()), Acad::eOk);
        for (AcDbObjectId id : suitetest::Entities(&reopened)) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* text = AcDbText::cast(entity)) {
                const bool leftBottom =
                    text->horizontalMode() == AcDb::kTextLeft && text->verticalMode() == AcDb::kTextBase;
                out.texts.push_back({text->textStringConst(), leftBottom ? text->position() : text->alignmentPoint(),
                                     text->height()});
            } else if (auto* line = AcDbLine::cast(entity)) {
                out.lines.emplace_back(line->startPoint(), line->endPoint());
            } else if (AcDbMText::cast(entity) != nullptr) {
                ++out.mtexts;
            }
            entity->close();
        }
        return out;
    }
};

TEST_F(DrawTableTest, ASplitTableDrawsBlocksSideBySideWithTheirTitlesAndRunningNumbers) {
    const struct {
        int rows;
        std::vector<int> blockRows; // rows of each block
    } kCases[] = {{120, {50, 50, 20}}, {50, {50}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rows);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        CRRDrawTable table;
        table.m_kind = CRRDrawTable::kQuantityTable;
        table.m_style.split = 1;
        table.m_style.columns = Columns({L"序号", L"名称", L"数量"});
        table.m_rows = Rows(c.rows);
        Draw(table);
        const SavedTable saved = Saved();
        const std::vector<const SavedText*> titles = saved.Named(L"工程量统计表");
        ASSERT_EQ(titles.size(), c.blockRows.size());
        const double width = 60, gap = 10;
        for (size_t b = 0; b < titles.size(); ++b) {
            EXPECT_NEAR(titles[b]->at.x, kX0 + b * (width + gap) + width / 2, 1e-9);
            EXPECT_NEAR(titles[b]->at.y, kY0 + 0.8 * 7, 1e-9);
            EXPECT_EQ(saved.Named(L"序号").size(), c.blockRows.size()) << "a head row a block";
        }
        // Sequence numbers 1 to N, each in its block's first column.
        int row = 0;
        for (size_t b = 0; b < c.blockRows.size(); ++b)
            for (int i = 0; i < c.blockRows[b]; ++i, ++row) {
                const std::vector<const SavedText*> number = saved.Named(std::to_wstring(row + 1));
                ASSERT_FALSE(number.empty()) << row + 1;
                const SavedText* first = number.front();
                EXPECT_NEAR(first->at.x, kX0 + b * (width + gap) + 10, 1e-9) << row + 1;
                EXPECT_NEAR(first->at.y, kY0 - 15 * (i + 1) - 7.5, 1e-9) << row + 1;
            }
        EXPECT_EQ(row, c.rows);
    }
}

TEST_F(DrawTableTest, ALegendTableDealsItsRowsIntoGroupsUnderOneTitle) {
    const struct {
        int types;
        int perRow;
        std::vector<int> groupRows;
    } kCases[] = {{7, 3, {3, 2, 2}}, {2, 6, {1, 1}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.types);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        std::vector<std::pair<AcGePoint3d, std::wstring>> samples;
        CRRDrawTable table;
        table.m_kind = CRRDrawTable::kLegendTable;
        table.m_style.title = L"旧路补强图例表";
        table.m_style.samplesPerRow = c.perRow;
        table.m_style.columns = Columns({L"序号", L"图例", L"名称"});
        table.m_rows = Rows(c.types);
        table.m_hooks.drawSample = [&](const AcGePoint3d& corner, double width, double height,
                                       const RRProjectCell& row) {
            EXPECT_NEAR(width, 20, 1e-12);
            EXPECT_NEAR(height, 15, 1e-12);
            samples.emplace_back(corner, std::wstring(row.name.GetString()));
        };
        Draw(table);
        const SavedTable saved = Saved();
        const size_t groups = c.groupRows.size();
        EXPECT_EQ(saved.Named(L"序号").size(), groups);
        const std::vector<const SavedText*> titles = saved.Named(L"旧路补强图例表_面积类");
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_NEAR(titles[0]->at.x, kX0 + groups * 60 / 2.0, 1e-9) << "the middle of all groups";
        ASSERT_EQ(samples.size(), static_cast<size_t>(c.types));
        int row = 0;
        for (size_t g = 0; g < groups; ++g)
            for (int i = 0; i < c.groupRows[g]; ++i, ++row) {
                EXPECT_NEAR(samples[row].first.x, kX0 + g * 60 + 20, 1e-9) << row;
                EXPECT_NEAR(samples[row].first.y, kY0 - 15 * (i + 2), 1e-9) << row;
            }
        EXPECT_FALSE(saved.lines.empty());
    }
    // Without a frame: texts and samples only.
    CRRDrawTable bare;
    bare.m_kind = CRRDrawTable::kLegendTable;
    bare.m_style.frame = 0;
    bare.m_style.columns = Columns({L"序号", L"名称"});
    bare.m_rows = Rows(2);
    const size_t before = Saved().lines.size();
    Draw(bare);
    EXPECT_EQ(Saved().lines.size(), before);
}

TEST_F(DrawTableTest, CellTextsFollowTheRowsKindAndAStackedUnitBecomesSingleLineTexts) {
    CRRDrawTable table;
    table.m_kind = CRRDrawTable::kQuantityTable;
    table.m_style.columns = Columns({L"数量", L"单位"});
    table.m_rows = {{2, L"{U}", L"井", 12.5, L"个", L""}, {0, L"{A}", L"面", 12.5, L"m^2", L""}};
    EXPECT_EQ(table.CellText(table.m_rows[0], L"数量", 1), L"12");
    EXPECT_EQ(table.CellText(table.m_rows[1], L"数量", 2), L"12.500");
    EXPECT_EQ(table.CellText(table.m_rows[1], L"序号", 2), L"2");
    EXPECT_EQ(table.CellText(table.m_rows[1], L"其他", 2), L"");
    Draw(table);
    const SavedTable saved = Saved();
    EXPECT_EQ(saved.mtexts, 0) << "no multiline text is left";
    ASSERT_EQ(saved.Named(L"m").size(), 1u);
    ASSERT_EQ(saved.Named(L"2").size(), 1u);
    EXPECT_NEAR(saved.Named(L"2")[0]->height, 0.7 * 3.5, 1e-9);
    EXPECT_GT(saved.Named(L"2")[0]->at.y, saved.Named(L"m")[0]->at.y) << "raised";
    EXPECT_EQ(saved.Named(L"12.500").size(), 1u);
}

TEST_F(DrawTableTest, TheDrawingsScaleShrinksRowsMarginsAndGaps) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    CRRDrawTable table;
    table.m_kind = CRRDrawTable::kQuantityTable;
    table.m_style.split = 1;
    table.m_style.rowsPerBlock = 1;
    table.m_style.dataAlign = 6; // bottom left: the margin shows
    table.m_style.columns = Columns({L"序号"});
    table.m_rows = Rows(2);
    Draw(table);
    const SavedTable saved = Saved();
    const std::vector<const SavedText*> second = saved.Named(L"2");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0]->at.x, kX0 + 10 + 5 + 0.5, 1e-9) << "block width 10, gap 5, margin 0.5";
    EXPECT_NEAR(second[0]->at.y, kY0 - 7.5 - 7.5 + 0.5, 1e-9) << "rows of 7.5";
}

TEST_F(DrawTableTest, TheNineAlignmentsPlaceTheAnchorInTheCell) {
    CRRDrawTable table;
    const AcGePoint3d corner(kX0, kY0, 0);
    const double w = 30, r = 15, e = 1;
    const double expected[9][2] = {{e, r - e}, {w / 2, r - e}, {w - e, r - e}, {e, r / 2}, {w / 2, r / 2},
                                   {w - e, r / 2}, {e, e},     {w / 2, e},     {w - e, e}};
    for (int code = 0; code < 9; ++code) {
        const AcGePoint3d at = table.CellAnchor(corner, code, w);
        EXPECT_NEAR(at.x - corner.x, expected[code][0], 1e-9) << code;
        EXPECT_NEAR(at.y - corner.y, expected[code][1], 1e-9) << code;
    }
}

TEST_F(DrawTableTest, NoColumnOrNoCornerDrawsNothingAndOneUndoTakesTheTableBack) {
    const size_t before = suitetest::Entities(Db()).size();
    CRRDrawTable empty;
    empty.m_kind = CRRDrawTable::kQuantityTable;
    empty.m_rows = Rows(1);
    empty.Draw();
    EXPECT_NE(suitetest::CommandLineText().find(L"请选择表头项!"), std::wstring::npos);
    CRRDrawTable table;
    table.m_kind = CRRDrawTable::kQuantityTable;
    table.m_style.columns = Columns({L"序号", L"名称"});
    table.m_rows = Rows(3);
    Draw(table, L""); // Enter at the corner
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    Draw(table);
    EXPECT_GT(suitetest::Entities(Db()).size(), before);
    ASSERT_EQ(acedCommand(RTSTR, L"_undo", RTSTR, L"_back", RTNONE), RTNORM);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
}

} // namespace
