#include "routeplan/curves/alignidentifylisp.h"

#include "routeplan/curves/alignidentify.h"

#include "drafting/cadvar.h"

#include "ed/aced.h"

namespace {

// The system variables kept for the run and given back on every way out.
class KeptVariables {
public:
    KeptVariables() { KV::SaveCADVar(); }
    ~KeptVariables() { KV::RestoreCADVar(); }
    KeptVariables(const KeptVariables&) = delete;
    KeptVariables& operator=(const KeptVariables&) = delete;
};

} // namespace

int AlignmentIdentifyFn() {
    {
        KeptVariables kept;
        SelectRouteToIdentify();
    }
    return acedRetNil();
}

int ModifySperialParamFn() {
    {
        KeptVariables kept;
        ModifyBlockCurveParams();
    }
    return acedRetNil();
}
