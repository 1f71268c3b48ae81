// "旧路补强纵断面设计": the two lists, their rows, files and sorting, the
// settings' check and the dialog's life; the drawing is in overlaydraw.cpp.
#include "gradeworks/profilenotes/overlaydlg.h"
#include "gradeworks/profilenotes/overlayfiles.h"

#include "roadcore/frame/appinfo.h"
#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr DWORD kOverlayDlgFrame = platform::dialogstyle::kModal & ~DS_MODALFRAME;
constexpr DWORD kOverlayDlgChild = platform::dialogstyle::kChild;
constexpr DWORD kOverlayDlgEdit = platform::dialogstyle::kEdit;
constexpr DWORD kOverlayDlgButton = platform::dialogstyle::kButton;
constexpr DWORD kOverlayDlgList = kOverlayDlgChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr DWORD kOverlayCellClickEdits = 5; // a click on a cell asks the dialog for an editor
constexpr double kOverlayCellBound = 1e30;
constexpr const wchar_t* kOverlayCaption = L"Tarvel市政提示";
constexpr const wchar_t* kOverlayOldFilter = L"原有路面高程数据文件(*.bqo)|*.bqo|所有文件 (*.*)|*.*|";
constexpr const wchar_t* kOverlayNewFilter = L"新设计路面高程数据文件(*.bqn)|*.bqn|所有文件 (*.*)|*.*|";

// The setting edits, top down: label, id.
struct OverlaySettingRow {
    const wchar_t* label;
    int id;
};
constexpr OverlaySettingRow kOverlaySettingRows[] = {
    {L"表头字高", CJlbqDlg::IDC_HEADER_TEXT_HEIGHT}, {L"表栏高度", CJlbqDlg::IDC_ROW_HEIGHT},
    {L"横向比例", CJlbqDlg::IDC_HORZ_SCALE},         {L"纵向比例", CJlbqDlg::IDC_VERT_SCALE},
    {L"标尺基点高", CJlbqDlg::IDC_RULER_BASE},       {L"标尺总高", CJlbqDlg::IDC_RULER_HEIGHT},
    {L"整桩间隔", CJlbqDlg::IDC_STAKE_INTERVAL},
};

std::vector<platform::DialogControlTemplate> OverlayDialogControls() {
    std::vector<platform::DialogControlTemplate> controls = {
        {0xffff, L"Button", L"原有路面高程", kOverlayDlgChild | BS_GROUPBOX, {4, 4, 112, 175}},
        {CJlbqDlg::IDC_LIST_OLD, L"SysListView32", L"", kOverlayDlgList, {9, 16, 102, 140}},
        {CJlbqDlg::IDC_OLD_ADD, L"Button", L"添加", kOverlayDlgButton, {9, 160, 24, 14}},
        {CJlbqDlg::IDC_OLD_DEL, L"Button", L"删除", kOverlayDlgButton, {35, 160, 24, 14}},
        {CJlbqDlg::IDC_OLD_OPEN, L"Button", L"打开", kOverlayDlgButton, {61, 160, 24, 14}},
        {CJlbqDlg::IDC_OLD_SAVE, L"Button", L"保存", kOverlayDlgButton, {87, 160, 24, 14}},
        {0xffff, L"Button", L"新设计路面高程", kOverlayDlgChild | BS_GROUPBOX, {120, 4, 112, 175}},
        {CJlbqDlg::IDC_LIST_NEW, L"SysListView32", L"", kOverlayDlgList, {125, 16, 102, 140}},
        {CJlbqDlg::IDC_NEW_ADD, L"Button", L"添加", kOverlayDlgButton, {125, 160, 24, 14}},
        {CJlbqDlg::IDC_NEW_DEL, L"Button", L"删除", kOverlayDlgButton, {151, 160, 24, 14}},
        {CJlbqDlg::IDC_NEW_OPEN, L"Button", L"打开", kOverlayDlgButton, {177, 160, 24, 14}},
        {CJlbqDlg::IDC_NEW_SAVE, L"Button", L"保存", kOverlayDlgButton, {203, 160, 24, 14}},
        {0xffff, L"Button", L"绘图设置", kOverlayDlgChild | BS_GROUPBOX, {236, 4, 89, 175}},
    };
    short top = 18;
    for (const OverlaySettingRow& row : kOverlaySettingRows) {
        controls.push_back({0xffff, L"Static", row.label, kOverlayDlgChild, {241, static_cast<short>(top + 2), 42, 10}});
        controls.push_back({static_cast<UINT>(row.id), L"Edit", L"", kOverlayDlgEdit, {285, top, 35, 14}});
        top = static_cast<short>(top + 18);
    }
    controls.push_back({CJlbqDlg::IDC_DRAW, L"Button", L"绘制", kOverlayDlgButton | BS_DEFPUSHBUTTON,
                        {241, 160, 36, 14}});
    controls.push_back({IDCANCEL, L"Button", L"退出", kOverlayDlgButton, {284, 160, 36, 14}});
    return controls;
}

