// The title-block fill dialog.
#include "titleframes/fill/tqfilldlg.h"
#include "ui/dialog.h"

#include "titleframes/chooser/papername.h"
#include "titleframes/env/softrel.h"
#include "titleframes/fill/tqfill.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "ui/gdi.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

using Dlg = CTqFillDlg;

// The short form is as wide as its list and this margin (pixels).
constexpr int kShortFormMargin = 28;

// The texts of a new item.
constexpr const wchar_t* kNewItemName = L"新建项目";
constexpr const wchar_t* kNewItemAlign = L"中中MC";
constexpr const wchar_t* kNewItemOffset = L"0.0,0.0";
constexpr const wchar_t* kNewItemHeight = L"3.00";
constexpr const wchar_t* kNewItemColor = L"7";

// The height editor's range.
constexpr float kLeastHeight = 0.1f;
constexpr float kMostHeight = 100.0f;

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate fill{.id = Dlg::IDD,
                                  .caption = L"图签填写",
                                  .style = kModal,
                                  .rect = {0, 0, 434, 212},
                                  .fontName = L"宋体",
                                  .fontSize = 9};
    auto& c = fill.controls;
    c.push_back({Dlg::IDC_KIND, L"Static", L"图签类型：", kChild | SS_CENTER, {7, 7, 200, 10}});
    c.push_back({Dlg::IDC_SHORT_LIST, L"SysListView32", L"List1", kReportList, {7, 20, 200, 150}});
    c.push_back({Dlg::IDC_LONG_LIST, L"SysListView32", L"List2", kReportList & ~WS_VISIBLE, {7, 20, 420, 150}});
    c.push_back({Dlg::IDC_FILL, L"Button", L"填写(&W)", kButton, {7, 176, 60, 14}});
    c.push_back({Dlg::IDC_MODIFY, L"Button", L"修改参数>>", kButton, {77, 176, 60, 14}});
    c.push_back({IDCANCEL, L"Button", L"退出(&E)", kButton, {147, 176, 60, 14}});
    c.push_back({Dlg::IDC_BAR, L"Static", L"项目编辑：", kChild, {215, 176, 95, 14}});
    c.push_back({Dlg::IDC_PICK_ALL, L"Button", L"屏幕点取>>", kButton, {315, 176, 55, 14}});
    c.push_back({Dlg::IDC_SAVE, L"Button", L"设置存盘(&S)", kButton, {372, 176, 55, 14}});
    c.push_back({Dlg::IDC_NOTICE, L"Static", L"**修改完毕后，请及时存盘**", kChild | SS_CENTER, {215, 196, 212, 10}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(fill));
    return table;
}

const platform::ResourceRegistration kResources(Templates());

CString TqSetPath() {
    return titleframes::GetUsingDir() + L"tqset.cfg";
}

