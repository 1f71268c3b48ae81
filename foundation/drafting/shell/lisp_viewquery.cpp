// LISP functions of the library that report on the current view, measure
// texts and block-like entities, and let the user pick one entity.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/blockinfo.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "drafting/entcreate.h"
#include "drafting/hztk.h"
#include "drafting/movejig.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"

#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ge/acutgeom.h"
#include "mfc/cstring.h"
#include "win/debugout.h"

#include <cstring>
#include <cwchar>

namespace drafting::shell {

namespace {

// Appends nodes to a chain.
struct Chain : RbList {
    void add(resbuf* rb) { Add(rb); }
    // With RTPOINT the node is a 2D point and its Z is forced to 0, so p may come with any height;
    // with the default type Z is kept.
    void point(const double p[3], int type = RT3DPOINT) {
        resbuf* rb = acutNewRb(type);
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = type == RTPOINT ? 0.0 : p[2];
        add(rb);
    }
    void point2(double x, double y) {
        double p[3] = {x, y, 0};
        point(p, RTPOINT);
    }
};

void PrintTextRectUsage() {
    PrintLines({L"\n\n", L" 功能：求文本实体的包容矩形\n", L"       可以在宽和高方向上扩展\n",
                L" 用法：GetTextRect 实体名 宽方向扩展 高方向上扩展\n",
                L" 返回：(插入点 右下点 右上点 左上点 中点)\n"});
}

void PrintTextWidthUsage() {
    PrintLines({L"\n KV_GetTextWidthHigh", L"\n    功能:求文本字串的宽与高,宽度比例因子取于初始化配置文件",
                L"\n    用法: 1. KV_GetTextWidthHigh 字符串 ",
                L"\n             以系统变量 TextSize 的值为字高求文本宽与高",
                L"\n          2. KV_GetTextWidthHigh 字符串 高度值|nil",
                L"\n             以给定的高(当高度值为 nil 与第一种情况一样)求文本宽",
                L"\n          3. KV_GetTextWidthHigh 字符串 高度值|nil 宽度比例因子",
                L"\n             以给定的高(当高度值为 nil 取系统字高)宽度比例求文本宽",
                L"\n    返回: 返回 实数 表明 宽度 (成功)", L"\n          返回 nil  表明 1. 取宽度失败 ",
                L"\n                         2. 或者是取系统变量  TEXTSIZE  时失败"});
    acutPrintf(L"\n    注意: 采用本软件的宽度比例因子  %f ", KV::GetTextWidthFactor());
    acutPrintf(L"%s", L"\n          当所给的宽比比例因子小于 0.0 时,仍然会用上面(软件内定的)宽度比例因子");
}

void PrintBEntityRectUsage() {
    PrintLines({L"\n KV_GetBEntityRect  (该函数没有系统测试)", L"\n 功能：求“块实体”的包容矩形",
                L"\n 用法：KV_GetBEntityRect 实体名 是否求正矩形T|NIL = nil  X方向扩展=0 Y方向扩展=0",
                L"\n 返回：NIL或者 点表  如果求正矩形：(左下 左上)",
                L"\n                             不是：(左下 右下 右上 左上)",
                L"\n 注意：当前支持8种（CAD14支持7种）", L"\n             AcDbBlockReference",
                L"\n             AcDbMInsertBlock  (14 不支持)", L"\n             AcDbMText",
                L"\n             AcDbShape", L"\n             AcDbText", L"\n             AcDbAttribute",
                L"\n             AcDbAttributeDefinition", L"\n             AcDbRotatedDimension"});
}

// The filter of kv_selsingleent: type and layer patterns and, when given,
// the application's extended data.
resbuf* PickFilter(const CString& type, const CString& layer, const CString& app) {
    // RTDXF0 stands in for group code 0, at which acutBuildList would stop reading. The caller
    // owns the returned chain.
    resbuf* filter = acutBuildList(RTDXF0, type, 8, layer, 0);
    for (resbuf* rb = filter; rb; rb = rb->rbnext)
        if (rb->restype == RTDXF0) rb->restype = 0;
    // An empty name leaves the -3 group out, since the filter would otherwise ask for extended
    // data. The group hangs on the tail and is freed with the rest.
    if (filter && !app.IsEmpty()) acutLastRb(filter)->rbnext = acutBuildList(-3, 1001, app, 0);
    return filter;
}

} // namespace

int lsp_kv_getscreenlbrt() {
    double ll[3], ur[3];
    KV::GetScreenLBRT(ll, ur);
    Chain c;
    // The upper right corner comes first in the result, then the lower left; both are 2D points.
    c.point2(ur[0], ur[1]);
    c.point2(ll[0], ll[1]);
    RetList(c.Take());
    return RTNORM;
}

int lsp_kv_isptinview() {
    const resbuf* a = acedGetArgs();
    // T is withdrawn only for a point found out of view. A missing or unsuitable argument prints
    // its message and keeps T.
    acedRetT();
    if (a == nullptr) {
        acutPrintf(L"\nError:panptv没有给定参数.");
        return RTNORM;
    }
    if (!IsPoint(a)) {
        acutPrintf(L"\nError:panptv给定参数不是POINT.");
        return RTNORM;
    }
    double p[3];
    PointOf(a, p);
    if (!KV::IsPtInView(p)) acedRetNil();
    return RTNORM;
}

int lsp_kv_getpickboxwidth() {
    acedRetReal(KV::GetPickBoxWidth());
    return RTNORM;
}

int lsp_kv_getckddw() {
    acedRetNil();
    ads_point ref, at;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, L"\n参考点:", ref) != RTNORM) return RTNORM;
    acutPrintf(L"\n可输入@x,y 或 @r<angle精确定位.");
    // acedInitGet holds for one input only, so the ban on an empty Enter has to be repeated for
    // the second point.
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(ref, L"\n布置点:", at) != RTNORM) return RTNORM;
    acedRetPoint(at);
    return RTNORM;
}

