// The calculate-and-draw dialog: its template, the start-up from the
// project index (sheet size, the reuse question, the stake list file) and
// the sheet size kept on leaving.
#include "sectionwork/caldraw/caldrawdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/ewkfile.h"
#include "roadstore/projmanager.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>

namespace {

platform::ResourceTable CalDrawTemplate() {
    using Dlg = CHDMCalDrawNewDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"横断面计算绘图",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                               .rect = {0, 0, 288, 327},
                               .fontName = L"宋体",
                               .fontSize = 9};
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kChild | WS_TABSTOP;
    d.controls.push_back({Dlg::IDC_CALDRAW_GRID_FRAME, L"Static", L"", WS_CHILD, {4, 5, 211, 297}});
    d.controls.push_back({Dlg::IDC_CALDRAW_STAKE_GROUP, L"Button", L"桩号列表", kChild | BS_GROUPBOX, {217, 2, 67, 301}});
    d.controls.push_back({Dlg::IDC_CALDRAW_SETTINGS, L"Button", L"出图设置", kButton, {4, 306, 42, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_SKETCH, L"Button", L"绘制草图", kButton, {47, 306, 38, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_CALC, L"Button", L"计算", kButton, {86, 306, 42, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_DRAW, L"Button", L"绘图", kButton, {129, 306, 42, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_PREVIEW, L"Button", L"预览", kButton, {173, 306, 45, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {238, 306, 43, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kCalDrawResources(CalDrawTemplate());

// The stake list's place inside its group box, in dialog units.
constexpr RECT kCalDrawStakeListUnits = {220, 11, 281, 300};

} // namespace

bool CalcDrawSheetSize(int sheet, int& length, int& width) {
    if (sheet < A0 || sheet > A4) return false;
    CBorderManager border;
    if (!border.SetBorderType(static_cast<BorderType>(sheet), true, L"")) return false;
    length = static_cast<int>(border.GetRightBottomPt().x - border.GetTopLeftPt().x);
    width = static_cast<int>(border.GetTopLeftPt().y - border.GetRightBottomPt().y);
    return true;
}

IMPLEMENT_DYNAMIC(CHDMCalDrawNewDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHDMCalDrawNewDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CHDMCalDrawNewDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CHDMCalDrawNewDlg::CHDMCalDrawNewDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kCalDrawResources.Module()) {}

CHDMCalDrawNewDlg::~CHDMCalDrawNewDlg() = default;

LRESULT CHDMCalDrawNewDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void CHDMCalDrawNewDlg::ReadSheetSize() {
    CString name;
    if (!GetDialogData(kSheetItem, name) || CalcDrawSheetNumber(name) < 0)
        DlTitleframes::GetDefaultTitleframes(name, m_nSheetLength, m_nSheetWidth);
    m_nSheet = CalcDrawSheetNumber(name);
    CalcDrawSheetSize(m_nSheet, m_nSheetLength, m_nSheetWidth);
}

void CHDMCalDrawNewDlg::LoadProjectFiles() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CProjManager::EFileType type = CalcDrawSlotOf(slot).type;
        if (type == CProjManager::eNotProjectFile) continue;
        CString path;
        if (CProjManager::GetFilePath(type, m_strStakeCode, path, true)) m_files[slot] = path;
    }
    // The ground may be recorded as profile ground.
    if (m_files[kSlotBgh].IsEmpty()) {
        CString path;
        if (CProjManager::GetFilePath(CProjManager::eBgz, m_strStakeCode, path, true)) m_files[kSlotBgh] = path;
    }
}

void CHDMCalDrawNewDlg::ListEarthworkStakes() {
    HDM::CEwkDataArray earthwork;
    if (!HDM::ReadEwkFile(m_files[kSlotEwk], earthwork)) return;
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < earthwork.GetSize(); ++i) m_stakeList.Add(earthwork[i].m_dStake);
}

void CHDMCalDrawNewDlg::ListStakeFile() {
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eSl, m_strStakeCode, path, true)) return;
    StakeList stakes;
    if (!ParseStakeList(path.GetString(), stakes, &m_chain) || stakes.IsEmpty()) return;
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) m_stakeList.Add(stakes[i]);
    m_bFromStakeFile = true;
}

void CHDMCalDrawNewDlg::ListedStakes(StakeList& stakes) {
    stakes.RemoveAll();
    for (int i = 0; i < m_stakeList.Count(); ++i) stakes.Add(m_stakeList.GetAt(i));
}

CalcDrawGridValues CHDMCalDrawNewDlg::GridValues() const {
    CalcDrawGridValues v;
    v.prjDir = m_strPrjDir;
    v.prjName = m_strPrjName;
    v.stakeCode = m_strStakeCode;
    v.sheet = m_nSheet;
    v.sheetLength = m_nSheetLength;
    v.sheetWidth = m_nSheetWidth;
    for (int slot = 0; slot < kSlotCount; ++slot) v.files[slot] = m_files[slot];
    v.zbgInput = !m_files[kSlotZbg].IsEmpty();
    v.ybgInput = !m_files[kSlotYbg].IsEmpty();
    v.rangeCaption = L"桩号范围: ";
    return v;
}

BOOL CHDMCalDrawNewDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    CAcUiDialog::OnInitDialog();
    ReadSheetSize();
    m_strPrjName = g_pVorlAppInfo->CurPrjName();
    m_strPrjDir = g_pVorlAppInfo->CurPrjDir();
    DL::GetMainStake(m_strStakeCode);
    m_chain.SetStakeCode(m_strStakeCode);
    CRect place(kCalDrawStakeListUnits);
    MapDialogRect(&place);
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE, place, this, IDC_CALDRAW_STAKES)) {
        m_stakeList.InitStakeListWnd(true, true);
        m_stakeList.SetStakeCode(m_strStakeCode);
    }
    LoadProjectFiles();
    if (!m_files[kSlotEwk].IsEmpty() && DL::CoreIsExist(m_files[kSlotEwk])) {
        const int answer = ::MessageBox(GetSafeHwnd(), kReuseQuestion, L"横断面计算绘图",
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            PostMessage(WM_CLOSE);
            return FALSE;
        }
        if (answer == IDYES) {
            ListEarthworkStakes();
        } else {
            m_files[kSlotHdr].Empty();
            m_files[kSlotEwk].Empty();
            m_files[kSlotGx].Empty();
        }
    }
    UpdateData(FALSE);
    ListStakeFile();
    ListedStakes(m_calcStakes);
    if (CWnd* frame = GetDlgItem(IDC_CALDRAW_GRID_FRAME)) {
        CRect box;
        frame->GetWindowRect(&box);
        ScreenToClient(&box);
        if (m_grid.Create(box, this, IDC_CALDRAW_GRID)) FillCalcDrawGrid(m_grid, GridValues());
    }
    m_stakeList.ShowData();
    return TRUE;
}

void CHDMCalDrawNewDlg::OnCancel() {
    UpdateData(TRUE);
    CString sheet;
    sheet.Format(L"A%d", m_nSheet);
    SetDialogData(kSheetItem, sheet);
    CAcUiDialog::OnCancel();
}
