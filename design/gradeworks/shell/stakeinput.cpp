// (zdm_inputzrg kind): a table of stakes without elevations in the elevation
// editor pane, from a road's centre line, a stake list file, or empty.
#include "shell.h"

#include "gradeworks/elevations/elevationpane.h"
#include "gradeworks/elevations/stakelines.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ui/commdlg.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The table handed to the pane: design points (kind 1) or ground points.
void FillStakeTable(int kind, const CArray<double, double>& stakes, const CString& stakeCode, bool sorted) {
    // Held to the end of the function, so the document is still locked while either branch shows
    // its data in the pane.
    AcAxDocLock lock;
    if (kind == 1) {
        // Works on a copy because the caller's array is const. An empty array gives an empty
        // table, which is what the free input choice asks for.
        std::vector<double> ordered(stakes.GetData(), stakes.GetData() + stakes.GetSize());
        if (!sorted) std::stable_sort(ordered.begin(), ordered.end());
        ZDM::CZdmSjgFile design;
        // The table carries stakes alone; elevation and the third value start at 0.
        for (double stake : ordered)
            design.gradePoints.Add(ZDM::CBgsData(stake, 0.0, 0.0));
        ShowDesignData(design, stakeCode, true);
        return;
    }
    // Kinds 0 and 2 both come here. Each stake is passed through three-decimal text, so 1234.56789
    // is entered as 1234.568. The design branch keeps the stakes unrounded.
    ZDM::CZdmZrgFile ground;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        CString text;
        text.Format(L"%.3f", stakes[i]);
        double stake = 0;
        KV::ReadPlainNumber(text, stake);
        ground.groundPoints.Add(ZDM::CBgzData(stake, 0.0));
    }
    // Sorted whatever the caller said: the sorted flag matters to the design branch alone.
    ground.SortBgzArray();
    ShowGroundData(ground, stakeCode, true);
}

// The stake list file the user chooses; false when cancelled.
bool AskStakeListFile(CString& path) {
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"sl", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"桩号文件(*.sl)|*.sl|", nullptr);
    // The dialog keeps a bare pointer to this text, so folder has to outlive DoModal.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

} // namespace

int ZdmInputZrgFn() {
    const resbuf* args = acedGetArgs();
    // The first argument must be a LISP integer, which arrives as RTSHORT; a real or a missing
    // argument is refused.
    if (args == nullptr || args->restype != RTSHORT) {
        acutPrintf(L"\nZdm_InputZrg 参数类型错误!Zdm_InputZrg (int)");
        return RTERROR;
    }
    const int kind = args->resval.rint;
    if (kind > 2 || kind < 0) {
        acutPrintf(L"\nZdm_InputZrg 参数类型错误!Zdm_InputZrg (1/2)");
        return RTERROR;
    }

    modulekit::RbChain filter(RoadPickFilter());
    CBrokenChain chain;
    CString stakeApp;
    AcDbObjectIdArray pieces;
    // A continue asks again. A break leaves with stakeApp, chain and pieces set for the road code
    // below, while the two keyword choices fill the table and return from inside the loop.
    for (;;) {
        // Goes in as the keyword list and comes back holding the keyword typed, so it is set
        // afresh for each prompt.
        CString keywords = L"Z z I i";
        ads_name picked;
        ads_point at;
        const int rc = DL::mentsel(L"\n选取桩号线 或[自由输入(Z)/导入桩号列表文件(I)]<主道路桩号线>:", keywords,
                                   filter.get(), picked, at);
        if (rc == 1) {
            keywords.Trim();
            if (keywords.CompareNoCase(L"Z") == 0) {
                FillStakeTable(kind, CArray<double, double>(), CString(), true);
                return RTNORM;
            }
            if (keywords.CompareNoCase(L"I") != 0) continue;
            CString path;
            // Cancelling the file dialog returns to the prompt and does not end the command.
            if (!AskStakeListFile(path)) continue;
            CString stakeCode;
            if (!CProjManager::GetStakeCode(path, stakeCode)) stakeCode.Empty();
            // Set before the file is read, because the reader is handed the chain along with the
            // path.
            chain.SetStakeCode(stakeCode);
            CArray<double, double> stakes;
            ReadStakeListStakes(path, chain, stakes);
            FillStakeTable(kind, stakes, stakeCode, false);
            return RTNORM;
        }
        if (rc == 3 && KV::GetCADIntVar(L"ERRNO") == 52) { // Enter: the main road
            CString mainCode;
            if (!DL::GetMainStake(mainCode) || mainCode.IsEmpty()) {
                KV::ShowMessage(L"当前图形中没有主道路!", L"!");
                continue;
            }
            chain.SetStakeCode(mainCode);
            // A road's application name is "DOZI_" plus its stake code. The prefix has five
            // characters, so Mid(5) gets the code back: "DOZI_A" gives "A".
            stakeApp = L"DOZI_" + mainCode;
            if (!SelectRoadPieces(stakeApp, pieces)) return RTNONE;
            break;
        }
        if (rc == 2) {
            // Goes in as a pattern and is read back as the name found on the picked entity. The
            // prefix is then compared without regard to case.
            CString app = L"DOZI_*";
            if (!KV::GetEntAppName(picked, app) || app.Left(5).CompareNoCase(L"DOZI_") != 0) {
                acutPrintf(L"\n 没有选中定义桩号的道路中心线,请重选!");
                continue;
            }
            stakeApp = app;
            SelectRoadPieces(stakeApp, pieces);
            chain.SetStakeCode(stakeApp.Mid(5));
            break;
        }
        return 0; // cancelled, or the pick found no road
    }

    // Reached from the main road and from a picked road alike; if no road can be built from the
    // pieces, no table is shown.
    const CRoadStake road(pieces, false);
    if (!road.InitStatus()) return RTCAN;
    CArray<double, double> stakes;
    AppendRoadStakeList(road, pieces, stakeApp, chain, stakes);
    // Passed as unsorted, so the design table puts the stakes in order itself.
    FillStakeTable(kind, stakes, stakeApp.Mid(5), false);
    return RTNORM;
}
