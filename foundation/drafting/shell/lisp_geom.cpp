// LISP functions of the library that answer geometric questions about
// points, lines, polygons and curve entities.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/curves.h"
#include "drafting/fillet.h"
#include "drafting/glgeom.h"
#include "drafting/oentity.h"
#include "drafting/rbutil.h"

#include "db/dbents.h"
#include "db/entdata.h"
#include "ge/acutgeom.h"
#include "ge/plane.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>

namespace drafting::shell {

namespace {

using ge::kPi;

resbuf* PointNode(const double p[3]) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    rb->resval.rpoint[0] = p[0];
    rb->resval.rpoint[1] = p[1];
    rb->resval.rpoint[2] = p[2];
    return rb;
}
resbuf* PointNode(const AcGePoint3d& p) {
    double d[3] = {p.x, p.y, p.z};
    return PointNode(d);
}
resbuf* RealNode(double v) {
    resbuf* rb = acutNewRb(RTREAL);
    rb->resval.rreal = v;
    return rb;
}
void RetPoints(const AcGePoint3dArray& pts) {
    RbList c;
    for (int i = 0; i < pts.length(); ++i)
        c.Add(PointNode(pts[i]));
    RetList(c.Take());
}
void RetPoint(const double p[3]) {
    double q[3] = {p[0], p[1], p[2]};
    acedRetPoint(q);
}
bool IdOf(const resbuf* rb, AcDbObjectId& id) {
    return rb && rb->restype == RTENAME && acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk;
}

// The curve test of the curve functions: false with the messages printed.
bool OpenAsCurve(const resbuf* ent, const wchar_t* error, const wchar_t* kindText) {
    AcDbObjectId id;
    if (!IdOf(ent, id)) {
        acutPrintf(error);
        acutPrintf(L"\n ***所给的实体名无效或者打开失败");
        return false;
    }
    OEntity holder(id, AcDb::kForRead);
    if (holder.GetObject() == nullptr) {
        acutPrintf(error);
        acutPrintf(L"\n ***所给的实体名无效或者打开失败");
        return false;
    }
    if (holder.GetCurve() == nullptr) {
        acutPrintf(error);
        acutPrintf(kindText, holder.GetObject()->isA()->name());
        return false;
    }
    return true;
}

} // namespace

int lsp_kv_ptpmdist() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:KV_PtPMDist没有给定参数.");
    const AcGePoint2d p = in.Point2d(ArgMessage{L"\nError:KV_PtPMDist给定参数不是POINT."});
    const AcGePoint2d q = in.Point2d(
        ArgMessage{L"\nError:KV_PtPMDist给定第二点不是POINT.", L"\nError:KV_PtPMDist没有给定第二点."});
    if (!in) return RTNORM;
    acedRetReal(std::hypot(p.x - q.x, p.y - q.y));
    return RTNORM;
}

int lsp_kv_ptbarea() {
    RbList pts;
    for (const resbuf* rb = acedGetArgs(); rb; rb = rb->rbnext) {
        if (rb->restype == RTLB || rb->restype == RTLE) continue;
        if (rb->restype != RT3DPOINT) {
            acutPrintf(L"\njs_area参数必须为点表!__%d__", rb->restype);
            acedRetReal(0.0);
            return RTNORM;
        }
        pts.Add(PointNode(rb->resval.rpoint));
    }
    double area = pts.Head() ? KV::JSPTBArea(pts.Head()) : 0.0;
    acedRetReal(std::isfinite(area) ? area : 0.0);
    return RTNORM;
}

int lsp_kv_isptinrgn() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr || a->restype != RT3DPOINT) {
        acutPrintf(L"\nif_pin参数错!");
        return RTNORM;
    }
    double p[3] = {a->resval.rpoint[0], a->resval.rpoint[1], 0.0};
    RbList pts;
    for (const resbuf* rb = a->rbnext; rb; rb = rb->rbnext) {
        if (rb->restype == RTLB || rb->restype == RTLE) continue;
        if (rb->restype != RT3DPOINT) {
            acutPrintf(L"\nif_pin第二个参数必须为点表!__%d__", rb->restype);
            return RTNORM;
        }
        double q[3] = {rb->resval.rpoint[0], rb->resval.rpoint[1], 0.0};
        pts.Add(PointNode(q));
    }
    if (ozm_if_pin(p, pts.Head()) == RTNORM) acedRetT();
    return RTNORM;
}

