// LISP functions of the library that create, merge, split and change linear
// dimensions.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/dims.h"

#include "db/dbmain.h"
#include "mfc/collections.h"

namespace drafting::shell {

namespace {

struct DimUsage {
    const wchar_t* name;
    const wchar_t* purpose;
    const wchar_t* usage;
    const wchar_t* result;
};

const wchar_t* const kRetName = L"\n 返回：新生成的实体名,失败返回Nil";
const wchar_t* const kRetSet = L"\n 返回：新生成的实体选择集,失败返回Nil";
const wchar_t* const kRetMerge = L"\n 返回：成功返回新生成的实体名,失败返回Nil";
const wchar_t* const kRetT = L"\n 返回：成功返回T,失败返回Nil";

void Usage(const DimUsage& u) {
    CString first;
    first.Format(L"\n %s", u.name);
    PrintLines({first.GetString(), u.purpose, u.usage, u.result});
}

bool Is3d(const resbuf* rb) {
    return rb && rb->restype == RT3DPOINT;
}
AcGePoint3d P(const resbuf* rb) {
    return AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
}

// A bracketed list of 3D points; the node after the closing bracket.
const resbuf* PointList(const resbuf* rb, AcGePoint3dArray& out) {
    if (rb == nullptr || rb->restype != RTLB) return nullptr;
    for (rb = rb->rbnext; rb && rb->restype != RTLE; rb = rb->rbnext) {
        if (!Is3d(rb)) return nullptr;
        out.append(P(rb));
    }
    return rb ? rb : nullptr;
}

bool IdOf(const resbuf* rb, AcDbObjectId& id) {
    return rb && rb->restype == RTENAME && acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk;
}

void RetName(AcDbObjectId id) {
    ads_name name;
    if (acdbGetAdsName(name, id) == Acad::eOk)
        acedRetName(name, RTENAME);
    else
        acedRetNil();
}

void RetSet(const AcDbObjectIdArray& ids) {
    ads_name ss = {0, 0};
    bool have = false;
    for (int i = 0; i < ids.length(); ++i) {
        ads_name ent;
        if (acdbGetAdsName(ent, ids[i]) != Acad::eOk) continue;
        if (!have) {
            have = acedSSAdd(ent, nullptr, ss) == RTNORM;
        } else {
            acedSSAdd(ent, ss, ss);
        }
    }
    if (have)
        acedRetName(ss, RTPICKS);
    else
        acedRetNil();
}

void RetStatus(int es) {
    if (es == Acad::eOk)
        acedRetT();
    else
        acedRetNil();
}

} // namespace

int lsp_kv_createaligneddim() {
    static const DimUsage u{L"KV_CreateAlignedDim", L"\n 功能：创建单个的对齐标注",
                            L"\n 用法：KV_CreateAlignedDim 第一个标注点,第二个标注点,尺寸线通过点", kRetName};
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (ArgCount(a) != 3 || !Is3d(ArgAt(a, 0)) || !Is3d(ArgAt(a, 1)) || !Is3d(ArgAt(a, 2))) {
        Usage(u);
        return RTNORM;
    }
    AcDbObjectId id;
    if (KV::CreateAlignedDim(P(ArgAt(a, 0)), P(ArgAt(a, 1)), P(ArgAt(a, 2)), id) == Acad::eOk) RetName(id);
    return RTNORM;
}

int lsp_kv_createrotateddim() {
    static const DimUsage u{
        L"KV_CreateRotatedDim", L"\n 功能：创建单个的线性标注",
        L"\n 用法：KV_CreateRotatedDim 旋转角(弧度),第一个标注点,第二个标注点,尺寸线通过点", kRetName};
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (ArgCount(a) != 4 || !IsNumber(a) || !Is3d(ArgAt(a, 1)) || !Is3d(ArgAt(a, 2)) || !Is3d(ArgAt(a, 3))) {
        Usage(u);
        return RTNORM;
    }
    AcDbObjectId id;
    if (KV::CreateRotatedDim(NumberOf(a), P(ArgAt(a, 1)), P(ArgAt(a, 2)), P(ArgAt(a, 3)), id) == Acad::eOk)
        RetName(id);
    return RTNORM;
}

namespace {
// Chains: [rotation,] (points), dimension-line point.
int Chain(bool rotated, bool baseline, const DimUsage& u) {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    double rotation = 0;
    const resbuf* rb = a;
    if (rotated) {
        if (!IsNumber(rb)) {
            Usage(u);
            return RTNORM;
        }
        rotation = NumberOf(rb);
        rb = rb->rbnext;
    }
    AcGePoint3dArray pts;
    const resbuf* end = PointList(rb, pts);
    const resbuf* line = end ? end->rbnext : nullptr;
    if (end == nullptr || !Is3d(line) || line->rbnext != nullptr) {
        Usage(u);
        return RTNORM;
    }
    CStringArray texts;
    AcDbObjectIdArray ids;
    if (rotated)
        baseline ? KV::CreateMBRotatedDim(rotation, pts, P(line), texts, ids)
                 : KV::CreateMRotatedDim(rotation, pts, P(line), texts, ids);
    else
        baseline ? KV::CreateMBAlignedDim(pts, P(line), texts, ids)
                 : KV::CreateMAlignedDim(pts, P(line), texts, ids);
    RetSet(ids);
    return RTNORM;
}
} // namespace

int lsp_kv_createmaligneddim() {
    static const DimUsage u{L"KV_CreateMAlignedDim", L"\n 功能：以第一个对齐标注为基线,创建连续标注",
                            L"\n 用法：KV_CreateMAlignedDim 标注点表,尺寸线通过点", kRetSet};
    return Chain(false, false, u);
}
int lsp_kv_creatembaligneddim() {
    static const DimUsage u{L"KV_CreateMBAlignedDim", L"\n 功能：以第一个对齐标注为基线,创建连续标注",
                            L"\n 用法：KV_CreateMBAlignedDim 标注点表,尺寸线通过点", kRetSet};
    return Chain(false, true, u);
}
int lsp_kv_createmrotateddim() {
    static const DimUsage u{L"KV_CreateMRotatedDim", L"\n 功能：以第一个线性标注为基线,创建连续标注",
                            L"\n 用法：KV_CreateMRotatedDim 旋转角(弧度),标注点表,尺寸线通过点", kRetSet};
    return Chain(true, false, u);
}
int lsp_kv_creatembrotateddim() {
    static const DimUsage u{L"KV_CreateMBRotatedDim", L"\n 功能：以第一个线性标注为基线,创建基线标注",
                            L"\n 用法：KV_CreateMBRotatedDim 旋转角(弧度),标注点表,尺寸线通过点", kRetSet};
    return Chain(true, true, u);
}

namespace {
// Entity name and one value of the given kind (RTSTR, RTREAL, RTSHORT).
template <class F> int EntAnd(int kind, const DimUsage& u, F work) {
    const resbuf* a = acedGetArgs();
    acedRetNil();
    AcDbObjectId id;
    const resbuf* v = a ? a->rbnext : nullptr;
    bool ok = a && a->restype == RTENAME && v && v->rbnext == nullptr &&
              (v->restype == kind || (kind == RTREAL && v->restype == RTSHORT));
    if (!ok) {
        Usage(u);
        return RTNORM;
    }
    if (!IdOf(a, id)) return RTNORM;
    RetStatus(work(id, v));
    return RTNORM;
}
} // namespace

int lsp_kv_setentdimstyle() {
    static const DimUsage u{L"KV_SetEntDimStyle", L"\n 功能：设置标注实体的标注样式",
                            L"\n 用法：KV_SetEntDimStyle 实体名,标注样式名", kRetT};
    return EntAnd(RTSTR, u, [](AcDbObjectId id, const resbuf* v) {
        return KV::SetEntDimStyle(id, CString(v->resval.rstring));
    });
}
int lsp_kv_setdimenttxtstyle() {
    static const DimUsage u{L"KV_SetDimEntTxtStyle", L"\n 功能：设置标注实体的文字样式",
                            L"\n 用法：KV_SetDimEntTxtStyle 实体名,文字样式名", kRetT};
    return EntAnd(RTSTR, u, [](AcDbObjectId id, const resbuf* v) {
        return KV::SetEntTxtStyle(id, CString(v->resval.rstring));
    });
}
int lsp_kv_setdimenttxthigh() {
    static const DimUsage u{L"KV_SetDimEntTxtHigh", L"\n 功能：设置标注实体的文字高度",
                            L"\n 用法：KV_SetDimEntTxtHigh 实体名,文字高度", kRetT};
    return EntAnd(RTREAL, u,
                  [](AcDbObjectId id, const resbuf* v) { return KV::SetEntTxtHigh(id, NumberOf(v)); });
}
int lsp_kv_setentdimtext() {
    static const DimUsage u{L"KV_SetEntDimText", L"\n 功能：编辑标注文本内容",
                            L"\n 用法：KV_SetEntDimText 实体名,文字内容", kRetT};
    return EntAnd(RTSTR, u,
                  [](AcDbObjectId id, const resbuf* v) { return KV::SetEntDimText(id, v->resval.rstring); });
}
int lsp_kv_setentdimrnd() {
    static const DimUsage u{L"KV_SetEntDimRnd", L"\n 功能：编辑标注舍入",
                            L"\n 用法：(KV_SetEntDimRnd 实体名 舍入值(double)", kRetT};
    return EntAnd(RTREAL, u,
                  [](AcDbObjectId id, const resbuf* v) { return KV::SetEntDimRnd(id, NumberOf(v)); });
}
int lsp_kv_setentdimdec() {
    static const DimUsage u{L"KV_SetEntDimDec", L"\n 功能：编辑标注精度",
                            L"\n 用法：(KV_SetEntDimDec 实体名 精度值(int)", kRetT};
    return EntAnd(RTSHORT, u,
                  [](AcDbObjectId id, const resbuf* v) { return KV::SetEntDimDec(id, v->resval.rint); });
}

int lsp_kv_manydimenttoone() {
    static const DimUsage u{L"KV_ManyDimEntToOne", L"\n 功能：多个连续的尺寸标注合并为一个尺寸标注",
                            L"\n 用法：KV_ManyDimEntToOne 选择集", kRetMerge};
    const resbuf* a = acedGetArgs();
    acedRetNil();
    if (a == nullptr || a->restype != RTPICKS || a->rbnext != nullptr) {
        Usage(u);
        return RTNORM;
    }
    AcDbObjectId id;
    if (KV::ManyDimEntToOne(a->resval.rlname, id) != Acad::eOk) return RTNORM;
    ads_name name;
    int es = acdbGetAdsName(name, id);
    if (es != Acad::eOk) {
        acutPrintf(L"\nError:%d", es);
        return RTNORM;
    }
    acedRetName(name, RTENAME);
    return RTNORM;
}

int lsp_kv_onedimenttomany() {
    static const DimUsage u{L"KV_OneDimEntToMany", L"\n 功能：把一个尺寸标注分割为多个连续的尺寸标注",
                            L"\n 用法：KV_OneDimEntToMany 实体名,分割点表", kRetSet};
    const resbuf* a = acedGetArgs();
    acedRetNil();
    AcGePoint3dArray pts;
    const resbuf* end = a && a->restype == RTENAME ? PointList(a->rbnext, pts) : nullptr;
    if (end == nullptr || end->rbnext != nullptr) {
        Usage(u);
        return RTNORM;
    }
    AcDbObjectId id;
    if (!IdOf(a, id)) return RTNORM;
    AcDbObjectIdArray ids;
    if (KV::OneDimEntToMany(id, pts, ids) == Acad::eOk) RetSet(ids);
    return RTNORM;
}

int lsp_kv_setdimentproperty() {
    static const DimUsage u{
        L"KV_SetDimEntProperty",
        L"\n 功能：设置标注的文字偏移,箭头大小,尺寸线范围,尺寸界限范围,箭头样式等属性",
        L"\n 用法：(KV_SetDimEntProperty 实体名 文字偏移 箭头大小 尺寸线范围 尺寸界限范围 箭头样式名)",
        kRetT};
    static const wchar_t* const typeErrors[] = {L"参数类型错误: 文字偏移", L"参数类型错误: 箭头大小",
                                                L"参数类型错误: 尺寸线范围", L"参数类型错误: 尺寸界限范围",
                                                L"参数类型错误: 箭头样式"};
    const resbuf* a = acedGetArgs();
    acedRetNil();
    double values[4] = {150, 150, 150, 200};
    CString arrow = L"_ARCHTICK";
    AcDbObjectId id;
    if (a && a->restype == RTENAME) {
        if (!IdOf(a, id)) {
            Usage(u);
            return RTNORM;
        }
        const resbuf* rb = a->rbnext;
        for (int i = 0; i < 5 && rb; ++i, rb = rb->rbnext) {
            bool ok = i < 4 ? rb->restype == RTREAL : rb->restype == RTSTR;
            if (!ok) {
                Usage(u);
                acutPrintf(typeErrors[i]);
                return RTNORM;
            }
            if (i < 4)
                values[i] = rb->resval.rreal;
            else
                arrow = rb->resval.rstring;
        }
    }
    RetStatus(KV::SetDimEntProperty(id, values[0], values[1], values[2], values[3], arrow));
    return RTNORM;
}

} // namespace drafting::shell
