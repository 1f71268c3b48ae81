// The ground elevation input functions of the LISP table: hdm_inputzrg,
// dlhdm_dxtbgh and hdm_drawonehdm.
#include "groundinput.h"
#include "dialogs.h"
#include "openers.h"
#include "roadpick.h"
#include "shell.h"

#include "sectionwork/groundtools/dxttbgdlg.h"
#include "sectionwork/groundtools/groundeditor.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/share.h"
#include "setupdesk/project/kvproject.h"

#include "makerlibs/corelib.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"


namespace sectionwork::shell {
namespace {

// Without a text height or a drawing scale the thinning tolerance takes
// these.
constexpr double kGroundInputTextHeight = 2.5;
constexpr int kGroundInputScale = 1000;

GroundEditorHandOver g_groundHandOver = nullptr;

// The extraction settings dialog run modally over the host's frame.
int RunDxtTbgDialog(const CString& stakeCode, double start, double end, const CArray<double, double>& stakes,
                    DxtTbgChoice& choice) {
    CDxtTbgDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = stakeCode;
    dialog.m_dStartStake = start;
    dialog.m_dEndStake = end;
    dialog.m_arrStakes.Copy(stakes);
    if (dialog.DoModal() != IDOK) return IDCANCEL;
    choice.interval = dialog.m_dInterval;
    choice.extension = dialog.m_dExtension;
    choice.leftWidth = dialog.m_dLeftWidth;
    choice.rightWidth = dialog.m_dRightWidth;
    choice.source = static_cast<short>(dialog.m_nWidthSource);
    choice.stakes.Copy(dialog.m_arrStakes);
    return IDOK;
}
DxtTbgDialog g_dxtTbgDialog = nullptr;

// The CAD window registered, the stakes handed over, and the path of the
// ground file the editor left for the window (the entry cleared): "" unless
// it names a ground file that exists.
CString HandOverAndTakeGround(const CString& stakeCode, const CArray<double, double>& stakes) {
    Share::SetCadHWnd(MainWindow());
    (g_groundHandOver != nullptr ? g_groundHandOver : RunGroundInputHandOver)(stakeCode, stakes);
    return groundtools::TakeEditorGroundFile();
}

// The stake list file the user chooses; false when cancelled.
bool AskGroundStakeList(CString& path) {
    ModuleResourceScope resources;
    CFileDialog dialog(TRUE, L"sl", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       L"桩号文件(*.sl)|*.sl|所有文件 (*.*)|*.*|", nullptr);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

// The stakes of a stake list file, one stake text a line, through the
// chains of the road the project files it under; lines that are no stake
// of the road are dropped.
void HandOverStakeList(const CString& path) {
    CString stakeCode;
    if (!CProjManager::GetStakeCode(path, stakeCode)) stakeCode.Empty();
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    CStringArray lines;
    corelib::ReadTextLines(path, lines, L';');
    CArray<double, double> stakes;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        double stake = 0;
        if (chain.GetRealStake(lines[i], stake, true)) stakes.Add(stake);
    }
    HandOverAndTakeGround(stakeCode, stakes);
}

double GroundInputTolerance() {
    double height = 0;
    int scale = 0;
    if (!DL::GetTextHeight(height) || height <= 0) height = kGroundInputTextHeight;
    if (!DL::GetDrawingScale(scale)) scale = kGroundInputScale;
    return height * scale / 1000.0;
}

void AppendStakes(CArray<double, double>& to, const CArray<double, double>& from) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
}

// The road's ground input stakes: its ends, its curve main points,
// junctions, superelevation and widening stakes, and the whole interval
// stakes not within `tolerance` of one of those; stakes within the drawing
// precision of an earlier one dropped, ascending.
void GroundInputStakes(const CRoadStake& road, const RoadPick& pick, CArray<double, double>& stakes) {
    double start = 0, end = 0;
    road.GetStakeRange(start, end);
    stakes.Add(start);
    stakes.Add(end);
    const double tolerance = GroundInputTolerance();
    CBrokenChain chain;
    chain.SetStakeCode(pick.stakeCode);
    CArray<double, double> whole;
    CRoadStake::GetIntZhArr(start, end, whole, &chain);
    CRoadStake::DelSameZh(whole, tolerance);
    const CString app = L"DOZI_" + pick.stakeCode;
    CArray<double, double> features[4];
    CRoadStake::GetPQXZhArr(app, features[0]);
    for (int i = 0; i < pick.ids.length(); ++i)
        CRoadStake::GetCrossZhArr(pick.ids[i], features[1]);
    CRoadStake::GetCGZhArr(app, features[2]);
    CRoadStake::GetJKZhArr(app, features[3], false);
    for (const CArray<double, double>& feature : features) {
        CRoadStake::DelNearZh(whole, feature, tolerance);
        AppendStakes(stakes, feature);
    }
    AppendStakes(stakes, whole);
    CRoadStake::DelSameZh(stakes, DL::GetDoublePrec(-1));
    SortStakes(stakes);
}

// The returned ground file taken into the project: recorded as the road's
// ground file when it has none, then the dynamic update offered unless the
// road's recorded file is another.
void TakeRoadGround(const CString& stakeCode, const CString& path) {
    if (groundtools::RecordRoadGroundFile(stakeCode, path))
        RunDynUpdateChoices(CDynUpdate::eHengDuanZiRan, stakeCode, L"横断逐桩输入自然标高");
}

// The stakes of the arguments from `rb` on, inside lists too (a list of
// two or three numbers comes as a point).
void CollectArgStakes(const resbuf* rb, CArray<double, double>& stakes) {
    for (; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == RTREAL)
            stakes.Add(rb->resval.rreal);
        else if (rb->restype == RTSHORT)
            stakes.Add(rb->resval.rint);
        else if (rb->restype == RTLONG)
            stakes.Add(static_cast<double>(rb->resval.rlong));
        else if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
            // A list of two or three numbers reaches the function as a point.
            for (int i = 0; i < (rb->restype == RTPOINT ? 2 : 3); ++i)
                stakes.Add(rb->resval.rpoint[i]);
        }
    }
}

