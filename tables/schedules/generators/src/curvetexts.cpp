#include "curvetexts.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"

#include "editorkit/selset.h"
#include "makerlibs/corelib.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

namespace schedules::gen {

AcDbObjectIdArray DrawnCentreLine(const CString& stakeCode) {
    const CString pattern = L"DOZI_" + DL::EscapeWildcards(stakeCode);
    modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"ARC,*POLYLINE,LINE", 8, L"Axis", -3, 1001, pattern.GetString(), 0));
    Tarvel::CAcSelSet pieces;
    AcDbObjectIdArray ids;
    if (pieces.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) pieces.asArray(ids);
    return ids;
}

CDrawTable::ErrorCode ReadCurveRecords(const CDrawTable& table, HhQx::CurveArray& records,
                                       CDrawTable::ErrorCode drawingFailure) {
    records.RemoveAll();
    if (table.m_nGetDataType == 1) {
        const AcDbObjectIdArray ids = DrawnCentreLine(table.m_strStakeCode);
        if (ids.isEmpty() || !HhQx::GetQxDataArr_DefineZh(ids, records, L"DOZI_" + table.m_strStakeCode))
            return drawingFailure;
        return CDrawTable::Success;
    }
    const CString path = CProjManager::ConvertToAbsolutePath(table.m_strFilePath, false);
    if (path.IsEmpty() || !corelib::FileExists(path)) return CDrawTable::FileMissing;
    CString stakeCode;
    if (!HhQx::ReadJdFile(path, records, true, stakeCode)) return CDrawTable::ReadError;
    return CDrawTable::Success;
}

CString CurveAngleText(double angle, int format, int decimals, const wchar_t* degree) {
    wchar_t text[64] = {};
    acdbAngToS(angle, format, decimals, text, 64);
    CString out;
    out.Format(format == 0 ? L"%sd" : L"%s", text);
    out.Replace(L"d", degree);
    return out;
}

double AzimuthOf(double direction) {
    const double north = DL::GetNorthDirection() * ge::kPi / 180.0;
    return ge::normalizeAngle(north - direction + ge::kTwoPi);
}

} // namespace schedules::gen
