// The plan-curve band: offsets by curvature rank, the band's points and
// texts for one curve in a profile sheet and in a design table, the labels
// of bare intersection points, and the drawn polyline and texts.
#include "frame_test.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/curvaturemap.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "drafting/layerslide.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using HhQx::CQxData;
using HhQx::CQxdy;
using HhQx::pt_text;

using ge::kPi;
constexpr double kInf = 1e8;
constexpr double kEast = 500000.25, kNorth = 3000000.75;

// Opens the computations up for the tests.
class Band : public HhQx::CDrawCurvatureMap {
public:
    using CDrawCurvatureMap::AddToCdoubleArray;
    using CDrawCurvatureMap::DrawTabHead;
    using CDrawCurvatureMap::FindInCdoubleArray;
    using CDrawCurvatureMap::FindPosition;
    using CDrawCurvatureMap::GetLineJD;
    using CDrawCurvatureMap::GetMaxOffDistOfQLT;
    using CDrawCurvatureMap::GetOneCurveData;
    using CDrawCurvatureMap::GetPt_LJSJB_QLT;
    using CDrawCurvatureMap::m_nHeadRows;
};

class CurvatureMap : public frametest::BlankDrawingTest {};

CQxdy Element(int index, int type, double r1, double r2, double length) {
    CQxdy e;
    e.SetValue(index, type, r1, r2, length, HhQx::Length);
    return e;
}

std::wstring W(const CString& s) {
    return std::wstring(static_cast<const wchar_t*>(s));
}

CQxData Elements(std::vector<CQxdy> elements, int turn = 1, double startStake = 0) {
    CQxData c;
    c.k = turn;
    c.nJdType = 1;
    c.dStartStk = startStake;
    for (const CQxdy& e : elements)
        c.m_qxdyArr.Add(e);
    return c;
}

// A basic curve: spirals of 80 and an arc R 300 at a 40° turn, its traverse
// with legs of 500, from stake `startStake`.
CQxData Basic(int turn, double startStake) {
    const double alpha = 40 * kPi / 180;
    CQxData c = Elements({Element(1, 2, kInf, 300, 80), Element(2, 1, 300, 300, 300 * alpha - 80),
                          Element(-2, 2, 300, kInf, 80)},
                         turn, startStake);
    c.nQxType = 1;
    const AcGePoint3d ip(kEast, kNorth, 0);
    c.m_traversePts.append(ip - AcGeVector3d(500, 0, 0));
    c.m_traversePts.append(ip);
    c.m_traversePts.append(ip);
    c.m_traversePts.append(ip + AcGeVector3d(std::cos(alpha), -turn * std::sin(alpha), 0) * 500);
    c.CalcJd();
    return c;
}

// A profile band from the base point over the stakes, band 20 (half 10) at
// 1:1000 with standard text: offsets scale 10, texts 1 off the band line.
void Profile(Band& band, double from, double to) {
    band.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    band.SetZDMDrawData(1, 20, true);
    band.SetZDMDrawDimParam(3, false);
    band.SetZDMDrawStkRange(from, to);
}

AcGePoint2d At(double along, double across) {
    return {kEast + along, kNorth + across};
}

void ExpectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

TEST_F(CurvatureMap, OffsetsByCurvatureRank) {
    const double s3 = 10.0 / 3;
    struct Row {
        const char* what;
        CQxData curve;
        double step;
        std::vector<double> offsets;
    };
    const Row rows[] = {
        {"spiral arc spiral R 300", Basic(1, 0), 5, {0, 5, 5, 0}},
        {"arcs 200 and 400 joined by a spiral",
         Elements({Element(1, 1, 200, 200, 50), Element(2, 2, 200, 400, 40), Element(-2, 1, 400, 400, 60)}),
         s3,
         {2 * s3, 2 * s3, s3}},
        {"straight, spiral, arc",
         Elements({Element(1, 0, 0, 0, 30), Element(2, 2, kInf, 250, 50), Element(-2, 1, 250, 250, 20)}),
         5,
         {0, 0, 5}},
        {"a last spiral into a tighter radius",
         Elements({Element(1, 1, 400, 400, 20), Element(-2, 2, 400, 200, 40)}),
         s3,
         {s3, s3, 2 * s3}},
        {"infinite radii only", Elements({Element(1, 1, kInf, kInf, 20), Element(-2, 0, 0, 0, 10)}), 0, {}},
    };
    for (const Row& r : rows) {
        Band band;
        Profile(band, 0, 100);
        HhQx::DoubleArray offsets;
        EXPECT_NEAR(band.GetMaxOffDistOfQLT(r.curve, offsets), r.step, 1e-12) << r.what;
        ASSERT_EQ(offsets.GetSize(), static_cast<INT_PTR>(r.offsets.size())) << r.what;
        for (size_t i = 0; i < r.offsets.size(); ++i)
            EXPECT_NEAR(offsets[i], r.offsets[i], 1e-12) << r.what << " " << i;
    }
}

