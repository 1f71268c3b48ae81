// The superelevation and widening rules of the design standards database
// (criterion.mdb): the seven tables Speed, City_Max_Super, Road_Max_Super,
// Road_Min_Rad, Road_Super, City_Widen and Road_Widen, the codes that key
// them, the lookups every reader applies and the writes of the rule editor.
//
// Every value goes into a statement as a bound parameter of its own type
// (codes as integers, radii and slopes as reals); table and column names are
// fixed. Real numbers are read back at full precision, so a row identified
// by all its values is found again by the values read.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <functional>
#include <vector>

class CAdoForDL;
class CStringArray;

// A Road_Super row as loaded, in column order: Speed_Code, Max_Radius,
// Min_Radius, Super_Grade, Area_Code.
struct _Road_Super_ {
    CString speedCode, maxRadius, minRadius, superGrade, areaCode;
};

// A City_Widen or Road_Widen row as loaded: Widen_Type, Max_Radius,
// Min_Radius, Widen_Value.
struct _Widen_ {
    CString widenType, maxRadius, minRadius, widenValue;
};

namespace CgJkRule {

// What a lookup gave: a failed query is told apart from an empty answer.
enum class Found { kFailed = -1, kNone = 0, kFound = 1 };

// Area codes: 0 "一般地区", 1 "积雪冰冻地区".
CString AreaText(int code);
int AreaCode(const wchar_t* text);

// Widening codes of a road kind. `index` 0 to 2 is the vehicle type (city
// kinds) or widening class (highway kinds); the interchange ramp of the
// kind adds 3.
int WidenCode(int grade, int index);
CString WidenTypeText(int grade, int code);
int WidenTypeCode(int grade, const wchar_t* text);
// "City_Widen" for city kinds, "Road_Widen" for the others.
const wchar_t* WidenTable(int grade);
bool IsCityKind(int grade);

// Lookups; `out` values are left as they were unless kFound.
Found ReadSpeeds(CAdoForDL& db, int grade, std::vector<int>& speeds);
Found FindSpeedCode(CAdoForDL& db, int grade, int speed, int& speedCode);
// All ten columns of the speed code's Road_Min_Rad record; kNone when there
// is none or the record has another number of columns.
Found ReadMinRadRecord(CAdoForDL& db, int speedCode, CStringArray& values);

struct MinRadii {
    double limit = 0;   // LM_Radius
    double normal = 0;  // NM_Radius
    double noSuper = 0; // no-superelevation radius of the road kind and crown
};
// The no-superelevation radius is position 3, on city interchange ramps
// position 6, on highways and highway interchange ramps position 4 when the
// crown slope is above 2 %.
Found ReadMinRadii(CAdoForDL& db, int grade, int speedCode, bool crownAbove2, MinRadii& radii);
// City kinds: City_Max_Super of the speed code; highway kinds:
// Road_Max_Super of the grade and area.
Found ReadMaxSuper(CAdoForDL& db, int grade, int speedCode, int area, double& maxSuper);
// Area_Code and Max_Super of every Road_Max_Super row of the grade.
Found ReadRoadMaxSuperRows(CAdoForDL& db, int grade, CStringArray& values);
// The superelevation (percent) of a curve of radius R on a road whose
// carriageway has the crown slope `crownPercent` (the least superelevation;
// above 2 % on a highway it also takes the radius without superelevation of
// such crowns): kNone at or above that radius; at or below the limit
// minimum radius of the area (in snowy and icy areas a highway's Snow_Rad,
// where it has one) the maximum of the grade and area; in between the
// Road_Super range Min_Radius <= R < Max_Radius (area 0 for city kinds),
// raised to the crown slope, and between a highway's two radii without
// superelevation, where the rows of the lesser crown end, the crown slope.
// No row where one is needed is kNone too, `percent` left as it was: the
// caller, which knows the radii, says what is missing. The maximum of the
// grade and area bounds the result unless the crown itself is steeper.
Found CurveSuperelevation(CAdoForDL& db, int grade, int speedCode, int area, double crownPercent,
                          double radius, double& percent);
// The widening table's value of radius R for a widening code: City_Widen
// holds Min_Radius < R <= Max_Radius (CJJ 37-2012's columns 200<R≤250, ...),
// Road_Widen Min_Radius <= R < Max_Radius and R = Max_Radius in a code's
// first row (JTG D20-2006 表7.6.1's columns 250～200, <200～150, ... each hold
// their smaller radius, the first also 250 m).
Found ReadWidenValue(CAdoForDL& db, int grade, int widenCode, double radius, double& value);
// The widening (m) of a curve of radius R on a road of `lanes` lanes (both
// directions together), for a widening code: city kinds take City_Widen's
// widening of one lane (CJJ 37-2012, 圆曲线每条车道的加宽值) times the lanes;
// highway kinds take Road_Widen's widening of a two-lane road as it stands
// on a two-lane road, and JTG D20-2006 7.6.1's rule on other roads: a
// one-lane road half of it, a road of more lanes each lane's half of it
// times its lanes. kNone without a row or without a lane.
Found CurveWidening(CAdoForDL& db, int grade, int widenCode, double radius, int lanes, double& width);
// The steepest superelevation run-off of a speed code for a rotation axis
// (0 the centre line, 1 the inner carriageway edge, 2 the median edge), as
// X of the rate 1/X (Road_Super_Rate: the centre line's or an edge's).
Found ReadMaxRunoffRate(CAdoForDL& db, int speedCode, int axis, double& rateX);
// The editor's rows: Road_Super of a speed code, and the widening rows of
// the road kind (codes 1 to 3, 4 to 6 or 4 to 5).
Found ReadSuperRows(CAdoForDL& db, int speedCode, std::vector<_Road_Super_>& rows);
Found ReadWidenRows(CAdoForDL& db, int grade, std::vector<_Widen_>& rows);

// Writes of the rule editor; true when the statement ran.
bool InsertSpeed(CAdoForDL& db, int grade, int speed);
// LM_Radius, NM_Radius and the no-superelevation radius of the road kind
// (NA_Radius on city interchange ramps; on highways also
// NSM_Radius_GreaterThan2), updated or inserted with the speed code.
bool WriteMinRadii(CAdoForDL& db, int grade, int speedCode, bool exists, double limit, double normal,
                   double noSuper, double noSuperAbove2);
bool WriteCityMaxSuper(CAdoForDL& db, int speedCode, bool exists, double maxSuper);
bool InsertSuperRow(CAdoForDL& db, int speedCode, double maxRadius, double minRadius, double superGrade,
                    int area);
bool UpdateSuperRow(CAdoForDL& db, int speedCode, const _Road_Super_& old, double maxRadius, double minRadius,
                    double superGrade, int area);
bool DeleteSuperRow(CAdoForDL& db, int speedCode, const _Road_Super_& old);
bool InsertWidenRow(CAdoForDL& db, int grade, int widenType, double maxRadius, double minRadius,
                    double widenValue);
bool UpdateWidenRow(CAdoForDL& db, int grade, const _Widen_& old, int widenType, double maxRadius,
                    double minRadius, double widenValue);
bool DeleteWidenRow(CAdoForDL& db, int grade, const _Widen_& old);
// Removes City_Max_Super (city kinds), Road_Min_Rad, Road_Super and Speed
// rows of a speed code; false at the first statement that fails, whose
// table `failedTable` then names.
bool DeleteSpeedRows(CAdoForDL& db, int grade, int speedCode, const wchar_t** failedTable = nullptr);

// Sees every statement text as it goes to the database (for diagnostics);
// an empty function removes it.
void SetStatementObserver(std::function<void(const wchar_t* sql)> observer);

} // namespace CgJkRule

#pragma GCC visibility pop
