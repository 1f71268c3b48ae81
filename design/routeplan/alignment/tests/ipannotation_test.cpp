// The IP annotation of a centre line: IPs found from lines, arcs and curve
// units at survey coordinates, labelled with the point names of the active
// character table and the IP prefix, tangent lines where only the curve is
// drawn.
#include "routetest.h"

#include "routeplan/alignment/ipannotation.h"
#include "routeplan/alignment/ipgeometry.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"

#include "base/codepage.h"
#include "commonkit/regkey.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"
#include "testkit/entities.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kEast = 500000.0;
constexpr double kNorth = 3000000.0;
// The default label height: scale 1000 × text height 2.5 / 1000.
constexpr double kLabelHeight = 2.5;

// A drawing point from offsets east and north, in that order. P(100, 0) is survey X 3000000, Y
// 500100.
AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kEast + x, kNorth + y, 0);
}

// One annotated IP as found in the drawing. The point is the centre of the circle, not the place
// of the text.
struct Label {
    std::wstring text;
    AcGePoint3d at;
};

// Fixture for the annotation. The tests write the character tables, build the segments in the
// order of travel, annotate them and read the result back with Labels.
class IpAnnotation : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        // The registry value is written before ReadAppInfo is called, so that the application data
        // is read with the setting of the test in place.
        ASSERT_TRUE(
            KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"UserSettingsDir", L"T:\\Road\\User"));
        g_pVorlAppInfo->ReadAppInfo();
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(L"Axis");
        EXPECT_EQ(layers->add(layer), Acad::eOk);
        layer->close();
        layers->close();
    }

    // Writes the table file and the project setting that selects a table; the tests use 0 for
    // Chinese and 1 for English. Has to run before the annotation.
    static void Tables(const std::wstring& body, int kind) {
        const std::filesystem::path path = Native(L"T:\\Road\\Interchange\\sys\\PCCPointChar.xml");
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the \r\n in the text as written.
        std::ofstream out(path, std::ios::binary);
        out << platform::WideToUtf8(
            L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CharacterTables version=\"1\">" + body +
            L"</CharacterTables>");
        suitetest::WriteText(routetest::kProjectIni,
                             L"[特征点标注字符设置]\r\n字符类型=" + std::to_wstring(kind) + L"\r\n");
    }
    // One table element. Only the start and end names vary; the other points get single letters,
    // which no test expects in a label.
    static std::wstring Table(const wchar_t* name, const wchar_t* start, const wchar_t* end) {
        return std::wstring(L"<") + name + L" 起点=\"" + start + L"\" 终点=\"" + end +
               L"\" 公切点=\"a\" 直缓=\"b\" 缓直=\"c\" 直圆=\"d\" 圆直=\"e\" 圆缓=\"f\" 缓圆=\"g\"/>";
    }

    // Appends the entity and closes it. From then on the database owns it, and the tests refer to
    // it by id.
    AcDbObjectId Add(AcDbEntity* entity) {
        AcDbObjectId id;
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    // Draws a line and appends it as a segment from a to b. The order of the calls is the order of
    // the road, and the end of one segment should be the start of the next.
    void Line(CenterLineSegments& segments, const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* line = new AcDbLine(a, b);
        line->setLayer(L"Axis");
        SptIdEpt segment(a, Add(line), b);
        segments.Add(segment);
    }

    // Whether the segment a–b passes through the box (clipped against its
    // sides).
    static bool SegmentCrossesBox(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& low,
                                  const AcGePoint3d& high) {
        // t0 and t1 bound the part of the segment still inside, as fractions of its length. From
        // (0, 0) to (10, 0) with a box from (2, -1) to (4, 1), the x sides leave 0.2 to 0.4; y
        // does not change and lies inside, so the answer is true.
        double t0 = 0, t1 = 1;
        const double d[2] = {b.x - a.x, b.y - a.y}, from[2] = {a.x, a.y};
        const double lo[2] = {low.x, low.y}, hi[2] = {high.x, high.y};
        for (int k = 0; k < 2; ++k) {
            // A segment parallel to these sides has no crossing with them and would divide by
            // zero; it is inside or outside for its whole length.
            if (d[k] == 0) {
                if (from[k] < lo[k] || from[k] > hi[k]) return false;
                continue;
            }
            double u0 = (lo[k] - from[k]) / d[k], u1 = (hi[k] - from[k]) / d[k];
            // A segment running towards smaller values meets the high side first, so the two
            // fractions change places.
            if (u0 > u1) std::swap(u0, u1);
            t0 = std::max(t0, u0);
            t1 = std::min(t1, u1);
            // Equal values pass, so a segment that just touches the box counts as crossing it.
            if (t0 > t1) return false;
        }
        return true;
    }

    // The labels drawn: each circle of radius h/2 round an IP on the
    // annotation layer, with the text beside it (empty when it has none).
    std::vector<Label> Labels(int* tangentLines = nullptr) {
        std::vector<Label> labels;
        std::vector<std::pair<std::wstring, AcGePoint3d>> texts; // text and its box's centre
        const suitetest::EntityFilter onLayer = suitetest::EntityFilter().Layer(kIpLabelLayer);
        suitetest::ForEachEntity<AcDbCircle>(
            Db(),
            [&](const AcDbCircle& c) {
                // The helper checks sizes too, so every test that reads labels also tests the
                // circle radius of 1.25 and the text height of 2.5.
                EXPECT_NEAR(c.radius(), kLabelHeight / 2, 1e-9);
                labels.push_back({L"", c.center()});
            },
            onLayer);
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                EXPECT_NEAR(t.height(), kLabelHeight, 1e-9);
                AcDbExtents box;
                t.getGeomExtents(box);
                // The middle of the box is used rather than the insertion point, because it does
                // not depend on which side of the circle the text stands.
                texts.emplace_back(t.textStringConst(), box.minPoint() + (box.maxPoint() - box.minPoint()) / 2);
            },
            onLayer);
        // Counts the lines on the annotation layer. The road itself is on "Axis" and is not
        // included.
        if (tangentLines != nullptr)
            *tangentLines = static_cast<int>(suitetest::EntitiesOf<AcDbLine>(Db(), kIpLabelLayer).size());
        // Each text belongs to the circle it stands nearest to, within a few
        // text heights.
        for (const auto& [text, centre] : texts) {
            // Points into labels, which is safe to do because no circle is added once the texts
            // are being assigned.
            Label* nearest = nullptr;
            for (Label& l : labels)
                if (!nearest || l.at.distanceTo(centre) < nearest->at.distanceTo(centre)) nearest = &l;
            EXPECT_FALSE(text.empty()) << "an empty label text";
            if (nearest == nullptr) {
                ADD_FAILURE() << "a text without a circle";
                continue;
            }
            // The limit is 4 × 2.5 = 10 drawing units; a text farther away belongs to no circle.
            EXPECT_LT(nearest->at.distanceTo(centre), 4 * kLabelHeight) << platform::WideToUtf8(text);
            // A circle that already has a text must not get a second one.
            EXPECT_TRUE(nearest->text.empty()) << platform::WideToUtf8(text);
            nearest->text = text;
        }
        // The labels are in the order in which the circles were visited. The tests index them as
        // start, corners, end.
        return labels;
    }
};

