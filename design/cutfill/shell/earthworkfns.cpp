// The earthwork's LISP functions: p_tfjs, p_tfyh, modibg and modibg1.
#include "shell.h"

#include "cutfill/earthwork/earthworkstate.h"
#include "cutfill/earthwork/gridcalc.h"
#include "cutfill/earthwork/planerun.h"
#include "cutfill/earthwork/pointelev.h"

#include "modulekit/lispargs.h"

#include "ed/aced.h"

#include <string>

namespace cutfill::shell {

// With no arguments the area comes from the earthwork state and the kind is "SJBG". Once arguments
// are given, both must be strings; the kind has no fallback then.
int TfjsFn() {
    const resbuf* args = acedGetArgs();
    EarthworkState& state = CurrentEarthwork();
    std::wstring kind = L"SJBG";
    if (args != nullptr) {
        if (!modulekit::IsText(modulekit::ArgAt(args, 0))) return modulekit::Fail(L"\nError:p_tfjs 参数1 (string).");
        // Stored in the state because that is where a call without arguments reads its area.
        state.area = modulekit::ArgAt(args, 0)->resval.rstring;
        if (!modulekit::IsText(modulekit::ArgAt(args, 1))) return modulekit::Fail(L"\nError:p_tfjs 参数2 (string).");
        kind = modulekit::ArgAt(args, 1)->resval.rstring;
    }
    // A copy of its own, so the name handed to the calculation stays the same even if the state's
    // area changes meanwhile.
    const std::wstring area = state.area;
    tfjs_calculate(area, kind);
    return RTNORM;
}

int TfyhFn() {
    RunBestPlane();
    return RTNORM;
}

// The three arguments are checked in order before anything is modified. The elevation must be a
// real: 12.5 and 12.0 pass, but a plain 12 arrives as an integer and is refused.
int ModiBgFn() {
    const resbuf* args = acedGetArgs();
    if (args == nullptr) return modulekit::Fail(L"\nError:modibg 没输入参数.");
    if (!modulekit::IsText(modulekit::ArgAt(args, 0))) return modulekit::Fail(L"\nError:modibg 参数1 (string).");
    if (modulekit::ArgType(args, 1) != RTENAME) return modulekit::Fail(L"\nError:modibg 参数2 (ent).");
    if (modulekit::ArgType(args, 2) != RTREAL) return modulekit::Fail(L"\nError:modibg 参数3 (real).");
    SetPointElevationExact(modulekit::ArgAt(args, 0)->resval.rstring, modulekit::ArgAt(args, 1)->resval.rlname,
                           modulekit::ArgAt(args, 2)->resval.rreal);
    return RTNORM;
}

int ModiBg1Fn() {
    const resbuf* args = acedGetArgs();
    if (args == nullptr) return modulekit::Fail(L"\nError:modibg1 没输入参数.");
    if (!modulekit::IsText(args)) return modulekit::Fail(L"\nError:modibg1 参数1 (string).");
    int skipped = 0;
    // The count comes back through the second parameter. It covers grid points without an
    // optimised elevation, which keep the one they have, and it is reported only when above zero.
    AdoptOptimisedElevations(args->resval.rstring, skipped);
    if (skipped > 0) acutPrintf(L"\nmodibg1: %d 个网格点没有优化标高, 未修改.", skipped);
    return RTNORM;
}

} // namespace cutfill::shell
