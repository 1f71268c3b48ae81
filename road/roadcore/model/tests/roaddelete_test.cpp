// Deleting a road around a pick: the whole road, the stem of a T, the stretch
// between two junctions, and the refusals.
#include "modelfixture.h"

#include "roadcore/model/modelspace.h"
#include "roadcore/model/roaddelete.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/getol.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace modeltest;

// A curve as the tests compare it: layer and ends from the survey origin,
// rounded to 1e-6, the ends in their drawn order.
struct Drawn {
    std::wstring layer;
    std::pair<double, double> start, end;
    bool operator<(const Drawn& o) const {
        return std::tie(layer, start, end) < std::tie(o.layer, o.start, o.end);
    }
    bool operator==(const Drawn& o) const { return layer == o.layer && start == o.start && end == o.end; }
};

std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << std::string(d.layer.begin(), d.layer.end()) << " (" << d.start.first << ", "
              << d.start.second << ")-(" << d.end.first << ", " << d.end.second << ")";
}

double RoadDeleteRound(double v) {
    return std::round(v * 1e6) / 1e6;
}

class RoadDeleteTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Xroad", L"Other"})
            AddLayer(layer);
    }
    static std::vector<AcDbObjectId> All() {
        std::vector<AcDbObjectId> out;
        ads_name at;
        for (int rc = acdbEntNext(nullptr, at); rc == RTNORM;) {
            AcDbObjectId id;
            AcDbEntity* e = nullptr;
            if (acdbGetObjectId(id, at) == Acad::eOk && acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
                e->close();
                out.push_back(id);
            }
            const ads_name here = {at[0], at[1]};
            rc = acdbEntNext(here, at);
        }
        return out;
    }
    // Every entity of the drawing, sorted; an invisible one fails the test.
    static std::vector<Drawn> Drawing() {
        std::vector<Drawn> out;
        for (AcDbObjectId id : All()) {
            AcDbObjectPointer<AcDbCurve> c(id, AcDb::kForRead);
            if (c.openStatus() != Acad::eOk) continue;
            EXPECT_EQ(c->visibility(), AcDb::kVisible) << "a construction line is left";
            AcGePoint3d s, e;
            c->getStartPoint(s);
            c->getEndPoint(e);
            const std::wstring layer(static_cast<const wchar_t*>(c->layer()));
            out.push_back({layer, {RoadDeleteRound(s.x - kE), RoadDeleteRound(s.y - kN)}, {RoadDeleteRound(e.x - kE), RoadDeleteRound(e.y - kN)}});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Drawn> Sorted(std::vector<Drawn> d) {
        std::sort(d.begin(), d.end());
        return d;
    }
    static Drawn D(const wchar_t* layer, double x1, double y1, double x2, double y2) {
        return {layer, {x1, y1}, {x2, y2}};
    }
    bool Delete(AcDbObjectId picked, const AcGePoint3d& at) {
        ads_name name;
        EXPECT_EQ(acdbGetAdsName(name, picked), Acad::eOk);
        const ads_point pick = {at.x, at.y, at.z};
        return RoadPub::DelRoad(name, pick);
    }
    // A road along x from x1 to x2 at y = 0 with "Road" edges 7.5 and
    // "Xroad" edges 10 off its centre line.
    struct Straight {
        AcDbObjectId centre, top, bottom, xtop, xbottom;
    };
    Straight Lone(double x1, double x2) {
        return {AxisLine(P(x1, 0), P(x2, 0)), Line(P(x1, 7.5), P(x2, 7.5), L"Road"),
                Line(P(x1, -7.5), P(x2, -7.5), L"Road"), Line(P(x1, 10), P(x2, 10), L"Xroad"),
                Line(P(x1, -10), P(x2, -10), L"Xroad")};
    }
    // The number of invisible entities in the DXF file the drawing saves as.
    int InvisibleInDxf() {
        const std::wstring path = L"T:\\deleted.dxf";
        EXPECT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        std::ifstream in(Native(path));
        EXPECT_TRUE(in.good());
        std::string code, value;
        int invisible = 0;
        while (std::getline(in, code) && std::getline(in, value)) {
            const auto trim = [](std::string s) {
                s.erase(0, s.find_first_not_of(" \r"));
                s.erase(s.find_last_not_of(" \r") + 1);
                return s;
            };
            if (trim(code) == "60" && trim(value) == "1") ++invisible;
        }
        return invisible;
    }
};

TEST_F(RoadDeleteTest, ARoadCrossingNothingGoesWhole) {
    for (const bool pickEdge : {false, true}) {
        SCOPED_TRACE(pickEdge ? "an edge picked" : "the centre line picked");
        const Straight road = Lone(0, 100);
        Line(P(60, 5), P(160, 5), L"Road");      // reaching beyond the outline
        Line(P(10, 3), P(20, 3), L"Other");      // inside, on no road layer
        Line(P(70, 10.5), P(90, 10.5), L"Road"); // inside the grown outline
        EXPECT_TRUE(Delete(pickEdge ? road.xtop : road.centre, pickEdge ? P(50, 10) : P(50, 0.2)));
        EXPECT_EQ(Drawing(), Sorted({D(L"Other", 10, 3, 20, 3), D(L"Road", 60, 5, 160, 5)}));
        for (AcDbObjectId id : All())
            RoadPub::RemoveObject(id);
    }
}

// A T: the bar runs along x, the stem from the bar's centre line north to
// its free end; the bar's north edge is cut at the mouth, kerb fillets of
// radius 5 turning into the stem's edges.
class TJunctionTest : public RoadDeleteTest {
protected:
    void SetUp() override {
        RoadDeleteTest::SetUp();
        bar = AxisLine(P(-100, 0), P(100, 0));
        Line(P(-100, -7.5), P(100, -7.5), L"Road");
        Line(P(-100, 7.5), P(-12.5, 7.5), L"Road");
        Line(P(12.5, 7.5), P(100, 7.5), L"Road");
        Arc(P(-12.5, 12.5), 5, 270, 360, L"Road");
        Arc(P(12.5, 12.5), 5, 180, 270, L"Road");
        stem = AxisLine(P(0, 0), P(0, 100));
        stemLeft = Line(P(-7.5, 12.5), P(-7.5, 100), L"Road");
        Line(P(7.5, 12.5), P(7.5, 100), L"Road");
    }
    AcDbObjectId bar, stem, stemLeft;
};

TEST_F(TJunctionTest, TheStemIsClearedToItsFreeEndAndTheBarsEdgeRejoined) {
    EXPECT_TRUE(Delete(stemLeft, P(-7.5, 60)));
    EXPECT_EQ(Drawing(), Sorted({D(L"Axis", -100, 0, 100, 0), D(L"Road", -100, -7.5, 100, -7.5),
                                 D(L"Road", -100, 7.5, 100, 7.5)}));
    EXPECT_EQ(InvisibleInDxf(), 0) << "no construction line is saved";
}

TEST_F(TJunctionTest, TheBarOfATIsRefused) {
    const std::vector<Drawn> before = Drawing();
    Printed();
    EXPECT_FALSE(Delete(bar, P(-50, 0)));
    EXPECT_NE(Printed().find(L"丁字路口不做处理。"), std::wstring::npos);
    EXPECT_EQ(Drawing(), before);
}

// Road A along x crossed by B at x = -100 and C at x = 100; the stretch of A
// between them has kerb fillets into B's east and C's west edges, which A
// interrupts.
class TwoJunctionsTest : public RoadDeleteTest {
protected:
    void SetUp() override {
        RoadDeleteTest::SetUp();
        a = AxisLine(P(-200, 0), P(200, 0));
        AxisLine(P(-100, -100), P(-100, 100));
        AxisLine(P(100, -100), P(100, 100));
        Line(P(-87.5, 7.5), P(87.5, 7.5), L"Road");
        Line(P(-87.5, -7.5), P(87.5, -7.5), L"Road");
        Arc(P(-87.5, 12.5), 5, 180, 270, L"Road");
        Arc(P(-87.5, -12.5), 5, 90, 180, L"Road");
        Arc(P(87.5, 12.5), 5, 270, 360, L"Road");
        southEastFillet = Arc(P(87.5, -12.5), 5, 0, 90, L"Road");
        for (const double x : {-92.5, 92.5}) {
            Line(P(x, -100), P(x, -12.5), L"Road");
            Line(P(x, 12.5), P(x, 100), L"Road");
        }
    }
    AcDbObjectId a, southEastFillet;
};

TEST_F(TwoJunctionsTest, OnlyTheStretchBetweenTheNearestJunctionsGoes) {
    EXPECT_TRUE(Delete(a, P(10, 0)));
    EXPECT_EQ(Drawing(), Sorted({D(L"Axis", -200, 0, -100, 0), D(L"Axis", 100, 0, 200, 0),
                                 D(L"Axis", -100, -100, -100, 100), D(L"Axis", 100, -100, 100, 100),
                                 D(L"Road", -92.5, -100, -92.5, 100), D(L"Road", 92.5, -100, 92.5, 100)}));
    EXPECT_EQ(InvisibleInDxf(), 0);
}

// An edge end at the second junction meeting nothing: the step fails and the
// whole deletion is taken back (the first junction's outline used to stay).
TEST_F(TwoJunctionsTest, AFailingJunctionStepChangesNothing) {
    RoadPub::RemoveObject(southEastFillet);
    const std::vector<Drawn> before = Drawing();
    EXPECT_FALSE(Delete(a, P(10, 0)));
    EXPECT_EQ(Drawing(), before);
}

TEST_F(RoadDeleteTest, ContinuationsAndUninterruptedCrossingsAreNoJunctions) {
    // B continues A end to end; C crosses A with A's edges running through.
    const Straight a = Lone(0, 100);
    Lone(100, 200);
    AxisLine(P(50, -100), P(50, 100));
    Line(P(42.5, -100), P(42.5, 100), L"Road");
    EXPECT_TRUE(Delete(a.centre, P(20, 0)));
    const std::vector<Drawn> left = Drawing();
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const Drawn& d) {
                                return d.start.first < 100 && d.end.first < 100 &&
                                       d.start.second == d.end.second;
                            }),
              0)
        << "A went whole";
    EXPECT_EQ(left.size(), 7u) << "B's five lines and C's two stay";
}

} // namespace
