// LISP functions of the library that make entities and change entity data.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/grdraw.h"
#include "ge/acutgeom.h"
#include "ge/circarc2d.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstring>
#include <cwchar>

namespace drafting::shell {

namespace {

using ge::kPi;

// Makes the entity of a list built with RTDXF0 for its type; the type node
// is given group code 0, as the entity-make call reads it.
bool Make(resbuf* made) {
    RbChain list(made);
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == RTDXF0) rb->restype = 0;
    return list != nullptr && acdbEntMake(list.get()) == RTNORM;
}

} // namespace

int lsp_kv_entmakeline() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) {
        acutPrintf(L"\nError:kv_EntMakeLine 没输入参数.");
        return RTNORM;
    }
    const resbuf* layer = nullptr;
    const resbuf* first = nullptr;
    for (const resbuf* rb = a; rb; rb = rb->rbnext) {
        if (!layer && rb->restype == RTSTR) layer = rb;
        if (!first && IsPoint(rb)) first = rb;
    }
    if (layer == nullptr) {
        acutPrintf(L"\nError:kv_EntMakeLine 没输入lay参数.");
        return RTNORM;
    }
    if (first == nullptr) {
        acutPrintf(L"\nError:kv_EntMakeLine 没输入ptb参数.");
        return RTNORM;
    }
    for (const resbuf* rb = first; IsPoint(rb) && IsPoint(rb->rbnext); rb = rb->rbnext) {
        double p[3], q[3];
        PointOf(rb, p);
        PointOf(rb->rbnext, q);
        if (!Make(acutBuildList(RTDXF0, L"LINE", 8, layer->resval.rstring, 10, p, 11, q, 0))) {
            acutPrintf(L"\nError:kv_EntMakeLine error.");
            return RTNORM;
        }
    }
    return RTNORM;
}

int lsp_kv_entmakepoint() {
    acedRetNil();
    LispArgs in(acedGetArgs(), L"mkpt");
    const wchar_t* layer = in.String(L"lay");
    const AcGePoint3d at = in.Point(L"point");
    if (!in) return RTNORM;
    double p[3] = {at.x, at.y, at.z};
    if (!Make(acutBuildList(RTDXF0, L"POINT", 8, layer, 10, p, 0))) acutPrintf(L"\nError:mkpt error.");
    return RTNORM;
}

int lsp_kv_entmakecircle() {
    acedRetNil();
    LispArgs in(acedGetArgs(), L"mkcir");
    const wchar_t* layer = in.String(ArgMessage{L"\nError:mkcir 参数lay."});
    const AcGePoint3d centre = in.Point(ArgMessage{L"\nError:mkcir 参数p00."});
    const double r = in.Number(ArgMessage{L"\nError:mkcir 参数rr."});
    if (!in) return RTNORM;
    double c[3] = {centre.x, centre.y, centre.z};
    if (!Make(acutBuildList(RTDXF0, L"CIRCLE", 8, layer, 10, c, 40, r, 0)))
        acutPrintf(L"\nError:mkcir error.");
    return RTNORM;
}

int lsp_kv_entmaketext() {
    acedRetNil();
    LispArgs in(acedGetArgs(), L"mktxt");
    const wchar_t* layer = in.String(L"lay");
    const wchar_t* text = in.String(L"str");
    const AcGePoint3d at = in.Point(L"p00");
    const double height = in.Number(L"texthigh");
    const double angle = in.Number(L"ang");
    if (!in) return RTNORM;
    double p[3] = {at.x, at.y, at.z};
    if (!Make(acutBuildList(RTDXF0, L"TEXT", 1, text, 8, layer, 10, p, 11, p, 40, height, 50, angle, 72, 1,
                            73, 2, 0)))
        acutPrintf(L"\nError:mktxt error.");
    return RTNORM;
}

