// The superelevation diagram: the value texts, the rows read and sorted,
// the cuts at the range's ends, the drawn lines and texts, and the files
// found by the index or given by path.
#include "gradetest.h"

#include "gradeworks/profilenotes/cgtdiagram.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "db/dbents.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kCgtBaseX = 500000;
constexpr double kCgtBaseY = 3000000;
constexpr const wchar_t* kCgtFile = L"T:\\Prj\\R1.cgt";

class CgtDiagramTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        ASSERT_TRUE(DL::SetDrawingScale(2000));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
        ASSERT_TRUE(DL::SetDimPrec(3));
        for (const wchar_t* layer : {L"VR-CGT-LJBY", L"VR-CGT-XZZ", L"纵断_分栏线", L"PP-WZ-COM"})
            AddLayer(layer);
        // The centre line's layer as the standard makes it, with its line type.
        KV::CreateLayer(L"VR-CGT-AXIS", L"DASHDOT", 50, false);
    }
    static void WriteCgt(const std::wstring& rows, const wchar_t* path = kCgtFile) {
        suitetest::WriteText(path, L"VORL40&R1\r\n" + rows);
    }
    // A diagram of the file by path: 1 unit a metre, band 20 (heights to 8).
    static CListNode Diagram(int zeroFill = 0, const wchar_t* path = kCgtFile) {
        CListNode diagram(1, 1, 20, zeroFill, 2);
        diagram.m_bUseGivenPath = 1;
        diagram.m_strPath = path;
        return diagram;
    }
    struct Vertex {
        double stake, left, centre, right;
    };
    static std::vector<Vertex> Vertices(const CListNode& diagram) {
        std::vector<Vertex> vertices;
        for (const CgtDiagramNode& node : diagram.Nodes())
            vertices.push_back({node.stake, node.left.y, node.centre.y, node.right.y});
        return vertices;
    }
    static void ExpectVertices(const std::vector<Vertex>& seen, const std::vector<Vertex>& wanted) {
        ASSERT_EQ(seen.size(), wanted.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].stake, wanted[i].stake, 1e-9) << i;
            EXPECT_NEAR(seen[i].left, wanted[i].left, 1e-9) << i;
            EXPECT_NEAR(seen[i].centre, wanted[i].centre, 1e-9) << i;
            EXPECT_NEAR(seen[i].right, wanted[i].right, 1e-9) << i;
        }
    }
};

TEST_F(CgtDiagramTest, ValueTextsAreCutOrFilledToTheDecimals) {
    const struct {
        const wchar_t* text;
        int decimals;
        int zeroFill;
        const wchar_t* shown;
    } rows[] = {
        {L"0.500", 2, 0, L"0.5"}, {L"2.000", 2, 0, L"2"},     {L"0.5", 2, 1, L"0.50"},   {L"1.23456", 2, 0, L"1.23"},
        {L"1.23456", 2, 1, L"1.23"}, {L"100", 2, 0, L"100"}, {L"100", 2, 1, L"100"},    {L"12.3", 0, 1, L"12"},
        {L"12.3", 0, 0, L"12"},   {L"-2.50", 3, 0, L"-2.5"},  {L"b12", 2, 0, L"b12"},    {L"", 2, 1, L""},
    };
    for (const auto& row : rows) {
        const CListNode diagram(1, 1, 20, row.zeroFill, row.decimals);
        CString text = row.text;
        diagram.FormatValueText(text, row.decimals);
        EXPECT_EQ(std::wstring(text.GetString()), row.shown) << row.text << " " << row.zeroFill;
    }
}