const platform::ResourceRegistration kOverlayDialogResources({
    .dialogs = {{.id = CJlbqDlg::IDD,
                 .caption = L"旧路补强纵断面设计",
                 .style = kOverlayDlgFrame,
                 .rect = {0, 0, 329, 183},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = OverlayDialogControls()}},
});

CJlbqDlg* g_overlayDialog = nullptr;

// Stakes of the rows' first cells as numbers; the rows put in ascending
// stake order, equal stakes in their order, a stake that is no number after
// every number (the drawing refuses it), each row's item data its index.
void SortOverlayRows(CKVListCtrl& list, int column) {
    const int count = list.GetItemCount();
    if (column == 0 && count > 1) {
        // Each row's stake read once; equal stakes keep their order by
        // their index.
        struct Keyed {
            double stake;
            int index;
            OverlayFileRow row;
        };
        std::vector<Keyed> rows;
        rows.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Keyed keyed{std::numeric_limits<double>::infinity(), i, {list.GetItemText(i, 0), list.GetItemText(i, 1)}};
            ui::ReadTypedNumber(keyed.row.stake, keyed.stake);
            rows.push_back(keyed);
        }
        std::sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) {
            return a.stake < b.stake || (!(b.stake < a.stake) && a.index < b.index);
        });
        for (int i = 0; i < count; ++i) {
            list.SetItemText(i, 0, rows[static_cast<size_t>(i)].row.stake);
            list.SetItemText(i, 1, rows[static_cast<size_t>(i)].row.value);
        }
    }
    for (int i = 0; i < count; ++i) list.SetItemData(i, static_cast<DWORD_PTR>(i));
}

void SelectOverlayRow(CKVListCtrl& list, int row) {
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetFocus();
    list.EnsureVisible(row, FALSE);
}

void AddOverlayRow(CKVListCtrl& list) {
    int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) row = list.GetItemCount();
    row = list.InsertItem(row, L"");
    list.SetFocus();
    list.EnsureVisible(row, FALSE);
    list.ShowInPlaceEdit(row, 0, L"");
}

void DeleteOverlayRow(CKVListCtrl& list) {
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    list.DeleteItem(row);
    const int count = list.GetItemCount();
    if (count > 0) SelectOverlayRow(list, std::min(row, count - 1));
}

void BeginOverlayCellEdit(CKVListCtrl& list, NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= list.GetItemCount()) return;
    CSuperEdit* edit = list.ShowInPlaceEdit(row, column, list.GetItemText(row, column));
    if (edit == nullptr) return;
    edit->SetInputFloat(0, -kOverlayCellBound, kOverlayCellBound, 0, 1, L"");
    edit->SetWindowText(list.GetItemText(row, column));
    edit->SetSel(0, -1);
}

void EndOverlayCellEdit(CKVListCtrl& list, NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= list.GetItemCount() || info->item.pszText == nullptr) return;
    list.SetItemText(row, column, info->item.pszText);
}

void ShowOverlayFault(const wchar_t* text) {
    ::MessageBox(acedGetAcadFrame()->GetSafeHwnd(), text, kOverlayCaption, MB_OK | MB_TASKMODAL);
}

} // namespace

