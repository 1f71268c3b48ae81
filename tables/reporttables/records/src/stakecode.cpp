/*
 * Screens a stake code character by character before it goes into a file name; a dot inside a
 * longer code passes.
 */
#include "reporttables/records/stakecode.h"

namespace reporttables {

bool IsUsableStakeCode(const CString& stakeCode) {
    if (stakeCode.IsEmpty() || stakeCode == L"." || stakeCode == L"..") return false;
    if (stakeCode.FindOneOf(L"/\\:*?\"<>|") >= 0) return false;
    for (int i = 0; i < stakeCode.GetLength(); ++i)
        if (stakeCode[i] < 0x20 || stakeCode[i] == 0x7f) return false;
    return true;
}

} // namespace reporttables