TEST_F(IpAnnotation, LinesGiveStartCornersAndEnd) {
    Tables(Table(L"Chinese", L"QD", L"ZD") + Table(L"English", L"BP", L"EP"), 0);
    // In the straight run the joints at 100 and 200 do not change the direction, so they are no
    // IPs and only the two ends are labelled.
    const struct {
        const char* what;
        std::vector<AcGePoint3d> points;
        std::vector<std::wstring> labels;
    } rows[] = {
        {"a corner", {P(0, 0), P(100, 0), P(200, 100)}, {L"QD", L"JD1", L"ZD"}},
        {"a straight run", {P(0, 0), P(100, 0), P(200, 0), P(300, 0)}, {L"QD", L"ZD"}},
        {"two corners", {P(0, 0), P(100, 0), P(200, 100), P(300, 100)}, {L"QD", L"JD1", L"JD2", L"ZD"}},
    };
    for (const auto& row : rows) {
        CenterLineSegments segments;
        for (size_t i = 0; i + 1 < row.points.size(); ++i)
            Line(segments, row.points[i], row.points[i + 1]);
        PtAngArray ips;
        EXPECT_FALSE(AnnotateIntersectionPoints(segments, ips, true, 0));
        const std::vector<Label> labels = Labels();
        ASSERT_EQ(labels.size(), row.labels.size()) << row.what;
        ASSERT_EQ(ips.GetSize(), static_cast<INT_PTR>(row.labels.size())) << row.what;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].text, row.labels[i]) << row.what << i;
            // The IPs come back in survey coordinates (X north, Y east).
            const AcGePoint3d& at = labels[i].at;
            // The label is a drawing point and the returned IP a survey point, so x is compared
            // with y and y with x.
            EXPECT_NEAR(ips[i].x, at.y, 1e-6) << row.what << i;
            EXPECT_NEAR(ips[i].y, at.x, 1e-6) << row.what << i;
        }
        // The next row starts at the same point. Lines or labels left over would add to its count.
        for (INT_PTR i = 0; i < segments.GetSize(); ++i)
            KV::Erase(segments[i].id);
        KV::RemoveAllEntitiesOnLayer(kIpLabelLayer);
    }
}