TEST_F(CgtDiagramTest, RowsAreSortedWithEqualStakesReversedAndScaledToTheBand) {
    // Edge heights up to 0.2: 0.4 × 20 / 0.2 = 40 units a metre.
    WriteCgt(L"200 2 -2 0.05 0.1 -0.1\r\n\r\n100 2 2 0 0 0\r\n200 -2 2 0.05 -0.2 0.1\r\n 50 2 2 0 0 0\r\n");
    CListNode diagram = Diagram();
    ASSERT_EQ(diagram.ReadCgtFile(), RTNORM);
    ExpectVertices(Vertices(diagram), {{50, 0, 0, 0},
                                       {100, 0, 0, 0},
                                       {200, -8, 2, 4},
                                       {200, 4, 2, -4},
                                       {9e7, 4, 2, -4}});

    // All edge heights 0: one unit a metre.
    WriteCgt(L"0 2 2 0.3 0 0\r\n100 2 2 0.5 0 0\r\n");
    CListNode flat = Diagram();
    ASSERT_EQ(flat.ReadCgtFile(), RTNORM);
    ExpectVertices(Vertices(flat), {{0, 0, 0.3, 0}, {100, 0, 0.5, 0}, {9e7, 0, 0.5, 0}});
}

TEST_F(CgtDiagramTest, CutsInterpolateByStakeAndKeepTheEndsFlat) {
    const std::wstring rows = L"100 2 2 0 0 0\r\n200 2 -2 0.1 0.2 -0.2\r\n300 2 2 0 0 0\r\n";
    struct Row {
        const char* name;
        std::wstring file;
        double from, to;
        std::vector<Vertex> vertices;
    } const cases[] = {
        {"between rows", rows, 150, 250, {{150, 4, 2, -4}, {200, 8, 4, -8}, {250, 4, 2, -4}}},
        {"on rows", rows, 100, 200, {{100, 0, 0, 0}, {200, 8, 4, -8}}},
        {"before and beyond the rows", rows, 50, 400, {{50, 0, 0, 0}, {100, 0, 0, 0}, {200, 8, 4, -8}, {300, 0, 0, 0}, {400, 0, 0, 0}}},
        {"an empty file", L"", 100, 200, {{100, 0, 0, 0}, {200, 0, 0, 0}}},
        {"a row at 0 cut before it", L"0 2 2 0.5 0.4 0.4\r\n", -20, 50, {{-20, 8, 10, 8}, {0, 8, 10, 8}, {50, 8, 10, 8}}},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        WriteCgt(row.file);
        CListNode diagram = Diagram();
        ASSERT_EQ(diagram.ReadCgtFile(), RTNORM);
        ASSERT_EQ(diagram.TrimToStart(row.from), RTNORM);
        ASSERT_EQ(diagram.TrimToEnd(row.to), RTNORM);
        ExpectVertices(Vertices(diagram), row.vertices);
    }
    WriteCgt(rows);
    CListNode before = Diagram();
    ASSERT_EQ(before.ReadCgtFile(), RTNORM);
    EXPECT_EQ(before.TrimToEnd(100), RTERROR);
}

