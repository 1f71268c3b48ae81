// The profile standards check's criteria database for tests: a copy of the
// shipped criterion.mdb in the user settings folder where the check finds
// it, with the rows the tests need beside the shipped ones; and a road's
// centre line piece with the road information the check reads.
#pragma once

#include "roadcore/frame/layers.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/stkcd.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zdmtest {

inline constexpr const wchar_t* kZdmCriteria = L"T:\\Road\\Using\\criterion.mdb";

// The shipped speed codes the tests use: city main road and expressway at
// 60 km/h → 13; first class highway 80 → 3, 60 → 4; second class 60 → 4;
// third class 40 → 5, 30 → 6; fourth class 20 → 7. Added here: the
// interchange ramps at 40 km/h (city 21, highway 31) in place of the
// shipped ones, whose values are the tests' own, all distinct, and a branch
// road at 50 km/h (18) without a maximum grade row.
inline const std::vector<std::wstring> kZdmExtraRows = {
    L"DELETE FROM [Speed] WHERE [Road_Grade] IN (9, 10) AND [Speed] = 40",
    L"INSERT INTO [Speed] VALUES (9, 40, 21), (10, 40, 31), (8, 50, 18)",
    L"INSERT INTO [Road_MaxVGrade] VALUES (31, 7, 4.1, 3.2, 3.7, 4.6)",
    L"INSERT INTO [City_MaxVGrade] VALUES (21, 3.5, 4.5)",
    L"INSERT INTO [Road_MinVCurve_Len] VALUES (21, 40, 30), (31, 45, 35)",
    L"INSERT INTO [Road_VCurve_MinRad_T] VALUES (21, 600, 450), (31, 1000, 700)",
    L"INSERT INTO [Road_VCurve_MinRad_A] VALUES (21, 550, 400), (31, 800, 500)",
};

// The shipped database copied afresh with the added rows and the extra
// statements.
inline void MakeCriteria(const std::vector<const wchar_t*>& extra = {}) {
    std::vector<std::wstring> statements = kZdmExtraRows;
    statements.insert(statements.end(), extra.begin(), extra.end());
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kZdmCriteria, statements));
}

// A centre line piece of the road on layer "Axis" (which must exist), at
// survey coordinates, with its stakes 1000 to 1600 and its road information.
inline void AddCentreLine(const wchar_t* code, int grade, double speed) {
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500000, 3000600, 0));
    line->setLayer(L"Axis");
    AcArray<AcDbEntity*> entities;
    entities.append(line);
    AcDbObjectIdArray ids;
    ASSERT_EQ(DL::AddToModelSpace(entities, ids), Acad::eOk);
    ASSERT_EQ(ids.length(), 1);
    const AcDbObjectId id = ids[0];
    ASSERT_TRUE(DL::WriteStakeDef(id, code, L"主线", 1000, 1600, 1, false));
    HhqxGlobe::SetRoadInfo(id, L"主线", speed, grade);
}

} // namespace zdmtest
