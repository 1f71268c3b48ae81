// The host's pickers (colour, linetype, lineweight) and the UCS, for a
// console host: the pickers take their answer from the interaction script
// (consumer "dialog"), as the platform's other dialogs do:
//   color N            an index colour 1..255 (0 ByBlock, 256 ByLayer when
//                      meta colours are allowed)
//   linetype NAME      a linetype of the current drawing
//   lineweight N       a lineweight in hundredths of a millimetre (-1 ByLayer,
//                      -2 ByBlock, -3 default)
//   cancel             closes the picker
// The answer is recorded ("[picker] color 3"). An answer the picker cannot
// take (a colour out of range, an unknown linetype) is refused like cancel.
#pragma once

#include "db/dbid.h"

class AcGeMatrix3d;

bool acedSetColorDialog(int& nColor, bool bAllowMetaColor, int nCurLineColor);
bool acedLinetypeDialog(AcDbObjectId ltId, bool includeByBlockByLayer, wchar_t*& sLtName,
                        AcDbObjectId& newLtId);
bool acedLineWeightDialog(AcDb::LineWeight curLw, bool includeByBlockByLayer, AcDb::LineWeight& newLw);

// The current UCS of the drawing as its UCS-to-world matrix. A matrix
// that is not an orthonormal right-handed system is refused
// (eInvalidInput).
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);

// Shows the command prompt again (after a modeless dialog printed).
int acedPostCommandPrompt();