int lsp_kv_linepmint() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) {
        PrintLines({L"\n KV_LinePMInt", L"\n 功能：求四个点的平面交点",
                    L"\n 参数：KV_LinePMInt pt1 pt2 pt3 pt4 是否求实交点", L"\n 返加：点或者nil"});
        return RTNORM;
    }
    static const wchar_t* const errors[] = {
        L"\nError:KV_LinePMInt给定第一个参数不是POINT.", L"\nError:KV_LinePMInt给定第二个参数不是POINT.",
        L"\nError:KV_LinePMInt给定第三个参数不是POINT.", L"\nError:KV_LinePMInt给定第四个参数不是POINT."};
    double p[4][3];
    const resbuf* rb = a;
    for (int i = 0; i < 4; ++i, rb = rb->rbnext) {
        if (i == 1 && rb == nullptr) {
            acutPrintf(L"\nError:KV_LinePMInt没有给定第二点.");
            return RTNORM;
        }
        if (!IsPoint(rb)) {
            acutPrintf(errors[i]);
            return RTNORM;
        }
        PointOf(rb, p[i]);
    }
    // A missing fifth argument is taken as nil: the lines are extended.
    int onSegments = (rb != nullptr && rb->restype != RTNIL) ? 1 : 0;
    for (int i = 1; i < 4; ++i)
        p[i][2] = p[0][2];
    double out[3];
    if (acdbInters(p[0], p[1], p[2], p[3], onSegments, out) == RTNORM) RetPoint(out);
    return RTNORM;
}

int lsp_kv_getpmpt() {
    const resbuf* a = acedGetArgs();
    if (!IsPoint(a)) {
        PrintLines({L"\n KV_GetPMPt 参数错", L"\n 功能：把一个点在Z置为0", L"\n 用法：KV_GetPMPt 点"});
        acedRetNil();
        return RTNORM;
    }
    double p[3];
    PointOf(a, p);
    p[2] = 0.0;
    RetPoint(p);
    return RTNORM;
}

int lsp_kv_js_f_max() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    ads_name e1, e2;
    double p1[3], p2[3];
    if (a == nullptr) {
        if (acedEntSel(L"\n选第一线或弧", e1, p1) != RTNORM) return RTNORM;
        if (acedEntSel(L"\n选第二线或弧", e2, p2) != RTNORM) return RTNORM;
    } else {
        static const wchar_t* const usage[] = {
            L"\njs_f_max 用法: 参数:ENT1 pt1 ent2 pt2", L"\njs_f_max 用法: 参数:ent1 PT1 ent2 pt2",
            L"\njs_f_max 用法: 参数:ent1 pt1 ENT2 pt2", L"\njs_f_max 用法: 参数:ent1 pt1 ent2 PT"};
        const resbuf* rb = a;
        for (int i = 0; i < 4; ++i, rb = rb ? rb->rbnext : nullptr) {
            int want = (i % 2 == 0) ? RTENAME : RT3DPOINT;
            if (rb == nullptr || rb->restype != want) {
                acutPrintf(usage[i]);
                return RTNORM;
            }
            if (i == 0) ads_name_set(rb->resval.rlname, e1);
            if (i == 1) PointOf(rb, p1);
            if (i == 2) ads_name_set(rb->resval.rlname, e2);
            if (i == 3) PointOf(rb, p2);
        }
    }
    double r = 0;
    if (KV::js_f_max(e1, p1, e2, p2, r)) acedRetReal(r);
    return RTNORM;
}

