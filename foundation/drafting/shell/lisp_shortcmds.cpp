// Short-named LISP functions kept for the suite's older LISP programs:
// zooming and panning to points, elevation and thickness, line and layer
// tests, point picking and sorting, small entity makers and a beep. Their
// refusals go through acdbFail and leave nil unless said otherwise.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/arxtrace.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "drafting/ucs.h"

#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/adsdlg.h"
#include "ge/acutgeom.h"
#include "ge/planpoint.h"
#include "mfc/cstring.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

namespace drafting::shell {

namespace {

// The distance of two host points in plan.
double PlanDistance(const double a[3], const double b[3]) {
    return ge::planDistance(AcGePoint3d(a[0], a[1], a[2]), AcGePoint3d(b[0], b[1], b[2]));
}
// Start and end of a LINE; false when the entity cannot be read.
bool LineEnds(const ads_name ent, double s[3], double e[3], bool* isLine = nullptr) {
    // The chain frees the list on either way out. A readable entity of another type still gives
    // true, so a caller that needs a LINE must pass isLine and test it.
    RbChain list(acdbEntGet(ent));
    if (list == nullptr) return false;
    s[0] = s[1] = s[2] = e[0] = e[1] = e[2] = 0;
    if (isLine) *isLine = false;
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext) {
        if (rb->restype == 0 && isLine) *isLine = std::wcscmp(rb->resval.rstring, L"LINE") == 0;
        if (rb->restype == 10) std::memcpy(s, rb->resval.rpoint, 3 * sizeof(double));
        if (rb->restype == 11) std::memcpy(e, rb->resval.rpoint, 3 * sizeof(double));
    }
    return true;
}
// Makes the entity of a list built with RTDXF0 for its type.
bool Make(resbuf* made) {
    // Ownership passes in here: the list, with anything linked to its tail, is freed whether or
    // not the entity is made, so a caller must not touch it afterwards.
    RbChain list(made);
    // acutBuildList ends at an argument of 0, so the entity type cannot be given its real group
    // code there. RTDXF0 holds the place and becomes 0 before acdbEntMake reads the list.
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == RTDXF0) rb->restype = 0;
    return list != nullptr && acdbEntMake(list.get()) == RTNORM;
}

} // namespace

// Zooms until both points are in view, with a margin of a tenth of their distance beyond each.
// Points already in view, and points that coincide in plan, leave the nil set at the start.
int lsp_zm2pt() {
    acedRetNil();
    KV::Set0();
    // The destructor runs on every return below, after the ZOOM too, so a new early exit needs no
    // clean-up.
    struct Restore {
        ~Restore() { KV::RestoreCADVar(); }
    } restore;
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:zm2pt没有给定参数.");
    const AcGePoint3d first = in.Point(ArgMessage{L"\nError:zm2pt给定参数1不是POINT."});
    const AcGePoint3d second = in.Point(ArgMessage{L"\nError:zm2pt给定参数2不是POINT."});
    if (!in) return RTNORM;
    double p1[3] = {first.x, first.y, first.z}, p2[3] = {second.x, second.y, second.z};
    if (KV::IsPtInView(p1) && KV::IsPtInView(p2)) return RTNORM;
    p1[2] = p2[2] = 0;
    // For (0,0) and (100,0) d is 10: the first point moves to (-10,0), the second to (110,0), the
    // middle is (50,0) and the height 120.
    const double d = 0.1 * acutDistance(p1, p2);
    double q1[3], q2[3];
    acutPolar(p1, acutAngle(p2, p1), d, q1);
    acutPolar(p2, acutAngle(q1, p2), d, q2);
    double mid[3] = {(q1[0] + q2[0]) / 2, (q1[1] + q2[1]) / 2, 0};
    // The height of the view is the distance of the two moved points, as
    // ZOOM Center takes it from two points.
    AcGePoint3d centre = KV::wcs2ucsPt3(mid);
    double c[3] = {centre.x, centre.y, centre.z};
    double height = acutDistance(q1, q2);
    if (height <= 0) return RTNORM;
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"C", RT3DPOINT, c, RTREAL, height, RTNONE);
    acedRetT();
    return RTNORM;
}

