/*
 * Runs the check dialog in an inner block, so that dialog and resource override are both gone
 * before LISP gets nil.
 */
#include "routeplan/plancheck/planchecklisp.h"

#include "routeplan/plancheck/pmguifanjianchadlg.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

namespace routeplan {

int GuiFanJianChaFn() {
    {
        CAcModuleResourceOverride resources;
        CPMGuiFanJianChaDlg dialog(nullptr, nullptr);
        dialog.DoModal();
    }
    acedRetNil();
    return RTNORM;
}

} // namespace routeplan
