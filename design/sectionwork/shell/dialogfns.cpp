// The LISP functions that prepare the drawing and open a dialog of the
// design, drawing or table shares of the module.
#include "dialogs.h"
#include "roadpick.h"
#include "shell.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "modulekit/lispargs.h"

#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <string>
#include <vector>

namespace {

// Free input's stake range.
constexpr double kFreeRangeStart = -1e30;
constexpr double kFreeRangeEnd = 1e30;

CString DialogNumber(double value) {
    CString text;
    text.Format(L"%g", value);
    return text;
}

std::wstring DialogValue(const wchar_t* key, const CString& value) {
    return std::wstring(key) + L"=" + value.GetString();
}

// A dialog without values and without drawing preparations.
int PlainSectionDialog(const wchar_t* name) {
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(name);
    return RTNORM;
}

} // namespace

int AreaTableFn() {
    return PlainSectionDialog(L"CAreaTableDlg");
}

int DefThicknessFn() {
    return PlainSectionDialog(L"CThicknessDlg");
}

int SlopeDesignFn() {
    return PlainSectionDialog(L"CHdmDsgnDlg");
}

int DrawingSetFn() {
    return PlainSectionDialog(L"EditHdmDrawingSettings");
}

int DrawBpStatisticsFn() {
    return PlainSectionDialog(L"CDrawBPStatisticsDlg");
}

int DrawHpStatisticsFn() {
    return PlainSectionDialog(L"CDrawHPStatisticsDlg");
}

int CalDrawFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    bool flag = false;
    if (in.More()) {
        flag = in.Int(modulekit::ArgMessage{L"\n函数 <DLHDM_CALDRAW_NEW> 需要一个整形参数!"}) == 1;
        if (!in) return RTNORM;
    }
    sectionwork::shell::NeutralDraftingScope vars;
    DL::MakeLayer(L"PP-PM-TK", true);
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CHDMCalDrawNewDlg", {flag ? L"flag=1" : L"flag=0"});
    return RTNORM;
}

int DrawShiPoXianFn() {
    sectionwork::shell::NeutralDraftingScope vars;
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CHDMDrawShiPoXianDlg");
    return RTNORM;
}

int DrawZhengDiXianFn() {
    sectionwork::shell::NeutralDraftingScope vars;
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CDrawZdxDlg");
    return RTNORM;
}

int DrawJpqxFn() {
    acedRetNil();
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CJPQXDlg");
    return RTNORM;
}

int PlanWorksStructFn() {
    KV::UndoM();
    modulekit::LispArgs in(acedGetArgs());
    const int choice = in.Int(modulekit::ArgMessage{L"\n函数 <DLHDM_PLANWORKSSTRUCT> 参数类型错误!"});
    if (!in) return RTNORM;
    sectionwork::shell::NeutralDraftingScope vars;
    if (choice < 1 || choice > 3) return RTNORM;
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CHdmStructDrawDlg", {L"mode=" + std::to_wstring(choice - 1)});
    return RTNORM;
}

int DrawLmStructFn() {
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CLMStructDlg", {L"flag=0"});
    return RTNORM;
}

int DefHhthdFn() {
    const sectionwork::shell::RoadPick road =
        sectionwork::shell::PickRoadCentreLine(sectionwork::shell::RoadPrompt::kDesign, false, true);
    double start = kFreeRangeStart, end = kFreeRangeEnd;
    if (road.result == sectionwork::shell::RoadPickResult::kRoad) {
        const CRoadStake stakes(road.ids, false);
        if (!stakes.InitStatus() || !stakes.GetStakeRange(start, end)) {
            acutPrintf(L"\n 桩号被破坏,请重新定义桩号!");
            return RTNORM;
        }
    } else if (road.result != sectionwork::shell::RoadPickResult::kFreeInput) {
        return RTNORM;
    }
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CThicknessDlg", {DialogValue(L"start", DialogNumber(start)),
                                                            DialogValue(L"end", DialogNumber(end)),
                                                            DialogValue(L"stakeCode", road.stakeCode)});
    return RTNORM;
}

int DefineSlpStyleFn() {
    const sectionwork::shell::IntVarScope echo(L"CMDECHO", 0);
    const sectionwork::shell::RoadPick road =
        sectionwork::shell::PickRoadCentreLine(sectionwork::shell::RoadPrompt::kSlopeStyle, false, false);
    double start = kFreeRangeStart, end = kFreeRangeEnd;
    int version = 1;
    HDM::CNewRoadSpd record(0, 0);
    CString path;
    switch (road.result) {
    case sectionwork::shell::RoadPickResult::kFreeInput:
        break;
    case sectionwork::shell::RoadPickResult::kRoad: {
        const CRoadStake stakes(road.ids, false);
        if (!stakes.InitStatus() || !stakes.GetStakeRange(start, end)) return RTCAN;
        CProjManager::GetFilePath(CProjManager::eSpd, road.stakeCode, path, false);
        if (!path.IsEmpty() && KV::IsExist(path)) {
            if (!HDM::ReadSpdFile(path, record, version)) {
                acutPrintf(L"\n 提示：读取文件 %s 失败。", path.GetString());
                return RTNORM;
            }
        } else {
            record = HDM::CNewRoadSpd(start, end);
        }
        break;
    }
    case sectionwork::shell::RoadPickResult::kCancelled:
        return RTCAN;
    case sectionwork::shell::RoadPickResult::kError:
        return RTERROR;
    default:
        return RTNORM;
    }
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return RTERROR;
    CString sides;
    sides.Format(L"%d/%d", static_cast<int>(record.m_left.GetSize()),
                 static_cast<int>(record.m_right.GetSize()));
    std::vector<std::wstring> values = {DialogValue(L"sides", sides),
                                        DialogValue(L"flag", DialogNumber(record.m_nFlag))};
    if (!record.m_left.IsEmpty())
        values.push_back(DialogValue(L"first", DialogNumber(record.m_left[0].m_dStartStake) + L"-" +
                                                   DialogNumber(record.m_left[0].m_dEndStake)));
    values.push_back(DialogValue(L"start", DialogNumber(start)));
    values.push_back(DialogValue(L"end", DialogNumber(end)));
    values.push_back(DialogValue(L"stakeCode", road.stakeCode));
    values.push_back(DialogValue(L"path", path));
    values.push_back(DialogValue(L"version", DialogNumber(version)));
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(L"CSlopeStyleDefineDlg", values);
    return RTNORM;
}

int DxtTiQuZrgFn() {
    const sectionwork::shell::IntVarScope echo(L"CMDECHO", 0);
    // The extraction asks for its settings and the road itself.
    sectionwork::shell::RecordStandIn(L"CDxtTiQuBghn", CString());
    return RTNORM;
}
