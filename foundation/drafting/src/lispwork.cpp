// The line-polyline intersection and the entity filters of the LISP library.
#include "drafting/lispwork.h"

#include "drafting/glgeom.h"
#include "drafting/settings.h"

#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/point3d.h"

#include <cstring>
#include <cwchar>

namespace KV {

namespace {

// Result list that frees itself. Nodes not handed out by Release go with the destructor, so
// LinePlineIntersect can return -1 without cleaning up its points.
struct PointList {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    ~PointList() { acutRelRb(head); }
    // Adds the point unless it equals the last one added.
    bool Add(const double p[3]) {
        // Only the tail is compared. This drops the second hit where two consecutive segments
        // share a vertex, but a point found again later stays: A, A, B, A is kept as A, B, A.
        if (tail &&
            IsPointEQ(AcGePoint3d(tail->resval.rpoint[0], tail->resval.rpoint[1], tail->resval.rpoint[2]),
                      AcGePoint3d(p[0], p[1], p[2]), -1.0))
            return false;
        resbuf* rb = acutNewRb(RT3DPOINT);
        for (int i = 0; i < 3; ++i)
            rb->resval.rpoint[i] = p[i] + 0.0; // no negative zeros

        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
        return true;
    }
    resbuf* Release() {
        resbuf* h = head;
        head = tail = nullptr;
        return h;
    }
};

// The entity's type name (group 0), empty when it has no data.
bool TypeOf(const ads_name ent, wchar_t* out, size_t size) {
    out[0] = 0;
    resbuf* data = acdbEntGet(ent);
    if (data == nullptr) return false;
    for (resbuf* rb = data; rb; rb = rb->rbnext)
        if (rb->restype == 0 && rb->resval.rstring) {
            std::wcsncpy(out, rb->resval.rstring, size - 1);
            out[size - 1] = 0;
            break;
        }
    acutRelRb(data);
    return true;
}

// The first node with the code decides and later ones are not looked at. An entity without data, a
// missing group or a null pattern gives false.
bool GroupMatches(const ads_name ent, int code, const wchar_t* pattern) {
    resbuf* data = acdbEntGet(ent);
    bool match = false;
    for (resbuf* rb = data; rb; rb = rb->rbnext)
        if (rb->restype == code && rb->restype >= 0 && rb->resval.rstring) {
            match = pattern && acutWcMatch(rb->resval.rstring, pattern) == RTNORM;
            break;
        }
    acutRelRb(data);
    return match;
}

} // namespace

// Returns 1 when the intersection ran, even if both lists are empty, 0 when the input could not be
// used and -1 when the final gl_free_lists fails. On 1 the caller owns both chains. In markFlags,
// 1 marks the hits between p1 and p2, 2 those on the extension, and 3 both.
int LinePlineIntersect(const ads_name pline, const double p1[3], const double p2[3], int markFlags,
                       resbuf*& within, resbuf*& beyond) {
    within = nullptr;
    beyond = nullptr;
    wchar_t type[32];
    TypeOf(pline, type, 32);
    bool lw = std::wcscmp(type, L"LWPOLYLINE") == 0;
    gl_free_lists();
    int read = lw ? gl_get_lwpline_vertices(pline) : gl_get_pline_vertices(pline);
    if (!read) {
        gl_free_lists();
        acutPrintf(lw ? L"epl 不是有效LWPOLYLINE)" : L"epl 不是有效PLINE)");
        return 0;
    }
    // Heights are flattened before the segments are built, so the segments lie in the plane.
    for (gl_vertex* v = gl_vertex_list(); v; v = v->next)
        v->pt[2] = 0.0;
    if (!gl_build_segments()) {
        gl_free_lists();
        return 0;
    }

    linfo line;
    std::memset(&line, 0, sizeof line);
    if (!gl_line(&line, p1, p2)) {
        // A line of no length has no direction to intersect along.
        gl_free_lists();
        acutPrintf(L"\nint_l_pl 用法:(int_l_pl epl, p1, p2)");
        return 0;
    }
    // The ends are replaced by their UCS positions, so the coefficients must be computed again
    // from them.
    gl_pt_wcs2ucs(line.start, p1, 0);
    gl_pt_wcs2ucs(line.end, p2, 0);
    gl_line_coef(&line, line.start, line.end);

    PointList onSegment, onExtension;
    for (gl_segment* seg = gl_segment_list(); seg; seg = seg->next) {
        double hits[2][3] = {{0, 0, 0}, {0, 0, 0}};
        int n = 0;
        // A curved segment may give two hits, which are then cut down to its arc. A straight one
        // keeps its single hit only when that lies on the segment. The line itself is not limited
        // here, which is how hits for the extension list arise.
        if (seg->dir != 0) {
            n = gl_intlc_pln(hits, &line, &seg->arc);
            n = gl_arcseg_filter(seg, hits, n);
        } else if (gl_intll_ext(hits[0], &line, &seg->line) && ozm_ptseg(&seg->line, hits[0])) {
            n = 1;
        }
        for (int i = 0; i < n; ++i) {
            bool inside = ozm_ptseg(&line, hits[i]) != 0;
            double world[3];
            if (!gl_pt_ucs2wcs(world, hits[i], 0)) std::memcpy(world, hits[i], sizeof world);
            PointList& list = inside ? onSegment : onExtension;
            if (list.Add(world) && (markFlags & (inside ? 1 : 2))) gl_pt_mark(world);
        }
    }
    if (!gl_free_lists()) return -1;
    within = onSegment.Release();
    beyond = onExtension.Release();
    return 1;
}

bool IsEntOnLayer(const ads_name ent, const wchar_t* pattern) {
    return GroupMatches(ent, 8, pattern);
}

bool IsEntOfType(const ads_name ent, const wchar_t* pattern) {
    return GroupMatches(ent, 0, pattern);
}

} // namespace KV
