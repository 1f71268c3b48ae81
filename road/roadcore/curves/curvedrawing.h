// A horizontal curve in the drawing: one entity per element (a line, an arc,
// a lightweight polyline for a spiral), tied together by extended data under
// one application per curve, "KVVRHHQX-" and the curve's number. Every piece
// carries its element number (1070 [0]: 1, 2, ... the last −2; −1 on the one
// piece of a one-piece curve); the first piece also the curve kind, the IP
// kind, for kinds 6 to 9 the turn side (1070 [1] to [3]) and the traverse
// points (1011); a spiral its radii (1041 [0], [1]) and parameter (1040).
// The road's stake ranges are kept under "DOZI_" and the stake code: 1010
// (start, end, 0), 1000 the road name, 1070 the direction flag.
//
// HhQx::CQxData::Draw, WriteExtendData, WriteStakeData and GetQxData
// (curvedata.h) work on them; here the numbering.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/stakemodel.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

namespace HhQx {

inline constexpr const wchar_t* kCurveAppPrefix = L"KVVRHHQX-";
inline constexpr const wchar_t* kCurveAppPattern = L"KVVRHHQX-*";

// The next free curve number: one more than the largest number of an arc or
// polyline carrying curve data (1 in a drawing without curves).
int GetMaxData();
// "KVVRHHQX-" followed by that number.
void GetMaxData(CString& name);

class CQxData;

// The numbers of curves tagged one after another (a road laid out curve by
// curve): the next free number found once, then counted on, so that each
// curve takes the number GetMaxData would give it at its turn without a
// selection of the drawing's curves each.
class CurveNumbers {
public:
    CurveNumbers(); // GetMaxData
    // The curve's extended data under the next number (WriteExtendData with
    // that name); the number is taken when the curve was tagged on an arc or
    // polyline, where GetMaxData counts it.
    bool WriteExtendData(CQxData& curve);

private:
    int m_next;
};

// The pieces of every curve of the drawing (arcs and polylines on "Axis"
// carrying curve data), found with one selection: for each curve
// application what CQxData::GetQxData selects by it, in the same order. For
// a run of reads that leaves the drawing's curve data as it is (a road read
// curve by curve).
class CurvePieces : public stakemodel::PiecesByApp {
public:
    CurvePieces();
};

} // namespace HhQx

#pragma GCC visibility pop
