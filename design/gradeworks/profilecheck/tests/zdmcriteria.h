// The profile standards check's criteria database for tests: small tables
// whose values are all distinct, so that a value read from a wrong column or
// row shows, in the user settings folder where the check finds it; and a
// road's centre line piece with the road information the check reads.
#pragma once

#include "roadcore/frame/layers.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/stkcd.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <vector>

namespace zdmtest {

inline constexpr const wchar_t* kZdmCriteria = L"T:\\Road\\Using\\criterion.mdb";

// Speed codes: city main road 60 → 11, expressway 60 → 16, branch road 50
// → 18 (no maximum grade row), city ramp 40 → 21; highways: expressway 60
// → 6, first class 80 → 2, second class 60 → 7, third class 30 → 4, fourth
// class 30 → 5; highway ramp 40 → 31.
inline const std::vector<const wchar_t*> kZdmCriteriaRows = {
    L"CREATE TABLE [Speed] ([Road_Grade] INTEGER, [Speed] INTEGER, [Speed_Code] INTEGER)",
    L"INSERT INTO [Speed] VALUES (0, 60, 11), (6, 60, 16), (8, 50, 18), (9, 40, 21), (1, 60, 6), (2, 80, 2),"
    L" (3, 60, 7), (4, 30, 4), (5, 30, 5), (10, 40, 31)",
    L"CREATE TABLE [Road_MaxVGrade] ([Speed_Code] INTEGER, [MaxVGrade] INTEGER, [Exit_Up] DOUBLE,"
    L" [Exit_Down] DOUBLE, [Entry_Up] DOUBLE, [Entry_Down] DOUBLE)",
    L"INSERT INTO [Road_MaxVGrade] VALUES (6, 6, 1.1, 1.2, 1.3, 1.4), (2, 5, 2.1, 2.2, 2.3, 2.4),"
    L" (7, 9, 3.1, 3.2, 3.3, 3.4), (4, 5, 4.1, 4.2, 4.3, 4.4), (5, 9, 5.1, 5.2, 5.3, 5.4),"
    L" (31, 7, 4.1, 3.2, 3.7, 4.6)",
    L"CREATE TABLE [Road_VG_GYZHJ] ([Hight_Code] INTEGER, [Reduction] INTEGER)",
    L"INSERT INTO [Road_VG_GYZHJ] VALUES (1, 1), (2, 2), (3, 3)",
    L"CREATE TABLE [City_MaxVGrade] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE)",
    L"INSERT INTO [City_MaxVGrade] VALUES (11, 5.0, 6.0), (16, 4.0, 5.0), (21, 3.5, 4.5)",
    L"CREATE TABLE [Road_MinVLen] ([Speed_Code] INTEGER, [MinVLen] DOUBLE)",
    L"INSERT INTO [Road_MinVLen] VALUES (11, 170), (16, 160), (6, 150), (2, 200), (7, 140), (4, 100), (5, 60)",
    L"CREATE TABLE [Road_MaxVLen] ([Speed_Code] INTEGER, [VGrade] DOUBLE, [MaxVLen] DOUBLE)",
    L"INSERT INTO [Road_MaxVLen] VALUES (2, 3, 1100), (2, 4, 900), (2, 5, 700), (2, 6, 500), (2, 7, 400),"
    L" (2, 8, 300), (2, 9, 210), (11, 5.5, 260), (11, 7, 230)",
    L"CREATE TABLE [Road_MinVCurve_Len] ([Speed_Code] INTEGER, [General] DOUBLE, [Minimum] DOUBLE)",
    L"INSERT INTO [Road_MinVCurve_Len] VALUES (11, 70, 50), (16, 75, 55), (18, 45, 35), (21, 40, 30), (6, 120, 60),"
    L" (2, 170, 85), (7, 130, 65), (4, 60, 25), (5, 50, 20), (31, 45, 35)",
    L"CREATE TABLE [Road_VCurve_MinRad_T] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE)",
    L"INSERT INTO [Road_VCurve_MinRad_T] VALUES (11, 1800, 1200), (16, 1900, 1300), (18, 900, 500), (21, 600, 450),"
    L" (6, 2000, 1400), (2, 4500, 3000), (7, 2100, 1450), (4, 400, 250), (5, 200, 100), (31, 1000, 700)",
    L"CREATE TABLE [Road_VCurve_MinRad_A] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE)",
    L"INSERT INTO [Road_VCurve_MinRad_A] VALUES (11, 1500, 1000), (16, 1600, 1050), (18, 700, 400), (21, 550, 400),"
    L" (6, 1700, 1100), (2, 3000, 2000), (7, 1750, 1150), (4, 450, 250), (5, 200, 100), (31, 800, 500)",
};

// The database made afresh from the rows and the extra statements.
inline void MakeCriteria(const std::vector<const wchar_t*>& extra = {}) {
    std::vector<const wchar_t*> statements = kZdmCriteriaRows;
    statements.insert(statements.end(), extra.begin(), extra.end());
    std::ofstream(suitetest::Native(kZdmCriteria), std::ios::binary | std::ios::trunc).close();
    CAdoForDL db;
    db.AllowShowCntErr(false);
    ASSERT_EQ(db.OpenAccess(kZdmCriteria), 1);
    for (std::size_t i = 0; i < statements.size(); ++i) ASSERT_NE(db.ExecuteSQL(statements[i]), 0) << i;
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
