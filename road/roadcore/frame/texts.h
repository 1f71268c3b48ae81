// Texts at the drawing's defaults, text measurement, text and dimension
// styles, an entity pick with keywords, the current-layout selection filter
// item, and LISP text queued on the command line.
//
// Text height in drawing units is scale x height / 1000 (the drawing's
// "ENV_SCALE", 1000 without one, and "ENV_TEXTSIZE").
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbDatabase;
class AcDbText;
class CStringArray;

namespace DL {

// Top, middle and bottom rows of left, centre and right; any other value
// gives centre and bottom.
enum Justify {
    kTopLeft = 0,
    kTopCenter,
    kTopRight,
    kMidLeft,
    kMidCenter,
    kMidRight,
    kBottomLeft,
    kBottomCenter,
    kBottomRight
};

// The host's horizontal (0 left, 1 centre, 2 right) and vertical (1 bottom,
// 2 middle, 3 top) text modes of a justification.
void JustifyModes(int justify, int& horizontal, int& vertical);

// A single-line text, not yet in the drawing (the caller adds and closes it).
// A null style takes GetTextStyleID.
AcDbText* CreateText(const wchar_t* text, const AcGePoint3d& point, double height, Justify justify,
                     double rotation, const wchar_t* layer = nullptr,
                     AcDbObjectId style = AcDbObjectId::kNull);
// A text in the current space; the null id when it could not be added.
// Values are written with "%f"; 3D points are taken in the XY plane; the
// short forms use the drawing's text height (3.0 without one), rotation 0.
AcDbObjectId Text(const wchar_t* text, AcGePoint2d point, double height, Justify justify, double rotation,
                  const wchar_t* layer = nullptr, AcDbObjectId style = AcDbObjectId::kNull);
AcDbObjectId Text(double value, AcGePoint2d point, double height, Justify justify, double rotation,
                  const wchar_t* layer = nullptr, AcDbObjectId style = AcDbObjectId::kNull);
AcDbObjectId Text(const wchar_t* text, AcGePoint2d point, Justify justify);
AcDbObjectId Text(double value, AcGePoint2d point, Justify justify);
AcDbObjectId Text(const wchar_t* text, const AcGePoint3d& point, double height, Justify justify,
                  double rotation, const wchar_t* layer = nullptr, AcDbObjectId style = AcDbObjectId::kNull);
AcDbObjectId Text(double value, const AcGePoint3d& point, double height, Justify justify, double rotation,
                  const wchar_t* layer = nullptr, AcDbObjectId style = AcDbObjectId::kNull);
AcDbObjectId Text(const wchar_t* text, const AcGePoint3d& point, Justify justify);
AcDbObjectId Text(double value, const AcGePoint3d& point, Justify justify);

// The text's width at that height (width factor and style optional); false
// when the host cannot measure it. Texts of any length.
bool GetTextWidth(const wchar_t* text, double height, double& width, const double* widthFactor = nullptr,
                  const wchar_t* style = nullptr);
// How wide a line of text stands on a sheet as the CAD fonts draw it: a
// CJK (wide) character as wide as the text is high, any other character two
// thirds of the height, times the width factor; control codes ("%%d")
// count as the characters they show. The host's measure (GetTextWidth)
// gives the other characters half the height, less than the sheets' fonts
// take: layouts that keep texts apart measure with this one.
double SheetTextWidth(const wchar_t* text, double height, double widthFactor = 1.0);
// Appends the non-erased styles' names; 1, or 0 when the table cannot be
// opened. A null database is the working one.
int GetAllTextStyle(CStringArray& names, AcDbDatabase* db = nullptr);
// The style named by DIMSTYLE; null when missing.
AcDbObjectId GetCurDimStyleID();
// The style of that name, made at the drawing's scale and text height (2.5
// without one) when missing.
AcDbObjectId GetDimStyleID(CString name);

// Picks an entity with keywords: 0 nothing usable (the pick found nothing
// that passes the filter), 1 a keyword (in `keywords`), 2 an entity, 3 the
// pick hit nothing, 4 cancelled.
int mentsel(CString prompt, CString& keywords, const resbuf* filter, ads_name entity, ads_point point);
int mentsel(CString prompt, CString& keywords, const resbuf* filter, AcDbObjectId& entity,
            AcGePoint3d& point);

// (410 . current layout name), the caller's; null when not to be had.
resbuf* MakeTrailCurSpace();
// True while a command runs (CMDACTIVE); prints a hint when asked.
bool UnCompleteCMDExist(bool print);
// Queues the expression (three Escapes first while a command runs).
void RunLspCmd(CString expression);
// Tells setupdesk, when loaded, that the list of roads changed.
void SendStakeCodesChangedMsg();

} // namespace DL

#pragma GCC visibility pop
