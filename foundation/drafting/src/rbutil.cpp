// Result-buffer chains and entity data.
#include "drafting/rbutil.h"

#include "db/entdata.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace KV {

resbuf* NewRbText(const wchar_t* text) {
    resbuf* rb = acutNewRb(RTSTR);
    rb->resval.rstring = acutNewString(text ? text : L"");
    return rb;
}

resbuf* NewRbShort(int value) {
    resbuf* rb = acutNewRb(RTSHORT);
    rb->resval.rint = static_cast<short>(value);
    return rb;
}

resbuf* NewRbReal(double value) {
    resbuf* rb = acutNewRb(RTREAL);
    rb->resval.rreal = value;
    return rb;
}

resbuf* AppendRb(resbuf*& head, resbuf* tail) {
    if (head == nullptr) {
        head = tail;
        return head;
    }
    tailOfResbufChain(head)->rbnext = tail;
    return head;
}

int GetRbLength(const resbuf* rb) {
    int n = 0;
    for (; rb; rb = rb->rbnext)
        ++n;
    return n;
}

resbuf* GetRbXDXF(resbuf* rb, int code) {
    for (; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

bool GetRbXDXF(resbuf* rb, int code, resbuf*& out) {
    out = GetRbXDXF(rb, code);
    return out != nullptr;
}

short GetRbXDXFIndex(resbuf* rb, short code) {
    short i = 0;
    for (; rb; rb = rb->rbnext, ++i)
        if (rb->restype == code) return i;
    return static_cast<short>(RTERROR);
}

resbuf* GetRbNth(resbuf* rb, short n) {
    if (n < 0) return nullptr;
    for (short i = 0; rb; rb = rb->rbnext, ++i)
        if (i == n) return rb;
    return nullptr;
}

resbuf* tailOfResbufChain(resbuf* rb) {
    if (rb == nullptr) return nullptr;
    while (rb->rbnext)
        rb = rb->rbnext;
    return rb;
}

void copyAdsPt(double dst[3], const double src[3]) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}

void copyEname(std::int32_t dst[2], const std::int32_t src[2]) {
    dst[0] = src[0];
    dst[1] = src[1];
}

int GetDXFCodeDataType(int code) {
    if (code == -1) return RTENAME;
    if (code >= 0 && code <= 9) return RTSTR;
    if (code >= 10 && code <= 17) return RT3DPOINT;
    if (code >= 38 && code <= 59) return RTREAL;
    if (code >= 60 && code <= 79) return RTSHORT;
    if (code >= 90 && code <= 99) return RTLONG;
    if (code == 100 || code == 101 || code == 102 || code == 105) return RTSTR;
    if (code >= 110 && code <= 112) return RTSTR;
    if (code >= 140 && code <= 149) return RTREAL;
    if (code >= 170 && code <= 179) return RTSHORT;
    if (code >= 210 && code <= 219) return RT3DPOINT;
    if (code >= 270 && code <= 299) return RTSHORT;
    if (code >= 300 && code <= 309) return RTSTR;
    if (code >= 310 && code <= 369) return RTENAME;
    if (code >= 370 && code <= 389) return RTSHORT;
    if (code >= 390 && code <= 399) return RTENAME;
    if (code >= 400 && code <= 409) return RTSHORT;
    if (code >= 410 && code <= 419) return RTSTR;
    if (code == 1004) return 1004;
    if (code >= 999 && code <= 1009) return RTSTR;
    if (code >= 1010 && code <= 1013) return RT3DPOINT;
    if (code >= 1038 && code <= 1059) return RTREAL;
    if (code >= 1060 && code <= 1070) return RTSHORT;
    if (code == 1071) return RTLONG;
    if (static_cast<unsigned>(code) > 4999u) return code;
    return RTNONE;
}

namespace {

// A node of the type with a zeroed value, also for types the host's
// allocator does not know (the caller frees it with acutRelRb).
resbuf* NewNode(int type) {
    resbuf* rb = acutNewRb(type);
    if (rb == nullptr) {
        rb = new resbuf;
        std::memset(rb, 0, sizeof *rb);
        rb->restype = static_cast<short>(type);
    }
    return rb;
}

} // namespace

resbuf* duplicateResbufNode(const resbuf* rb) {
    if (rb == nullptr) return nullptr;
    int type = rb->restype;
    int kind = GetDXFCodeDataType(type);
    switch (kind) {
    case RTREAL:
    case RTANG:
    case RTORINT: {
        resbuf* copy = NewNode(type);
        copy->resval.rreal = rb->resval.rreal;
        return copy;
    }
    case RTPOINT:
    case RT3DPOINT: {
        resbuf* copy = NewNode(type);
        copyAdsPt(copy->resval.rpoint, rb->resval.rpoint);
        return copy;
    }
    case RTSHORT: {
        resbuf* copy = NewNode(type);
        copy->resval.rint = rb->resval.rint;
        return copy;
    }
    case RTLONG: {
        resbuf* copy = NewNode(type);
        copy->resval.rlong = rb->resval.rlong;
        return copy;
    }
    case RTSTR: {
        resbuf* copy = NewNode(type);
        copy->resval.rstring = acutNewString(rb->resval.rstring);
        return copy;
    }
    case RTENAME:
    case RTPICKS: {
        resbuf* copy = NewNode(type);
        copyEname(copy->resval.rlname, rb->resval.rlname);
        return copy;
    }
    case 1004: {
        resbuf* copy = NewNode(type);
        short n = rb->resval.rbinary.clen;
        copy->resval.rbinary.clen = n;
        copy->resval.rbinary.buf = nullptr;
        if (n > 0 && rb->resval.rbinary.buf) {
            copy->resval.rbinary.buf = new char[static_cast<size_t>(n)];
            std::memcpy(copy->resval.rbinary.buf, rb->resval.rbinary.buf, static_cast<size_t>(n));
        } else {
            copy->resval.rbinary.clen = 0;
        }
        return copy;
    }
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
        return NewNode(type);
    default:
        break;
    }
    if (type == -4) {
        resbuf* copy = NewNode(type);
        copy->resval.rstring = acutNewString(rb->resval.rstring);
        return copy;
    }
    if (type == -2) {
        resbuf* copy = NewNode(type);
        copyEname(copy->resval.rlname, rb->resval.rlname);
        return copy;
    }
    if (type == -3) return NewNode(type);
    return nullptr;
}

resbuf* duplicateResbufChain(const resbuf* rb) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (; rb; rb = rb->rbnext) {
        resbuf* copy = duplicateResbufNode(rb);
        if (copy == nullptr) continue;
        if (tail)
            tail->rbnext = copy;
        else
            head = copy;
        tail = copy;
    }
    return head;
}

