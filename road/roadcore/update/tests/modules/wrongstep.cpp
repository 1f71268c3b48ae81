// A module whose update step takes the data kind, which the declaration of
// roadcore/frame/modulecalls.h does not: it does not compile (the test
// roadcore_step_signature checks the compiler's refusal).
#include "roadcore/frame/modulecalls.h"

extern "C" bool _UpdateTransectView(const wchar_t*, CDynUpdate*, int) {
    return true;
}
