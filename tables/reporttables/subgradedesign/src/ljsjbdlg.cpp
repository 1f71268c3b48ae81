// The subgrade design table dialog.
#include "reporttables/subgradedesign/ljsjbdlg.h"

#include "reporttables/records/stakerange.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

namespace {

constexpr DWORD kLjsjbChild = platform::dialogstyle::kChild;
constexpr DWORD kLjsjbEdit = platform::dialogstyle::kEdit;
constexpr DWORD kLjsjbButton = platform::dialogstyle::kButton;
constexpr DWORD kLjsjbRadio = kLjsjbButton | BS_AUTORADIOBUTTON;
// How far outside the range a listed stake may lie and still be tabulated.
constexpr double kLjsjbStakeSlack = 0.01;

// The seven files: their label, default extension, filter, project file
// type and the OK messages for an empty (null: allowed) and a missing file.
struct LjsjbFile {
    const wchar_t* label;
    const wchar_t* extension;
    const wchar_t* filter;
    CProjManager::EFileType type;
    const wchar_t* empty;
    const wchar_t* name;
};
constexpr LjsjbFile kLjsjbFiles[CLjsjbDlg::kFileKinds] = {
    {L"*纵断自然标高文件:", L"bgz", L"纵断自然标高文件(*.bgz)|*.bgz|Excel文件(*.xls)|*.xls|", CProjManager::eBgz,
     L"没有指定纵断自然标高文件。", L"纵断自然标高文件"},
    {L"*纵断设计标高文件:", L"bgs", L"纵断设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|", CProjManager::eBgs,
     L"没有指定纵断设计标高文件。", L"纵断设计标高文件"},
    {L"*放坡结果文件:", L"hdr", L"放坡结果文件(*.hdr)|*.hdr|", CProjManager::eHdr, L"没有指定放坡结果文件。",
     L"放坡结果文件"},
    {L"*标准土方断面文件:", L"hdm", L"横断面文件(*.hdm)|*.hdm|Excel文件(*.xls)|*.xls|", CProjManager::eHdm,
     L"没有指定横断面文件。", L"横断面文件"},
    {L"超高文件:", L"cg", L"超高文件(*.cg)|*.cg|Excel文件(*.xls)|*.xls|", CProjManager::eCg, nullptr, L"超高文件"},
    {L"加宽文件:", L"jk", L"加宽文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|", CProjManager::eJk, nullptr, L"加宽文件"},
    {L"Tarvel交点文件:", L"tjd", L"Tarvel交点文件(*.tjd)|*.tjd|", CProjManager::eTjd, nullptr, L"Tarvel交点文件"},
};

platform::DialogTemplate LjsjbTemplate() {
    platform::DialogTemplate dialog{.id = CLjsjbDlg::IDD,
                                    .caption = L"Tarvel科技<路基设计表自动计算生成>",
                                    .style = platform::dialogstyle::kModal,
                                    .rect = {0, 0, 420, 250},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = dialog.controls;
    c.push_back({0xffff, L"Button", L"获取路线数据", kLjsjbChild | BS_GROUPBOX, {7, 4, 200, 62}});
    c.push_back({0xffff, L"Static", L"桩号代号:", kLjsjbChild, {14, 16, 40, 10}});
    c.push_back({CLjsjbDlg::IDC_STAKE_CODE, L"Static", L"", kLjsjbChild, {56, 16, 60, 10}});
    c.push_back({CLjsjbDlg::IDC_PICK_ROAD, L"Button", L"选择道路", kLjsjbButton, {140, 14, 60, 14}});
    c.push_back({0xffff, L"Static", L"道路名称:", kLjsjbChild, {14, 30, 40, 10}});
    c.push_back({CLjsjbDlg::IDC_ROAD_NAME, L"Static", L"", kLjsjbChild, {56, 30, 140, 10}});
    c.push_back({0xffff, L"Static", L"桩号范围:", kLjsjbChild, {14, 46, 40, 10}});
    c.push_back({CLjsjbDlg::IDC_START, L"Edit", L"", kLjsjbEdit, {56, 44, 64, 14}});
    c.push_back({0xffff, L"Static", L"~", kLjsjbChild, {124, 46, 8, 10}});
    c.push_back({CLjsjbDlg::IDC_END, L"Edit", L"", kLjsjbEdit, {134, 44, 64, 14}});
    c.push_back({0xffff, L"Button", L"数据文件", kLjsjbChild | BS_GROUPBOX, {7, 70, 200, 140}});
    for (int k = 0; k < CLjsjbDlg::kFileKinds; ++k) {
        const short y = static_cast<short>(82 + 18 * k);
        const short labelY = static_cast<short>(y + 2);
        const UINT edit = static_cast<UINT>(CLjsjbDlg::IDC_FILE_FIRST + k);
        const UINT browse = static_cast<UINT>(CLjsjbDlg::IDC_BROWSE_FIRST + k);
        c.push_back({0xffff, L"Static", kLjsjbFiles[k].label, kLjsjbChild, {14, labelY, 70, 10}});
        c.push_back({edit, L"Edit", L"", kLjsjbEdit, {86, y, 96, 14}});
        c.push_back({browse, L"Button", L"...", kLjsjbButton, {184, y, 18, 14}});
    }
    c.push_back({0xffff, L"Button", L"绘图参数", kLjsjbChild | BS_GROUPBOX, {214, 4, 199, 62}});
    c.push_back({CLjsjbDlg::IDC_SCREEN, L"Button", L"CAD屏幕", kLjsjbRadio | WS_GROUP, {220, 16, 50, 10}});
    c.push_back({CLjsjbDlg::IDC_WORD, L"Button", L"Word 格式", kLjsjbRadio, {280, 16, 50, 10}});
    c.push_back({CLjsjbDlg::IDC_EXCEL, L"Button", L"Excel 格式", kLjsjbRadio, {340, 16, 50, 10}});
    c.push_back({0xffff, L"Static", L"图框大小:", kLjsjbChild, {220, 32, 40, 10}});
    c.push_back({CLjsjbDlg::IDC_PAPER, L"ComboBox", L"",
                 kLjsjbChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | WS_GROUP, {262, 30, 50, 80}});
    c.push_back({0xffff, L"Static", L"结构层厚度:", kLjsjbChild, {220, 48, 46, 10}});
    c.push_back({CLjsjbDlg::IDC_THICKNESS, L"Edit", L"", kLjsjbEdit, {268, 46, 40, 14}});
    c.push_back({CLjsjbDlg::IDC_FROM_SECTIONS, L"Button", L"标准土方断面文件中提取",
                 kLjsjbButton | BS_AUTOCHECKBOX, {312, 48, 98, 10}});
    c.push_back({0xffff, L"Button", L"桩号列表", kLjsjbChild | BS_GROUPBOX, {214, 70, 199, 140}});
    c.push_back({IDOK, L"Button", L"确定", kLjsjbButton | BS_DEFPUSHBUTTON, {300, 226, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"退出", kLjsjbButton, {360, 226, 50, 14}});
    return dialog;
}

const platform::ResourceRegistration kLjsjbResources({.dialogs = {LjsjbTemplate()}});

} // namespace

IMPLEMENT_DYNAMIC(CLjsjbDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CLjsjbDlg, CAcUiDialog)
ON_BN_CLICKED(CLjsjbDlg::IDC_PICK_ROAD, &CLjsjbDlg::OnPickRoad)
ON_CONTROL_RANGE(BN_CLICKED, CLjsjbDlg::IDC_BROWSE_FIRST, CLjsjbDlg::IDC_BROWSE_LAST, &CLjsjbDlg::OnBrowse)
ON_CBN_SELCHANGE(CLjsjbDlg::IDC_PAPER, &CLjsjbDlg::OnPaperChanged)
ON_BN_CLICKED(CLjsjbDlg::IDC_FROM_SECTIONS, &CLjsjbDlg::OnFromSections)
ON_BN_CLICKED(CLjsjbDlg::IDC_SCREEN, &CLjsjbDlg::OnScreen)
ON_BN_CLICKED(CLjsjbDlg::IDC_WORD, &CLjsjbDlg::OnOffice)
ON_BN_CLICKED(CLjsjbDlg::IDC_EXCEL, &CLjsjbDlg::OnOffice)
END_MESSAGE_MAP()

CLjsjbDlg::CLjsjbDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kLjsjbResources.Module()) {}

void CLjsjbDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAPER, m_cbPaper);
    DDX_Control(dx, IDC_THICKNESS, m_thicknessEdit);
    DDX_Control(dx, IDC_START, m_startEdit);
    DDX_Control(dx, IDC_END, m_endEdit);
    DDX_Radio(dx, IDC_SCREEN, m_nOutputKind);
    DDX_Text(dx, IDC_THICKNESS, m_dThickness);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    for (int k = 0; k < kFileKinds; ++k)
        DDX_Text(dx, IDC_FILE_FIRST + k, m_strFiles[k]);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_CBIndex(dx, IDC_PAPER, m_nBorderType);
    DDX_Check(dx, IDC_FROM_SECTIONS, m_bThicknessFromSections);
}

