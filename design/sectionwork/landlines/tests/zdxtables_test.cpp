// The coordinate tables of the land acquisition line: sub-tables side by
// side, the columns the style chooses, number texts, the corner prompts, and
// the redraw that finds each set by its anchor and leaves other roads alone.
#include "zdxtest.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"

#include "drafting/oxdata.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using zdxtest::kX0;
using zdxtest::kY0;
using zdxtest::kZdxTol;

constexpr double kTableH = 2.5; // the text height of the test drawing

ZDXPointArray Points(int count, const wchar_t* prefix) {
    ZDXPointArray points;
    for (int i = 0; i < count; ++i) {
        ZDXTableInf point;
        point.m_dZh = i;
        point.m_dDist = 10;
        point.m_pt = AcGePoint3d(kX0 + i, kY0 + 10, 0);
        point.m_strName.Format(L"%s%d", prefix, i + 1);
        points.Add(point);
    }
    return points;
}

class ZdxTablesTest : public zdxtest::ZdxProjectTest {
protected:
    void SetUp() override {
        ZdxProjectTest::SetUp();
        AddLayer(CDrawZDX::kTableLayer);
    }
    static ZDXStyle Style(int coordinates, int distances, int rows = 50) {
        ZDXStyle style;
        style.m_bIsDrawZb = coordinates;
        style.m_bIsDrawMidSDis = distances;
        style.m_nHs = rows;
        return style;
    }
    std::vector<AcDbObjectId> Anchors(const wchar_t* side) const {
        return Tagged<AcDbLine>((std::wstring(L"ZDMTable_") + side + L"_K1").c_str());
    }
    std::vector<AcDbObjectId> TableEntities() const { return suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDMTable_K1")); }
    // The text's position by its text.
    std::map<std::wstring, AcGePoint3d> TextsAt() const {
        std::map<std::wstring, AcGePoint3d> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            texts[text.textStringConst()] = text.alignmentPoint();
        });
        return texts;
    }
    static AcGePoint3d AnchorStart(AcDbObjectId id) {
        AcDbLine* line = nullptr;
        EXPECT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d start = line != nullptr ? line->startPoint() : AcGePoint3d();
        if (line != nullptr) line->close();
        return start;
    }
    // Left tables of the points at the scripted corners, one a corner.
    void LeftTables(const ZDXPointArray& points, const std::wstring& corners, int count) {
        CDrawZDX zdx(zdxtest::kCode);
        ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
        zdx.SetStyle(Style(0, 1));
        Script(corners);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(zdx.DrawSideTable(points, 50, 3, true, false));
    }
    static CString IdOf(AcDbObjectId id, const wchar_t* app) {
        CString identifier;
        OxData(id).GetxData(app, 1000, identifier, 0);
        return identifier;
    }
};

TEST_F(ZdxTablesTest, PointsBeyondTheRowsOfATableGoOnInTheNextOneToTheRight) {
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
    zdx.SetStyle(Style(1, 1));
    Script(L"500000,3000200\n");
    ASSERT_TRUE(zdx.DrawSideTable(Points(120, L"L"), 50, 5, true, false));
    const double w = 6 * kTableH, h = 2 * kTableH;
    const auto texts = TextsAt();
    // Three sub-tables of 5 columns with one column between them.
    EXPECT_NEAR(texts.at(L"L1").x, kX0 + 0.5 * w, kZdxTol);
    EXPECT_NEAR(texts.at(L"L1").y, 3000200 - 1.5 * h, kZdxTol);
    EXPECT_NEAR(texts.at(L"L51").x, kX0 + 6 * w + 0.5 * w, kZdxTol);
    EXPECT_NEAR(texts.at(L"L120").x, kX0 + 12 * w + 0.5 * w, kZdxTol);
    // The last holds 20 of its rows.
    EXPECT_NEAR(texts.at(L"L101").y, 3000200 - 1.5 * h, kZdxTol);
    EXPECT_NEAR(texts.at(L"L120").y, 3000200 - 1.5 * h - 19 * h, kZdxTol);
    // Each sub-table has its 50 rows, filled or not: 52 horizontal and 6
    // vertical lines, one of them the set's anchor.
    EXPECT_EQ(Anchors(L"L").size(), 1u);
    EXPECT_EQ(Tagged<AcDbLine>(L"ZDMTable_K1").size(), 3u * (52 + 6) - 1);
    int headers = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        if (CString(text.textStringConst()) == L"距中桩距离(m)") ++headers;
    });
    EXPECT_EQ(headers, 3);
}

// A row is read alone: its stake has its kilometre, in the road's broken
// chain numbering (after continuous 50 the numbering goes on at 1040).
TEST_F(ZdxTablesTest, StakesKeepTheirKilometreInTheChainsNumbering) {
    CBrokenChain chain;
    chain.AddOneBC(50, 1040);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\K1.dl"));
    ZDXPointArray points = Points(2, L"L");
    points[0].m_dZh = 20;
    points[1].m_dZh = 60.466;
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
    zdx.SetStyle(Style(0, 1));
    Script(L"500000,3000200\n");
    ASSERT_TRUE(zdx.DrawSideTable(points, 50, 3, true, false));
    const auto texts = TextsAt();
    EXPECT_EQ(texts.count(L"K0+020"), 1u);
    EXPECT_EQ(texts.count(L"K1+050.466"), 1u);
}

