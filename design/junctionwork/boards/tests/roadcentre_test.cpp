// The road centre-line services on a small staked road at survey
// coordinates: ranges, the piece at a stake, the chain between two stakes,
// stepwise offsets, the nearest piece and the value tests.
#include "junctionwork/boards/roadcentre.h"

#include "junctiontest.h"

#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "roadcore/model/stakedef.h"

#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}

class RoadCentreTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        KV::CreateLayer(L"AXIS", L"Continuous", 7, false);
    }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer = L"AXIS") {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    // A staked straight piece of road "A1" along y = 0.
    static AcDbObjectId Piece(double x0, double x1, double s0, double s1, const wchar_t* code = L"A1") {
        const AcDbObjectId id = Add(new AcDbLine(At(x0, 0), At(x1, 0)));
        EXPECT_TRUE(DL::WriteStakeDef(id, code, L"主路", s0, s1, 0, false));
        return id;
    }
    static void Name(AcDbObjectId id, ads_name& name) { ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk); }
    static AcDbObjectId Id(const ads_name name) {
        AcDbObjectId id;
        EXPECT_EQ(acdbGetObjectId(id, name), Acad::eOk);
        return id;
    }
    static std::vector<AcDbObjectId> Ids(const ads_name set) {
        std::vector<AcDbObjectId> ids;
        std::int32_t n = 0;
        acedSSLength(set, &n);
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            acedSSName(set, i, e);
            ids.push_back(Id(e));
        }
        return ids;
    }
    // Three pieces with a gap in their stakes after the second.
    void Road() {
        m_p1 = Piece(0, 100, 0, 100);
        m_p2 = Piece(100, 200, 100, 200);
        m_p3 = Piece(250, 300, 250, 300);
        Piece(0, 50, 0, 50, L"B7"); // another road
        ads_name centre;
        Name(m_p1, centre);
        double first = 0, last = 0;
        ASSERT_TRUE(junctionwork::GetRoadStakeRange(centre, first, last, m_set));
    }
    void TearDown() override {
        acedSSFree(m_set);
        JunctionTest::TearDown();
    }

    AcDbObjectId m_p1, m_p2, m_p3;
    ads_name m_set{};
};

TEST_F(RoadCentreTest, StakeRangeCoversTheRoadsPieces) {
    Piece(100, 200, 100, 200);
    const AcDbObjectId first = Piece(0, 100, 0, 100);
    Piece(0, 50, 0, 50, L"B7");
    ads_name centre, set;
    Name(first, centre);
    double a = -1, b = -1;
    ASSERT_TRUE(junctionwork::GetRoadStakeRange(centre, a, b, set));
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 200.0);
    EXPECT_EQ(Ids(set).size(), 2u);
    acedSSFree(set);
}

// A stake code with a wild-card character selects its own pieces only.
TEST_F(RoadCentreTest, StakeRangeOfACodeWithAWildCard) {
    const AcDbObjectId own = Piece(0, 100, 0, 100, L"A#");
    Piece(0, 300, 0, 300, L"A1");
    ads_name centre, set;
    Name(own, centre);
    double a = -1, b = -1;
    ASSERT_TRUE(junctionwork::GetRoadStakeRange(centre, a, b, set));
    EXPECT_EQ(b, 100.0);
    EXPECT_EQ(Ids(set), std::vector<AcDbObjectId>{own});
    acedSSFree(set);
}

