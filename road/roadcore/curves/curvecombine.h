// Curves drawn piece by piece (arcs and spirals meeting end to end and
// tangentially) combined into one curve at one intersection point, and a
// curve taken apart into one-piece curves.
//
// Combinations take 2 to 5 pieces, at most 2 arcs and 3 spirals, and give
// (in travel order): S S 2, A S or S A 1, S A S 1 (12 turning back), S A A S
// 3, A A 4, S A S A S 13 (14 turning back); any other arrangement, a reverse
// bend or a turn back the kind does not allow is refused ("合并类型无法识别!").
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

template <class TYPE, class ARG_TYPE> class CArray;

namespace HhQx {

class CQxData;

// One selected piece in travel order.
struct CombineQx {
    AcDbObjectId id;
    AcGePoint3d spt; // start in travel order
    AcGePoint3d ept; // end in travel order
    int nType = 2;   // 1 arc, 2 spiral (any other entity)
};
using CombineArray = CArray<CombineQx, const CombineQx&>;

// Whether the selection may be combined (the reason shown when not).
bool IfCombineable(const AcDbObjectIdArray& ids);
// The pieces are connected in the given order, tangent, and their entry and
// exit directions meet.
bool IsGeometryAble(const AcDbObjectIdArray& ids);
// The pieces in the given order (either direction), each oriented by its
// contact with the next (the last by the previous); false when two do not
// touch. One id gives an empty list.
bool SortQxArr(const AcDbObjectIdArray& ids, CombineArray& pieces);
// Whether b continues a tangentially (either sense within 0.1). A polyline
// end vertex repeating its neighbour is passed over; the drawing is not
// changed.
bool IsTangency(const CombineQx& a, const CombineQx& b);
// The combined curve (IP, traverse, elements, kind); a road with stakes
// keeps its stake order. On success the pieces' repeated polyline end
// vertices are removed.
bool CombineCurve(const AcDbObjectIdArray& ids, CQxData& curve);
// The elements of the pieces, numbered 1 .. n−1 and −2 (−1 alone), spiral
// radii continuing those of the element before.
bool GetQxInfoData(const CombineArray& pieces, CQxData& curve);
// Every element becomes a curve of its own: the curve data removed from its
// piece, a spiral tagged again under a new number (kind 10), an arc left
// bare. Nothing changes when an element's piece, tangents or IP fail.
bool TakeApartQx(const CQxData& curve);

} // namespace HhQx

#pragma GCC visibility pop
