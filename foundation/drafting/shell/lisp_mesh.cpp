// The LISP function mk3dm: a polyface mesh on a layer through a run of
// points, made entity list by entity list as the older programs did.
#include "lispargs.h"
#include "lisptable.h"

#include "db/entdata.h"

#include <vector>

namespace drafting::shell {

namespace {

// Makes the entity of a list built with RTDXF0 for its type.
bool Make(resbuf* made) {
    RbChain list(made);
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == RTDXF0) rb->restype = 0;
    return list != nullptr && acdbEntMake(list.get()) == RTNORM;
}

struct Face {
    int v[4];
};

// The faces over n points (n >= 3): one triangle or quadrilateral, or for
// more points a fan from the first point whose inner edges are hidden.
std::vector<Face> FacesOf(int n) {
    if (n == 3) return {{{1, 2, 3, 0}}};
    if (n == 4) return {{{1, 2, 3, 4}}};
    std::vector<Face> faces{{{1, 2, 3, -4}}};
    for (int k = 5; k <= n; ++k)
        faces.push_back({{-1, k - 1, k == n ? k : -k, 0}});
    return faces;
}

} // namespace

int lsp_mk3dm() {
    const resbuf* a = acedGetArgs();
    acedRetVoid();
    if (a == nullptr) return Fail(L"\nError:mk3dm 没输入参数.");
    const resbuf* layer = nullptr;
    std::vector<const resbuf*> points;
    for (const resbuf* rb = a; rb; rb = rb->rbnext) {
        if (!layer && rb->restype == RTSTR) layer = rb;
        if (IsPoint(rb)) points.push_back(rb);
    }
    if (layer == nullptr) return Fail(L"\nError:mk3dm 没输入参数lay.");
    const int n = static_cast<int>(points.size());
    if (n < 3) return Fail(L"\nError:mk3dm 没输入参数pt太少.");
    const wchar_t* lay = layer->resval.rstring;
    double origin[3] = {0, 0, 0};
    if (!Make(acutBuildList(RTDXF0, L"POLYLINE", 8, lay, 10, origin, 66, 1, 70, 64, 71, n, 72, 1, 0)))
        return Fail(L"\nError:mk3dm error(call).");
    for (const resbuf* p : points) {
        double at[3] = {p->resval.rpoint[0], p->resval.rpoint[1],
                        p->restype == RTPOINT ? 0.0 : p->resval.rpoint[2]};
        if (!Make(acutBuildList(RTDXF0, L"VERTEX", 8, lay, 10, at, 70, 192, 0)))
            return Fail(L"\nError:mk3dm error(call).");
    }
    for (const Face& f : FacesOf(n))
        if (!Make(acutBuildList(RTDXF0, L"VERTEX", 8, lay, 10, origin, 70, 128, 71, f.v[0], 72, f.v[1], 73,
                                f.v[2], 74, f.v[3], 0)))
            return Fail(L"\nError:mk3dm error(call).");
    if (!Make(acutBuildList(RTDXF0, L"SEQEND", 0))) return Fail(L"\nError:mk3dm error(call).");
    return RTNORM;
}

} // namespace drafting::shell
