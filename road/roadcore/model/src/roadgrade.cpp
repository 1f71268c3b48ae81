/*
 * Translates road grades to names and back, sorts them into city roads, highways and ramps, and
 * supplies the list of grades with their allowed and default speeds. The list comes from the Road
 * table of the criteria database, whose working copy is made from the Sys folder on first use. If
 * that read fails at some step, a built-in table is used instead. Both sources identify a grade by
 * its name, so callers tie a list entry to a grade value through the fixed name array.
 */
#include "roadcore/model/roadgrade.h"
#include "commonkit/strtools.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/corecalls.h"

#include "commonkit/debugtrace.h"
#include "roadstore/stkcd.h"

#include "mfc/collections.h"
#include "win/files.h"

#include <cwchar>
#include <iterator>

namespace RoadPub {

namespace {

// Names by grade value.
constexpr const wchar_t* kGradeNames[] = {
    L"主干路", L"高速公路", L"一级公路", L"二级公路",     L"三级公路",     L"四级公路",
    L"快速路", L"次干路",   L"支路",     L"城市立交匝道", L"公路立交匝道",
};
constexpr int kGradeCount = static_cast<int>(std::size(kGradeNames));
// Accepted on reading as another name for the main road; converting a grade to text does not
// produce it.
constexpr const wchar_t* kCityRoadAlias = L"城市道路";

// The grade list used when the criteria database cannot be read.
struct BuiltInGrade {
    const wchar_t* name;
    double defaultSpeed;
    const wchar_t* speeds;
};
// The names must be spelled as in kGradeNames, or FindRoadGradeIndex cannot tie a row to its
// grade. The row order is free and differs from the order of the grade values.
constexpr BuiltInGrade kBuiltInGrades[] = {
    {L"快速路", 80, L"60,80,100"},
    {L"主干路", 60, L"40,50,60"},
    {L"次干路", 50, L"30,40,50"},
    {L"支路", 40, L"20,30,40"},
    {L"高速公路", 120, L"80,100,120"},
    {L"一级公路", 100, L"60,80,100"},
    {L"二级公路", 80, L"60,80"},
    {L"三级公路", 40, L"30,40"},
    {L"四级公路", 20, L"20"},
    {L"城市立交匝道", 60, L"20,25,30,35,40,50,60,70,80"},
    {L"公路立交匝道", 60, L"30,35,40,50,60,70,80"},
};

constexpr const wchar_t* kCriterionFile = L"criterion.mdb";

// A number of the criteria database by the row rule: no number gives 0.
double ToNumber(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

// The speeds of a "60,80,100" text: pieces trimmed of blanks, empty ones
// dropped, ascending without repeats.
void ReadSpeeds(const CString& text, CArray<double, double>& speeds) {
    speeds.RemoveAll();
    CStringArray pieces;
    DL::CoreSplit(text, L',', pieces);
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        speeds.Add(ToNumber(pieces[i]));
    DL::SortDoubleArray(speeds, -1);
}

void FillBuiltIn(RdGradeList& list) {
    list.RemoveAll();
    for (const BuiltInGrade& row : kBuiltInGrades) {
        RdGradeData item;
        item.name = row.name;
        item.defaultSpeed = row.defaultSpeed;
        ReadSpeeds(row.speeds, item.speeds);
        list.Add(item);
    }
}

// Reads three single-column queries and pairs them by row position, which is why their sizes must
// agree.
bool ReadFromDatabase(RdGradeList& list, CAdoForDL& db) {
    if (!CntToCriterion(db)) return false;
    if (!db.IsTableExist(L"Road")) { // a query of a missing table would show a message
        DebugPrintf(L"\nUnexpect no table Road in criterion.mdb");
        return false;
    }
    CStringArray names, allowed, defaults;
    if (db.GetRecordFromDB(L"select Road_Name from Road", names) < 0) return false;
    if (db.GetRecordFromDB(L"select Road_DsnSpeed from Road", allowed) < 0) return false;
    if (db.GetRecordFromDB(L"select Road_DftSpeed from Road", defaults) < 0) return false;
    if (names.GetSize() != allowed.GetSize() || names.GetSize() != defaults.GetSize()) {
        DebugPrintf(L"\n Error size:%d,%d,%d", static_cast<int>(names.GetSize()),
                    static_cast<int>(allowed.GetSize()), static_cast<int>(defaults.GetSize()));
        return false;
    }
    // The list is cleared after the last check, so a refused read leaves the caller's list as it
    // was.
    list.RemoveAll();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        RdGradeData item;
        item.name = names[i];
        item.defaultSpeed = ToNumber(defaults[i]);
        ReadSpeeds(allowed[i], item.speeds);
        list.Add(item);
    }
    return true;
}

} // namespace

CString ConvertToGradeName(RoadGrade grade) {
    // The grade value is the index into kGradeNames, so 0 gives 主干路 and 1 gives 高速公路; a value
    // outside the array gives an empty string.
    const int value = static_cast<int>(grade);
    if (value < 0 || value >= kGradeCount) {
        DebugPrintf(L"\nUnexpect get roadGrade name failed...");
        return CString();
    }
    return kGradeNames[value];
}

// Ignores case. A null text counts as empty and matches no name; on false the caller's grade is
// left unchanged.
bool GetRoadGradeFromText(const wchar_t* text, RoadGrade& grade) {
    const CString name(text != nullptr ? text : L"");
    if (name.CompareNoCase(kCityRoadAlias) == 0) {
        grade = kMainRoad;
        return true;
    }
    for (int value = 0; value < kGradeCount; ++value) {
        if (name.CompareNoCase(kGradeNames[value]) != 0) continue;
        grade = static_cast<RoadGrade>(value);
        return true;
    }
    DebugPrintf(L"\nUnexpect do not find roadName:%s", name);
    return false;
}

// Folds the four city road grades into kMainRoad; highways and ramps keep their own value.
int OldRoadGrade(RoadGrade grade) {
    return IsCityRoad(grade) ? static_cast<int>(kMainRoad) : static_cast<int>(grade);
}

bool IsCityRoad(int grade) {
    return grade == kMainRoad || grade == kExpressway || grade == kSecondaryRoad || grade == kBranchRoad;
}

// A range test: the highway grades must stay consecutive in the enumeration.
bool IsHighRoad(int grade) {
    return grade >= kExpressHighway && grade <= kFourthClassHighway;
}

bool IsCityRamp(int grade) {
    return grade == kCityRamp;
}

bool IsRoadRamp(int grade) {
    return grade == kHighwayRamp;
}

bool CntToCriterion(CAdoForDL& db) {
    if (g_pVorlAppInfo == nullptr) return false;
    const CString install = g_pVorlAppInfo->Location();
    if (install.IsEmpty()) return false;
    CString working, system, usingDir;
    usingDir.Format(L"%s\\Using", static_cast<const wchar_t*>(install));
    working.Format(L"%s\\%s", static_cast<const wchar_t*>(usingDir), kCriterionFile);
    system.Format(L"%s\\Sys\\%s", static_cast<const wchar_t*>(install), kCriterionFile);
    // An existing working copy is used as it is; the Sys copy matters just when the working one is
    // absent.
    if (!DL::CoreIsExist(working)) {
        if (!DL::CoreIsExist(system)) return false;
        CreateDirectory(usingDir, nullptr); // the copy below says whether it worked
        if (!CopyFile(system, working, FALSE)) return false;
    }
    return db.OpenAccess(working) == 1;
}

// The result tells where the list came from, not whether it can be used: on false it holds the
// built-in grades.
bool GetRoadGradeList(RdGradeList& list, CAdoForDL& db) {
    if (ReadFromDatabase(list, db)) return true;
    DebugPrintf(L"\nUnexpect get defalut setting");
    FillBuiltIn(list);
    return false;
}

bool FindRoadGradeItem(const RdGradeList& list, const wchar_t* name, RdGradeData& item) {
    const CString wanted(name != nullptr ? name : L"");
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i].name.CompareNoCase(wanted) != 0) continue;
        item = list[i];
        return true;
    }
    DebugPrintf(L"\nUnexpect do not find item:%s", wanted);
    return false;
}

// Compares grade values rather than texts, so an entry named 城市道路 is found as kMainRoad. Gives -1
// when no entry matches.
int FindRoadGradeIndex(const RdGradeList& list, int grade) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        RoadGrade read = kMainRoad;
        if (GetRoadGradeFromText(list[i].name, read) && read == grade) return static_cast<int>(i);
    }
    return -1;
}

} // namespace RoadPub