TEST_F(CurvatureMap, ValueListsAndRowPositions) {
    Band band;
    HhQx::DoubleArray values;
    EXPECT_TRUE(band.AddToCdoubleArray(values, 300));
    EXPECT_FALSE(band.AddToCdoubleArray(values, 300.00005));
    EXPECT_TRUE(band.AddToCdoubleArray(values, 300.0002));
    EXPECT_EQ(band.FindInCdoubleArray(values, 300.009), 0);
    EXPECT_EQ(band.FindInCdoubleArray(values, 300.02), -1);

    HhQx::DoubleArray rows;
    double position = 0;
    EXPECT_FALSE(band.FindPosition(rows, 10, position));
    EXPECT_EQ(position, -1);
    for (double s : {0.0, 20.0, 40.0})
        rows.Add(s);
    struct Row {
        double stake;
        bool found;
        double position;
    };
    const Row cases[] = {{-5, false, -1}, {-0.0005, true, 0}, {10, true, 0.5}, {20, true, 1},
                         {30, true, 1.5}, {40.0004, true, 2}, {40, true, 2},   {55, true, 3}};
    for (const Row& c : cases) {
        EXPECT_EQ(band.FindPosition(rows, c.stake, position), c.found) << c.stake;
        EXPECT_EQ(position, c.position) << c.stake;
    }
}

TEST_F(CurvatureMap, ProfileBandOfABasicCurve) {
    for (int turn : {1, -1}) {
        SCOPED_TRACE(turn);
        Band band;
        Profile(band, 900, 1500);
        const CQxData curve = Basic(turn, 1000);
        HhQx::TextArray texts;
        AcArray<AcGePoint2d> points;
        int counter = 3;
        ASSERT_TRUE(band.GetOneCurveData(curve, texts, points, counter));
        EXPECT_EQ(counter, 4);
        const double La = curve.m_qxdyArr[1].L;
        // Up along the entry spiral, one step out on the arc, back down.
        const double d = turn;
        const AcGePoint2d expected[] = {At(100, 0),          At(180, 5 * d),      At(180, 5 * d),
                                        At(180 + La, 5 * d), At(180 + La, 5 * d), At(260 + La, 0)};
        ASSERT_EQ(points.length(), 6);
        for (int i = 0; i < 6; ++i)
            ExpectPoint(points[i], expected[i]);

        ASSERT_EQ(texts.GetSize(), 6);
        // Entry spiral: A above, Ls below the band line, along it.
        const double rise = std::atan2(5 * d, 80);
        const AcGePoint2d mid(kEast + 140, kNorth + 2.5 * d);
        EXPECT_EQ(W(texts[0].text), L"A=154.919");
        EXPECT_EQ(texts[0].verticalMode, 1);
        EXPECT_NEAR(HhQx::pt_text(texts[0]).angle, rise < 0 ? rise + 2 * kPi : rise, 1e-9);
        EXPECT_NEAR(texts[0].point.x, mid.x - std::sin(rise), 1e-6);
        EXPECT_NEAR(texts[0].point.y, mid.y + std::cos(rise), 1e-6);
        EXPECT_EQ(W(texts[1].text), L"Ls=80");
        EXPECT_EQ(texts[1].verticalMode, 3);
        // The arc: the name on the inner side of the band, the data outside.
        double E1 = 0, E2 = 0, T1 = 0, T2 = 0;
        curve.CalcCurveE(E1, E2);
        CQxData copy = curve;
        ASSERT_TRUE(copy.CalcCurveT(T1, T2));
        const std::wstring name = turn == 1 ? L"JD4 αy=40%%d" : L"JD4 αz=40%%d";
        const std::wstring data = L"R=300 E=" + W(DL::FormatString(E1, 3)) + L" T=" +
                                  W(DL::FormatString(T1, 3)) + L" Ly=" + W(DL::FormatString(La, 3));
        const pt_text& label = texts[2];
        const pt_text& values = texts[3];
        EXPECT_EQ(W(label.text), name);
        EXPECT_EQ(W(values.text), data);
        const double arcMiddle = kEast + 180 + La / 2;
        EXPECT_NEAR(label.point.x, arcMiddle, 1e-6);
        EXPECT_NEAR(values.point.x, arcMiddle, 1e-6);
        EXPECT_NEAR(label.point.y, kNorth + 5 * d - d * 1, 1e-6);
        EXPECT_NEAR(values.point.y, kNorth + 5 * d + d * 1, 1e-6);
        EXPECT_EQ(label.verticalMode, turn == 1 ? 3 : 1);
        EXPECT_EQ(values.verticalMode, turn == 1 ? 1 : 3);
        EXPECT_EQ(label.angle, 0);
        EXPECT_EQ(W(texts[4].text), L"A=154.919");
        EXPECT_EQ(W(texts[5].text), L"Ls=80");
    }
}

