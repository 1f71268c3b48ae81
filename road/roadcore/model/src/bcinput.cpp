#include "roadcore/model/bcinput.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/modulecalls.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "editorkit/doclock.h"
#include "modulekit/rbchain.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kVersionLine = L"VORL80";
constexpr const wchar_t* kChangeDialogName = L"roadcore::CBrokenChainChangeDlg";
constexpr const wchar_t* kUpdateDwgValue = L"m_bUpDateDwg";
constexpr int kBreakDefinitionKind = 24;
constexpr UINT kBalloonIcon = 64;
constexpr int kBalloonMs = 4000;
constexpr int kLengthDecimals = 3;
constexpr double kHugeValue = 1e30;
constexpr DWORD kEditStyle = 5; // a click on a cell asks the owner for an editor
using namespace platform::dialogstyle;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CInputBrokenChainDlg::IDD,
          .caption = L"输入断链信息",
          .style = kModal,
          .rect = {0, 0, 254, 197},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CInputBrokenChainDlg::IDC_LIST,
                L"SysListView32",
                L"",
                kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                {7, 7, 239, 164}},
               {CInputBrokenChainDlg::IDC_ADD, L"Button", L"添加", kChild | WS_TABSTOP, {7, 176, 50, 14}},
               {CInputBrokenChainDlg::IDC_DELETE, L"Button", L"删除", kChild | WS_TABSTOP, {61, 176, 50, 14}},
               {CInputBrokenChainDlg::IDC_SAVE, L"Button", L"确定", kChild | WS_TABSTOP, {142, 176, 50, 14}},
               {IDCANCEL, L"Button", L"退出", kChild | WS_TABSTOP, {196, 176, 50, 14}}}},
         {.id = CBrokenChainChangeDlg::IDD,
          .caption = L"断链定义变化数据同步",
          .style = kModal,
          .rect = {0, 0, 362, 209},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{0xFFFF, L"Static", L"根据断链重新设置数据文件桩号值:", kChild, {7, 7, 200, 10}},
                       {CBrokenChainChangeDlg::IDC_LIST,
                        L"SysListView32",
                        L"",
                        kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                        {7, 21, 348, 163}},
                       {CBrokenChainChangeDlg::IDC_UPDATE_DWG,
                        L"Button",
                        L"更新图形",
                        kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                        {6, 192, 48, 10}},
                       {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {252, 189, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {306, 189, 50, 14}}}}},
});

CBrokenChainSync* g_sync = nullptr;

// A cell of the broken-chain list, which its editor checked (no number: 0).
double Number(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

void Message(const CString& text) {
    MessageBox(adsw_acadMainWnd(), text, kCaption, MB_OK | MB_ICONINFORMATION);
}

// Fields of a line split at blanks and tabs, empty ones dropped.
void Fields(const CString& line, CStringArray& fields) {
    fields.RemoveAll();
    int start = 0;
    for (;;) {
        const CString field = line.Tokenize(L" \t", start);
        if (start < 0) return;
        if (!field.IsEmpty()) fields.Add(field);
    }
}

// CMDECHO off for the life of the object, back as it was on every path.
class EchoOff {
public:
    EchoOff() {
        KV::GetCADVar(L"CMDECHO", m_echo);
        KV::SetCADVar(L"CMDECHO", 0);
    }
    ~EchoOff() { KV::SetCADVar(L"CMDECHO", m_echo); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_echo = 1;
};

} // namespace

namespace DL {

CBrokenChainSync* SetBrokenChainSync(CBrokenChainSync* sync) {
    CBrokenChainSync* previous = g_sync;
    g_sync = sync;
    return previous;
}

CString& PendingBCFile() {
    static CString path;
    return path;
}

bool IsSameBrokenChain(const CBrokenChain& before, const CBrokenChain& after, double tolerance) {
    CBCDataArray a, b;
    before.GetBCData(a);
    after.GetBCData(b);
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (std::fabs(a[i].m_after - b[i].m_after) > tolerance) return false;
        if (std::fabs(a[i].m_before - b[i].m_before) > tolerance) return false;
    }
    return true;
}

} // namespace DL

