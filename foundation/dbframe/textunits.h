// How wide a string is drawn in a text style of the drawing, and distances
// and angles written in the drawing's own units.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "mfc/cstring.h"

class AcDbDatabase;
class AcDbObjectId;

namespace Tarvel {

// The width of the text at the height in the style record; a width factor
// above 0 replaces the style's own. 0 with the width written, else the
// status of opening the record (the width unwritten).
Acad::ErrorStatus getTextWidth(const wchar_t* text, double height, double& width, const AcDbObjectId& styleId,
                               double widthFactor);
// The same in the working drawing's style of that name (null: its current
// text style); the status of the lookup when the name is not there.
Acad::ErrorStatus getTextWidthByStyleName(const wchar_t* text, double height, double& width,
                                          const wchar_t* styleName, double widthFactor);

// The distance in the drawing's LUNITS and LUPREC, the angle (radians) in
// its AUNITS and AUPREC, as the installed editor services write them (null:
// the working drawing).
CString distanceToString(double distance, AcDbDatabase* db = nullptr);
CString angleToString(double angle, AcDbDatabase* db = nullptr);

} // namespace Tarvel

#pragma GCC visibility pop
