// The profile line drawers in the sheet drawing run: with the module's
// drawers set, a drawn sheet carries its design line, its labels, the
// composite data's structures and stake notes; without the composite data
// no structures.
#include "gradeworks/profilelines/sheetdrawers.h"

#include "gradeworks/profilelines/zdmdrawformation.h"

#include "sheetrun.h"

#include "roadcore/frame/entityhelpers.h"
#include "roadstore/zddata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "testkit/entities.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SheetDrawersRunTest : public sheetrun::SheetRunTest {
protected:
    void SetUp() override {
        SheetRunTest::SetUp();
        m_before = gradeworks::SetProfileLineDrawers(gradeworks::ProfileLineDrawersOfModule());
        m_job.m_arrDesignFiles.Add(L"T:\\Prj\\R1.bgs");
        ZDM::CBgsDataArray points;
        for (const ZDM::CBgsData& point : {ZDM::CBgsData(500000, 11, 0), ZDM::CBgsData(500200, 15, 3000),
                                           ZDM::CBgsData(500400, 12, 0)})
            points.Add(point);
        m_job.m_DesignFile = ZDM::CZdmSjgFile(points);
    }
    void TearDown() override {
        gradeworks::SetProfileLineDrawers(m_before);
        SheetRunTest::TearDown();
    }
    // The composite data with a bridge centred at 500100 and a stake note
    // at 500150, named in the job.
    void WriteComposite() {
        ZDM::CXMLReadDZGZ composite;
        ZDM::FormationData bridge;
        bridge.m_type = ZDM::FormationData::kBridge;
        bridge.m_centerStake = 500100;
        bridge.m_label = L"大桥";
        bridge.SeprateStrToSpanArr(L"2*20*1.5");
        composite.m_formations.Add(bridge);
        composite.m_stakeNotes.Add(ZDM::ZHInfo(500150, L"涵洞位置"));
        ASSERT_TRUE(composite.WriteFile(L"T:\\Prj\\R1.zdx", &m_job.m_BrokenChain));
        m_job.m_strZdDataFile = L"T:\\Prj\\R1.zdx";
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); });
        return texts;
    }
    bool HasText(const std::wstring& wanted) {
        const std::vector<std::wstring> texts = Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::wstring& text) { return text.find(wanted) != std::wstring::npos; });
    }
    gradeworks::ProfileLineDrawers m_before;
};

TEST_F(SheetDrawersRunTest, ADrawnSheetCarriesItsDesignLineLabelsStructuresAndNotes) {
    WriteComposite();
    m_job.m_Set.m_bLabelLines = 1;
    m_job.m_LabelStyle.m_strDesignLine = L"设计线";
    Script(L"500000,3000000\n\n");
    ASSERT_TRUE(m_job.DrawProfile(true));
    // One design line a sheet, on its layer.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), gradeworks::kDesignLineLayer).size(), 2u);
    // The grade labels and the vertical curve's elements.
    EXPECT_TRUE(HasText(L"%"));
    EXPECT_TRUE(HasText(L"3000"));
    EXPECT_TRUE(HasText(L"设计线"));
    // The bridge on the first sheet, every entity tagged for it.
    const std::vector<AcDbObjectId> structures = suitetest::EntitiesOf<AcDbEntity>(Db(), gradeworks::kStructuresLayer);
    EXPECT_FALSE(structures.empty());
    EXPECT_TRUE(HasText(L"大桥"));
    size_t tagged = 0;
    for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbBlockReference>(Db(), gradeworks::kHeaderLayer)) {
        AcDbObject* anchor = nullptr;
        ASSERT_EQ(acdbOpenObject(anchor, id, AcDb::kForRead), Acad::eOk);
        CString handle;
        DL::GetHandle(anchor, handle);
        anchor->close();
        tagged += suitetest::Entities(Db(), suitetest::EntityFilter()
                                                .Layer(gradeworks::kStructuresLayer)
                                                .Tag(handle.GetString()))
                      .size();
    }
    EXPECT_EQ(tagged, structures.size());
    EXPECT_EQ(m_job.m_arrCustomStakes.size(), 1u);
    EXPECT_TRUE(HasText(L"涵洞位置"));
}

TEST_F(SheetDrawersRunTest, WithoutTheCompositeDataTheSheetHasNoStructuresOrNotes) {
    Script(L"500000,3000000\n\n");
    ASSERT_TRUE(m_job.DrawProfile(true));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), gradeworks::kDesignLineLayer).size(), 2u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbEntity>(Db(), gradeworks::kStructuresLayer).empty());
    EXPECT_EQ(m_job.m_pFormation, nullptr);
    EXPECT_FALSE(HasText(L"涵洞位置"));
}

TEST_F(SheetDrawersRunTest, WithoutTheDrawersTheRunDrawsNoDesignLine) {
    WriteComposite();
    gradeworks::SetProfileLineDrawers({});
    Script(L"500000,3000000\n\n");
    ASSERT_TRUE(m_job.DrawProfile(true));
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db(), gradeworks::kDesignLineLayer).empty());
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbEntity>(Db(), gradeworks::kStructuresLayer).empty());
}

} // namespace