IMPLEMENT_DYNAMIC(CJlbqDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CJlbqDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CJlbqDlg::OnAcadKeepFocus)
ON_WM_CLOSE()
ON_BN_CLICKED(CJlbqDlg::IDC_OLD_ADD, &CJlbqDlg::OnOldAdd)
ON_BN_CLICKED(CJlbqDlg::IDC_OLD_DEL, &CJlbqDlg::OnOldDel)
ON_BN_CLICKED(CJlbqDlg::IDC_OLD_OPEN, &CJlbqDlg::OnOldOpen)
ON_BN_CLICKED(CJlbqDlg::IDC_OLD_SAVE, &CJlbqDlg::OnOldSave)
ON_BN_CLICKED(CJlbqDlg::IDC_NEW_ADD, &CJlbqDlg::OnNewAdd)
ON_BN_CLICKED(CJlbqDlg::IDC_NEW_DEL, &CJlbqDlg::OnNewDel)
ON_BN_CLICKED(CJlbqDlg::IDC_NEW_OPEN, &CJlbqDlg::OnNewOpen)
ON_BN_CLICKED(CJlbqDlg::IDC_NEW_SAVE, &CJlbqDlg::OnNewSave)
ON_BN_CLICKED(CJlbqDlg::IDC_DRAW, &CJlbqDlg::OnDraw)
ON_NOTIFY(LVN_BEGINLABELEDIT, CJlbqDlg::IDC_LIST_OLD, &CJlbqDlg::OnBeginlabeleditListOld)
ON_NOTIFY(LVN_ENDLABELEDIT, CJlbqDlg::IDC_LIST_OLD, &CJlbqDlg::OnEndlabeleditListOld)
ON_NOTIFY(LVN_BEGINLABELEDIT, CJlbqDlg::IDC_LIST_NEW, &CJlbqDlg::OnBeginlabeleditListNew)
ON_NOTIFY(LVN_ENDLABELEDIT, CJlbqDlg::IDC_LIST_NEW, &CJlbqDlg::OnEndlabeleditListNew)
ON_NOTIFY(LVN_COLUMNCLICK, CJlbqDlg::IDC_LIST_OLD, &CJlbqDlg::OnColumnclickListOld)
ON_NOTIFY(LVN_COLUMNCLICK, CJlbqDlg::IDC_LIST_NEW, &CJlbqDlg::OnColumnclickListNew)
ON_EN_SETFOCUS(CJlbqDlg::IDC_HEADER_TEXT_HEIGHT, &CJlbqDlg::OnSetfocusHeaderTextHeight)
END_MESSAGE_MAP()

CJlbqDlg::CJlbqDlg(CWnd* parent) : CAcUiDialog(IDD, parent, platform::ThisModule()) {}

CJlbqDlg::~CJlbqDlg() = default;

void CJlbqDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ROW_HEIGHT, m_editRowHeight);
    DDX_Control(dx, IDC_VERT_SCALE, m_editVertScale);
    DDX_Control(dx, IDC_STAKE_INTERVAL, m_editStakeInterval);
    DDX_Control(dx, IDC_HORZ_SCALE, m_editHorzScale);
    DDX_Control(dx, IDC_HEADER_TEXT_HEIGHT, m_editHeaderTextHeight);
    DDX_Control(dx, IDC_RULER_HEIGHT, m_editRulerHeight);
    DDX_Control(dx, IDC_RULER_BASE, m_editRulerBase);
    DDX_Control(dx, IDC_LIST_OLD, m_listOld);
    DDX_Control(dx, IDC_LIST_NEW, m_listNew);
    DDX_Text(dx, IDC_HEADER_TEXT_HEIGHT, m_strHeaderTextHeight);
    DDX_Text(dx, IDC_HORZ_SCALE, m_strHorzScale);
    DDX_Text(dx, IDC_VERT_SCALE, m_strVertScale);
    DDX_Text(dx, IDC_RULER_BASE, m_strRulerBase);
    DDX_Text(dx, IDC_RULER_HEIGHT, m_strRulerHeight);
    DDX_Text(dx, IDC_STAKE_INTERVAL, m_strStakeInterval);
    DDX_Text(dx, IDC_ROW_HEIGHT, m_strRowHeight);
}