// Centres the thickness on the given elevation: 10 and 4 set ELEVATION to 8 and THICKNESS to 4, so
// new objects reach from 8 to 12. Both numbers are read before either variable is set, so a bad
// second one changes nothing.
int lsp_set3d() {
    acedRetVoid();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:set3d时没输入参数.");
    const double elevation = in.Number(ArgMessage{L"\nError:set3d给定的第一个参数error."});
    const double thickness = in.Number(ArgMessage{L"\nError:set3d给定的第二个参数error."});
    if (!in) return RTNORM;
    KV::SetCADVar(L"ELEVATION", elevation - thickness / 2);
    KV::SetCADVar(L"THICKNESS", thickness);
    return RTNORM;
}

// Answers the Z of the line end nearer to the point in plan; a tie goes to the start. With a line
// from (0,0,1) to (10,0,5) and the point (8,0,0) the distances are 8 and 2, and 5.0 comes back.
int lsp_getlbg() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:getlbg没输入参数.");
    const resbuf* a = in.Entity(ArgMessage{L"\nError:getlbg参数1(ent name)."});
    const AcGePoint3d at = in.Point(ArgMessage{L"\nError:getlbg参数2(point)."});
    if (!in) return RTNORM;
    double p[3] = {at.x, at.y, at.z}, s[3], e[3];
    bool isLine = false;
    if (!LineEnds(a->resval.rlname, s, e, &isLine)) return Fail(L"\nError:mline当前图形中没有给定Entity.");
    if (!isLine) {
        acedRetReal(0.0);
        return RTNORM;
    }
    acedRetReal(PlanDistance(p, e) < PlanDistance(p, s) ? e[2] : s[2]);
    return RTNORM;
}

int lsp_kvhtmlhelp() {
    // Once a test message box; kept as a trace line.
    DebugARXPrintf(L"  KVPKvHtmlHelp   用到了吗？");
    acedRetNil();
    return RTNORM;
}

int lsp_pan2v() {
    acedRetNil();
    KV::Set0();
    struct Restore {
        ~Restore() { KV::RestoreCADVar(); }
    } restore;
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:pan2v没有给定参数.");
    const AcGePoint3d at = in.Point(ArgMessage{L"\nError:panptv给定参数不是POINT."});
    if (!in) return RTNORM;
    double p[3] = {at.x, at.y, at.z};
    if (KV::IsPtInView(p)) return RTNORM;
    AcGePoint3d from = KV::wcs2ucsPt3(p);
    double f[3] = {from.x, from.y, from.z};
    double c[3] = {0, 0, 0};
    // VIEWCTR is kept in UCS coordinates, as the converted point is, so both fit one command. PAN
    // shifts the picture from the first point to the second, which centres the given point.
    KV::GetCADVar(L"VIEWCTR", c);
    acedCommand(RTSTR, L"PAN", RT3DPOINT, f, RT3DPOINT, c, RTNONE);
    acedRetT();
    return RTNORM;
}

// Both arguments may be left out: the pattern then covers all layers and the length is 1.0. rb
// moves on with each one used, so whatever remains is misplaced or surplus.
int lsp_del_ln() {
    const resbuf* a = acedGetArgs();
    acedRetVoid();
    CString pattern(L"*");
    double length = 1.0;
    const resbuf* rb = a;
    if (rb && rb->restype == RTSTR) {
        pattern = rb->resval.rstring;
        rb = rb->rbnext;
    }
    if (rb && IsNumber(rb)) {
        length = NumberOf(rb);
        rb = rb->rbnext;
    }
    // Something that is neither a pattern nor a length deletes nothing.
    if (rb != nullptr) return Fail(L"\nError:del_ln没输入参数.");
    RbChain filter(acutBuildList(RTDXF0, L"LINE", 8, static_cast<const wchar_t*>(pattern), 0));
    for (resbuf* f = filter.get(); f; f = f->rbnext)
        if (f->restype == RTDXF0) f->restype = 0;
    ads_name ss;
    int rc = acedSSGet(L"X", nullptr, nullptr, filter.get(), ss);
    filter.reset();
    if (rc != RTNORM) return RTNORM;
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name ent;
        double s[3], e[3];
        if (acedSSName(ss, i, ent) != RTNORM || !LineEnds(ent, s, e)) continue;
        // The limit itself counts as short: at 1.0 a line of exactly 1.0 goes and one of 1.2
        // stays. Erasing leaves the name in the selection set, so the index and the count taken
        // before the loop stay right.
        if (PlanDistance(s, e) <= length) acdbEntDel(ent);
    }
    acedSSFree(ss);
    return RTNORM;
}