// ---------------------------------------------------------------------------
// CInputBrokenChainDlg

BEGIN_MESSAGE_MAP(CInputBrokenChainDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_LIST, &CInputBrokenChainDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CInputBrokenChainDlg::OnEndLabelEdit)
ON_BN_CLICKED(IDC_ADD, &CInputBrokenChainDlg::OnAdd)
ON_BN_CLICKED(IDC_DELETE, &CInputBrokenChainDlg::OnDelete)
ON_BN_CLICKED(IDC_SAVE, &CInputBrokenChainDlg::OnOK)
END_MESSAGE_MAP()

CInputBrokenChainDlg::CInputBrokenChainDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

CInputBrokenChainDlg::CInputBrokenChainDlg(const wchar_t* path, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_bMainStake(false), m_strPath(path != nullptr ? path : L"") {}

void CInputBrokenChainDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

bool CInputBrokenChainDlg::MainStakePath() {
    if (!DL::GetMainStake(m_strStakeCode)) return false;
    const wchar_t* folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    m_strPath.Format(L"%s\\%s.dl", folder, m_strStakeCode.GetString());
    return true;
}

BOOL CInputBrokenChainDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SetKVListCtrlStyle(kEditStyle);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    m_list.InsertColumn(0, L"断链前桩号", LVCFMT_LEFT, 120);
    m_list.InsertColumn(1, L"断链后桩号", LVCFMT_LEFT, 120);
    m_list.InsertColumn(2, L"断链长度", LVCFMT_LEFT, 100);
    if (m_bMainStake) MainStakePath();
    if (!m_strPath.IsEmpty() && DL::CoreIsExist(m_strPath)) {
        m_strStakeCode = KV::GetFileTitle(m_strPath);
        LoadRows();
        UpdateData(FALSE);
    } else {
        m_strPath.Empty();
    }
    if (g_sync != nullptr) g_sync->GetDynUpdateContent(kBreakDefinitionKind, m_strStakeCode);
    return TRUE;
}

void CInputBrokenChainDlg::LoadRows() {
    CStringArray lines;
    if (!DL::CoreReadLines(m_strPath, lines) || lines.GetSize() < 2) return;
    m_list.DeleteAllItems();
    CStringArray fields;
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        Fields(lines[i], fields);
        if (fields.GetSize() != 2) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), fields[0]);
        m_list.SetItemText(row, 1, fields[1]);
        m_list.SetItemText(row, 2, DL::TrimRight0(Number(fields[0]) - Number(fields[1])));
    }
    SortRows();
}

void CInputBrokenChainDlg::SortRows() {
    m_list.SortColumn(0, 1, 1);
}

void CInputBrokenChainDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    const CString text = m_list.GetItemText(row, column);
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, nullptr);
    if (edit != nullptr) {
        // Every cell is a number, an empty new one too.
        edit->SetInputFloat(0, -kHugeValue, kHugeValue, 0, 1, nullptr);
        if (!text.IsEmpty()) edit->SetWindowText(text);
        edit->SetSel(0, -1);
    }
    *result = 0;
}

void CInputBrokenChainDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    const CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    if (row >= 0 && row < m_list.GetItemCount() && text.CompareNoCase(m_list.GetItemText(row, column)) != 0) {
        m_list.SetItemText(row, column, text);
        if (!text.IsEmpty()) {
            const CString back = m_list.GetItemText(row, 0), ahead = m_list.GetItemText(row, 1);
            if (column == 0 && !ahead.IsEmpty())
                m_list.SetItemText(row, 2,
                                   DL::ConvertDoubleToString(Number(text) - Number(ahead), kLengthDecimals));
            else if (column == 1 && !back.IsEmpty())
                m_list.SetItemText(row, 2,
                                   DL::ConvertDoubleToString(Number(back) - Number(text), kLengthDecimals));
            else if (column == 2)
                m_list.SetItemText(row, 0,
                                   DL::ConvertDoubleToString(Number(ahead) + Number(text), kLengthDecimals));
        }
    }
    SortRows();
    *result = 0;
}

