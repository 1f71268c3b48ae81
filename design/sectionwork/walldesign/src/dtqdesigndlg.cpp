// The retaining-wall design: the whole-range settings, the special segments
// by stake range, their stake edits and order, and the wall definition file
// read and written.
#include "sectionwork/walldesign/dtqdesigndlg.h"

#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/controls/inplaceedit.h"
#include "sectionwork/walldesign/dtqsetdlg.h"

#include "walldialogs.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/gdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr wchar_t kDtqFilter[] = L"挡土墙定义文件(*.dtq)|*.dtq|";
constexpr wchar_t kDtqDesignNote[] =
    L"1.设计时先匹配\"特殊段设置\",再匹配\"全段设置\"。\n2.双击\"特殊段设置\"序号列可进入对应段参数设置。";
constexpr UINT kDtqDesignTipIcon = 64;
constexpr int kDtqDesignTipTime = 4000;

// One runner serves all dialogs of the process; while it is null, RunSettings opens CDtqSetDlg
// itself.
CDtqDesignDlg::SettingsRunner g_dtqSettingsRunner = nullptr;

platform::ResourceTable DtqDesignTemplate() {
    using Dlg = CDtqDesignDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"挡土墙设计",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 220, 250},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kReportList;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Static", L"桩号范围：", kChild, {7, 9, 40, 8});
    // The range is display text written by OnInitDialog, so the edit is read-only.
    add(Dlg::IDC_DD_RANGE, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, {48, 7, 112, 12});
    add(Dlg::IDC_DD_ALLSET, L"Button", L"全 段 设 置", kButton, {164, 6, 49, 14});
    add(0xFFFF, L"Button", L"特殊段设置", kGroup, {7, 24, 206, 140});
    add(Dlg::IDC_DD_LIST, L"SysListView32", L"",
        kReportList, {12, 35, 196, 104});
    add(Dlg::IDC_DD_ADD, L"Button", L"添加", kButton, {12, 144, 40, 14});
    add(Dlg::IDC_DD_DELETE, L"Button", L"删除", kButton, {56, 144, 40, 14});
    add(0xFFFF, L"Button", L"注:", kGroup, {7, 168, 206, 52});
    // The note needs an id of its own because OnCtlColor recognises it by that id to colour its
    // text.
    add(Dlg::IDC_DD_NOTE, L"Static", kDtqDesignNote, kChild, {12, 179, 196, 36});
    add(Dlg::IDC_DD_OPEN, L"Button", L"打开文件", kButton, {7, 228, 50, 14});
    add(Dlg::IDC_DD_SAVE, L"Button", L"保存文件", kButton, {61, 228, 50, 14});
    add(IDCANCEL, L"Button", L"退出", kButton, {163, 228, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The constructor takes the resource module from this object when the caller passes none.
const platform::ResourceRegistration kDtqDesignResources(DtqDesignTemplate());

// One list row as the re-sort takes it out and puts it back.
struct DtqDesignRow {
    CString start, end;
    // The index of the row's segment in m_DtqArr, kept in the list as item data so that it travels
    // with the row.
    DWORD_PTR record = 0;
    // The sort key, filled just for rows that have a start stake.
    double stake = 0;
};

} // namespace

IMPLEMENT_DYNAMIC(CDtqDesignDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDtqDesignDlg, CAcUiDialog)
ON_BN_CLICKED(CDtqDesignDlg::IDC_DD_ALLSET, &CDtqDesignDlg::OnAllSet)
ON_BN_CLICKED(CDtqDesignDlg::IDC_DD_ADD, &CDtqDesignDlg::OnAdd)
ON_BN_CLICKED(CDtqDesignDlg::IDC_DD_DELETE, &CDtqDesignDlg::OnDelete)
ON_BN_CLICKED(CDtqDesignDlg::IDC_DD_OPEN, &CDtqDesignDlg::OnOpen)
ON_BN_CLICKED(CDtqDesignDlg::IDC_DD_SAVE, &CDtqDesignDlg::OnSave)
ON_COMMAND(CDtqDesignDlg::IDM_DD_ADD, &CDtqDesignDlg::OnAdd)
ON_COMMAND(CDtqDesignDlg::IDM_DD_DELETE, &CDtqDesignDlg::OnDelete)
ON_NOTIFY(LVN_BEGINLABELEDITW, CDtqDesignDlg::IDC_DD_LIST, &CDtqDesignDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CDtqDesignDlg::IDC_DD_LIST, &CDtqDesignDlg::OnEndEdit)
ON_NOTIFY(NM_DBLCLK, CDtqDesignDlg::IDC_DD_LIST, &CDtqDesignDlg::OnDblClick)
ON_WM_CONTEXTMENU()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDtqDesignDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDtqDesignDlg::SettingsRunner CDtqDesignDlg::SetSettingsRunner(SettingsRunner runner) {
    // The former runner is returned so that a caller can put it back afterwards.
    const SettingsRunner previous = g_dtqSettingsRunner;
    g_dtqSettingsRunner = runner;
    return previous;
}

CDtqDesignDlg::CDtqDesignDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kDtqDesignResources.Module()) {}

