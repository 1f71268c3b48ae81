// The road-width transition at survey coordinates: a straight road of two
// pieces whose layouts differ, joined over a zone by transition edges,
// separator noses and closing lines, with the old and new lines cut back.
#include "modelfixture.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/mousetip.h"
#include "roadcore/model/dllfbk.h"
#include "roadcore/model/lfbkjig.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/widening.h"

#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "editorkit/selset.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/grdraw.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "gi/gidraw.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace modeltest;

const AcGeTol kDllfbkTol(1e-6, 1e-6);

// One edge line: its distance from the centre line (negative on the right)
// and its layer.
struct Edge {
    double offset;
    const wchar_t* layer;
};

class DllfbkTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"Xroad"})
            AddLayer(layer);
    }
    // A piece of the road from x0 to x1 staked alike, with its edges.
    AcDbObjectId Piece(double x0, double x1, const std::vector<Edge>& edges) {
        const AcDbObjectId axis = AxisLine(P(x0, m_dy), P(x1, m_dy));
        Stake(axis, x0, x1, 0, m_code.c_str());
        for (const Edge& e : edges)
            m_lines.push_back(Line(P(x0, m_dy + e.offset), P(x1, m_dy + e.offset), e.layer));
        m_axes.append(axis);
        return axis;
    }
    void EdgesOf(AcDbObjectId axis, double x, Road& road) {
        ads_name name;
        ASSERT_EQ(acdbGetAdsName(name, axis), Acad::eOk);
        ASSERT_TRUE(road.GetRoadEnt(name, P(x, m_dy), true, -1, -1));
    }
    static int RoadIndex(const CArray<RoadEnt, RoadEnt&>& list) {
        for (int i = 0; i < list.GetSize(); ++i)
            if (RoadPub::EntIsOnLayer(list[i].id, L"ROAD")) return i;
        return -1;
    }
    // The record for the first and the last piece, zone from..to.
    void Fill(CDllfbk& r, double from, double to, int kindLeft = 1, int kindRight = 1) {
        // The edge search selects what the view shows.
        ASSERT_TRUE(Tarvel::zoomWindow(P(-20, m_dy - 80), P(300, m_dy + 80)));
        ASSERT_TRUE(r.m_Stake.Set(m_axes, false));
        r.m_idAxis1 = m_axes.first();
        r.m_idAxis2 = m_axes.last();
        AcGePoint3d s, e;
        ASSERT_TRUE(r.m_Stake.ZhOrder_PtOrder(r.m_idAxis1, s, e));
        r.m_dZh1Start = s.x - kE;
        r.m_dZh1End = e.x - kE;
        EdgesOf(r.m_idAxis1, (s.x + e.x) / 2 - kE, r.m_Road1);
        ASSERT_TRUE(r.m_Stake.ZhOrder_PtOrder(r.m_idAxis2, s, e));
        r.m_dZh2Start = s.x - kE;
        r.m_dZh2End = e.x - kE;
        EdgesOf(r.m_idAxis2, (s.x + e.x) / 2 - kE, r.m_Road2);
        r.m_nRoad1LSide = RoadIndex(r.m_Road1.m_LRoadEnt);
        r.m_nRoad1RSide = RoadIndex(r.m_Road1.m_RRoadEnt);
        r.m_nRoad2LSide = RoadIndex(r.m_Road2.m_LRoadEnt);
        r.m_nRoad2RSide = RoadIndex(r.m_Road2.m_RRoadEnt);
        r.m_LeftType = static_cast<CRdSesData::BroadenType>(kindLeft);
        r.m_RightType = static_cast<CRdSesData::BroadenType>(kindRight);
        r.m_bGap = r.m_dZh2Start - r.m_dZh1End > DL::GetDoublePrec(-1);
        SetZone(r, from, to);
    }
    void SetZone(CDllfbk& r, double from, double to) {
        r.m_dStartZh = from;
        r.m_dEndZh = to;
        r.m_ptStart = P(from, m_dy);
        r.m_ptEnd = P(to, m_dy);
        r.m_dStartAng = r.m_dEndAng = 0;
    }
    static std::wstring Kind(AcDbObjectId id) {
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) return L"";
        CString type;
        KV::EntGetData(name, 0, type);
        return type.GetString();
    }
    static std::wstring Layer(AcDbObjectId id) {
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) return L"";
        CString layer;
        KV::EntGetData(name, 8, layer);
        layer.MakeUpper(); // layers compare without case
        return layer.GetString();
    }
    // The x range of a line of the drawing.
    static std::pair<double, double> Span(AcDbObjectId id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return {-1, -1};
        return {line->startPoint().x - kE, line->endPoint().x - kE};
    }
    static bool IsErased(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
        return e.openStatus() != Acad::eOk;
    }
    int Count() {
        int n = 0;
        ForEachEntity([&n](AcDbEntity*) { ++n; });
        return n;
    }
    template <class Fn> void ForEachEntity(Fn fn) {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) == Acad::eOk) {
                fn(e);
                e->close();
            }
        }
        delete it;
        space->close();
    }
    std::vector<AcDbObjectId> NewOfKind(const CDllfbk& r, const wchar_t* kind) {
        std::vector<AcDbObjectId> out;
        for (int i = 0; i < r.m_NewIds.length(); ++i)
            if (Kind(r.m_NewIds[i]) == kind) out.push_back(r.m_NewIds[i]);
        return out;
    }

    AcDbObjectIdArray m_axes;
    std::vector<AcDbObjectId> m_lines; // in the order the pieces gave them
    double m_dy = 0;                   // where the road runs, north of the survey origin
    std::wstring m_code = L"K";        // the road's stake code
};