TEST_F(CgtDiagramTest, TheDiagramsLinesAndTextsAtTheBase) {
    WriteCgt(L"100 2 2 0 0 0\r\n200 2.000 -2.5 0.1 0.2 -0.2\r\n200 -2 2 0.1 -0.2 0.2\r\n300 2 2 0 0 0\r\n");
    CListNode diagram = Diagram();
    AcDbObjectIdArray ids;
    const AcGePoint3d base(kCgtBaseX, kCgtBaseY, 0);
    ASSERT_EQ(diagram.DrawCgtMap(base, 100, 300, ids), RTNORM);
    EXPECT_EQ(static_cast<size_t>(ids.length()), suitetest::Entities(Db()).size());

    struct Line {
        std::wstring layer;
        int colour;
        double width;
        std::wstring linetype;
        double linetypeScale;
        std::vector<double> heights;
    };
    std::vector<Line> lines;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        Line seen{line.layer().GetString(), line.colorIndex(), 0, line.linetype().GetString(), line.linetypeScale(), {}};
        line.getConstantWidth(seen.width);
        for (unsigned int i = 0; i < line.numVerts(); ++i) {
            AcGePoint3d at;
            line.getPointAt(i, at);
            seen.heights.push_back(at.y - kCgtBaseY);
        }
        lines.push_back(seen);
    });
    ASSERT_EQ(lines.size(), 4u);
    // Scale 1:2000: edge lines 0.5 wide; the step at 200 in reverse file order.
    EXPECT_EQ(lines[0].layer, L"VR-CGT-LJBY");
    EXPECT_EQ(lines[0].colour, 10);
    EXPECT_DOUBLE_EQ(lines[0].width, 0.5);
    EXPECT_EQ(lines[0].heights, (std::vector<double>{0, -8, 8, 0}));
    EXPECT_EQ(lines[1].layer, L"VR-CGT-XZZ");
    EXPECT_EQ(lines[1].colour, 9);
    EXPECT_EQ(lines[1].heights, (std::vector<double>{0, 0}));
    EXPECT_EQ(lines[2].layer, L"VR-CGT-AXIS");
    EXPECT_EQ(lines[2].colour, 50);
    EXPECT_EQ(lines[2].linetype, L"DASHDOT");
    EXPECT_DOUBLE_EQ(lines[2].linetypeScale, 0.5);
    EXPECT_EQ(lines[3].layer, L"VR-CGT-LJBY");
    EXPECT_EQ(lines[3].colour, 23);
    EXPECT_EQ(lines[3].heights, (std::vector<double>{0, 8, -8, 0}));

    // Separators only at the two inner rows, 8 above and below the axis.
    std::vector<double> separators;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        EXPECT_EQ(std::wstring(line.layer().GetString()), L"纵断_分栏线");
        EXPECT_DOUBLE_EQ(line.startPoint().y, kCgtBaseY - 8);
        EXPECT_DOUBLE_EQ(line.endPoint().y, kCgtBaseY + 8);
        separators.push_back(line.startPoint().x - kCgtBaseX);
    });
    EXPECT_EQ(separators, (std::vector<double>{100, 100}));
    // The first inner row (the file's second 200): the left edge below the
    // axis, its slope lowest; the right above, its height highest.
    struct Text {
        std::wstring text;
        double dx, dy;
    };
    std::vector<Text> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        texts.push_back({text.textStringConst(), text.alignmentPoint().x - kCgtBaseX - 100,
                         text.alignmentPoint().y - kCgtBaseY});
        EXPECT_DOUBLE_EQ(text.widthFactor(), 0.7);
        EXPECT_DOUBLE_EQ(text.height(), 5);
    });
    ASSERT_EQ(texts.size(), 10u);
    const std::vector<Text> first{{L"0.1", 0, 8},   {L"-2%", -2.5, -8}, {L"-0.2", -2.5, -2},
                                  {L"0.2", 2.5, 8}, {L"2%", 2.5, 2}};
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(texts[i].text, first[i].text) << i;
        EXPECT_NEAR(texts[i].dx, first[i].dx, 1e-9) << i;
        EXPECT_NEAR(texts[i].dy, first[i].dy, 1e-9) << i;
    }
    EXPECT_EQ(texts[6].text, L"0.2");
    EXPECT_EQ(texts[7].text, L"2%");
    EXPECT_EQ(texts[8].text, L"-2.5%");
    EXPECT_NEAR(texts[8].dy, -8, 1e-9);
    EXPECT_EQ(texts[9].text, L"-0.2");
}

