// The frame definition builder: a sheet a wizard produced becomes a user
// border of its size (its drawing, its slide and its entry in the border
// list, the size's border in use), with the page-information box whose
// texts the border pages; and the explode operations it and the border
// palette's function use.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

struct BORDER_ITEM;

namespace setupdesk {

struct TkSheetRecord;

// Draws the sheet's frame at the origin at scale 1, saves it as the border
// drawing, makes its slide, takes it out of the drawing again, registers
// the border and makes it the size's border in use; the view is as before.
// The sheet index (the second character of the record's name), or -1 for a
// bad sheet name or frame name, or when any step fails: then nothing the
// call drew stays, no slide is made and nothing is registered.
int MakeFrameDefinition(const TkSheetRecord& record, const wchar_t* name);

// The page box at the drawing area's upper-right corner (two-part title
// blocks: only the text points, right of the area): page count, page number
// and stake range. Its lines' ids are appended to `ids`. 1 when done, 0
// when a line could not be added (then the lines it drew are erased).
int DrawPageInfoBox(const AcGePoint3d& lowerLeft, const AcGePoint3d& upperRight, int titleBlockType,
                    AcDbObjectIdArray& ids, AcGePoint3d& pageCountAt, AcGePoint3d& pageNumberAt,
                    AcGePoint3d& stakeRangeAt);

// A two-vertex polyline of constant width on the current layer, in the
// current space.
Acad::ErrorStatus CreateWidthLine(const AcGePoint3d& start, const AcGePoint3d& end, double width,
                                  AcDbObjectId& id);

// The item's position (by name, case ignored) in the border list of the
// size; -1 when it is not there.
int FindBorderItemIndex(const BORDER_ITEM* item, int borderType);

// Block references (or polylines) among the ids are replaced by their parts,
// added to the current space: in `ids` itself, the exploded entities erased;
// or appended to `parts`, the exploded entities erased only when asked.
bool ExplodeBlockRefs(AcDbObjectIdArray& ids);
bool ExplodePolylines(AcDbObjectIdArray& ids);
bool ExplodeBlockRefsTo(const AcDbObjectIdArray& ids, AcDbObjectIdArray& parts, bool eraseExploded);
bool ExplodePolylinesTo(const AcDbObjectIdArray& ids, AcDbObjectIdArray& parts, bool eraseExploded);

} // namespace setupdesk

#pragma GCC visibility pop