TEST_F(DllfbkTest, ALinearTransitionOnAStraightRoadIsOneLineASide) {
    Piece(0, 100, {{7.5, L"Road"}, {-7.5, L"Road"}});
    Piece(100, 200, {{10.5, L"Road"}, {-10.5, L"Road"}});
    CDllfbk r;
    Fill(r, 80, 120);
    KV::SetCADVar(L"CLAYER", L"0");
    r.dllfbk_0();

    ASSERT_EQ(r.m_NewIds.length(), 2);
    const struct { double from, to; } expected[] = {{7.5, 10.5}, {-7.5, -10.5}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Kind(r.m_NewIds[i]), L"LINE");
        EXPECT_EQ(Layer(r.m_NewIds[i]), L"ROAD");
        AcDbObjectPointer<AcDbLine> line(r.m_NewIds[i], AcDb::kForRead);
        EXPECT_TRUE(line->startPoint().isEqualTo(P(80, expected[i].from), kDllfbkTol));
        EXPECT_TRUE(line->endPoint().isEqualTo(P(120, expected[i].to), kDllfbkTol));
    }
    // The old lines end at the zone's start, the new ones begin at its end.
    EXPECT_EQ(Span(m_lines[0]), std::make_pair(0.0, 80.0));
    EXPECT_EQ(Span(m_lines[1]), std::make_pair(0.0, 80.0));
    EXPECT_EQ(Span(m_lines[2]), std::make_pair(120.0, 200.0));
    EXPECT_EQ(Span(m_lines[3]), std::make_pair(120.0, 200.0));
    CString layer;
    KV::GetCADVar(L"CLAYER", layer);
    EXPECT_EQ(layer, CString(L"0")) << "the current layer is left alone";
}

TEST_F(DllfbkTest, AParabolaIsAPolylineAtTheParabolasOffsets) {
    Piece(0, 100, {{7.5, L"Road"}, {-7.5, L"Road"}});
    Piece(100, 200, {{10.5, L"Road"}, {-10.5, L"Road"}});
    CDllfbk r;
    Fill(r, 80, 120, 2, 3);
    r.dllfbk_0();

    ASSERT_EQ(r.m_NewIds.length(), 1) << "kind 3 on the right draws nothing";
    AcDbObjectPointer<AcDbPolyline> pl(r.m_NewIds[0], AcDb::kForRead);
    ASSERT_EQ(pl.openStatus(), Acad::eOk);
    ASSERT_GT(pl->numVerts(), 10u) << "straight runs are cleaned away, the curve stays";
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d v;
        pl->getPointAt(i, v);
        EXPECT_NEAR(v.y - kN, CLFBKData::GetEx(80, 120, v.x - kE, 7.5, 10.5, 1), 1e-6) << i;
    }
    // The right side's lines are not cut.
    EXPECT_EQ(Span(m_lines[1]), std::make_pair(0.0, 100.0));
    EXPECT_EQ(Span(m_lines[3]), std::make_pair(100.0, 200.0));
}

