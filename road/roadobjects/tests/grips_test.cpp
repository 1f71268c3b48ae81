// Grip editing of the wall elevation segment with a fake watch in place of
// the cross-section module's elevation design window.
#include "fixture.h"

#include "roadobjects/dtqentity.h"

#include "gripmemory.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

using rotest::At;
using Seg = KvYxsDtqLiMianEntity;

// Answers as told and remembers what it was asked.
class FakeWatch : public WatchDtqEditBase {
public:
    bool dialog = true;
    // searchDtqH: refused when unset; else the three values (metres), and
    // the height it asked for is kept.
    std::optional<std::array<double, 3>> sizes = std::array<double, 3>{0.1, 0.2, 0.3};
    bool range = true;
    double lo = -1e9, hi = 1e9;
    std::optional<std::pair<AcGePoint3d, AcGePoint3d>> tops;
    double design = 9999.0; // GetSjg's answer

    std::vector<int> told;       // point kinds at each modifying call
    std::vector<double> heights; // the heights searchDtqH was asked for
    std::vector<double> rangeX;  // getXRange's x

    void modifying(const AcDbObject*) override { told.push_back(GetJiaDianType()); }
    bool getXRange(double x, double& l, double& h, bool) override {
        rangeX.push_back(x);
        l = lo;
        h = hi;
        return range;
    }
    bool getpoint(const AcDbObject*, AcGePoint3d& a, AcGePoint3d& b) override {
        if (!tops) return false;
        a = tops->first;
        b = tops->second;
        return true;
    }
    bool searchDtqH(const wchar_t*, double& h, double& w1, double& w2, double& w3) override {
        heights.push_back(h);
        if (!sizes) return false;
        w1 = (*sizes)[0];
        w2 = (*sizes)[1];
        w3 = (*sizes)[2];
        return true;
    }
    bool IsHaveDlg() override { return dialog; }
    double GetSjg(AcGePoint3d, double scale) override {
        EXPECT_EQ(scale, 10.0);
        return design;
    }
};

class GripTest : public ::testing::Test {
protected:
    // A fresh watch, segment and memory (table rows call it again).
    void SetUp() override {
        roadobjects::ResetGripMemory();
        watch = FakeWatch();
        Seg::installWatch(&watch);
        // 5 m high at the start, 4 m at the end, stations 100 to 140.
        m_seg = std::make_unique<Seg>();
        m_seg->SetVertex(At(100, 0), At(100, 50), At(140, 0), At(140, 40));
    }
    void TearDown() override { Seg::installWatch(nullptr); }

    Acad::ErrorStatus Move(std::vector<int> indices, double dx, double dy) {
        AcDbIntArray list;
        for (int i : indices)
            list.append(i);
        return seg().moveGripPointsAt(list, AcGeVector3d(dx, dy, 0));
    }
    Seg& seg() { return *m_seg; }
    AcGePoint3d V(Seg::PtType kind) const { return m_seg->GetVertex(kind); }
    std::vector<AcGePoint3d> Corners() const {
        return {V(Seg::kStartBottom), V(Seg::kStartTop), V(Seg::kEndBottom), V(Seg::kEndTop)};
    }

    FakeWatch watch;
    std::unique_ptr<Seg> m_seg;
};