TEST_F(RoadCentreTest, StakeRangeOfPlainPolylinesIsRoundedAndLeavesTheDrawing) {
    auto* pline = new AcDbPolyline();
    pline->addVertexAt(0, AcGePoint2d(kX0, kY0));
    pline->addVertexAt(1, AcGePoint2d(kX0 + 60, kY0));
    pline->addVertexAt(2, AcGePoint2d(kX0 + 60, kY0 + 40.123456));
    const AcDbObjectId id = Add(pline);
    ASSERT_TRUE(DL::WriteStakeDef(id, L"A1", L"主路", 1000.00049, 1100.1236, 0, false));
    const size_t before = suitetest::Entities(Db()).size();
    ads_name centre, set;
    Name(id, centre);
    double a = 0, b = 0;
    ASSERT_TRUE(junctionwork::GetRoadStakeRange(centre, a, b, set));
    EXPECT_EQ(a, 1000.0);
    EXPECT_EQ(b, 1100.124);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    AcDbPolyline* still = nullptr;
    ASSERT_EQ(acdbOpenObject(still, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(still->numVerts(), 3u);
    still->close();
    acedSSFree(set);
}

TEST_F(RoadCentreTest, StakeRangeWithoutStakesAsksForThem) {
    const AcDbObjectId id = Add(new AcDbLine(At(0, 0), At(10, 0)));
    ads_name centre, set;
    Name(id, centre);
    double a = 0, b = 0;
    Printed();
    EXPECT_FALSE(junctionwork::GetRoadStakeRange(centre, a, b, set));
    EXPECT_NE(Printed().find(L"\n*** 请先定义道路桩号! ***"), std::wstring::npos);
}

TEST_F(RoadCentreTest, PieceAtStake) {
    Road();
    const struct {
        double stake;
        int piece; // 0 none
    } rows[] = {{50, 1}, {100, 1}, {150, 2}, {300.0005, 3}, {249.9995, 3}, {225, 0}, {300.002, 0}};
    const AcDbObjectId pieces[] = {m_p1, m_p2, m_p3};
    for (const auto& row : rows) {
        ads_name piece;
        const bool found = junctionwork::FindPieceAtStake(m_set, row.stake, piece);
        EXPECT_EQ(found, row.piece != 0) << row.stake;
        if (found && row.piece != 0) {
            EXPECT_EQ(Id(piece), pieces[row.piece - 1]) << row.stake;
        }
    }
}

TEST_F(RoadCentreTest, PiecesBetweenEndAtAGap) {
    Road();
    ads_name out;
    ASSERT_TRUE(junctionwork::CollectPiecesBetween(m_set, 20, 280, out));
    EXPECT_EQ(Ids(out), (std::vector<AcDbObjectId>{m_p1, m_p2}));
    acedSSFree(out);
    ASSERT_TRUE(junctionwork::CollectPiecesBetween(m_set, 120, 150, out));
    EXPECT_EQ(Ids(out), (std::vector<AcDbObjectId>{m_p2}));
    acedSSFree(out);
    EXPECT_FALSE(junctionwork::CollectPiecesBetween(m_set, 220, 280, out));
    EXPECT_FALSE(junctionwork::CollectPiecesBetween(m_set, 300, 310, out));
}

TEST_F(RoadCentreTest, OffsetsAddUpToTheDistance) {
    const struct {
        double total, step;
        std::vector<double> offsets;
    } rows[] = {{10, 4, {4, 8, 10}}, {8, 4, {4, 8}}, {3, 4, {3}}};
    for (const auto& row : rows) {
        for (const AcDbObjectId& old : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, old, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        const AcDbObjectId id = Add(new AcDbLine(At(0, 0), At(100, 0)));
        ads_name name;
        Name(id, name);
        junctionwork::OffsetRepeatedly(name, At(50, 30), row.total, row.step);
        std::vector<double> ys;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& l) {
            if (l.objectId() != id) ys.push_back(l.startPoint().y - kY0);
        });
        ASSERT_EQ(ys.size(), row.offsets.size()) << row.total;
        std::sort(ys.begin(), ys.end());
        for (size_t k = 0; k < ys.size(); ++k) EXPECT_NEAR(ys[k], row.offsets[k], 1e-6) << row.total;
    }
}

TEST_F(RoadCentreTest, NearestPiece) {
    Road();
    AcGePoint3d foot;
    double distance = 0;
    ads_name piece;
    ASSERT_TRUE(junctionwork::FindNearestPiece(At(150, 7), m_set, foot, distance, piece));
    EXPECT_EQ(Id(piece), m_p2);
    EXPECT_NEAR(distance, 7, 1e-9);
    EXPECT_NEAR(foot.x - kX0, 150, 1e-9);
    EXPECT_FALSE(junctionwork::FindNearestPiece(At(150, 1500), m_set, foot, distance, piece));
}

TEST(RoadValueTest, UnknownElevationAndTolerance) {
    const struct {
        double value;
        int unknown;
    } rows[] = {{9999.7, 1}, {9999.0, 1}, {9998.9999, 0}, {10000.0, 0}, {35.12, 0}};
    for (const auto& row : rows) EXPECT_EQ(junctionwork::IsUnknownElev(row.value), row.unknown) << row.value;
    EXPECT_EQ(junctionwork::IsWithinTol(1.0, 1.0009, 0.001), 1);
    EXPECT_EQ(junctionwork::IsWithinTol(1.0, 1.002, 0.001), 0);
    const junctionwork::GradePoint point;
    const junctionwork::VerticalCurve curve;
    EXPECT_EQ(point.m_dStake, 0.0);
    EXPECT_EQ(curve.m_dStart + curve.m_dEnd + curve.m_dRadius + curve.m_dLength, 0.0);
}

} // namespace