TEST_F(DllfbkTest, OnACurveTheLinearEdgeIsAPolylineAtTheGrowingOffset) {
    // A straight piece, then an arc turning left about (100, 200).
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    Stake(a, 0, 100);
    m_lines.push_back(Line(P(0, 7.5), P(100, 7.5), L"Road"));
    const double sweep = 30, length = 200 * ge::kPi / 6;
    const AcDbObjectId b = Arc(P(100, 200), 200, -90, -90 + sweep, L"Axis");
    Stake(b, 100, 100 + length);
    m_lines.push_back(Arc(P(100, 200), 200 - 10.5, -90, -90 + sweep, L"Road"));
    m_axes.append(a);
    m_axes.append(b);
    CDllfbk r;
    Fill(r, 80, 120, 1, 3);
    AcDbObjectId piece;
    ASSERT_TRUE(r.m_Stake.Zh_GetPt(120, r.m_ptEnd, piece));
    ASSERT_TRUE(r.m_Stake.GetRoadAng(120.0, r.m_dEndAng));
    r.dllfbk_0();

    ASSERT_EQ(r.m_NewIds.length(), 1);
    AcDbObjectPointer<AcDbPolyline> pl(r.m_NewIds[0], AcDb::kForRead);
    ASSERT_EQ(pl.openStatus(), Acad::eOk) << "a polyline, not a line";
    ASSERT_GT(pl->numVerts(), 10u);
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d v;
        pl->getPointAt(i, v);
        double stake = 0;
        ASSERT_TRUE(r.m_Stake.Pt_GetZh(v, stake));
        AcGePoint3d c;
        ASSERT_TRUE(r.m_Stake.Zh_GetPt(stake, c, piece));
        EXPECT_NEAR(v.distanceTo(c), CLFBKData::GetEx(80, 120, stake, 7.5, 10.5, 0), 1e-3) << i;
        double angle = 0;
        ASSERT_TRUE(r.m_Stake.GetRoadAng(stake, angle));
        const AcGeVector3d left(-std::sin(angle), std::cos(angle), 0);
        EXPECT_GT((v - c).dotProduct(left), 0) << i << ": on the left of the road";
    }
}

TEST_F(DllfbkTest, NoWidthChangeStillCutsAFootwayOfOnePiece) {
    Piece(0, 100, {{7.5, L"Road"}, {12, L"Xroad"}, {-7.5, L"Road"}});
    Piece(100, 200, {{7.5, L"Road"}, {-7.5, L"Road"}});
    CDllfbk r;
    Fill(r, 80, 120, 3, 3);
    r.dllfbk_0();
    EXPECT_EQ(r.m_NewIds.length(), 0);
    EXPECT_EQ(Span(m_lines[0]), std::make_pair(0.0, 100.0));
    EXPECT_EQ(Span(m_lines[1]), std::make_pair(0.0, 80.0)) << "the footway ends at the zone";
    EXPECT_EQ(r.m_nRoad1LFoot, 1);
    EXPECT_EQ(r.m_nRoad2LFoot, CDllfbk::kNoFoot);
}