void CInputBrokenChainDlg::OnAdd() {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CInputBrokenChainDlg::OnDelete() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) m_list.DeleteItem(row);
}

CString CInputBrokenChainDlg::CheckRows() {
    SortRows();
    CString message;
    const int rows = m_list.GetItemCount();
    for (int i = 0; i < rows; ++i) {
        if (m_list.GetItemText(i, 0).IsEmpty() || m_list.GetItemText(i, 1).IsEmpty()) {
            message.Format(L"第%d行的断链前桩号或断链后桩号为空，请输入", i + 1);
            return message;
        }
    }
    const double p = DL::GetDoublePrec(-1);
    for (int i = 0; i + 1 < rows; ++i) {
        const double b0 = Number(m_list.GetItemText(i, 0)), b1 = Number(m_list.GetItemText(i + 1, 0));
        const double a0 = Number(m_list.GetItemText(i, 1)), a1 = Number(m_list.GetItemText(i + 1, 1));
        if (std::fabs(b0 - b1) < p) {
            message.Format(L"第%d行和第%d行的断链前桩号相等，目前不能处理这种情况，请修改", i + 1, i + 2);
            return message;
        }
        if (a0 - a1 > p) {
            message.Format(L"第%d行的断链后桩号大于第%d行的断链后桩号，目前不能处理这种情况，请修改", i + 1,
                           i + 2);
            return message;
        }
    }
    if (rows > kMaxBreaks) {
        message.Format(L"第%d行: 断链最多%d处（断链分段前缀a到z）", kMaxBreaks + 1, kMaxBreaks);
        return message;
    }
    return message;
}

void CInputBrokenChainDlg::OnOK() {
    const CString problem = CheckRows();
    if (!problem.IsEmpty()) {
        DL::ShowToolTip(&m_list, L"数据错误", problem, kBalloonIcon, kBalloonMs);
        return;
    }
    if (m_bMainStake && !MainStakePath()) {
        Message(L"请先定义桩号！");
        return;
    }
    CBrokenChain before;
    if (DL::CoreIsExist(m_strPath)) {
        before.ReadBCFile(m_strPath);
    } else if (!before.SaveBCFile(m_strPath)) {
        Message(L"断链文件写入失败: " + m_strPath);
        return;
    }
    if (g_sync != nullptr) g_sync->SetBackUpFile(m_strPath);
    CStringArray lines;
    lines.Add(kVersionLine);
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        lines.Add(m_list.GetItemText(i, 0) + L" " + m_list.GetItemText(i, 1));
    if (!DL::CoreWriteLines(m_strPath, lines)) {
        Message(L"断链文件写入失败: " + m_strPath);
        return; // the rows stay for another try
    }
    EndDialog(IDOK);

    CBrokenChain after;
    after.ReadBCFile(m_strPath);
    resbuf* result = nullptr;
    modulekit::RbChain call(
        acutBuildList(RTSTR, roadframe::kLispAddDLFileToProject, RTSTR, m_strPath.GetString(), 0));
    if (acedInvoke(call.get(), &result) != RTNORM) Message(L"断链文件未能加入项目: " + m_strPath);
    if (result != nullptr) acutRelRb(result);
    if (!DL::IsSameBrokenChain(before, after, DL::GetDoublePrec(-1))) SyncDataFiles(before, after);
}

