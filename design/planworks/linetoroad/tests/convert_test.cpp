// Line-to-road conversion: pieces broken at the section stakes and drawn
// with their pair's layout, transitions where a pair differs, a break-off
// during the joins; and the road builder export, found by name, working on
// copies and leaving the drawing as it was; and on a centre line of line,
// arc and line every edge at its board's offset, whichever way the pieces
// are drawn.
#include "plantest.h"

#include "planworks/linetoroad/convert.h"
#include "planworks/linetoroad/roadpreview.h"
#include "planworks/plandraw/drawpass.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "drafting/cadvar.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

using ConvertBoards = std::vector<std::pair<int, double>>; // (road-library kind, width)

// A section at the stake (kinds 1 fast lane, 4 sidewalk).
HDM::CSesData SectionAt(double stake, const ConvertBoards& boards, int kind = 3) {
    return plantest::SectionOf(stake, boards, kind, kind);
}

const ConvertBoards kNarrowRoad = {{1, 7.5}, {4, 3}};
const ConvertBoards kWideRoad = {{1, 10.5}, {4, 3}};

class ConvertTest : public plantest::PlanTest {
protected:
    // A staked centre line along x through the stakes, one piece between
    // each two.
    CRoadStake Road(const std::vector<double>& stakes) {
        AcDbObjectIdArray ids;
        for (size_t i = 0; i + 1 < stakes.size(); ++i)
            ids.append(StakedAxis(P(stakes[i], 0), P(stakes[i + 1], 0), stakes[i], stakes[i + 1]));
        CRoadStake road;
        EXPECT_TRUE(road.Set(ids, false));
        return road;
    }
    static std::vector<std::pair<double, double>> Ranges(const CRoadStake& road) {
        return plantest::PieceRanges(road.m_arrPiece);
    }
    // Whether a line on the road layers joins the two points.
    bool LineBetween(const AcGePoint3d& a, const AcGePoint3d& b) {
        const double tol = ge::pointTol(AcGeContext::gTol, kN);
        bool found = false;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            if (line.startPoint().distanceTo(a) < tol && line.endPoint().distanceTo(b) < tol) found = true;
        });
        return found;
    }
};

TEST_F(ConvertTest, EqualSectionsDrawEveryPieceWithTheirLayout) {
    CRoadStake road = Road({0, 100, 200});
    HDM::CSesDataArray sections;
    sections.Add(SectionAt(0, kNarrowRoad));
    sections.Add(SectionAt(200, kNarrowRoad));
    EXPECT_TRUE(ConvertLinesToRoad(sections, RoadPub::kMainRoad, 60, L"中山路", road, nullptr, true));
    EXPECT_EQ(Ranges(road), (std::vector<std::pair<double, double>>{{0, 100}, {100, 200}}));
    EXPECT_TRUE(EdgeAt(7.5, 0, 100));
    EXPECT_TRUE(EdgeAt(-10.5, 100, 200));
}

TEST_F(ConvertTest, APairThatDiffersBreaksThePieceAndDrawsTheStartWithTheFirstLayout) {
    CRoadStake road = Road({0, 200});
    HDM::CSesDataArray sections;
    sections.Add(SectionAt(0, kNarrowRoad, 1));
    sections.Add(SectionAt(50, kWideRoad));
    sections.Add(SectionAt(200, kWideRoad));
    EXPECT_TRUE(ConvertLinesToRoad(sections, RoadPub::kMainRoad, 60, L"中山路", road, nullptr, true));
    EXPECT_EQ(Ranges(road), (std::vector<std::pair<double, double>>{{0, 50}, {50, 200}}));
    EXPECT_TRUE(EdgeAt(13.5, 50, 200)) << "the piece after with the wide layout";
    EXPECT_FALSE(EdgeAt(13.5, 0, 50)) << "the piece before not with the wide layout";
    EXPECT_EQ(suitetest::CommandLineText().find(L"CAD错误"), std::wstring::npos);
    EXPECT_TRUE(LineBetween(P(0, 7.5), P(50, 10.5))) << "the case-0 transition from the layout at 0 to the one at 50";
    EXPECT_TRUE(LineBetween(P(0, -10.5), P(50, -13.5)));
}