// Each label's text box keeps clear of its circle and of the tangent legs
// leaving its IP, whichever way the road turns there.
TEST_F(IpAnnotation, LabelsStandClearOfTheLegs) {
    Tables(Table(L"Chinese", L"QD", L"ZD"), 0);
    // Each inner point is a real corner, so the number of labels equals the number of points. The
    // four shapes turn left, right, sharply back and between the axis directions.
    const struct {
        const char* what;
        std::vector<AcGePoint3d> points;
    } rows[] = {
        {"left turn, leg north-east", {P(0, 0), P(150, 0), P(250, 120), P(380, 140)}},
        {"right turn, leg south-east", {P(0, 0), P(150, 0), P(250, -120), P(380, -140)}},
        {"sharp turn back", {P(0, 0), P(150, 0), P(20, 30), P(0, 200)}},
        {"north then east", {P(0, 0), P(0, 150), P(100, 150), P(100, 300)}},
    };
    for (const auto& row : rows) {
        CenterLineSegments segments;
        for (size_t i = 0; i + 1 < row.points.size(); ++i)
            Line(segments, row.points[i], row.points[i + 1]);
        PtAngArray ips;
        AnnotateIntersectionPoints(segments, ips, true, 0);
        const std::vector<Label> labels = Labels();
        ASSERT_EQ(labels.size(), row.points.size()) << row.what;
        // Labels returns only the text and the circle centre, so the boxes are collected in a pass
        // of their own.
        std::vector<AcDbExtents> boxes;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                AcDbExtents box;
                t.getGeomExtents(box);
                boxes.push_back(box);
            },
            suitetest::EntityFilter().Layer(kIpLabelLayer));
        ASSERT_EQ(boxes.size(), row.points.size()) << row.what;
        for (const AcDbExtents& box : boxes) {
            const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
            for (const AcGePoint3d& ip : row.points) {
                // Clear of every circle.
                const double dx = std::max({low.x - ip.x, 0.0, ip.x - high.x});
                const double dy = std::max({low.y - ip.y, 0.0, ip.y - high.y});
                // dx and dy are 0 where the IP lies within the box's range, so hypot gives the
                // distance from the IP to the nearest point of the box. It has to be at least the
                // circle radius, 1.25.
                EXPECT_GE(std::hypot(dx, dy), kLabelHeight / 2) << row.what;
            }
            // Every box is tested against every leg of the road, not just the two legs at its own
            // IP.
            for (size_t i = 0; i + 1 < row.points.size(); ++i)
                EXPECT_FALSE(SegmentCrossesBox(row.points[i], row.points[i + 1], low, high))
                    << row.what << ": leg " << i;
        }
        for (INT_PTR i = 0; i < segments.GetSize(); ++i)
            KV::Erase(segments[i].id);
        KV::RemoveAllEntitiesOnLayer(kIpLabelLayer);
    }
}

