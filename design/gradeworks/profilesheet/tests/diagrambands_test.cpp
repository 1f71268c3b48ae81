// The bands drawn from the road's other data: the geology notes' ranges,
// the curvature diagram at the row's height on paper, the superelevation
// diagram handed its row, and the zigzag gutter's points and slopes cut to
// the segment.
#include "bandtest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/gutterfile.h"

#include "drafting/entcreate.h"

#include <algorithm>
#include <filesystem>
#include <numbers>

namespace {

using bandtest::BandLine;
using bandtest::BandText;

class GeologyBandTest : public bandtest::BandTest {
protected:
    std::vector<double> Draw(std::vector<ZDM::DZData> notes, double s0, double sn) {
        EraseAll();
        m_job.m_arrGeology = std::move(notes);
        AcGePoint3d origin = Origin();
        EXPECT_TRUE(m_job.DrawGeologyBand(10, s0, sn, origin));
        EXPECT_DOUBLE_EQ(origin.y, bandtest::kBandY - 10);
        return VerticalsAt(gradeworks::kTagGeologyBand);
    }
};

TEST_F(GeologyBandTest, RangesAreCutToTheSegmentAndEndsWithinAMetreShareALine) {
    EXPECT_EQ(Draw({}, 0, 300), (std::vector<double>{0, 300}));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Draw({{0, 100, L"粉质黏土"}, {100.5, 200, L"砂砾"}}, 0, 300), (std::vector<double>{0, 300, 100, 200}));
    const std::vector<BandText> texts = Texts(gradeworks::kTagGeologyBand);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"粉质黏土");
    EXPECT_DOUBLE_EQ(texts[0].x, 50);
    EXPECT_DOUBLE_EQ(texts[0].y, -5);
    EXPECT_EQ(texts[0].horizontal, AcDb::kTextCenter);
    EXPECT_EQ(texts[0].vertical, AcDb::kTextVertMid);
    EXPECT_DOUBLE_EQ(texts[1].x, 150.25);
    // A note over the whole segment, and one ending on its first stake.
    EXPECT_EQ(Draw({{499900, 500400, L"岩石"}, {499800, 500000, L"填土"}}, 500000, 500300),
              (std::vector<double>{0, 300}));
    EXPECT_EQ(Strings(gradeworks::kTagGeologyBand), (std::vector<std::wstring>{L"岩石"}));
}

// --- the curvature and superelevation diagrams ---

class CurveBandTest : public bandtest::BandTest {
protected:
    static HhQx::CQxdy Element(int index, int type, double r1, double r2, double length) {
        HhQx::CQxdy e;
        e.SetValue(index, type, r1, r2, length, HhQx::Length);
        return e;
    }
    // The largest distance of the diagram's polyline from the row's middle.
    double Amplitude(double middle) {
        double most = 0;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                if (TagOf(line) != gradeworks::kTagHorizontalCurveBand) return;
                for (unsigned int i = 0; i < line.numVerts(); ++i) {
                    AcGePoint2d p;
                    line.getPointAt(i, p);
                    most = std::max(most, std::fabs(p.y - middle));
                }
            },
            suitetest::EntityFilter().Layer(L"纵断_平面线形"));
        return most;
    }
};

TEST_F(CurveBandTest, TheCurvatureDiagramTakesThreeQuartersOfTheRowOnPaperAtAnyScale) {
    // An arc of R 300 between spirals of no length: it stands at a quarter
    // of the band height the service is given, on paper.
    HhQx::CQxData curve;
    curve.k = 1;
    curve.nJdType = 1;
    curve.dStartStk = 100;
    for (const HhQx::CQxdy& e : {Element(1, 2, 1e8, 300, 0), Element(2, 1, 300, 300, 50), Element(-2, 2, 300, 1e8, 0)})
        curve.m_qxdyArr.Add(e);
    m_job.m_arrCurves.Add(curve);
    for (int scale : {1000, 500}) {
        EraseAll();
        ASSERT_TRUE(DL::SetDrawingScale(scale));
        m_job.m_dScale = scale / 1000.0;
        AcGePoint3d origin = Origin();
        ASSERT_TRUE(m_job.DrawHorizontalCurveBand(12, 3, 0, 0, 300, origin));
        // 12 mm hands the service 9 mm; the arc at 9 / 4 mm on paper.
        EXPECT_NEAR(Amplitude(bandtest::kBandY - 6 * m_job.m_dScale), 2.25 * m_job.m_dScale, 1e-6) << scale;
    }
}

TEST_F(CurveBandTest, WithoutCurvesTheRowHasItsBottomLine) {
    AcGePoint3d origin = Origin();
    EXPECT_FALSE(m_job.DrawHorizontalCurveBand(12, 3, 0, 0, 300, origin));
    const std::vector<BandLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].y0, -12);
    EXPECT_EQ(lines[0].tag, gradeworks::kTagHorizontalCurveBand);
}

