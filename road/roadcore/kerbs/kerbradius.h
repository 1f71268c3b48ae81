// The kerb radius settings of intersection corners: the project's file
// "lysbj.set" with its width table (路宽表: two road widths and a radius)
// and speed table (车速表: a right-turn design speed and a radius), the
// radius lookup in either table, and two small queries on a road's edges
// that the corner processing asks.
//
// Both tables keep their values as the text read from the file and compare
// them as numbers; after reading and before writing each table is sorted by
// its first key, ascending.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class Road;

namespace JckPub {

// One row of either table: width one, width two, radius (width table) or
// speed, empty, radius (speed table).
struct BData {
    CString m_key1;
    CString m_key2;
    CString m_radius;
};

using BDataArray = CArray<BData, BData&>;

// The file's name in the project folder, its template under the
// installation folder, and the error log beside it.
inline constexpr const wchar_t* kKerbSetFile = L"lysbj.set";
inline constexpr const wchar_t* kKerbSetTemplate = L"%s\\User\\lysbj.set";
inline constexpr const wchar_t* kKerbSetLog = L"\\vrbghlog.txt";
// The section headings.
inline constexpr const wchar_t* kWidthHeading = L"路宽表";
inline constexpr const wchar_t* kSpeedHeading = L"车速表";
// Two widths are a row's widths within this.
inline constexpr double kWidthMatchTol = 1e-6;
// A speed within this of a row's speed takes that row.
inline constexpr double kSpeedMatchTol = 0.0001;
// What GetFilletRadius always gives.
inline constexpr double kDefaultFilletRadius = 15.0;

// Empties both tables and reads the project's "lysbj.set" into them, first
// copying the installation's template there when the project has none.
// Without a project folder nothing is copied or read (the tables stay empty
// and every corner takes the default radius).
void LoadProjectSetFile(BDataArray& widths, BDataArray& speeds);
// Reads the file into the tables. False, both tables as they were, when the
// file cannot be read or holds nothing but comments. Invalid rows are
// skipped, written to the project's error log and reported in one message;
// the result is then still true.
bool ReadSetFile(CString path, BDataArray& widths, BDataArray& speeds);
// Sorts both tables and writes them with their headings and comment lines
// (through a temporary file). False, nothing written, when both are empty
// or the file cannot be written.
bool WriteSetFile(CString path, BDataArray& widths, BDataArray& speeds);
// The radius for a corner. By width: the first row whose widths are (a, b)
// or (b, a). By speed: the row of the speed a × b, a speed between two rows
// taking the larger one, below the first the first, above the last the
// last; a table of one row serves every speed. False, the radius untouched,
// when nothing applies.
bool QueryValueOfR(double a, double b, const BDataArray& table, bool bySpeed, double& radius);
// The first "ROAD" edge of each side (the index into the road's left and
// right lists, −1 for none): 3 both found, 1 the left only, 2 the right
// only, 0 neither.
int GetLastRoadIndex(const Road& road, int& left, int& right);
// A road of one "ROAD" edge on each side and nothing else.
bool IsSimpleRoad(const Road& road);
// Sets the radius to kDefaultFilletRadius; false whatever the entities.
bool GetFilletRadius(const AcDbObjectId& first, const AcDbObjectId& second, double& radius);

} // namespace JckPub

#pragma GCC visibility pop
