// The land acquisition line drawn: the boundary polylines with their mark
// read back from the saved drawing, the simplified and numbered points, the
// leaders and labels by side and text side, one set a road, and the redraw
// from a file that keeps the old lines when the file cannot be used.
#include "zdxtest.h"

#include "dbframe/appxdata.h"

#include "ed/acdocman.h"
#include "ge/planpoint.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using zdxtest::kX0;
using zdxtest::kY0;
using zdxtest::kZdxTol;
using zdxtest::Rule;
using zdxtest::Rules;

constexpr double kZdxPi = std::numbers::pi;

ZDXTableInf PointAt(double stake, double x, double y, double distance) {
    ZDXTableInf point;
    point.m_dZh = stake;
    point.m_dDist = distance;
    point.m_pt = AcGePoint3d(x, y, 0);
    return point;
}

double Turn(double angle) {
    const double full = 2 * kZdxPi;
    return std::fmod(std::fmod(angle, full) + full, full);
}

class ZdxDrawTest : public zdxtest::ZdxProjectTest {
protected:
    void SetUp() override {
        ZdxProjectTest::SetUp();
        AddLayer(CDrawZDX::kLineLayer);
        AddLayer(CDrawZDX::kLabelLayer);
    }
    std::vector<AcDbObjectId> Lines() const { return Tagged<AcDbPolyline>(L"ZDX_K1"); }
    std::vector<AcDbObjectId> Leaders() const { return Tagged<AcDbLine>(L"ZDX_K1"); }
    std::vector<AcDbObjectId> Labels() const { return Tagged<AcDbText>(L"ZDX_K1"); }
};

TEST_F(ZdxDrawTest, TheMarkOnBothLinesReadsBackFromTheSavedDrawing) {
    const ZDXSettingArray rules = Rules({Rule(0, 40, ZDXSetting::kLeftRight, 3, 4, 1, 6),
                                         Rule(40, 100, ZDXSetting::kByCutFill, 5, 8, 2, 12.5)});
    ZDXStyle style;
    style.m_bIsDrawTable = 0;
    style.m_bIsDrawZb = 1;
    style.m_bIsDrawMidSDis = 1;
    style.m_bDrawNum = 0;
    style.m_nHs = 32767;
    style.m_nTextSide = 1;
    {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetSettings(rules);
        zdx.SetDeduct(7.25);
        DrawRoad(zdx, style);
    }
    ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\zdx.dxf"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\Prj\\zdx.dxf"), Acad::eOk);
    AcDbDatabase* opened = acdbHostApplicationServices()->workingDatabase();
    EXPECT_EQ(suitetest::Entities(opened, suitetest::EntityFilter()
                                              .Kind(AcDbPolyline::desc())
                                              .Layer(CDrawZDX::kLineLayer)
                                              .Tag(L"ZDX_K1"))
                  .size(),
              2u);
    CDrawZDX again(zdxtest::kCode);
    ASSERT_TRUE(again.ReadMark());
    EXPECT_EQ(again.Deduct(), 7.25);
    const ZDXStyle& read = again.Style();
    EXPECT_EQ(std::vector<int>({read.m_bIsDrawTable, read.m_bIsDrawZb, read.m_bIsDrawMidSDis, read.m_bDrawNum,
                                read.m_nHs, read.m_nTextSide}),
              std::vector<int>({0, 1, 1, 0, 32767, 1}));
    ASSERT_EQ(again.Settings().GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        const ZDXSetting& a = again.Settings()[i];
        const ZDXSetting& b = rules[i];
        EXPECT_EQ(std::vector<double>({a.m_dStartZh, a.m_dEndZh, double(a.m_nSpreadType), a.m_dLeft, a.m_dRight,
                                       double(a.m_nOutlineType), a.m_dOutlineLen}),
                  std::vector<double>({b.m_dStartZh, b.m_dEndZh, double(b.m_nSpreadType), b.m_dLeft, b.m_dRight,
                                       double(b.m_nOutlineType), b.m_dOutlineLen}))
            << i;
    }
}

TEST_F(ZdxDrawTest, AMarkWithoutTheDeductListTakesTheDefault) {
    {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetSettings(Rules({Rule(0, 100, ZDXSetting::kOrdinary, 10, 10)}));
        zdx.SetDeduct(3);
        DrawRoad(zdx, NoTables());
    }
    // As an older drawing holds it: lists 2000 and 2001 only.
    for (const AcDbObjectId& id : Lines()) {
        AcDbEntity* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
        Tarvel::CAppXdata mark(L"ZDX_K1");
        mark.getXdata(line);
        mark.removeTag(CDrawZDX::kDeductList);
        EXPECT_EQ(mark.setXdata(line), Acad::eOk);
        line->close();
    }
    CDrawZDX again(zdxtest::kCode);
    again.SetDeduct(3);
    ASSERT_TRUE(again.ReadMark());
    EXPECT_EQ(again.Deduct(), CDrawZDX::kDefaultDeduct);
}

