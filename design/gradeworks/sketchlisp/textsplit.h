// The profile module's two text splitters and the two plane-geometry helpers
// of the grade line design, shared by its dialogs, its profile drawing
// settings readers and its table and band code.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcGePoint3d;

// Appends the blank-separated parts of the text (trimmed; runs of blanks
// are one separator, a tab inside a part does not split it) and returns the
// number of elements the array then holds; 0, the array unchanged, for a
// text that is empty once trimmed.
int SplitStringBySpace(CString text, CStringArray& parts);
// Empties the array and appends the comma-separated items, each trimmed;
// empty items are skipped.
void SplitCommaList(CString text, CStringArray& items);

// The largest radius of an arc touching both legs v-a and v-b within their
// length: 0 when they point the same way, 999999 on a straight line
// through v.
double MaxFilletRadius(const AcGePoint3d& a, const AcGePoint3d& v, const AcGePoint3d& b);
// A point on the bisector of the angle a-v-b: the midpoint of the points at
// 100 from v towards a and towards b in plan.
void BisectorPoint(const AcGePoint3d& v, const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d* out);

#pragma GCC visibility pop
