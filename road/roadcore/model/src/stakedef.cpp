#include "roadcore/model/stakedef.h"

#include "roadcore/frame/layers.h"

#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"

namespace DL {

CString StakeDefPrefix(bool junction) {
    return junction ? CString(L"JCKZH_") : CString(L"DOZI_");
}

CString StakeDefPattern(bool junction) {
    return StakeDefPrefix(junction) + L"*";
}

CString StakeCodeOfApp(const CString& app, bool junction) {
    const CString prefix = StakeDefPrefix(junction);
    if (app.GetLength() < prefix.GetLength() || app.Left(prefix.GetLength()).CompareNoCase(prefix) != 0)
        return CString();
    return app.Mid(prefix.GetLength());
}

bool WriteStakeDef(AcDbObjectId entity, const CString& stakeCode, const CString& name, double start,
                   double end, int direction, bool junction) {
    if (stakeCode.IsEmpty()) return false;
    AcDbObjectPointer<AcDbEntity> ent(entity, AcDb::kForWrite);
    if (ent.openStatus() != Acad::eOk) return false;
    const CString app = StakeDefPrefix(junction) + stakeCode;
    if (!acdbRegApp(app, ent->database())) return false;
    const ads_point stakes = {start < end ? start : end, start < end ? end : start, 0.0};
    modulekit::RbChain items(
        direction == 1 || direction == -1
            ? acutBuildList(1001, app.GetString(), 1000, name.GetString(), 1010, stakes, 1070,
                            static_cast<short>(direction), 0)
            : acutBuildList(1001, app.GetString(), 1000, name.GetString(), 1010, stakes, 0));
    // The old record goes first, so a direction it held does not stay.
    modulekit::RbChain clear(acutBuildList(1001, app.GetString(), 0));
    return ent->setXData(clear.get()) == Acad::eOk && ent->setXData(items.get()) == Acad::eOk;
}

bool ReadStakeDef(AcDbObjectId entity, double (&values)[3], bool junction) {
    return KV::EntGetData(entity, 1010, values, StakeDefPattern(junction));
}

bool ReadStakeDirection(AcDbObjectId entity, int& direction, bool junction) {
    return KV::EntGetData(entity, 1070, direction, StakeDefPattern(junction));
}

} // namespace DL
