// SCALE: objects, a base point and a factor; every selected entity is
// scaled by the factor about the base point.
#include "edimpl.h"
#include "editkit.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/matrix3d.h"

namespace ed::detail {
namespace {

int cmdScale() {
    std::vector<AcDbObjectId> ids;
    int rc = SelectForEdit(ids);
    if (rc != RTNORM || ids.empty()) return rc;
    ads_point base;
    if ((rc = acedGetPoint(nullptr, L"Specify base point: ", base)) != RTNORM)
        return rc == RTNONE ? RTNORM : rc;
    double factor = 1.0;
    acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
    rc = acedGetDist(base, L"Specify scale factor or [Copy/Reference] <1.0000>: ", &factor);
    if (rc == RTNONE)
        factor = 1.0;
    else if (rc != RTNORM)
        return rc;
    const AcGeMatrix3d m = AcGeMatrix3d::scaling(factor, ToPoint(base));
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        e->transformBy(m);
        e->close();
    }
    return RTNORM;
}

} // namespace

void AddScaleCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"SCALE", cmdScale});
}

} // namespace ed::detail