int lsp_kv_entmakenut() {
    acedRetNil();
    LispArgs in(acedGetArgs(), L"mknut");
    const wchar_t* layer = in.String(L"lay");
    const AcGePoint3d at = in.Point(L"point");
    const double d1 = std::fabs(in.Number(ArgMessage{L"\nError:mknut参数2(real,int)."}));
    const double d2 = std::fabs(in.Number(ArgMessage{L"\nError:mknut参数3(real,int)."}));
    if (!in) return RTNORM;
    double centre[3] = {at.x, at.y, at.z};
    double inner = std::min(d1, d2) / 2, width = std::max(d1, d2) / 2 - inner, r = inner + width / 2;
    double origin[3] = {0, 0, centre[2]};
    bool ok = Make(acutBuildList(RTDXF0, L"POLYLINE", 8, layer, 66, 1, 10, origin, 40, width, 41, width, 70,
                                 1, 71, 0, 72, 0, 73, 0, 74, 0, 75, 0, 0));
    for (double angle : {kPi, 0.0}) {
        if (!ok) break;
        double v[3];
        acutPolar(centre, angle, r, v);
        ok = Make(acutBuildList(RTDXF0, L"VERTEX", 8, layer, 10, v, 40, width, 41, width, 42, 1.0, 50, 0.0,
                                70, 0, 71, 0, 72, 0, 73, 0, 74, 0, 0));
    }
    if (ok) ok = Make(acutBuildList(RTDXF0, L"SEQEND", 8, layer, 0));
    if (!ok) acutPrintf(L"\nError:mknut error.");
    return RTNORM;
}

int lsp_kv_entmakearc() {
    acedRetNil();
    LispArgs in(acedGetArgs(), L"mkarc");
    const wchar_t* layer = in.String(L"lay");
    const AcGePoint3d points[3] = {in.Point(L"point_s"), in.Point(L"point_m"), in.Point(L"point_e")};
    if (!in) return RTNORM;
    double p[3][3];
    for (int i = 0; i < 3; ++i) {
        p[i][0] = points[i].x;
        p[i][1] = points[i].y;
        p[i][2] = points[i].z;
    }
    // The circle through the three points, computed here rather than by
    // drawing and reading back a temporary arc.
    AcGeCircArc2d through;
    AcGe::ErrorCondition err = AcGe::kOk;
    through.set(AcGePoint2d(p[0][0], p[0][1]), AcGePoint2d(p[1][0], p[1][1]), AcGePoint2d(p[2][0], p[2][1]),
                err);
    if (err != AcGe::kOk) {
        acutPrintf(L"\nError:mkarc error.");
        return RTNORM;
    }
    double centre[3] = {through.center().x, through.center().y, p[0][2]};
    double r = std::hypot(p[0][0] - centre[0], p[0][1] - centre[1]);
    double s = acutAngle(centre, p[0]), e = acutAngle(centre, p[2]);
    // Counter-clockwise from start to end unless the middle point says the
    // arc turns the other way.
    bool ccw = !through.isClockWise();
    if (!ccw) std::swap(s, e);
    // Made as an object: its angles are radians whatever the data-list
    // conventions of the entity-make call.
    auto* arc = new AcDbArc(AcGePoint3d(centre[0], centre[1], centre[2]), r, s, e);
    arc->setLayer(layer);
    arc->setThickness(0.0);
    AcDbObjectId id;
    if (KV::Append(arc, id) == Acad::eOk)
        arc->close();
    else {
        delete arc;
        acutPrintf(L"\nError:mkarc error.");
    }
    return RTNORM;
}

int lsp_kv_entistype() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTENAME || a->rbnext == nullptr || a->rbnext->restype != RTSTR) {
        PrintLines({L"\n (KV_EntIsType) 参数错",
                    L"\n (KV_EntIsType 实体名 类型串,可用通配符及可以用“，”隔开表示“或”的关系 )"});
        acedRetVoid();
        return RTNORM;
    }
    acedRetNil();
    RbChain list(acdbEntGet(a->resval.rlname));
    CString pattern(a->rbnext->resval.rstring);
    pattern.MakeUpper();
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
        if (rb->restype == 0) {
            if (acutWcMatch(rb->resval.rstring, pattern) == RTNORM) acedRetT();
            break;
        }
    return RTNORM;
}

int lsp_kv_setentcolorindex() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTENAME || a->rbnext == nullptr || a->rbnext->restype != RTSHORT) {
        PrintLines({L"\n (KV_SetEntColorIndex) 参数错", L"\n (KV_SetEntColorIndex 实体名 色号 )"});
        acedRetVoid();
        return RTNORM;
    }
    acedRetNil();
    AcDbObjectId id;
    if (acdbGetObjectId(id, a->resval.rlname) != Acad::eOk) return RTNORM;
    if (KV::SetEntColorIndex(id, static_cast<unsigned short>(a->rbnext->resval.rint))) acedRetT();
    return RTNORM;
}