TEST_F(DllfbkTest, SeparatorStripsEndWithNoses) {
    struct Row {
        const char* what;
        std::vector<Edge> before, after;
        double apexX, apexY, radius;
    } rows[] = {
        {"a strip 3 to 5 inside the carriageway",
         {{3, L"Road-1"}, {5, L"Road-1"}, {7.5, L"Road"}, {-7.5, L"Road"}},
         {{7.5, L"Road"}, {-7.5, L"Road"}},
         81,
         4,
         1.0},
        {"a central separator on the piece before only",
         {{2, L"Road-1"}, {7.5, L"Road"}, {-2, L"Road-1"}, {-7.5, L"Road"}},
         {{7.5, L"Road"}, {-7.5, L"Road"}},
         82,
         0,
         2.0},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each road of its own, far from the others.
        m_dy = 1000.0 * row;
        m_code = L"K" + std::to_wstring(row++);
        m_axes.setLogicalLength(0);
        m_lines.clear();
        Piece(0, 100, r.before);
        Piece(100, 200, r.after);
        CDllfbk record;
        Fill(record, 80, 120);
        record.dllfbk_0();
        const auto arcs = NewOfKind(record, L"ARC");
        ASSERT_EQ(arcs.size(), 1u);
        AcDbObjectPointer<AcDbArc> arc(arcs[0], AcDb::kForRead);
        EXPECT_NEAR(arc->radius(), r.radius, 1e-6);
        const double middle = arc->startAngle() + ge::normalizeAngle(arc->endAngle() - arc->startAngle()) / 2;
        const AcGePoint3d apex =
            arc->center() + AcGeVector3d(std::cos(middle), std::sin(middle), 0) * arc->radius();
        EXPECT_TRUE(apex.isEqualTo(P(r.apexX, m_dy + r.apexY), kDllfbkTol))
            << apex.x - kE << "," << apex.y - kN - m_dy;
        EXPECT_EQ(Layer(arcs[0]), L"ROAD-1");
        EXPECT_EQ(NewOfKind(record, L"LINE").size(), 2u) << "the carriageway edges only";
        EXPECT_EQ(Span(m_lines[0]), std::make_pair(0.0, 80.0)) << "the strip's lines end at the zone";
    }
}

TEST_F(DllfbkTest, SeparatorsBeyondTheCarriagewayAreClosedOrLedOn) {
    struct Row {
        const char* what;
        std::vector<Edge> before, after;
        double x1, y1, x2, y2; // the separator's new line
        int separator;         // its old line in the drawing order
        double from, to;       // that line afterwards
    } rows[] = {
        {"a strip that ends, its side holding more lines, closed at the zone's start",
         {{7.5, L"Road"}, {9, L"Road-1"}, {12, L"Xroad"}},
         {{10.5, L"Road"}},
         80,
         9,
         80,
         7.5,
         1,
         0,
         80},
        {"a strip that ends, its side holding no more lines, led on to the new kerb",
         {{7.5, L"Road"}, {9, L"Road-1"}},
         {{10.5, L"Road"}, {12, L"Xroad"}},
         80,
         9,
         120,
         10.5,
         1,
         0,
         100},
        {"a strip that begins, closed at the zone's end",
         {{7.5, L"Road"}},
         {{10.5, L"Road"}, {12, L"Road-1"}},
         120,
         12,
         120,
         10.5,
         2,
         120,
         200},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m_dy = 1000.0 * row;
        m_code = L"K" + std::to_wstring(row++);
        m_axes.setLogicalLength(0);
        m_lines.clear();
        Piece(0, 100, r.before);
        Piece(100, 200, r.after);
        CDllfbk record;
        Fill(record, 80, 120);
        record.dllfbk_0();
        std::vector<AcDbObjectId> separators;
        for (AcDbObjectId id : NewOfKind(record, L"LINE"))
            if (Layer(id) == L"ROAD-1") separators.push_back(id);
        ASSERT_EQ(separators.size(), 1u);
        AcDbObjectPointer<AcDbLine> line(separators[0], AcDb::kForRead);
        EXPECT_TRUE(line->startPoint().isEqualTo(P(r.x1, m_dy + r.y1), kDllfbkTol));
        EXPECT_TRUE(line->endPoint().isEqualTo(P(r.x2, m_dy + r.y2), kDllfbkTol));
        EXPECT_EQ(Span(m_lines[r.separator]), std::make_pair(r.from, r.to));
    }
}