BOOL CLjsjbDlg::OnInitDialog() {
    SetDialogName(L"reporttables::CLjsjbDlg");
    CAcUiDialog::OnInitDialog();
    m_thicknessEdit.SetInputFloat(0.46, 0, 9999, 0, 1, nullptr);
    for (const wchar_t* paper : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbPaper.AddString(paper);
    if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
    if (!DL::GetMainStake(m_strStakeCode)) m_strStakeCode.Empty();
    m_brokenChain.SetStakeCode(m_strStakeCode);
    if (!DL::GetCurPrjDir(m_strProjectFolder)) m_strProjectFolder.Empty();
    FillDefaultFiles();
    DWORD paper = 0;
    if (GetDialogData(L"m_nBorderType", paper) && paper <= 4) m_nBorderType = static_cast<int>(paper);
    ReadRangeFromSections();
    SetRangeTexts();
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE, CRect(440, 150, 820, 400), this, IDC_STAKE_LIST))
        m_stakeList.InitStakeListWnd(true, true);
    FillStakeList();
    UpdateData(FALSE);
    if (CWnd* thickness = GetDlgItem(IDC_THICKNESS)) thickness->EnableWindow(!m_bThicknessFromSections);
    if (CWnd* list = GetDlgItem(IDC_PAPER)) list->EnableWindow(m_nOutputKind == 0);
    return TRUE;
}

