// The user-defined wall manager: the walls read from the size database,
// their names and steps edited, a wall picked from a closed polyline, and
// the table rebuilt on "确定".
#include "sectionwork/walldesign/managecustomdtqdlg.h"

#include "sectionwork/walldesign/dqxsseldlg.h"

#include "walldialogs.h"

#include "commonkit/message.h"
#include "editorkit/prompts.h"
#include "roadcore/model/stakeconv.h"
#include "roadstore/dltools.h"
#include "roadstore/htmlview.h"
#include "roadstore/roadtol.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr UINT kMcTipIcon = 64;
constexpr int kMcTipTime = 4000;

// Both lists are single-selection, so the first selected row is the whole selection wherever the
// handlers ask for it. The sketch is laid out as a plain static control, to which DoDataExchange
// attaches m_sketch.
platform::ResourceTable ManageCustomTemplate() {
    using Dlg = CManageCustomDTQDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"管理自定义挡墙",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 400, 230},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kReportList;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(Dlg::IDC_MC_NAMES, L"SysListView32", L"", kReportList | LVS_SINGLESEL, {7, 7, 95, 170});
    add(Dlg::IDC_MC_ADD_WALL, L"Button", L"添加挡墙", kButton, {7, 182, 45, 14});
    add(Dlg::IDC_MC_DELETE_WALL, L"Button", L"删除挡墙", kButton, {57, 182, 45, 14});
    add(Dlg::IDC_MC_PICK, L"Button", L"从图面选择", kButton, {7, 200, 95, 14});
    add(Dlg::IDC_MC_ROWS, L"SysListView32", L"", kReportList | LVS_SINGLESEL, {108, 7, 125, 170});
    add(Dlg::IDC_MC_ADD_ROW, L"Button", L"添加", kButton, {108, 182, 40, 14});
    add(Dlg::IDC_MC_DELETE_ROW, L"Button", L"删除", kButton, {152, 182, 40, 14});
    add(Dlg::IDC_MC_SKETCH, L"Static", L"", kChild | SS_BLACKRECT, {239, 7, 154, 170});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {290, 209, 48, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {345, 209, 48, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialisation, before a dialog can be constructed. The constructor
// takes its module when the caller passes no resource handle.
const platform::ResourceRegistration kManageCustomResources(ManageCustomTemplate());

void SetUpCustomList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Row numbers serve directly as indexes into m_walls and into a wall's rows. A list sorted on
    // its own would make edits and deletions hit the wrong entry.
    list.EnableSort(0);
}

} // namespace

IMPLEMENT_DYNAMIC(CManageCustomDTQDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CManageCustomDTQDlg, CAcUiDialog)
ON_BN_CLICKED(CManageCustomDTQDlg::IDC_MC_ADD_WALL, &CManageCustomDTQDlg::OnAddWall)
ON_BN_CLICKED(CManageCustomDTQDlg::IDC_MC_DELETE_WALL, &CManageCustomDTQDlg::OnDeleteWall)
ON_BN_CLICKED(CManageCustomDTQDlg::IDC_MC_PICK, &CManageCustomDTQDlg::OnPick)
ON_BN_CLICKED(CManageCustomDTQDlg::IDC_MC_ADD_ROW, &CManageCustomDTQDlg::OnAddRow)
ON_BN_CLICKED(CManageCustomDTQDlg::IDC_MC_DELETE_ROW, &CManageCustomDTQDlg::OnDeleteRow)
ON_NOTIFY(LVN_ITEMCHANGED, CManageCustomDTQDlg::IDC_MC_NAMES, &CManageCustomDTQDlg::OnNameChanged)
ON_NOTIFY(NM_CLICK, CManageCustomDTQDlg::IDC_MC_NAMES, &CManageCustomDTQDlg::OnNameClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CManageCustomDTQDlg::IDC_MC_NAMES, &CManageCustomDTQDlg::OnNameBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CManageCustomDTQDlg::IDC_MC_NAMES, &CManageCustomDTQDlg::OnNameEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CManageCustomDTQDlg::IDC_MC_ROWS, &CManageCustomDTQDlg::OnRowChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CManageCustomDTQDlg::IDC_MC_ROWS, &CManageCustomDTQDlg::OnRowBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CManageCustomDTQDlg::IDC_MC_ROWS, &CManageCustomDTQDlg::OnRowEndEdit)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CManageCustomDTQDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CManageCustomDTQDlg::CManageCustomDTQDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kManageCustomResources.Module()) {}