int lsp_linecd() {
    acedRetT();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:linecd没输入参数.");
    const resbuf* a = in.Entity(ArgMessage{L"\nError:linecd参数1(ent name)."});
    const double length = in.Number(ArgMessage{L"\nError:linecd参数2(real,int)."});
    if (!in) return RTNORM;
    double s[3], e[3];
    if (!LineEnds(a->resval.rlname, s, e)) return Fail(L"\nError:linecd当前图形中没有给定Entity.");
    // T stands from the start and is withdrawn here only for a shorter line. From (0,0) to (3,4)
    // the length is 5, which passes a limit of 5 and fails one of 5.1.
    if (PlanDistance(s, e) < length) acedRetNil();
    return RTNORM;
}

int lsp_appft() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:appft没输入参数.");
    const resbuf* a = in.Entity(ArgMessage{L"\nError:appft参数1(ent name)."});
    const wchar_t* app = in.String(ArgMessage{L"\nError:appft参数2(string)."});
    if (!in) return RTNORM;
    resbuf apps;
    apps.restype = RTSTR;
    apps.resval.rstring = const_cast<wchar_t*>(app);
    apps.rbnext = nullptr;
    RbChain list(acdbEntGetX(a->resval.rlname, &apps));
    if (list == nullptr) return Fail(L"\nError:appft当前图形中没有给定Entity.");
    // Group 1001 opens an application's data, so finding one settles the answer.
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == 1001) {
            acedRetT();
            break;
        }
    return RTNORM;
}

int lsp_pt_d_px() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) return Fail(L"\nError:pt_d_px 没输入参数.");
    if (!IsPoint(a)) return Fail(L"\nError:pt_d_px 输入参数1(point).");
    double base[3];
    PointOf(a, base);
    struct Item {
        double dist;
        double pt[3];
    };
    std::vector<Item> items;
    // Nodes that are no points are passed over, list brackets among them, so the points may come
    // loose or inside a list. Only the base has to be the very first node.
    for (const resbuf* rb = a->rbnext; rb; rb = rb->rbnext) {
        if (!IsPoint(rb)) continue;
        Item it;
        PointOf(rb, it.pt);
        it.pt[2] = 0;
        it.dist = PlanDistance(base, it.pt);
        items.push_back(it);
    }
    if (items.empty()) return RTNORM;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& x, const Item& y) { return x.dist < y.dist; });
    // Each item becomes a sublist of distance and flattened point. Base (0,0,0) with (3,4,7) and
    // (1,0,0) gives ((1.0 (1 0 0)) (5.0 (3 4 0))).
    RbList list;
    for (const Item& it : items) {
        list.Add(acutNewRb(RTLB));
        resbuf* d = acutNewRb(RTREAL);
        d->resval.rreal = it.dist;
        list.Add(d);
        resbuf* p = acutNewRb(RT3DPOINT);
        std::memcpy(p->resval.rpoint, it.pt, sizeof it.pt);
        list.Add(p);
        list.Add(acutNewRb(RTLE));
    }
    RetList(list.Take());
    return RTNORM;
}

