/*
 * Builds, copies and frees linked lists of resbuf nodes, each a group code with a value. The table
 * in acdbGroupCodeToType decides how a value is held and, through ownsString and ownsBinary,
 * whether the node owns heap memory. Copying and release ask that table again from restype, so
 * restype must not change kind once a value is set. buildList turns a flat array of code and value
 * arguments into such a list, which acutRelRb frees.
 */
#include "db/adsdef.h"

#include <cstring>
#include <cwchar>

// The named RT codes are matched first; the rest are looked up by group code range. Changing the
// answer for a code also changes whether its nodes own memory, since release and copy rely on it.
AcDb::DwgDataType acdbGroupCodeToType(int code) {
    switch (code) {
    case RTREAL:
    case RTANG:
    case RTORINT:
        return AcDb::kDwgReal;
    case RTPOINT:
    case RT3DPOINT:
        return AcDb::kDwg3Real;
    case RTSHORT:
        return AcDb::kDwgInt16;
    case RTLONG:
        return AcDb::kDwgInt32;
    case RTSTR:
    case RTDXF0:
        return AcDb::kDwgText;
    case RTENAME:
    case RTPICKS:
        return AcDb::kDwgHardPointerId;
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
    case RTVOID:
    case RTNONE:
        return AcDb::kDwgNull;
    default:
        break;
    }
    if (code == -1 || code == -2) return AcDb::kDwgSoftPointerId;
    if (code == -3) return AcDb::kDwgNull;
    if (code == -4 || code == -5 || code == -6) return AcDb::kDwgText;
    if (code >= 0 && code <= 9) return AcDb::kDwgText;
    // Covers 38 and 39 too, which a list may carry as single reals; buildList makes that exception
    // itself.
    if (code >= 10 && code <= 39) return AcDb::kDwg3Real;
    if (code >= 40 && code <= 59) return AcDb::kDwgReal;
    if (code >= 60 && code <= 79) return AcDb::kDwgInt16;
    if (code >= 90 && code <= 99) return AcDb::kDwgInt32;
    if (code >= 100 && code <= 109) return AcDb::kDwgText;
    if (code >= 110 && code <= 139) return AcDb::kDwg3Real;
    if (code >= 140 && code <= 149) return AcDb::kDwgReal;
    if (code >= 160 && code <= 169) return AcDb::kDwgInt64;
    if (code >= 170 && code <= 179) return AcDb::kDwgInt16;
    if (code >= 210 && code <= 239) return AcDb::kDwg3Real;
    if (code >= 270 && code <= 289) return AcDb::kDwgInt16;
    if (code >= 290 && code <= 299) return AcDb::kDwgInt16; // booleans as 0/1
    if (code >= 300 && code <= 309) return AcDb::kDwgText;
    if (code >= 310 && code <= 319) return AcDb::kDwgBChunk;
    if (code >= 320 && code <= 329) return AcDb::kDwgHandle;
    if (code >= 330 && code <= 339) return AcDb::kDwgSoftPointerId;
    if (code >= 340 && code <= 349) return AcDb::kDwgHardPointerId;
    if (code >= 350 && code <= 359) return AcDb::kDwgSoftOwnershipId;
    if (code >= 360 && code <= 369) return AcDb::kDwgHardOwnershipId;
    if (code >= 370 && code <= 389) return AcDb::kDwgInt16;
    if (code >= 390 && code <= 399) return AcDb::kDwgHardPointerId;
    if (code >= 400 && code <= 409) return AcDb::kDwgInt16;
    if (code >= 410 && code <= 419) return AcDb::kDwgText;
    if (code >= 420 && code <= 429) return AcDb::kDwgInt32;
    if (code >= 430 && code <= 439) return AcDb::kDwgText;
    if (code >= 440 && code <= 459) return AcDb::kDwgInt32;
    if (code >= 460 && code <= 469) return AcDb::kDwgReal;
    if (code >= 470 && code <= 479) return AcDb::kDwgText;
    if (code >= 480 && code <= 481) return AcDb::kDwgHardPointerId;
    if (code == 999) return AcDb::kDwgText;
    if (code >= 1000 && code <= 1003) return AcDb::kDwgText;
    if (code == 1004) return AcDb::kDwgBChunk;
    if (code == 1005) return AcDb::kDwgHandle;
    if (code >= 1006 && code <= 1009) return AcDb::kDwgText;
    if (code >= 1010 && code <= 1039) return AcDb::kDwg3Real;
    if (code >= 1040 && code <= 1059) return AcDb::kDwgReal;
    if (code >= 1060 && code <= 1070) return AcDb::kDwgInt16;
    if (code == 1071) return AcDb::kDwgInt32;
    // Gaps between the ranges end here, such as 85 or 185, and acutNewRb and buildList refuse
    // those codes.
    return AcDb::kDwgNotRecognized;
}