CString Number(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

void Select(CListCtrlEx& list, int row) {
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
    list.EnsureVisible(row, FALSE);
}

std::vector<int> SelectedRows(const CListCtrlEx& list) {
    std::vector<int> rows;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

} // namespace

namespace titleframes {

int FillTuqianFn() {
    acDocManager->pushResourceHandle(kResources.Module());
    {
        const CmdEchoOff echo;
        CTqFillDlg dialog(acedGetAcadFrame());
        dialog.DoModal();
    }
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace titleframes

BEGIN_MESSAGE_MAP(CTqFillDlg, CAcUiDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(CTqFillDlg::IDC_FILL, &CTqFillDlg::OnFill)
ON_BN_CLICKED(CTqFillDlg::IDC_MODIFY, &CTqFillDlg::OnModify)
ON_BN_CLICKED(CTqFillDlg::IDC_PICK_ALL, &CTqFillDlg::OnPickAll)
ON_BN_CLICKED(CTqFillDlg::IDC_SAVE, &CTqFillDlg::OnSaveSettings)
ON_MESSAGE(kAddDelButtonType, &CTqFillDlg::OnBarButton)
ON_MESSAGE(WM_INPLACECTRLMSG, &CTqFillDlg::OnInPlaceCtrl)
ON_NOTIFY(LVN_BEGINLABELEDITW, CTqFillDlg::IDC_SHORT_LIST, &CTqFillDlg::OnBeginEdit)
ON_NOTIFY(LVN_BEGINLABELEDITW, CTqFillDlg::IDC_LONG_LIST, &CTqFillDlg::OnBeginEdit)
END_MESSAGE_MAP()

CTqFillDlg::CTqFillDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kResources.Module()) {
    SetDialogName(L"dlg::TqFill");
}

CTqFillDlg::~CTqFillDlg() = default;

void CTqFillDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SHORT_LIST, m_shortList);
    DDX_Control(dx, IDC_LONG_LIST, m_longList);
    DDX_Control(dx, IDC_BAR, m_bar);
}

BOOL CTqFillDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    GetWindowRect(&m_fullRect);
    m_bar.SetMsgWnd(this);
    SetupColumns();
    SwitchForm(true);
    BeginEditorCommand();
    AcDbObjectId id;
    kind = titleframes::SelectTitleBlock(true, -1, id) ? titleframes::KindFromBlock(titleframes::BlockNameOf(id)) : -1;
    if (kind < 0) {
        acutPrintf(L"\n KV  提示: 没有选到合适的图签对象, 请检查图签块名是否正确!");
        acutPrintf(L"\n 命名方式: 通用式          ------vrtq_0");
        acutPrintf(L"\n           上下两块式之下块------vrtq_3l");
        acutPrintf(L"\n           上下两块式之上块------vrtq_3u, 不可填写");
        acutPrintf(L"\n           下通栏式        ------vrtq_Ai_1, 其中i=0-4");
        acutPrintf(L"\n           上通栏式        ------vrtq_Ai_2, 其中i=0-4");
        // Back to the dialog, which stays open without items.
        CancelEditorCommand();
        EnableForKind();
        return TRUE;
    }
    CompleteEditorCommand();
    SetDlgItemText(IDC_KIND, L"图签类型：" + titleframes::KindName(kind));
    if (!titleframes::ReadTqItems(TqSetPath(), m_table)) {
        kind = -1;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ShowKindItems();
    EnableForKind();
    return TRUE;
}

void CTqFillDlg::SetupColumns() {
    for (CListCtrlEx* list : {&m_shortList, &m_longList})
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_shortList.GetClientRect(&client);
    const double half = client.Width() / 2.0;
    m_shortList.InsertColumn(kName, L"图签项目", LVCFMT_CENTER, static_cast<int>(0.55 * half));
    m_shortList.InsertColumn(kText, L"项目文本", LVCFMT_CENTER, static_cast<int>(1.4 * half));
    m_longList.GetClientRect(&client);
    const double eighth = client.Width() / 8.0;
    const struct {
        const wchar_t* title;
        double width;
    } columns[kColumns] = {{L"图签项目", 1.0}, {L"项目文本", 1.6}, {L"左上角点", 1.2}, {L"右下角点", 1.2},
                           {L"对齐方式", 0.9}, {L"文本偏移", 0.9}, {L"字高", 0.6},     {L"颜色", 0.6}};
    for (int column = 0; column < kColumns; ++column)
        m_longList.InsertColumn(column, columns[column].title, LVCFMT_CENTER,
                                static_cast<int>(columns[column].width * eighth));
}

void CTqFillDlg::SwitchForm(bool toShort) {
    m_shortList.DestroyInPlaceWnd();
    m_longList.DestroyInPlaceWnd();
    CRect window;
    GetWindowRect(&window);
    if (toShort) {
        CRect list;
        m_shortList.GetWindowRect(&list);
        MoveWindow(window.left, window.top, list.Width() + kShortFormMargin, window.Height());
        m_current = &m_shortList;
    } else {
        MoveWindow(window.left, window.top, m_fullRect.Width(), m_fullRect.Height());
        m_current = &m_longList;
    }
    m_shortList.ShowWindow(toShort ? SW_SHOW : SW_HIDE);
    m_longList.ShowWindow(toShort ? SW_HIDE : SW_SHOW);
    // The long form's own controls lie beyond the short form's width.
    for (const int id : {IDC_BAR, IDC_PICK_ALL, IDC_SAVE, IDC_NOTICE})
        GetDlgItem(id)->ShowWindow(toShort ? SW_HIDE : SW_SHOW);
    shortForm = toShort;
}

void CTqFillDlg::ShowKindItems() {
    CListCtrlEx& list = *m_current;
    list.DeleteAllItems();
    if (kind < 0) return;
    const std::vector<titleframes::TqItem>& items = m_table[static_cast<size_t>(kind)];
    for (int row = 0; row < static_cast<int>(items.size()); ++row) {
        const titleframes::TqItem& item = items[static_cast<size_t>(row)];
        list.InsertItem(row, item.name);
        list.SetItemText(row, kText, item.text == m_empty ? CString() : item.text);
        if (shortForm) continue;
        CString height;
        height.Format(L"%.2f", item.height);
        list.SetItemText(row, kUpperLeft, item.upperLeft);
        list.SetItemText(row, kLowerRight, item.lowerRight);
        list.SetItemText(row, kAlign, item.align);
        list.SetItemText(row, kOffset, item.offset);
        list.SetItemText(row, kHeight, height);
        list.SetItemText(row, kColor, Number(item.color));
    }
    Select(list, 0);
}

bool CTqFillDlg::WriteItems() {
    return titleframes::WriteTqItems(TqSetPath(), m_table);
}

void CTqFillDlg::SaveItemTexts() {
    if (kind < 0) return;
    std::vector<titleframes::TqItem>& items = m_table[static_cast<size_t>(kind)];
    const int rows = std::min(m_current->GetItemCount(), static_cast<int>(items.size()));
    for (int row = 0; row < rows; ++row) {
        const CString text = m_current->GetItemText(row, kText);
        items[static_cast<size_t>(row)].text = text.IsEmpty() ? m_empty : text;
    }
    WriteItems();
}

void CTqFillDlg::EnableForKind() {
    const bool known = kind >= 0;
    GetDlgItem(IDC_FILL)->EnableWindow(known && shortForm);
    GetDlgItem(IDC_MODIFY)->EnableWindow(known && shortForm);
    GetDlgItem(IDC_PICK_ALL)->EnableWindow(known);
    GetDlgItem(IDC_SAVE)->EnableWindow(known);
}

void CTqFillDlg::OnModify() {
    if (kind < 0) return;
    SaveItemTexts();
    SwitchForm(!shortForm);
    ShowKindItems();
    SetDlgItemText(IDC_MODIFY, shortForm ? L"修改参数>>" : L"修改参数<<");
    EnableForKind();
}

void CTqFillDlg::OnSaveSettings() {
    if (kind < 0 || shortForm) return;
    m_longList.DestroyInPlaceWnd();
    const int rows = m_longList.GetItemCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (column == kText || !m_longList.GetItemText(row, column).IsEmpty()) continue;
            CString message;
            message.Format(L"<%s>项第 %d 列为空, 数据无效!",
                           static_cast<const wchar_t*>(m_longList.GetItemText(row, kName)), column + 1);
            KV::MsgOk(m_hWnd, message);
            return;
        }
    }
    std::vector<titleframes::TqItem> items;
    for (int row = 0; row < rows; ++row) {
        titleframes::TqItem item;
        item.name = m_longList.GetItemText(row, kName);
        const CString text = m_longList.GetItemText(row, kText);
        item.text = text.IsEmpty() ? m_empty : text;
        item.upperLeft = m_longList.GetItemText(row, kUpperLeft);
        item.lowerRight = m_longList.GetItemText(row, kLowerRight);
        item.align = m_longList.GetItemText(row, kAlign);
        item.offset = m_longList.GetItemText(row, kOffset);
        // The cells the list's editors checked; one that is no number is 0.
        item.height = 0;
        item.color = 0;
        ui::ReadTypedNumber(m_longList.GetItemText(row, kHeight), item.height);
        ui::ReadTypedInteger(m_longList.GetItemText(row, kColor), item.color);
        items.push_back(item);
    }
    m_table[static_cast<size_t>(kind)] = std::move(items);
    WriteItems();
    OnModify();
}