int lsp_kv_getlamarkpoint() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr || a->restype != RTENAME) {
        PrintLines({L"\n KV_GetLAMarkPoint", L"\n     功能:返回线或者弧的特征点，过去的名叫:c_wb_ent",
                    L"\n     用法:KV_GetLAMarkPoint 线或者弧的实体名",
                    L"\n     返回:成功  (开始点 结束点 中点[弧上或者线上] 角度 距离 )",
                    L"\n          失败  nil"});
        return RTNORM;
    }
    double s[3] = {0, 0, 0}, e[3] = {0, 0, 0}, m[3] = {0, 0, 0}, angle = 0, length = 0;
    if (!KV::GetLAMarkPoint(a->resval.rlname, s, e, m, angle, length)) return RTNORM;
    RbList c;
    c.Add(PointNode(s));
    c.Add(PointNode(e));
    c.Add(PointNode(m));
    c.Add(RealNode(angle));
    c.Add(RealNode(length));
    RetList(c.Take());
    return RTNORM;
}

int lsp_kv_getarcvertex() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:get_arc_ptb(e)没输入参数.");
    const resbuf* arc = in.Entity(ArgMessage{L"\nError:get_arc_ptb参数(ent name)."});
    if (!in) return RTNORM;
    double c[3], s[3], e[3];
    if (!KV::GetARCVertex(arc->resval.rlname, c, s, e)) {
        acutPrintf(L"\nget_arc_ptb(ent)不是[ARC]");
        return RTNORM;
    }
    RbList ch;
    ch.Add(PointNode(s));
    ch.Add(PointNode(c));
    ch.Add(PointNode(e));
    RetList(ch.Take());
    return RTNORM;
}

int lsp_kv_getplvertex() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:get_pl_ptb(e)没输入参数.");
    const resbuf* a = in.Entity(ArgMessage{L"\nError:get_pl_ptb参数(ent name)."});
    if (!in) return RTNORM;
    RbChain list(acdbEntGet(a->resval.rlname));
    const wchar_t* type = nullptr;
    int flags = 0;
    double elevation = 0;
    for (resbuf* rb = list.get(); rb; rb = rb->rbnext) {
        if (rb->restype == 0) type = rb->resval.rstring;
        if (rb->restype == 70) flags = rb->resval.rint;
        if (rb->restype == 38) elevation = rb->resval.rreal;
    }
    bool lw = type && std::wcscmp(type, L"LWPOLYLINE") == 0;
    bool heavy = type && std::wcscmp(type, L"POLYLINE") == 0;
    if (!lw && !heavy) {
        acutPrintf(L"\nget_pl_ptb(ent)不是[*polyline]");
        return RTNORM;
    }
    if (flags != 0 && flags != 1) return RTNORM;
    if (lw) {
        // The elevation as the object keeps it.
        OEntity holder(a->resval.rlname, AcDb::kForRead);
        if (AcDbPolyline* pl = AcDbPolyline::cast(holder.GetObject())) elevation = pl->elevation();
    }
    RbList c;
    if (lw) {
        for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
            if (rb->restype == 10) {
                double p[3] = {rb->resval.rpoint[0], rb->resval.rpoint[1], elevation};
                c.Add(PointNode(p));
            }
    } else {
        for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
            if (rb->restype == 10) elevation = rb->resval.rpoint[2];
        ads_name cur, next;
        ads_name_set(a->resval.rlname, cur);
        while (acdbEntNext(cur, next) == RTNORM) {
            RbChain v(acdbEntGet(next));
            bool isVertex = false;
            double p[3] = {0, 0, elevation};
            for (resbuf* rb = v.get(); rb; rb = rb->rbnext) {
                if (rb->restype == 0) isVertex = std::wcscmp(rb->resval.rstring, L"VERTEX") == 0;
                if (rb->restype == 10) p[0] = rb->resval.rpoint[0], p[1] = rb->resval.rpoint[1];
            }
            if (!isVertex) break;
            c.Add(PointNode(p));
            ads_name_set(next, cur);
        }
    }
    list.reset();
    if (flags == 1 && c.Head()) c.Add(PointNode(c.Head()->resval.rpoint));
    RetList(c.Take());
    return RTNORM;
}