int lsp_mkins() {
    acedRetNil();
    LispArgs in(acedGetArgs(), L"mkins");
    const wchar_t* layer = in.String(ArgMessage{L"\nError:mkins 参数1(lay)."});
    const wchar_t* block = in.String(ArgMessage{L"\nError:mkins 参数2(km)."});
    const AcGePoint3d at = in.Point(ArgMessage{L"\nError:mkins 参数3(point)."});
    if (!in) return RTNORM;
    double p[3] = {at.x, at.y, at.z};
    const resbuf* text = in.Rest();
    // A reference to a block the drawing does not define is refused.
    if (RbChain(acdbTblSearch(L"BLOCK", block, 0)) == nullptr) return Fail(L"\nError:mkins error.");
    resbuf* list = acutBuildList(RTDXF0, L"INSERT", 8, layer, 2, block, 10, p, 0);
    if (list && text && text->restype == RTSTR) {
        // An application name has to be registered in the drawing before extended data may carry
        // it. Registering it again does no harm, so the result is not looked at.
        acdbRegApp(L"TFGXPJ");
        // Extended data must follow the ordinary groups, so its list is hung on the tail, and Make
        // frees both as one chain. The 1002 braces have to pair up.
        resbuf* xdata =
            acutBuildList(-3, 1001, L"TFGXPJ", 1002, L"{", 1000, text->resval.rstring, 1002, L"}", 0);
        acutLastRb(list)->rbnext = xdata;
    }
    if (!Make(list)) return Fail(L"\nError:mkins error.");
    return RTNORM;
}

int lsp_pxft() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) {
        acutPrintf(L"\n 请使用新版本的 KV_IsLinesPX 函数\n");
        return Fail(L"\nError:pxft没输入参数.");
    }
    if (a->restype != RTENAME) return Fail(L"\nError:pxft参数1(ent name).");
    const resbuf* b = a->rbnext;
    if (b == nullptr || b->restype != RTENAME) return Fail(L"\nError:pxft参数2(ent name).");
    if (!IsNumber(b->rbnext)) return Fail(L"\nError:pxft参数3(real).");
    double s1[3], e1[3], s2[3], e2[3];
    bool line1 = false, line2 = false;
    if (!LineEnds(a->resval.rlname, s1, e1, &line1)) return Fail(L"\nError:pxft当前图形中没有给定Entity_1.");
    if (!LineEnds(b->resval.rlname, s2, e2, &line2)) return Fail(L"\nError:pxft当前图形中没有给定Entity_2.");
    if (!line1 || !line2) return Fail(L"\nError:pxft Entities MUST BE Line.!");
    auto P = [](const double* p) { return AcGePoint3d(p[0], p[1], p[2]); };
    if (KV::IsLinesPX(P(s1), P(e1), P(s2), P(e2), NumberOf(b->rbnext))) acedRetT();
    return RTNORM;
}

int lsp_mklinx() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) return Fail(L"\nError:mklinx 没输入参数.");
    if (RbChain(acdbTblSearch(L"LTYPE", L"HIDDEN", 0)) == nullptr)
        return Fail(L"\nError:mklinx 没装入HIDDEN线型.");
    const resbuf* layer = nullptr;
    const resbuf* first = nullptr;
    // The first string anywhere is the layer and the first point opens the run, so the layer may
    // stand before or after the points.
    for (const resbuf* rb = a; rb; rb = rb->rbnext) {
        if (!layer && rb->restype == RTSTR) layer = rb;
        if (!first && IsPoint(rb)) first = rb;
    }
    if (layer == nullptr) return Fail(L"\nError:mklinx 没输入lay参数.");
    if (first == nullptr) return Fail(L"\nError:mklinx 没输入ptb参数.");
    // Each point is joined to its successor, so three points make two lines and a single one makes
    // none. The run ends at the first node that is no point. Lines made before a failure stay in
    // the drawing.
    for (const resbuf* rb = first; IsPoint(rb) && IsPoint(rb->rbnext); rb = rb->rbnext) {
        double p[3], q[3];
        PointOf(rb, p);
        PointOf(rb->rbnext, q);
        if (!Make(acutBuildList(RTDXF0, L"LINE", 8, layer->resval.rstring, 6, L"HIDDEN", 10, p, 11, q, 0)))
            return Fail(L"\nError:mklinx error.");
    }
    return RTNORM;
}

int lsp_sm() {
    acedRetVoid();
    resbuf* value = nullptr;
    const bool found = acedGetSym(L"dcl_id", &value) == RTNORM;
    RbChain id(value);
    // LISP can hold the number as a short, a long or a real, so the type is tested before the
    // union is read.
    const bool loaded =
        found && id && (id->restype == RTSHORT || id->restype == RTLONG || id->restype == RTREAL);
    if (!loaded) return Fail(L"\nError:Unload dialog SM.");
    const int dclId = id->restype == RTSHORT  ? id->resval.rint
                      : id->restype == RTLONG ? id->resval.rlong
                                              : static_cast<int>(id->resval.rreal);
    ads_hdlg dialog = nullptr;
    if (ads_new_dialog(L"sm", dclId, nullptr, &dialog) != RTNORM) return Fail(L"\nError:Cannot display dialog SM.");
    int status = 0;
    ads_start_dialog(dialog, &status);
    return RTNORM;
}