CManageCustomDTQDlg::~CManageCustomDTQDlg() = default;

// The base OnInitDialog runs this exchange, so the three control members are attached to their
// windows before OnInitDialog goes on to add columns and rows.
void CManageCustomDTQDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MC_NAMES, m_listNames);
    DDX_Control(dx, IDC_MC_ROWS, m_listRows);
    DDX_Control(dx, IDC_MC_SKETCH, m_sketch);
}

BOOL CManageCustomDTQDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetUpCustomList(m_listNames);
    m_listNames.InsertColumn(0, L"挡土墙名称", LVCFMT_LEFT, 130);
    SetUpCustomList(m_listRows);
    // The column titled 高度 shows m_dDist and the one titled 宽度 shows m_dHigh. The field names
    // suggest the opposite, so keep this pairing wherever cells are read or written.
    m_listRows.InsertColumn(0, L"高度", LVCFMT_LEFT, 80);
    m_listRows.InsertColumn(1, L"宽度", LVCFMT_LEFT, 80);
    const CString path = sectionwork::walldesign::DtqSizeDbPath();
    // An empty path skips the open attempt. Without a connection the dialog still opens with no
    // walls listed, and OnOK refuses to save.
    m_bConnected = !path.IsEmpty() && m_db.OpenAccess(path) == 1;
    m_walls.clear();
    // The walls are read through the path, while m_db stays open for the write in OnOK.
    if (m_bConnected) sectionwork::walldesign::ReadCustomWalls(path, m_walls);
    for (std::size_t i = 0; i < m_walls.size(); ++i) m_listNames.InsertItem(static_cast<int>(i), m_walls[i].name);
    // Selecting the first row raises LVN_ITEMCHANGED, and OnNameChanged then fills the step list
    // and the sketch. That is why m_walls has to be complete before this call. With no walls
    // nothing is selected.
    SelectName(0);
    // SelectName has already set the focus, and FALSE stops the dialog manager from moving it.
    return FALSE;
}

int CManageCustomDTQDlg::SelectedName() const {
    return sectionwork::walldesign::FirstSelectedRow(m_listNames);
}

// Changing the selection is enough to show a wall: the list's notification leads to ShowWall, so
// callers don't fill the step list themselves. An index outside the list leaves the selection
// alone, but the focus still moves to the names.
void CManageCustomDTQDlg::SelectName(int index) {
    sectionwork::walldesign::SelectListRow(m_listNames, index);
    m_listNames.SetFocus();
}

void CManageCustomDTQDlg::Tip(CWnd& over, const CString& text) {
    DL::ShowToolTip(&over, L"Tarvel提示", text, kMcTipIcon, kMcTipTime);
}

// Hands the wall's current steps to the sketch again, so it has to be called after each change to
// them. An index outside m_walls is ignored.
void CManageCustomDTQDlg::Redraw(int index) {
    if (index < 0 || index >= static_cast<int>(m_walls.size())) return;
    m_sketch.SetDHArr(m_walls[static_cast<std::size_t>(index)].rows);
    m_sketch.Invalidate();
}

// The index must be valid, since it is not checked here; OnNameChanged checks it first. The step
// controls are enabled again because OnNameClick may have disabled them.
void CManageCustomDTQDlg::ShowWall(int index) {
    DL::HideToolTip();
    m_listRows.EnableWindow(TRUE);
    GetDlgItem(IDC_MC_ADD_ROW)->EnableWindow(TRUE);
    GetDlgItem(IDC_MC_DELETE_ROW)->EnableWindow(TRUE);
    const HDM::CDistHighArray& rows = m_walls[static_cast<std::size_t>(index)].rows;
    m_listRows.DeleteAllItems();
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const int row = m_listRows.InsertItem(static_cast<int>(i), DL::TrimRight0(rows[i].m_dDist));
        m_listRows.SetItemText(row, 1, DL::TrimRight0(rows[i].m_dHigh));
    }
    // The sketch gets the new steps before row 0 is selected, because that selection makes
    // OnRowChanged highlight a step in the sketch. The other order would set the highlight against
    // the previous wall's steps. A wall without steps gets no selection.
    Redraw(index);
    sectionwork::walldesign::SelectListRow(m_listRows, 0);
}

void CManageCustomDTQDlg::ClearWall() {
    m_listRows.DeleteAllItems();
    m_sketch.SetDHArr(HDM::CDistHighArray());
    m_sketch.Invalidate();
}