TEST_F(ConvertTest, TwoDifferentSectionsOverTheWholeRoadDrawNothing) {
    CRoadStake road = Road({0, 200});
    HDM::CSesDataArray sections;
    sections.Add(SectionAt(0, kNarrowRoad));
    sections.Add(SectionAt(200, kWideRoad));
    EXPECT_TRUE(ConvertLinesToRoad(sections, RoadPub::kMainRoad, 60, L"中山路", road, nullptr, true));
    EXPECT_EQ(EdgeCount(), 0u);
}

TEST_F(ConvertTest, ABreakOffDuringTheJoinsEndsTheConversion) {
    CRoadStake road = Road({0, 100, 200});
    HDM::CSesDataArray sections;
    sections.Add(SectionAt(0, kNarrowRoad));
    sections.Add(SectionAt(200, kNarrowRoad));
    Script(L"<break:2>\n"); // the two pieces drawn, then the first join
    EXPECT_FALSE(ConvertLinesToRoad(sections, RoadPub::kMainRoad, 60, L"中山路", road, nullptr, true));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n CAD错误！"), std::wstring::npos);
    EXPECT_TRUE(EdgeAt(7.5, 0, 100)) << "the pieces were drawn before the joins";
}

TEST_F(ConvertTest, FewerThanTwoSectionsOrAnInvalidRoadBuildNothing) {
    CRoadStake road = Road({0, 200});
    HDM::CSesDataArray one;
    one.Add(SectionAt(0, kNarrowRoad));
    EXPECT_FALSE(ConvertLinesToRoad(one, RoadPub::kMainRoad, 60, L"", road, nullptr, true));
    CRoadStake none;
    HDM::CSesDataArray two;
    two.Add(SectionAt(0, kNarrowRoad));
    two.Add(SectionAt(200, kNarrowRoad));
    EXPECT_FALSE(ConvertLinesToRoad(two, RoadPub::kMainRoad, 60, L"", none, nullptr, true));
    EXPECT_EQ(EdgeCount(), 0u);
}

// The export as another module finds it: by its plain name.
using RoadBuilder = bool (*)(const CRoadStake&, HDM::CHdmDataFile&, AcArray<void*>*);

RoadBuilder FindRoadBuilder() {
    return reinterpret_cast<RoadBuilder>(dlsym(RTLD_DEFAULT, "_CreateRoadByHdm"));
}

void DeleteAll(AcArray<void*>& objects) {
    for (int i = 0; i < objects.length(); ++i)
        delete static_cast<AcRxObject*>(objects[i]);
    objects.setLogicalLength(0);
}

class RoadBuilderTest : public ConvertTest {};

TEST_F(RoadBuilderTest, TheBuilderWorksOnCopiesAndLeavesTheDrawingAsItWas) {
    const RoadBuilder build = FindRoadBuilder();
    ASSERT_NE(build, nullptr);
    const CRoadStake road = Road({0, 100, 200});
    HDM::CHdmDataFile file;
    file.m_SesArr.Add(SectionAt(0, kNarrowRoad));
    file.m_SesArr.Add(SectionAt(200, kNarrowRoad, 1)); // the last one's kind is repaired on the copy
    KV::SetCADVar(L"TILEMODE", 0);
    const size_t before = suitetest::Entities(Db()).size();
    AcArray<void*> created;
    EXPECT_TRUE(build(road, file, &created));
    EXPECT_EQ(file.m_SesArr[1].m_nLeftBroadenType, 1) << "the caller's sections unchanged";
    EXPECT_EQ(suitetest::Entities(Db()).size(), before) << "the drawing as it was";
    int pieces = 0;
    int edges = 0;
    for (int i = 0; i < created.length(); ++i) {
        auto* entity = AcDbEntity::cast(static_cast<AcRxObject*>(created[i]));
        ASSERT_NE(entity, nullptr);
        EXPECT_TRUE(entity->objectId().isNull()) << "unattached";
        (std::wstring(entity->layer().GetString()) == L"Axis" ? pieces : edges) += 1;
    }
    EXPECT_EQ(pieces, 2) << "one copy per piece";
    EXPECT_GT(edges, 0);
    int tileMode = 1;
    KV::GetCADVar(L"TILEMODE", tileMode);
    EXPECT_EQ(tileMode, 0) << "TILEMODE as before, not forced to 1";
    DeleteAll(created);
}