// The diagram of the main road (as zdm_cgt draws it) is cut at the ends of
// the road's centre line: the rows beyond are named on the command line and
// take no part in the height scale, and at each end the diagram holds the
// values interpolated by stake between the rows either side, as a section
// there takes them: the edges' heights where the diagram ends there, and
// the slopes written at the end where the range goes on past it.
TEST_F(CgtDiagramTest, RowsBeyondTheRoadAreNamedAndTheDiagramIsCutAtItsEnds) {
    MakeRoads();
    AddLayer(L"Axis");
    AcDbObjectId axis;
    AcDbLine* line = new AcDbLine(AcGePoint3d(kCgtBaseX - 1000, kCgtBaseY, 0),
                                  AcGePoint3d(kCgtBaseX - 1000 + 428.005, kCgtBaseY, 0));
    line->setLayer(L"Axis");
    ASSERT_EQ(KV::Append(line, axis), Acad::eOk);
    line->close();
    ASSERT_TRUE(DL::WriteStakeDef(axis, L"R1", L"主路", 0, 428.005, 1, false));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCgt, L"R1", kCgtFile));
    // Stake, left and right slope, centre, left and right height.
    const std::vector<std::vector<double>> file{{-20, 3, -3, 0, 0.21, -0.21},
                                                {20, -1.5, -1.5, 0, -0.105, -0.105},
                                                {200, 3, -3, 0, 0.21, -0.21},
                                                {400, -1.5, -1.5, 0, -0.105, -0.105},
                                                {600, 5, -5, 0, 0.4, -0.4}};
    std::wstring text;
    for (const std::vector<double>& row : file) {
        for (double v : row)
            text += std::to_wstring(v) + L" ";
        text += L"\r\n";
    }
    WriteCgt(text);
    // A field of the rows at a stake, linear between the two around it.
    const auto at = [&](double stake, int field) {
        for (size_t i = 0; i + 1 < file.size(); ++i)
            if (file[i][0] <= stake && stake <= file[i + 1][0])
                return file[i][field] +
                       (file[i + 1][field] - file[i][field]) * (stake - file[i][0]) / (file[i + 1][0] - file[i][0]);
        return 1e9;
    };
    // Heights to 0.21, the largest within the road, fill 0.4 × 20 = 8 units.
    const double scale = 8 / 0.21;
    const struct {
        double from, to; // the range drawn, its base point at `from`
    } ranges[] = {{0, 428.005}, {-50, 500}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.from);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            if (id != axis) KV::Erase(id);
        CListNode diagram(1, 1, 20, 0, 2);
        AcDbObjectIdArray ids;
        ASSERT_EQ(diagram.DrawCgtMap(AcGePoint3d(kCgtBaseX, kCgtBaseY, 0), range.from, range.to, ids), RTNORM);
        // The edges as drawn: x along the road from the base point, y the
        // height above the axis.
        std::vector<std::vector<AcGePoint2d>> edges;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& edge) {
            if (std::wstring(edge.layer().GetString()) != L"VR-CGT-LJBY") return;
            std::vector<AcGePoint2d> points;
            for (unsigned int i = 0; i < edge.numVerts(); ++i) {
                AcGePoint3d p;
                edge.getPointAt(i, p);
                points.emplace_back(p.x - kCgtBaseX + range.from, p.y - kCgtBaseY);
            }
            edges.push_back(points);
        });
        ASSERT_EQ(edges.size(), 2u); // left, right
        for (const double end : {0.0, 428.005}) {
            for (int side = 0; side < 2; ++side) {
                const auto vertex = std::find_if(edges[side].begin(), edges[side].end(),
                                                 [&](const AcGePoint2d& p) { return std::fabs(p.x - end) < 1e-6; });
                ASSERT_NE(vertex, edges[side].end()) << end << " " << side;
                EXPECT_NEAR(vertex->y, at(end, 4 + side) * scale, 1e-3) << end << " " << side;
            }
        }
        if (range.from < 0) {
            // The road's ends inside the range: their slopes written beside
            // them, two decimals as cut for the band.
            for (const double end : {0.0, 428.005}) {
                std::vector<double> slopes;
                suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& slope) {
                    const std::wstring s = slope.textStringConst();
                    if (s.empty() || s.back() != L'%') return;
                    if (std::fabs(slope.alignmentPoint().x - kCgtBaseX + range.from - end) < 5) // 2 × 2.5 wide
                        slopes.push_back(std::wcstod(s.c_str(), nullptr));
                });
                ASSERT_EQ(slopes.size(), 2u) << end;
                EXPECT_NEAR(slopes[0], at(end, 1), 0.01) << end;
                EXPECT_NEAR(slopes[1], at(end, 2), 0.01) << end;
            }
        }
    }
    const std::wstring printed = Printed();
    for (const wchar_t* stake : {L"中桩号K-20在道路", L"中桩号K600在道路"})
        EXPECT_NE(printed.find(stake), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"K0~K428.005之外，不绘制"), std::wstring::npos) << platform::WideToUtf8(printed);
}

