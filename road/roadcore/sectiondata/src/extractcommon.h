// What the extraction's sources share: selections by area and marks read
// from a curve's extended data.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/transectionextract.h"

#include "modulekit/rbchain.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

class AcDbObject;
struct resbuf;

namespace extraction {

// The ids of the entities an area selection (mode "WP", "CP", "F" through
// the points) gives under the filter; none when nothing is selected.
AcDbObjectIdArray SelectIds(const wchar_t* mode, const AcGePoint3dArray& points, const resbuf* filter);
// The first integer (1070) of the application's extended data, with its
// first real (1040) and first string (1000) when asked; false without one.
bool ReadMark(const AcDbObject* object, const wchar_t* app, int& value, double* real, CString* text);
bool IsLineCurve(const AcDbCurve* curve);
bool IsArcCurve(const AcDbCurve* curve);

} // namespace extraction

#pragma GCC visibility pop
