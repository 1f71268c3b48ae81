// (zdm_drawscale), (zdm_cgt) and (zdm_dimzrxsjx): the scale symbol and its
// texts, the diagram band's argument messages, and the two line labels.
#include "gradetest.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "roadcore/frame/layers.h"
#include "roadstore/projmanager.h"
#include "base/codepage.h"
#include "ge/planegeom.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

class SheetDrawFnsTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        for (const wchar_t* layer : {L"纵断_表头", L"纵断_标注"})
            AddLayer(layer);
    }
    // The main road's superelevation diagram file, its layers made.
    void UseTheMainRoadsDiagramFile() {
        for (const wchar_t* layer : {L"VR-CGT-LJBY", L"VR-CGT-XZZ", L"VR-CGT-AXIS", L"纵断_分栏线", L"PP-WZ-COM"})
            AddLayer(layer);
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCgt, L"R1", L"T:\\Prj\\R1.cgt"));
    }
    // The band zdm_cgt draws from 0 to 400 of the file's text, on an empty
    // drawing; what it printed.
    std::wstring DrawTheBandOf(const std::wstring& text) {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) KV::Erase(id);
        suitetest::WriteText(L"T:\\Prj\\R1.cgt", text);
        Printed();
        EXPECT_EQ(Eval(L"(zdm_cgt '(500000.0 3000000.0) 0.0 400.0 20.0 1.0 1.0 0 2)"), L"nil");
        return Printed();
    }
    static void Polyline(std::initializer_list<AcGePoint2d> points) {
        auto* line = new AcDbPolyline();
        unsigned int i = 0;
        for (const AcGePoint2d& p : points)
            line->addVertexAt(i++, p);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToCurrentSpaceAndClose(line, id), Acad::eOk);
    }
};

TEST_F(SheetDrawFnsTest, ScaleSymbolCornerAndTexts) {
    ASSERT_TRUE(DL::SetTextHeight(3));
    EXPECT_EQ(Eval(L"(zdm_drawscale '(100.0 50.0 0.0) 30.0 1.0 1000 100)"), L"nil");
    const auto symbols = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵断_表头");
    ASSERT_EQ(symbols.size(), 1u);
    AcDbPolyline* symbol = nullptr;
    ASSERT_EQ(acdbOpenObject(symbol, symbols[0], AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(symbol->numVerts(), 5u);
    AcGePoint2d corner;
    symbol->getPointAt(2, corner);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint2d(76, 54), AcGeTol(1e-9, 1e-9)));
    double startWidth = 0, endWidth = 0;
    symbol->getWidthsAt(0, startWidth, endWidth);
    EXPECT_DOUBLE_EQ(endWidth, 2);
    symbol->close();
    int seen = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        ++seen;
        EXPECT_NEAR(text.height(), 3, 1e-12);
        const std::wstring value = text.textStringConst();
        if (value == L"1 : 1000") {
            EXPECT_TRUE(text.alignmentPoint().isEqualTo(AcGePoint3d(82.5, 55, 0), AcGeTol(1e-9, 1e-9)));
            EXPECT_DOUBLE_EQ(text.rotation(), 0);
        } else {
            EXPECT_EQ(value, L"1 : 100");
            EXPECT_TRUE(text.alignmentPoint().isEqualTo(AcGePoint3d(75, 60.5, 0), AcGeTol(1e-9, 1e-9)));
            EXPECT_NEAR(text.rotation(), ge::kPi / 2, 1e-12);
        }
    }, suitetest::EntityFilter().Layer(L"纵断_表头"));
    EXPECT_EQ(seen, 2);
}

