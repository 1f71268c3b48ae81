// (tfjsb): the earthwork calculation table's start. The earthwork result
// file is the main road's "<stake code>.ewk" in the project folder when it
// exists, else the one the user chooses; the table's dialog and generator
// follow it.
#include "reporttables/earthwork/tfjsbdlg.h"
#include "reporttables/earthwork/tfjsbtable.h"
#include "reporttables/records/moduleinstance.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"

#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ui/commdlg.h"

namespace {

// The main road's earthwork result file in the project folder, when both
// are known and the file exists.
bool MainRoadEarthworkFile(CString& path) {
    CString stakeCode;
    CString folder;
    if (!DL::GetMainStake(stakeCode) || stakeCode.IsEmpty() || !DL::GetCurPrjDir(folder) || folder.IsEmpty())
        return false;
    folder.TrimRight(L'\\');
    const CString candidate = folder + L"\\" + stakeCode + L".ewk";
    if (!KV::IsExist(candidate)) return false;
    path = candidate;
    return true;
}

// The file the user chooses; false when the dialog is cancelled.
bool AskEarthworkFile(CString& path) {
    const CString folder = g_pVorlAppInfo ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"ewk", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       L"土方计算结果文件 (*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|", nullptr);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

void RunEarthworkTable(const CString& path) {
    CTfjsbDlg dialog(nullptr);
    dialog.m_strFile = path;
    if (dialog.DoModal() != IDOK) return;
    CTfjsbTable table;
    const CString title = KV::GetFileTitle(dialog.m_strFile);
    table.m_brokenChain.SetStakeCode(title);
    table.m_strStakeCode = title;
    table.m_dRangeStart = dialog.m_dRangeStart;
    table.m_dRangeEnd = dialog.m_dRangeEnd;
    table.m_records.Copy(dialog.m_records);
    table.m_nOutputType = dialog.m_nOutputType;
    table.m_nTableType = dialog.m_nTableType;
    table.m_bKmSubtotals = dialog.m_bKmSubtotals != FALSE;
    table.m_bSplit = dialog.m_bSplit != FALSE;
    table.SetSheetSize(dialog.m_nSheetSize);
    table.Run();
}

} // namespace

namespace reporttables {

int TfjsbFn() {
    KV::Set0();
    acDocManager->pushResourceHandle(ModuleInstance());
    CString path;
    if (MainRoadEarthworkFile(path) || AskEarthworkFile(path)) RunEarthworkTable(path);
    KV::Set1();
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace reporttables
