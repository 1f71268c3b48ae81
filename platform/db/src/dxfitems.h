// Reading helpers the entities' dxfInFields share; not part of the interface
// other folders use.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbfiler.h"

namespace dxfimpl {

// The point a group of the point kinds (10, 11 ...) carries.
inline AcGePoint3d pointOf(const resbuf& rb) {
    return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
}

// Reads groups and hands each to take until it returns false; the group it
// declined is pushed back for the next reader.
template <class F> void readItems(AcDbDxfFiler* f, F&& take) {
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk)
        if (!take(rb)) {
            f->pushBackItem();
            break;
        }
}

} // namespace dxfimpl

#pragma GCC visibility pop
