// Ring boards round a roundabout's circle on a crossroads with legs 60
// long: the rings at the width out to the dragged limit, the radial lines
// from the first ring and their halvings where the boards grow too long.
#include "junctionwork/division/boarddivide.h"

#include "divisiontest.h"

#include "ge/planpoint.h"

#include <algorithm>
#include <set>

namespace {

using divisiontest::At;
using divisiontest::Pick;

class RingBoardsTest : public divisiontest::DivisionTest {
protected:
    void SetUp() override {
        DivisionTest::SetUp();
        m_boundary = Add(CrossBoundary(60), L"PP-DL-JCKBJ");
        m_ridge1 = Line(-62, 0, 62, 0, L"RROAD");
        m_ridge2 = Line(0, -62, 0, 62, L"RROAD");
        Add(new AcDbCircle(At(0, 0), AcGeVector3d::kZAxis, 10), L"OTHER");
    }
    bool Ring(double inner, double width, double longest, const std::wstring& drag) {
        junctionwork::CCrosswayEntitySet set(m_boundary);
        EXPECT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        Script(Pick(10, 0) + L"\n" + drag + L"\n");
        return set.CreateBoardForRing(inner, width, longest);
    }
    // The radii of the board arcs, rounded to a thousandth.
    std::set<long> Radii() {
        std::set<long> radii;
        suitetest::ForEachEntity<AcDbArc>(
            Db(), [&](const AcDbArc& a) { radii.insert(std::lround(a.radius() * 1000)); },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"));
        suitetest::ForEachEntity<AcDbCircle>(
            Db(), [&](const AcDbCircle& c) { radii.insert(std::lround(c.radius() * 1000)); },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"));
        return radii;
    }
    // How far from the centre the radial board lines start, rounded.
    std::multiset<long> RadialStarts() {
        std::multiset<long> starts;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& l) {
                const AcGeVector3d way = l.endPoint() - l.startPoint();
                const AcGeVector3d out = l.startPoint() - At(0, 0);
                if (out.length() > 0 && std::fabs(way.normal().dotProduct(out.normal()) - 1) < 1e-9)
                    starts.insert(std::lround(out.length() * 1000));
            },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"));
        return starts;
    }
    static std::set<long> Steps(double from, double to, double step) {
        std::set<long> out;
        for (double r = from; r <= to + 1e-9; r += step)
            out.insert(std::lround(r * 1000));
        return out;
    }
};

TEST_F(RingBoardsTest, RingsOutToTheDraggedLimit) {
    ASSERT_TRUE(Ring(4, 3, 100, L"40"));
    EXPECT_EQ(Radii(), Steps(10, 37, 3));
}

TEST_F(RingBoardsTest, HalvingsWhereTheBoardsGrowTooLong) {
    // A square place 90 wide round the circle, the ridges across it.
    KV::Erase(m_boundary);
    KV::Erase(m_ridge1);
    KV::Erase(m_ridge2);
    m_boundary = Add(Square(-45, -45, 45, 45), L"PP-DL-JCKBJ");
    m_ridge1 = Line(-46, 0, 46, 0, L"RROAD");
    m_ridge2 = Line(0, -46, 0, 46, L"RROAD");
    // The drag to 40 meets the square nowhere: the limit stays 45, the last
    // ring 43 meets the boundary nowhere either, so one more ring (46, its
    // pieces in the square's corners) follows.
    ASSERT_TRUE(Ring(4, 3, 6, L"40"));
    std::set<long> radii = Steps(10, 43, 3);
    radii.insert(46000);
    EXPECT_EQ(Radii(), radii);
    const std::multiset<long> starts = RadialStarts();
    // The first ring's quarter arcs (15.7 long) in three parts: twelve
    // radial lines from radius 10; the boards pass 6 on the radius 16 (6.4
    // long), where twelve halving lines start, and the halved boards pass
    // it again at 31 (3.2 × 31 / 16 = 6.2), where 24 more start.
    EXPECT_EQ(starts.count(10000), 12u);
    EXPECT_EQ(starts.count(16000), 12u);
    EXPECT_EQ(starts.count(31000), 24u);
    EXPECT_EQ(starts.size(), 48u);
}

TEST_F(RingBoardsTest, NoHalvingWhenTheBoardsStayShortAndEndsOnlyForShortArcs) {
    const struct {
        double inner, longest;
        size_t radials;
    } rows[] = {{3, 100, 20}, {20, 100, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.inner);
        ASSERT_TRUE(Ring(row.inner, 3, row.longest, L"40"));
        const std::multiset<long> starts = RadialStarts();
        EXPECT_EQ(starts.size(), row.radials); // all from the first ring
        EXPECT_EQ(starts.count(10000), row.radials);
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
            KV::Erase(id);
    }
}

TEST_F(RingBoardsTest, ADraggedCircleThatDoesNotFitLeavesTheDefaultLimit) {
    // A circle of 12 meets the boundary nowhere: the limit stays the
    // farthest ridge crossing, 60; the rings go out to 58.
    ASSERT_TRUE(Ring(4, 3, 100, L"12"));
    EXPECT_EQ(*Radii().rbegin(), 58000);
    for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-DL-JCKBK")))
        KV::Erase(id);
    // A drag ended before any radius: the default limit too.
    ASSERT_TRUE(Ring(4, 3, 100, L"<esc>"));
    EXPECT_EQ(*Radii().rbegin(), 58000);
}

TEST_F(RingBoardsTest, WithoutRidgesOrACircleNothingIsDrawn) {
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    Script(Pick(100, 100) + L"\n");
    EXPECT_FALSE(set.CreateBoardForRing(4, 3, 6));
    KV::Erase(m_ridge1);
    KV::Erase(m_ridge2);
    junctionwork::CCrosswayEntitySet bare(m_boundary);
    ASSERT_EQ(bare.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    m_expectDry = true;
    m_checkMessageBoxes = false;
    Script(L"OK");
    EXPECT_FALSE(bare.CreateBoardForRing(4, 3, 6));
    EXPECT_TRUE(Boards().empty());
}

} // namespace