wchar_t* acutNewString(const wchar_t* s) {
    if (s == nullptr) return nullptr;
    size_t n = std::wcslen(s);
    auto* copy = new wchar_t[n + 1];
    // n + 1 takes the terminator along: for L"AB" n is 2 and three characters are copied. The
    // caller owns the array and frees it with delete[].
    std::wmemcpy(copy, s, n + 1);
    return copy;
}

namespace {
bool isIdKind(AcDb::DwgDataType t) {
    return t == AcDb::kDwgSoftPointerId || t == AcDb::kDwgHardPointerId || t == AcDb::kDwgSoftOwnershipId ||
           t == AcDb::kDwgHardOwnershipId;
}
// Text-like values own a string; 1005/320 handles are kept as text too.
bool ownsString(int type) {
    AcDb::DwgDataType t = acdbGroupCodeToType(type);
    return t == AcDb::kDwgText || t == AcDb::kDwgHandle;
}
bool ownsBinary(int type) {
    return acdbGroupCodeToType(type) == AcDb::kDwgBChunk;
}
} // namespace

resbuf* acutNewRb(int type) {
    if (acdbGroupCodeToType(type) == AcDb::kDwgNotRecognized) return nullptr;
    auto* rb = new resbuf;
    // Zeroing leaves the value pointers and rbnext null, so a node whose value was never filled
    // can still go to acutRelRb.
    std::memset(rb, 0, sizeof *rb);
    rb->restype = static_cast<short>(type);
    return rb;
}

int acutRelRb(resbuf* rb) {
    while (rb) {
        // Read before the delete, as the link lives in the node being freed.
        resbuf* next = rb->rbnext;
        if (ownsString(rb->restype)) delete[] rb->resval.rstring;
        if (ownsBinary(rb->restype)) delete[] rb->resval.rbinary.buf;
        delete rb;
        rb = next;
    }
    return RTNORM;
}

resbuf* acutCopyRb(const resbuf* rb) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (; rb; rb = rb->rbnext) {
        // The member copy shares the source's string or buffer pointer for a moment; the steps
        // below replace it, or both lists would free the same memory.
        auto* copy = new resbuf(*rb);
        copy->rbnext = nullptr;
        if (ownsString(rb->restype)) copy->resval.rstring = acutNewString(rb->resval.rstring);
        if (ownsBinary(rb->restype)) {
            short n = rb->resval.rbinary.clen;
            copy->resval.rbinary.buf = nullptr;
            if (n > 0 && rb->resval.rbinary.buf) {
                copy->resval.rbinary.buf = new char[static_cast<size_t>(n)];
                std::memcpy(copy->resval.rbinary.buf, rb->resval.rbinary.buf, static_cast<size_t>(n));
            } else {
                // Keeps length and pointer in step: a chunk with no data is copied as length 0
                // with a null buffer.
                copy->resval.rbinary.clen = 0;
            }
        }
        *tail = copy;
        tail = &copy->rbnext;
    }
    return head;
}

resbuf* acutLastRb(resbuf* rb) {
    if (rb == nullptr) return nullptr;
    while (rb->rbnext)
        rb = rb->rbnext;
    return rb;
}