void CManageCustomDTQDlg::OnNameChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(header);
    // Item changes also cover text and images; the state fields matter only when LVIF_STATE is
    // set.
    if ((info->uChanged & LVIF_STATE) == 0) return;
    const bool nowSelected = (info->uNewState & LVIS_SELECTED) != 0;
    const bool wasSelected = (info->uOldState & LVIS_SELECTED) != 0;
    // Only the step from unselected to selected loads a wall. A row going from selected (2) to
    // selected and focused (3) was selected before, so the steps are not loaded a second time. The
    // range check covers a list row that has no entry in m_walls.
    if (nowSelected && !wasSelected && info->iItem >= 0 && info->iItem < static_cast<int>(m_walls.size()))
        ShowWall(info->iItem);
}

void CManageCustomDTQDlg::OnNameClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // A click beside the names clears the selection. The step controls are then disabled, as there
    // would be no wall to apply an edit to; ShowWall enables them when a name is selected again.
    if (SelectedName() >= 0) return;
    m_listRows.EnableWindow(FALSE);
    GetDlgItem(IDC_MC_ADD_ROW)->EnableWindow(FALSE);
    GetDlgItem(IDC_MC_DELETE_ROW)->EnableWindow(FALSE);
    Tip(m_listNames, L"必须选中某一名称才能进行操作。");
}

void CManageCustomDTQDlg::OnRowChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(header);
    if ((info->uChanged & LVIF_STATE) == 0) return;
    // The highlight follows a newly selected row. Losing the selection alone does not remove it.
    if ((info->uNewState & LVIS_SELECTED) != 0 && (info->uOldState & LVIS_SELECTED) == 0)
        m_sketch.SetHighLight(info->iItem);
}

void CManageCustomDTQDlg::OnNameBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // The edit opens over the name with its whole text selected, so typing replaces it. The result
    // arrives in OnNameEndEdit.
    if (CSuperEdit* edit =
            m_listNames.ShowInPlaceEdit(info->item.iItem, 0, m_listNames.GetItemText(info->item.iItem, 0)))
        edit->SetSel(0, -1);
}

void CManageCustomDTQDlg::OnNameEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int index = info->item.iItem;
    // The text pointer is null when the edit was cancelled, and the name then stays.
    if (index < 0 || index >= static_cast<int>(m_walls.size()) || info->item.pszText == nullptr) return;
    const CString name = info->item.pszText;
    if (name.IsEmpty() || name == m_walls[static_cast<std::size_t>(index)].name) return;
    // The wall's own index is left out of the search. The search ignores case, so without that
    // exception changing "Wall" to "wall" would be refused as a duplicate of itself.
    if (sectionwork::walldesign::FindCustomWall(m_walls, name, index) >= 0) {
        Tip(m_listNames, L"挡墙名称重复:" + name);
        return;
    }
    // The entry and the list row are changed together, because OnOK saves from m_walls and not
    // from the list.
    m_walls[static_cast<std::size_t>(index)].name = name;
    m_listNames.SetItemText(index, 0, name);
}

void CManageCustomDTQDlg::OnRowBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    CSuperEdit* edit = m_listRows.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem,
                                                  m_listRows.GetItemText(info->item.iItem, info->item.iSubItem));
    if (edit == nullptr) return;
    edit->SetInputFloat(1, -1e30, 1e30, 0, 1, L"");
    edit->SetSel(0, -1);
}

// This only warns. The edited values stay in place, so an outline may cross for a while as its
// steps are entered one by one; OnOK is where such a wall is refused.
void CManageCustomDTQDlg::TellOutline(int index) {
    const HDM::CDistHighArray& rows = m_walls[static_cast<std::size_t>(index)].rows;
    if (rows.GetSize() == 1)
        Tip(m_listRows, L"至少需要两行参数.");
    else if (sectionwork::walldesign::CustomOutlineCrosses(rows))
        Tip(m_listRows, L"请注意,当前数据存在交叉");
}

