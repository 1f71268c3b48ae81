// A profile drawing job for the drawers along a segment's design line: the
// project's main road R1 with whole stakes every 50 m, 1:1000, the job at 1
// drawing unit a metre of stake and 10 a metre of elevation, its sheet tag
// "1A2B", its stake labels loaded, the design file named, and the profile
// layers of the drawers in the drawing.
#pragma once

#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include "drafting/layerslide.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace linejobtest {

inline constexpr double kJobX = 500000;
inline constexpr double kJobY = 3000000;

class LineJobTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        StakeSettings(50);
        for (const wchar_t* layer : {L"纵断_设计线", L"纵断_变坡点", L"纵断_标注", L"纵断_切线"})
            KV::CreateLayer(layer, L"CONTINUOUS", -1, false);
        m_job.m_dScale = 1;
        m_job.m_dHFactor = 1;
        m_job.m_dVFactor = 10;
        m_job.m_strSheetHandle = L"1A2B";
        m_job.m_StakeDimSet.GetSet();
        m_job.m_strDesignPath = L"T:\\Prj\\R1.bgs";
    }
    // The road's grade points (stake, elevation, radius) and their table.
    void Design(std::initializer_list<ZDM::CBgsData> points) {
        ZDM::CBgsDataArray list;
        for (const auto& point : points)
            list.Add(point);
        m_job.m_DesignFile = ZDM::CZdmSjgFile(list);
        ASSERT_TRUE(m_job.BuildGradePointTable(m_job.m_DesignFile, m_job.m_arrGradePoints));
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); });
        return texts;
    }
    size_t Untagged() {
        return suitetest::Entities(Db()).size() -
               suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"1A2B")).size();
    }
    const AcGePoint3d m_origin{kJobX, kJobY, 0};
    gradeworks::CZdmDraw m_job;
};

} // namespace linejobtest
