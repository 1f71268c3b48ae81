// Functions of the table whose work is not in the module yet: each says what
// it will do and gives nil. A handler that arrives replaces its line here.
#include "shell.h"

#include "ed/aced.h"

namespace {

int Pending(const wchar_t* usage) {
    acutPrintf(L"\n%s：此功能尚未提供。", usage);
    return acedRetNil();
}

} // namespace

void RunTraverseDesign() {
    acutPrintf(L"\nTraverDesign：导线法设计尚未提供。");
}

int AxisdefFn() {
    return Pending(L"(axisdef) 将所选直线放到导线层");
}
int HzQxjdFn() {
    return Pending(L"(hz_qxjd) 标注道路的交点");
}
int CgjksjFn() {
    return Pending(L"(cgjksj) 道路超高加宽设计");
}
int DmbzdmFn() {
    return Pending(L"(dmbzdm) 道路标准断面定义");
}
int QqqFn() {
    return Pending(L"(qqq) 按交点文件绘制曲线单元");
}
int BlJkmjbFn() {
    return Pending(L"(bl_jkmjb) 绘制加宽面积表");
}
int GetCgZhFn() {
    return Pending(L"(get_cg_zh) 超高图文件的桩号");
}
int DimCurveFn() {
    return Pending(L"(dim_curve) 标注曲线");
}
int ZdmQltFn() {
    return Pending(L"(zdm_qlt) 纵断面图的平面线形栏");
}
int LjsjbQltFn() {
    return Pending(L"(ljsjb_qlt) 路基设计表的平面线形栏");
}
int DrawDyysbFn() {
    return Pending(L"(draw_dyysb) 绘制曲线单元要素表");
}
int PmDxFn() {
    return Pending(L"(pm_dx) 平曲线数据导入导出");
}
int CombineCurveFn() {
    return Pending(L"(combinecurve) 合并曲线单元");
}
int SplitCurveFn() {
    return Pending(L"(splitcurve) 拆分曲线单元");
}
int AlignmentIdentifyFn() {
    return Pending(L"(AlignmentIdentify) 识别已有线形");
}
int ModifySperialParamFn() {
    return Pending(L"(ModifySperialParam) 修改积木法缓和曲线参数");
}
