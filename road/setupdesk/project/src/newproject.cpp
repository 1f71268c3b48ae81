// The new-project dialog, the prompt for a missing project and the options
// page of the project pane.
#include "setupdesk/project/newproject.h"

#include "setupdesk/project/kvproject.h"

#include "commonkit/browsefolder.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/regkey.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "mfc/rect.h"

#include <cwchar>

namespace {

using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kDropList;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kModal;
constexpr UINT kStatic = static_cast<UINT>(-1);
// The option panes are shown inside the options dialog's area.
constexpr DWORD kOptionPane = WS_CHILD | DS_CONTROL;

constexpr const wchar_t* kOpenLast = L"OpenLastProject";
constexpr const wchar_t* kShowPane = L"OpenProjectManage";
constexpr const wchar_t* kScales[] = {L"200", L"500", L"1000", L"1500", L"2000", L"5000"};
constexpr int kDrawingControls[] = {CNewProjDlg::IDC_SCALE, CNewProjDlg::IDC_PRECISION,
                                    CNewProjDlg::IDC_TEXT_HEIGHT, CNewProjDlg::IDC_DRAWING_NAME};

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CNewProjDlg::IDD,
          .caption = L"新建工程",
          .style = kModal,
          .rect = {0, 0, 250, 170},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{kStatic, L"Static", L"工 程 名:", kChild, {7, 9, 40, 8}},
                       {CNewProjDlg::IDC_NAME, L"Edit", L"", kEdit, {50, 7, 190, 12}},
                       {kStatic, L"Static", L"工程路径:", kChild, {7, 27, 40, 8}},
                       {CNewProjDlg::IDC_FOLDER, L"Edit", L"", kEdit, {50, 25, 150, 12}},
                       {CNewProjDlg::IDC_BROWSE, L"Button", L"浏览...", kButton, {204, 24, 36, 14}},
                       {CNewProjDlg::IDC_NEW_DRAWING, L"Button", L"新建DWG文件", kCheck, {7, 45, 80, 10}},
                       {kStatic, L"Button", L"工程设置", kGroup, {7, 58, 236, 84}},
                       {kStatic, L"Static", L"文件名称:", kChild, {14, 72, 40, 8}},
                       {CNewProjDlg::IDC_DRAWING_NAME, L"Edit", L"", kEdit, {60, 70, 176, 12}},
                       {kStatic, L"Static", L"绘图比例: 1:", kChild, {14, 90, 46, 8}},
                       {CNewProjDlg::IDC_SCALE,
                        L"ComboBox",
                        L"",
                        kDropList,
                        {60, 88, 60, 80}},
                       {kStatic, L"Static", L"文字大小:", kChild, {14, 108, 40, 8}},
                       {CNewProjDlg::IDC_TEXT_HEIGHT, L"Edit", L"", kEdit, {60, 106, 60, 12}},
                       {kStatic, L"Static", L"标注位数:", kChild, {14, 126, 40, 8}},
                       {CNewProjDlg::IDC_PRECISION, L"Edit", L"", kEdit, {60, 124, 60, 12}},
                       {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {130, 150, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kButton, {190, 150, 50, 14}}}},
         {.id = COptionTabDlg::IDD,
          .caption = L"",
          .style = kOptionPane,
          .rect = {0, 0, 300, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{COptionTabDlg::IDC_TREE,
                L"SysTreeView32",
                L"",
                kChild | WS_TABSTOP | WS_BORDER | TVS_HASLINES | TVS_SHOWSELALWAYS,
                {4, 4, 80, 190}},
               {COptionTabDlg::IDC_AREA, L"Static", L"对话框区域", kChild, {90, 4, 206, 190}}}},
         {.id = CProjSetTabDlg::IDD,
          .caption = L"",
          .style = kOptionPane,
          .rect = {0, 0, 200, 120},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{kStatic, L"Button", L"启动设置", kGroup, {4, 4, 192, 100}},
               {CProjSetTabDlg::IDC_OPEN_LAST,
                L"Button",
                L"启动时自动打开上次工程",
                kCheck,
                {12, 18, 170, 10}},
               {CProjSetTabDlg::IDC_SHOW_PANE,
                L"Button",
                L"启动时显示工程管理界面",
                kCheck,
                {12, 34, 170, 10}},
               {kStatic, L"Static", L"工程目录(下次启动后生效)：", WS_CHILD | SS_LEFT, {12, 52, 170, 8}},
               {CProjSetTabDlg::IDC_ROOT,
                L"Edit",
                L"",
                WS_CHILD | WS_BORDER | ES_AUTOHSCROLL,
                {12, 64, 140, 12}},
               {CProjSetTabDlg::IDC_ROOT_BROWSE,
                L"Button",
                L"浏览...",
                WS_CHILD | BS_PUSHBUTTON,
                {156, 63, 36, 14}}}},
         {.id = CProjectProDeal::IDD,
          .caption = L"Tarvel提示",
          .style = kModal,
          .rect = {0, 0, 200, 64},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{kStatic,
                L"Static",
                L"当前没有打开工程，请先打开或新建一个工程！",
                kChild,
                {10, 10, 180, 20}},
               {IDOK, L"Button", L"打开工程", kButton | BS_DEFPUSHBUTTON, {40, 40, 50, 14}},
               {IDCANCEL, L"Button", L"新建工程", kButton, {110, 40, 50, 14}}}}},
});