TEST_F(RoadBuilderTest, OneSectionBuildsNothing) {
    const RoadBuilder build = FindRoadBuilder();
    ASSERT_NE(build, nullptr);
    const CRoadStake road = Road({0, 200});
    HDM::CHdmDataFile file;
    file.m_SesArr.Add(SectionAt(0, kNarrowRoad));
    const size_t before = suitetest::Entities(Db()).size();
    AcArray<void*> created;
    EXPECT_FALSE(build(road, file, &created));
    EXPECT_EQ(created.length(), 0);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
}

// Road K staked 0-300 at survey coordinates: a line of 100 east, an arc of
// R 200 turning left by 0.5 rad (centre 200 north of its start), and a
// line of 100 on along the arc's end.
class CurvedRoadTest : public ConvertTest {
protected:
    static constexpr double kRadius = 200, kTurn = 0.5;
    CRoadStake CurvedRoad() {
        const AcGePoint3d centre = P(100, kRadius);
        auto* arc = new AcDbArc(centre, kRadius, -ge::kPi / 2, -ge::kPi / 2 + kTurn);
        arc->setLayer(L"Axis");
        AcDbObjectId arcId;
        EXPECT_EQ(DL::postToDatabase(arc, true, arcId), Acad::eOk);
        EXPECT_TRUE(DL::WriteStakeDef(arcId, L"K", L"主线", 100, 200, 1, false));
        const AcGePoint3d arcEnd = centre + AcGeVector3d(kRadius * std::sin(kTurn), -kRadius * std::cos(kTurn), 0);
        const AcGePoint3d end = arcEnd + 100 * AcGeVector3d(std::cos(kTurn), std::sin(kTurn), 0);
        m_axes = {StakedAxis(P(0, 0), P(100, 0), 0, 100), arcId, StakedAxis(arcEnd, end, 200, 300)};
        AcDbObjectIdArray ids;
        for (const AcDbObjectId& id : m_axes)
            ids.append(id);
        CRoadStake road;
        EXPECT_TRUE(road.Set(ids, false));
        return road;
    }
    // The distance from the point to the centre line.
    double FromCentreLine(const AcGePoint3d& point) const {
        double nearest = std::numeric_limits<double>::max();
        for (const AcDbObjectId& id : m_axes) {
            AcDbObjectPointer<AcDbCurve> axis(id, AcDb::kForRead);
            AcGePoint3d on;
            if (axis.openStatus() == Acad::eOk && axis->getClosestPointTo(point, on) == Acad::eOk)
                nearest = std::min(nearest, on.distanceTo(point));
        }
        return nearest;
    }
    // Every edge's points (ends and three between) lie at one of the board
    // offsets from the centre line; the number of edges seen.
    int EdgesAtOffsets(const std::vector<const AcDbCurve*>& edges, const std::vector<double>& offsets) const {
        int count = 0;
        for (const AcDbCurve* edge : edges) {
            const std::wstring layer = CString(edge->layer()).MakeUpper().GetString();
            if (layer != L"ROAD" && layer != L"ROAD-1" && layer != L"XROAD") continue;
            ++count;
            double from = 0, to = 0;
            EXPECT_EQ(edge->getStartParam(from), Acad::eOk);
            EXPECT_EQ(edge->getEndParam(to), Acad::eOk);
            for (int k = 0; k <= 4; ++k) {
                AcGePoint3d point;
                EXPECT_EQ(edge->getPointAtParam(from + (to - from) * k / 4, point), Acad::eOk);
                const double d = FromCentreLine(point);
                double off = std::numeric_limits<double>::max();
                for (double offset : offsets)
                    off = std::min(off, std::fabs(d - offset));
                EXPECT_LT(off, ge::kOnCurveTol) << edge->isA()->name() << " point " << k << " at " << point.x
                                                << ", " << point.y << " is " << d << " from the centre line";
            }
        }
        return count;
    }
    // The drawing's edges.
    std::vector<AcDbObjectId> DrawnEdges() {
        std::vector<AcDbObjectId> ids;
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"})
            for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer)))
                ids.push_back(id);
        return ids;
    }
    int DrawnEdgesAtOffsets(const std::vector<double>& offsets) {
        std::vector<const AcDbCurve*> curves;
        std::vector<AcDbCurve*> open;
        for (const AcDbObjectId& id : DrawnEdges()) {
            AcDbCurve* curve = nullptr;
            if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
            open.push_back(curve);
            curves.push_back(curve);
        }
        const int count = EdgesAtOffsets(curves, offsets);
        for (AcDbCurve* curve : open)
            curve->close();
        return count;
    }
    std::vector<AcDbObjectId> m_axes;
};