namespace acut_detail {

// Reads a code, then its value unless the code's type is kDwgNull, until the arguments or the list
// end. A mismatch frees what was built and returns null, which is also the result for an empty
// list.
resbuf* buildList(const BuildArg* args, int count) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    int i = 0;
    auto fail = [&]() -> resbuf* {
        acutRelRb(head);
        return nullptr;
    };
    while (i < count) {
        if (args[i].kind != BuildArg::kInt) return fail();
        // With 0, L"LINE", 8, L"0", 0 as arguments, count is 5: the first 0 leaves i at 1 and
        // starts a text pair, the last leaves i at 5 and ends the list.
        int code = static_cast<int>(args[i].i);
        ++i;
        // The list ends at RTNONE wherever it stands, or at a 0 in last place
        // (a 0 before other pairs is the entity type group).
        if (code == RTNONE || (code == 0 && i >= count)) break;
        AcDb::DwgDataType t = acdbGroupCodeToType(code);
        if (t == AcDb::kDwgNotRecognized) return fail();
        // Elevation (38) and thickness (39) are given as single reals.
        if ((code == 38 || code == 39) && i < count && args[i].kind != BuildArg::kPoint) t = AcDb::kDwgReal;
        // The node is linked before its value is checked, so that fail reaches it through head.
        resbuf* rb = acutNewRb(code);
        *tail = rb;
        tail = &rb->rbnext;
        // Codes such as RTLB, RTNIL or -3 stand alone, so the next argument is another code.
        if (t == AcDb::kDwgNull) continue;
        if (i >= count) return fail();
        const BuildArg& a = args[i++];
        bool rtPoint2d = code == RTPOINT;
        switch (t) {
        case AcDb::kDwgReal:
            if (a.kind != BuildArg::kReal && a.kind != BuildArg::kInt) return fail();
            rb->resval.rreal = a.r;
            break;
        case AcDb::kDwgInt16:
        case AcDb::kDwgInt8:
            if (a.kind != BuildArg::kInt) return fail();
            rb->resval.rint = static_cast<short>(a.i);
            break;
        case AcDb::kDwgInt32:
            if (a.kind != BuildArg::kInt) return fail();
            rb->resval.rlong = static_cast<std::int32_t>(a.i);
            break;
        case AcDb::kDwgInt64:
            if (a.kind != BuildArg::kInt) return fail();
            rb->resval.mnInt64 = a.i;
            break;
        case AcDb::kDwgText:
        case AcDb::kDwgHandle:
            if (a.kind != BuildArg::kText) return fail();
            // A null text pointer is stored as an owned empty string, unlike points, binaries and
            // names, where null makes the build fail.
            rb->resval.rstring = acutNewString(a.p ? static_cast<const wchar_t*>(a.p) : L"");
            break;
        case AcDb::kDwg3Real: {
            if (a.kind != BuildArg::kPoint || a.p == nullptr) return fail();
            const double* p = static_cast<const double*>(a.p);
            rb->resval.rpoint[0] = p[0];
            rb->resval.rpoint[1] = p[1];
            // RTPOINT reads only two doubles, so its source may be a two-element array; the other
            // point codes need three.
            rb->resval.rpoint[2] = rtPoint2d ? 0.0 : p[2];
            break;
        }
        case AcDb::kDwgBChunk: {
            if (a.kind != BuildArg::kBinary || a.p == nullptr) return fail();
            const ads_binary* b = static_cast<const ads_binary*>(a.p);
            // A zero or negative length is stored as 0, and buf stays null from acutNewRb.
            rb->resval.rbinary.clen = b->clen > 0 ? b->clen : 0;
            if (rb->resval.rbinary.clen > 0) {
                rb->resval.rbinary.buf = new char[static_cast<size_t>(b->clen)];
                std::memcpy(rb->resval.rbinary.buf, b->buf, static_cast<size_t>(b->clen));
            }
            break;
        }
        default:
            if (isIdKind(t)) {
                if (a.kind != BuildArg::kName || a.p == nullptr) return fail();
                const std::int32_t* n = static_cast<const std::int32_t*>(a.p);
                rb->resval.rlname[0] = n[0];
                rb->resval.rlname[1] = n[1];
                break;
            }
            return fail();
        }
    }
    return head;
}

} // namespace acut_detail