CDtqDesignDlg::~CDtqDesignDlg() = default;

void CDtqDesignDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DD_LIST, m_list);
}

// The tolerance of all stake comparisons in this dialog.
double CDtqDesignDlg::Step() const {
    return DL::GetDoublePrec(-1);
}

CString CDtqDesignDlg::StakeText(double stake) const {
    // A stake within the tolerance of zero is printed as exactly zero, so a tiny negative
    // remainder does not show up in the text.
    if (std::fabs(stake) < Step()) stake = 0;
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

BOOL CDtqDesignDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The chain needs its stake code before the first StakeText call, which turns real stakes into
    // the stake text of that chain.
    m_chain.SetStakeCode(m_strStakeCode);
    if (m_bFreeInput) {
        SetDlgItemText(IDC_DD_RANGE, L"自由输入");
    } else {
        CString range;
        range.Format(L"[%s～%s]", StakeText(m_dStartZh).GetString(), StakeText(m_dEndZh).GetString());
        SetDlgItemText(IDC_DD_RANGE, range);
    }
    // The list's own row deletion only: rows it inserted or moved by its
    // keys would not carry their segment records along.
    m_list.ModifyExtendedStyle(sectionwork::kListRowNumbers | sectionwork::kListDeleteRows,
                               sectionwork::kListNewRows | sectionwork::kListMoveRows);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(kDdStart, L"起始桩号", LVCFMT_LEFT, 75);
    m_list.InsertColumn(kDdEnd, L"结束桩号", LVCFMT_LEFT, 75);
    // Loading comes last, since it needs the chain for the stake texts and the columns for the
    // cells.
    if (!m_strDtqFile.IsEmpty() && KV::IsExist(m_strDtqFile)) LoadDtqFile(m_strDtqFile);
    return TRUE;
}

HBRUSH CDtqDesignDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CAcUiDialog::OnCtlColor(dc, wnd, type);
    // Just the text colour is changed; the brush remains the one the base class chose.
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_DD_NOTE) dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}

// Replaces the whole-range settings, the segments and the list by the file's contents. The file is
// read into local objects first, so a failed read leaves the dialog as it was.
bool CDtqDesignDlg::LoadDtqFile(const CString& path) {
    Dtq::CDtqFileData header;
    Dtq::CDtqFileArray records;
    if (!Dtq::ReadDtqFile(path, header, records)) return false;
    m_DtqAll = header;
    m_DtqArr.Copy(records);
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < m_DtqArr.GetSize(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), StakeText(m_DtqArr[i].m_dSZh));
        m_list.SetItemText(row, kDdEnd, StakeText(m_DtqArr[i].m_dEZh));
        // The item data links a row to its record. From here on the row number may differ from the
        // record index, because sorting and deleting change the rows but not m_DtqArr.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
    }
    if (m_list.GetItemCount() > 0) SelectRow(0);
    // A loaded file brings whole-range settings with it, so OnSave need not ask for them.
    m_bAllSet = true;
    return true;
}

int CDtqDesignDlg::FirstSelected() const {
    return sectionwork::walldesign::FirstSelectedRow(m_list);
}

void CDtqDesignDlg::SelectRow(int row, UINT state) {
    sectionwork::walldesign::SelectListRow(m_list, row, state);
}

// The data is changed on acceptance and true returned; with the built-in dialog a cancel leaves it
// untouched. An installed runner takes the dialog's place entirely.
bool CDtqDesignDlg::RunSettings(Dtq::CDtqFileData& data) {
    if (g_dtqSettingsRunner != nullptr) return g_dtqSettingsRunner(this, data);
    CDtqSetDlg dialog(this);
    dialog.m_data = data;
    if (dialog.DoModal() != IDOK) return false;
    data = dialog.m_data;
    return true;
}

void CDtqDesignDlg::OnAllSet() {
    // The settings work on a copy, so that a refused change cannot reach m_DtqAll.
    Dtq::CDtqFileData copy(m_DtqAll);
    if (!RunSettings(copy)) return;
    m_DtqAll = copy;
    m_bAllSet = true;
}

