// The rule tables of criterion.mdb: codes, lookups and the editor's writes.
#include "routeplan/superelevation/ruletables.h"

#include "roadcore/model/roadgrade.h"
#include "roadstore/stkcd.h"

#include "mfc/collections.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace CgJkRule {

namespace {

constexpr int kMinRadColumns = 10;
// Road_Min_Rad's limit radius of snowy and icy areas (Snow_Rad).
constexpr int kSnowLimitColumn = 5;
// The crown slope (percent) above which a highway takes the radius without
// superelevation of steeper crowns.
constexpr double kCrownClassPercent = 2;
// Road_Widen's values are those of a two-lane road.
constexpr double kHighwayTableLanes = 2;

std::function<void(const wchar_t*)>& Observer() {
    static std::function<void(const wchar_t*)> observer;
    return observer;
}

void Observe(const wchar_t* sql) {
    if (Observer()) Observer()(sql);
}

Found Query(CAdoForDL& db, const wchar_t* sql, const DbParams& params, CStringArray& values) {
    Observe(sql);
    const int rows = db.GetRecordFromDB(sql, params, values);
    if (rows < 0) return Found::kFailed;
    return rows > 0 ? Found::kFound : Found::kNone;
}

bool Execute(CAdoForDL& db, const wchar_t* sql, const DbParams& params) {
    Observe(sql);
    return db.ExecuteSQL(sql, params) != 0;
}

// A value of the criteria database by the row rule; 0 for one that is none.
double ToDouble(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

long long ToInteger(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return static_cast<long long>(value);
}

DbParam Int(long long v) {
    return DbParam::Integer(v);
}

DbParam Real(double v) {
    return DbParam::Real(v);
}

// The first value of a query as a number.
Found FirstNumber(CAdoForDL& db, const wchar_t* sql, const DbParams& params, double& out) {
    CStringArray values;
    const Found found = Query(db, sql, params, values);
    if (found == Found::kFound) out = ToDouble(values[0]);
    return found;
}

bool IsRampOfKind(int grade) {
    return RoadPub::IsCityRamp(grade) || RoadPub::IsRoadRamp(grade);
}

} // namespace

CString AreaText(int code) {
    return code != 0 ? L"积雪冰冻地区" : L"一般地区";
}

int AreaCode(const wchar_t* text) {
    return CString(text ? text : L"") == L"一般地区" ? 0 : 1;
}

bool IsCityKind(int grade) {
    return RoadPub::IsCityRoad(grade) || RoadPub::IsCityRamp(grade);
}

int WidenCode(int grade, int index) {
    return index + (IsRampOfKind(grade) ? 4 : 1);
}

CString WidenTypeText(int grade, int code) {
    if (IsRampOfKind(grade)) code -= 3;
    if (IsCityKind(grade)) return code == 1 ? L"小型车" : code == 2 ? L"普通车" : L"绞接车";
    return code == 1 ? L"一类" : code == 2 ? L"二类" : L"三类";
}

int WidenTypeCode(int grade, const wchar_t* text) {
    const int base = IsRampOfKind(grade) ? 3 : 0;
    const CString t(text ? text : L"");
    if (t == L"小型车" || t == L"一类") return base + 1;
    if (t == L"普通车" || t == L"二类") return base + 2;
    return base + 3;
}

const wchar_t* WidenTable(int grade) {
    return IsCityKind(grade) ? L"City_Widen" : L"Road_Widen";
}

Found ReadSpeeds(CAdoForDL& db, int grade, std::vector<int>& speeds) {
    CStringArray values;
    const Found found = Query(db, L"SELECT Speed FROM Speed WHERE Road_Grade = ?", {Int(grade)}, values);
    if (found != Found::kFound) return found;
    speeds.clear();
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        speeds.push_back(static_cast<int>(ToInteger(values[i])));
    return found;
}

Found FindSpeedCode(CAdoForDL& db, int grade, int speed, int& speedCode) {
    CStringArray values;
    const Found found = Query(db, L"SELECT Speed_Code FROM Speed WHERE Road_Grade = ? AND Speed = ?",
                              {Int(grade), Int(speed)}, values);
    if (found == Found::kFound) speedCode = static_cast<int>(ToInteger(values[0]));
    return found;
}

Found ReadMinRadRecord(CAdoForDL& db, int speedCode, CStringArray& values) {
    CStringArray read;
    const Found found = Query(db, L"SELECT * FROM Road_Min_Rad WHERE Speed_Code = ?", {Int(speedCode)}, read);
    if (found != Found::kFound) return found;
    if (read.GetSize() != kMinRadColumns) return Found::kNone;
    values.Copy(read);
    return found;
}

namespace {

// The radii of a Road_Min_Rad record for the road kind and crown.
MinRadii RadiiOf(const CStringArray& values, int grade, bool crownAbove2) {
    int noSuper = 3;
    if (RoadPub::IsCityRamp(grade))
        noSuper = 6;
    else if ((RoadPub::IsHighRoad(grade) || RoadPub::IsRoadRamp(grade)) && crownAbove2)
        noSuper = 4; // a highway's ramp reads its crown as the highway does
    MinRadii radii;
    radii.limit = ToDouble(values[1]);
    radii.normal = ToDouble(values[2]);
    radii.noSuper = ToDouble(values[noSuper]);
    return radii;
}

} // namespace

Found ReadMinRadii(CAdoForDL& db, int grade, int speedCode, bool crownAbove2, MinRadii& radii) {
    CStringArray values;
    const Found found = ReadMinRadRecord(db, speedCode, values);
    if (found == Found::kFound) radii = RadiiOf(values, grade, crownAbove2);
    return found;
}

Found ReadMaxSuper(CAdoForDL& db, int grade, int speedCode, int area, double& maxSuper) {
    if (IsCityKind(grade))
        return FirstNumber(db, L"SELECT Max_Super FROM City_Max_Super WHERE Speed_Code = ?", {Int(speedCode)},
                           maxSuper);
    return FirstNumber(db, L"SELECT Max_Super FROM Road_Max_Super WHERE Road_Grade = ? AND Area_Code = ?",
                       {Int(grade), Int(area)}, maxSuper);
}

Found ReadRoadMaxSuperRows(CAdoForDL& db, int grade, CStringArray& values) {
    return Query(db, L"SELECT Area_Code, Max_Super FROM Road_Max_Super WHERE Road_Grade = ?", {Int(grade)},
                 values);
}

Found CurveSuperelevation(CAdoForDL& db, int grade, int speedCode, int area, double crownPercent,
                          double radius, double& percent) {
    const bool crownAbove2 = crownPercent > kCrownClassPercent;
    CStringArray record;
    Found found = ReadMinRadRecord(db, speedCode, record);
    if (found != Found::kFound) return found;
    const MinRadii radii = RadiiOf(record, grade, crownAbove2);
    if (radius >= radii.noSuper) return Found::kNone;
    if (IsCityKind(grade)) area = 0;
    // The maximum holds at and below the limit radius of the area: in snowy
    // and icy areas the highways' own (Snow_Rad), where their rows end.
    const bool snowLimit = area != 0 && !IsCityKind(grade) && !record[kSnowLimitColumn].IsEmpty();
    const double limit = snowLimit ? ToDouble(record[kSnowLimitColumn]) : radii.limit;
    double maximum = 0;
    found = ReadMaxSuper(db, grade, speedCode, area, maximum);
    if (found != Found::kFound) return found;
    double slope = maximum;
    if (radius > limit) {
        found = FirstNumber(db,
                            L"SELECT Super_Grade FROM Road_Super WHERE Speed_Code = ? AND Area_Code = ? AND "
                            L"Max_Radius > ? AND Min_Radius <= ?",
                            {Int(speedCode), Int(area), Real(radius), Real(radius)}, slope);
        if (found == Found::kFailed) return found;
        if (found == Found::kNone) {
            // The rows are those of the lesser crown: beyond their radius
            // without superelevation the least superelevation is the crown.
            if (!crownAbove2 || radius < RadiiOf(record, grade, false).noSuper) return Found::kNone;
            slope = crownPercent;
        }
        slope = std::min(slope, maximum);
    }
    percent = std::max(slope, crownPercent);
    return Found::kFound;
}

Found ReadWidenValue(CAdoForDL& db, int grade, int widenCode, double radius, double& value) {
    if (IsCityKind(grade))
        return FirstNumber(db,
                           L"SELECT Widen_Value FROM City_Widen WHERE Widen_Type = ? AND Max_Radius >= ? AND "
                           L"Min_Radius < ?",
                           {Int(widenCode), Real(radius), Real(radius)}, value);
    // A radius on the bound of two rows is the smaller radius of the upper
    // one; the first row's larger radius (250 m) is its own.
    return FirstNumber(db,
                       L"SELECT Widen_Value FROM Road_Widen WHERE Widen_Type = ? AND Max_Radius >= ? AND "
                       L"Min_Radius <= ? ORDER BY Max_Radius DESC",
                       {Int(widenCode), Real(radius), Real(radius)}, value);
}

Found CurveWidening(CAdoForDL& db, int grade, int widenCode, double radius, int lanes, double& width) {
    if (lanes < 1) return Found::kNone;
    double value = 0;
    const Found found = ReadWidenValue(db, grade, widenCode, radius, value);
    if (found != Found::kFound) return found;
    // City tables give one lane's widening, highway tables a two-lane road's.
    width = IsCityKind(grade) ? value * lanes : value * lanes / kHighwayTableLanes;
    return found;
}

Found ReadMaxRunoffRate(CAdoForDL& db, int speedCode, int axis, double& rateX) {
    return FirstNumber(db,
                       axis == 0 ? L"SELECT Center_Rate FROM Road_Super_Rate WHERE Speed_Code = ?"
                                 : L"SELECT Edge_Rate FROM Road_Super_Rate WHERE Speed_Code = ?",
                       {Int(speedCode)}, rateX);
}

Found ReadSuperRows(CAdoForDL& db, int speedCode, std::vector<_Road_Super_>& rows) {
    CStringArray values;
    const Found found =
        Query(db,
              L"SELECT Speed_Code, Max_Radius, Min_Radius, Super_Grade, Area_Code FROM Road_Super "
              L"WHERE Speed_Code = ?",
              {Int(speedCode)}, values);
    if (found == Found::kFailed) return found;
    rows.clear();
    for (INT_PTR i = 0; i + 4 < values.GetSize(); i += 5)
        rows.push_back({values[i], values[i + 1], values[i + 2], values[i + 3], values[i + 4]});
    return found;
}

Found ReadWidenRows(CAdoForDL& db, int grade, std::vector<_Widen_>& rows) {
    int from = 1, to = 3;
    if (RoadPub::IsCityRamp(grade)) {
        from = 4;
        to = 6;
    } else if (RoadPub::IsRoadRamp(grade)) {
        from = 4;
        to = 5;
    }
    CStringArray values;
    const Found found = Query(
        db,
        IsCityKind(grade) ? L"SELECT Widen_Type, Max_Radius, Min_Radius, Widen_Value FROM City_Widen WHERE "
                            L"Widen_Type >= ? AND Widen_Type <= ?"
                          : L"SELECT Widen_Type, Max_Radius, Min_Radius, Widen_Value FROM Road_Widen WHERE "
                            L"Widen_Type >= ? AND Widen_Type <= ?",
        {Int(from), Int(to)}, values);
    if (found == Found::kFailed) return found;
    rows.clear();
    for (INT_PTR i = 0; i + 3 < values.GetSize(); i += 4)
        rows.push_back({values[i], values[i + 1], values[i + 2], values[i + 3]});
    return found;
}

bool InsertSpeed(CAdoForDL& db, int grade, int speed) {
    // Grades of the same limits share a speed code, so the table does not
    // number its rows: a new speed takes the code after the highest.
    CStringArray highest;
    if (Query(db, L"SELECT MAX(Speed_Code) FROM Speed", {}, highest) == Found::kFailed) return false;
    const long long code = (highest.IsEmpty() ? 0 : ToInteger(highest[0])) + 1;
    return Execute(db, L"INSERT INTO Speed (Speed_Code, Road_Grade, Speed) VALUES (?, ?, ?)",
                   {Int(code), Int(grade), Int(speed)});
}

bool WriteMinRadii(CAdoForDL& db, int grade, int speedCode, bool exists, double limit, double normal,
                   double noSuper, double noSuperAbove2) {
    const bool high = RoadPub::IsHighRoad(grade);
    const wchar_t* third = RoadPub::IsCityRamp(grade) ? L"NA_Radius" : L"NSM_Radius_LessOrEqual2";
    CString sql;
    DbParams params = {Real(limit), Real(normal), Real(noSuper)};
    if (high) params.push_back(Real(noSuperAbove2));
    if (exists) {
        sql.Format(L"UPDATE Road_Min_Rad SET LM_Radius = ?, NM_Radius = ?, %s = ?%s WHERE Speed_Code = ?",
                   third, high ? L", NSM_Radius_GreaterThan2 = ?" : L"");
        params.push_back(Int(speedCode));
    } else {
        sql.Format(L"INSERT INTO Road_Min_Rad (LM_Radius, NM_Radius, %s%s, Speed_Code) VALUES (?, ?, ?%s, ?)",
                   third, high ? L", NSM_Radius_GreaterThan2" : L"", high ? L", ?" : L"");
        params.push_back(Int(speedCode));
    }
    return Execute(db, sql, params);
}

bool WriteCityMaxSuper(CAdoForDL& db, int speedCode, bool exists, double maxSuper) {
    if (exists)
        return Execute(db, L"UPDATE City_Max_Super SET Max_Super = ? WHERE Speed_Code = ?",
                       {Real(maxSuper), Int(speedCode)});
    return Execute(db, L"INSERT INTO City_Max_Super (Speed_Code, Max_Super) VALUES (?, ?)",
                   {Int(speedCode), Real(maxSuper)});
}

namespace {

DbParams SuperKey(int speedCode, const _Road_Super_& old) {
    return {Int(speedCode), Real(ToDouble(old.maxRadius)), Real(ToDouble(old.minRadius)),
            Real(ToDouble(old.superGrade)), Int(ToInteger(old.areaCode))};
}

DbParams WidenKey(const _Widen_& old) {
    return {Int(ToInteger(old.widenType)), Real(ToDouble(old.maxRadius)), Real(ToDouble(old.minRadius)),
            Real(ToDouble(old.widenValue))};
}

} // namespace

bool InsertSuperRow(CAdoForDL& db, int speedCode, double maxRadius, double minRadius, double superGrade,
                    int area) {
    return Execute(
        db,
        L"INSERT INTO Road_Super (Speed_Code, Max_Radius, Min_Radius, Super_Grade, Area_Code) VALUES "
        L"(?, ?, ?, ?, ?)",
        {Int(speedCode), Real(maxRadius), Real(minRadius), Real(superGrade), Int(area)});
}

bool UpdateSuperRow(CAdoForDL& db, int speedCode, const _Road_Super_& old, double maxRadius, double minRadius,
                    double superGrade, int area) {
    DbParams params = {Real(maxRadius), Real(minRadius), Real(superGrade), Int(area)};
    for (const DbParam& p : SuperKey(speedCode, old))
        params.push_back(p);
    return Execute(
        db,
        L"UPDATE Road_Super SET Max_Radius = ?, Min_Radius = ?, Super_Grade = ?, Area_Code = ? WHERE "
        L"Speed_Code = ? AND Max_Radius = ? AND Min_Radius = ? AND Super_Grade = ? AND Area_Code = ?",
        params);
}

bool DeleteSuperRow(CAdoForDL& db, int speedCode, const _Road_Super_& old) {
    return Execute(db,
                   L"DELETE FROM Road_Super WHERE Speed_Code = ? AND Max_Radius = ? AND Min_Radius = ? AND "
                   L"Super_Grade = ? AND Area_Code = ?",
                   SuperKey(speedCode, old));
}

bool InsertWidenRow(CAdoForDL& db, int grade, int widenType, double maxRadius, double minRadius,
                    double widenValue) {
    CString sql;
    sql.Format(L"INSERT INTO %s (Widen_Type, Max_Radius, Min_Radius, Widen_Value) VALUES (?, ?, ?, ?)",
               WidenTable(grade));
    return Execute(db, sql, {Int(widenType), Real(maxRadius), Real(minRadius), Real(widenValue)});
}

bool UpdateWidenRow(CAdoForDL& db, int grade, const _Widen_& old, int widenType, double maxRadius,
                    double minRadius, double widenValue) {
    CString sql;
    sql.Format(L"UPDATE %s SET Widen_Type = ?, Max_Radius = ?, Min_Radius = ?, Widen_Value = ? WHERE "
               L"Widen_Type = ? AND Max_Radius = ? AND Min_Radius = ? AND Widen_Value = ?",
               WidenTable(grade));
    DbParams params = {Int(widenType), Real(maxRadius), Real(minRadius), Real(widenValue)};
    for (const DbParam& p : WidenKey(old))
        params.push_back(p);
    return Execute(db, sql, params);
}

bool DeleteWidenRow(CAdoForDL& db, int grade, const _Widen_& old) {
    CString sql;
    sql.Format(
        L"DELETE FROM %s WHERE Widen_Type = ? AND Max_Radius = ? AND Min_Radius = ? AND Widen_Value = ?",
        WidenTable(grade));
    return Execute(db, sql, WidenKey(old));
}

bool DeleteSpeedRows(CAdoForDL& db, int grade, int speedCode, const wchar_t** failedTable) {
    const DbParams code = {Int(speedCode)};
    struct Table {
        const wchar_t* name;
        const wchar_t* sql;
    };
    const Table tables[] = {{L"City_Max_Super", L"DELETE FROM City_Max_Super WHERE Speed_Code = ?"},
                            {L"Road_Min_Rad", L"DELETE FROM Road_Min_Rad WHERE Speed_Code = ?"},
                            {L"Road_Super", L"DELETE FROM Road_Super WHERE Speed_Code = ?"},
                            {L"Speed", L"DELETE FROM Speed WHERE Speed_Code = ?"}};
    for (const Table& table : tables) {
        if (table.name == tables[0].name && !IsCityKind(grade)) continue;
        if (Execute(db, table.sql, code)) continue;
        if (failedTable) *failedTable = table.name;
        return false;
    }
    return true;
}

void SetStatementObserver(std::function<void(const wchar_t* sql)> observer) {
    Observer() = std::move(observer);
}

} // namespace CgJkRule
