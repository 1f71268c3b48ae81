// The road library's LISP functions: the table the module defines in every
// drawing, the handlers with logic of their own, and the elevation point
// routines.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/elevpointrules.h"

#include "db/adsdef.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class CStringArray;

namespace modulekit {
class LispTable;
}

namespace roadlisp {

// The 69 functions; codes are row positions (append only).
extern const modulekit::LispTable kTable;

// Handlers with their own logic.
int ArxLoad();
int ArxUnload();
int MakePattern();
int TrimZeros();
int RealSort();
int PointName();
int DrawSheet();
int DistanceSort();
int CheckAttribute();
// "dl_getmainstake", "dl_getmainroad": the project's main road, or nil.
int GetMainStake();
int GetMainRoad();
// "dl_delzhdim": erases the stake labels of the road whose stake code is
// the text argument; without one nothing. Nil.
int DelStakeLabels();
// "dl_definestake" (1: a junction ridge line), "dl_undefinestake" (an
// integer as for the definition, or the full application name of a road's
// definition, removed without asking), "dl_setmainstake",
// "dl_clearstakecode". Nil.
int DefineStake();
int UnDefineStake();
int SetMainStake();
int ClearStakeCode();
// "dl_dimstake": 0 the settings dialog; 1, 2, 3 automatic, typed and
// picked stake labels of a road centre line, 11, 22, 33 of a junction
// ridge line. Nil.
int DimStake();
int SetCurveElevation();
int SetElevations();  // p_bgdy
int PointElevation(); // p_ptbg
// "getptbg_triangle" (number, point): the elevation there, or nil;
// "dl_inittriangle" (kind, layer): the new terrain's number;
// "dl_destory_triangle" (number): removes it. The terrains of DL's list.
int TinElevation();
int InitTin();
int DestroyTin();
// The stake model of "dl_init_zh_get_pde", one a drawing, used by
// "dl_zh_get_pde"; dropped when the drawing closes and when the module goes.
int InitZhGetPde();
int ZhGetPde();
void DropSharedStakeModel();  // the current drawing's
void DropSharedStakeModels(); // every drawing's

// The path "dl_arxload" loads: ".arx" appended when missing; a bare name is
// looked for in the installation's "Sup" folder.
CString ModulePath(const wchar_t* name);
// "kv_trim0": trailing zeros off a number text (then the point, with a
// non-zero flag; else one zero stays after the point).
CString TrimZeroText(CString text, int flag);
// "dl_trimright0": trailing zeros, then points, off a text holding a point.
CString TrimRightZeros(CString text);
// The lines of a built-in hatch pattern (family "dzta" 0 to 7, "zbta" 0 to
// 21), up to but without the closing "0" line; false outside the tables.
bool PatternLines(const wchar_t* family, int number, CStringArray& lines);

} // namespace roadlisp

#pragma GCC visibility pop
