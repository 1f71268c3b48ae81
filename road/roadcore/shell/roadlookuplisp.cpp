// The road lookups' LISP functions: the main road's stake code and name, and
// the removal of a road's stake labels.
#include "roadlisp.h"

#include "roadcore/model/roadlookup.h"

#include "modulekit/lispargs.h"

#include "ed/aced.h"

namespace roadlisp {

int GetMainStake() {
    CString code;
    if (DL::GetMainStake(code))
        acedRetStr(code);
    else
        acedRetNil();
    return RTNORM;
}

int GetMainRoad() {
    CString name;
    if (DL::GetMainRoad(name))
        acedRetStr(name);
    else
        acedRetNil();
    return RTNORM;
}

int DelStakeLabels() {
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* code = in.String(modulekit::kQuiet);
    if (in) DL::DelZhDim(code);
    acedRetNil();
    return RTNORM;
}

} // namespace roadlisp