TEST_F(CurvatureMap, ACurveAcrossTheRangeStartIsDrawnFromIt) {
    Band band;
    Profile(band, 1040, 1500);
    const CQxData curve = Basic(1, 1000);
    HhQx::TextArray texts;
    AcArray<AcGePoint2d> points;
    int counter = 0;
    band.GetOneCurveData(curve, texts, points, counter);
    ASSERT_GE(points.length(), 2);
    ExpectPoint(points[0], At(0, 2.5));
    ExpectPoint(points[1], At(40, 5));
    // The spiral's texts at the middle of what is drawn.
    EXPECT_NEAR(texts[0].point.x + texts[1].point.x, 2 * (kEast + 20), 1e-6);

    // A curve wholly before or after the range adds nothing, but counts.
    Profile(band, 1500, 1600);
    points.setLogicalLength(0);
    texts.RemoveAll();
    band.GetOneCurveData(curve, texts, points, counter);
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(texts.GetSize(), 0);
    EXPECT_EQ(counter, 2);
}

TEST_F(CurvatureMap, SpiralsOnlyAndInfiniteRadii) {
    Band band;
    Profile(band, 0, 1000);
    // Two spirals meeting at R 200: the name on the band line between them.
    CQxData spirals = Elements({Element(1, 2, kInf, 200, 60), Element(-2, 2, 200, kInf, 60)}, -1, 100);
    spirals.dTurnAng1 = 0.3;
    HhQx::TextArray texts;
    AcArray<AcGePoint2d> points;
    int counter = 0;
    band.GetOneCurveData(spirals, texts, points, counter);
    ASSERT_EQ(points.length(), 4);
    ExpectPoint(points[1], At(160, -5));
    ExpectPoint(points[3], At(220, 0));
    ASSERT_EQ(texts.GetSize(), 5);
    EXPECT_EQ(W(texts[4].text), L"JD1 αz=17%%d");
    EXPECT_EQ(texts[4].verticalMode, 2);
    EXPECT_NEAR(texts[4].point.x, kEast + 160, 1e-6);
    EXPECT_NEAR(texts[4].point.y, kNorth, 1e-6);

    // An arc of infinite radius stays on the zero line.
    points.setLogicalLength(0);
    band.GetOneCurveData(Elements({Element(-1, 1, kInf, kInf, 50)}, 1, 300), texts, points, counter);
    ASSERT_EQ(points.length(), 2);
    ExpectPoint(points[0], At(300, 0));
    ExpectPoint(points[1], At(350, 0));
}

// A curve at two IPs turning left by 45° at each: entry along +x, IPs at
// (100, 0) and (200, 100), exit along +y; their lines meet at (200, 0).
CQxData TwoIps(int kind, std::vector<CQxdy> elements) {
    CQxData c = Elements(elements, -1, 0);
    c.nQxType = kind;
    for (const AcGePoint3d& p :
         {AcGePoint3d(kEast - 1000, kNorth, 0), AcGePoint3d(kEast + 100, kNorth, 0),
          AcGePoint3d(kEast + 200, kNorth + 100, 0), AcGePoint3d(kEast + 200, kNorth + 1000, 0),
          AcGePoint3d(kEast + 100, kNorth, 0), AcGePoint3d(kEast + 200, kNorth + 100, 0)})
        c.m_traversePts.append(p);
    c.CalcJd();
    return c;
}