int lsp_kv_selsingleent() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr) {
        acutPrintf(L"\nError:mentsel没输入参数.");
        return RTNORM;
    }
    if (a->restype != RTSTR) {
        acutPrintf(L"\nError:mentsel参数1(string).");
        return RTNORM;
    }
    auto text = [](const resbuf* rb, const wchar_t* otherwise) {
        CString s(rb && rb->restype == RTSTR ? rb->resval.rstring : otherwise);
        s.MakeUpper();
        return s;
    };
    // Type and layer default to a pattern that takes everything; an empty application name means
    // that no extended data is asked for.
    const CString type = text(ArgAt(a, 1), L"*"), layer = text(ArgAt(a, 2), L"*"),
                  app = text(ArgAt(a, 3), L"");
    const resbuf* keywords = ArgAt(a, 4);

    // The pick runs with the box at the size of APERTURE. The user's own size must be read before
    // it is overwritten; the destructor then puts it back on every return below.
    int pickbox = KV::GetCADIntVar(L"PICKBOX");
    KV::SetCADVar(L"PICKBOX", KV::GetCADIntVar(L"APERTURE"));
    struct Restore {
        int value;
        ~Restore() { KV::SetCADVar(L"PICKBOX", value); }
    } restore{pickbox};

    // The keywords apply to the next input call only, so nothing that asks the user may come
    // between this and acedEntSel.
    if (keywords && keywords->restype == RTSTR) acedInitGet(0, keywords->resval.rstring);
    ads_name ent;
    ads_point pt;
    int rc = acedEntSel(a->resval.rstring, ent, pt);
    if (rc == RTKWORD) {
        wchar_t word[512] = L"";
        if (acedGetInput(word, 512) == RTNORM) acedRetStr(word);
        return RTNORM;
    }
    if (rc != RTNORM) return RTNORM;

    // Builds (entity point). The point is the user's pick even when the entity is a neighbour
    // found by the search further down.
    auto pickResult = [&pt](const ads_name found) {
        Chain c;
        resbuf* name = acutNewRb(RTENAME);
        ads_name_set(found, name->resval.rlname);
        c.add(name);
        c.point(pt);
        RetList(c.Take());
    };
    RbChain data(KV::EntGetRb(ent, app));
    bool matches = data != nullptr;
    bool hasApp = app.IsEmpty();
    // The loop stops at the first mismatch, so a layer that fits cannot turn back a type that did
    // not. An entity that could not be read skips the loop and goes on to the search.
    for (resbuf* rb = data.get(); rb && matches; rb = rb->rbnext) {
        if (rb->restype == 0) matches = acutWcMatch(rb->resval.rstring, type) == RTNORM;
        if (rb->restype == 8) matches = acutWcMatch(rb->resval.rstring, layer) == RTNORM;
        if (rb->restype == 1001) hasApp = true;
    }
    data.reset();
    if (matches && hasApp) {
        pickResult(ent);
        return RTNORM;
    }
    // Not what was asked for: look for a matching entity close by.
    const double reach = 0.7 * KV::GetPickBoxWidth();
    ads_point c1, c2;
    acutPolar(pt, 0.78, reach, c1);
    acutPolar(pt, 3.81, reach, c2);
    RbChain filter(PickFilter(type, layer, app));
    ads_name ss;
    rc = acedSSGet(L"C", c1, c2, filter.get(), ss);
    filter.reset();
    ads_name first;
    // Of several candidates the first in the set is taken. The string RETURN says that something
    // was picked but nothing suitable lies near, while a missed pick gives nil.
    if (rc == RTNORM && acedSSName(ss, 0, first) == RTNORM)
        pickResult(first);
    else
        acedRetStr(L"RETURN");
    if (rc == RTNORM) acedSSFree(ss);
    return RTNORM;
}

