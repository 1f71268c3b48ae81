/*
 * Runs the stake list dialog in a block of its own, so both locals are gone before LISP gets nil.
 */
#include "routeplan/stakelists/stakelistlisp.h"

#include "routeplan/stakelists/stakefiledlg.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

namespace routeplan {

int CreateStakeListFn() {
    {
        // Declared before the dialog, so it is destroyed after it.
        CAcModuleResourceOverride resources;
        CStakeFileDlg dialog(nullptr, nullptr);
        dialog.DoModal();
    }
    acedRetNil();
    return RTNORM;
}

} // namespace routeplan