int lsp_get1pt() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:get1pt没有给定参数.");
    const AcGePoint3d a = in.Point(ArgMessage{L"\nError:get1pt给定第一个参数不是POINT."});
    const AcGePoint3d b =
        in.Point(ArgMessage{L"\nError:get1pt给定第二个参数不是POINT.", L"\nError:get1pt没有给定第二点."});
    const AcGePoint3d c = in.Point(ArgMessage{L"\nError:get1pt给定第三个参数不是POINT."});
    if (!in) return RTNORM;
    double p1[3] = {a.x, a.y, a.z}, p2[3] = {b.x, b.y, b.z}, p3[3] = {c.x, c.y, c.z};
    const resbuf* opt = in.Rest();
    // No option, one that is no string, or "near" in any letter case picks the nearer point; any
    // other string picks the farther one.
    const bool near =
        opt == nullptr || opt->restype != RTSTR || CString(opt->resval.rstring).CompareNoCase(L"near") == 0;
    const double d1 = PlanDistance(p3, p1), d2 = PlanDistance(p3, p2);
    // With points (0,0) and (10,0) and the third at (3,0) the distances are 3 and 7: near gives
    // the first, otherwise the second. On a tie near gives the first and far the second.
    acedRetPoint(near ? (d2 < d1 ? p2 : p1) : (d1 > d2 ? p1 : p2));
    return RTNORM;
}

int lsp_get_dd() {
    double width = KV::GetPickBoxWidth();
    // A width that is zero, negative, infinite or not a number is replaced, so the caller gets a
    // positive size.
    acedRetReal(std::isfinite(width) && width > 0 ? width : 3.0);
    return RTNORM;
}

int lsp_getlay() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    CString pattern(L"*");
    if (a != nullptr) {
        if (a->restype != RTSTR) return Fail(L"\ngetlay(string)");
        pattern = a->resval.rstring;
    }
    pattern.MakeUpper();
    RbList names;
    // The 1 rewinds the layer table and the 0 steps on. Each reset frees the previous record,
    // which is possible because acutBuildList has copied the name into its own node.
    for (RbChain rec(acdbTblNext(L"LAYER", 1)); rec; rec.reset(acdbTblNext(L"LAYER", 0))) {
        for (resbuf* rb = rec.get(); rb; rb = rb->rbnext)
            if (rb->restype == 2 && rb->resval.rstring &&
                acutWcMatch(rb->resval.rstring, pattern) == RTNORM) {
                names.Add(acutBuildList(RTSTR, rb->resval.rstring, 0));
                break;
            }
    }
    RetList(names.Take());
    return RTNORM;
}

int lsp_getmid() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:getmid没有给定参数.");
    const AcGePoint3d p = in.Point(ArgMessage{L"\nError:getmid给定参数不是POINT."});
    const AcGePoint3d q =
        in.Point(ArgMessage{L"\nError:getmid给定第二点不是POINT.", L"\nError:getmid没有给定第二点."});
    if (!in) return RTNORM;
    double m[3] = {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
    acedRetPoint(m);
    return RTNORM;
}

int lsp_z_p() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    LispArgs in(a);
    in.WhenNone(L"\nError:z_p没输入参数.");
    const double z = in.Number(ArgMessage{L"\nError:z_p给定第一个参数不是real."});
    const AcGePoint3d at =
        in.Point(ArgMessage{L"\nError:z_p给定的第二个参数不是POINT.", L"\nError:z_p没有给定第二个参数."});
    if (!in) return RTNORM;
    // The given number replaces the point's own height: 3.5 with (1,2,9) gives (1,2,3.5).
    double p[3] = {at.x, at.y, z};
    acedRetPoint(p);
    return RTNORM;
}

int lsp_beep() {
    MessageBeep(static_cast<UINT>(-1));
    acedRetNil();
    return RTNORM;
}

} // namespace drafting::shell