TEST_F(CurvatureMap, TangentsAndNamesOfACurveAtTwoIps) {
    const double ip = 100; // each IP lies 100 from where the entry and exit lines meet
    struct Row {
        const char* what;
        CQxData curve;
    };
    const Row rows[] = {
        {"one arc: equal tangents", TwoIps(1, {Element(-1, 1, 300, 300, 300 * kPi / 2)})},
        {"two arcs: unequal tangents",
         TwoIps(4, {Element(1, 1, 200, 200, 200 * kPi / 6), Element(-2, 1, 400, 400, 400 * kPi / 3)})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(r.curve.nJdType, 2);
        Band band;
        Profile(band, 0, 2000);
        CQxData copy = r.curve;
        double T1 = 0, T2 = 0, E1 = 0, E2 = 0;
        ASSERT_TRUE(copy.CalcCurveT(T1, T2));
        r.curve.CalcCurveE(E1, E2);
        T1 -= ip;
        T2 -= ip;
        const bool equal = std::fabs(T1 - T2) <= 0.001;
        EXPECT_EQ(equal, r.curve.m_qxdyArr.GetSize() == 1);
        const std::wstring t = equal ? W(DL::FormatString(T1, 3))
                                     : W(DL::FormatString(T1, 3)) + L"(" + W(DL::FormatString(T2, 3)) + L")";
        const std::wstring e = W(DL::FormatString(E1, 3)) + L"(" + W(DL::FormatString(E2, 3)) + L")";
        HhQx::TextArray texts;
        AcArray<AcGePoint2d> points;
        int counter = 2;
        band.GetOneCurveData(r.curve, texts, points, counter);
        EXPECT_EQ(counter, 4);
        ASSERT_EQ(texts.GetSize(), 2 * r.curve.m_qxdyArr.GetSize());
        const std::wstring data = W(texts[1].text);
        EXPECT_NE(data.find(L" E=" + e + L" T=" + t + L" Ly="), std::wstring::npos) << data;
        // Left turn: the name above the band, the second arc named by the
        // second IP.
        EXPECT_EQ(W(texts[0].text), L"JD3 αz=45%%d");
        EXPECT_EQ(texts[0].verticalMode, 1);
        const std::wstring second = texts.GetSize() == 4 ? W(texts[2].text) : L"JD4 αz=45%%d";
        EXPECT_EQ(second, L"JD4 αz=45%%d");
    }
}

TEST_F(CurvatureMap, SpiralsWithoutSpanRampAtOnePlace) {
    // Spirals of no length around an arc R 300, in a profile band: the band
    // steps straight up and down at the arc's ends.
    Band band;
    Profile(band, 0, 1000);
    const CQxData bare = Elements(
        {Element(1, 2, kInf, 300, 0), Element(2, 1, 300, 300, 50), Element(-2, 2, 300, kInf, 0)}, 1, 100);
    HhQx::TextArray texts;
    AcArray<AcGePoint2d> points;
    int counter = 0;
    band.GetOneCurveData(bare, texts, points, counter);
    const AcGePoint2d profile[] = {At(100, 0), At(100, 5), At(100, 5), At(150, 5), At(150, 5), At(150, 0)};
    ASSERT_EQ(points.length(), 6);
    for (int i = 0; i < 6; ++i)
        ExpectPoint(points[i], profile[i]);

    // In a table a spiral from 5 to 15 lies inside the first row gap.
    band.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    HhQx::DoubleArray rows;
    for (double s : {0.0, 20.0, 40.0})
        rows.Add(s);
    band.SetLJSJBDrawStkArr(rows);
    band.SetLJSJBDrawData(20, 8, 10);
    HhQx::QxDataArray curves;
    curves.Add(Elements({Element(1, 2, kInf, 300, 10), Element(-2, 1, 300, 300, 25)}, 1, 5));
    band.SetQxData(curves);
    points.setLogicalLength(0);
    ASSERT_TRUE(band.GetPt_LJSJB_QLT(AcGePoint2d(kEast, kNorth - 4), texts, points));
    ASSERT_EQ(points.length(), 4);
    ExpectPoint(points[0], AcGePoint2d(kEast, kNorth - 8));
    ExpectPoint(points[1], AcGePoint2d(kEast + 4, kNorth - 8));
    ExpectPoint(points[3], AcGePoint2d(kEast + 4, kNorth - 4 - 2 * 8));
}

TEST_F(CurvatureMap, StraightTexts) {
    Band band;
    Profile(band, 0, 1000);
    // Heading east with north up (90°): a bearing of 90°.
    CQxData straight = Elements({Element(-1, 0, 0, 0, 120)}, 1, 100);
    straight.dAng0 = 0;
    straight.nJdType = 0;
    HhQx::TextArray texts;
    AcArray<AcGePoint2d> points;
    int counter = 0;
    band.GetOneCurveData(straight, texts, points, counter);
    EXPECT_EQ(counter, 0);
    ASSERT_EQ(points.length(), 2);
    ExpectPoint(points[1], At(220, 0));
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_EQ(W(texts[0].text), L"L=120");
    EXPECT_NEAR(texts[0].point.y, kNorth + 1, 1e-9);
    EXPECT_EQ(W(texts[1].text), L"α=90%%d");
    EXPECT_NEAR(texts[1].point.y, kNorth - 1, 1e-9);
    EXPECT_EQ(texts[1].verticalMode, 3);
}

TEST_F(CurvatureMap, BareIntersectionPointsAndAngleTexts) {
    ASSERT_TRUE(DL::SetAngForm(0));
    ASSERT_TRUE(DL::SetAngPrec(2));
    Band band;
    Profile(band, 0, 500);
    const double turn = 12.5 * kPi / 180;
    CQxdy first = Element(-1, 0, 0, 0, 200), second = Element(-1, 0, 0, 0, 100);
    first.spt = AcGePoint3d(kEast, kNorth, 0);
    first.ept = first.spt + AcGeVector3d(200, 0, 0);
    second.spt = first.ept;
    second.ept = second.spt + AcGeVector3d(std::cos(turn), std::sin(turn), 0) * 100;
    CQxData a = Elements({first}, 1, 100), b = Elements({second}, 1, 300);
    HhQx::TextArray texts;
    int counter = 0;
    ASSERT_TRUE(band.GetLineJD(a, b, texts, counter));
    EXPECT_EQ(counter, 1);
    ASSERT_EQ(texts.GetSize(), 1);
    EXPECT_EQ(W(texts[0].text), L"JD1  αy=12.50%%d");
    EXPECT_NEAR(texts[0].point.x, kEast + 300, 1e-6);
    EXPECT_NEAR(texts[0].point.y, kNorth + 1, 1e-6);
    EXPECT_EQ(texts[0].verticalMode, 1);
    // Outside the range: no text, the number used up.
    Profile(band, 0, 250);
    EXPECT_FALSE(band.GetLineJD(a, b, texts, counter));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(texts.GetSize(), 1);
    // Not two single straights: nothing counted.
    EXPECT_FALSE(band.GetLineJD(a, Basic(1, 300), texts, counter));
    EXPECT_EQ(counter, 2);
}

TEST_F(CurvatureMap, TableFormPlacesStakesByRow) {
    Band band;
    band.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    band.SetTextHeigt(2);
    HhQx::DoubleArray rows;
    for (double s : {0.0, 20.0, 40.0})
        rows.Add(s);
    band.SetLJSJBDrawStkArr(rows);
    band.SetLJSJBDrawData(20, 8, 10);
    // A right-turn spiral from stake 10 to 30 into R 200 and an arc on to 40.
    const CQxData curve = Elements({Element(1, 2, kInf, 200, 20), Element(-2, 1, 200, 200, 10)}, 1, 10);
    HhQx::TextArray texts;
    AcArray<AcGePoint2d> points;
    const AcGePoint2d start(kEast, kNorth - 4);
    ASSERT_TRUE(band.GetPt_LJSJB_QLT(start, texts, points));
    ASSERT_EQ(points.length(), 0); // no curves set yet
    HhQx::QxDataArray curves;
    curves.Add(curve);
    band.SetQxData(curves);
    ASSERT_TRUE(band.GetPt_LJSJB_QLT(start, texts, points));
    ASSERT_EQ(points.length(), 4);
    // Row height 8, step 8 / 2: the spiral ends at position 1.5.
    ExpectPoint(points[0], AcGePoint2d(kEast, kNorth - 4 - 0.5 * 8));
    ExpectPoint(points[1], AcGePoint2d(kEast + 4, kNorth - 4 - 1.5 * 8));
    ExpectPoint(points[3], AcGePoint2d(kEast + 4, kNorth - 4 - 2 * 8));
    // The arc's texts turned a quarter, the name at +x of the band (a right
    // turn), 0.1 of the half column (1) away.
    ASSERT_EQ(texts.GetSize(), 4);
    EXPECT_NEAR(texts[2].angle, kPi / 2, 1e-12);
    EXPECT_NEAR(texts[2].point.x, kEast + 4 + 1, 1e-9);
    EXPECT_NEAR(texts[3].point.x, kEast + 4 - 1, 1e-9);
    // The spiral's texts read upwards.
    EXPECT_LE(texts[0].angle, kPi);

    // Fewer than two rows: nothing computed.
    HhQx::DoubleArray one;
    one.Add(0);
    band.SetLJSJBDrawStkArr(one);
    points.setLogicalLength(0);
    EXPECT_FALSE(band.GetPt_LJSJB_QLT(start, texts, points));
    EXPECT_EQ(points.length(), 0);
}

// --- drawing ------------------------------------------------------------------

struct Drawn {
    std::vector<AcGePoint2d> vertices;
    int colour = 0;
    std::wstring layer;
    std::vector<double> heights;
    std::vector<std::wstring> textLayers;
};

Drawn Read(const AcArray<AcDbObjectId>& ids) {
    Drawn out;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        if (auto* band = AcDbPolyline::cast(entity)) {
            for (unsigned int v = 0; v < band->numVerts(); ++v) {
                AcGePoint2d p;
                band->getPointAt(v, p);
                out.vertices.push_back(p);
            }
            out.colour = band->colorIndex();
            out.layer = W(CString(band->layer()));
        } else if (auto* text = AcDbText::cast(entity)) {
            out.heights.push_back(text->height());
            out.textLayers.push_back(W(CString(text->layer())));
        }
        entity->close();
    }
    return out;
}

