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

int JbxqxFn() {
    return Pending(L"(jbxqx) 导线法基本型曲线设计");
}
int TxqxFn() {
    return Pending(L"(txqx) 凸型曲线设计");
}
int TxfqxFn() {
    return Pending(L"(txfqx) 同向复曲线设计");
}
int ZyFn() {
    return Pending(L"(zy) 直线与圆之间的缓和曲线设计");
}
int YylFn() {
    return Pending(L"(yyl) 圆与圆之间的卵型缓和曲线设计");
}
int YysFn() {
    return Pending(L"(yys) 圆与圆之间的S型缓和曲线设计");
}
int YycFn() {
    return Pending(L"(yyc) 圆与圆之间的C型缓和曲线设计");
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
int AddCgjkRuleFn() {
    return Pending(L"(addcgjkrule) 超高加宽规则编辑");
}
int BlJkmjbFn() {
    return Pending(L"(bl_jkmjb) 绘制加宽面积表");
}
int GetCgZhFn() {
    return Pending(L"(get_cg_zh) 超高图文件的桩号");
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
int CalcWorkAmountFn() {
    return Pending(L"(routeplan_calcworkamount) 侧石工程量表");
}
int GuiFanJianChaFn() {
    return Pending(L"(routeplan_guifanjiancha) 平面规范检查");
}
int CalcWorkAmountForDzFn() {
    return Pending(L"(routeplan_calcworkamount_fordz) 侧石工程量的侧石类型");
}
int NewCgtFileFn() {
    return Pending(L"(routeplan_newcgtfile) 超高图文件");
}
int CreateStakeListFn() {
    return Pending(L"(create_stake_list) 桩号列表");
}
int TraversCFn() {
    return Pending(L"(travers_c) 两段导线上的曲线设计");
}
int AlignmentIdentifyFn() {
    return Pending(L"(AlignmentIdentify) 识别已有线形");
}
int ModifySperialParamFn() {
    return Pending(L"(ModifySperialParam) 修改积木法缓和曲线参数");
}
int DjdwdyFn() {
    return Pending(L"(djdwdy) 单交点五单元曲线设计");
}
int WdyhtqxFn() {
    return Pending(L"(wdyhtqx) 五单元回头曲线设计");
}
