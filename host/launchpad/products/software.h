// One installed product as the loader reads it. InstallDir never ends in a
// backslash; after the list is built SmallIcon and LargeIcon are bitmap
// files and ProfileFile is the expanded copy (empty when none was made).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace launchpad {

struct SOFTWARE {
    int ProductId = 0;
    bool bLegacy = false;
    CString Command;
    CString ProductName;
    CString ProfileName;
    CString InstallDir;
    CString ToolbarButtonName;
    CString SmallIcon;
    CString LargeIcon;
    CString AcadRxPath;
    CString StartupLispPath;
    CString ProfileFile;
    bool bSmallIconTemp = false;
    bool bLargeIconTemp = false;
};

} // namespace launchpad

#pragma GCC visibility pop
