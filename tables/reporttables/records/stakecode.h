// A road's stake code taken from a file's title names the road's other files
// ("<project folder>\<stake code>.dl" ...): it is used only when it cannot
// reach out of the folder.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace reporttables {

// Not empty, not "." or "..", and without a path separator, a drive colon,
// a character a file name cannot hold or a control character.
bool IsUsableStakeCode(const CString& stakeCode);

} // namespace reporttables

#pragma GCC visibility pop
