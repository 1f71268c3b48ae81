// LISP functions of the library that make polylines and block headers,
// remove extended data, draw boundaries, clean up behind texts and measure
// splines and polylines.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "drafting/oentity.h"
#include "drafting/oxdata.h"
#include "drafting/ucs.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbspline.h"
#include "db/entdata.h"
#include "ge/acutgeom.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "rx/rxobject.h"

#include <cmath>
#include <cstring>
#include <cwchar>

namespace drafting::shell {

namespace {

void Put(double out[3], const AcGePoint3d& p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
// Types the RTDXF0 node of the list as group 0, for the entity-make call.
resbuf* Typed(resbuf* list) {
    for (resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == RTDXF0) rb->restype = 0;
    return list;
}
bool Make(resbuf* made) {
    RbChain list(made);
    return list != nullptr && acdbEntMake(Typed(list.get())) == RTNORM;
}
// The very last entity of the drawing (following the next-entity call from
// the last main entity); false in an empty drawing.
bool VeryLast(ads_name out) {
    if (acdbEntLast(out) != RTNORM) return false;
    ads_name next;
    while (acdbEntNext(out, next) == RTNORM)
        ads_name_set(next, out);
    return true;
}
// A world point as a user-coordinate point for a host command.
void ToUcs(const double wcs[3], double out[3]) {
    AcGePoint3d p = KV::wcs2ucsPt3(wcs);
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
resbuf* PointList(std::initializer_list<const double*> points) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const double* p : points) {
        *tail = acutNewRb(RT3DPOINT);
        ToUcs(p, (*tail)->resval.rpoint);
        tail = &(*tail)->rbnext;
    }
    return head;
}

void PrintDelXDataUsage() {
    PrintLines({L"\n KV_DelObjectXData", L"\n 功能:删除实体的所有(也可是指定)的扩展数据",
                L"\n 用法:KV_DelObjectXData  实体名 [应用程序名]",
                L"\n 返回: T 表明删除成功(也可能本来没有),如果返回 nil 表明失败", L"\n 注意：可以用通配符."});
}

void PrintBreakTextUsage() {
    PrintLines({L"\n\n", L" 功能：断文本背景线，同时去除 \"WIPEOUT\" 实体\n",
                L" 用法：BreakTextBKLine 实体名 宽度方向扩展 高度方向扩展\n", L" 返回：无\n"});
}

void PrintMeasureSplineUsage() {
    PrintLines({L"\n\n", L" 功能：按定长分SPline PLine并返回点表\n",
                L" 用法：MeasureSPLine 实体名 一份长度\n", L" 返回：(开始点 点1 点2 ...... 结束点)\n"});
}

constexpr double kMaxMarks = 1e6;

} // namespace

int lsp_kv_entmakepline() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) return Fail(L"\nError:mkpl(kv_EntMakePLine) 没输入参数.");
    const resbuf* layer = nullptr;
    const resbuf* first = nullptr;
    for (const resbuf* rb = a; rb; rb = rb->rbnext) {
        if (!layer && rb->restype == RTSTR) layer = rb;
        if (!first && IsPoint(rb)) first = rb;
    }
    if (layer == nullptr) return Fail(L"\nError:mkpl 没输入lay参数.");
    // The points are checked before the header is made, so that a refused
    // call leaves no polyline begun.
    if (first == nullptr) return Fail(L"\nError:mkpl 没输入ptb参数.");
    const wchar_t* lay = layer->resval.rstring;
    const double thickness = KV::GetCADDblVar(L"THICKNESS");
    const double width = KV::GetCADDblVar(L"PLINEWID");
    if (!Make(acutBuildList(RTDXF0, L"POLYLINE", 8, lay, 39, thickness, 40, width, 41, width, 66, 1, 0)))
        return Fail(L"\nError:mkpl top error.");
    for (const resbuf* rb = first; IsPoint(rb); rb = rb->rbnext) {
        double p[3];
        PointOf(rb, p);
        // The thickness is the header's: the host takes none on a vertex.
        if (!Make(acutBuildList(RTDXF0, L"VERTEX", 8, lay, 10, p, 40, width, 41, width, 0)))
            return Fail(L"\nError:mkpl VERTEX error.");
    }
    resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 8, lay, 39, thickness, 0);
    if (end == nullptr) return Fail(L"\nError:mkpl SEQEND error1.");
    if (!Make(end)) acdbFail(L"\nError:mkpl SEQEND error2.");
    return RTNORM;
}

