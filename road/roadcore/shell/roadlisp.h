// The road library's LISP functions: the table the module defines in every
// drawing, the handlers with logic of their own, and the elevation point
// routines.
#pragma once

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

// Elevation points: point entities tagged "ZRBG" (natural), "SJBG" (design)
// or "YHBG" (other), the elevation under group 1040.
namespace elevpoints {

// The elevation at (x, y) of the plane through three points; nearly
// collinear points give z1 when the others agree within 0.001, else the
// mean.
double PlaneElevation(const AcGePoint3d& at, const AcGePoint3d& p1, const AcGePoint3d& p2,
                      const AcGePoint3d& p3);
// The values of two points weighted by the foot of the perpendicular from
// `at` on P1P2; P1's values when both distances vanish.
void TwoPointValues(const AcGePoint3d& at, const AcGePoint3d& p1, const AcGePoint3d& p2, double s1, double s2,
                    double& natural, double& design);
// True when the location lies in the triangle or on its border (areas
// within 0.001).
bool IsPointInTriangle(const AcGePoint3d& at, const AcGePoint3d& a, const AcGePoint3d& b,
                       const AcGePoint3d& c);
// The absolute area of the polygon through the list's points; 0 below three.
double ChainArea(const resbuf* points);
// The first real (1040) of the application's extended data, else -5001.0.
double GetXDataReal(const ads_name entity, const wchar_t* app);
bool HasXDataApp(const ads_name entity, const wchar_t* app);

} // namespace elevpoints