resbuf* DxtTbgResult(const DxtTbgChoice& choice) {
    modulekit::RbList list;
    list.Add(acutBuildList(RTREAL, choice.interval, RTREAL, choice.extension, RTREAL, choice.leftWidth,
                           RTREAL, choice.rightWidth, RTSHORT, static_cast<int>(choice.source), 0));
    if (choice.stakes.IsEmpty()) {
        list.Add(acutBuildList(RTNIL, 0));
    } else {
        list.Add(acutBuildList(RTLB, 0));
        for (INT_PTR i = 0; i < choice.stakes.GetSize(); ++i)
            list.Add(acutBuildList(RTREAL, choice.stakes[i], 0));
        list.Add(acutBuildList(RTLE, 0));
    }
    return list.Release();
}

} // namespace

GroundEditorHandOver SetGroundEditorHandOver(GroundEditorHandOver handOver) {
    return ReplaceHook(g_groundHandOver, handOver);
}

DxtTbgDialog SetDxtTbgDialog(DxtTbgDialog dialog) {
    return ReplaceHook(g_dxtTbgDialog, dialog);
}

} // namespace sectionwork::shell

int InputZrgFn() {
    using namespace sectionwork::shell;
    const IntVarScope echo(L"CMDECHO", 0);
    for (;;) {
        const RoadPick pick = PickRoadCentreLine(RoadPrompt::kGroundInput, false, false);
        switch (pick.result) {
        case RoadPickResult::kImportList: {
            CString path;
            if (!AskGroundStakeList(path)) continue;
            HandOverStakeList(path);
            return RTNORM;
        }
        case RoadPickResult::kFreeInput: {
            const CString path = HandOverAndTakeGround(CString(), CArray<double, double>());
            if (!path.IsEmpty()) DL::AddToProject(path);
            return RTNORM;
        }
        case RoadPickResult::kRoad: {
            const CRoadStake road(pick.ids, false);
            if (!road.InitStatus()) return RTCAN;
            CArray<double, double> stakes;
            GroundInputStakes(road, pick, stakes);
            const CString path = HandOverAndTakeGround(pick.stakeCode, stakes);
            if (!path.IsEmpty()) TakeRoadGround(pick.stakeCode, path);
            return RTNORM;
        }
        case RoadPickResult::kCancelled:
            return RTCAN;
        case RoadPickResult::kNoMainRoad:
            return RTNONE;
        default:
            return RTNORM;
        }
    }
}

int DxtBghFn() {
    using namespace sectionwork::shell;
    acedRetNil();
    const resbuf* args = acedGetArgs();
    modulekit::LispArgs in(args);
    const CString stakeCode =
        in.String(modulekit::ArgMessage{L"\n 函数 <DLHDM_DXTBGH> 需要桩号名称名称(字符串)作为第一个参数!"});
    const double start =
        in.Real(modulekit::ArgMessage{L"\n 函数 <DLHDM_DXTBGH> 需要起始桩号(实数)作为第二个参数!"});
    const double end =
        in.Real(modulekit::ArgMessage{L"\n 函数 <DLHDM_DXTBGH> 需要终止桩号(实数)作为第三个参数!"});
    if (!in) return RTNORM;
    if (!in.More()) {
        acutPrintf(
            L"\nDLHDM_DXTBGH 需要四个参数,调用格式为:(DLHDM_DXTBGH 桩号名称 起始桩号 终止桩号 桩号列表)");
        return RTNORM;
    }
    CArray<double, double> stakes;
    CollectArgStakes(in.Rest(), stakes);
    if (stakes.IsEmpty()) return RTNORM;
    DxtTbgChoice choice;
    int answer = IDCANCEL;
    {
        ModuleResourceScope resources;
        answer = (g_dxtTbgDialog != nullptr ? g_dxtTbgDialog : RunDxtTbgDialog)(stakeCode, start, end,
                                                                                    stakes, choice);
    }
    if (answer == IDOK) modulekit::RetList(modulekit::RbChain(DxtTbgResult(choice)));
    return RTNORM;
}

int DrawOneHdmFn() {
    CString stakeCode;
    DL::GetMainStake(stakeCode);
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    CRoadElevTotal::BasisFiles files;
    CProjManager::GetFilePath(CProjManager::eBghn, stakeCode, files.ground, true);
    CProjManager::GetFilePath(CProjManager::eBgs, stakeCode, files.designElev, true);
    CProjManager::GetFilePath(CProjManager::eHdm, stakeCode, files.sections, true);
    CProjManager::GetFilePath(CProjManager::eCg, stakeCode, files.superelevation, true);
    CProjManager::GetFilePath(CProjManager::eJk, stakeCode, files.widening, true);
    CRoadElevTotal model;
    if (!model.InitByBasisFiles(files, &chain, files.ground.IsEmpty())) return RTERROR;
    double stake = 0, offset = 0;
    acedInitGet(RSG_NONEG, nullptr);
    if (acedGetReal(L"\n请输入桩号", &stake) != RTNORM) return RTERROR;
    if (acedGetReal(L"\n输入平距", &offset) != RTNORM) return RTERROR;
    double design = 0, ground = 0;
    model.GetSjgZrg(stake, offset, design, ground);
    acutPrintf(L"\ndSig=%.3f,dZrg=%.3f", design, ground);
    return RTNORM;
}