namespace {
void DivideArcUsage() {
    PrintLines({L"\n\n", L" 功能：等分弧并返回点表\n",
                L"       可以设定等分的块数，块数可以为负数、小数，但只取整数部分，\n",
                L"       数量最小为1或-1，程序自动做到这点\n", L" 用法：DivideArc 实体名 份数n\n",
                L"   或：DivideArc (圆心 半径 开始点 结束点 份数)\n",
                L" 返回：(开始点 点1 点2 ...... 点n)\n"});
}
} // namespace

int lsp_kv_dividearc() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    double centre[3], radius = 0, sa = 0, ea = 0;
    const resbuf* countArg = nullptr;
    bool shapeOk = false;
    if (a && a->restype == RTENAME && a->rbnext && IsNumber(a->rbnext)) {
        countArg = a->rbnext;
        OEntity holder(a->resval.rlname, AcDb::kForRead);
        if (AcDbArc* arc = AcDbArc::cast(holder.GetObject())) {
            AcGePoint3d c = arc->center();
            centre[0] = c.x, centre[1] = c.y, centre[2] = c.z;
            radius = arc->radius(), sa = arc->startAngle(), ea = arc->endAngle();
        } else if (AcDbCircle* circle = AcDbCircle::cast(holder.GetObject())) {
            AcGePoint3d c = circle->center();
            centre[0] = c.x, centre[1] = c.y, centre[2] = c.z;
            radius = circle->radius(), sa = 0, ea = 2 * kPi;
        } else {
            acutPrintf(L" [DivideArc] 参数错！\n");
            acutPrintf(L" 可能所给的实体不是弧或者圆！\n");
            DivideArcUsage();
            return RTNORM;
        }
        shapeOk = true;
    } else if (a && a->restype == RTLB) {
        const resbuf* c = a->rbnext;
        const resbuf* r = c ? c->rbnext : nullptr;
        const resbuf* s = r ? r->rbnext : nullptr;
        const resbuf* e = s ? s->rbnext : nullptr;
        const resbuf* n = e ? e->rbnext : nullptr;
        if (IsPoint(c) && IsNumber(r) && IsPoint(s) && IsPoint(e) && IsNumber(n)) {
            double sp[3], ep[3];
            PointOf(c, centre);
            PointOf(s, sp);
            PointOf(e, ep);
            radius = NumberOf(r);
            sa = acutAngle(centre, sp);
            ea = acutAngle(centre, ep);
            countArg = n;
            shapeOk = true;
        }
    }
    if (!shapeOk) {
        acutPrintf(L"[DivideArc] 参数错!\n");
        DivideArcUsage();
        return RTNORM;
    }
    long count = countArg->restype == RTREAL ? static_cast<long>(std::trunc(countArg->resval.rreal))
                                             : static_cast<long>(NumberOf(countArg));
    if (count == 0) count = 1;
    if (sa > ea) ea += 2 * kPi;
    double step = (ea - sa) / static_cast<double>(count);
    RbList ch;
    auto at = [&](double angle) {
        double p[3] = {centre[0] + radius * std::cos(angle), centre[1] + radius * std::sin(angle), centre[2]};
        ch.Add(PointNode(p));
    };
    at(sa);
    for (long i = 1; i <= count; ++i)
        at(i == count ? ea : sa + step * static_cast<double>(i));
    RetList(ch.Take());
    return RTNORM;
}

namespace {
int CurvePoints(bool divide) {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    const wchar_t* error = divide ? L"\n KV_DivideCurve 参数错!" : L"\n KV_MeasureCurve 参数错!";
    auto usage = [divide] {
        if (divide)
            PrintLines({L"\n KV_DivideCurve", L"\n 功能：求曲线等分点",
                        L"\n 用法：KV_DivideCurve 实体名 份数", L"\n 返回：点表或者nil",
                        L"\n       nil表明失败", L"\n 注意：份数可以为实数或者整数(一般大于0)",
                        L"\n       结果点表从实体的开始点指向结束点"});
        else
            PrintLines({L"\n KV_MeasureCurve", L"\n 功能：求曲线定长等分点",
                        L"\n 用法：KV_MeasureCurve 实体名 一份长", L"\n 返回：点表或者nil",
                        L"\n       nil表明失败"});
    };
    if (a == nullptr || a->restype != RTENAME || !IsNumber(a->rbnext)) {
        acutPrintf(error);
        usage();
        return RTNORM;
    }
    if (!OpenAsCurve(a, error,
                     divide ? L"\n ***所给的实体类型：%s ,不能计算等分点!"
                            : L"\n ***所给的实体类型：%s ,不能计算定长等分点!")) {
        usage();
        return RTNORM;
    }
    AcDbObjectId id;
    IdOf(a, id);
    AcGePoint3dArray pts;
    double v = NumberOf(a->rbnext);
    bool ok = divide ? KV::DivideCurve(pts, id, v) : KV::MeasureCurve(pts, id, v);
    if (ok) RetPoints(pts);
    return RTNORM;
}
} // namespace