// The superelevation diagram the band asks for: the last request, and one
// line drawn.
gradeworks::SuperelevationBandRequest g_superelevationRequest;
void RecordSuperelevationRequest(const gradeworks::SuperelevationBandRequest& request, AcDbObjectIdArray& ids) {
    g_superelevationRequest = request;
    AcDbObjectId id;
    if (KV::CreateLine(request.base, request.base + AcGeVector3d(1, 1, 0), id)) ids.append(id);
}

class SuperelevationBandTest : public bandtest::BandTest {
protected:
    void SetUp() override {
        BandTest::SetUp();
        m_before = gradeworks::SetSuperelevationDiagram(RecordSuperelevationRequest);
        g_superelevationRequest = {};
    }
    void TearDown() override {
        gradeworks::SetSuperelevationDiagram(m_before);
        BandTest::TearDown();
    }
    gradeworks::SuperelevationDiagram m_before = nullptr;
};

TEST_F(SuperelevationBandTest, TheDiagramIsDrawnInTheRowsMiddleAndTagged) {
    suitetest::WriteText(L"T:\\Prj\\R1.cgt", L"\r\n");
    m_job.m_strSuperDiagramFile = L"T:\\Prj\\R1.cgt";
    m_job.m_dVFactor = 10;
    AcGePoint3d origin = Origin();
    ASSERT_TRUE(m_job.DrawSuperelevationBand(16, 2, 1, 500000, 500300, origin));
    EXPECT_EQ(g_superelevationRequest.path, L"T:\\Prj\\R1.cgt");
    EXPECT_DOUBLE_EQ(g_superelevationRequest.base.x, bandtest::kBandX);
    EXPECT_DOUBLE_EQ(g_superelevationRequest.base.y, bandtest::kBandY - 8);
    EXPECT_DOUBLE_EQ(g_superelevationRequest.rowHeight, 16);
    EXPECT_DOUBLE_EQ(g_superelevationRequest.verticalFactor, 10);
    EXPECT_TRUE(g_superelevationRequest.zeroPad);
    EXPECT_EQ(g_superelevationRequest.digits, 2);
    EXPECT_DOUBLE_EQ(g_superelevationRequest.sn, 500300);
    EXPECT_EQ(Lines(gradeworks::kTagSuperelevationBand).size(), 2u); // the bottom line and the diagram's
}

TEST_F(SuperelevationBandTest, ADeletedDiagramFileLeavesTheBottomLineOnly) {
    suitetest::WriteText(L"T:\\Prj\\R1.cgt", L"\r\n");
    std::filesystem::remove(Native(L"T:\\Prj\\R1.cgt"));
    m_job.m_strSuperDiagramFile = L"T:\\Prj\\R1.cgt";
    AcGePoint3d origin = Origin();
    EXPECT_FALSE(m_job.DrawSuperelevationBand(16, 2, 1, 500000, 500300, origin));
    EXPECT_DOUBLE_EQ(origin.y, bandtest::kBandY - 16);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(g_superelevationRequest.path.IsEmpty());
}

// --- the zigzag gutter ---

class GutterBandTest : public bandtest::BandTest {
protected:
    // A result file of one segment of (stake, elevation, gully) points.
    void Gutter(const wchar_t* path, std::vector<ZDM::GullyOrShed> points) {
        ZDM::CZZCData data;
        data.name = L"左侧";
        data.sequence = 1;
        ZDM::CZZCSegMent segment;
        segment.startStake = points.front().stake;
        segment.endStake = points.back().stake;
        segment.points = std::move(points);
        data.segments.push_back(segment);
        ASSERT_TRUE(data.SaveToFile(path));
        m_job.m_arrGutterFiles.Add(path);
    }
    static ZDM::GullyOrShed Point(double stake, double elevation, bool gully) {
        ZDM::GullyOrShed point;
        point.stake = stake;
        point.second = elevation;
        point.gully = gully;
        return point;
    }
    // The slope lines: neither vertical nor horizontal.
    std::vector<BandLine> Slopes() {
        std::vector<BandLine> slopes;
        for (const BandLine& line : Lines(gradeworks::kTagZigzagGutterBand))
            if (!line.Vertical() && !line.Horizontal()) slopes.push_back(line);
        return slopes;
    }
    bool Draw(double s0, double sn, int ordinal = 0) {
        AcGePoint3d origin = Origin();
        const bool drawn = m_job.DrawZigzagGutterBand(20, 2, 0, s0, sn, ordinal, origin);
        EXPECT_DOUBLE_EQ(origin.y, bandtest::kBandY - 20);
        return drawn;
    }
};