TEST_F(ZdxDrawTest, CollinearPointsGiveWayToTheirEndsAndStepsStay) {
    ZDXPair pair;
    for (double x : {0.0, 20.0, 40.0})
        pair.left.Add(PointAt(x, kX0 + x, kY0 + 10, 10));
    pair.right.Add(PointAt(0, kX0, kY0 - 10, 10));
    pair.right.Add(PointAt(20, kX0 + 20, kY0 - 10, 10));
    pair.right.Add(PointAt(20, kX0 + 20, kY0 - 15, 15));
    pair.right.Add(PointAt(40, kX0 + 40, kY0 - 15, 15));
    CDrawZDX::SimplifyAndNumber(pair);
    ASSERT_EQ(pair.left.GetSize(), 2);
    EXPECT_EQ(pair.left[0].m_dZh, 0);
    EXPECT_EQ(pair.left[1].m_dZh, 40);
    EXPECT_EQ(pair.left[1].m_strName, L"L2");
    ASSERT_EQ(pair.right.GetSize(), 4);
    EXPECT_EQ(pair.right[3].m_strName, L"R4");
}

TEST_F(ZdxDrawTest, LeadersAreDrawnForEveryPointAndLabelsAsChosen) {
    const struct {
        int label;
        int numbers;
        double leader;
        size_t texts; // on the two simplified lines of two points each
    } rows[] = {
        {ZDXSetting::kNoLabel, 0, 0, 0},
        {ZDXSetting::kNoLabel, 1, 5, 4},
        {ZDXSetting::kDistance, 0, 5, 4},
        {ZDXSetting::kCoordinates, 1, 5, 12},
    };
    for (const auto& row : rows) {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetSettings(Rules({Rule(0, 100, ZDXSetting::kOrdinary, 10, 10, row.label, row.leader)}));
        ZDXStyle style = NoTables();
        style.m_bDrawNum = row.numbers;
        DrawRoad(zdx, style);
        const std::vector<AcDbObjectId> leaders = Leaders();
        EXPECT_EQ(leaders.size(), 4u) << row.label;
        EXPECT_EQ(Labels().size(), row.texts) << row.label;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            EXPECT_EQ(line.layer(), CString(CDrawZDX::kLabelLayer));
            EXPECT_NEAR(ge::planDistance(line.startPoint(), line.endPoint()), row.leader, kZdxTol);
        }, suitetest::EntityFilter().Tag(L"ZDX_K1"));
    }
}

TEST_F(ZdxDrawTest, LabelsTurnAndJustifyBySideAndTextSide) {
    const double h = 2.5, leader = 10;
    const struct {
        bool left;
        int textSide;
        double rotation;
        AcDb::TextHorzMode number, value;
        double valueShift; // the distance text's x from the leader, along x
    } rows[] = {
        {true, 1, kZdxPi / 2, AcDb::kTextLeft, AcDb::kTextRight, -0.7 * h},
        {true, 0, 3 * kZdxPi / 2, AcDb::kTextRight, AcDb::kTextLeft, 0.7 * h},
        {false, 1, kZdxPi / 2, AcDb::kTextRight, AcDb::kTextLeft, -0.7 * h},
        {false, 0, 3 * kZdxPi / 2, AcDb::kTextLeft, AcDb::kTextRight, 0.7 * h},
    };
    for (const auto& row : rows) {
        CDrawZDX zdx(zdxtest::kCode);
        ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
        ASSERT_EQ(zdx.TextHeight(), h);
        ZDXStyle style = NoTables();
        style.m_nTextSide = row.textSide;
        zdx.SetStyle(style);
        const double side = row.left ? 1 : -1;
        ZDXTableInf point = PointAt(40, kX0 + 40, kY0 + side * 22, 22);
        point.m_strName = L"P1";
        point.m_nOutlineType = ZDXSetting::kDistance;
        point.m_dOutlineLen = leader;
        zdx.DrawPointLabel(point, row.left);
        const double endY = kY0 + side * (22 + leader);
        int seen = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            ++seen;
            EXPECT_NEAR(Turn(text.rotation()), row.rotation, kZdxTol);
            EXPECT_EQ(text.verticalMode(), AcDb::kTextVertMid);
            const AcGePoint3d at = text.alignmentPoint();
            if (CString(text.textStringConst()) == L"P1") {
                EXPECT_EQ(text.horizontalMode(), row.number) << row.left << row.textSide;
                EXPECT_NEAR(at.x, kX0 + 40, kZdxTol);
                EXPECT_NEAR(at.y, endY, kZdxTol);
            } else {
                EXPECT_EQ(CString(text.textStringConst()), L"22.000");
                EXPECT_EQ(text.horizontalMode(), row.value) << row.left << row.textSide;
                EXPECT_NEAR(at.x, kX0 + 40 + row.valueShift, kZdxTol) << row.left << row.textSide;
                EXPECT_NEAR(at.y, endY - side * 0.7 * h, kZdxTol);
            }
        });
        EXPECT_EQ(seen, 2);
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDX_K1")))
            Tarvel::eraseEntity(id);
    }
}

