// Intersection-point labels: the vertices of the tangent polygon, its
// cleaning, the labels with their links and numbers, the tangent lines,
// erasing and relabelling; the styles "KvDim" and text styles by name.
#include "frame_test.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/drawsettings.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Most tests build a road from Straight or Corner curves, hand it to CDimPCurveInterPoint and read
// the resulting texts, circles and lines back from the label layer. Each label carries the handle
// of a curve element in its extended data, and that element carries the number of its intersection
// point, so the tests check both directions. InterPtLabelProbe runs the collecting, cleaning and
// crossing steps alone, without drawing. The last two tests cover the CadStyle lookups, which
// create a style once and then leave it as it is.
constexpr double kInterPtLabelE = 500000.25, kInterPtLabelN = 3000000.75;
using ge::kPi;
constexpr double kInterPtLabelTol = 1e-6;

AcGePoint3d InterPtLabelP(double x, double y) {
    return AcGePoint3d(kInterPtLabelE + x, kInterPtLabelN + y, 0);
}
// Direction from a to b in radians. The differences are passed x first, unlike std::atan2.
double Dir(const AcGePoint3d& a, const AcGePoint3d& b) {
    return ge::angleOf(b.x - a.x, b.y - a.y);
}
AcGePoint3d Along(const AcGePoint3d& from, double angle, double length) {
    return from + AcGeVector3d(std::cos(angle), std::sin(angle), 0) * length;
}

// The protected steps, open to the tests.
class InterPtLabelProbe : public CDimPCurveInterPoint {
public:
    using CDimPCurveInterPoint::CalcInterPt;
    using CDimPCurveInterPoint::CheckInterPts;
    using CDimPCurveInterPoint::CollectInterPts;
};

// One entity read back from the label layer. The text stays empty for circles and lines, and the
// position is the alignment point, the centre or the start point, depending on the entity type.
struct Label {
    std::wstring text;
    AcGePoint3d at;
    CString link;
};