HINSTANCE ThisModule() {
    return platform::ModuleFromAddress(reinterpret_cast<const void*>(&setupdesk::IsPlainFileName));
}

// A value of the product key counts as on unless it is exactly "False".
BOOL SwitchOn(const wchar_t* value) {
    CString text;
    return KV::GetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath(), value, text) && text == L"False"
               ? FALSE
               : TRUE;
}

} // namespace

namespace setupdesk {

bool IsPlainFileName(const CString& name) {
    if (name.IsEmpty() || name.Find(L"..") >= 0) return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c < 0x20 || wcschr(L"\\/<>:\"|?*", c)) return false;
    }
    return true;
}

int ProjectProDeal(const std::function<bool()>& openProject, const std::function<bool()>& newProject) {
    // The project folder falls back to the work folder: ask for the project.
    CString current;
    DL::GetCurPrj(current);
    if (!current.IsEmpty()) return 3;
    INT_PTR answer = IDCANCEL;
    {
        platform::ResourceModuleScope scope(ThisModule());
        CProjectProDeal prompt;
        answer = prompt.DoModal();
    }
    if (answer == IDOK) return openProject && openProject() ? 1 : -1;
    return newProject && newProject() ? 0 : -1;
}

int LispProjectProDeal(const std::function<bool()>& openProject, const std::function<bool()>& newProject) {
    acedRetInt(ProjectProDeal(openProject, newProject));
    return RTNORM;
}

} // namespace setupdesk

// ---- CNewProjDlg -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNewProjDlg, CAcUiDialog)
ON_BN_CLICKED(CNewProjDlg::IDC_BROWSE, &CNewProjDlg::OnBrowse)
ON_BN_CLICKED(CNewProjDlg::IDC_NEW_DRAWING, &CNewProjDlg::OnNewDrawingClicked)
ON_EN_CHANGE(CNewProjDlg::IDC_NAME, &CNewProjDlg::OnNameChanged)
END_MESSAGE_MAP()

CNewProjDlg::CNewProjDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources ? resources : ThisModule()) {
    if (g_pVorlAppInfo) m_projectPath = g_pVorlAppInfo->ProjRootDir();
}

BOOL CNewProjDlg::OnInitDialog() {
    if (auto* scales = static_cast<CComboBox*>(GetDlgItem(IDC_SCALE)))
        for (const wchar_t* scale : kScales)
            scales->AddString(scale);
    CAcUiDialog::OnInitDialog();
    if (!m_newDrawing) {
        // A project without a drawing is the only choice.
        if (CWnd* box = GetDlgItem(IDC_NEW_DRAWING)) box->EnableWindow(FALSE);
        for (int id : kDrawingControls)
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    }
    return TRUE;
}

void CNewProjDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_projectName);
    DDX_Text(dx, IDC_FOLDER, m_projectPath);
    DDX_Check(dx, IDC_NEW_DRAWING, m_newDrawing);
    DDX_Text(dx, IDC_DRAWING_NAME, m_drawingName);
    DDX_CBString(dx, IDC_SCALE, m_scale);
    DDX_Text(dx, IDC_TEXT_HEIGHT, m_textHeight);
    DDX_Text(dx, IDC_PRECISION, m_precision);
}

void CNewProjDlg::OnBrowse() {
    platform::ResourceModuleScope scope(ThisModule());
    CBrowseForFolder browser(GetSafeHwnd(), nullptr, CString(L"请选择工程路径:"));
    browser.SetFlags(BIF_RETURNONLYFSDIRS);
    if (!browser.SelectFolder()) return;
    m_projectPath = browser.GetSelectedFolder();
    SetDlgItemText(IDC_FOLDER, m_projectPath);
}

void CNewProjDlg::OnNewDrawingClicked() {
    for (int id : kDrawingControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!control->IsWindowEnabled());
}

void CNewProjDlg::OnNameChanged() {
    CString name;
    GetDlgItemText(IDC_NAME, name);
    SetDlgItemText(IDC_DRAWING_NAME, name);
}

void CNewProjDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_projectName.Trim();
    if (m_projectName.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"工程名不能为空!");
        return;
    }
    // The name becomes a folder and a file name: it must not lead elsewhere.
    if (!setupdesk::IsPlainFileName(m_projectName)) {
        KV::MsgOk(GetSafeHwnd(), L"工程名不能含有路径分隔符、\"..\"、控制字符或 <>:\"|?* !");
        return;
    }
    m_drawingName.Trim();
    if (m_drawingName.IsEmpty()) m_drawingName = m_projectName;
    if (m_newDrawing && !setupdesk::IsPlainFileName(m_drawingName)) {
        KV::MsgOk(GetSafeHwnd(), L"文件名称不能含有路径分隔符、\"..\"、控制字符或 <>:\"|?* !");
        return;
    }
    m_projectPath.Trim();
    if (m_projectPath.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"工程路径不能为空!");
        return;
    }
    if (m_projectPath.Right(1).CompareNoCase(L"\\") != 0) m_projectPath += L"\\";
    m_projectPath += m_projectName;
    if (!KV::MkMDir(m_projectPath)) {
        KV::MsgOk(GetSafeHwnd(), L"路径设置错误!");
        return;
    }
    UpdateData(FALSE);
    CAcUiDialog::OnOK();
}

// ---- CProjSetTabDlg ----------------------------------------------------------------

CProjSetTabDlg::CProjSetTabDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiTabChildDialog(parent, resources ? resources : ThisModule()) {}

BOOL CProjSetTabDlg::OnInitDialog() {
    if (g_pVorlAppInfo) m_root = g_pVorlAppInfo->ProjRootDir();
    m_openLast = SwitchOn(kOpenLast);
    m_showPane = SwitchOn(kShowPane);
    CAcUiTabChildDialog::OnInitDialog();
    // Changed from the start, so that the host calls OnMainDialogOK.
    SetDirty(TRUE);
    return TRUE;
}

void CProjSetTabDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiTabChildDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_OPEN_LAST, m_openLast);
    DDX_Check(dx, IDC_SHOW_PANE, m_showPane);
    DDX_Text(dx, IDC_ROOT, m_root);
}

void CProjSetTabDlg::OnMainDialogOK() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    const CString key = setupdesk::ProductRegPath();
    KV::SetRegStr(HKEY_CURRENT_USER, key, kOpenLast, m_openLast ? L"True" : L"False");
    KV::SetRegStr(HKEY_CURRENT_USER, key, kShowPane, m_showPane ? L"True" : L"False");
    CAcUiTabChildDialog::OnMainDialogOK();
}

// ---- COptionTabDlg -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(COptionTabDlg, CAcUiTabChildDialog)
ON_NOTIFY(TVN_SELCHANGING, COptionTabDlg::IDC_TREE, &COptionTabDlg::OnSelChanging)
ON_NOTIFY(TVN_SELCHANGED, COptionTabDlg::IDC_TREE, &COptionTabDlg::OnSelChanged)
END_MESSAGE_MAP()

COptionTabDlg::COptionTabDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiTabChildDialog(parent, resources ? resources : ThisModule()), m_projectPage(nullptr, resources) {}

BOOL COptionTabDlg::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_TREE, this);
    HTREEITEM root = m_tree.InsertItem(L"工程管理");
    m_tree.SetItemData(root, reinterpret_cast<DWORD_PTR>(&m_projectPage));
    {
        platform::ResourceModuleScope scope(m_hResourceModule ? m_hResourceModule : ThisModule());
        m_projectPage.Create(CProjSetTabDlg::IDD, this);
    }
    if (CWnd* area = GetDlgItem(IDC_AREA)) {
        area->SetWindowText(L"");
        CRect rect;
        area->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_projectPage.MoveWindow(&rect);
    }
    m_projectPage.ShowWindow(SW_SHOW);
    m_tree.SelectItem(root);
    return TRUE;
}

void COptionTabDlg::OnSelChanging(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    if (change->itemOld.hItem)
        if (auto* page = reinterpret_cast<CWnd*>(m_tree.GetItemData(change->itemOld.hItem)))
            page->ShowWindow(SW_HIDE);
    *result = 0;
}

void COptionTabDlg::OnSelChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    if (change->itemNew.hItem)
        if (auto* page = reinterpret_cast<CWnd*>(m_tree.GetItemData(change->itemNew.hItem)))
            page->ShowWindow(SW_SHOW);
    *result = 0;
}

void COptionTabDlg::CallPagesOk(HTREEITEM item) {
    for (; item; item = m_tree.GetNextSiblingItem(item)) {
        if (auto* page = reinterpret_cast<CAcUiTabChildDialog*>(m_tree.GetItemData(item)))
            page->OnMainDialogOK();
        CallPagesOk(m_tree.GetChildItem(item));
    }
}

void COptionTabDlg::OnMainDialogOK() {
    if (m_tree.GetSafeHwnd()) {
        CallPagesOk(m_tree.GetRootItem());
    } else {
        m_projectPage.OnMainDialogOK();
    }
    CAcUiTabChildDialog::OnMainDialogOK();
}

// ---- CProjectProDeal ---------------------------------------------------------------

CProjectProDeal::CProjectProDeal(CWnd* parent, HINSTANCE) : CDialog(IDD, parent) {}