TEST_F(DllfbkTest, ACentralSeparatorOnBothPiecesIsJoined) {
    Piece(0, 100, {{2, L"Road-1"}, {7.5, L"Road"}, {-2, L"Road-1"}, {-7.5, L"Road"}});
    Piece(100, 200, {{3, L"Road-1"}, {10.5, L"Road"}, {-3, L"Road-1"}, {-10.5, L"Road"}});
    CDllfbk r;
    Fill(r, 80, 120);
    r.dllfbk_0();
    EXPECT_TRUE(NewOfKind(r, L"ARC").empty());
    const auto lines = NewOfKind(r, L"LINE");
    ASSERT_EQ(lines.size(), 4u);
    int central = 0;
    for (AcDbObjectId id : lines) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        const double y0 = line->startPoint().y - kN, y1 = line->endPoint().y - kN;
        if (std::fabs(y0) == 2 && std::fabs(y1) == 3) {
            ++central;
            EXPECT_EQ(Layer(id), L"ROAD-1");
        }
    }
    EXPECT_EQ(central, 2);
}

TEST_F(DllfbkTest, AGapLosesTheEdgesBetweenThePiecesOnly) {
    struct Row {
        const char* what;
        std::vector<std::pair<double, double>> pieces; // the first and the last are the change's
        double zoneEnd;
        std::vector<int> erased, kept; // lines in drawing order, two a piece
        double afterFrom;              // where the piece after's edges begin afterwards
    } rows[] = {
        {"a piece between", {{0, 100}, {100, 150}, {150, 250}}, 170, {2, 3}, {0, 1, 4, 5}, 170},
        {"a piece of half a unit between",
         {{0, 100}, {100, 100.5}, {100.5, 200}},
         120,
         {2, 3},
         {0, 1, 4, 5},
         120},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m_dy = 1000.0 * row;
        m_code = L"K" + std::to_wstring(row++);
        m_axes.setLogicalLength(0);
        m_lines.clear();
        for (size_t i = 0; i < r.pieces.size(); ++i) {
            const double w = i + 1 == r.pieces.size() ? 10.5 : 7.5;
            Piece(r.pieces[i].first, r.pieces[i].second, {{w, L"Road"}, {-w, L"Road"}});
        }
        CDllfbk record;
        Fill(record, 80, r.zoneEnd);
        ASSERT_TRUE(record.m_bGap);
        record.dllfbk_0();
        for (int i : r.erased)
            EXPECT_TRUE(IsErased(m_lines[i])) << i;
        for (int i : r.kept)
            EXPECT_FALSE(IsErased(m_lines[i])) << i;
        EXPECT_EQ(Span(m_lines[m_lines.size() - 2]), std::make_pair(r.afterFrom, r.pieces.back().second));
    }
}

TEST_F(DllfbkTest, APreviewCreatesAndCutsNothing) {
    Piece(0, 100, {{3, L"Road-1"}, {5, L"Road-1"}, {7.5, L"Road"}, {-7.5, L"Road"}});
    Piece(100, 200, {{10.5, L"Road"}, {-10.5, L"Road"}});
    CDllfbk r;
    Fill(r, 80, 120);
    const int before = Count();
    r.m_bPreview = true;
    r.dllfbk_0();
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(r.m_NewIds.length(), 0);
    EXPECT_EQ(r.m_PreviewLines.GetSize(), 2);
    EXPECT_EQ(r.m_PreviewArcs.GetSize(), 1);
    EXPECT_EQ(Span(m_lines[0]), std::make_pair(0.0, 100.0));
}

TEST_F(DllfbkTest, AZoneTooShortForAStepIsCrossedStraight) {
    Piece(0, 100, {{7.5, L"Road"}});
    Piece(100, 200, {{10.5, L"Road"}});
    for (int kind : {1, 2}) {
        CDllfbk r;
        Fill(r, 99.98, 100.02, kind, 3);
        r.dllfbk_0();
        ASSERT_EQ(r.m_NewIds.length(), 1);
        AcDbObjectPointer<AcDbCurve> edge(r.m_NewIds[0], AcDb::kForRead);
        AcGePoint3d s, e;
        edge->getStartPoint(s);
        edge->getEndPoint(e);
        EXPECT_TRUE(s.isEqualTo(P(99.98, 7.5), kDllfbkTol)) << kind;
        EXPECT_TRUE(e.isEqualTo(P(100.02, 10.5), kDllfbkTol)) << kind;
    }
}

