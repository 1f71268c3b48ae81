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

int AlignmentIdentifyFn() {
    return Pending(L"(AlignmentIdentify) 识别已有线形");
}
int ModifySperialParamFn() {
    return Pending(L"(ModifySperialParam) 修改积木法缓和曲线参数");
}