HhQx::QxDataArray Road(double startStake) {
    HhQx::QxDataArray curves;
    curves.Add(Basic(1, startStake));
    return curves;
}

TEST_F(CurvatureMap, ProfileDrawing) {
    HhQx::CDrawCurvatureMap unset;
    AcArray<AcDbObjectId> ids;
    EXPECT_FALSE(unset.DrawCurvatureMap(ids));

    // Every curve outside the range: false, nothing drawn.
    HhQx::CDrawCurvatureMap outside;
    outside.SetQxData(Road(1000));
    outside.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    outside.SetZDMDrawData(1, 20, true);
    outside.SetZDMDrawStkRange(0, 500);
    EXPECT_FALSE(outside.DrawCurvatureMap(ids));
    EXPECT_EQ(ids.length(), 0);
    // An empty or reversed range.
    outside.SetZDMDrawStkRange(1200, 1200.00005);
    EXPECT_FALSE(outside.DrawCurvatureMap(ids));
    outside.SetZDMDrawStkRange(1300, 1100);
    EXPECT_FALSE(outside.DrawCurvatureMap(ids));

    // Standard text, no layers: colour 1 and texts on the current layer,
    // every point a vertex; a second draw gives the same sizes.
    HhQx::CDrawCurvatureMap band;
    band.SetQxData(Road(1000));
    band.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    band.SetZDMDrawData(1, 20, true);
    band.SetZDMDrawStkRange(900, 1500);
    for (int run = 0; run < 2; ++run) {
        ids.setLogicalLength(0);
        ASSERT_TRUE(band.DrawCurvatureMap(ids)) << run;
        const Drawn d = Read(ids);
        ASSERT_EQ(d.vertices.size(), 6u);
        EXPECT_EQ(d.colour, 1);
        EXPECT_EQ(d.layer, L"0");
        EXPECT_NEAR(d.vertices[1].y, kNorth + 5, 1e-9) << run;
        ASSERT_EQ(d.heights.size(), 6u);
        for (double h : d.heights)
            EXPECT_DOUBLE_EQ(h, 2.5) << run;
    }
    // The layers when given (the profile module makes them).
    KV::CreateLayer(L"BAND", L"CONTINUOUS", 3, false);
    KV::CreateLayer(L"BANDTEXT", L"CONTINUOUS", 4, false);
    band.SetPolyLineLayer(L"BAND");
    band.SetTextLayer(L"BANDTEXT");
    ids.setLogicalLength(0);
    ASSERT_TRUE(band.DrawCurvatureMap(ids));
    const Drawn layered = Read(ids);
    EXPECT_EQ(layered.layer, L"BAND");
    EXPECT_EQ(layered.textLayers.front(), L"BANDTEXT");

    // The drawing's scale and text height: 1:500, 3 → 1.5; band 15 → 3.75
    // half, one radius one step of half that.
    ASSERT_TRUE(DL::SetDrawingScale(500));
    ASSERT_TRUE(DL::SetTextHeight(3));
    HhQx::CDrawCurvatureMap scaled;
    scaled.SetQxData(Road(1000));
    scaled.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    scaled.SetZDMDrawData(1, 15, false);
    scaled.SetZDMDrawStkRange(900, 1500);
    for (int run = 0; run < 2; ++run) {
        ids.setLogicalLength(0);
        ASSERT_TRUE(scaled.DrawCurvatureMap(ids));
        const Drawn d = Read(ids);
        ASSERT_FALSE(d.heights.empty());
        EXPECT_DOUBLE_EQ(d.heights.front(), 1.5) << run;
        EXPECT_NEAR(d.vertices[1].y, kNorth + 3.75 / 2, 1e-9) << run;
    }
}