void CDtqDesignDlg::OnDblClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = FirstSelected();
    if (row < 0) return;
    // The record is found through the item data and checked against the array, because after a
    // sort row 0 may well belong to record 2.
    const auto index = static_cast<INT_PTR>(m_list.GetItemData(row));
    if (index < 0 || index >= m_DtqArr.GetSize()) return;
    Dtq::CDtqFileData copy(m_DtqArr[index]);
    if (RunSettings(copy)) m_DtqArr[index] = copy;
    SelectRow(row);
    m_list.SetFocus();
}

void CDtqDesignDlg::OnAdd() {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    // The new record goes to the end of m_DtqArr, so existing indexes stay valid. Its row has
    // blank stakes until they are edited.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(m_DtqArr.Add(Dtq::CDtqFileData())));
    SelectRow(row);
    m_list.SetFocus();
}

void CDtqDesignDlg::OnDelete() {
    const int row = FirstSelected();
    if (row < 0) {
        KV::MsgOk(GetSafeHwnd(), L"请先选择后再删除!");
        return;
    }
    const UINT state = m_list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    // The row goes but its record stays in m_DtqArr, since removing it would shift the indexes
    // held by other rows: with records 0, 1 and 2, dropping 1 would leave the last row pointing
    // past the end. OnSave collects by row, so the left-over record is not written.
    m_list.DeleteItem(row);
    const int count = m_list.GetItemCount();
    // The following row takes over the selection and focus state, or the new last row when the
    // last one was deleted.
    if (count > 0) SelectRow(row < count ? row : count - 1, state);
    m_list.SetFocus();
}

void CDtqDesignDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) {
        CAcUiDialog::OnContextMenu(wnd, point);
        return;
    }
    sectionwork::walldesign::ShowRowMenu(*this, m_list, point, IDM_DD_ADD, IDM_DD_DELETE);
}

void CDtqDesignDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    m_list.EditSubLabel(info->item.iItem, info->item.iSubItem);
}

void CDtqDesignDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || (column != kDdStart && column != kDdEnd)) return;
    // The new text is read from the cell itself, so the list must have stored it before this
    // handler runs.
    const CString edited = m_list.GetItemText(row, column);
    // An emptied start stake changes the row's place, so the list is sorted even though there is
    // nothing to check.
    if (edited.IsEmpty()) {
        SortRows();
        return;
    }
    // A stake the chain does not know is cleared from the cell, and the record keeps its former
    // values.
    if (!m_chain.IsHaveStake(edited)) {
        DL::ShowToolTip(&m_list, L"Tarvel提示", L"输入的桩号不存在", kDtqDesignTipIcon, kDtqDesignTipTime);
        m_list.SetItemText(row, column, L"");
        return;
    }
    double start = m_chain.GetRealStake(m_list.GetItemText(row, kDdStart), false);
    double end = m_chain.GetRealStake(m_list.GetItemText(row, kDdEnd), false);
    // A start outside the road is moved to the nearer end, with one step of tolerance. On a road
    // from 0 to 1000 a start of 1200 becomes 1000.
    if (start < m_dStartZh - Step()) start = m_dStartZh;
    if (start > m_dEndZh + Step()) start = m_dEndZh;
    // The edited cell is rewritten from the real stake, so it shows the common stake form and any
    // correction of the start.
    m_list.SetItemText(row, column, StakeText(column == kDdStart ? start : end));
    // No wall past the road: an end beyond it is cut at the road's end.
    if (!m_list.GetItemText(row, kDdEnd).IsEmpty() && end > m_dEndZh + Step()) {
        end = m_dEndZh;
        m_list.SetItemText(row, kDdEnd, StakeText(end));
        CString note;
        note.Format(L"结束桩号超出道路终点，已改为道路终点%s", StakeText(end).GetString());
        DL::ShowToolTip(&m_list, L"Tarvel提示", note, kDtqDesignTipIcon, kDtqDesignTipTime);
    }
    const auto index = static_cast<INT_PTR>(m_list.GetItemData(row));
    if (index >= 0 && index < m_DtqArr.GetSize()) {
        // Record and row are kept in step here; OnSave checks and writes the record's numbers, not
        // the cell texts.
        m_DtqArr[index].m_dSZh = start;
        m_DtqArr[index].m_dEZh = end;
    }
    // Sorting must be last, because it rebuilds the list and row may then mean another segment.
    SortRows();
}