void CTqFillDlg::OnFill() {
    if (kind < 0 || !shortForm) return;
    m_shortList.DestroyInPlaceWnd();
    SaveItemTexts();
    const std::vector<titleframes::TqItem> items = m_table[static_cast<size_t>(kind)];
    BeginEditorCommand();
    if (titleframes::FillTitleBlock(kind, items)) {
        acedRedraw(nullptr, 1);
        CancelEditorCommand(); // filled: back to the dialog
    } else {
        CompleteEditorCommand();
    }
}

void CTqFillDlg::OnPickAll() {
    if (kind < 0) return;
    std::vector<CString> names;
    for (int row = 0; row < m_current->GetItemCount(); ++row) names.push_back(m_current->GetItemText(row, kName));
    BeginEditorCommand();
    std::vector<titleframes::TqPickedCorners> picked;
    if (titleframes::PickItemCorners(kind, names, picked)) {
        for (int row = 0; row < static_cast<int>(picked.size()); ++row) {
            if (!picked[static_cast<size_t>(row)].given) continue;
            m_current->SetItemText(row, kUpperLeft, picked[static_cast<size_t>(row)].upperLeft);
            m_current->SetItemText(row, kLowerRight, picked[static_cast<size_t>(row)].lowerRight);
        }
    }
    CompleteEditorCommand();
}

void CTqFillDlg::MoveSelected(bool up) {
    CListCtrlEx& list = *m_current;
    std::vector<int> rows = SelectedRows(list);
    if (!up) std::reverse(rows.begin(), rows.end());
    // A row moves only into a place that a row not moving leaves free:
    // selected rows held at the edge hold those after them.
    int edge = up ? 0 : list.GetItemCount() - 1;
    for (const int row : rows) {
        if (up ? row > edge : row < edge) {
            if (up) list.UpItem(row);
            else list.DownItem(row);
            edge = row;
        } else {
            edge = up ? row + 1 : row - 1;
        }
    }
}