// A drawn text's extent: along it each character two thirds of its height
// (a control code "%%d" one character), a CJK one its height, times the
// width factor, centred on its point; across it from its point up (bottom),
// about it (middle) or down (top); turned with it.
struct Extent {
    std::wstring text;
    double x0, y0, x1, y1;
};

std::vector<Extent> TextExtents(const AcArray<AcDbObjectId>& ids) {
    std::vector<Extent> out;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        std::wstring shown = text->textStringConst();
        for (size_t at; (at = shown.find(L"%%")) != std::wstring::npos;)
            shown.replace(at, 3, L"°");
        double cells = 0;
        for (wchar_t ch : shown)
            cells += ch >= 0x2E80 ? 1.0 : 2.0 / 3;
        const double h = text->height(), w = cells * h * text->widthFactor();
        const AcDb::TextVertMode mode = text->verticalMode();
        const double low = mode == AcDb::kTextTop ? -h : mode == AcDb::kTextVertMid ? -h / 2 : 0;
        const AcGePoint3d at = text->alignmentPoint();
        const double c = std::cos(text->rotation()), s = std::sin(text->rotation());
        Extent e{shown, 1e300, 1e300, -1e300, -1e300};
        for (double u : {-w / 2, w / 2})
            for (double v : {low, low + h}) {
                const double x = at.x + u * c - v * s, y = at.y + u * s + v * c;
                e.x0 = std::min(e.x0, x);
                e.x1 = std::max(e.x1, x);
                e.y0 = std::min(e.y0, y);
                e.y1 = std::max(e.y1, y);
            }
        out.push_back(e);
        text->close();
    }
    return out;
}