TEST_F(CgtDiagramTest, TheProfileSheetsBandDrawsTheDiagramOfItsFileInItsRow) {
    WriteCgt(L"100 2 2 0 0 0\r\n200 2.000 -2.5 0.1 0.2 -0.2\r\n300 2 2 0 0 0\r\n");
    gradeworks::SuperelevationBandRequest request;
    request.path = kCgtFile;
    request.horizontalFactor = 1;
    request.verticalFactor = 1;
    request.rowHeight = 20;
    request.digits = 2;
    request.base = AcGePoint3d(kCgtBaseX, kCgtBaseY, 0);
    request.s0 = 150;
    request.sn = 250;
    AcDbObjectIdArray ids;
    gradeworks::DrawSuperelevationBandDiagram(request, ids);
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(static_cast<size_t>(ids.length()), suitetest::Entities(Db()).size());
    // The axis from the band's left end over the range.
    bool axis = false;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        AcGePoint3d a, b;
        line.getPointAt(0, a);
        line.getPointAt(line.numVerts() - 1, b);
        axis = axis || (std::wstring(line.layer().GetString()) == L"VR-CGT-XZZ" && a.x == kCgtBaseX && b.x == kCgtBaseX + 100);
    });
    EXPECT_TRUE(axis);
}

TEST_F(CgtDiagramTest, NothingToDrawAndFilesThatCannotBeHad) {
    WriteCgt(L"100 2 2 0 0 0\r\n200 2 2 0 0 0\r\n");
    AcDbObjectIdArray ids;
    CListNode empty = Diagram();
    EXPECT_EQ(empty.DrawCgtMap(AcGePoint3d(kCgtBaseX, kCgtBaseY, 0), 200, 200, ids), RTNORM);
    EXPECT_EQ(empty.DrawCgtMap(AcGePoint3d(kCgtBaseX, kCgtBaseY, 0), 300, 100, ids), RTNORM);
    EXPECT_TRUE(ids.isEmpty());
    CListNode missing = Diagram(0, L"T:\\Prj\\none.cgt");
    EXPECT_EQ(missing.DrawCgtMap(AcGePoint3d(kCgtBaseX, kCgtBaseY, 0), 100, 200, ids), RTERROR);
    EXPECT_TRUE(Printed().empty());
    // By the index: the main road has no diagram file.
    std::filesystem::remove(suitetest::Native(kCgtFile));
    MakeRoads();
    CListNode indexed(1, 1, 20, 0, 2);
    EXPECT_EQ(indexed.DrawCgtMap(AcGePoint3d(kCgtBaseX, kCgtBaseY, 0), 100, 200, ids), RTERROR);
    EXPECT_EQ(Printed(), L"\n超高图文件不存在，不绘制超高图");
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(CgtDiagramTest, AGivenPathReadsThroughTheChainsOfItsRoad) {
    MakeRoads({L"R1", L"主路", L"R2", L"辅路"});
    CBrokenChain chains;
    chains.AddOneBC(150, 130); // a long chain: written 130 to 150 come twice
    ASSERT_TRUE(chains.SaveBCFile(L"T:\\Prj\\R2.dl"));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCgt, L"R2", L"T:\\Prj\\R2.cgt"));
    CBrokenChain r2;
    ASSERT_TRUE(r2.SetStakeCode(L"R2"));
    const CString second = r2.GetBCStake(160, false);
    WriteCgt(L"100 2 2 0 0 0\r\n" + std::wstring(second.GetString()) + L" 2 2 0 0 0\r\n", L"T:\\Prj\\R2.cgt");
    CListNode diagram = Diagram(0, L"T:\\Prj\\R2.cgt");
    ASSERT_EQ(diagram.ReadCgtFile(), RTNORM);
    ASSERT_EQ(diagram.Nodes().size(), 3u);
    EXPECT_NEAR(diagram.Nodes()[1].stake, 160, 1e-9) << second.GetString();
}

} // namespace