void CInputBrokenChainDlg::SyncDataFiles(const CBrokenChain& before, const CBrokenChain& after) {
    CBrokenChainChangeDlg change; // this dialog has ended: the change dialog is not its child
    change.m_strStakeCode = m_strStakeCode;
    if (change.DoModal() != IDOK) return;
    const bool updated =
        g_sync != nullptr && g_sync->UpdateBrokenChain(change.m_arrPaths, change.m_arrKinds,
                                                       change.m_bUpdateDwg != 0, before, after);
    if (!updated) Message(L"数据文件桩号未能按新的断链重新设置");
}

// ---------------------------------------------------------------------------
// CBrokenChainChangeDlg

CBrokenChainChangeDlg::CBrokenChainChangeDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

void CBrokenChainChangeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Check(dx, IDC_UPDATE_DWG, m_bUpdateDwg);
}

BOOL CBrokenChainChangeDlg::OnInitDialog() {
    SetDialogName(kChangeDialogName);
    CAcUiDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES |
                            LVS_EX_GRIDLINES);
    CRect r;
    m_list.GetClientRect(&r);
    m_list.InsertColumn(0, L"数据文件", LVCFMT_LEFT, 135);
    m_list.InsertColumn(1, L"文件路径", LVCFMT_LEFT, r.Width() - 140);
    for (int kind = CProjManager::eSl; kind <= CProjManager::eBdm; ++kind) {
        const auto type = static_cast<CProjManager::EFileType>(kind);
        if (type == CProjManager::eSpd || type == CProjManager::eDtq || type == CProjManager::eDtqLM ||
            type == CProjManager::eHdr || type == CProjManager::eEwk || type == CProjManager::eBdm)
            continue;
        CString path;
        if (!CProjManager::GetFilePath(type, m_strStakeCode, path, true) || !DL::CoreIsExist(path)) continue;
        if (type == CProjManager::eHthn && KV::GetFileExt(path).CompareNoCase(L"hth") == 0) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), CProjManager::GetFileTypeStr(type));
        m_list.SetItemText(row, 1, path);
        m_list.SetCheck(row, TRUE);
        m_list.SetItemData(row, static_cast<DWORD_PTR>(kind));
    }
    DWORD stored = 1;
    if (GetDialogData(kUpdateDwgValue, stored)) m_bUpdateDwg = stored != 0 ? 1 : 0;
    UpdateData(FALSE);
    return TRUE;
}

void CBrokenChainChangeDlg::OnOK() {
    UpdateData(TRUE);
    SetDialogData(kUpdateDwgValue, static_cast<DWORD>(m_bUpdateDwg));
    m_arrPaths.RemoveAll();
    m_arrKinds.RemoveAll();
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (!m_list.GetCheck(i)) continue;
        m_arrPaths.Add(m_list.GetItemText(i, 1));
        m_arrKinds.Add(static_cast<int>(m_list.GetItemData(i)));
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The openers

extern "C" int OpenDl(const wchar_t* path) {
    const CString text = path != nullptr ? path : L"";
    if (text.GetLength() < 3 || text.Right(3) != L".dl") return -1;
    Tarvel::CDocLockWrite lock;
    lock.Lock();
    DL::PendingBCFile() = text;
    DL::RunLspCmd(L"(DL_OpenBCFile)");
    return 1;
}

namespace roadlisp {

int InputBrokenChain() {
    acedRetNil();
    CString code;
    if (!DL::GetMainStake(code)) {
        MessageBox(adsw_acadMainWnd(), L"请先定义桩号！", kCaption, MB_OK | MB_ICONINFORMATION);
        return RTNORM;
    }
    EchoOff echo;
    CAcModuleResourceOverride resources;
    CInputBrokenChainDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

int OpenBrokenChainFile() {
    const CString path = DL::PendingBCFile();
    DL::PendingBCFile().Empty();
    if (path.IsEmpty() || !DL::CoreIsExist(path)) return RTERROR;
    acedRetNil();
    EchoOff echo;
    CAcModuleResourceOverride resources;
    CInputBrokenChainDlg dialog(path, acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

} // namespace roadlisp
