// The labels of a road's broken chains on the plan: texts, place along the
// road, side and scale.
#include "modelfixture.h"

#include "roadcore/model/roadstake.h"

#include "roadcore/frame/drawsettings.h"

#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

using modeltest::P;

constexpr const wchar_t* kApp = L"AUTO_STK_K";

// One label: its two texts (above and below the line) and its line.
struct Label {
    std::vector<std::wstring> texts;
    std::vector<AcGePoint3d> textPoints;
    std::vector<double> heights;
    std::vector<double> rotations;
    AcGePoint3d lineStart, lineEnd;
    int lines = 0;
};

class BreakLabelTest : public modeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddLayer(L"VR-ZH-DIM");
        ASSERT_TRUE(DL::SetTextHeight(3.0));
        m_road = AxisLine(P(0, 0), P(1000, 0));
        Stake(m_road, 0, 1000, 1);
    }
    // Labels the road with the breaks; the labels by their tag.
    std::map<double, Label> Draw(std::initializer_list<std::pair<double, double>> breaks, int scale = 1000,
                                 AcDbObjectId road = AcDbObjectId::kNull) {
        EXPECT_TRUE(DL::SetDrawingScale(scale));
        CRoadStake model(Ids({road.isNull() ? m_road : road}), false);
        EXPECT_TRUE(model.InitStatus());
        for (const auto& [back, ahead] : breaks)
            model.m_brokenChain.AddOneBC(back, ahead);
        model.DimBCStake(kApp);
        return Labels();
    }
    std::map<double, Label> Labels() const {
        std::map<double, Label> labels;
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            double tag = 0;
            if (OxData(id).GetxData(kApp, 1040, tag) < 0) continue;
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            EXPECT_EQ(CString(entity->layer()).CompareNoCase(L"VR-ZH-DIM"), 0);
            Label& label = labels[tag];
            if (auto* text = AcDbText::cast(entity)) {
                label.texts.push_back(text->textStringConst());
                label.textPoints.push_back(text->alignmentPoint());
                label.heights.push_back(text->height());
                label.rotations.push_back(text->rotation());
            } else if (auto* line = AcDbLine::cast(entity)) {
                label.lineStart = line->startPoint();
                label.lineEnd = line->endPoint();
                ++label.lines;
            }
            entity->close();
        }
        delete it;
        space->close();
        return labels;
    }
    void EraseLabels() {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        AcDbObjectIdArray ids;
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            double tag = 0;
            if (OxData(id).GetxData(kApp, 1040, tag) >= 0) ids.append(id);
        }
        delete it;
        space->close();
        for (const AcDbObjectId& id : ids) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    AcDbObjectId m_road;
};

TEST_F(BreakLabelTest, NoBreaksNoLabels) {
    EXPECT_TRUE(Draw({}).empty());
}

TEST_F(BreakLabelTest, TheKindAndLengthOfABreak) {
    const struct {
        double back, ahead;
        const wchar_t* stakes;
        const wchar_t* kind;
    } cases[] = {
        {500, 520, L"K0+500=K0+520", L"短链 20m"},
        {520, 500, L"K0+520=K0+500", L"长链 20m"},
        {500, 500, L"K0+500=K0+500", L"长链 0m"},
        {300, 312.345, L"K0+300=K0+312.345", L"短链 12.345m"},
        {300, 312.3, L"K0+300=K0+312.3", L"短链 12.3m"},
    };
    for (const auto& c : cases) {
        EraseLabels();
        const auto labels = Draw({{c.back, c.ahead}});
        ASSERT_EQ(labels.size(), 1u) << c.kind;
        const Label& label = labels.begin()->second;
        EXPECT_EQ(labels.begin()->first, c.back);
        ASSERT_EQ(label.texts.size(), 2u);
        EXPECT_EQ(label.texts[0], c.stakes);
        EXPECT_EQ(label.texts[1], c.kind);
        EXPECT_EQ(label.lines, 1);
    }
}