TEST_F(SheetDrawFnsTest, ScaleSymbolRefusesA2dPointSilently) {
    Printed();
    EXPECT_EQ(Eval(L"(zdm_drawscale '(100.0 50.0) 30.0 1.0 1000 100)"), L"nil");
    EXPECT_EQ(Eval(L"(zdm_drawscale '(100.0 50.0 0.0) 30 1.0 1000 100)"), L"nil");
    EXPECT_EQ(Printed(), L"");
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(SheetDrawFnsTest, DiagramBandNamesTheWrongArgument) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(zdm_cgt)", L"\n第一个参数应为二维点或三维点"},
        {L"(zdm_cgt '(0 0) 100 200.0 10.0 1 1 0 2)", L"\n 第二个参数应为实数起始桩号"},
        {L"(zdm_cgt '(0 0) 100.0 200.0)", L"\n第四个参数应为实数，该栏宽度"},
        {L"(zdm_cgt '(0 0) 100.0 200.0 10.0 1 \"1\" 0 2)", L"\n第六个参数应为实数,竖向比例"},
        {L"(zdm_cgt '(0 0) 100.0 200.0 10.0 1 1 0 2.0)", L"\n第八个参数应为整数,小数位保留位数"},
    };
    for (const auto& row : rows) {
        Printed();
        Eval(row.call);
        EXPECT_EQ(Printed(), row.message);
    }
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

// The main road's diagram file cut in a row (after its first value, or
// inside a slope): the row is named by its line and the band ends at the
// last whole row, where it held 0 % to the range's end before; a whole file
// (also without its last line end, or with its lines ended by a CR alone or
// an LF) is drawn over the whole range, the second curve's 8 % in it.
TEST_F(SheetDrawFnsTest, DiagramBandOfACutFileEndsAtItsLastWholeRowAndNamesTheCut) {
    ASSERT_NO_FATAL_FAILURE(UseTheMainRoadsDiagramFile());
    // Stake, left and right slope, centre, left and right height: a curve
    // at 4 %, then one at 8 % (its row at 250 is the file's line 10).
    const std::wstring whole = L"VORL40&R1\r\n"
                               L"0            -2.000   -2.000   0.000    -0.150   -0.150\r\n"
                               L"20           -2.000   2.000    0.000    -0.150   0.150\r\n"
                               L"40           -4.000   4.000    0.000    -0.300   0.300\r\n"
                               L"100          -4.000   4.000    0.000    -0.300   0.300\r\n"
                               L"120          -2.000   2.000    0.000    -0.150   0.150\r\n"
                               L"140          -2.000   -2.000   0.000    -0.150   -0.150\r\n"
                               L"200          -2.000   -2.000   0.000    -0.150   -0.150\r\n"
                               L"220          2.000    -2.000   0.000    0.150    -0.150\r\n"
                               L"250          8.000    -8.000   0.000    0.600    -0.600\r\n"
                               L"300          8.000    -8.000   0.000    0.600    -0.600\r\n"
                               L"330          2.000    -2.000   0.000    0.150    -0.150\r\n"
                               L"350          -2.000   -2.000   0.000    -0.150   -0.150\r\n";
    const std::size_t row250 = whole.find(L"250 ");
    // The file with each CR LF given as `end`.
    auto ended = [&whole](const std::wstring& end) {
        std::wstring text;
        for (std::size_t at = 0, next = 0; at < whole.size(); at = next + 2) {
            next = whole.find(L"\r\n", at);
            text += whole.substr(at, next - at) + end;
        }
        return text;
    };
    const struct {
        const char* name;
        std::wstring text;
        double end; // where the band ends
    } files[] = {
        {"whole", whole, 400},
        {"whole without its last line end", whole.substr(0, whole.size() - 2), 400},
        // Read line by line as the CR LF file (it was one tag line and no
        // band, without a word).
        {"whole, its lines ended by a CR alone", ended(L"\r"), 400},
        {"whole, its lines ended by LF", ended(L"\n"), 400},
        {"cut after a row's first value", whole.substr(0, row250 + 3), 220},
        {"cut inside 8.000", whole.substr(0, row250 + 13 + 3), 220},
    };
    // Band 0.6 × 20: the largest height read (0.6 in the whole file, 0.3
    // before the cut) stands 4.8 above the axis.
    const double x = 500000, y = 3000000;
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const bool cut = file.end < 400;
        const double scale = 4.8 / (cut ? 0.3 : 0.6);
        const std::wstring printed = DrawTheBandOf(file.text);
        std::vector<std::vector<AcGePoint2d>> edges;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& edge) {
            std::vector<AcGePoint2d> points;
            for (unsigned int i = 0; i < edge.numVerts(); ++i) {
                AcGePoint3d p;
                edge.getPointAt(i, p);
                points.emplace_back(p.x - x, p.y - y);
            }
            edges.push_back(points);
        }, suitetest::EntityFilter().Layer(L"VR-CGT-LJBY"));
        ASSERT_EQ(edges.size(), 2u); // left, right
        for (const auto& edge : edges) {
            ASSERT_FALSE(edge.empty());
            EXPECT_NEAR(edge.back().x, file.end, 1e-9);
            for (const AcGePoint2d& p : edge) EXPECT_LE(p.x, file.end + 1e-9);
        }
        // The left edge at 220 stands at its row's height, whichever file.
        const auto at220 = std::find_if(edges[0].begin(), edges[0].end(),
                                        [](const AcGePoint2d& p) { return std::fabs(p.x - 220) < 1e-9; });
        ASSERT_NE(at220, edges[0].end());
        EXPECT_NEAR(at220->y, 0.15 * scale, 1e-9);
        bool eight = false;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            eight = eight || std::wstring(text.textStringConst()) == L"8%";
        });
        EXPECT_EQ(eight, !cut);
        EXPECT_EQ(printed.find(L"超高图文件T:\\Prj\\R1.cgt第10行有错:  数据个数不对(有") != std::wstring::npos, cut)
            << platform::WideToUtf8(printed);
        EXPECT_EQ(printed.find(L"只绘制到桩号K220") != std::wstring::npos, cut) << platform::WideToUtf8(printed);
    }
}