TEST_F(GutterBandTest, ASlopeFromARidgeToAGullyFallsToTheMiddleLineWithItsGradeAndLength) {
    Gutter(L"T:\\Prj\\R1.jg", {Point(100, 10.30, false), Point(130, 10.00, true)});
    ASSERT_TRUE(Draw(0, 200));
    const std::vector<BandLine> slopes = Slopes();
    ASSERT_EQ(slopes.size(), 1u);
    EXPECT_DOUBLE_EQ(slopes[0].x0, 100);
    EXPECT_DOUBLE_EQ(slopes[0].y0, 0);
    EXPECT_DOUBLE_EQ(slopes[0].x1, 130);
    EXPECT_DOUBLE_EQ(slopes[0].y1, -10);
    std::vector<std::wstring> texts;
    for (const BandText& text : Texts(gradeworks::kTagZigzagGutterBand))
        if (text.rotation == 0) texts.push_back(text.text);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1%", L"30"}));
    // Each point's stake and elevation, upright; the gully's cyan sign.
    EXPECT_EQ(Texts(gradeworks::kTagZigzagGutterBand).size(), 6u);
    int sign = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (line.colorIndex() == 4) ++sign;
    });
    EXPECT_EQ(sign, 3);
}

TEST_F(GutterBandTest, PointsOutsideTheSegmentGetNoMarksAndSlopesAreCutAtItsEnds) {
    struct Row {
        std::vector<ZDM::GullyOrShed> points;
        double s0, sn;
        size_t marked; // points with their two texts
        std::vector<std::pair<double, double>> slopeXs;
    };
    const std::vector<Row> rows = {
        // The first point 20 m before the segment: cut at its start.
        {{Point(80, 10.2, false), Point(110, 10.0, true), Point(140, 10.3, false)}, 100, 200, 2, {{0, 10}, {10, 40}}},
        // Beyond the segment's end: cut at it; the slope wholly beyond is not drawn.
        {{Point(90, 10.0, true), Point(130, 10.4, false), Point(160, 10.1, true)}, 0, 100, 1, {{90, 100}}},
        // Over both ends: one line across the segment.
        {{Point(50, 10.5, false), Point(250, 10.0, true)}, 100, 200, 0, {{0, 100}}},
        // Two ridge points: nothing between them.
        {{Point(110, 10.2, false), Point(140, 10.3, false)}, 100, 200, 2, {}},
    };
    for (const Row& row : rows) {
        EraseAll();
        m_job.m_arrGutterFiles.RemoveAll();
        Gutter(L"T:\\Prj\\R1.jg", row.points);
        Draw(row.s0, row.sn);
        size_t upright = 0;
        for (const BandText& text : Texts(gradeworks::kTagZigzagGutterBand))
            if (text.rotation != 0) ++upright;
        EXPECT_EQ(upright, 2 * row.marked);
        std::vector<std::pair<double, double>> xs;
        for (const BandLine& line : Slopes())
            xs.emplace_back(line.x0, line.x1);
        EXPECT_EQ(xs, row.slopeXs);
    }
}

TEST_F(GutterBandTest, ASlopeCutAtBothEndsPlacesItsTextsByItsDirection) {
    Gutter(L"T:\\Prj\\R1.jg", {Point(50, 10.5, false), Point(250, 10.0, true)});
    Draw(100, 200);
    // Falling from the ridge: the grade to the right of the middle, bottom-left.
    for (const BandText& text : Texts(gradeworks::kTagZigzagGutterBand)) {
        if (text.text == L"0.25%") {
            EXPECT_EQ(text.horizontal, AcDb::kTextLeft);
            EXPECT_EQ(text.vertical, AcDb::kTextBottom);
        }
        if (text.text == L"200") {
            EXPECT_EQ(text.horizontal, AcDb::kTextRight);
        }
    }
    EXPECT_EQ(Strings(gradeworks::kTagZigzagGutterBand), (std::vector<std::wstring>{L"0.25%", L"200"}));
}

TEST_F(GutterBandTest, EachGutterBandTakesItsOwnFileAndOneWithoutAFileKeepsItsRow) {
    Gutter(L"T:\\Prj\\R1.jg", {Point(10, 10.30, false), Point(40, 10.00, true)});
    Gutter(L"T:\\Prj\\R1b.jg", {Point(20, 10.30, false), Point(60, 10.00, true)});
    gradeworks::BLInfo gutter;
    gutter.nKind = static_cast<int>(gradeworks::BandKind::ZigzagGutter);
    gutter.dHeight = 20;
    gutter.nDigits = 2;
    gradeworks::BLInfo volume;
    volume.nKind = static_cast<int>(gradeworks::BandKind::FillCutVolume);
    volume.dHeight = 5;
    m_job.m_arrBands = {gutter, gutter, gutter, volume};
    for (int segment = 0; segment < 2; ++segment)
        ASSERT_EQ(m_job.DrawBandTable(Origin(), Origin(), 0, {0, 100}, {}, {}), 1);
    std::vector<std::pair<double, double>> slopes;
    for (const BandLine& line : Slopes())
        slopes.emplace_back(line.x0, line.y0);
    // Each segment: the first file in the first row, the second in the second.
    EXPECT_EQ(slopes, (std::vector<std::pair<double, double>>{{10, 0}, {20, -20}, {10, 0}, {20, -20}}));
    // The third gutter row has no file and keeps its place.
    std::vector<double> bottoms;
    for (const BandLine& line : Lines(gradeworks::kTagFillCutVolumeBand))
        bottoms.push_back(line.y0);
    EXPECT_EQ(bottoms, (std::vector<double>{-65, -65}));
}

} // namespace
