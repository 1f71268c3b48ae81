// LISP functions over the worker routines: the line-polyline intersection
// (kv_lineplineint) and the layer and entity-type filters (if_lay, if_lx).
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/lispwork.h"

#include "db/entdata.h"

#include "mfc/cstring.h"

#include <cwchar>

namespace drafting::shell {

namespace {

// The marking flags of kv_lineplineint: kept until a call passes new ones.
int g_markFlags = 0;

bool IsPolyline(const ads_name ent) {
    RbChain data(acdbEntGet(ent));
    bool yes = false;
    for (resbuf* rb = data.get(); rb; rb = rb->rbnext)
        if (rb->restype == 0 && rb->resval.rstring) {
            yes = std::wcscmp(rb->resval.rstring, L"LWPOLYLINE") == 0 ||
                  std::wcscmp(rb->resval.rstring, L"POLYLINE") == 0;
            break;
        }
    return yes;
}

// if_lay and if_lx: name, pattern (upper-cased before matching).
int EntityFilter(const wchar_t* function, bool (*test)(const ads_name, const wchar_t*)) {
    const resbuf* a = acedGetArgs();
    CString message;
    if (a == nullptr) {
        message.Format(L"\nError:%s没输入参数.", function);
    } else if (a->restype != RTENAME) {
        message.Format(L"\nError:%s参数1(ent name).", function);
    } else if (a->rbnext == nullptr || a->rbnext->restype != RTSTR) {
        message.Format(L"\nError:%s参数2(string).", function);
    }
    if (!message.IsEmpty()) {
        acdbFail(message);
        acedRetNil();
        return RTNORM;
    }
    CString pattern(a->rbnext->resval.rstring ? a->rbnext->resval.rstring : L"");
    pattern.MakeUpper();
    if (test(a->resval.rlname, pattern))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

} // namespace

int lsp_kv_lineplineint() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr) {
        acutPrintf(L"\nint_l_pl 用法:(int_l_pl epl, p1 p2)");
        return RTNORM;
    }
    if (a->restype != RTENAME) {
        acutPrintf(L"\nint_l_pl 用法:(int_l_pl epl, p1，p2)");
        return RTNORM;
    }
    const resbuf* b = a->rbnext;
    const resbuf* c = b ? b->rbnext : nullptr;
    if (b == nullptr || c == nullptr) {
        acutPrintf(L"\nint_l_pl 用法:(int_l_pl epl, p1, p2)");
        return RTNORM;
    }
    if (b->restype != RT3DPOINT || c->restype != RT3DPOINT) {
        acutPrintf(L"\nint_l_pl 用法:(int_l_pl epl, el)");
        return RTNORM;
    }
    if (!IsPolyline(a->resval.rlname)) {
        acutPrintf(L"\nint_l_pl 用法:(int_l_pl epl, p1, p2)");
        return RTNORM;
    }
    if (c->rbnext && c->rbnext->restype == RTSHORT) g_markFlags = c->rbnext->resval.rint;
    double p1[3] = {b->resval.rpoint[0], b->resval.rpoint[1], 0.0};
    double p2[3] = {c->resval.rpoint[0], c->resval.rpoint[1], 0.0};
    resbuf* within = nullptr;
    resbuf* beyond = nullptr;
    if (KV::LinePlineIntersect(a->resval.rlname, p1, p2, g_markFlags, within, beyond) != 1) return RTNORM;
    // (within beyond), each a list of points or nil.
    RbList list;
    for (resbuf* points : {within, beyond}) {
        if (points == nullptr) {
            list.Add(acutNewRb(RTNIL));
            continue;
        }
        list.Add(acutNewRb(RTLB));
        list.Add(points);
        list.Add(acutNewRb(RTLE));
    }
    RetList(list.Take());
    return RTNORM;
}

int lsp_if_lay() {
    return EntityFilter(L"if_lay", &KV::IsEntOnLayer);
}

int lsp_if_lx() {
    return EntityFilter(L"if_lx", &KV::IsEntOfType);
}

} // namespace drafting::shell