int lsp_kv_mktop() {
    acedRetNil();
    LispArgs in(acedGetArgs(), L"mktop");
    const wchar_t* layer = in.String(L"lay");
    const AcGePoint3d at = in.Point(L"point");
    if (!in) return 3;
    double p[3] = {at.x, at.y, at.z};
    if (!Make(acutBuildList(RTDXF0, L"BLOCK", 2, L"*U", 8, layer, 10, p, 70, 1, 0))) {
        acdbFail(L"\nError:mktop error.");
        return 3;
    }
    return 1;
}

int lsp_kv_delobjectxdata() {
    const resbuf* a = acedGetArgs();
    const resbuf* app = ArgAt(a, 1);
    if (a == nullptr || a->restype != RTENAME || (app && (app->restype != RTSTR || app->rbnext))) {
        PrintDelXDataUsage();
        acedRetVoid();
        return RTNORM;
    }
    acedRetNil();
    OxData data(a->resval.rlname);
    CStringArray names;
    if (data.DeleteXData(app ? app->resval.rstring : L"*", names) && data.GetLastError() == Acad::eOk)
        acedRetT();
    return RTNORM;
}

int lsp_kv_entityname() {
    struct Row {
        const wchar_t* cls;
        const wchar_t* dxf; // the host's usual name, for a class it does not describe
    };
    static const Row rows[] = {
        {L"AcDbText", L"TEXT"},
        {L"AcDbAttribute", L"ATTRIB"},
        {L"AcDbAttributeDefinition", L"ATTDEF"},
        {L"AcDbBlockBegin", L"BLOCK"},
        {L"AcDbBlockEnd", L"ENDBLK"},
        {L"AcDbSequenceEnd", L"SEQEND"},
        {L"AcDbBlockReference", L"INSERT"},
        {L"AcDbMInsertBlock", L"INSERT"},
        {L"AcDbVertex", nullptr},
        {L"AcDb2dVertex", L"VERTEX"},
        {L"AcDb3dPolylineVertex", L"VERTEX"},
        {L"AcDbPolygonMeshVertex", L"VERTEX"},
        {L"AcDbPolyFaceMeshVertex", L"VERTEX"},
        {L"AcDbFaceRecord", L"VERTEX"},
        {L"AcDbCurve", nullptr},
        {L"AcDb2dPolyline", L"POLYLINE"},
        {L"AcDb3dPolyline", L"POLYLINE"},
        {L"AcDbArc", L"ARC"},
        {L"AcDbCircle", L"CIRCLE"},
        {L"AcDbLine", L"LINE"},
        {L"AcDbPoint", L"POINT"},
        {L"AcDbFace", L"3DFACE"},
        {L"AcDbPolyFaceMesh", L"POLYLINE"},
        {L"AcDbPolygonMesh", L"POLYLINE"},
        {L"AcDbTrace", L"TRACE"},
        {L"AcDbSolid", L"SOLID"},
        {L"AcDbShape", L"SHAPE"},
        {L"AcDbViewport", L"VIEWPORT"},
    };
    PrintLines({L"\n ****ARX实体类型与LSP实体名对照关系(28种)", L"\n",
                L"\n                      ARX类名                 LSP实体名",
                L"\n ------------------------------------------------------------"});
    for (const Row& row : rows) {
        CString line(L"\n");
        for (int pad = 24 - static_cast<int>(std::wcslen(row.cls)); pad > 0; --pad)
            line += L' ';
        line += row.cls;
        line += L"::desc()->dxfName() = %s";
        const wchar_t* dxf = L"...没有对应的";
        if (row.dxf != nullptr) {
            AcRxClass* cls = acrxFindAcRxClass(row.cls);
            dxf = cls && cls->dxfName() && *cls->dxfName() ? cls->dxfName() : row.dxf;
        }
        acutPrintf(static_cast<const wchar_t*>(line), dxf);
    }
    acutPrintf(L"%s", L"\n ============================================================\n\n");
    return RTNORM;
}