int lsp_kv_dividecurve() {
    return CurvePoints(true);
}
int lsp_kv_measurecurve() {
    return CurvePoints(false);
}

int lsp_kv_getclosestpointto() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    const wchar_t* error = L"\n KV_GetClosestPointTo 参数错!";
    auto usage = [] {
        PrintLines({L"\n KV_GetClosestPointTo", L"\n 功能：求实体上的最近点(通过调用 getClosestPointTo 方法)",
                    L"\n 用法：KV_GetClosestPointTo 实体名 点", L"\n 返回：点或者nil",
                    L"\n       nil表明失败", L"\n 注意：所返回的点可能是实体的端点"});
    };
    if (a == nullptr || a->restype != RTENAME || !IsPoint(a->rbnext)) {
        acutPrintf(error);
        usage();
        return RTNORM;
    }
    if (!OpenAsCurve(a, error, L"\n ***所给的实体类型：%s ,不能计算最近点的!")) {
        usage();
        return RTNORM;
    }
    double p[3];
    PointOf(a->rbnext, p);
    OEntity holder(a->resval.rlname, AcDb::kForRead);
    AcGePoint3d on;
    if (holder.GetCurve()->getClosestPointTo(AcGePoint3d(p[0], p[1], p[2]), on, false) == Acad::eOk) {
        double q[3] = {on.x, on.y, on.z};
        RetPoint(q);
    }
    return RTNORM;
}

int lsp_kv_getfirstderiv() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    const wchar_t* error = L"\n KV_GetFirstDeriv 参数错!";
    auto usage = [] {
        PrintLines({L"\n KV_GetFirstDeriv",
                    L"\n 功能：求实体上的点的切线方向(通过对实体调用 getFirstDeriv 方法)",
                    L"\n 用法：KV_GetFirstDeriv 实体名 点", L"\n 返回：实数或者nil", L"\n       nil表明失败",
                    L"\n 注意：参数[点]必须为实体上的点---- 可以先调用 KV_GetClosestPointTo 求最近点",
                    L"\n       结果总是从实体的开始点指向结束点方向"});
    };
    if (a == nullptr || a->restype != RTENAME || !IsPoint(a->rbnext)) {
        acutPrintf(error);
        usage();
        return RTNORM;
    }
    if (!OpenAsCurve(a, error, L"\n ***所给的实体类型：%s ,不能计算切线方向!")) {
        usage();
        return RTNORM;
    }
    double p[3];
    PointOf(a->rbnext, p);
    OEntity holder(a->resval.rlname, AcDb::kForRead);
    AcDbCurve* curve = holder.GetCurve();
    AcDbCurve* work = nullptr;
    if (curve->getOrthoProjectedCurve(AcGePlane::kXYPlane, work) != Acad::eOk || work == nullptr) {
        work = AcDbCurve::cast(curve->clone());
    }
    if (work == nullptr) return RTNORM;
    AcGePoint3d on;
    AcGeVector3d d;
    if (work->getClosestPointTo(AcGePoint3d(p[0], p[1], p[2]), on, false) == Acad::eOk &&
        work->getFirstDeriv(on, d) == Acad::eOk) {
        double from[3] = {on.x, on.y, on.z}, to[3] = {on.x + d.x, on.y + d.y, on.z + d.z};
        acedRetReal(acutAngle(from, to));
    }
    delete work;
    return RTNORM;
}

