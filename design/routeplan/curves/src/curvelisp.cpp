/*
 * Turns Lisp calls into curve commands: the functions at the bottom bind a fixed command kind and
 * pass through one of two helpers, apart from one that calls its command directly. The unit helper
 * also reads an entity argument and returns the resulting entity name to Lisp, while the others
 * return nil. The command's status goes back as the function's own status.
 */
#include "routeplan/curves/curvelisp.h"

#include "modulekit/lispargs.h"
#include "routeplan/curves/curvecommands.h"

#include "db/dbmain.h"
#include "ed/aced.h"

namespace {

// An entity name as the first argument designs once on it; any other
// argument, or none, designs until the user ends the pick.
int CurveUnitFn(CurveUnitCommand type) {
    AcDbObjectId given;
    bool useGiven = false;
    modulekit::LispArgs in(acedGetArgs());
    if (const resbuf* entity = in.Entity(modulekit::kQuiet); entity != nullptr) {
        useGiven = true;
        // A name that no longer resolves still counts as given, but with a null id.
        if (acdbGetObjectId(given, entity->resval.rlname) != Acad::eOk) given = AcDbObjectId();
    }
    ads_name result = {0, 0};
    const int status = RunCurveUnitCommand(type, given, useGiven, result);
    if (status != RTNORM) return status;
    if (result[0] == 0 && result[1] == 0) return acedRetNil(), RTNORM;
    acedRetName(result, RTENAME);
    return RTNORM;
}

int SpiralFn(SpiralCommand kind) {
    const int status = RunSpiralCommand(kind);
    acedRetNil();
    return status;
}

} // namespace

int JbxqxFn() {
    return CurveUnitFn(CU_BASIC);
}
int TxqxFn() {
    return CurveUnitFn(CU_CONVEX);
}
int TxfqxFn() {
    return CurveUnitFn(CU_COMPOUND);
}
int DjdwdyFn() {
    return CurveUnitFn(CU_FIVE_UNIT);
}
int WdyhtqxFn() {
    return CurveUnitFn(CU_SWITCHBACK);
}
int ZyFn() {
    return SpiralFn(SP_LINE_CIRCLE);
}
int YylFn() {
    return SpiralFn(SP_EGG);
}
int YysFn() {
    return SpiralFn(SP_S);
}
int YycFn() {
    return SpiralFn(SP_C);
}
int TraversCFn() {
    const int status = RunTraverSCCommand();
    acedRetNil();
    return status;
}