int lsp_kv_bpoly() {
    LispArgs in(acedGetArgs());
    in.WhenNone(L"\nError:bpoly没有给定参数.");
    const AcGePoint3d picked = in.Point(ArgMessage{L"\nError:bpoly 给定第一个参数不是POINT."});
    const resbuf* ss =
        in.More() ? in.Selection(ArgMessage{L"\nError:bpoly给定第二个参数不是选择集."}) : nullptr;
    if (!in) return RTERROR;
    acedRetNil();
    ads_name before = {0, 0};
    const bool hadLast = VeryLast(before);
    double world[3] = {picked.x, picked.y, picked.z}, at[3];
    ToUcs(world, at);
    if (ss)
        acedCommand(RTSTR, L"-boundary", RTSTR, L"a", RTSTR, L"i", RTSTR, L"n", RTSTR, L"", RTSTR, L"", RTSTR,
                    L"a", RTSTR, L"b", RTSTR, L"n", RTPICKS, ss->resval.rlname, RTSTR, L"", RTSTR, L"",
                    RT3DPOINT, at, RTSTR, L"", RTNONE);
    else
        acedCommand(RTSTR, L"-boundary", RTSTR, L"a", RTSTR, L"i", RTSTR, L"n", RTSTR, L"", RTSTR, L"",
                    RT3DPOINT, at, RTSTR, L"", RTNONE);
    for (int guard = 0; guard < 100 && !KV::GetCADStrVar(L"CMDNAMES").IsEmpty(); ++guard)
        acedCommand(RTSTR, ss ? L"y" : L"", RTNONE);
    ads_name after;
    if (!VeryLast(after)) return RTNORM;
    if (hadLast && ads_name_equal(before, after)) return RTNORM;
    acedRetName(after, RTENAME);
    return RTNORM;
}

int lsp_kv_breaktextbkline() {
    const resbuf* a = acedGetArgs();
    acedRetVoid();
    if (a == nullptr) {
        PrintBreakTextUsage();
        return RTNORM;
    }
    if (a->restype != RTENAME) {
        PrintLines({L" [BreakTextBKLine] 参数错!\n", L" 第一个参数应为实体名\n"});
        PrintBreakTextUsage();
        return RTNORM;
    }
    const resbuf* wx = ArgAt(a, 1);
    const resbuf* hy = ArgAt(a, 2);
    const wchar_t* problem = wx && !IsNumber(wx)   ? L" 宽度方向上扩展量应为数字！\n"
                             : hy && !IsNumber(hy) ? L" 高度方向上扩展量应为数字！\n"
                                                   : nullptr;
    if (problem) {
        PrintLines({L" [BreakTextBKLine] 参数错！\n", problem});
        PrintBreakTextUsage();
        return RTNORM;
    }
    double base[3], lr[3], ur[3], ul[3], mid[3];
    int rc = KV::GetTextRect(a->resval.rlname, NumberOf(wx), NumberOf(hy), base, lr, ur, ul, mid);
    if (rc == 1) {
        PrintLines({L" [BreakTextBKLine] 参数错！\n", L" 可能所给的实体不是文本！\n"});
        PrintBreakTextUsage();
        return RTNORM;
    }
    if (rc != 0) return RTNORM;

    const double plinewid = KV::GetCADDblVar(L"PLINEWID");
    const int pickstyle = KV::GetCADIntVar(L"PICKSTYLE");
    KV::SetCADVar(L"PLINEWID", 0.0);
    KV::SetCADVar(L"PICKSTYLE", 0);
    struct Restore {
        double plinewid;
        int pickstyle;
        ~Restore() {
            KV::SetCADVar(L"PLINEWID", plinewid);
            KV::SetCADVar(L"PICKSTYLE", pickstyle);
        }
    } restore{plinewid, pickstyle};

    ads_name before = {0, 0};
    const bool hadLast = VeryLast(before);
    double u[4][3];
    ToUcs(base, u[0]);
    ToUcs(lr, u[1]);
    ToUcs(ur, u[2]);
    ToUcs(ul, u[3]);
    acedCommand(RTSTR, L"PLINE", RT3DPOINT, u[0], RT3DPOINT, u[1], RT3DPOINT, u[2], RT3DPOINT, u[3], RTSTR,
                L"c", RTNONE);
    ads_name outline;
    if (!VeryLast(outline) || (hadLast && ads_name_equal(before, outline))) return RTNORM;

    // Wipeouts over the text go.
    RbChain fence(PointList({base, ur, lr, ul, base}));
    RbChain wipeouts(Typed(acutBuildList(RTDXF0, L"WIPEOUT", 0)));
    ads_name ss;
    if (acedSSGet(L"F", fence.get(), nullptr, wipeouts.get(), ss) == RTNORM) {
        std::int32_t n = 0;
        acedSSLength(ss, &n);
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            if (acedSSName(ss, i, e) == RTNORM) acdbEntDel(e);
        }
        acedSSFree(ss);
    }

    // Lines and curves through the rectangle are trimmed back to it.
    RbChain polygon(PointList({base, lr, ur, ul}));
    RbChain curves(Typed(acutBuildList(RTDXF0, L"LINE,ARC,CIRCLE,POLYLINE,LWPOLYLINE,SPLINE", 0)));
    if (acedSSGet(L"CP", polygon.get(), nullptr, curves.get(), ss) == RTNORM) {
        std::int32_t n = 0;
        acedSSLength(ss, &n);
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            if (acedSSName(ss, i, e) != RTNORM || ads_name_equal(e, outline)) continue;
            AcGePoint3dArray points;
            int count = KV::GetEntIntersect(e, outline, points);
            if (count < 1) continue;
            double pick[3];
            if (count == 1) {
                ToUcs(mid, pick);
            } else {
                double m[3] = {(points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2,
                               (points[0].z + points[1].z) / 2};
                ToUcs(m, pick);
            }
            acedCommand(RTSTR, L"TRIM", RTENAME, outline, RTSTR, L"", RTLB, RTENAME, e, RT3DPOINT, pick, RTLE,
                        RTSTR, L"", RTNONE);
        }
        acedSSFree(ss);
    }
    acdbEntDel(outline);
    return RTNORM;
}

