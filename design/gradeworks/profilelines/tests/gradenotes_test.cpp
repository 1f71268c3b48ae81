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

// The rising stretch's label (2 %, 0 to 100 at 1:1000 and 1:100: 100 long
// and 20 up on the sheet) over its middle where nothing stands there; under
// it (arrow 2 under the line, the text 1 under the arrow) where the ground
// lies 0.4 m over the line (its line 4 over, through the text over it);
// over it again where the ground lies 1.5 m over (clear over the text).
TEST_F(GradeNotesTest, EachLabelStandsInTheFirstClearPlaceOverOrUnderItsStretch) {
    m_job.m_Table.m_nGradeNotation = 0;
    m_job.m_Set.m_dRulerSpan = 20;
    m_job.m_Table.m_dTopMargin = m_job.m_Table.m_dBottomMargin = 5;
    m_job.m_dTextHeight = 2.5;
    const AcGeVector3d along = AcGeVector3d(100, 20, 0).normal();
    const AcGeVector3d up(-along.y, along.x, 0);
    const AcGePoint3d middle = m_origin + AcGeVector3d(50, 60, 0);
    struct Row {
        const char* name;
        double ground; // metres over the design line, none below 0
        AcGePoint3d text;
    };
    const Row rows[] = {{"no ground", -1, middle + up * 3},
                        {"ground 0.4 m over", 0.4, middle - up * (3 + 2.5)},
                        {"ground 1.5 m over", 1.5, middle + up * 3}};
    for (const Row& row : rows) {
        m_job.m_strGroundPath.Empty();
        if (row.ground >= 0) {
            ZDM::CBgzDataArray ground;
            for (double s : {0.0, 100.0, 200.0})
                ground.Add(ZDM::CBgzData(s, (s < 100 ? 100 + s * 0.02 : 102) + row.ground));
            m_job.m_GroundFile = ZDM::CZdmZrgFile(ground);
            m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
        }
        ASSERT_TRUE(gradeworks::DrawGradeLabels(m_job, m_stakes, m_origin, 95)) << row.name;
        bool found = false;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            if (std::wstring(t.textStringConst()) != L"2%" || found) return;
            found = true;
            const AcGePoint3d at = t.alignmentPoint();
            EXPECT_NEAR(at.x, row.text.x, 1e-6) << row.name;
            EXPECT_NEAR(at.y, row.text.y, 1e-6) << row.name;
        });
        EXPECT_TRUE(found) << row.name;
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) e->erase();
            if (e != nullptr) e->close();
        }
    }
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