resbuf* duplicateResbufChain(const resbuf* first, const resbuf* last) {
    if (first == nullptr || last == nullptr) return nullptr;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const resbuf* rb = first; rb; rb = rb->rbnext) {
        resbuf* copy = duplicateResbufNode(rb);
        if (copy) {
            if (tail)
                tail->rbnext = copy;
            else
                head = copy;
            tail = copy;
        }
        if (rb == last) break;
    }
    return head;
}

resbuf* ptArrayToResbuf(const AcGePoint3dArray& points) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int i = 0; i < points.length(); ++i) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        if (rb == nullptr) {
            acutRelRb(head);
            return nullptr;
        }
        rb->resval.rpoint[0] = points[i].x;
        rb->resval.rpoint[1] = points[i].y;
        rb->resval.rpoint[2] = points[i].z;
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    }
    return head;
}

double JSPTBArea(const resbuf* rb) {
    AcGePoint2dArray points;
    for (; rb; rb = rb->rbnext)
        points.append(AcGePoint2d(rb->resval.rpoint[0], rb->resval.rpoint[1]));
    return std::fabs(ge::polygonArea(points));
}

resbuf* EntGetRb(const ads_name ent, const wchar_t* app) {
    if (app == nullptr || *app == 0) return acdbEntGet(ent);
    resbuf apps{};
    apps.restype = RTSTR;
    apps.resval.rstring = const_cast<wchar_t*>(app);
    return acdbEntGetX(ent, &apps);
}

namespace {
// The first node of `code` in the entity's data; the list comes back for the
// caller to release.
const resbuf* FindData(const ads_name ent, short code, const wchar_t* app, resbuf*& list) {
    list = EntGetRb(ent, app);
    for (const resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}
} // namespace

bool EntGetData(const ads_name ent, short code, CString& out, const wchar_t* app) {
    resbuf* list = nullptr;
    const resbuf* rb = FindData(ent, code, app, list);
    bool ok = rb != nullptr;
    if (ok) out = rb->resval.rstring ? rb->resval.rstring : L"";
    acutRelRb(list);
    return ok;
}

bool EntGetData(const ads_name ent, short code, int& out, const wchar_t* app) {
    resbuf* list = nullptr;
    const resbuf* rb = FindData(ent, code, app, list);
    bool ok = rb != nullptr;
    if (ok) out = rb->resval.rint;
    acutRelRb(list);
    return ok;
}

bool EntGetData(const ads_name ent, short code, long& out, const wchar_t* app) {
    resbuf* list = nullptr;
    const resbuf* rb = FindData(ent, code, app, list);
    bool ok = rb != nullptr;
    if (ok) out = rb->resval.rlong;
    acutRelRb(list);
    return ok;
}

bool EntGetData(const ads_name ent, short code, double& out, const wchar_t* app) {
    resbuf* list = nullptr;
    const resbuf* rb = FindData(ent, code, app, list);
    bool ok = rb != nullptr;
    if (ok) out = rb->resval.rreal;
    acutRelRb(list);
    return ok;
}

bool EntGetData(const ads_name ent, short code, double (&out)[3], const wchar_t* app) {
    resbuf* list = nullptr;
    const resbuf* rb = FindData(ent, code, app, list);
    bool ok = rb != nullptr;
    if (ok) copyAdsPt(out, rb->resval.rpoint);
    acutRelRb(list);
    return ok;
}

} // namespace KV