// A curve of a short arc at 1:1000 (spirals of 35, A 52.915, an arc R 80 of
// 22.873, straights of 40 on either side, a right turn) in a row of 10 (the
// band 7.5), its texts of 2.5: the arc's elements ("R=80 E=… T=… Ly=…", 60
// long) are wider than the arc. Cut by a sheet's end 3.416 into the arc, and
// whole: every text stands inside its range and covers no other; the arc's
// texts stand once, on the sheet holding the arc's middle.
TEST_F(CurvatureMap, ProfileBandTextsStayInTheirRangeApart) {
    HhQx::QxDataArray road;
    CQxData curve = Elements({Element(1, 0, 0, 0, 40), Element(2, 2, kInf, 80, 35), Element(3, 1, 80, 80, 22.873),
                              Element(4, 2, 80, kInf, 35), Element(5, 0, 0, 0, 40)},
                             1, 0);
    curve.m_qxdyArr[1].A = curve.m_qxdyArr[3].A = std::sqrt(80.0 * 35);
    road.Add(curve);
    struct Row {
        double from, to;
        bool arcTexts;
    };
    for (const Row& row : {Row{0, 78.416, false}, Row{78.416, 172.873, true}, Row{0, 172.873, true}}) {
        HhQx::CDrawCurvatureMap band;
        band.SetQxData(road);
        band.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
        band.SetZDMDrawData(1, 7.5, true);
        band.SetZDMDrawDimParam(3, true);
        band.SetZDMDrawStkRange(row.from, row.to);
        AcArray<AcDbObjectId> ids;
        ASSERT_TRUE(band.DrawCurvatureMap(ids)) << row.from;
        const std::vector<Extent> texts = TextExtents(ids);
        int arcTexts = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            const Extent& a = texts[i];
            arcTexts += a.text.rfind(L"R=", 0) == 0 || a.text.rfind(L"JD", 0) == 0;
            EXPECT_GE(a.x0, kEast - 1e-9) << row.from;
            EXPECT_LE(a.x1, kEast + (row.to - row.from) + 1e-9) << row.from;
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const Extent& b = texts[j];
                const bool cover = std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0.025 &&
                                   std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 0.025;
                EXPECT_FALSE(cover) << row.from << ": " << platform::WideToUtf8(a.text) << " over "
                                    << platform::WideToUtf8(b.text);
            }
        }
        EXPECT_EQ(arcTexts, row.arcTexts ? 2 : 0) << row.from;
    }
}