TEST_F(DllfbkTest, CopiesLeaveTheWorkingStateBehind) {
    Piece(0, 100, {{7.5, L"Road"}, {12, L"Xroad"}});
    Piece(100, 200, {{7.5, L"Road"}});
    CDllfbk r;
    Fill(r, 80, 120, 3, 3);
    r.m_nTag = 4;
    r.dllfbk_0();
    r.m_bPreview = true;
    ASSERT_EQ(r.m_nRoad1LFoot, 1);

    const CDllfbk copy(r);
    EXPECT_EQ(copy.m_nTag, 4);
    EXPECT_EQ(copy.m_dStartZh, 80);
    EXPECT_EQ(copy.m_Road1.m_LRoadEnt.GetSize(), 2);
    EXPECT_EQ(copy.m_nRoad1LFoot, CDllfbk::kNoFoot);
    EXPECT_FALSE(copy.m_bPreview);
    EXPECT_FALSE(copy.m_bGap);

    CDllfbk assigned;
    assigned.m_nRoad1LFoot = 7;
    assigned = r;
    EXPECT_EQ(assigned.m_nTag, 4);
    EXPECT_EQ(assigned.m_nRoad1LFoot, 7);
    EXPECT_FALSE(assigned.m_bPreview);
}

// Dragging: a road of a long piece before (0 to 130) and a short piece after
// (130 to 160), a zone of 40, driven by scripted cursor samples.
class LfbkDragTest : public DllfbkTest {
protected:
    void SetUp() override {
        DllfbkTest::SetUp();
        Piece(0, 130, {{7.5, L"Road"}, {-7.5, L"Road"}});
        Piece(130, 160, {{10.5, L"Road"}, {-10.5, L"Road"}});
        Fill(m_record, 90, 130);
        m_record.m_dLength = 40;
    }
    void TearDown() override {
        DestroyFollowMouseTip();
        DllfbkTest::TearDown();
    }
    static std::wstring At(double x, double y = 0) {
        return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y);
    }
    static int JigDraws() {
        int n = 0;
        for (const auto& record : ed::TransientLog())
            if (record.kind == ed::TransientRecord::kJigDraw) ++n;
        return n;
    }
    CDllfbk m_record;
};