TEST_F(BreakLabelTest, LaterLabelsSitAtTheirContinuousStakeLeftOfTheRoad) {
    const auto labels = Draw({{500, 520}, {700, 690}});
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(labels.count(680.0), 1u) << "20 before its back stake after the short chain";
    const Label& second = labels.at(680.0);
    EXPECT_TRUE(second.lineStart.isEqualTo(P(680, 0), AcGeTol(modeltest::kPointTol, modeltest::kPointTol)));
    // Square to the road, to its left (the road runs east).
    EXPECT_NEAR(second.lineEnd.x, second.lineStart.x, modeltest::kPointTol);
    EXPECT_GT(second.lineEnd.y, second.lineStart.y + 30);
    ASSERT_EQ(second.textPoints.size(), 2u);
    // The stake text on the side of the smaller stakes, the kind on the other,
    // both half a unit off the line, at the middle of its reach.
    const double middle = second.lineStart.y + (second.lineEnd.y - second.lineStart.y) / 2;
    EXPECT_NEAR(second.textPoints[0].x, P(680, 0).x - 0.5, modeltest::kPointTol);
    EXPECT_NEAR(second.textPoints[1].x, P(680, 0).x + 0.5, modeltest::kPointTol);
    EXPECT_NEAR(second.textPoints[0].y, middle, modeltest::kPointTol);
    EXPECT_EQ(second.texts[1], L"长链 10m");
}

TEST_F(BreakLabelTest, AtHalfTheScaleEverythingIsHalf) {
    const Label full = Draw({{500, 520}}, 1000).begin()->second;
    EraseLabels();
    const Label half = Draw({{500, 520}}, 500).begin()->second;
    const double fullReach = full.lineEnd.distanceTo(full.lineStart);
    const double halfReach = half.lineEnd.distanceTo(half.lineStart);
    EXPECT_NEAR(halfReach, fullReach / 2, modeltest::kPointTol);
    EXPECT_NEAR(half.heights[0], full.heights[0] / 2, modeltest::kPointTol);
    EXPECT_NEAR(half.textPoints[0].x - half.lineStart.x, (full.textPoints[0].x - full.lineStart.x) / 2,
                modeltest::kPointTol);
}

TEST_F(BreakLabelTest, TheTextsReadFromTheBottomOrTheRightWhicheverWayTheRoadRuns) {
    // Roads of 1000 m from the origin running east, north, west and south
    // (and between): the label's line square to the road, its texts along
    // it at a turn of -90° to 90°, the stakes above the line as read and
    // the kind below.
    const struct { double dx, dy; } roads[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-0.8, -0.6}, {-0.6, 0.8}};
    int n = 0;
    for (const auto& r : roads) {
        EraseLabels();
        const AcGePoint3d from = P(0, 2000 + 3000 * n++);
        const AcDbObjectId road = AxisLine(from, from + AcGeVector3d(r.dx, r.dy, 0) * 1000);
        Stake(road, 0, 1000, 1);
        const auto labels = Draw({{500, 520}}, 1000, road);
        ASSERT_EQ(labels.size(), 1u);
        const Label& label = labels.begin()->second;
        ASSERT_EQ(label.texts.size(), 2u);
        const AcGePoint3d at = from + AcGeVector3d(r.dx, r.dy, 0) * 500;
        EXPECT_TRUE(label.lineStart.isEqualTo(at, AcGeTol(modeltest::kPointTol, modeltest::kPointTol)));
        // The line square to the road.
        const AcGeVector3d out = (label.lineEnd - label.lineStart).normal();
        EXPECT_NEAR(out.x * r.dx + out.y * r.dy, 0, modeltest::kPointTol) << r.dx << "," << r.dy;
        const double middle = (label.lineEnd - label.lineStart).length() / 2;
        for (size_t i = 0; i < 2; ++i) {
            // Reading along the line, from the bottom or the right.
            const double turn = ge::normalizeAngle(label.rotations[i]);
            EXPECT_TRUE(turn <= ge::kPi / 2 + modeltest::kPointTol || turn > 3 * ge::kPi / 2)
                << label.texts[i].size() << " at " << turn << " on the road " << r.dx << "," << r.dy;
            const AcGeVector3d along(std::cos(turn), std::sin(turn), 0), up(-along.y, along.x, 0);
            EXPECT_NEAR(std::fabs(along.dotProduct(out)), 1, modeltest::kPointTol);
            const AcGeVector3d off = label.textPoints[i] - label.lineStart;
            EXPECT_NEAR(off.dotProduct(out), middle, modeltest::kPointTol);
            // Half a unit above the line (the stakes) or below it (the kind).
            EXPECT_NEAR(off.dotProduct(up), i == 0 ? 0.5 : -0.5, modeltest::kPointTol)
                << "road " << r.dx << "," << r.dy;
        }
    }
}

} // namespace