BOOL CJlbqDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    for (CKVListCtrl* list : {&m_listOld, &m_listNew}) {
        list->SetKVListCtrlStyle(kOverlayCellClickEdits);
        list->EnableSort(0); // the dialog sorts by stake itself
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    }
    m_listOld.InsertColumn(0, L"桩号", LVCFMT_LEFT, 65);
    m_listOld.InsertColumn(1, L"标高", LVCFMT_LEFT, 70);
    m_listNew.InsertColumn(0, L"桩号", LVCFMT_LEFT, 50);
    m_listNew.InsertColumn(1, L"补强厚度(cm)", LVCFMT_LEFT, 85);
    bool loaded = true;
    if (m_bOpenOldAtInit)
        loaded = LoadOldFile(m_pszOldPath);
    else if (m_bOpenNewAtInit)
        loaded = LoadNewFile(m_pszNewPath);
    else
        return TRUE;
    if (!loaded) {
        PostMessage(WM_CLOSE);
        return FALSE;
    }
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CJlbqDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void CJlbqDlg::OnClose() {
    DestroyWindow();
}

void CJlbqDlg::OnCancel() {
    KV::ClearAcadCmdLine();
    DestroyWindow();
}

void CJlbqDlg::PostNcDestroy() {
    CAcUiDialog::PostNcDestroy();
    if (g_overlayDialog == this) DestroyJlbqDlg();
}

bool CJlbqDlg::LoadList(CKVListCtrl& list, const wchar_t* path, int& result) {
    std::vector<OverlayFileRow> rows;
    if (path == nullptr || !ReadOverlayFile(path, rows)) {
        result = -1;
        return false;
    }
    result = 0;
    list.DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = list.InsertItem(static_cast<int>(i), rows[i].stake);
        list.SetItemText(row, 1, rows[i].value);
    }
    return true;
}

bool CJlbqDlg::LoadOldFile(const wchar_t* path) {
    return LoadList(m_listOld, path, m_nOldOpenResult);
}

bool CJlbqDlg::LoadNewFile(const wchar_t* path) {
    return LoadList(m_listNew, path, m_nNewOpenResult);
}

void CJlbqDlg::OpenList(CKVListCtrl& list, bool old) {
    CFileDialog dialog(TRUE, old ? L"bqo" : L"bqn", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       old ? kOverlayOldFilter : kOverlayNewFilter, this);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    int result = 0;
    LoadList(list, dialog.GetPathName(), result); // an unreadable file leaves the list
}

void CJlbqDlg::SaveList(CKVListCtrl& list, bool old) {
    CFileDialog dialog(FALSE, old ? L"bqo" : L"bqn", old ? L"原有路面高程数据文件.bqo" : L"新设计路面高程数据文件.bqn",
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       old ? kOverlayOldFilter : kOverlayNewFilter, this);
    dialog.m_ofn.lpstrTitle = L"保存";
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    std::vector<OverlayFileRow> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back({list.GetItemText(i, 0), list.GetItemText(i, 1)});
    SaveOverlayFile(dialog.GetPathName(), rows, GetSafeHwnd());
}

void CJlbqDlg::OnOldAdd() {
    DebugPrintf(L"\n OnOldAdd");
    AddOverlayRow(m_listOld);
}

void CJlbqDlg::OnNewAdd() {
    DebugPrintf(L"\n OnNewAdd");
    AddOverlayRow(m_listNew);
}

void CJlbqDlg::OnOldDel() {
    DeleteOverlayRow(m_listOld);
}

void CJlbqDlg::OnNewDel() {
    DeleteOverlayRow(m_listNew);
}

void CJlbqDlg::OnOldOpen() {
    OpenList(m_listOld, true);
}

void CJlbqDlg::OnNewOpen() {
    OpenList(m_listNew, false);
}

void CJlbqDlg::OnOldSave() {
    SaveList(m_listOld, true);
}

void CJlbqDlg::OnNewSave() {
    SaveList(m_listNew, false);
}

void CJlbqDlg::OnBeginlabeleditListOld(NMHDR* header, LRESULT* result) {
    DebugPrintf(L"\n OnBeginlabeleditListOld");
    BeginOverlayCellEdit(m_listOld, header, result);
}