int lsp_kv_islinespx() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    AcGePoint3d p[4];
    double tol = 0;
    bool ok = false;
    int n = ArgCount(a);
    if (n == 3 && ArgType(a, 0) == RTENAME && ArgType(a, 1) == RTENAME && IsNumber(ArgAt(a, 2))) {
        ok = true;
        for (int i = 0; i < 2 && ok; ++i) {
            OEntity holder(ArgAt(a, i)->resval.rlname, AcDb::kForRead);
            AcDbCurve* c = holder.GetCurve();
            ok = c && c->getStartPoint(p[2 * i]) == Acad::eOk && c->getEndPoint(p[2 * i + 1]) == Acad::eOk;
        }
        tol = NumberOf(ArgAt(a, 2));
        if (!ok) return RTNORM;
    } else if (n == 5 && IsNumber(ArgAt(a, 4))) {
        ok = true;
        for (int i = 0; i < 4; ++i) {
            const resbuf* rb = ArgAt(a, i);
            if (rb->restype != RT3DPOINT)
                ok = false;
            else
                p[i] = AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        }
        tol = NumberOf(ArgAt(a, 4));
    }
    if (!ok) {
        PrintLines({L"\n KV_IsLinesPX 判断线或者点是否平行", L"\n 同功函数： pxft ",
                    L"\n 用法： 1. KV_IsLinesPX 实体1 实体2 精度",
                    L"\n        2. KV_IsLinesPX 线1开始点 线1结束点 线2开始点 线2结束点 精度",
                    L"\n 返回： T    在指定精度内平行", L"\n        NIL  在指定精度内不平行",
                    L"\n 注意： 当参数为实体时，将把开始点与结束点用于计算"});
        return RTNORM;
    }
    if (KV::IsLinesPX(p[0], p[1], p[2], p[3], tol)) acedRetT();
    return RTNORM;
}

int lsp_kv_intersectwith() {
    const resbuf* a = acedGetArgs();
    acedRetVoid();
    int mode = 0;
    const resbuf* m = a && a->rbnext ? a->rbnext->rbnext : nullptr;
    if (a == nullptr || a->restype != RTENAME || a->rbnext == nullptr || a->rbnext->restype != RTENAME) {
        PrintLines({L"\n KV_intersectWith",
                    L"\n 功能：用第一个实体的 intersectWith 方法对第二个实体求交点(在XY平面内)",
                    L"\n 用法：KV_intersectWith 第一个实体名 第二个实体名 方式",
                    L"\n       方式号： 0     kOnBothOperands", L"\n                1     kExtendThis",
                    L"\n                2     kExtendArg", L"\n                3     kExtendBoth",
                    L"\n        默认为 0 ", L"\n        对块可以求对的！（不过没试过其它方式）",
                    L"\n 返回：点表或者 nil"});
        return RTNORM;
    }
    if (m) {
        if (m->restype != RTSHORT || m->resval.rint < 0 || m->resval.rint > 3) {
            acutPrintf(L"\n 方式号为 0-3 之间的整数！");
            return RTNORM;
        }
        mode = m->resval.rint;
    }
    OEntity h1(a->resval.rlname, AcDb::kForRead);
    AcDbEntity* e1 = h1.GetEntity();
    if (e1 == nullptr) {
        acutPrintf(L"\n 第一个名字不是实体");
        return RTNORM;
    }
    OEntity h2(a->rbnext->resval.rlname, AcDb::kForRead);
    AcDbEntity* e2 = h2.GetEntity();
    if (e2 == nullptr) {
        acutPrintf(L"\n 第二个名字不是实体");
        return RTNORM;
    }
    // A text, block reference or dimension stands as its rectangle.
    AcDbObjectId firstId;
    IdOf(a, firstId);
    std::unique_ptr<AcDbPolyline> outline(KV::RectOutline(firstId));
    const AcDbEntity* first = outline ? outline.get() : e1;
    AcGePoint3dArray self1, self2, pts;
    if (first->intersectWith(first, AcDb::kOnBothOperands, AcGePlane::kXYPlane, self1) != Acad::eOk) {
        acutPrintf(L"\n KV_intersectWith 对第一个实体求自身交点失败!");
        return RTNORM;
    }
    if (e2->intersectWith(e2, AcDb::kOnBothOperands, AcGePlane::kXYPlane, self2) != Acad::eOk) {
        acutPrintf(L"\n KV_intersectWith 对第二个实体求自身交点失败!");
        return RTNORM;
    }
    if (first->intersectWith(e2, static_cast<AcDb::Intersect>(mode), AcGePlane::kXYPlane, pts) != Acad::eOk) {
        acutPrintf(L"\n KV_intersectWith 求交点失败!");
        return RTNORM;
    }
    for (const AcGePoint3dArray* self : {&self1, &self2})
        for (int i = 0; i < self->length(); ++i)
            for (int j = 0; j < pts.length(); ++j)
                if (pts[j].isEqualTo((*self)[i])) {
                    pts.removeAt(j);
                    break;
                }
    for (int i = 0; i < pts.length(); ++i)
        pts[i].z = 0;
    RetPoints(pts);
    return RTNORM;
}