// Diagram files from outside whose 200 m row holds a word that is no plain
// finite number (a stake "abc", a height past a double or "nan", a slope
// "8.O00") or more than six words (a seventh word, the 8 % row joined to
// the one before by a lost line end): the row is named by file and line,
// and the band ends at the last whole row before it, as after a cut row;
// no vertex stands where the file holds no value, none is NaN.
TEST_F(SheetDrawFnsTest, DiagramBandEndsBeforeARowOfAWordThatIsNoNumberOrOfMoreThanSixWords) {
    ASSERT_NO_FATAL_FAILURE(UseTheMainRoadsDiagramFile());
    const std::wstring head = L"VORL40&R1\r\n"
                              L"0.000 -2.000 -2.000 0.000 -0.100 -0.100\r\n"
                              L"100.000 2.000 -2.000 0.000 0.100 -0.100\r\n";
    const std::wstring last = L"300.000 -2.000 -2.000 0.000 -0.100 -0.100\r\n";
    const struct {
        const char* name; // faults12/cgt-<name>.cgt
        std::wstring text;
        int line;
        const wchar_t* fault;
        double end; // the band's last stake
    } files[] = {
        {"stake-abc", head + L"abc 8.000 -8.000 0.000 0.400 -0.400\r\n" + last, 4, L"  桩号 abc 表示有问题", 100},
        {"height-1e400", head + L"200.000 8.000 -8.000 0.000 1e400 -0.400\r\n" + last, 4,
         L"  左侧高 1e400 表示有问题", 100},
        {"height-nan", head + L"200.000 8.000 -8.000 0.000 nan -0.400\r\n" + last, 4, L"  左侧高 nan 表示有问题", 100},
        {"slope-8.O00", head + L"200.000 8.O00 -8.000 0.000 0.400 -0.400\r\n" + last, 4,
         L"  左横坡 8.O00 表示有问题", 100},
        {"long-row-7-words", head + L"200.000 8.000 -8.000 0.000 0.400 -0.400 9.000\r\n" + last, 4,
         L"  数据个数不对(有7个,每行应有6个)", 100},
        {"two-rows-merged",
         L"VORL40&R1\r\n0.000 -2.000 -2.000 0.000 -0.100 -0.100\r\n"
         L"100.000 2.000 -2.000 0.000 0.100 -0.100 200.000 8.000 -8.000 0.000 0.400 -0.400\r\n" + last,
         3, L"  数据个数不对(有12个,每行应有6个)", 0},
    };
    const double x = 500000, y = 3000000;
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::wstring printed = DrawTheBandOf(file.text);
        CString named;
        named.Format(L"超高图文件T:\\Prj\\R1.cgt第%d行有错:%s", file.line, file.fault);
        EXPECT_NE(printed.find(named.GetString()), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_NE(printed.find(file.end > 0 ? L"只绘制到桩号K100" : L"只绘制到桩号K0"), std::wstring::npos)
            << platform::WideToUtf8(printed);
        // The largest height read, 0.1, stands 4.8 above the axis: each
        // vertex of an edge at a row's height of the file (the left edge
        // -0.1 or 0.1, the right -0.1), within the band's rows.
        const double scale = 4.8 / 0.1;
        int vertices = 0;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& edge) {
            for (unsigned int i = 0; i < edge.numVerts(); ++i) {
                AcGePoint3d p;
                edge.getPointAt(i, p);
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                EXPECT_LE(p.x - x, file.end + 1e-9);
                const double height = (p.y - y) / scale;
                EXPECT_TRUE(std::fabs(std::fabs(height) - 0.1) < 1e-9) << height;
                ++vertices;
            }
        }, suitetest::EntityFilter().Layer(L"VR-CGT-LJBY"));
        EXPECT_EQ(vertices > 0, file.end > 0); // one whole row draws no band
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const std::wstring s = text.textStringConst();
            EXPECT_EQ(s.find(L"8"), std::wstring::npos) << platform::WideToUtf8(s);
            EXPECT_EQ(s.find(L"nan"), std::wstring::npos) << platform::WideToUtf8(s);
        });
    }
}

