#include "lispargs.h"

#include "lisptable.h"

namespace drafting::shell {

void PrintLines(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* line : lines)
        acutPrintf(L"%s", line);
}

const wchar_t* CurrentFunctionName() {
    int code = acedGetFunCode();
    if (code < 1 || code > kLispFunctionCount) return L"";
    return g_lispTable[code].name;
}

const resbuf* ArgAt(const resbuf* args, int n) {
    for (int i = 0; args && i < n; ++i)
        args = args->rbnext;
    return args;
}

int ArgType(const resbuf* args, int n) {
    const resbuf* rb = ArgAt(args, n);
    return rb ? rb->restype : RTNONE;
}

int ArgCount(const resbuf* args) {
    int n = 0;
    for (; args; args = args->rbnext)
        ++n;
    return n;
}

bool IsNumber(const resbuf* rb) {
    return rb && (rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG);
}

double NumberOf(const resbuf* rb) {
    if (rb == nullptr) return 0;
    if (rb->restype == RTREAL) return rb->resval.rreal;
    if (rb->restype == RTSHORT) return rb->resval.rint;
    if (rb->restype == RTLONG) return rb->resval.rlong;
    return 0;
}

void RetListAndFree(resbuf* list) {
    if (list == nullptr) {
        acedRetNil();
        return;
    }
    acedRetList(list);
    acutRelRb(list);
}

bool IsPoint(const resbuf* rb) {
    return rb && (rb->restype == RTPOINT || rb->restype == RT3DPOINT);
}

void PointOf(const resbuf* rb, double out[3]) {
    out[0] = rb->resval.rpoint[0];
    out[1] = rb->resval.rpoint[1];
    out[2] = rb->restype == RTPOINT ? 0.0 : rb->resval.rpoint[2];
}

int Fail(const wchar_t* message) {
    acdbFail(message);
    return RTNORM;
}

} // namespace drafting::shell
