// Board processing and corner editing: corner marks at every board corner,
// board lines trimmed to the junction and out of its traffic islands, the
// small edge boards at a kerb merged, and board corners deleted or
// stretched. Each step is one LISP function.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"

namespace junctionwork {

class CCrosswayEntitySet;

// The curves crossing the ±0.01 square round the point (the filter's); with
// `breakThere` each is broken at the point and the pieces' ids come back.
void SelectAtPoint(const resbuf* filter, const AcGePoint3d& point, AcDbObjectIdArray& ids, bool breakThere);
// The curves the fence through the points crosses; the number added.
int FenceSelect(const resbuf* filter, const AcGePoint3dArray& points, AcDbObjectIdArray& ids);
// A selection filter on the layers of the kind bits (null for none).
resbuf* KindFilter(int kinds);
// The automatic edge board merge at every crossing of the board lines.
void ProcessEdgeBoards(CCrosswayEntitySet& set);

int DisposalBoardFn();
// "dl_roaddisposalboard": corner marks at the crossings of the selected
// board lines (of a road's boards, any junction or none); no value, an
// error status when nothing is selected.
int RoadDisposalBoardFn();
int TrimBoardFn();
int TrimIslandBoardFn();
int AutoCropSideBoardFn();
int CropSideBoardFn();
int DeleteCornerPointFn();
int StretchCornerPointFn();

} // namespace junctionwork

#pragma GCC visibility pop