// The start and end then have their circle and no text.
TEST_F(IpAnnotation, MissingTableLeavesStartAndEndWithoutText) {
    // English chosen, the file has only Chinese.
    Tables(Table(L"Chinese", L"QD", L"ZD"), 1);
    CenterLineSegments segments;
    Line(segments, P(0, 0), P(100, 0));
    Line(segments, P(100, 0), P(150, 80));
    PtAngArray ips;
    // The last argument is the number of IPs counted before this road: with 4 the first corner
    // becomes JD5, with 0 it is JD1.
    AnnotateIntersectionPoints(segments, ips, true, 4);
    const std::vector<Label> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, L"");
    // The corner label is made of prefix and number and does not need the character table, so it
    // is there although the start and end names are missing.
    EXPECT_EQ(labels[1].text, L"JD5");
    EXPECT_EQ(labels[2].text, L"");
}

TEST_F(IpAnnotation, ArcBetweenLinesGetsItsIpAndTangents) {
    Tables(Table(L"Chinese", L"QD", L"ZD"), 0);
    // Lines along y = 0 towards (100, 0) and from (100, 0) along 45°; a
    // radius-50 arc between them, the lines cut back to its ends.
    const double t = 50 * std::tan(ge::kPi / 8);
    const AcGePoint3d a = P(100 - t, 0);
    const AcGePoint3d b = P(100 + t * std::cos(ge::kPi / 4), t * std::sin(ge::kPi / 4));
    CenterLineSegments segments;
    Line(segments, P(0, 0), a);
    // The centre is 50 north of the arc's start, so the start is seen from it at -90° and the end,
    // after the turn of 45°, at -45°.
    auto* arc = new AcDbArc(P(100 - t, 50), 50, -ge::kPi / 2, -ge::kPi / 4);
    arc->setLayer(L"Axis");
    SptIdEpt segment(a, Add(arc), b);
    segments.Add(segment);
    const double c = std::cos(ge::kPi / 4);
    Line(segments, b, P(100 + 150 * c, 150 * c));
    PtAngArray ips;
    AnnotateIntersectionPoints(segments, ips, true, 0);
    int tangents = 0;
    const std::vector<Label> labels = Labels(&tangents);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].text, L"JD1");
    // No line reaches (100, 0), since both were cut back. The IP has to be found by extending
    // them.
    EXPECT_LT(labels[1].at.distanceTo(P(100, 0)), 1e-6);
    // One tangent line from each end of the arc to the IP, closing the gap left by the shortened
    // lines.
    EXPECT_EQ(tangents, 2);
}