const std::vector<double> kNarrowOffsets = {7.5, 10.5};

TEST_F(CurvedRoadTest, TheConversionDrawsEveryEdgeAtItsOffsetAlongTheArc) {
    CRoadStake road = CurvedRoad();
    HDM::CSesDataArray sections;
    sections.Add(SectionAt(0, kNarrowRoad));
    sections.Add(SectionAt(300, kNarrowRoad));
    ASSERT_TRUE(ConvertLinesToRoad(sections, RoadPub::kMainRoad, 60, L"中山路", road, nullptr, true));
    EXPECT_GE(DrawnEdgesAtOffsets(kNarrowOffsets), 12) << "four edges a piece";
}

TEST_F(CurvedRoadTest, TheRoadBuilderGivesEveryEdgeAtItsOffsetAlongTheArc) {
    const RoadBuilder build = FindRoadBuilder();
    ASSERT_NE(build, nullptr);
    const CRoadStake road = CurvedRoad();
    HDM::CHdmDataFile file;
    file.m_SesArr.Add(SectionAt(0, kNarrowRoad));
    file.m_SesArr.Add(SectionAt(300, kNarrowRoad));
    AcArray<void*> created;
    ASSERT_TRUE(build(road, file, &created));
    std::vector<const AcDbCurve*> curves;
    for (int i = 0; i < created.length(); ++i)
        if (const AcDbCurve* curve = AcDbCurve::cast(static_cast<AcRxObject*>(created[i]))) curves.push_back(curve);
    EXPECT_GE(EdgesAtOffsets(curves, kNarrowOffsets), 12) << "four edges a piece";
    DeleteAll(created);
}

TEST_F(CurvedRoadTest, TheDrawingPassDrawsEveryEdgeAtItsOffsetAlongTheArc) {
    const CRoadStake road = CurvedRoad();
    PlanDrawState state;
    state.pieces.Copy(road.m_arrPiece);
    for (INT_PTR i = 0; i < state.pieces.GetSize(); ++i)
        state.entities.append(state.pieces[i].id);
    state.segments.Add(plantest::LaneLayout(0, 300, 7.5));
    state.roadName = L"中山路";
    DrawPlanFromLines(state, RoadPub::kMainRoad);
    EXPECT_GE(DrawnEdgesAtOffsets(kNarrowOffsets), 12) << "four edges a piece";
}

} // namespace
