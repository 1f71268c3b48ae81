// The user-defined retaining walls of the wall size database: named
// outlines, each a list of steps around the closed outline (height and width
// increments in mm), kept in the table "CustomSize" with the columns "名称"
// and 高度k, 宽度k for k = 1 to the largest step count. What the wall manager
// reads, checks and writes, and the text viewer the file openers show files
// in.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/hdmboards.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

class CAdoForDL;

namespace sectionwork::walldesign {

// One user-defined wall. Of each step the distance holds its height and the
// height its width (mm), as the outline sketch takes them.
struct CustomWall {
    CString name;
    HDM::CDistHighArray rows;
};
// The walls in the manager's order: ordinal order of their names.
using CustomWalls = std::vector<CustomWall>;

// The steps of a closed polyline's segments (DL::GetPlineChildArr, which
// leaves out the side back to the first vertex; that side is added), drawing
// units taken as metres: height (end y − start y) × 1000, width (end x −
// start x) × 1000.
void CustomRowsFromSegments(const CArray<_CPLineChild, _CPLineChild&>& segments, HDM::CDistHighArray& rows);

// Whether the outline of the steps, started at (0, 0) with each step going
// (x + width, y − height) and closed back to the start, crosses or runs back
// over itself. Steps without extent are no sides.
bool CustomOutlineCrosses(const HDM::CDistHighArray& rows);

// The walls of "CustomSize" of the database at the path, in name order (a
// pair of columns both within 0.001 of 0 is no step); false when the
// database cannot be opened or the table read, `walls` then empty.
bool ReadCustomWalls(const CString& path, CustomWalls& walls);

// Puts a wall among the walls at the place of its name.
void AddCustomWall(CustomWalls& walls, const CString& name, const HDM::CDistHighArray& rows);

// The wall bearing the name, compared without regard to case, other than
// the one at `except`; -1 when none does.
int FindCustomWall(const CustomWalls& walls, const CString& name, int except = -1);

// The name of a new wall: "自定义挡墙" and the first number from the count of
// walls plus 1 on that no wall bears.
CString NextCustomWallName(const CustomWalls& walls);

// What keeps the walls from being saved: the wall concerned (-1 when all
// can be saved) and the message, a balloon tip over the name list when
// `tip`, else a message box.
struct CustomWallFault {
    int index = -1;
    CString message;
    bool tip = false;
};
// Checks the walls in list order (the names in `order`, an index into
// `walls` each): a name borne again by a later wall ("挡墙名称重复:"), a wall
// of no steps, of one step or with a crossing outline.
CustomWallFault CheckCustomWalls(const CustomWalls& walls, const std::vector<int>& order);

// Rebuilds "CustomSize" from the walls in one transaction: the table
// dropped, made anew with the columns for the largest step count, one row a
// wall, names and values bound as parameters. False on any failing
// statement, the table then as it was.
bool WriteCustomWalls(CAdoForDL& db, const CustomWalls& walls);

} // namespace sectionwork::walldesign

// Shows the file in the text viewer, the path as one argument, without
// waiting: 0 when the viewer started, -1 when it did not.
int OpenInNotepad(const CString& path);

#pragma GCC visibility pop