TEST_F(IpAnnotation, CurveUnitGivesItsIpAndTangentLines) {
    Tables(Table(L"Chinese", L"QD", L"ZD"), 0);
    // Start (0, 0), a spiral-arc-spiral curve at (0, 500) (survey X, Y),
    // end (400, 1000).
    CStringArray rows;
    rows.Add(L"VORL80&K");
    rows.Add(L"-1 3000000.000000 500000.000000 0");
    rows.Add(L"1 3000000.000000 500500.000000 100000000 150 300 150 100000000");
    rows.Add(L"-2 3000400.000000 501000.000000");
    HhQx::CurveArray road;
    CString code;
    ASSERT_TRUE(HhQx::ReadJdFile(rows, road, true, code));
    CenterLineSegments segments;
    for (INT_PTR i = 0; i < road.GetSize(); ++i) {
        // Drawing comes first, because the segments built below refer to the drawn entities by id.
        road[i].Draw(L"Axis", false);
        if (road[i].nQxType != 0) {
            ASSERT_TRUE(road[i].WriteExtendData(true, CString()));
        }
        // One curve element can consist of several entities, here spirals and an arc. Each becomes
        // a segment of its own, in the order of the road.
        for (INT_PTR e = 0; e < road[i].m_qxdyArr.GetSize(); ++e) {
            SptIdEpt segment(road[i].m_qxdyArr[e].spt, road[i].m_qxdyArr[e].entId, road[i].m_qxdyArr[e].ept);
            segments.Add(segment);
        }
    }
    PtAngArray ips;
    AnnotateIntersectionPoints(segments, ips, true, 0);
    int tangents = 0;
    const std::vector<Label> labels = Labels(&tangents);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, L"QD");
    EXPECT_EQ(labels[1].text, L"JD1");
    EXPECT_EQ(labels[2].text, L"ZD");
    // The IP of the table, survey (3000000, 500500), is the drawing offset 500 east and 0 north.
    EXPECT_LT(labels[1].at.distanceTo(P(500, 0)), 1e-6);
    // An IP taken from a curve unit has no radius, unlike the one from a lone arc.
    EXPECT_FALSE(ips[1].hasRadius);
    EXPECT_EQ(tangents, 2); // entry point to IP, exit point to IP
}

TEST_F(IpAnnotation, ArcWithoutLinesTakesItsOwnTangents) {
    // A quarter arc alone: its end tangents meet at the corner of the square.
    ads_name name;
    // The ends are (30, 0) and (0, 30), with tangents along x = 30 and y = 30, which meet at (30,
    // 30).
    const AcDbObjectId arc = Add(new AcDbArc(P(0, 0), 30, 0, ge::kPi / 2));
    ASSERT_EQ(acdbGetAdsName(name, arc), Acad::eOk);
    Pt_Ang record;
    ASSERT_TRUE(GetArcIntersectionPoint(name, record));
    EXPECT_TRUE(record.hasRadius);
    EXPECT_DOUBLE_EQ(record.radius, 30);
    // The record holds survey coordinates, so x is the north value.
    EXPECT_NEAR(record.x, kNorth + 30, 1e-6);
    EXPECT_NEAR(record.y, kEast + 30, 1e-6);
    // A half circle's tangents are parallel: no IP.
    const AcDbObjectId half = Add(new AcDbArc(P(500, 0), 30, 0, ge::kPi));
    ASSERT_EQ(acdbGetAdsName(name, half), Acad::eOk);
    // The record still holds the first arc's values here, so the result of the call is what
    // counts.
    EXPECT_FALSE(GetArcIntersectionPoint(name, record));
}

TEST_F(IpAnnotation, CloseIpsAreOneOnlyWithTheTest) {
    // With the test on, 0.0999 is merged and 0.11 is kept, so the limit lies between the two. With
    // it off, even 0.05 gives a second IP.
    const struct {
        double dx;
        bool test;
        INT_PTR count;
    } rows[] = {{0.05, true, 1}, {0.0999, true, 1}, {0.11, true, 2}, {0.05, false, 2}};
    for (const auto& row : rows) {
        PtAngArray ips;
        Pt_Ang a;
        a.x = kNorth;
        a.y = kEast;
        // The list is still empty, so the first IP goes in although the test is on.
        AddIpIfApart(true, a, ips);
        Pt_Ang b = a;
        b.x += row.dx;
        AddIpIfApart(row.test, b, ips);
        EXPECT_EQ(ips.GetSize(), row.count) << row.dx << row.test;
    }
}

} // namespace