int lsp_kv_measurespline() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    // A length that is not positive would never reach the end.
    if (a == nullptr || a->restype != RTENAME || !IsNumber(a->rbnext) || !(NumberOf(a->rbnext) > 0)) {
        acutPrintf(L"%s", L" [MeasureSPLine] 参数错！\n");
        PrintMeasureSplineUsage();
        return RTNORM;
    }
    const double step = NumberOf(a->rbnext);
    OEntity holder(a->resval.rlname, AcDb::kForRead);
    AcDbObject* obj = holder.GetObject();
    AcDbCurve* curve = AcDbCurve::cast(obj);
    AcGePoint3d start, end;
    bool known = false;
    if (auto* spline = AcDbSpline::cast(obj)) {
        int n = spline->numControlPoints();
        known = n > 0 && spline->getControlPointAt(0, start) == Acad::eOk &&
                spline->getControlPointAt(n - 1, end) == Acad::eOk;
    } else if (auto* lw = AcDbPolyline::cast(obj)) {
        unsigned int n = lw->numVerts();
        known = n > 0 && lw->getPointAt(0, start) == Acad::eOk && lw->getPointAt(n - 1, end) == Acad::eOk;
    } else if (auto* pl = AcDb2dPolyline::cast(obj)) {
        int n = pl->vertexIds().length();
        known = n > 0 && pl->getPointAtParam(0, start) == Acad::eOk &&
                pl->getPointAtParam(n - 1, end) == Acad::eOk;
    }
    double length = 0, endParam = 0;
    if (!known || curve == nullptr || curve->getEndParam(endParam) != Acad::eOk ||
        curve->getDistAtParam(endParam, length) != Acad::eOk) {
        PrintLines({L" [MeasureSPLine] 参数错！\n", L" 可能所给的实体不是SPLine、PLine或者LWPOLYLINE！\n"});
        PrintMeasureSplineUsage();
        return RTNORM;
    }
    // A step so short that the marks could not be held is refused.
    if (length / step > kMaxMarks) {
        acutPrintf(L"%s", L" [MeasureSPLine] 参数错！\n");
        PrintMeasureSplineUsage();
        return RTNORM;
    }
    RbChain head(acutNewRb(RT3DPOINT));
    Put(head->resval.rpoint, start);
    resbuf* tail = head.get();
    // The marks of MEASURE from the start: every `step` short of the end.
    const double eps = ge::kRelTol * (length > 1 ? length : 1);
    for (int k = 1; k * step < length - eps; ++k) {
        AcGePoint3d p;
        if (curve->getPointAtDist(k * step, p) != Acad::eOk) break;
        tail->rbnext = acutNewRb(RT3DPOINT);
        tail = tail->rbnext;
        Put(tail->resval.rpoint, p);
    }
    tail->rbnext = acutNewRb(RT3DPOINT);
    Put(tail->rbnext->resval.rpoint, end);
    RetList(std::move(head));
    return RTNORM;
}

} // namespace drafting::shell