TEST(LfbkPreview, DrawsTheRecordsSegmentsAndArcsOnce) {
    CDllfbk record;
    PtPairs line{P(80, 7.5), P(120, 10.5)};
    record.m_PreviewLines.Add(line);
    record.m_PreviewLines.Add(line);
    ArcPts arc{P(80, 3), P(81, 4), P(80, 5)};
    record.m_PreviewArcs.Add(arc);
    CManyPLine preview(&record);
    AcGiRecordingDraw draw;
    EXPECT_TRUE(preview.worldDraw(draw.worldDraw()));
    int lines = 0, arcs = 0;
    for (const AcGiPrimitive& p : draw.primitives()) {
        if (p.kind == AcGiPrimitive::kPolyline) {
            ++lines;
            const auto points = p.worldPoints();
            ASSERT_EQ(points.size(), 2u);
            EXPECT_TRUE(points[0].isEqualTo(P(80, 7.5), kDllfbkTol) && points[1].isEqualTo(P(120, 10.5), kDllfbkTol));
        }
        if (p.kind == AcGiPrimitive::kArc) ++arcs;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(record.m_PreviewLines.GetSize(), 0);
    EXPECT_EQ(record.m_PreviewArcs.GetSize(), 0);
}

TEST_F(LfbkDragTest, TheZoneFollowsTheCursorWithinThePieces) {
    struct Row {
        const char* what;
        int mode;
        double cursor;
        double start, end;
    } rows[] = {
        {"the whole zone beyond the piece after: it ends there", 1, 190, 120, 160},
        {"the whole zone at the road's start: it ends where the piece before does", 1, 0, 90, 130},
        {"the end on the piece before: the piece before's end", 2, 50, 90, 130},
        {"the start beyond the piece before: the piece before's end", 3, 150, 130, 130},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CDllfbk record(m_record);
        record.m_dStartZh = 90;
        record.m_dEndZh = 130;
        Script(L"drag " + At(r.cursor, 3) + L"\n<esc>\n");
        EXPECT_FALSE(record.dllfbk_1(r.mode));
        EXPECT_NEAR(record.m_dStartZh, r.start, 1e-6);
        EXPECT_NEAR(record.m_dEndZh, r.end, 1e-6);
        EXPECT_TRUE(record.m_ptStart.isEqualTo(P(r.start, 0), kDllfbkTol));
        EXPECT_TRUE(record.m_ptEnd.isEqualTo(P(r.end, 0), kDllfbkTol));
    }
}

TEST_F(LfbkDragTest, ThePickDrawsTheDraggedZone) {
    const int before = Count();
    Script(L"drag " + At(60, 2) + L"\n" + At(100, 2) + L"\n");
    ASSERT_TRUE(m_record.dllfbk_1(1));
    EXPECT_FALSE(m_record.m_bPreview);
    EXPECT_NEAR(m_record.m_dStartZh, 100, 1e-6);
    EXPECT_NEAR(m_record.m_dEndZh, 140, 1e-6);
    ASSERT_EQ(m_record.m_NewIds.length(), 2);
    AcDbObjectPointer<AcDbLine> edge(m_record.m_NewIds[0], AcDb::kForRead);
    EXPECT_TRUE(edge->startPoint().isEqualTo(P(100, 7.5), kDllfbkTol));
    EXPECT_TRUE(edge->endPoint().isEqualTo(P(140, 10.5), kDllfbkTol));
    EXPECT_GT(Count(), before);
}

TEST_F(LfbkDragTest, CancellingDrawsNothingAndLeavesThePreview) {
    const int before = Count();
    Script(L"drag " + At(60) + L"\n<esc>\n");
    EXPECT_FALSE(m_record.dllfbk_1(1));
    EXPECT_FALSE(m_record.m_bPreview);
    EXPECT_EQ(m_record.m_NewIds.length(), 0);
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(Span(m_lines[0]), std::make_pair(0.0, 130.0));
    ads_name edge;
    ASSERT_EQ(acdbGetAdsName(edge, m_lines[0]), Acad::eOk);
    EXPECT_FALSE(ed::IsHighlighted(edge));
}

TEST_F(LfbkDragTest, AStillCursorRedrawsNothingAndEachDragStartsAfresh) {
    ed::ClearTransientGraphics();
    Script(L"drag " + At(60) + L"\ndrag " + At(60) + L"\n<esc>\n");
    EXPECT_FALSE(m_record.dllfbk_1(1));
    EXPECT_EQ(JigDraws(), 1);
    // A second drag at the same point previews at once.
    ed::ClearTransientGraphics();
    Script(L"drag " + At(60) + L"\n<esc>\n");
    EXPECT_FALSE(m_record.dllfbk_1(1));
    EXPECT_EQ(JigDraws(), 1);
}

TEST_F(LfbkDragTest, TheTipShowsTheStakesWithTheDrawingsDecimals) {
    ASSERT_TRUE(DL::SetDimPrec(2));
    m_record.m_dLength = 30;
    Script(L"drag " + At(120) + L"\n<esc>\n");
    EXPECT_FALSE(m_record.dllfbk_1(1));
    ASSERT_NE(g_pFollowMouseTip, nullptr);
    EXPECT_EQ(g_pFollowMouseTip->Text(), CString(L"起始桩号：120.00\n结束桩号：150.00"));
    EXPECT_FALSE(g_pFollowMouseTip->IsWindowVisible());

    Script(L"drag " + At(100) + L"\n<esc>\n");
    m_record.m_dStartZh = 90;
    EXPECT_FALSE(m_record.dllfbk_1(2));
    EXPECT_EQ(g_pFollowMouseTip->Text(), CString(L"渐变段长度：40.00"));
}

} // namespace