void CManageCustomDTQDlg::OnRowEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int wall = SelectedName();
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (wall < 0 || info->item.pszText == nullptr || (column != 0 && column != 1)) return;
    // A reference, so the assignments below change the wall in m_walls directly.
    HDM::CDistHighArray& rows = m_walls[static_cast<std::size_t>(wall)].rows;
    if (row < 0 || row >= rows.GetSize()) return;
    const CString text = info->item.pszText;
    const CString old = m_listRows.GetItemText(row, column);
    double value = 0, oldValue = 0;
    // Text that is not a number leaves both the step and the cell as they were.
    if (!ui::TypedNumber(&m_listRows, text, value)) return;
    ui::ReadTypedNumber(old, oldValue);
    // A number typed this far from the cell's changes it.
    constexpr double kCellChanged = 0.0001;
    // Either difference is enough. Typing "1500.0" over "1500" gives the same number but other
    // text, so the cell takes the text as typed; ShowWall formats it again the next time the wall
    // is shown.
    if (std::fabs(value - oldValue) >= kCellChanged ||
        text.CompareNoCase(old) != 0) {
        if (column == 0)
            rows[row].m_dDist = value;
        else
            rows[row].m_dHigh = value;
        m_listRows.SetItemText(row, column, text);
        Redraw(wall);
    }
    // Runs after an edit without a change too, so a wall that still crosses is reported again.
    TellOutline(wall);
}

void CManageCustomDTQDlg::OnAddWall() {
    const CString name = sectionwork::walldesign::NextCustomWallName(m_walls);
    // The new wall has no steps and is not selected. Both the vector and the list grow at the end,
    // which keeps their indexes equal. Until it gets at least two steps, the check in OnOK stops
    // the save.
    m_walls.push_back({name, {}});
    m_listNames.InsertItem(m_listNames.GetItemCount(), name);
}

void CManageCustomDTQDlg::OnDeleteWall() {
    const int index = SelectedName();
    if (index < 0) {
        Tip(m_listNames, L"没有选中项");
        return;
    }
    // Removing the same index from the vector and the list keeps every later wall in step with its
    // row.
    m_walls.erase(m_walls.begin() + index);
    m_listNames.DeleteItem(index);
    // With no wall left, no later selection can replace the steps on display, so they are emptied
    // here.
    if (m_walls.empty()) ClearWall();
}

void CManageCustomDTQDlg::OnAddRow() {
    const int wall = SelectedName();
    if (wall < 0) {
        Tip(m_listRows, L"请先选择一种挡土墙");
        return;
    }
    // A new step starts as (0, 0). Such a step is no side of the outline, and it is dropped when
    // the walls are written, so one left unfilled does not reach the database.
    m_walls[static_cast<std::size_t>(wall)].rows.Add(HDM::CDist_High(0, 0));
    const int row = m_listRows.InsertItem(m_listRows.GetItemCount(), L"0");
    m_listRows.SetItemText(row, 1, L"0");
    Redraw(wall);
}

void CManageCustomDTQDlg::OnDeleteRow() {
    const int wall = SelectedName();
    const int row = sectionwork::walldesign::FirstSelectedRow(m_listRows);
    if (wall < 0 || row < 0) {
        Tip(m_listRows, L"没有选中项");
        return;
    }
    // Two steps are the least that the check in OnOK accepts, so a wall that has exactly two keeps
    // them.
    if (m_listRows.GetItemCount() == 2) {
        Tip(m_listRows, L"必须至少保留两行参数");
        return;
    }
    m_walls[static_cast<std::size_t>(wall)].rows.RemoveAt(row);
    m_listRows.DeleteItem(row);
    Redraw(wall);
    if (sectionwork::walldesign::CustomOutlineCrosses(m_walls[static_cast<std::size_t>(wall)].rows))
        Tip(m_listRows, L"请注意,当前数据存在交叉");
}