void CLjsjbDlg::FillDefaultFiles() {
    for (int k = 0; k < kFileKinds; ++k) {
        CString path;
        if (m_strStakeCode.IsEmpty() || !CProjManager::GetFilePath(kLjsjbFiles[k].type, m_strStakeCode, path, true))
            path.Empty();
        m_strFiles[k] = path;
    }
}

void CLjsjbDlg::ReadRangeFromSections() {
    const CString& path = m_strFiles[kSections];
    if (path.IsEmpty()) return;
    HDM::CHdmDataFile sections;
    CString message;
    if (!KV::IsExist(path) || !sections.ReadSesFile(path, &m_brokenChain)) {
        message.Format(L"打开标准断面文件%s错误!", path.GetString());
    } else if (!sections.SesArrSort(nullptr, false)) {
        message.Format(L"标准断面文件%s数据定义有错误!", path.GetString());
    } else if (!sections.m_SesArr.IsEmpty()) {
        m_dFirstStake = sections.m_SesArr[0].m_dStake;
        m_dLastStake = sections.m_SesArr[sections.m_SesArr.GetSize() - 1].m_dStake;
        return;
    }
    if (!message.IsEmpty()) KV::MsgOk(acedGetAcadFrame() ? acedGetAcadFrame()->GetSafeHwnd() : nullptr, message);
}

CString CLjsjbDlg::StakeText(double stake) const {
    return reporttables::RangeStakeText(m_brokenChain, stake);
}

void CLjsjbDlg::SetRangeTexts() {
    m_strStartStake = StakeText(m_dFirstStake);
    m_strEndStake = StakeText(m_dLastStake);
}

void CLjsjbDlg::FillStakeList() {
    if (m_stakeList.GetSafeHwnd() == nullptr) return;
    m_stakeList.Clear();
    m_stakeList.SetStakeCode(m_strStakeCode);
    m_stakeList.SetStkRange(m_dFirstStake, m_dLastStake);
    CArray<double, double> stakes;
    double start = 0;
    double end = 0;
    const CRoadStake road(m_strStakeCode, false);
    if (!road.GetStakeRange(start, end)) start = end = 0;
    stakes.Add(start);
    stakes.Add(end);
    CRoadStake::GetIntZhArr(start, end, stakes, nullptr);
    const CString app = L"DOZI_" + m_strStakeCode;
    CRoadStake::GetPQXZhArr(app, stakes);
    CArray<double, double> gradePoints;
    CArray<double, double> curveEnds;
    CRoadStake::GetSqxZhArr(app, gradePoints, curveEnds);
    stakes.Append(gradePoints);
    stakes.Append(curveEnds);
    CRoadStake::GetCGZhArr(app, stakes);
    CRoadStake::GetJKZhArr(app, stakes, true);
    DL::SortDoubleArray(stakes, DL::GetDoublePrec(-1));
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        m_stakeList.Add(stakes[i]);
    m_stakeList.ShowData();
}

void CLjsjbDlg::GetTableStakes(CArray<double, double>& stakes) {
    stakes.RemoveAll();
    for (int i = 0; i < m_stakeList.Count(); ++i) {
        const double stake = m_stakeList.GetAt(i);
        if (stake >= m_dFirstStake - kLjsjbStakeSlack && stake <= m_dLastStake + kLjsjbStakeSlack) stakes.Add(stake);
    }
}