// Orders the rows by start stake with the unfinished ones at the end: starts of 300, blank and 100
// become 100, 300, blank. m_DtqArr is not reordered; each row takes its record index along.
void CDtqDesignDlg::SortRows() {
    const int selected = FirstSelected();
    // The selection is remembered by record, since row numbers change. Index 0 is a real record,
    // so the test further down also needs selected to be at least 0.
    const DWORD_PTR selectedRecord = selected >= 0 ? m_list.GetItemData(selected) : 0;
    std::vector<DtqDesignRow> withStart, withoutStart;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        DtqDesignRow row{m_list.GetItemText(i, kDdStart), m_list.GetItemText(i, kDdEnd), m_list.GetItemData(i)};
        if (row.start.IsEmpty()) {
            // A row with no start stake is kept if it has a record in m_DtqArr and dropped
            // otherwise.
            if (row.record < static_cast<DWORD_PTR>(m_DtqArr.GetSize())) withoutStart.push_back(row);
        } else {
            // The comparison uses real stakes, as the order of the texts need not be the order
            // along the road.
            row.stake = m_chain.GetRealStake(row.start, false);
            withStart.push_back(row);
        }
    }
    // Rows with the same start keep their present order, so repeated sorting does not shuffle
    // them.
    std::stable_sort(withStart.begin(), withStart.end(),
                     [](const DtqDesignRow& a, const DtqDesignRow& b) { return a.stake < b.stake; });
    withStart.insert(withStart.end(), withoutStart.begin(), withoutStart.end());
    m_list.DeleteAllItems();
    int reselect = -1;
    for (const DtqDesignRow& row : withStart) {
        const int at = m_list.InsertItem(m_list.GetItemCount(), row.start);
        m_list.SetItemText(at, kDdEnd, row.end);
        m_list.SetItemData(at, row.record);
        if (selected >= 0 && row.record == selectedRecord) reselect = at;
    }
    SelectRow(reselect);
}

void CDtqDesignDlg::OnSave() {
    if (!m_bAllSet) {
        KV::MsgOk(GetSafeHwnd(), L"请进行全段设置!");
        return;
    }
    // Rows missing a stake are removed for good before saving. Going from the last row down keeps
    // the numbers of the rows still to be visited unchanged.
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i) {
        if (m_list.GetItemText(i, kDdStart).IsEmpty() || m_list.GetItemText(i, kDdEnd).IsEmpty()) m_list.DeleteItem(i);
    }
    Dtq::CDtqFileArray records;
    std::vector<int> rows; // the list row of each record
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const auto index = static_cast<INT_PTR>(m_list.GetItemData(i));
        if (index < 0 || index >= m_DtqArr.GetSize()) continue;
        const Dtq::CDtqFileData& segment = m_DtqArr[index];
        // The end must lie at least one step beyond the start, so equal and reversed stakes are
        // both refused.
        if (segment.m_dEZh - segment.m_dSZh < Step()) {
            KV::MsgOk(GetSafeHwnd(), L"起始桩号必须小于结束桩号!");
            SelectRow(i);
            m_list.SetFocus();
            return;
        }
        // A stake in two segments would get the first one's wall only:
        // segments may meet, not overlap. The rows are named by their
        // numbers in the list.
        for (INT_PTR k = 0; k < records.GetSize(); ++k) {
            double from = records[k].m_dSZh, to = records[k].m_dEZh;
            if (IntersectStakeRange(from, to, segment.m_dSZh, segment.m_dEZh) == 0) continue;
            CString text;
            // The row numbers are kept apart from the record numbers because skipped rows make
            // them differ. If row 0 is skipped, record 0 comes from row 1 and is named segment 2.
            text.Format(L"第%d段定义和第%d段定义重复,请修改!", rows[static_cast<size_t>(k)] + 1, i + 1);
            KV::MsgOk(GetSafeHwnd(), text);
            SelectRow(i);
            m_list.SetFocus();
            return;
        }
        records.Add(segment);
        rows.push_back(i);
    }
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(FALSE, L"dtq", m_strStakeCode, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDtqFilter, this);
    // The dialog keeps just a pointer to the text, so folder must live until DoModal has returned.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // The collected records are written, not m_DtqArr, which may still hold records of deleted
    // rows and is in order of creation.
    if (!Dtq::WriteDtqFile(path, m_DtqAll, records)) {
        KV::MsgOk(GetSafeHwnd(), CString(L"无法写入文件") + path + L"，数据没有保存。");
        return;
    }
    // The path is registered when the stake code has no file of this kind yet; an existing entry
    // is not replaced by saving under another name.
    if (!m_strStakeCode.IsEmpty() && !CProjManager::FileExist(CProjManager::eDtq, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eDtq, m_strStakeCode, path);
    DL::AddToProject(path);
}

void CDtqDesignDlg::OnOpen() {
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CFileDialog dialog(TRUE, L"dtq", m_strStakeCode, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kDtqFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    LoadDtqFile(dialog.GetPathName());
}

LRESULT CDtqDesignDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE tells AutoCAD to leave the keyboard focus in this dialog, so typing into a stake cell
    // is not interrupted.
    return TRUE;
}