TEST_F(GripTest, NineGripPoints) {
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    ASSERT_EQ(seg().getGripPoints(grips, modes, ids), Acad::eOk);
    const AcGePoint3d expected[] = {At(100, 0),  At(140, 0),  At(100, 50), At(140, 40), At(120, 20),
                                    At(100, 25), At(140, 20), At(120, 45), At(120, 0)};
    ASSERT_EQ(grips.length(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(grips[i], expected[i]) << i;
    EXPECT_TRUE(modes.isEmpty());
    AcGePoint3dArray stretch;
    ASSERT_EQ(seg().getStretchPoints(stretch), Acad::eOk);
    EXPECT_EQ(stretch.length(), 9);
}

TEST_F(GripTest, BottomMovesSnapToWholeSteps) {
    // A step of 0.5 m snaps at 5 units: 12 moves by 10, -12 by -10.
    const struct {
        double step, dy, bottom;
    } rows[] = {{0.5, 12, 10}, {0.5, -12, -10}, {-0.5, -12, -10}, {0.0, -12, -12}, {0.5, 4, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dy);
        SetUp();
        watch.SetStep(row.step);
        watch.heights.clear();
        Move({0}, 0, row.dy);
        ASSERT_EQ(watch.heights.size(), 1u);
        EXPECT_DOUBLE_EQ(watch.heights[0], (50 - row.bottom) / 10);
        EXPECT_DOUBLE_EQ(V(Seg::kStartBottom).y, rotest::kY0 + row.bottom);
        EXPECT_DOUBLE_EQ(seg().GetHn(Seg::kH0), 1.0);
        EXPECT_DOUBLE_EQ(seg().GetHn(Seg::kH1), 2.0);
        EXPECT_DOUBLE_EQ(seg().GetHn(Seg::kH2), 3.0);
    }
}

TEST_F(GripTest, EndsStayInTheirRange) {
    const struct {
        const char* name;
        int grip;
        double dx, lo, hi;
        double startX, endX;
    } rows[] = {
        {"start past the end", 5, 1000, -1e9, 1e9, 139.9, 140},
        {"start below lo", 5, -100, 80, 1e9, 80, 140},
        {"start inside", 5, -10, 80, 1e9, 90, 140},
        {"end before the start", 6, -1000, -1e9, 1e9, 100, 100.1},
        {"end beyond hi", 6, 100, -1e9, 160, 100, 160},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        watch.lo = rotest::kX0 + row.lo;
        watch.hi = rotest::kX0 + row.hi;
        Move({row.grip}, row.dx, 0);
        EXPECT_NEAR(V(Seg::kStartBottom).x - rotest::kX0, row.startX, 1e-9);
        EXPECT_NEAR(V(Seg::kStartTop).x - rotest::kX0, row.startX, 1e-9);
        EXPECT_NEAR(V(Seg::kEndBottom).x - rotest::kX0, row.endX, 1e-9);
        EXPECT_NEAR(V(Seg::kEndTop).x - rotest::kX0, row.endX, 1e-9);
        // No design line answered: the heights stay.
        EXPECT_EQ(V(Seg::kStartTop).y, At(0, 50).y);
    }
    // The range is asked at the other end's x.
    EXPECT_EQ(watch.rangeX.back(), At(100, 0).x);
}

TEST_F(GripTest, RefusalsLeaveTheGeometryAndStillTellTheWatch) {
    watch.range = false;
    watch.sizes.reset();
    const auto before = Corners();
    EXPECT_EQ(Move({0, 1, 5, 6, 7}, 5, -20), Acad::eNotApplicable);
    EXPECT_EQ(Corners(), before);
    EXPECT_EQ(watch.told, (std::vector<int>{0, 1, 5, 6, 7}));
}

TEST_F(GripTest, TheFillSideRuleIgnoresTopCornersAndMiddles) {
    const auto before = Corners();
    Move({2, 3, 4, 7, 8, 9}, 7, 13);
    EXPECT_EQ(Corners(), before);
    EXPECT_EQ(watch.told, (std::vector<int>{2, 3, 4, 7, 8, 9}));
    EXPECT_TRUE(watch.heights.empty());
}

TEST_F(GripTest, FillSideEndsFollowTheDesignLine) {
    watch.tops = std::make_pair(At(90, 62), At(150, 66));
    Move({5}, -10, 0);
    EXPECT_EQ(V(Seg::kStartTop), At(90, 62));
    EXPECT_EQ(V(Seg::kStartBottom), At(90, 12)); // the 50-unit height kept
    Move({6}, 10, 0);
    EXPECT_EQ(V(Seg::kEndTop), At(150, 66));
    EXPECT_EQ(V(Seg::kEndBottom), At(150, 26));
}

TEST_F(GripTest, WithoutAWindowOnlyTheHostsMoveRuns) {
    // The host's default move leaves the geometry of an entity it does not
    // know alone: nothing moves twice.
    for (bool installed : {true, false}) {
        SetUp();
        watch.dialog = false;
        if (!installed) Seg::installWatch(nullptr);
        const auto before = Corners();
        EXPECT_EQ(Move({0, 5}, 5, -20), Acad::eNotApplicable);
        EXPECT_EQ(Corners(), before);
        EXPECT_TRUE(watch.told.empty());
    }
    // With the window, the rule alone moves the bottom: by -20, not -40.
    SetUp();
    EXPECT_EQ(Move({0}, 0, -20), Acad::eNotApplicable);
    EXPECT_DOUBLE_EQ(V(Seg::kStartBottom).y, rotest::kY0 - 20);
    // A stretch is the host's move alone.
    EXPECT_EQ(seg().moveStretchPointsAt(AcDbIntArray(), AcGeVector3d(0, -20, 0)), Acad::eOk);
    AcDbIntArray one;
    one.append(0);
    EXPECT_EQ(seg().moveStretchPointsAt(one, AcGeVector3d(0, -20, 0)), Acad::eNotApplicable);
    EXPECT_DOUBLE_EQ(V(Seg::kStartBottom).y, rotest::kY0 - 20);
}

TEST_F(GripTest, OtherKindsGetNoRule) {
    seg().SetTwf(2);
    Move({0}, 0, -20);
    EXPECT_EQ(V(Seg::kStartBottom), At(100, 0));
    EXPECT_TRUE(watch.told.empty());
}

TEST_F(GripTest, CutSideBottomNeedsCoverUnderTheDesignLine) {
    // The bottom moves from 0 to -30; w = 0.1, 0.5, 0.3 m: cover 3 units for
    // "Hzs", 8 for the others. The design line lies `above` units above the
    // new bottom; strictly more than the cover is accepted.
    const struct {
        const wchar_t* type;
        double above;
        bool accepted;
    } rows[] = {{L"Hzs", 5, true}, {L"hzs", 3, false}, {L"Yxs", 5, false}, {L"Yxs", 8.5, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " " << row.above);
        SetUp();
        seg().SetTwf(1);
        seg().SetDtqType(row.type);
        watch.sizes = std::array<double, 3>{0.1, 0.5, 0.3};
        watch.design = rotest::kY0 - 30 + row.above;
        Move({0}, 0, -30);
        if (row.accepted) {
            EXPECT_DOUBLE_EQ(V(Seg::kStartBottom).y, rotest::kY0 - 30);
            EXPECT_DOUBLE_EQ(seg().GetHn(Seg::kH1), 5.0);
            EXPECT_DOUBLE_EQ(seg().GetStartMaiShen(), row.above / 10);
        } else {
            // Nothing accepted before: the values become 0 and the bottom
            // the design elevation.
            EXPECT_DOUBLE_EQ(V(Seg::kStartBottom).y, watch.design);
            EXPECT_EQ(seg().GetHn(Seg::kH0), 0.0);
            EXPECT_EQ(seg().GetHn(Seg::kH1), 0.0);
            EXPECT_EQ(seg().GetHn(Seg::kH2), 0.0);
            EXPECT_EQ(seg().GetStartMaiShen(), 0.0);
        }
        EXPECT_EQ(watch.told, std::vector<int>{0});
    }
}

TEST_F(GripTest, ARefusedCutSideMoveTakesTheLastAcceptedValues) {
    seg().SetTwf(1);
    seg().SetDtqType(L"Hzs");
    watch.sizes = std::array<double, 3>{0.1, 0.5, 0.3};
    watch.design = rotest::kY0 - 25; // 5 above the new bottom: accepted
    Move({0}, 0, -30);
    ASSERT_DOUBLE_EQ(V(Seg::kStartBottom).y, rotest::kY0 - 30);
    // Another segment, refused: it takes the remembered triple and lies its
    // cover (3) under the design line.
    Seg other;
    other.SetVertex(At(140, 0), At(140, 50), At(180, 0), At(180, 50));
    other.SetTwf(1);
    other.SetDtqType(L"Hzs");
    watch.sizes = std::array<double, 3>{0.2, 0.6, 0.4};
    watch.design = rotest::kY0 - 28; // 2 above the new bottom, cover 4: refused
    AcDbIntArray grip;
    grip.append(0);
    other.moveGripPointsAt(grip, AcGeVector3d(0, -30, 0));
    EXPECT_DOUBLE_EQ(other.GetHn(Seg::kH0), 1.0);
    EXPECT_DOUBLE_EQ(other.GetHn(Seg::kH1), 5.0);
    EXPECT_DOUBLE_EQ(other.GetHn(Seg::kH2), 3.0);
    EXPECT_DOUBLE_EQ(other.GetVertex(Seg::kStartBottom).y, rotest::kY0 - 31);
    EXPECT_DOUBLE_EQ(other.GetStartMaiShen(), 0.3);
}

TEST_F(GripTest, CutSideTopsStayAboveTheDesignLine) {
    seg().SetTwf(1);
    const struct { double dy, design, top; } rows[] = {{10, 55, 60}, {10, 65, 65}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.design);
        SetUp();
        seg().SetTwf(1);
        watch.design = rotest::kY0 + row.design;
        Move({2}, 0, row.dy);
        EXPECT_DOUBLE_EQ(V(Seg::kStartTop).y, rotest::kY0 + row.top);
        EXPECT_EQ(V(Seg::kStartBottom), At(100, 0));
    }
}

TEST_F(GripTest, CutSideEndsKeepTheirBurial) {
    seg().SetTwf(1);
    seg().SetStartMaiShen(1.5); // 15 units
    watch.design = rotest::kY0 + 40;
    Move({5}, -10, 0);
    EXPECT_EQ(V(Seg::kStartBottom), At(90, 25));
    EXPECT_EQ(V(Seg::kStartTop), At(90, 75));
}

} // namespace