TEST_F(SheetDrawFnsTest, DesignLineAboveIsLabelledAboveTheGroundLine) {
    const double x = 500000, y = 3000000;
    Polyline({{x, y + 10}, {x + 100, y + 12}}); // the ground line, first
    Polyline({{x, y + 15}, {x + 100, y + 14}}); // the design line, last
    // The two names inside one list: its opening bracket is passed over.
    Eval(L"(zdm_dimzrxsjx (list (entnext) (entlast)))");
    std::vector<std::pair<std::wstring, double>> labels;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        labels.emplace_back(text.textStringConst(),
                            (text.isDefaultAlignment() ? text.position() : text.alignmentPoint()).y);
    }, suitetest::EntityFilter().Layer(L"纵断_标注"));
    ASSERT_EQ(labels.size(), 2u);
    const double knee = 10 * std::sqrt(0.5);
    for (const auto& [text, at] : labels) {
        if (text == L"设计线")
            EXPECT_NEAR(at, y + 14.5 + knee + 0.5, 1e-6);
        else
            EXPECT_NEAR(at, y + 11 - knee + 0.5, 1e-6) << platform::WideToUtf8(text);
    }
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵断_标注").size(), 2u);
    // Each leader with its text in an anonymous group of its own.
    int groups = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        AcDbObjectIdArray holding;
        if (DL::GroupBelongTo(const_cast<AcDbText*>(&text), holding)) groups += holding.length();
    });
    EXPECT_EQ(groups, 2);
}

TEST_F(SheetDrawFnsTest, LineMissingTheProbeDrawsNothing) {
    const double x = 500000, y = 3000000;
    Polyline({{x, y + 10}, {x + 100, y + 12}});
    Polyline({{x + 200, y + 15}, {x + 300, y + 14}}); // beyond the ground line's middle
    EXPECT_EQ(Eval(L"(zdm_dimzrxsjx nil (entnext) (entlast))"), L"nil");
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbText>(Db()).empty());
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵断_标注").empty());
}

} // namespace
