// "dljck_enabledadvanced": the advanced mode of the junction attributes, a
// registry value of the module's own key. The pass phrase is a setting of
// the same key ("ExpertKitPhrase"), with the product's phrase when unset.
#include "shell.h"

#include "junctionwork/model/crosswayattr.h"

#include "modulekit/lispargs.h"

#include "commonkit/regkey.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "mfc/cstring.h"
#include "win/registry.h"

namespace junctionwork::shell {

int EnableAdvancedFn() {
    const CString key = junctionwork::ModuleRegKey();
    const CString phrase = junctionwork::AdvancedPassPhrase();
    const resbuf* first = modulekit::ArgAt(acedGetArgs(), 0);
    const bool enable = first != nullptr && first->restype == RTSTR && first->resval.rstring != nullptr &&
                        phrase == first->resval.rstring;
    CKey reg;
    if (enable) {
        if (reg.Create(HKEY_CURRENT_USER, key, KEY_WRITE) != 0 &&
            reg.SetStringValue(L"True", junctionwork::kAdvancedValue) != 0)
            acutPrintf(L"junctionwork Advanced Enabled!");
    } else if (reg.Open(HKEY_CURRENT_USER, key, KEY_WRITE) != 0) {
        RegDeleteValue(reg.Handle(), junctionwork::kAdvancedValue); // a missing value is no error
    }
    return RTNORM;
}

} // namespace junctionwork::shell