int lsp_kv_gettextrect() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    const wchar_t* problem = nullptr;
    const resbuf* wx = ArgAt(a, 1);
    const resbuf* hy = ArgAt(a, 2);
    if (a == nullptr) {
        PrintTextRectUsage();
        return RTNORM;
    }
    if (a->restype != RTENAME) {
        PrintLines({L" [GetTextRect] 参数错!\n", L" 第一个参数应为实体名\n"});
        PrintTextRectUsage();
        return RTNORM;
    }
    if (wx && !IsNumber(wx))
        problem = L" 宽度方向上扩展量应为数字！\n";
    else if (hy && !IsNumber(hy))
        problem = L" 高度方向上扩展量应为数字！\n";
    if (problem) {
        PrintLines({L" [GetTextRect] 参数错！\n", problem});
        PrintTextRectUsage();
        return RTNORM;
    }
    double p[5][3];
    int rc = KV::GetTextRect(a->resval.rlname, NumberOf(wx), NumberOf(hy), p[0], p[1], p[2], p[3], p[4]);
    if (rc == 1) {
        PrintLines({L" [GetTextRect] 参数错！\n", L" 可能所给的实体不是文本！\n"});
        PrintTextRectUsage();
        return RTNORM;
    }
    // Result 1 is answered with the usage text; any other failure ends without a message and
    // without a value, so nil marks a refused call.
    if (rc != 0) {
        acedRetVoid();
        return RTNORM;
    }
    Chain c;
    for (auto& point : p)
        c.point(point);
    RetList(c.Take());
    return RTNORM;
}

int lsp_kv_gettextwidth() {
    const resbuf* a = acedGetArgs();
    const resbuf* h = ArgAt(a, 1);
    const resbuf* f = ArgAt(a, 2);
    // The height may be nil so that a factor can be given after it; a fourth argument is refused.
    // A wrong call leaves no value, a failed measurement nil.
    const bool valid = a && a->restype == RTSTR && (!h || h->restype == RTNIL || IsNumber(h)) &&
                       (!f || IsNumber(f)) && ArgCount(a) <= 3;
    if (!valid) {
        PrintTextWidthUsage();
        acedRetVoid();
        return RTNORM;
    }
    acedRetNil();
    double height = 0;
    if (h && h->restype != RTNIL) {
        height = NumberOf(h);
    } else {
        resbuf v;
        if (acedGetVar(L"TEXTSIZE", &v) != RTNORM || v.restype != RTREAL) return RTNORM;
        height = v.resval.rreal;
    }
    double width = 0;
    // The negative factor stands for one left out: as the usage text tells, the configured factor
    // is then used instead.
    if (KV::GetTextWidth(a->resval.rstring, height, width, f ? NumberOf(f) : -1.0)) acedRetReal(width);
    return RTNORM;
}

