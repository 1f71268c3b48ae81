// Whether two record arrays are the same road, as a save and a second read
// must leave it: the alignment fuzz targets and the alignment file tests
// compare what a reader read with what reads back from its save by the
// judgement the writers check their own output with (HhQx::SameRoad,
// roadcore/curves/recordcheck.h).
#pragma once

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/recordcheck.h"

#include "mfc/cstring.h"

#include <string>

namespace sameroad {

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

// True when the two are the same road; otherwise false and, when given,
// what differs first.
inline bool Same(const Curves& a, const Curves& b, std::string* difference = nullptr) {
    return HhQx::SameRoad(a, b, difference);
}

} // namespace sameroad