// The short arc of ProfileBandTextsStayInTheirRangeApart and a compound
// curve (arcs R 200 and R 100 between spirals: two steps), each in a row of
// 10 (the band 7.5, its half 3.75) at 1:1000 with the row given, at the
// drawing's text heights 2.5 and 3: every text stands inside the row a
// tenth of its height in from its lines (at 3 the short arc's elements
// stood over R 80's step of 1.875 + 0.375 off the line, 0.25 past the row's
// top); where they fit, the band keeps its steps (R 80 one step of the
// half band's half, the compound's smaller radius two of its thirds).
TEST_F(CurvatureMap, ProfileBandTextsStayInsideTheirRow) {
    CQxData arc = Elements({Element(1, 0, 0, 0, 40), Element(2, 2, kInf, 80, 35), Element(3, 1, 80, 80, 22.873),
                            Element(4, 2, 80, kInf, 35), Element(5, 0, 0, 0, 40)},
                           1, 0);
    arc.m_qxdyArr[1].A = arc.m_qxdyArr[3].A = std::sqrt(80.0 * 35);
    CQxData compound = Elements({Element(1, 0, 0, 0, 40), Element(2, 2, kInf, 200, 40), Element(3, 1, 200, 200, 60),
                                 Element(4, 1, 100, 100, 60), Element(5, 2, 100, kInf, 40), Element(6, 0, 0, 0, 40)},
                                -1, 0);
    compound.m_qxdyArr[1].A = std::sqrt(200.0 * 40);
    compound.m_qxdyArr[4].A = std::sqrt(100.0 * 40);
    struct Row {
        const char* name;
        CQxData curve;
        double textHeight;
        double step; // the farthest step off the zero line where the texts fit
    };
    const Row rows[] = {{"short arc at 2.5", arc, 2.5, 3.75 / 2},
                        {"short arc at 3", arc, 3, -1},
                        {"compound at 2.5", compound, 2.5, -1},
                        {"compound at 3", compound, 3, -1}};
    for (const Row& row : rows) {
        ASSERT_TRUE(DL::SetTextHeight(row.textHeight));
        HhQx::QxDataArray road;
        road.Add(row.curve);
        HhQx::CDrawCurvatureMap band;
        band.SetQxData(road);
        band.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
        band.SetZDMDrawData(1, 7.5, false);
        band.SetZDMDrawDimParam(3, true);
        band.SetZDMDrawStkRange(0, 300);
        band.SetZDMDrawTextRoom(10);
        AcArray<AcDbObjectId> ids;
        ASSERT_TRUE(band.DrawCurvatureMap(ids)) << row.name;
        const std::vector<Extent> texts = TextExtents(ids);
        ASSERT_GE(texts.size(), 4u) << row.name;
        const double in = row.textHeight / 10;
        for (const Extent& t : texts) {
            EXPECT_GE(t.y0, kNorth - 5 + in - 1e-9) << row.name << ": " << platform::WideToUtf8(t.text);
            EXPECT_LE(t.y1, kNorth + 5 - in + 1e-9) << row.name << ": " << platform::WideToUtf8(t.text);
        }
        const Drawn d = Read(ids);
        double farthest = 0;
        for (const AcGePoint2d& v : d.vertices)
            farthest = std::max(farthest, std::abs(v.y - kNorth));
        EXPECT_GT(farthest, 0.5) << row.name; // still a diagram
        if (row.step > 0) EXPECT_NEAR(farthest, row.step, 1e-9) << row.name;
    }
}

TEST_F(CurvatureMap, TableDrawing) {
    HhQx::DoubleArray rows;
    for (double s : {0.0, 20.0, 40.0, 60.0})
        rows.Add(s);
    HhQx::QxDataArray curves;
    curves.Add(Elements({Element(-1, 1, 200, 200, 20)}, 1, 0));
    KV::CreateLayer(L"PP-COM", L"CONTINUOUS", 7, false);
    HhQx::CDrawCurvatureMap table;
    table.SetQxData(curves);
    table.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    table.SetTextHeigt(2);
    table.SetLJSJBDrawStkArr(rows);
    table.SetLJSJBDrawData(20, 8, 10);
    for (int run = 0; run < 2; ++run) {
        AcArray<AcDbObjectId> ids;
        ASSERT_TRUE(table.DrawCurvatureMap(ids));
        const Drawn d = Read(ids);
        // Top at the arc's offset, down to the first row's middle where the
        // arc starts (that vertex once), the arc, half a row down, then back
        // to the base x at the page foot.
        const std::vector<AcGePoint2d> expected = {{kEast + 4, kNorth},
                                                   {kEast + 4, kNorth - 4},
                                                   {kEast + 4, kNorth - 12},
                                                   {kEast + 4, kNorth - 16},
                                                   {kEast, kNorth - 80}};
        ASSERT_EQ(d.vertices.size(), expected.size()) << run;
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectPoint(d.vertices[i], expected[i]);
        EXPECT_EQ(d.layer, L"PP-COM");
        ASSERT_FALSE(d.heights.empty());
        for (double h : d.heights)
            EXPECT_DOUBLE_EQ(h, 1.6);
    }
}

TEST_F(CurvatureMap, TableColumnHead) {
    Band head;
    head.SetBasePoint(AcGePoint3d(kEast, kNorth, 0));
    head.SetTextHeigt(2);
    head.SetLJSJBDrawData(20, 8, 10);
    head.m_nHeadRows = 3;
    AcDbObjectId style;
    double widthFactor = 0;
    AcGePoint3d end;
    head.DrawTabHead(style, widthFactor, end);
    // The divider runs two rows down from the foot of the head rows.
    EXPECT_NEAR(end.x, kEast + 10, 1e-9);
    EXPECT_NEAR(end.y, kNorth - 2 * 8 - 2 * 8, 1e-9);
    EXPECT_FALSE(style.isNull());
    EXPECT_GT(widthFactor, 0);
}

} // namespace