class InterPtLabelTest : public frametest::RoadTest {
protected:
    // The base set-up must run first, then the project is opened before the settings file and the
    // layer are written. The label layer is created here because both the labels and the scans
    // below refer to it by name.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[其他]\r\n");
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        record->setName(kInterPtLayer);
        EXPECT_EQ(table->add(record), Acad::eOk);
        // Once added, the record belongs to the database, so it is closed and not deleted. The
        // table is open for write and must be closed too, before other code opens it.
        record->close();
        table->close();
    }

    // A line on "Axis" standing for a curve element.
    AcDbObjectId Element(const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* line = new AcDbLine(a, b);
        // Layer 0 keeps these lines out of Lines(), which scans the label layer alone.
        line->setLayer(L"0");
        EXPECT_EQ(KV::addToCurrentSpaceAndClose(line), Acad::eOk);
        return line->objectId();
    }
    // The direction is passed apart from the end points so that a test can give an angle the
    // points cannot express, such as 2π instead of 0.
    HhQx::CQxData Straight(const AcGePoint3d& a, const AcGePoint3d& b, double direction) {
        HhQx::CQxData curve;
        curve.nQxType = 0;
        curve.nJdType = 0;
        curve.m_spt = a;
        curve.m_ept = b;
        curve.dAng0 = direction;
        HhQx::CQxdy line;
        line.nType = 0;
        line.spt = a;
        line.ept = b;
        line.entId = Element(a, b);
        curve.m_qxdyArr.Add(line);
        return curve;
    }
    HhQx::CQxData Straight(const AcGePoint3d& a, const AcGePoint3d& b) { return Straight(a, b, Dir(a, b)); }
    // A one-IP curve at ip between the neighbours, its ends t before and
    // after the IP, one element.
    HhQx::CQxData Corner(const AcGePoint3d& prev, const AcGePoint3d& ip, const AcGePoint3d& next, double t) {
        HhQx::CQxData curve;
        curve.nQxType = 1;
        curve.nJdType = 1;
        curve.m_jd = ip;
        // The intersection point is stored twice, so the four points form two pairs: the incoming
        // tangent (prev, ip) and the outgoing one (ip, next).
        curve.m_traversePts.append(prev);
        curve.m_traversePts.append(ip);
        curve.m_traversePts.append(ip);
        curve.m_traversePts.append(next);
        curve.dAng0 = Dir(prev, ip);
        // Adding π steps back from the intersection point towards prev. With prev (0,0), ip
        // (200,0), next (400,150) and t = 50 the curve starts at (150,0) and ends at (240,30), as
        // the outgoing direction is (0.8, 0.6).
        curve.m_spt = Along(ip, curve.dAng0 + kPi, t);
        curve.m_ept = Along(ip, Dir(ip, next), t);
        HhQx::CQxdy element;
        element.nType = 1;
        element.spt = curve.m_spt;
        element.ept = curve.m_ept;
        // The entity is a plain chord between the curve ends. The labels need its handle, not its
        // shape.
        element.entId = Element(curve.m_spt, curve.m_ept);
        curve.m_qxdyArr.Add(element);
        return curve;
    }

    std::vector<Label> Texts() const { return Scan<AcDbText>(); }
    std::vector<Label> Circles() const { return Scan<AcDbCircle>(); }
    std::vector<Label> Lines() const { return Scan<AcDbLine>(); }

    // Works in two passes: the first reads text and position from the open entities, the second
    // reads the links by id. They are joined by index, so both passes must visit the same entities
    // in the same order.
    template <class T> std::vector<Label> Scan() const {
        std::vector<Label> out;
        suitetest::ForEachEntity<T>(
            Db(),
            [&](const T& entity) {
                Label label;
                // The branches are chosen at compile time because each calls members that the
                // other entity types lack.
                if constexpr (std::is_same_v<T, AcDbText>) {
                    label.text = entity.textStringConst();
                    label.at = entity.alignmentPoint();
                } else if constexpr (std::is_same_v<T, AcDbCircle>) {
                    label.at = entity.center();
                } else {
                    label.at = entity.startPoint();
                }
                out.push_back(label);
            },
            suitetest::EntityFilter().Layer(kInterPtLayer));
        const std::vector<AcDbObjectId> ids = suitetest::EntitiesOf<T>(Db(), kInterPtLayer);
        for (std::size_t i = 0; i < ids.size(); ++i)
            OxData(ids[i]).GetxData(kInterPtLinkApp, 1000, out[i].link, 0);
        return out;
    }
    static CString Handle(AcDbObjectId id) {
        CString text;
        EXPECT_TRUE(KV::GetHandle(id, text));
        return text;
    }
    // Reads the number stored on a curve element, not on a label. It starts from 0, a value no
    // test expects as a number.
    static int Number(AcDbObjectId id) {
        int number = 0;
        OxData(id).GetxData(kInterPtNumberApp, 1070, number, 0);
        return number;
    }
    // Keeps the scan order, so comparing the words also checks the order in which the labels were
    // made.
    static std::vector<std::wstring> Words(const std::vector<Label>& labels) {
        std::vector<std::wstring> out;
        for (const Label& label : labels)
            out.push_back(label.text);
        return out;
    }
};

TEST_F(InterPtLabelTest, TwoStraightsMeetingAtACornerAreLabelledStartIpAndEnd) {
    HhQx::CurveArray curves;
    curves.Add(Straight(InterPtLabelP(0, 0), InterPtLabelP(100, 0)));
    curves.Add(Straight(InterPtLabelP(100, 0), InterPtLabelP(180, 60)));
    CDimPCurveInterPoint dim;
    // The arguments are the label prefix, the first number and whether tangent lines are drawn.
    dim.SetDimStyle(L"JD", 1, false);
    dim.SetQxData(curves);
    ASSERT_TRUE(dim.Dim(0, AcGePoint3d(), AcGePoint3d()));

    const std::vector<Label> texts = Texts();
    EXPECT_EQ(Words(texts), (std::vector<std::wstring>{L"QD", L"JD1", L"ZD"}));
    // Text height 2.5 at 1:1000: circles of radius 1.25, texts at their right edge.
    ASSERT_EQ(texts.size(), 3u);
    // The corner is at x = 100 and half the text height of 2.5 is 1.25, so the text stands at
    // 101.25.
    EXPECT_TRUE(texts[1].at.isEqualTo(InterPtLabelP(101.25, 0)));
    EXPECT_EQ(texts[0].link, Handle(curves[0].m_qxdyArr[0].entId));
    EXPECT_EQ(texts[1].link, Handle(curves[1].m_qxdyArr[0].entId));
    EXPECT_EQ(Circles().size(), 3u);
    EXPECT_TRUE(Lines().empty());
    // The corner belongs to the second straight, which gets its number.
    EXPECT_EQ(Number(curves[1].m_qxdyArr[0].entId), 1);
}

