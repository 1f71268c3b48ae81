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

int AlignmentIdentifyFn() {
    return Pending(L"(AlignmentIdentify) 识别已有线形");
}
int ModifySperialParamFn() {
    return Pending(L"(ModifySperialParam) 修改积木法缓和曲线参数");
}
