// Simple title frames drawn by drafting's frame drawer at the drawing scale:
// the last used sheet ("pretkcs.txt" of the project), a sheet size's row of
// "tkset.cfg" (user settings folder, else the system one), the usable area of
// a drawn frame and the corner table with page number, page count and a
// text. Also the layouts of the working drawing.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class CStringArray;

namespace DlTitleframes {

// A3, 420 x 297, orientation 0 (landscape), unless the project's
// "pretkcs.txt" names another in a first row of six items.
void GetDefaultTitleframes(CString& name, int& width, int& height, int* orientation = nullptr);
// The sheet's row (the last one whose first item matches, case ignored),
// without parentheses and quotes; empty when none (a missing file prints a
// message and sets the LISP result to nil).
CString GetTitleframesSetting(const wchar_t* sheet);
// The drawer's frame data list (the caller's): outer and inner lower-left
// corners, inner width and height, title-block sizes a and b. The first form
// draws at the drawing's scale.
resbuf* DrawTitleframes(AcGePoint2d origin, double width, double height, int orientation, int kind,
                        bool flag);
resbuf* DrawTitleframes(AcGePoint2d origin, double width, double height, int orientation, int kind, int scale,
                        bool flag);
// The usable area of a drawn frame (the title-block band of the kind taken
// off: 0 and 1 bottom b, 2 top b, 3 right max(a, b)).
void GetTitleframesCenterPt(const resbuf* frame, int kind, AcGePoint3d& centre, AcGePoint3d& upperRight,
                            AcGePoint3d& lowerLeft);
// The whole inner frame and the band sizes.
void GetTitleframesCenterPt(const resbuf* frame, int kind, double& a, double& b, AcGePoint3d& centre,
                            AcGePoint3d& upperRight, AcGePoint3d& lowerLeft);
// The corner table hanging left and down from the corner: two rows, the
// page number and count above, the text below; sizes at the drawing scale.
void Draw_Jb(const AcGePoint3d& corner, int pageCount, int pageNumber, const wchar_t* text);
// A two-vertex polyline of constant width in the current space.
void CreatePline(const AcGePoint3d& from, const AcGePoint3d& to, double width);

} // namespace DlTitleframes

namespace DL {

// The paper layouts' names in dictionary order ("Model" left out).
bool GetLayoutNames(CStringArray& names);
bool SetCurLayout(AcDbObjectId layout);

} // namespace DL

#pragma GCC visibility pop