// The counts include the start vertex but not the end of the last curve: 1 means the start alone,
// 2 the start and the join. In the last row the raw angles differ by almost 2π, but after removing
// the whole turn just 0.003 is left, which is within the tolerance.
TEST_F(InterPtLabelTest, AJoinAddsAVertexOnlyWhereTheDirectionChanges) {
    struct Row {
        const char* name;
        double firstDirection, secondDirection;
        int vertices;
    } rows[] = {
        {"straight on", 0, 0, 1},
        {"within the join tolerance", 0.005, 0, 1},
        {"a kink", 0, 0.3, 2},
        {"a whole turn is no change", 0, 2 * kPi, 1},
        {"a whole turn the other way", 2 * kPi - 0.001, 0.002, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HhQx::CurveArray curves;
        curves.Add(Straight(InterPtLabelP(0, 0), Along(InterPtLabelP(0, 0), row.firstDirection, 100), row.firstDirection));
        // The second straight starts from the computed end of the first, so the two meet exactly
        // and direction is the one thing that varies.
        const AcGePoint3d join = curves[0].m_ept;
        curves.Add(Straight(join, Along(join, row.secondDirection, 100), row.secondDirection));
        InterPtLabelProbe dim;
        dim.SetQxData(curves);
        InterPtLabelProbe::PtArray pts;
        dim.CollectInterPts(pts);
        ASSERT_EQ(pts.GetSize(), row.vertices);
        // Collecting straights leaves the flag unset even at a kink; CheckInterPts sets it later.
        for (INT_PTR i = 0; i < pts.GetSize(); ++i)
            EXPECT_FALSE(pts[i].bInterPt);
    }
}

// The outer vertices stay at (0,0) and (100,0) while the middle one varies. A middle vertex
// already flagged survives even without a turn. At (150,0) the path reverses by π: this is no
// straight run, so the vertex is kept, but it is not raised to an intersection point either.
TEST_F(InterPtLabelTest, CleaningDropsStraightRunsAndNumbersRealTurns) {
    struct Row {
        const char* name;
        AcGePoint3d middle;
        bool middleIsIp;
        int kept;
        bool flagged;
    } rows[] = {
        {"on a straight run", InterPtLabelP(50, 0), false, 2, false},
        {"an intersection point on a straight run stays", InterPtLabelP(50, 0), true, 3, true},
        {"a real turn becomes an intersection point", InterPtLabelP(50, 20), false, 3, true},
        {"doubling back keeps its flag", InterPtLabelP(150, 0), false, 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InterPtLabelProbe::PtArray pts;
        for (const auto& [pt, ip] : {std::pair{InterPtLabelP(0, 0), false}, std::pair{row.middle, row.middleIsIp},
                                     std::pair{InterPtLabelP(100, 0), false}}) {
            InterPtLabelProbe::Pt_Type vertex;
            vertex.pt = pt;
            vertex.bInterPt = ip;
            pts.Add(vertex);
        }
        // The cleaning edits the array in place and needs no curve data, so a temporary object is
        // enough.
        InterPtLabelProbe().CheckInterPts(pts);
        ASSERT_EQ(pts.GetSize(), row.kept);
        EXPECT_FALSE(pts[0].bInterPt);
        EXPECT_FALSE(pts[pts.GetSize() - 1].bInterPt);
        if (row.kept == 3) {
            EXPECT_EQ(pts[1].bInterPt, row.flagged);
        }
    }
}

TEST_F(InterPtLabelTest, TangentsMeetAtTheirCrossingAndParallelOnesGiveNone) {
    InterPtLabelProbe dim;
    AcGePoint3d out = InterPtLabelP(7, 7);
    // The arguments are a direction and a point for each tangent. The horizontal through (0,0) and
    // the vertical through (40,-30) cross at (40,0).
    ASSERT_TRUE(dim.CalcInterPt(0, InterPtLabelP(0, 0), kPi / 2, InterPtLabelP(40, -30), out));
    EXPECT_TRUE(out.isEqualTo(InterPtLabelP(40, 0)));
    // The output is reset to a marker value to prove that a failed call leaves it untouched.
    // Directions 0 and π are opposite but still parallel, so there is no crossing.
    out = InterPtLabelP(7, 7);
    EXPECT_FALSE(dim.CalcInterPt(0, InterPtLabelP(0, 0), kPi, InterPtLabelP(40, 10), out));
    EXPECT_TRUE(out.isEqualTo(InterPtLabelP(7, 7)));
}

TEST_F(InterPtLabelTest, TangentLinesAreDrawnTwicePerSegmentEachLinkedToItsPoint) {
    const AcGePoint3d ip1 = InterPtLabelP(200, 0), ip2 = InterPtLabelP(400, 150);
    HhQx::CurveArray curves;
    curves.Add(Corner(InterPtLabelP(0, 0), ip1, ip2, 50));
    curves.Add(Corner(ip1, ip2, InterPtLabelP(600, 150), 40));
    CDimPCurveInterPoint dim;
    dim.SetDimStyle(L"JD", 7, true);
    dim.SetQxData(curves);
    ASSERT_TRUE(dim.Dim(0, AcGePoint3d(), AcGePoint3d()));

    EXPECT_EQ(Words(Texts()), (std::vector<std::wstring>{L"QD", L"JD7", L"JD8", L"ZD"}));
    const std::vector<Label> lines = Lines();
    // Each of the two intersection points draws its own incoming and outgoing line, so three
    // segments give four lines.
    ASSERT_EQ(lines.size(), 4u);
    const CString first = Handle(curves[0].m_qxdyArr[0].entId), second = Handle(curves[1].m_qxdyArr[0].entId);
    // The segment ip1–ip2 is drawn once for each of its ends, each copy
    // linked to the element of its own point.
    std::vector<CString> fromIp1;
    for (const Label& line : lines) {
        EXPECT_TRUE(line.link == first || line.link == second);
        if (line.at.isEqualTo(ip1)) fromIp1.push_back(line.link);
    }
    // Both copies of the shared segment start at ip1, one linked to each curve. Erasing one
    // curve's labels by link can thus leave the other's copy in place.
    EXPECT_EQ(fromIp1, (std::vector<CString>{first, second}));
    EXPECT_EQ(Number(curves[0].m_qxdyArr[0].entId), 7);
    EXPECT_EQ(Number(curves[1].m_qxdyArr[0].entId), 8);
}

// The other road is labelled first and must survive both runs. Its labels are linked to its own
// elements, which is how the erasing tells the two roads apart.
TEST_F(InterPtLabelTest, ErasingThenLabellingLeavesOneSetAndOtherRoadsAlone) {
    HhQx::CurveArray other;
    other.Add(Straight(InterPtLabelP(0, 500), InterPtLabelP(100, 500)));
    other.Add(Straight(InterPtLabelP(100, 500), InterPtLabelP(100, 600)));
    CDimPCurveInterPoint first;
    first.SetDimStyle(L"JD", 1, true);
    first.SetQxData(other);
    ASSERT_TRUE(first.Dim(0, AcGePoint3d(), AcGePoint3d()));

    HhQx::CurveArray curves;
    curves.Add(Corner(InterPtLabelP(0, 0), InterPtLabelP(200, 0), InterPtLabelP(400, 150), 50));
    curves.Add(Corner(InterPtLabelP(200, 0), InterPtLabelP(400, 150), InterPtLabelP(600, 150), 40));
    for (int run = 0; run < 2; ++run) {
        CDimPCurveInterPoint dim;
        // The first run finds nothing of this road to erase and returns false, although the other
        // road's labels are already there. The second finds the set of the first run. The old set
        // must go before Dim draws: otherwise the circles would number 3 + 4 + 4 = 11 instead of
        // 7.
        EXPECT_EQ(dim.DelOldDim(curves), run == 1);
        dim.SetDimStyle(L"JD", 1, true);
        dim.SetQxData(curves);
        ASSERT_TRUE(dim.Dim(0, AcGePoint3d(), AcGePoint3d()));
    }
    // Four labels of this road, three of the other one.
    EXPECT_EQ(Circles().size(), 7u);
    // Two lines for each intersection point: two points on this road and one on the other.
    EXPECT_EQ(Lines().size(), 4u + 2u);
}

// The first arc has radius 100, so a length of 50 turns it by 0.5 rad, while 100π turns it by π.
// In the latter case its end tangents are parallel and give no point, which leaves the one from
// the second arc.
TEST_F(InterPtLabelTest, AnArcPairGivesTwoPointsOnItsSecondElementAndNoneForParallelTangents) {
    struct Row {
        const char* name;
        int kind;
        double firstLength;
        int points;
    } rows[] = {
        {"arc-arc C", 8, 50, 2},
        {"arc-arc S", 7, 50, 2},
        {"first arc turns half round", 8, kPi * 100, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HhQx::CQxData curve;
        curve.nQxType = row.kind;
        curve.nJdType = 1;
        curve.k = 1;
        curve.dAng0 = 0;
        const AcGePoint3d start = InterPtLabelP(0, 0);
        curve.m_spt = start;
        HhQx::CQxdy a(1, 1, 100, 100, row.firstLength, HhQx::Length, start, 0, 1);
        HhQx::CQxdy b(2, 1, 200, 200, 60, HhQx::Length, a.ept, 0, 1);
        // The second element alone gets a drawing entity, since both points are expected to refer
        // to it.
        b.entId = Element(a.ept, b.ept);
        curve.m_qxdyArr.Add(a);
        curve.m_qxdyArr.Add(b);
        HhQx::CurveArray curves;
        curves.Add(curve);
        InterPtLabelProbe dim;
        dim.SetQxData(curves);
        InterPtLabelProbe::PtArray pts;
        dim.CollectInterPts(pts);
        // The extra one is the start vertex, which is why the loop below begins at index 1.
        ASSERT_EQ(pts.GetSize(), 1 + row.points);
        for (INT_PTR i = 1; i < pts.GetSize(); ++i) {
            EXPECT_TRUE(pts[i].bInterPt);
            EXPECT_EQ(pts[i].id, b.entId);
        }
        if (row.points == 2) {
            // The first arc's tangents meet R tan(θ/2) ahead of its start.
            EXPECT_NEAR(pts[1].pt.x - start.x, 100 * std::tan(0.25), kInterPtLabelTol);
            // The road starts in direction 0, so the point lies on the x axis through the start,
            // about 25.53 ahead for a half angle of 0.25.
            EXPECT_NEAR(pts[1].pt.y - start.y, 0, kInterPtLabelTol);
        }
    }
}

// RealTimeDim needs neither SetDimStyle nor SetQxData beforehand: prefix, first number and line
// switch come from the stored settings. The offset of 2 is added to the first number 3, so the
// corner becomes IP5.
TEST_F(InterPtLabelTest, TheUpdateTakesTheProjectSettingsAndTheOffset) {
    HhQx::SetInterPtParam(L"IP", 3, 0);
    HhQx::CurveArray curves;
    curves.Add(Straight(InterPtLabelP(0, 0), InterPtLabelP(100, 0)));
    curves.Add(Straight(InterPtLabelP(100, 0), InterPtLabelP(100, 100)));
    CDimPCurveInterPoint dim;
    ASSERT_TRUE(dim.RealTimeDim(curves, 2, AcGePoint3d(), AcGePoint3d(), AcDbObjectId(), AcDbObjectId()));
    EXPECT_EQ(Words(Texts()), (std::vector<std::wstring>{L"QD", L"IP5", L"ZD"}));
    EXPECT_TRUE(Lines().empty());
}

// Without curve data there are no vertices at all. A single straight has a start and an end but no
// corner between them, and that is still too few to label.
TEST_F(InterPtLabelTest, TooFewVerticesDrawNothing) {
    CDimPCurveInterPoint dim;
    dim.SetDimStyle(L"JD", 1, true);
    EXPECT_FALSE(dim.Dim(0, AcGePoint3d(), AcGePoint3d()));
    HhQx::CurveArray one;
    one.Add(Straight(InterPtLabelP(0, 0), InterPtLabelP(100, 0)));
    dim.SetQxData(one);
    EXPECT_FALSE(dim.Dim(0, AcGePoint3d(), AcGePoint3d()));
    EXPECT_TRUE(Circles().empty());
}

TEST_F(InterPtLabelTest, TextStylesAreMadeOnceAndKept) {
    EXPECT_TRUE(CadStyle::GetTextStyleID(nullptr).isNull());
    EXPECT_TRUE(CadStyle::GetTextStyleID(L"").isNull());
    const AcDbObjectId id = CadStyle::GetTextStyleID(L"路名");
    ASSERT_FALSE(id.isNull());
    {
        // The inner scope closes the record before the style is looked up again, so the second
        // call does not meet a record still open for write.
        AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(style->fileName()), L"txt");
        // The name is checked for null because building a std::wstring from a null pointer is
        // undefined.
        const wchar_t* big = style->bigFontFileName();
        EXPECT_EQ(std::wstring(big != nullptr ? big : L""), L"hztxt");
        EXPECT_DOUBLE_EQ(style->xScale(), 0.7);
        style->setXScale(0.9);
    }
    EXPECT_EQ(CadStyle::GetTextStyleID(L"路名"), id);
    AcDbObjectPointer<AcDbTextStyleTableRecord> again(id, AcDb::kForRead);
    // The changed width factor shows that the second lookup returned the existing style without
    // resetting it to 0.7.
    EXPECT_DOUBLE_EQ(again->xScale(), 0.9);
}

TEST_F(InterPtLabelTest, TheDimensionStyleIsMadeAtTheDrawingScaleAndThenKept) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    ASSERT_TRUE(DL::SetTextHeight(3));
    const AcDbObjectId id = CadStyle::GetDimStyle();
    ASSERT_FALSE(id.isNull());
    {
        AcDbObjectPointer<AcDbDimStyleTableRecord> style(id, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        // Sizes are stored in drawing units: a text height of 3 at 1:500 is 3 × 500 / 1000 = 1.5.
        EXPECT_DOUBLE_EQ(style->dimtxt(), 1.5);
        EXPECT_DOUBLE_EQ(style->dimasz(), 0.75);
        EXPECT_DOUBLE_EQ(style->dimgap(), 0.625);
        EXPECT_EQ(style->dimtad(), 1);
        EXPECT_EQ(style->dimzin(), 8);
        EXPECT_EQ(style->intVar(289), 3);
        EXPECT_DOUBLE_EQ(style->realVar(141), -2.0);
        EXPECT_FALSE(style->dimtxsty().isNull());
        style->setDimasz(4);
    }
    // At 1:1000 a newly made style would have a text height of 3. The old 1.5 and the edited arrow
    // size of 4 must both remain, so a change of scale does not reach a style that already exists.
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    EXPECT_EQ(CadStyle::GetDimStyle(), id);
    AcDbObjectPointer<AcDbDimStyleTableRecord> again(id, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(again->dimasz(), 4);
    EXPECT_DOUBLE_EQ(again->dimtxt(), 1.5);
}

} // namespace
