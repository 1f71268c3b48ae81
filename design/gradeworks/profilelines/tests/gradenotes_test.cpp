// The segment's stake remark flags and grade labels: which stakes are
// flagged, the remark as stored, a stretch's label and arrow, and the tags.
#include "gradeworks/profilelines/gradenotes.h"

#include "linejobtest.h"

#include "roadcore/frame/appinfo.h"

#include "drafting/layerslide.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "testkit/entities.h"
#include "testkit/install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Grade points 0/100, 100/102 (no curve), 200/102: rising 2 %, then level.
class GradeNotesTest : public linejobtest::LineJobTest {
protected:
    void SetUp() override {
        LineJobTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        Design({{0, 100, 0}, {100, 102, 0}, {200, 102, 0}});
    }
    const std::vector<double> m_stakes{0, 50, 100, 150, 200};
};

TEST_F(GradeNotesTest, BlankRemarksAreNotFlaggedOthersKeepTheirBlanks) {
    m_job.m_arrStakeList = {{0, L"起点"}, {50, L"   "}, {120, L" 涵洞 "}, {200, L"终点"}, {250, L"外"}};
    ASSERT_TRUE(gradeworks::DrawStakeRemarks(m_job, m_stakes, m_origin, 95));
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"K0+000", L"100.000", L"(起点)", L"+120", L"102.000",
                                                  L"( 涵洞 )", L"+200", L"102.000", L"(终点)"}));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), gradeworks::kProfileRemarkLayer).size(), 3u);
    EXPECT_EQ(Untagged(), 0u);
    // The end stake is flagged on the next segment too.
    ASSERT_TRUE(gradeworks::DrawStakeRemarks(m_job, {200, 300}, m_origin, 95));
    const std::vector<std::wstring> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"(终点)"), 2);
}

TEST_F(GradeNotesTest, EachStretchGetsItsGradeAndArrow) {
    m_job.m_Table.m_nGradeNotation = 0;
    ASSERT_TRUE(gradeworks::DrawGradeLabels(m_job, m_stakes, m_origin, 95));
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"2%", L"0.0%"}));
    std::vector<std::wstring> blocks;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
        const wchar_t* name = nullptr;
        record->getName(name);
        blocks.emplace_back(name);
        record->close();
    });
    EXPECT_EQ(blocks, (std::vector<std::wstring>{L"$zpdfh", L"$ypdfh"}));
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(GradeNotesTest, NothingWithoutDesignFileOrStakes) {
    m_job.m_arrStakeList = {{0, L"起点"}};
    EXPECT_FALSE(gradeworks::DrawGradeLabels(m_job, {0}, m_origin, 95));
    m_job.m_strDesignPath.Empty();
    EXPECT_FALSE(gradeworks::DrawStakeRemarks(m_job, m_stakes, m_origin, 95));
    EXPECT_FALSE(gradeworks::DrawGradeLabels(m_job, m_stakes, m_origin, 95));
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
