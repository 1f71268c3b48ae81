// The line labels' lean, angle and groups, and the stake notes within the
// segment.
#include "gradeworks/profilelines/linelabels.h"

#include "gradeworks/profilelines/gradenotes.h"

#include "linejobtest.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "db/dbents.h"
#include "drafting/layerslide.h"
#include "ge/planegeom.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kLabelX = linejobtest::kJobX;
constexpr double kLabelY = linejobtest::kJobY;

class LineLabelsTest : public linejobtest::LineJobTest {
protected:
    void SetUp() override {
        LineJobTest::SetUp();
        m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
        m_job.m_LabelStyle.m_strDesignLine = L"设计线";
        m_job.m_LabelStyle.m_strNatureLine = L"自然线";
        Design({{0, 100, 0}, {200, 100, 0}});
    }
    AcDbObjectId Line(double y) {
        auto* line = new AcDbPolyline();
        line->addVertexAt(0, AcGePoint2d(kLabelX, kLabelY + y));
        line->addVertexAt(1, AcGePoint2d(kLabelX + 200, kLabelY + y));
        AcArray<AcDbEntity*> entities;
        entities.append(line);
        AcDbObjectIdArray ids;
        DL::AddToModelSpace(entities, ids);
        return ids[0];
    }
    // The text's rotation and the y of its leader's knee relative to its start.
    struct Label {
        double rotation = 0;
        double rise = 0;
        AcGePoint3d at;
    };
    Label LabelOf(const std::wstring& text) {
        Label label;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            if (t.textStringConst() == text) {
                label.rotation = t.rotation();
                label.at = t.isDefaultAlignment() ? t.position() : t.alignmentPoint();
            }
        });
        return label;
    }
    std::vector<double> Rises() {
        std::vector<double> rises;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                AcGePoint2d a;
                AcGePoint2d b;
                line.getPointAt(0, a);
                line.getPointAt(1, b);
                rises.push_back(b.y - a.y);
            },
            suitetest::EntityFilter().Layer(gradeworks::kProfileRemarkLayer));
        return rises;
    }
};

TEST_F(LineLabelsTest, InACutTheGroundLabelLeansUpAndTheDesignLabelDown) {
    const AcDbObjectId ground = Line(60);
    const AcDbObjectId design = Line(50);
    gradeworks::DrawLineLabels(m_job, ground, design);
    const std::vector<double> rises = Rises();
    ASSERT_EQ(rises.size(), 2u);
    const double leg = 10 / std::sqrt(2.0);
    EXPECT_NEAR(rises[0], -leg, 1e-9); // design first
    EXPECT_NEAR(rises[1], leg, 1e-9);
    // Each label is a group of its own, tagged as its line.
    size_t groups = 0;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& line) {
            AcDbObjectIdArray owners;
            if (DL::GroupBelongTo(const_cast<AcDbPolyline*>(&line), owners)) ++groups;
        },
        suitetest::EntityFilter().Layer(gradeworks::kProfileRemarkLayer));
    EXPECT_EQ(groups, 2u);
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"1A2B")).size(), 4u);
}

TEST_F(LineLabelsTest, AngledSecondLegCarriesTheTextHalfAMillimetreAbove) {
    m_job.m_LabelStyle.m_dAngleD = 30;
    m_job.m_strGroundPath.Empty();
    const AcDbObjectId design = Line(50);
    gradeworks::DrawLineLabels(m_job, AcDbObjectId::kNull, design);
    const Label label = LabelOf(L"设计线");
    EXPECT_NEAR(label.rotation, ge::kPi / 6, 1e-9);
    const double leg = 10 / std::sqrt(2.0);
    const AcGePoint3d knee(kLabelX + 100 + leg, kLabelY + 50 + leg, 0);
    const AcGeVector3d offset = label.at - knee;
    EXPECT_NEAR(offset.length(), 0.5, 1e-9);
    EXPECT_NEAR(std::atan2(offset.y, offset.x), ge::kPi / 6 + ge::kPi / 2, 1e-9);
    EXPECT_TRUE(LabelOf(L"自然线").at == AcGePoint3d());
}

TEST_F(LineLabelsTest, NotesWithinTheSegmentByTheStakeTolerance) {
    const double eps = DL::GetDoublePrec(-1);
    const std::vector<ZDM::ZHInfo> notes{{100 - eps / 2, L"起"}, {200 + 2 * eps, L"外"}, {150, L"中"}};
    EXPECT_EQ(gradeworks::DrawStakeNotes(m_job, notes, AcGePoint3d(kLabelX, kLabelY, 0), {100, 200}, 95), 1);
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) { texts.emplace_back(t.textStringConst()); });
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"+099.999", L"起", L"+150", L"中"}));
    m_job.m_strDesignPath.Empty();
    EXPECT_EQ(gradeworks::DrawStakeNotes(m_job, notes, AcGePoint3d(kLabelX, kLabelY, 0), {100, 200}, 95), 0);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db()).size(), 4u);
}

} // namespace
