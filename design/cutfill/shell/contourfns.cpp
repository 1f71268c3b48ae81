// The contour tools' LISP functions: tf_dispersecontour, CheckContourElev
// and tf_quickconvert.
#include "shell.h"

#include "cutfill/networks/contourtools.h"

#include "ed/aced.h"

namespace cutfill::shell {
namespace {

// The kind argument 0 or 1; -1 after the message of a wrong one.
int KindArgument(const wchar_t* none, const wchar_t* name) {
    // Looks at the first argument only and ignores the rest. The result doubles as the go-ahead: 0
    // and 1 pass through, and anything negative means the message is already printed.
    const resbuf* args = acedGetArgs();
    if (args == nullptr) {
        acutPrintf(none);
        return -1;
    }
    // Checked before the value is read, because only an integer fills the field read below. A LISP
    // 1.0 arrives as a real and is refused here with its type code.
    if (args->restype != RTSHORT) {
        acutPrintf(L"\n 函数 <%s> 需要1个数值参数，而传入的第1个参数类型为%d。", name,
                   static_cast<int>(args->restype));
        return -1;
    }
    const int kind = args->resval.rint;
    if (kind != 0 && kind != 1) {
        acutPrintf(L"\n 函数 <%s> 需要1个数值参数，该参数只能为0或者1。而传入的数值为%d。", name, kind);
        return -1;
    }
    return kind;
}

} // namespace

int DisperseContourFn() {
    const int kind = KindArgument(L"\n 函数 <TF_DisperseContour> 需要1个数值参数。", L"TF_DisperseContour");
    // KindArgument has already told the user what was wrong, so the handler ends normally and
    // changes nothing.
    if (kind < 0) return RTNORM;
    DisperseContours(kind);
    return RTNORM;
}

int CheckContourElevFn() {
    const int kind = KindArgument(L"\n 函数 <CheckContourElev> 需要1个数值类型作为参数(0：自然 1：设计)",
                                  L"CheckContourElev");
    if (kind < 0) return RTNORM;
    CheckContourElevations(kind);
    return RTNORM;
}

int QuickConvertFn() {
    QuickConvert();
    return RTNORM;
}

} // namespace cutfill::shell