int lsp_kv_getrightpointatdist() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    AcDbObjectId id;
    if (!IdOf(a, id) || !IsPoint(a->rbnext) || !IsNumber(a->rbnext->rbnext)) {
        PrintLines(
            {L"\n 求曲线上右边定距离点", L"\n KV_GetRightPointAtDist 实体名 点 距离", L"\n 返回：点或者nil"});
        return RTNORM;
    }
    double p[3];
    PointOf(a->rbnext, p);
    AcGePoint3d out;
    if (KV::GetRightPointAtDist(id, AcGePoint3d(p[0], p[1], p[2]), NumberOf(a->rbnext->rbnext), out)) {
        double q[3] = {out.x, out.y, out.z};
        RetPoint(q);
    }
    return RTNORM;
}

int lsp_kv_mcs2wcs() {
    acedRetNil();
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:mcs2wcs()没输入参数.");
    const AcGePoint3d at = in.Point(ArgMessage{L"\nError:mcs2wcs给定的第一个参数(pt)."});
    const resbuf* e = in.Entity(ArgMessage{L"\nError:mcs2wcs给定的第二个参数(BLOCK Ent)."});
    if (!in) return RTNORM;
    double p[3] = {at.x, at.y, at.z};
    double insertion[3] = {0, 0, 0};
    {
        RbChain list(acdbEntGet(e->resval.rlname));
        if (list == nullptr) {
            acutPrintf(L"\nError:mcs2wcs当前图形中没有给定Entity.");
            return RTNORM;
        }
        for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
            if (rb->restype == 10) std::memcpy(insertion, rb->resval.rpoint, sizeof insertion);
    }
    {
        // A block reference gives its own transformation directly.
        OEntity holder(e->resval.rlname, AcDb::kForRead);
        if (auto* ref = AcDbBlockReference::cast(holder.GetObject())) {
            AcGePoint3d q = AcGePoint3d(p[0], p[1], p[2]).transformBy(ref->blockTransform());
            double out[3] = {q.x, q.y, q.z};
            RetPoint(out);
            return RTNORM;
        }
    }
    ads_name found;
    ads_matrix m;
    resbuf* nested = nullptr;
    int picked = acedNEntSelP(nullptr, found, insertion, 1, m, &nested);
    RbChain chain(nested);
    if (picked != RTNORM || chain == nullptr) {
        RetPoint(p);
        return RTNORM;
    }
    const resbuf* outer = chain.get();
    while (outer->rbnext)
        outer = outer->rbnext;
    if (outer->restype == RTENAME && ads_name_equal(outer->resval.rlname, e->resval.rlname)) {
        double q[3];
        for (int i = 0; i < 3; ++i)
            q[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3];
        RetPoint(q);
    } else {
        acutPrintf(L"\n(acedNEntSelP)没有找到指定的BLOCK ENT.");
        RetPoint(p);
    }
    return RTNORM;
}

} // namespace drafting::shell