TEST_F(ZdxDrawTest, CoordinatesSitEitherSideOfTheLeaderInTheirOrder) {
    const double h = 2.5;
    for (int textSide : {0, 1}) {
        CDrawZDX zdx(zdxtest::kCode);
        ASSERT_TRUE(zdx.InitDrawing(zdxtest::kCode));
        ZDXStyle style = NoTables();
        style.m_bDrawNum = 0;
        style.m_nTextSide = textSide;
        zdx.SetStyle(style);
        ZDXTableInf point = PointAt(40, kX0 + 40, kY0 + 22, 22);
        point.m_nOutlineType = ZDXSetting::kCoordinates;
        point.m_dOutlineLen = 10;
        zdx.DrawPointLabel(point, true);
        // Without a coordinate relation survey X is the drawing's y.
        double firstX = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            if (CString(text.textStringConst()) == L"3000022.000") firstX = text.alignmentPoint().x;
        });
        EXPECT_NEAR(firstX, kX0 + 40 + (textSide == 0 ? 0.7 * h : -0.7 * h), kZdxTol) << textSide;
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"ZDX_K1")))
            Tarvel::eraseEntity(id);
    }
}

TEST_F(ZdxDrawTest, DrawingAgainLeavesOneSet) {
    for (int i = 0; i < 2; ++i) {
        CDrawZDX zdx(zdxtest::kCode);
        zdx.SetSettings(Rules({Rule(0, 100, ZDXSetting::kOrdinary, 10, 10, ZDXSetting::kDistance, 5)}));
        DrawRoad(zdx, NoTables());
    }
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Leaders().size(), 4u);
    EXPECT_EQ(Labels().size(), 8u);
}

TEST_F(ZdxDrawTest, AFileOfOneRecordKeepsTheLinesTheRoadHas) {
    CDrawZDX zdx(zdxtest::kCode);
    zdx.SetSettings(Rules({Rule(0, 100, ZDXSetting::kOrdinary, 10, 10)}));
    DrawRoad(zdx, NoTables());
    suitetest::WriteText(zdxtest::kZdmj, L"VORL9\r\n20 10 10 1 2 3 4 0\r\n");
    CDrawZDX again(zdxtest::kCode);
    again.SetStyle(NoTables());
    EXPECT_FALSE(again.DrawFromFile(zdxtest::kZdmj, nullptr));
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Leaders().size(), 4u);
}

TEST_F(ZdxDrawTest, AFileRedrawsTheLinesThroughItsPoints) {
    CDrawZDX zdx(zdxtest::kCode);
    zdx.SetSettings(Rules({Rule(0, 100, ZDXSetting::kOrdinary, 10, 10)}));
    DrawRoad(zdx, NoTables());
    suitetest::WriteText(zdxtest::kZdmj, L"VORL9\r\n0 10 10 1 2 3 4 0\r\n20 10 15 1 2 3 4 0\r\n"
                                         L"20 12 18 1 2 3 4 0\r\n60 12 18 1 2 3 4 0\r\n");
    CDrawZDX again(zdxtest::kCode);
    again.SetStyle(NoTables());
    ASSERT_TRUE(again.DrawFromFile(zdxtest::kZdmj, nullptr));
    ASSERT_EQ(Lines().size(), 2u);
    std::vector<size_t> vertices;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) { vertices.push_back(line.numVerts()); },
                                           suitetest::EntityFilter().Tag(L"ZDX_K1"));
    // Both sides step out at 20.
    EXPECT_EQ(vertices, (std::vector<size_t>{4, 4}));
}

} // namespace