TEST_F(ZdxTablesTest, TheStyleChoosesTheColumns) {
    const struct {
        int coordinates, distances;
        int columns;
        std::vector<std::wstring> headers;
    } rows[] = {
        {1, 1, 5, {L"序号", L"桩号", L"X坐标", L"Y坐标", L"距中桩距离(m)"}},
        {1, 0, 4, {L"序号", L"桩号", L"X坐标", L"Y坐标"}},
        {0, 1, 3, {L"序号", L"桩号", L"距中桩距离"}},
        {0, 0, 0, {}},
    };
    for (const auto& row : rows) {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetStyle(Style(row.coordinates, row.distances));
        EXPECT_EQ(zdx.TableColumns(), row.columns);
        if (row.columns == 0) continue;
        ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
        Script(L"500000,3000200\n");
        ASSERT_TRUE(zdx.DrawSideTable(Points(1, L"L"), 50, row.columns, true, false));
        std::vector<std::wstring> headers;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            if (std::abs(text.alignmentPoint().y - (3000200 - 0.5 * 2 * kTableH)) < kZdxTol)
                headers.push_back(text.textStringConst());
        });
        EXPECT_EQ(headers, row.headers);
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDMTable*")))
            Tarvel::eraseEntity(id);
    }
}

TEST_F(ZdxTablesTest, NumbersLoseTrailingZerosOnly) {
    EXPECT_EQ(CDrawZDX::TableNumber(100), L"100");
    EXPECT_EQ(CDrawZDX::TableNumber(100.25), L"100.25");
    EXPECT_EQ(CDrawZDX::TableNumber(3000010.1234), L"3000010.123");
    ASSERT_TRUE(DL::SetDimPrec(0));
    EXPECT_EQ(CDrawZDX::TableNumber(100), L"100");
}

TEST_F(ZdxTablesTest, EnterAtTheLeftCornerStillAsksForTheRight) {
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
    zdx.SetStyle(Style(0, 1));
    ZDXPair pair;
    pair.left.Append(Points(3, L"L"));
    pair.right.Append(Points(3, L"R"));
    Script(L"\n500000,3000200\n");
    zdx.DrawTables(pair, false);
    EXPECT_TRUE(Anchors(L"L").empty());
    EXPECT_EQ(Anchors(L"R").size(), 1u);
    EXPECT_EQ(TextsAt().count(L"R3"), 1u);
}

TEST_F(ZdxTablesTest, ARedrawPutsEverySetBackAtItsAnchorWithANewIdentifier) {
    const ZDXPointArray points = Points(3, L"L");
    LeftTables(points, L"500000,3000200\n500100,3000300\n", 2);
    const size_t before = TableEntities().size();
    std::vector<std::pair<double, double>> corners;
    std::vector<CString> identifiers;
    for (const AcDbObjectId& id : Anchors(L"L")) {
        corners.emplace_back(AnchorStart(id).x, AnchorStart(id).y);
        identifiers.push_back(IdOf(id, L"ZDMTable_L_K1"));
    }
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NE(identifiers[0], identifiers[1]);

    CDrawZDX redraw(zdxtest::kCode);
    ASSERT_TRUE(redraw.InitDrawing(zdxtest::kCode));
    redraw.SetStyle(Style(0, 1));
    ASSERT_TRUE(redraw.DrawSideTable(points, 50, 3, true, true));
    EXPECT_EQ(TableEntities().size(), before);
    std::vector<std::pair<double, double>> after;
    for (const AcDbObjectId& id : Anchors(L"L")) {
        after.emplace_back(AnchorStart(id).x, AnchorStart(id).y);
        const CString identifier = IdOf(id, L"ZDMTable_L_K1");
        EXPECT_TRUE(std::find(identifiers.begin(), identifiers.end(), identifier) == identifiers.end());
    }
    std::sort(corners.begin(), corners.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, corners);
}

TEST_F(ZdxTablesTest, ARedrawFindsNoTablesErasedByHand) {
    LeftTables(Points(3, L"L"), L"500000,3000200\n", 1);
    CDrawZDX zdx(zdxtest::kCode);
    ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
    zdx.SetStyle(Style(0, 1));
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDMTable*")))
        Tarvel::eraseEntity(id);
    EXPECT_FALSE(zdx.DrawSideTable(Points(3, L"L"), 50, 3, true, true));
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDMTable*")).empty());
}

TEST_F(ZdxTablesTest, ARoadCodeWithAWildcardTouchesNoOtherRoad) {
    CDrawZDX zdx(zdxtest::kCode);
    zdx.SetSettings(zdxtest::Rules({zdxtest::Rule(0, 100, ZDXSetting::kOrdinary, 10, 10, ZDXSetting::kDistance, 5)}));
    zdx.SetStyle(Style(0, 1));
    ZDXPair pair;
    ASSERT_TRUE(zdx.Calculate(Files(), pair, nullptr));
    AddLayer(CDrawZDX::kLineLayer);
    AddLayer(CDrawZDX::kLabelLayer);
    Script(L"500000,3000200\n500100,3000200\n");
    ASSERT_TRUE(zdx.Draw(pair, false));
    const size_t tables = TableEntities().size(), lines = Tagged<AcDbPolyline>(L"ZDX_K1").size();
    ASSERT_GT(tables, 0u);
    ASSERT_EQ(lines, 2u);

    CDrawZDX other(L"K*");
    EXPECT_FALSE(other.EraseOldLines());
    AcGePoint3dArray origins;
    EXPECT_FALSE(other.FindOldTables(L"K*", true, origins));
    EXPECT_FALSE(other.FindOldTables(L"K*", false, origins));
    other.EraseTableSet(L"K*", IdOf(Anchors(L"L")[0], L"ZDMTable_L_K1"));
    EXPECT_EQ(TableEntities().size(), tables);
    EXPECT_EQ(Tagged<AcDbPolyline>(L"ZDX_K1").size(), lines);
}

} // namespace
