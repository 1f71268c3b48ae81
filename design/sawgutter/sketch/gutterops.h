// Operations several gutter commands share: the distance from the centre
// line at a stake, the order and overlap of segment records, finding a point
// symbol by its X, the sketch X of a picked gully or watershed, the prompts
// for connecting the neighbours of a point, the drawing's text styles and a
// block reference copied from another drawing.
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/sketch/sketchmap.h"

#include "db/dbid.h"
#include "base/hostconst.h"
#include "ge/point3d.h"
#include "mfc/collections.h"

#include <vector>

class AcDbDatabase;

namespace sawgutter {

// The distance from the centre line at the stake: an entry at the stake
// (within the stake tolerance) gives its distance (of two there, the first
// unless it is below kSameSegmentValue, then the second; of three or more, 0);
// otherwise the interpolation between the neighbours round it (the last such
// pair of the list); 0 for an empty list or no such pair.
double AxisDistanceAt(double stake, const std::vector<ZDM::StakeAndDist>& list);

// A lies wholly before B, by more than the stake tolerance.
bool SegmentBefore(const CZZCSegData& a, const CZZCSegData& b);
// The ranges overlap by more than the stake tolerance (touching is none).
bool SegmentsOverlap(const CZZCSegData& a, const CZZCSegData& b);
// Stable, by SegmentBefore.
void SortSegments(SegDataArray& segments);
// Stable, by X.
void SortPointsByX(AcGePoint3dArray& points);
// The first point symbol of the record (a circle's centre, a block's
// insertion point) within kSameSegmentValue of X.
bool FindPointSymbolNearX(const CZZCSegData& segment, double x, AcDbObjectId& id);
bool FindPointInSegments(double x, const SegDataArray& segments, AcDbObjectId& id);

// The sketch's ruler a command works on when it is given no sketch: set by
// the shell (the current document's sketch id).
using DocumentSketchSource = AcDbObjectId (*)();
void SetDocumentSketchSource(DocumentSketchSource source);
// The sketch X of a picked entity: a circle's centre, a block's insertion
// point (a plan gully: the X of its stake on the sketch, when the sketch has
// a point symbol there), a polyline's start less 2; false for others.
bool PickedPointX(AcDbObjectId id, double& x, CZZCSketchMap* sketch = nullptr);

// Asks how the neighbours of a point are joined. Keyword form: "C" or
// Enter gives -1, "B" keeps the mode; number form: 1, 2 or 3, Enter gives 1.
// False when the user cancels.
bool AskConnectMode(int& mode, bool keywords);
// The names of the drawing's text styles (null: the working drawing);
// false when the table does not open.
bool ListTextStyles(CStringArray& names, AcDbDatabase* db = nullptr);
// Copies the block from the side drawing into the working drawing and places
// a reference of it in model space; the host's status, eOk on success.
Acad::ErrorStatus InsertBlockFromDrawing(AcDbDatabase* side, const wchar_t* name, const AcGePoint3d& at,
                                         double scale, double rotation, AcDbObjectId& id);

} // namespace sawgutter

#pragma GCC visibility pop