int lsp_kv_getbentityrect() {
    const resbuf* a = acedGetArgs();
    const resbuf* flag = ArgAt(a, 1);
    const resbuf* x = ArgAt(a, 2);
    const resbuf* y = ArgAt(a, 3);
    const bool valid = a && a->restype == RTENAME && flag &&
                       (flag->restype == RTT || flag->restype == RTNIL) && (!x || IsNumber(x)) &&
                       (!y || IsNumber(y));
    if (!valid) {
        if (a) acutPrintf(L"%s", L"\n KV_GetBEntityRect 参数错");
        PrintBEntityRectUsage();
        acedRetVoid();
        return RTNORM;
    }
    acedRetNil();
    AcDbObjectId id;
    if (acdbGetObjectId(id, a->resval.rlname) != Acad::eOk) return RTNORM;
    KV::bEntityRectStruct rect{};
    // Y can only follow X, so flags is 0 with neither, 1 with X alone and 3 with both. For X 2.5
    // without Y it is 1, with expandX 2.5 and expandY 0.
    if (x) {
        rect.flags = y ? 3 : 1;
        rect.expandX = NumberOf(x);
        rect.expandY = y ? NumberOf(y) : 0.0;
    }
    if (!KV::GetBEntityRect(id, &rect)) return RTNORM;
    Chain c;
    c.point2(rect.lowerLeft.x, rect.lowerLeft.y);
    c.point2(rect.lowerRight.x, rect.lowerRight.y);
    c.point2(rect.upperRight.x, rect.upperRight.y);
    c.point2(rect.upperLeft.x, rect.upperLeft.y);
    RetList(c.Take());
    return RTNORM;
}

int lsp_kv_getssrect() {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    auto refuse = [] {
        acutPrintf(L"%s", L"参数传递错误!\n用法:(kv_GetSSRect 实体名或选择集名或实体名表)");
        acedRetNil();
        return RTERROR;
    };
    if (a == nullptr) return refuse();
    double mn[3] = {0, 0, 0}, mx[3] = {0, 0, 0};
    bool ok = false;
    // A lone entity or selection set is accepted only without further arguments; a list is
    // recognised by its opening bracket, and its nodes follow in the same chain.
    if (a->restype == RTENAME && a->rbnext == nullptr) {
        AcDbExtents ext;
        ok = KV::GetEntBound(a->resval.rlname, ext) != 0;
        if (ok) {
            AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
            mn[0] = lo.x, mn[1] = lo.y, mn[2] = lo.z;
            mx[0] = hi.x, mx[1] = hi.y, mx[2] = hi.z;
        }
    } else if (a->restype == RTPICKS && a->rbnext == nullptr) {
        ok = KV::GetEntBound(a->resval.rlname, mn, mx) != 0;
    } else if (a->restype == RTLB) {
        ads_name ss = {0, 0};
        bool any = false;
        for (const resbuf* rb = a->rbnext; rb; rb = rb->rbnext) {
            if (rb->restype != RTENAME) continue;
            // With a null set acedSSAdd opens a new one holding this entity; later calls add to
            // it. any turns true only on success, so a failed first entity leaves the next one to
            // open the set.
            if (acedSSAdd(rb->resval.rlname, any ? ss : nullptr, ss) == RTNORM) any = true;
        }
        if (!any) return refuse();
        ok = KV::GetEntBound(ss, mn, mx) != 0;
        // This set was made here and is freed whether or not the measuring worked. One passed in
        // by the caller stays the caller's and is not freed.
        acedSSFree(ss);
    } else {
        return refuse();
    }
    if (!ok) return RTERROR;
    Chain c;
    c.point(mn);
    c.point(mx);
    RetList(c.Take());
    return RTNORM;
}