LRESULT CTqFillDlg::OnBarButton(WPARAM button, LPARAM) {
    if (kind < 0) return 0;
    CListCtrlEx& list = *m_current;
    list.DestroyInPlaceWnd();
    switch (static_cast<int>(button)) {
    case BT_ADD: {
        const int row = list.InsertItem(list.GetItemCount(), kNewItemName);
        list.SetItemText(row, kAlign, kNewItemAlign);
        list.SetItemText(row, kOffset, kNewItemOffset);
        list.SetItemText(row, kHeight, kNewItemHeight);
        list.SetItemText(row, kColor, kNewItemColor);
        Select(list, row);
        break;
    }
    case BT_DELETE: {
        const int row = list.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) {
            KV::MsgOk(nullptr, L"\n 当前没有项被选中!");
            break;
        }
        if (AfxMessageBox(L"确实要删除该项吗?", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) break;
        list.DeleteItem(row);
        Select(list, std::min(row, list.GetItemCount() - 1));
        break;
    }
    case BT_MOVEUP:
        MoveSelected(true);
        break;
    case BT_MOVEDOWN:
        MoveSelected(false);
        break;
    default:
        break;
    }
    return 0;
}

void CTqFillDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    CListCtrlEx& list = header->idFrom == IDC_SHORT_LIST ? m_shortList : m_longList;
    if (&list != m_current || kind < 0) return;
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (shortForm && column != kText) return;
    switch (column) {
    case kName:
    case kOffset:
        list.ShowInPlaceEdit(row, column);
        break;
    case kText:
        if (titleframes::SqueezedName(list.GetItemText(row, kName)) == L"图纸名称")
            list.ShowInPlaceEditEx(row, column);
        else
            list.ShowInPlaceEdit(row, column);
        break;
    case kUpperLeft:
    case kLowerRight:
        list.ShowInPlaceEditEx(row, column);
        break;
    case kAlign: {
        CInPlaceComboBox* combo = list.ShowInPlaceComboBox(row, column);
        const CString current = list.GetItemText(row, column);
        const std::vector<CString>& names = titleframes::AlignmentNames();
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            combo->AddString(names[static_cast<size_t>(i)]);
            if (names[static_cast<size_t>(i)] == current) combo->SetCurSel(i);
        }
        break;
    }
    case kHeight: {
        CInPlaceEdit* edit = list.ShowInPlaceEdit(row, column);
        edit->m_bNumeric = TRUE;
        edit->SetValueRange(kLeastHeight, kMostHeight);
        break;
    }
    case kColor: {
        int color = 0;
        ui::ReadTypedInteger(list.GetItemText(row, column), color);
        if (acedSetColorDialog(color, true, color)) list.SetItemText(row, column, Number(color));
        break;
    }
    default:
        break;
    }
}

void CTqFillDlg::OnBrowse(INPLACECTRLINFO& info) {
    CListCtrlEx& list = *m_current;
    const int row = info.row;
    const int column = info.column;
    if (row < 0 || row >= list.GetItemCount()) return;
    if (column == kText) {
        dlg_PaperNameEdit chooser(this);
        if (chooser.DoModal() != IDOK) return;
        // The open editor takes the name as its text.
        list.SetItemText(row, kText, chooser.chosenName);
        info.text = chooser.chosenName;
        return;
    }
    if (column != kUpperLeft && column != kLowerRight) return;
    BeginEditorCommand();
    std::vector<titleframes::TqPickedCorners> picked;
    if (titleframes::PickItemCorners(kind, {list.GetItemText(row, kName)}, picked) && picked.front().given) {
        list.SetItemText(row, kUpperLeft, picked.front().upperLeft);
        list.SetItemText(row, kLowerRight, picked.front().lowerRight);
        info.text = list.GetItemText(row, column);
    }
    CompleteEditorCommand();
}

LRESULT CTqFillDlg::OnInPlaceCtrl(WPARAM code, LPARAM lParam) {
    auto* info = reinterpret_cast<INPLACECTRLINFO*>(lParam);
    if (info == nullptr) return 0;
    if (code == INPLACE_BUTTON) {
        OnBrowse(*info);
        return 0;
    }
    if (code == INPLACE_COMMIT && !shortForm && info->column == kHeight && !KV::IsNum(info->text)) {
        KV::MsgOk(m_hWnd, L"字高必须是数值!");
        return 1; // the editor stays open
    }
    return 0;
}

HBRUSH CTqFillDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT code) {
    HBRUSH brush = CAcUiDialog::OnCtlColor(dc, wnd, code);
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_NOTICE) {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkColor(RGB(255, 0, 0));
    }
    return brush;
}
