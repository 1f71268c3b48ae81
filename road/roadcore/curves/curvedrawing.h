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

#include "mfc/cstring.h"

namespace HhQx {

inline constexpr const wchar_t* kCurveAppPrefix = L"KVVRHHQX-";
inline constexpr const wchar_t* kCurveAppPattern = L"KVVRHHQX-*";

// The next free curve number: one more than the largest number of an arc or
// polyline carrying curve data (1 in a drawing without curves).
int GetMaxData();
// "KVVRHHQX-" followed by that number.
void GetMaxData(CString& name);

} // namespace HhQx

#pragma GCC visibility pop
