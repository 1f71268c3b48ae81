// Functions of the table whose work is not in the module yet: each says what
// it will do and gives nil. A handler that arrives replaces its line here.
#include "shell.h"

#include "routeplan/traverse/traversecommand.h"

#include "ed/aced.h"

namespace {

int Pending(const wchar_t* usage) {
    acutPrintf(L"\n%s：此功能尚未提供。", usage);
    return acedRetNil();
}

} // namespace

void RunTraverseDesign() {
    routeplan::traverse::RunTraverseDesign();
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
int DimCurveFn() {
    return Pending(L"(dim_curve) 标注曲线");
}
int CombineCurveFn() {
    return Pending(L"(combinecurve) 合并曲线单元");
}
int SplitCurveFn() {
    return Pending(L"(splitcurve) 拆分曲线单元");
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