void CLjsjbDlg::OnBrowse(UINT id) {
    const int k = static_cast<int>(id) - IDC_BROWSE_FIRST;
    if (k < 0 || k >= kFileKinds) return;
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, kLjsjbFiles[k].extension, m_strStakeCode.IsEmpty() ? nullptr : m_strStakeCode.GetString(),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST, kLjsjbFiles[k].filter, this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strFiles[k] = dialog.GetPathName();
    if (!m_strStakeCode.IsEmpty() && !CProjManager::FileExist(kLjsjbFiles[k].type, m_strStakeCode)) {
        CProjManager::SetFilePath(kLjsjbFiles[k].type, m_strStakeCode, m_strFiles[k]);
        DL::AddToProject(m_strFiles[k]);
    }
    UpdateData(FALSE);
}

void CLjsjbDlg::OnPickRoad() {
    UpdateData(TRUE);
    BeginEditorCommand();
    const CString kept = m_strStakeCode;
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI*", 0));
    for (;;) {
        CString keywords;
        ads_name picked;
        ads_point at;
        const int rc = DL::mentsel(L"\n 回车主道路 / 点取定义过桩号的道路中心线:", keywords, filter.get(), picked, at);
        if (rc == 2) {
            CString app = L"DOZI_*";
            if (!KV::GetEntAppName(picked, app) || app.GetLength() <= 5) continue;
            m_strStakeCode = app.Mid(5);
            AcDbObjectId id;
            if (acdbGetObjectId(id, picked) != Acad::eOk || !DL::GetRoadName(id, m_strRoadName)) m_strRoadName.Empty();
            break;
        }
        if (rc == 4) break;
        if (rc == 3 && KV::GetCADIntVar(L"ERRNO") == 52) { // Enter: the main road
            CString mainCode;
            if (!DL::GetMainStake(mainCode) || mainCode.IsEmpty()) {
                acutPrintf(L"\n 提示：当前工程没有定义主道路,请重选。");
                continue;
            }
            m_strStakeCode = mainCode;
            if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
            break;
        }
        if (rc == 0 || rc == 3) acutPrintf(L"\n 提示：请选择已定义过桩号的中心线。");
    }
    CompleteEditorCommand();
    FillDefaultFiles();
    m_brokenChain.SetStakeCode(m_strStakeCode);
    const CRoadStake road(m_strStakeCode, false);
    double start = 0;
    double end = 0;
    if (road.GetStakeRange(start, end)) {
        m_dFirstStake = start;
        m_dLastStake = end;
        SetRangeTexts();
    } else {
        m_dFirstStake = -1e30;
        m_dLastStake = 1e30;
    }
    if (m_strStakeCode.CompareNoCase(kept) != 0) FillStakeList();
    UpdateData(FALSE);
}

void CLjsjbDlg::OnPaperChanged() {
    m_nBorderType = m_cbPaper.GetCurSel();
}

void CLjsjbDlg::OnFromSections() {
    UpdateData(TRUE);
    if (CWnd* thickness = GetDlgItem(IDC_THICKNESS)) thickness->EnableWindow(!m_bThicknessFromSections);
}

void CLjsjbDlg::OnScreen() {
    if (CWnd* list = GetDlgItem(IDC_PAPER)) list->EnableWindow(TRUE);
}

void CLjsjbDlg::OnOffice() {
    if (CWnd* list = GetDlgItem(IDC_PAPER)) list->EnableWindow(FALSE);
}

bool CLjsjbDlg::CheckFiles() {
    for (int k = 0; k < kFileKinds; ++k) {
        const CString& path = m_strFiles[k];
        CString message;
        if (path.IsEmpty()) {
            if (kLjsjbFiles[k].empty == nullptr) continue;
            message = kLjsjbFiles[k].empty;
        } else if (!KV::IsExist(path)) {
            message.Format(L"指定的%s：\n%s\n不存在，请检查。", kLjsjbFiles[k].name, path.GetString());
        } else {
            continue;
        }
        MessageBox(message, L"Tarvel提示", MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CLjsjbDlg::OnOK() {
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    UpdateData(TRUE);
    if (!reporttables::AcceptStakeRange(*this, IDC_START, IDC_END, m_brokenChain, m_strStartStake, m_strEndStake, m_dFirstStake, m_dLastStake))
        return;
    if (!CheckFiles()) return;
    CAcUiDialog::OnOK();
}
