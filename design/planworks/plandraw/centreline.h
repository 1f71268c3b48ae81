// The centre line a road is drawn from, made a clean chain of simple
// pieces: lines, arcs and lightweight polylines on the layer "AXIS", each
// carrying, when the road is staked, its stake range (group 1010 of the
// "DOZI_<stake code>" data). Polylines are exploded into their pieces
// (curve-element polylines and those that approximate a transition curve
// stay whole), duplicated pieces are dropped, and a staked piece is split
// at a stake.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/sptidept.h"

#include "db/dbid.h"
#include "mfc/collections.h"

using SptIdEptArray = CArray<SptIdEpt, SptIdEpt&>;

// The centre line the user picks: a staked piece brings every piece of its
// road on "AXIS" ("\n请选择没有转成平面道路的实体！" and a new pick when that road
// is drawn already; `staked` set); any other line, arc or polyline brings
// the further ones the user selects, duplicates and pieces already drawn as
// roads left out. 0 when a centre line was chosen, 2 when cancelled, 1
// otherwise (nothing picked, a polyline that does not explode).
int SelectCenterLineEntities(AcDbObjectIdArray& entities, bool& staked);
// Replaces each plain polyline of the list by its simple pieces (a staked
// one through the road library, which writes each piece's stake range).
// False with "\n 炸开PLINE失败！", "\n打开实体失败!" or "\n炸开实体失败!" when one
// cannot be exploded; the pieces replaced before stay.
bool ExplodeCenterPolylines(AcDbObjectIdArray& entities);
// A lightweight polyline of at least 30 vertices that approximates a
// transition curve: every run of three vertices turns the same way (none
// straight), and the radii through them fall all along or rise all along.
bool IsSpiralPolyline(AcDbObjectId entity);
// Drops every curve whose ends and midpoint lie on another curve of the list
// (road::kSamePoint): of two identical curves one stays, a short one on a
// longer one goes, a chord and an arc over the same ends both stay. False
// with "\n打开实体失败!" when a curve does not open.
bool RemoveDuplicateCurves(AcDbObjectIdArray& entities);
// Splits the staked piece `pieceIndex` of the chain at the overlap's end
// (`atEnd`) or start: the part at the piece's start takes the range from
// its start stake to the break stake, the other the rest; the new part is
// appended to `entities`. False for an index outside the chain or a piece
// that does not split.
bool BreakPieceAtStake(AcDbObjectId piece, double overlapStart, double overlapEnd, const double (&range)[2],
                       int pieceIndex, bool atEnd, SptIdEptArray& pieces, AcDbObjectIdArray& entities);

#pragma GCC visibility pop