void CJlbqDlg::OnEndlabeleditListOld(NMHDR* header, LRESULT* result) {
    DebugPrintf(L"\n OnEndlabeleditListOld");
    EndOverlayCellEdit(m_listOld, header, result);
}

void CJlbqDlg::OnBeginlabeleditListNew(NMHDR* header, LRESULT* result) {
    BeginOverlayCellEdit(m_listNew, header, result);
}

void CJlbqDlg::OnEndlabeleditListNew(NMHDR* header, LRESULT* result) {
    EndOverlayCellEdit(m_listNew, header, result);
}

void CJlbqDlg::OnColumnclickListOld(NMHDR* header, LRESULT* result) {
    *result = 0;
    SortOldList(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
}

void CJlbqDlg::OnColumnclickListNew(NMHDR* header, LRESULT* result) {
    *result = 0;
    SortNewList(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
}

void CJlbqDlg::SortOldList(int column) {
    SortOverlayRows(m_listOld, column);
}

void CJlbqDlg::SortNewList(int column) {
    SortOverlayRows(m_listNew, column);
}

void CJlbqDlg::OnSetfocusHeaderTextHeight() {
    UpdateData(TRUE);
    m_editHeaderTextHeight.SetSel(0, -1);
}

bool CJlbqDlg::ValidateSettings() {
    UpdateData(TRUE);
    const struct {
        int id;
        double OverlayNumbers::* value;
        const wchar_t* message;
    } checks[] = {
        {IDC_HEADER_TEXT_HEIGHT, &OverlayNumbers::headerTextHeight, L"表头字高必须为正整数！"},
        {IDC_ROW_HEIGHT, &OverlayNumbers::rowHeight, L"表栏高度必须为正整数！"},
        {IDC_HORZ_SCALE, &OverlayNumbers::horzScale, L"横向比例必须为正整数！"},
        {IDC_VERT_SCALE, &OverlayNumbers::vertScale, L"纵向比例必须为正整数！"},
        {IDC_RULER_BASE, &OverlayNumbers::rulerBase, L"标尺基点高必须为正整数！"},
        {IDC_RULER_HEIGHT, &OverlayNumbers::rulerHeight, L"标尺总高必须为正整数！"},
        {IDC_STAKE_INTERVAL, &OverlayNumbers::stakeInterval, L"整栏间隔必须为正整数！"},
    };
    OverlayNumbers numbers;
    for (const auto& check : checks) {
        double& value = numbers.*check.value;
        if (!ui::FieldNumber(this, check.id, value)) return false;
        if (static_cast<int>(value) > 0) continue;
        KV::MsgOk(GetSafeHwnd(), check.message);
        return false;
    }
    m_numbers = numbers;
    return true;
}

CJlbqDlg*& JlbqDlgInstance() {
    return g_overlayDialog;
}

void ShowJlbqDlg() {
    DebugPrintf(L"\n禁止切换文档");
    if (g_overlayDialog != nullptr) {
        g_overlayDialog->ShowWindow(SW_SHOWNORMAL);
        return;
    }
    CWnd* frame = acedGetAcadFrame();
    g_overlayDialog = new (std::nothrow) CJlbqDlg(frame);
    if (g_overlayDialog == nullptr) {
        ShowOverlayFault(L"系统资源不足,不能创建对话框!");
        return;
    }
    acDocManager->pushResourceHandle(platform::ThisModule());
    if (g_overlayDialog->Create(CJlbqDlg::IDD, frame)) {
        g_overlayDialog->SetForegroundWindow();
        g_overlayDialog->ShowWindow(SW_SHOWNORMAL);
    } else {
        delete g_overlayDialog;
        g_overlayDialog = nullptr;
        ShowOverlayFault(L"创建对话框失败!");
    }
    PopResourceHandle();
}

void DestroyJlbqDlg() {
    CJlbqDlg* dialog = g_overlayDialog;
    if (dialog == nullptr) return;
    g_overlayDialog = nullptr; // PostNcDestroy of the window below comes back here
    if (dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    delete dialog;
}

void PopResourceHandle() {
    acDocManager->popResourceHandle();
}

AcDbTransactionManager* CurDocTransactionManager() {
    AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr || document->database() == nullptr) return nullptr;
    return document->database()->transactionManager();
}
