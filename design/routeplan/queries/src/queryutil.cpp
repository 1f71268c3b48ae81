/*
 * Makes the result buffers from which the LISP queries build their lists, where a list is a flat
 * run between a begin and an end buffer. Each call allocates anew, and the caller must link or
 * release the buffer.
 */
#include "queryutil.h"

#include <cwchar>

namespace routeplanquery {

resbuf* Real(double v) {
    resbuf* rb = acutNewRb(RTREAL);
    rb->resval.rreal = v;
    return rb;
}

resbuf* Int(int v) {
    resbuf* rb = acutNewRb(RTSHORT);
    // The value is cut to 16 bits, so v must lie between -32768 and 32767.
    rb->resval.rint = static_cast<short>(v);
    return rb;
}

resbuf* Text(const CString& text) {
    return acutBuildList(RTSTR, text.GetString(), 0);
}

resbuf* Point(const AcGePoint3d& p) {
    resbuf* rb = acutNewRb(RTPOINT);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = 0;
    return rb;
}

resbuf* Nil() {
    return acutNewRb(RTNIL);
}
resbuf* ListBegin() {
    return acutNewRb(RTLB);
}
resbuf* ListEnd() {
    return acutNewRb(RTLE);
}

} // namespace routeplanquery
