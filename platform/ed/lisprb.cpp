#include "lisprb.h"

#include "db/adsdef.h"
#include "edimpl.h"

namespace ed::detail {

const resbuf* SkipRbItem(const resbuf* rb) {
    if (!rb) return nullptr;
    if (rb->restype != RTLB) return rb->rbnext;
    int depth = 0;
    for (; rb; rb = rb->rbnext) {
        if (rb->restype == RTLB) ++depth;
        if (rb->restype == RTLE && --depth == 0) return rb->rbnext;
    }
    return nullptr;
}

std::vector<const resbuf*> RbItems(const resbuf* chain) {
    std::vector<const resbuf*> out;
    for (const resbuf* r = chain; r; r = SkipRbItem(r))
        out.push_back(r);
    return out;
}

bool RbNumber(const resbuf* rb, double& value) {
    if (!rb) return false;
    switch (rb->restype) {
    case RTSHORT:
        value = rb->resval.rint;
        return true;
    case RTLONG:
        value = rb->resval.rlong;
        return true;
    case RTREAL:
    case RTANG:
    case RTORINT:
        value = rb->resval.rreal;
        return true;
    default:
        return false;
    }
}

bool RbPoint(const resbuf* rb, double point[3]) {
    if (!rb || (rb->restype != RTPOINT && rb->restype != RT3DPOINT)) return false;
    point[0] = rb->resval.rpoint[0];
    point[1] = rb->resval.rpoint[1];
    point[2] = rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0;
    return true;
}

const wchar_t* RbText(const resbuf* rb) {
    return rb && rb->restype == RTSTR && rb->resval.rstring ? rb->resval.rstring : nullptr;
}

bool RbNil(const resbuf* rb) {
    return !rb || rb->restype == RTNIL;
}

int FailLispCall(const std::wstring& message) {
    SetLispError(message);
    return RTERROR;
}

} // namespace ed::detail
