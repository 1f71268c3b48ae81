// Road grades and design speeds: the eleven grades with their Chinese names,
// the grade families the standards checks branch on, and the grade list with
// default and allowed design speeds, read from the design criteria database
// (criterion.mdb, table "Road") or, when that cannot be read, built in.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

class CAdoForDL;

namespace RoadPub {

// Stored as a 32-bit integer (16 bits in the road information record).
// Callers hold -1 for a grade not known yet, so the type is a plain int.
enum RoadGrade : int {
    kMainRoad = 0, // "主干路" (also read from "城市道路")
    kExpressHighway = 1,
    kFirstClassHighway = 2,
    kSecondClassHighway = 3,
    kThirdClassHighway = 4,
    kFourthClassHighway = 5,
    kExpressway = 6,
    kSecondaryRoad = 7,
    kBranchRoad = 8,
    kCityRamp = 9,
    kHighwayRamp = 10,
};

using RdGradeList = CArray<RdGradeData, const RdGradeData&>;

// The grade's name; an empty text (and a trace line) for any other value.
CString ConvertToGradeName(RoadGrade grade);
// The grade whose name equals the text, ignoring the case of Latin letters
// ("城市道路" is the main road). False (a trace line, `grade` unchanged)
// when none matches.
bool GetRoadGradeFromText(const wchar_t* text, RoadGrade& grade);
// The numbering of older data: the city grades 0, 6, 7, 8 all become 0.
int OldRoadGrade(RoadGrade grade);
// Families; values outside 0 to 10 belong to none.
bool IsCityRoad(int grade); // 0, 6, 7, 8
bool IsHighRoad(int grade); // 1 to 5
bool IsCityRamp(int grade); // 9
bool IsRoadRamp(int grade); // 10

// Connects `db` to the working copy of the criteria database, the
// installation's Using\criterion.mdb, first copying the system copy
// (Sys\criterion.mdb) there when the working copy is missing. False without
// the installation folder, without either copy, or when it does not open.
bool CntToCriterion(CAdoForDL& db);
// Fills the emptied list from the criteria database (row order; allowed
// speeds ascending, duplicates removed); true only then. Otherwise the list
// holds the built-in grades and the result is false: the list is usable
// either way.
bool GetRoadGradeList(RdGradeList& list, CAdoForDL& db);
// Copies the first entry named `name` (ignoring case) into `item`; false,
// `item` unchanged, when there is none.
bool FindRoadGradeItem(const RdGradeList& list, const wchar_t* name, RdGradeData& item);
// The index of the first entry whose name reads as `grade`
// (GetRoadGradeFromText); -1 when none does.
int FindRoadGradeIndex(const RdGradeList& list, int grade);

} // namespace RoadPub

#pragma GCC visibility pop
