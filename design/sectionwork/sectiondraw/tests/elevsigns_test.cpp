// Elevations marked on drawn sections with the installed sign blocks: the
// centre ground's sign upright or inverted with its text, the blocks read
// once, the design sign moving the caller's point, the distance-elevation
// leader of label style 1 and the label a wall suppresses.
#include "drawtest.h"

#include "roadcore/frame/appinfo.h"

#include "testkit/install.h"

#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

using drawtest::kSurveyBase;

class ElevSignsTest : public drawtest::SectionDrawTest {
protected:
    void SetUp() override {
        SectionDrawTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
    // The block names of the references on the layer, in drawing order.
    std::vector<std::wstring> Signs() const {
        std::vector<std::wstring> names;
        suitetest::ForEachEntity<AcDbBlockReference>(
            Db(),
            [&](const AcDbBlockReference& reference) {
                AcDbBlockTableRecord* record = nullptr;
                if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
                const wchar_t* name = nullptr;
                record->getName(name);
                names.emplace_back(name);
                record->close();
            },
            suitetest::EntityFilter().Layer(hdmlayer::kStructure));
        return names;
    }
};

TEST_F(ElevSignsTest, CentreGroundSignUprightOrInvertedBelowTheClearance) {
    struct Row {
        double clearance;
        bool inverted;
        const wchar_t* block;
    };
    // The ground lies 5 m under the datum of 100.
    for (const Row& row : {Row{6, false, L"kvevsign"}, Row{0.5, true, L"kvevsign2"}}) {
        EraseAll();
        auto draw = Road({});
        AcGePoint2d at = kSurveyBase;
        bool inverted = !row.inverted;
        ASSERT_TRUE(
            draw->DrawCentreGroundSign(drawtest::LevelGround(20, 95), at, inverted, 100, row.clearance));
        EXPECT_EQ(inverted, row.inverted);
        EXPECT_NEAR(at.y, kSurveyBase.y - 50, drawtest::kDrawTol);
        EXPECT_EQ(Signs(), std::vector<std::wstring>{row.block});
        EXPECT_EQ(Texts(), std::vector<std::wstring>{L"95.000"});
    }
    // Without centre ground: nothing, not inverted.
    EraseAll();
    auto draw = Road({});
    Bghn::CBghData none(20);
    AcGePoint2d at = kSurveyBase;
    bool inverted = true;
    EXPECT_FALSE(draw->DrawCentreGroundSign(none, at, inverted, 100, 1));
    EXPECT_FALSE(inverted);
    EXPECT_TRUE(All().empty());
}

TEST_F(ElevSignsTest, SectionsOfOneJobShareOneSignBlock) {
    auto draw = Road({0, 20});
    ASSERT_TRUE(draw->DrawInColumns([] {
        BatchUnit job;
        job.stakeRange.Set(0, 40);
        job.basePoint.set(kSurveyBase.x, kSurveyBase.y, 0);
        return job;
    }()));
    EXPECT_EQ(Signs(), (std::vector<std::wstring>{L"kvevsign2", L"kvevsign2"}));
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(L"kvevsign2"));
    EXPECT_FALSE(table->has(L"kvevsign"));
    table->close();
}

TEST_F(ElevSignsTest, DesignSignMovesTheCallersPointOrDrawsTheLeaderInLabelStyle1) {
    auto draw = Road({});
    AcGePoint2d at = kSurveyBase;
    draw->DrawElevSign(at, 100.25, false, 10);
    EXPECT_NEAR(at.y - kSurveyBase.y, 3, drawtest::kDrawTol);
    EXPECT_EQ(Signs(), std::vector<std::wstring>{L"kvevsignsj"});
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"100.250"});

    EraseAll();
    Settings(L"[横断面标注设置]\r\n断面标注样式=1\r\n");
    auto leader = Road({});
    AcGePoint2d down = kSurveyBase;
    leader->DrawElevSign(down, 94.5, true, 17.5);
    EXPECT_TRUE(Signs().empty());
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"高程：94.500", L"距离：17.500"}));
    suitetest::ForEachEntity<AcDbText>(Db(), [](const AcDbText& text) {
        EXPECT_NEAR(text.rotation(), std::numbers::pi / 2, drawtest::kDrawTol);
    });
    std::vector<double> ends;
    suitetest::ForEachEntity<AcDbLine>(Db(),
                                       [&](const AcDbLine& line) { ends.push_back(line.endPoint().y); });
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(ends[0], kSurveyBase.y); // downward
    // A wall on the side suppresses the label.
    EraseAll();
    leader->DrawDistElevLabel(kSurveyBase, 94.5, false, 17.5, true);
    EXPECT_TRUE(All().empty());
}

} // namespace