int lsp_kv_drag_key() {
    OutputDebugStringW(L"KV_drag_key:");
    const resbuf* a = acedGetArgs();
    acedRetNil();
    static const int kTypes[] = {RTENAME, RTSTR, 0};
    // Once the check has passed, a and its successor are known to be an entity name and a string,
    // so both are read below without further tests. The keywords in third place are optional.
    if (CheckRbTypes(a, kTypes) != 0) {
        acutPrintf(L"%s", L"\n 参数类型不对");
        return RTNORM;
    }
    AcDbObjectId id;
    if (acdbGetObjectId(id, a->resval.rlname) != Acad::eOk) {
        acutPrintf(L"%s", L"\n 由实体名取实体Id失败");
        return RTNORM;
    }
    const resbuf* keywords = ArgAt(a, 2);
    CString words(keywords && keywords->restype == RTSTR ? keywords->resval.rstring : L"");
    // The jig puts the user's reference back whatever the outcome; only a
    // picked point moves it.
    CMoveJig jig;
    AcGePoint3d point;
    CString keyword;
    // Three outcomes: false leaves nil, a keyword comes back as a string, and otherwise the point
    // is returned. The keyword has to be tested first, as the point is the result only without
    // one.
    if (!jig.doIt(id, words, a->rbnext->resval.rstring, point, keyword)) return RTNORM;
    if (!keyword.IsEmpty()) {
        acedRetStr(keyword);
        return RTNORM;
    }
    double p[3] = {point.x, point.y, point.z};
    acedRetPoint(p);
    return RTNORM;
}

int lsp_kv_blockinfo() {
    // Any argument at all, whatever its value, switches the rectangles on.
    const bool withRect = acedGetArgs() != nullptr;
    acutPrintf(L"%s", L"\n 当前数据库图块信息");
    acutPrintf(L"%s", L"\n ======================");
    AcDbObjectIdArray ids;
    CStringArray names;
    if (blockInfo::GetBlockIDsAndNames(ids, names) <= 0) {
        acutPrintf(L"%s", L"\n *没有图块");
        return RTNORM;
    }
    acutPrintf(L"%s", L"\n   序号  图块名  ID         实体名     可见   删除   包容矩形[左下-右上]");
    // The flag counts only when its query succeeded; otherwise the column shows that the state is
    // unknown.
    auto yesNo = [](bool known, bool value) { return !known ? L"不详" : value ? L"是" : L"否"; };
    // ids and names are parallel arrays; the bound on both keeps the index inside the shorter one.
    for (int i = 0; i < ids.length() && i < names.GetSize(); ++i) {
        bool visible = false, erased = false;
        const bool visibleKnown = KV::IsVisible(ids[i], visible);
        const bool erasedKnown = KV::IsErased(ids[i], erased);
        ads_name name = {0, 0};
        acdbGetAdsName(name, ids[i]);
        wchar_t line[512];
        const unsigned long idNumber = static_cast<unsigned long>(ids[i].asOldId());
        const unsigned long nameNumber = static_cast<unsigned long>(name[0]);
        if (withRect) {
            std::swprintf(line, 512, L"\n  *%-3d   %-8ls%-lx   %-lx   %-ls     %-ls", i, names[i].GetString(),
                          idNumber, nameNumber, yesNo(visibleKnown, visible), yesNo(erasedKnown, erased));
            // The line goes out as an argument of %s, so a percent sign in a block name is not
            // read as a format.
            acutPrintf(L"%s", line);
            AcDbExtents ext;
            wchar_t rect[256] = L"不详";
            if (blockInfo::GetBlockRect(ids[i], ext)) {
                AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
                std::swprintf(rect, 256, L"(%.3f,%.3f,%.3f)-(%.3f,%.3f,%.3f)", lo.x, lo.y, lo.z, hi.x, hi.y,
                              hi.z);
            }
            acutPrintf(L" @------------------------------->%s", rect);
        } else {
            // The last column points to the footnote printed after the table, which names the way
            // to get the rectangles.
            std::swprintf(line, 512, L"\n  *%-3d   %-8ls%-lx   %-lx   %-ls     %-ls     %-ls", i,
                          names[i].GetString(), idNumber, nameNumber, yesNo(visibleKnown, visible),
                          yesNo(erasedKnown, erased), L"***见注意");
            acutPrintf(L"%s", line);
        }
    }
    if (withRect) {
        acutPrintf(L"%s", L"\n");
        acutPrintf(L"%s",
                   L"\n =====================================================完=======================");
    } else {
        acutPrintf(L"%s",
                   L"\n -----------------------------------------------------完-----------------------");
        acutPrintf(L"%s", L"\n *** 用带[任意参数]的方式可以显示出块的包容矩形");
    }
    acutPrintf(L"%s", L"\n");
    return RTNORM;
}

} // namespace drafting::shell