// Control passes to the drawing editor for the prompts, so each way out has to call
// CompleteEditorCommand once to give it back to the dialog. Nothing is added to m_walls until both
// the outline and the name are settled, and a cancelled pick therefore changes nothing.
void CManageCustomDTQDlg::OnPick() {
    BeginEditorCommand();
    HDM::CDistHighArray rows;
    for (;;) {
        // The filter limits the pick to lightweight polylines. The list is allocated by
        // acutBuildList and belongs to the caller, so each pass builds its own and releases it
        // before the status is tested, which covers the early return as well.
        resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE", 0);
        Tarvel::CAcUiPrEntity prompt(L"请选择表示挡土墙的多段线", nullptr, filter);
        prompt.setAllowNone(true);
        const Tarvel::CAcUiPrBase::Status picked = prompt.go();
        acutRelRb(filter);
        // Cancelling and answering with nothing both end the command; the retries below are for a
        // polyline that was picked but cannot be used.
        if (picked != Tarvel::CAcUiPrBase::kNormal) {
            CompleteEditorCommand();
            return;
        }
        bool closed = false;
        {
            // The smart pointer closes the polyline at the end of this block, before its id is
            // passed on to GetPlineChildArr.
            AcDbObjectPointer<AcDbPolyline> polyline(prompt.objectId(), AcDb::kForRead);
            if (polyline.openStatus() != Acad::eOk) {
                acutPrintf(L"\n打开多段线失败,请重试");
                continue;
            }
            AcGePoint3d start, end;
            polyline->getStartPoint(start);
            polyline->getEndPoint(end);
            // A polyline counts as closed through its flag or through ends that coincide within
            // kSamePoint. One drawn (0,0), (2,0), (2,3), (0,3), (0,0) without the flag passes, its
            // ends being 0 apart.
            closed = polyline->isClosed() || start.distanceTo(end) < road::kSamePoint;
        }
        if (!closed) {
            acutPrintf(L"\n所选的多段线不闭合,请重试");
            continue;
        }
        CArray<_CPLineChild, _CPLineChild&> segments;
        if (!DL::GetPlineChildArr(prompt.objectId(), segments)) {
            CompleteEditorCommand();
            ::MessageBox(GetSafeHwnd(), L"提取多段线数据失败,请重试", L"Tarvel提示", MB_OK | MB_ICONERROR);
            return;
        }
        sectionwork::walldesign::CustomRowsFromSegments(segments, rows);
        break;
    }
    CString name;
    // Unlike the first loop, only kCancel gives up here. Other answers without a usable name ask
    // again, so the outline already picked is not lost by a slip. The name must differ from all
    // listed walls, ignoring case.
    for (;;) {
        Tarvel::CAcUiPrString prompt(L"请输入挡墙名称", true);
        const Tarvel::CAcUiPrBase::Status answered = prompt.go();
        if (answered == Tarvel::CAcUiPrBase::kCancel) {
            CompleteEditorCommand();
            return;
        }
        if (answered != Tarvel::CAcUiPrBase::kNormal) continue;
        name = prompt.value();
        if (name.IsEmpty()) {
            acutPrintf(L"\n请输入名称.");
            continue;
        }
        if (sectionwork::walldesign::FindCustomWall(m_walls, name) >= 0) {
            acutPrintf(L"\n输入的名称与现有挡墙同名,请输入其他的名称.");
            continue;
        }
        break;
    }
    CompleteEditorCommand();
    // The wall goes into m_walls before its row is selected: OnNameChanged ignores an index beyond
    // the vector, so the other order would leave the new wall's steps unshown.
    m_walls.push_back({name, rows});
    const int at = m_listNames.InsertItem(m_listNames.GetItemCount(), name);
    SelectName(at);
}

void CManageCustomDTQDlg::OnOK() {
    DL::HideToolTip();
    // The check gets the walls in list order, and the index it returns counts in m_walls. It can
    // therefore be used as the list row to select.
    std::vector<int> order;
    for (std::size_t i = 0; i < m_walls.size(); ++i) order.push_back(static_cast<int>(i));
    const sectionwork::walldesign::CustomWallFault fault = sectionwork::walldesign::CheckCustomWalls(m_walls, order);
    if (fault.index >= 0) {
        // The faulty wall is selected first, so its steps are on view beside the message. The
        // dialog stays open for the correction.
        SelectName(fault.index);
        if (fault.tip)
            Tip(m_listNames, fault.message);
        else
            KV::MsgOk(GetSafeHwnd(), fault.message);
        return;
    }
    // The walls are put in name order in a copy. m_walls keeps the list's order, so the indexes
    // still match if the save fails and editing goes on.
    sectionwork::walldesign::CustomWalls sorted;
    for (const sectionwork::walldesign::CustomWall& wall : m_walls)
        sectionwork::walldesign::AddCustomWall(sorted, wall.name, wall.rows);
    // A failed write leaves the old table as it was, and the dialog stays open with the edits
    // still in it. A missing connection ends in the same message.
    if (!m_bConnected || !sectionwork::walldesign::WriteCustomWalls(m_db, sorted)) {
        KV::MsgOk(GetSafeHwnd(), L"自定义挡墙保存失败,原有的挡墙保持不变.");
        return;
    }
    CAcUiDialog::OnOK();
}

// TRUE keeps the focus here when the cursor passes over the drawing, so an open cell edit is not
// interrupted.
LRESULT CManageCustomDTQDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