int lsp_kv_qq10xx() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) {
        acutPrintf(L"\nError:qq10xx取XDATA时没输入参数.");
        return RTNORM;
    }
    if (a->restype != RTENAME) {
        acutPrintf(L"\nError:qq10xx给定第一个参数不是ent_name.");
        return RTNORM;
    }
    const resbuf* app = a->rbnext;
    if (app == nullptr) {
        acutPrintf(L"\nError:qq10xx没有给定第二个参数.");
        return RTNORM;
    }
    if (app->restype != RTSTR) {
        acutPrintf(L"\nError:qq10xx给定的第二个参数不是string.");
        return RTNORM;
    }
    const resbuf* code = app->rbnext;
    if (code == nullptr) {
        acutPrintf(L"\nError:qq10xx没有给定第三个参数.");
        return RTNORM;
    }
    if (code->restype != RTSHORT) {
        acutPrintf(L"\nError:qq10xx给定的第三个参数不是int.");
        return RTNORM;
    }
    CString name(app->resval.rstring);
    name.MakeUpper();
    RbChain list(KV::EntGetRb(a->resval.rlname, name));
    if (list == nullptr) {
        acutPrintf(L"\nError:qq10xx当前图形中没有给定Entity.");
        return RTNORM;
    }
    const int want = code->resval.rint;
    bool inXData = false;
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext) {
        if (rb->restype == -3) inXData = true;
        if (!inXData || rb->restype != want) continue;
        if (want == 1000 || want == 1003 || want == 1005)
            acedRetStr(rb->resval.rstring);
        else if (want >= 1010 && want <= 1013)
            acedRetPoint(rb->resval.rpoint);
        else if (want >= 1040 && want <= 1042)
            acedRetReal(rb->resval.rreal);
        else if (want == 1070)
            acedRetInt(rb->resval.rint);
        break;
    }
    return RTNORM;
}

int lsp_kv_modiline() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:mline没输入参数.");
    const resbuf* a = in.Entity(ArgMessage{L"\nError:mline参数1(ent name)."});
    const AcGePoint3d to = in.Point(ArgMessage{L"\nError:mline参数2(point)."});
    const AcGePoint3d reference = in.Point(ArgMessage{L"\nError:mline参数3(point)."});
    if (!in) return RTNORM;
    double np[3] = {to.x, to.y, to.z}, ref[3] = {reference.x, reference.y, reference.z};
    bool isLine = false;
    double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
    {
        RbChain list(acdbEntGet(a->resval.rlname));
        if (list == nullptr) {
            acutPrintf(L"\nError:mline当前图形中没有给定Entity.");
            return RTNORM;
        }
        for (resbuf* rb = list.get(); rb; rb = rb->rbnext) {
            if (rb->restype == 0) isLine = std::wcscmp(rb->resval.rstring, L"LINE") == 0;
            if (rb->restype == 10) std::memcpy(s, rb->resval.rpoint, sizeof s);
            if (rb->restype == 11) std::memcpy(e, rb->resval.rpoint, sizeof e);
        }
    }
    if (!isLine) {
        acutPrintf(L"Error: mline, Entity is Not a LINE.");
        return RTNORM;
    }
    const bool moveEnd = acutDistance(ref, e) < acutDistance(ref, s);
    const double* end = moveEnd ? e : s;
    np[2] = end[2];
    if (acutDistance(np, end) >= acutDistance(s, e)) {
        acdbEntDel(a->resval.rlname);
        return RTNORM;
    }
    RbChain change(
        acutBuildList(RTENAME, a->resval.rlname, RTNIL, RTSHORT, moveEnd ? 11 : 10, RT3DPOINT, np, 0));
    if (change == nullptr || KV::KZSJXZ(change.get()) != 1) acutPrintf(L"\nError:mline call kzsjxz(...).");
    return RTNORM;
}

int lsp_kv_ssredraw() {
    const resbuf* a = acedGetArgs();
    acedRetVoid();
    if (a == nullptr) {
        acutPrintf(L"\nError:ss_redraw没输入参数.");
        return RTNORM;
    }
    if (a->restype == RTNIL) return RTNORM;
    if (a->restype != RTPICKS) {
        acutPrintf(L"\nError:ss_redraw参数1(ss).");
        return RTNORM;
    }
    const resbuf* m = a->rbnext;
    int mode = (m && m->restype == RTSHORT && m->resval.rint <= 4) ? m->resval.rint : 4;
    std::int32_t len = 0;
    acedSSLength(a->resval.rlname, &len);
    for (std::int32_t i = 0; i < len; ++i) {
        ads_name ent;
        if (acedSSName(a->resval.rlname, i, ent) == RTNORM) acedRedraw(ent, mode);
    }
    return RTNORM;
}

} // namespace drafting::shell
