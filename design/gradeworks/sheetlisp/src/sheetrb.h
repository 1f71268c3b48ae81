// The result items the sheet functions hand LISP, one maker a kind.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ed/aced.h"
#include "ge/point3d.h"

namespace gradeworks::sheetlisp {

inline resbuf* SheetShort(int value) {
    resbuf* rb = acutNewRb(RTSHORT);
    rb->resval.rint = static_cast<short>(value);
    return rb;
}

inline resbuf* SheetReal(double value) {
    resbuf* rb = acutNewRb(RTREAL);
    rb->resval.rreal = value;
    return rb;
}

inline resbuf* SheetPoint(const AcGePoint3d& point) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    rb->resval.rpoint[0] = point.x;
    rb->resval.rpoint[1] = point.y;
    rb->resval.rpoint[2] = point.z;
    return rb;
}

} // namespace gradeworks::sheetlisp

#pragma GCC visibility pop
