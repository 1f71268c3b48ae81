// The calculate-and-draw dialog: its template, the start-up from the
// project index (sheet size, the reuse question, the stake list file) and
// the sheet size kept on leaving.
#include "sectionwork/caldraw/caldrawdlg.h"
#include "sectionwork/caldraw/calcinput.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/ewkfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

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

bool CHDMCalDrawNewDlg::ReadBghnGround() {
    const CString& path = m_files[kSlotBgh];
    if (!KV::IsExist(path) || GetGroundFileType(path) != CProjManager::eBghn) return false;
    m_roadElev.m_groundSections.RemoveAll();
    Bghn::ReadBghnFile(path, m_roadElev.m_groundSections, &m_chain);
    return !m_roadElev.m_groundSections.IsEmpty();
}

bool CHDMCalDrawNewDlg::ReadZdData(bool showMessage) {
    m_structures.RemoveAll();
    m_junctions.RemoveAll();
    const CString& path = m_files[kSlotZddata];
    if (path.IsEmpty() || !DL::CoreIsExist(path)) return false;
    ZDM::CXMLReadDZGZ data;
    if (data.ReadFile(path, &m_chain)) {
        m_structures.Copy(data.m_formations);
        m_junctions.Copy(data.m_junctions);
        return true;
    }
    if (showMessage)
        ::MessageBox(GetSafeHwnd(),
                     L"打开纵断综合文件错误。\t\t\t\t\t\t\t\t\t\t  \n\n请检查文件是否存在以及文件格式是否正确。"
                     L"\t\t\t\t\t\t\t\t\t\t  \n\n计算将会继续，但是纵断综合文件中定义的构造物所占的土方将不会被扣除。",
                     L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CHDMCalDrawNewDlg::LoadProjectData() {
    for (int slot : {kSlotBgs, kSlotHdm, kSlotSpd, kSlotDtq, kSlotDtqLM, kSlotCg, kSlotJk, kSlotHthn, kSlotZddata,
                     kSlotHdr, kSlotEwk})
        CProjManager::GetFilePath(CalcDrawSlotOf(slot).type, m_strStakeCode, m_files[slot], true);
    CString gx;
    if (CRoadElevTotal::DefaultGxPath(m_strStakeCode, gx) && KV::IsExist(gx)) m_files[kSlotGx] = gx;
    CProjManager::GetFilePath(CProjManager::eWtj, m_strStakeCode, m_files[kSlotWtj], true);
    m_bZbgInput = CProjManager::GetFilePath(CProjManager::eZbg, m_strStakeCode, m_files[kSlotZbg], true);
    m_bYbgInput = CProjManager::GetFilePath(CProjManager::eYbg, m_strStakeCode, m_files[kSlotYbg], true);
    if (CProjManager::GetFilePath(CProjManager::eBghn, m_strStakeCode, m_files[kSlotBgh], true)) {
        m_roadElev.m_groundSections.RemoveAll();
        ReadBghnGround();
        UpdateStakeRange();
    }
    if (DL::CoreIsExist(m_files[kSlotHdm])) {
        HDM::CHdmDataFile sections;
        if (sections.ReadSesFile(m_files[kSlotHdm], &m_chain)) m_roadElev.m_designSections.Copy(sections.m_SesArr);
    }
    if (DL::CoreIsExist(m_files[kSlotSpd])) {
        int option = 0;
        HDM::ReadSpdFile(m_files[kSlotSpd], m_spd, option);
    }
    ReadZdData(false);
    CString header;
    if (KV::IsExist(m_files[kSlotCg]) &&
        !CgJk::ReadSupFile(m_files[kSlotCg], header, m_roadElev.m_superelevation, &m_chain)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n 读取超高文件" + m_files[kSlotCg] + L"出错！", L"");
        return false;
    }
    if (KV::IsExist(m_files[kSlotJk]) &&
        !CgJk::ReadWidenFile(m_files[kSlotJk], header, m_roadElev.m_widening, &m_chain)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n 读取加宽文件" + m_files[kSlotJk] + L"出错！", L"");
        return false;
    }
    if (!m_files[kSlotWtj].IsEmpty()) HDM::ReadWtjFile(m_files[kSlotWtj], m_steps, &m_chain);
    return true;
}

CString CHDMCalDrawNewDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

void CHDMCalDrawNewDlg::UpdateStakeRange() {
    m_roadElev.GetMinZh_MaxZhByBghnData(m_dMinStake, m_dMaxStake);
    m_dDrawStart = m_dMinStake;
    m_dDrawEnd = m_dMaxStake;
    m_strRangeCaption = L"桩号范围: " + StakeText(m_dMinStake) + L" ~ " + StakeText(m_dMaxStake);
}

void CHDMCalDrawNewDlg::ListStakes(const StakeList& stakes) {
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) m_stakeList.Add(stakes[i]);
}

void CHDMCalDrawNewDlg::BuildDefaultStakeList() {
    StakeList stakes;
    CollectDataStakes(m_roadElev.m_groundSections, m_roadElev.m_designSections, m_spd, m_structures, m_junctions,
                      stakes);
    m_stakeList.Clear();
    ListStakes(stakes);
    m_stakeList.ShowData();
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddSuperStakes() {
    StakeList stakes;
    CollectSuperStakes(m_roadElev.m_superelevation, stakes);
    ListStakes(stakes);
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddWidenStakes() {
    StakeList stakes;
    CollectWidenStakes(m_roadElev.m_widening, stakes);
    ListStakes(stakes);
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddHthnStakes(const CString& path) {
    if (path.IsEmpty() || !DL::CoreIsExist(path)) return;
    HDM::CHthnDataArray rows;
    CString error;
    if (!HDM::ReadHthnFile(path, rows, &m_chain, error)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n 读取换土厚度定义数据文件" + path + L"出错！", L"");
        return;
    }
    StakeList stakes;
    CollectSoilStakes(rows, stakes);
    ListStakes(stakes);
    m_stakeList.ShowData();
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddEwkStakes(const CString& path) {
    HDM::CEwkDataArray earthwork;
    if (!HDM::ReadEwkFile(path, earthwork)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n 读取土方结果文件" + path + L"出错！", L"");
        return;
    }
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < earthwork.GetSize(); ++i) m_stakeList.Add(earthwork[i].m_dStake);
    m_stakeList.ShowData();
}

void CHDMCalDrawNewDlg::BuildCalcStakes() {
    StakeList sorted;
    ListedStakes(sorted);
    BuildCalcStakeList(sorted, m_dMinStake, m_dMaxStake, DL::GetDoublePrec(-1), m_calcStakes, m_bOutOfRange);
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
    v.zbgInput = m_bZbgInput;
    v.ybgInput = m_bYbgInput;
    v.rangeCaption = m_strRangeCaption;
    v.drawStart = StakeText(m_dDrawStart);
    v.drawEnd = StakeText(m_dDrawEnd);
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
    LoadProjectData();
    const auto startUpList = [this] {
        BuildDefaultStakeList();
        AddSuperStakes();
        AddWidenStakes();
        AddHthnStakes(m_files[kSlotHthn]);
    };
    if (DL::CoreIsExist(m_files[kSlotEwk])) {
        const int answer = ::MessageBox(GetSafeHwnd(), kReuseQuestion, L"横断面计算绘图",
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            PostMessage(WM_CLOSE);
            return FALSE;
        }
        if (answer == IDYES) {
            AddEwkStakes(m_files[kSlotEwk]);
        } else {
            m_files[kSlotHdr].Empty();
            m_files[kSlotEwk].Empty();
            m_files[kSlotGx].Empty();
            startUpList();
        }
    } else {
        startUpList();
    }
    UpdateData(FALSE);
    ListStakeFile();
    BuildCalcStakes();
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
