// The commands of the group "KV": "tstk" (a station of a picked road with
// its broken-chain value and point), "setblink" (the blink text of selected
// entities) and "ZHWZ" (elevation texts to terrain points).
#include "shell.h"

#include "planworks/marks/numbertexts.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stationjig.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "ed/aced.h"

namespace planworks::shell {
namespace {

// Road centre lines: lines, arcs and polylines on the centre-line layer.
modulekit::RbChain CentreLineFilter() {
    return modulekit::RbChain(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
}

} // namespace

void ElevationTextsToPointsCommand() {
    planworks::ConvertElevationTexts();
}

void StakeTestCommand() {
    const modulekit::RbChain filter = CentreLineFilter();
    Tarvel::CAcSelSet set;
    if (set.userSelect(L"回车退出 / 选择道路中心线:", nullptr, filter.get()) != Tarvel::CAcSelSet::kSelected)
        return;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    if (ids.isEmpty()) return;

    CString stakeCode;
    CString roadName;
    DL::GetRoadStakeCode(ids[0], stakeCode);
    DL::GetRoadName(stakeCode.GetString(), roadName);
    acutPrintf(L"\n当前道路名称： %s", roadName.GetString());
    acutPrintf(L"\n当前道路桩号： %s", stakeCode.GetString());

    CRoadStake road(ids[0], false);
    double start = 0.0;
    double end = 0.0;
    if (!road.InitStatus() || !road.GetStakeRange(start, end)) return;
    road.m_brokenChain.SetStakeCode(stakeCode); // typed stakes in the road's notation
    CStakeRange range(start, end);
    GetStationJig jig(&road, false);
    jig.SetRange(&range);
    double station = 0.0;
    if (!jig.GetStation(station, L"\n请选择桩号：")) return;

    AcGePoint3d point;
    AcDbObjectId piece;
    road.Zh_GetPt(station, point, piece);
    const CBrokenChain chains(stakeCode);
    CString letter;
    const double adjusted = chains.AdjustStake(station, letter);
    const CString shown = DL::StakeToDimStr(adjusted, nullptr, letter, CString());
    acutPrintf(L"\n当前桩号= %.4f  Adjust = %.4f Show=%s", station, adjusted, shown.GetString());
    AcGePoint3d picked = point; // a typed stake has no pick: the station's point
    jig.GetLastPoint(picked);
    acutPrintf(L"\n桩号所在点 = %.3f,%.3f  点取选择点 = %.3f,%.3f", point.x, point.y, picked.x, picked.y);
}

void BlinkMarkCommand() {
    for (;;) {
        Tarvel::CAcSelSet set;
        if (set.userSelect(L"\n请选择实体:") != Tarvel::CAcSelSet::kSelected) return;
        wchar_t text[2049] = {};
        // A cancelled text ends the command without marking anything.
        if (acedGetString(0, L"\n请输入扩展数据内容:", text) != RTNORM) return;
        AcDbObjectIdArray ids;
        set.asArray(ids);
        for (int i = 0; i < ids.length(); ++i) {
            OxData data(ids[i]);
            if (data.SetxData(L"APP_BLINK", 1000, text))
                acutPrintf(L"\n设置成功");
            else
                acutPrintf(L"\n设置失败: %s", data.GetLastErrorText().GetString());
        }
    }
}

} // namespace planworks::shell
