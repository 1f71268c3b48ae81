/*
 * Shows a road's reference points in an editable list and writes them back to a file. The list
 * text is the working copy: LoadFile fills it, the edit handlers change it, and SaveRows parses it
 * again into m_points just before writing. m_brokenChain converts between the stakes shown and the
 * real stations stored, so it must be set to the file's road before rows are loaded, edited or
 * saved. Lines the reader refused are remembered by file and number, which lets SaveRows warn
 * before it overwrites that file.
 */
#include "gradeworks/sketchlisp/rfddlg.h"
#include "roadfilechoice.h"

#include "gradeworks/elevations/projectfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/rfdfile.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr DWORD kRfdModal = platform::dialogstyle::kModal;
constexpr DWORD kRfdChild = platform::dialogstyle::kChild;
constexpr DWORD kRfdEdit = platform::dialogstyle::kEdit;
constexpr DWORD kRfdButton = platform::dialogstyle::kButton;
constexpr DWORD kRfdCellClickEdits = 5; // a click on a cell asks the dialog for an editor
// Limits both the in-place editor and the check in SaveRows, whose message spells the range out as
// text; a change has to reach that text too.
constexpr double kRfdElevationBound = 1e30;
constexpr const wchar_t* kRfdFilter = L"动态拉坡参考点文件 (*.rfd)|*.rfd|Excel文件(*.xls)|*.xls||";

// The dialog and its list may share the number 1004, since dialog and control ids are looked up
// separately. The list is single-selection, which the row commands count on when they take the
// first selected row. IDOK leads to SaveRows and does not close the dialog.
const platform::ResourceRegistration kRfdDialogResources({
    .dialogs = {{.id = CRfdDlg::IDD,
                 .caption = L"纵断面动态拉坡参考点定义",
                 .style = kRfdModal,
                 .rect = {0, 0, 300, 230},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"主桩号代号", kRfdChild, {7, 9, 50, 10}},
                              {CRfdDlg::IDC_STAKE_CODE, L"Edit", L"", kRfdEdit | ES_READONLY, {60, 7, 80, 14}},
                              {CRfdDlg::IDC_LIST, L"SysListView32", L"",
                               kRfdChild | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP,
                               {7, 26, 226, 197}},
                              {CRfdDlg::IDC_OPEN_FILE, L"Button", L"打开文件", kRfdButton, {240, 26, 53, 14}},
                              {CRfdDlg::IDC_ADD_ROW, L"Button", L"增加一行", kRfdButton, {240, 46, 53, 14}},
                              {CRfdDlg::IDC_DELETE_ROW, L"Button", L"删除一行", kRfdButton, {240, 66, 53, 14}},
                              {CRfdDlg::IDC_DELETE_ALL, L"Button", L"全部删除", kRfdButton, {240, 86, 53, 14}},
                              {IDOK, L"Button", L"存入文件", kRfdButton | BS_DEFPUSHBUTTON, {240, 189, 53, 14}},
                              {IDCANCEL, L"Button", L"退   出", kRfdButton, {240, 209, 53, 14}}}}},
});

} // namespace

// The two list notifications form a pair: the first opens the editor on the clicked cell, the
// second brings back the typed text, which reaches the cell only if OnEndEdit stores it.
BEGIN_MESSAGE_MAP(CRfdDlg, CDialog)
ON_BN_CLICKED(CRfdDlg::IDC_OPEN_FILE, &CRfdDlg::OnOpenFile)
ON_BN_CLICKED(CRfdDlg::IDC_ADD_ROW, &CRfdDlg::OnAddRow)
ON_BN_CLICKED(CRfdDlg::IDC_DELETE_ROW, &CRfdDlg::OnDeleteRow)
ON_BN_CLICKED(CRfdDlg::IDC_DELETE_ALL, &CRfdDlg::OnDeleteAll)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRfdDlg::IDC_LIST, &CRfdDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CRfdDlg::IDC_LIST, &CRfdDlg::OnEndEdit)
END_MESSAGE_MAP()

CRfdDlg::CRfdDlg(CWnd* parent) : CDialog(IDD, parent) {}

// DDX_Control attaches m_list during the first exchange, so the list can be used only after
// CDialog::OnInitDialog has run.
void CRfdDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
}

// Compares the files themselves and not the spelling of their paths, so another route to the same
// file still matches. A path that does not exist yet sets the error code and gives false, which is
// right for a save under a new name.
bool CRfdDlg::IsLeftOutFile(const CString& path) const {
    if (m_strLeftOutFile.IsEmpty()) return false;
    std::error_code error;
    return std::filesystem::equivalent(platform::MapPath(path.GetString()),
                                       platform::MapPath(m_strLeftOutFile.GetString()), error);
}

// The way from a stored station to the stake text shown; GetRealStake in OnEndEdit and SaveRows
// goes the other way on the same chain.
CString CRfdDlg::StakeText(double station) const {
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(station, false), -1, false);
}

BOOL CRfdDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SetKVListCtrlStyle(kRfdCellClickEdits);
    m_list.EnableSort(0);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect area;
    m_list.GetClientRect(&area);
    // A client width of 340 gives 340 / 3 - 1 = 112 a column, 336 in all, so the three columns fit
    // without a horizontal scroll bar.
    const int third = area.Width() / 3 - 1;
    m_list.InsertColumn(kStakeColumn, L"桩  号", LVCFMT_LEFT, third);
    m_list.InsertColumn(kElevationColumn, L"标  高（米）", LVCFMT_LEFT, third);
    m_list.InsertColumn(kRemarkColumn, L"备注", LVCFMT_LEFT, third);
    m_points.RemoveAll();
    if (g_pVorlAppInfo != nullptr) m_strProjectFolder = g_pVorlAppInfo->CurPrjDir();
    DL::GetMainStake(m_strStakeCode);
    if (m_strFilePath.IsEmpty()) {
        m_brokenChain.SetStakeCode(m_strStakeCode);
        if (!CProjManager::GetFilePath(CProjManager::eRfd, m_strStakeCode, m_strFilePath, false))
            m_strFilePath.Empty();
    } else {
        // The caller's file, on the chains of the road it belongs to.
        CString stakeCode;
        if (!CProjManager::GetStakeCode(m_strFilePath, stakeCode)) stakeCode = m_strStakeCode;
        m_brokenChain.SetStakeCode(stakeCode);
    }
    // Comes last because LoadFile needs the columns and the broken chain set above.
    if (!m_strFilePath.IsEmpty()) LoadFile(m_strFilePath);
    UpdateData(FALSE);
    return TRUE;
}

// Reads into local arrays first, so a failed read leaves the rows and the record of left-out lines
// alone. After a good read that record is rebuilt for this file alone, and the rows are replaced.
bool CRfdDlg::LoadFile(const CString& path) {
    ZDM::CRfdDataArray points;
    std::vector<ZDM::CBgzRefusal> refused;
    if (!ZDM::ZdmGetRfd(path, points, &m_brokenChain, refused)) return false;
    m_strLeftOutFile.Empty();
    m_strLeftOutLines.Empty();
    if (!refused.empty()) {
        // The rows will not hold these lines: saved over, the file would
        // lose them, so the save asks first.
        m_strLeftOutFile = path;
        for (const ZDM::CBgzRefusal& r : refused) {
            CString number;
            number.Format(L"%d", r.line);
            m_strLeftOutLines += (m_strLeftOutLines.IsEmpty() ? L"" : L"、") + number;
        }
        ::MessageBox(GetSafeHwnd(), ZDM::RefusedRfdLinesText(path, refused) + L"\n\n这些参考点未列入表中。",
                     L"Tarvel提示", MB_OK | MB_ICONWARNING);
    }
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), StakeText(points[i].stake));
        CString elevation;
        // SaveRows reads this text back, so three decimals are what a later save keeps: 12.34567
        // is shown and saved as 12.346.
        elevation.Format(L"%.3f", points[i].elevation);
        m_list.SetItemText(row, kElevationColumn, elevation);
        m_list.SetItemText(row, kRemarkColumn, points[i].remark);
    }
    return true;
}

// m_strFilePath serves as both the proposed name and the result. The helper also moves
// m_brokenChain to the chosen file's road, which has to happen before LoadFile converts the
// stakes.
void CRfdDlg::OnOpenFile() {
    if (gradeworks::sketchlisp::ChooseRoadDataFile(this, L"rfd", m_strFilePath, kRfdFilter, m_strProjectFolder,
                                                   m_strFilePath, m_brokenChain))
        LoadFile(m_strFilePath);
}

// Inserts above the selected row, or at the end when none is selected: with row 2 selected the new
// row becomes 2 and the old one 3. The stake editor opens at once; a row left without a stake or
// elevation is dropped by SaveRows.
void CRfdDlg::OnAddRow() {
    int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) row = m_list.GetItemCount();
    row = m_list.InsertItem(row, L"");
    // The new row is the selected one.
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
        m_list.SetItemState(i, 0, LVIS_SELECTED);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
    m_list.EnsureVisible(row, FALSE);
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, kStakeColumn, L"");
    if (edit != nullptr) edit->SetSel(0, -1);
}

void CRfdDlg::OnDeleteRow() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        KV::MsgOk(GetSafeHwnd(), L"请选择要删除的行!");
        return;
    }
    m_list.DeleteItem(row);
    // Selects the row that moved up into the gap, or the new last one: deleting row 4 of 0 to 4
    // selects 3. After the only row is deleted this is -1 and nothing is selected.
    const int next = row < m_list.GetItemCount() ? row : m_list.GetItemCount() - 1;
    if (next >= 0) m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Clears the list alone; the file on disk is not touched.
void CRfdDlg::OnDeleteAll() {
    m_list.DeleteAllItems();
}

// Opens the list's own editor with the cell's text selected, so typing replaces it. Only the
// elevation column is limited to numbers; stakes are checked in OnEndEdit.
void CRfdDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    if (edit == nullptr) return;
    if (column == kElevationColumn)
        edit->SetInputFloat(0, -kRfdElevationBound, kRfdElevationBound, 1, 1, L"");
    edit->SetSel(0, -1);
}

void CRfdDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The control sends a null text when the edit was cancelled; the cell then keeps its value.
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    const CString text = info->item.pszText;
    if (text.IsEmpty() || text.CompareNoCase(m_list.GetItemText(row, column)) == 0) return;
    if (column != kStakeColumn) {
        m_list.SetItemText(row, column, text);
        return;
    }
    double station = 0;
    // A stake has to exist on the broken chain. One that does is converted to its station and
    // written back through StakeText, so the column keeps one notation; a refused one leaves the
    // old text in place.
    if (!m_brokenChain.IsHaveStake(text) || !m_brokenChain.GetRealStake(text, station, false)) {
        DL::ShowToolTip(&m_list, L"Tarvel提示", L"受断链影响,桩号 " + text + L" 不存在", MB_ICONINFORMATION, 4000);
        return;
    }
    m_list.SetItemText(row, column, StakeText(station));
}

bool CRfdDlg::SaveRows() {
    m_points.RemoveAll();
    m_list.SetFocus();
    if (m_list.GetItemCount() == 0) {
        KV::MsgOk(GetSafeHwnd(), L"请输入参考点数据!");
        return false;
    }
    // The loop header has no increment because deleting a row moves the next one to the same
    // index: when row 1 goes, the old row 2 is read as row 1. Only a collected row advances the
    // counter.
    for (int row = 0; row < m_list.GetItemCount();) {
        CString stake = m_list.GetItemText(row, kStakeColumn);
        CString elevation = m_list.GetItemText(row, kElevationColumn);
        CString remark = m_list.GetItemText(row, kRemarkColumn);
        // Blanks are removed everywhere in the two numeric texts, so "12 .5" reads as 12.5, while
        // the remark is trimmed at its ends only and keeps the blanks between words.
        for (const wchar_t blank : {L' ', L'\t'}) {
            stake.Remove(blank);
            elevation.Remove(blank);
        }
        remark.Trim();
        if (stake.IsEmpty() || elevation.IsEmpty()) {
            m_list.DeleteItem(row);
            continue;
        }
        double value = 0;
        // Written as a negated <= so that a NaN, for which every such comparison is false, is
        // refused as well.
        if (!ui::ReadTypedNumber(elevation, value) || !(std::fabs(value) <= kRfdElevationBound)) {
            m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            KV::MsgOk(GetSafeHwnd(), L"加亮显示行标高数据无效,应为-1E30 ~ 1E30之间的实数!");
            return false;
        }
        // Exactly 64 characters pass and 65 are refused. The message states the limit as text, so
        // it must change along with kMaxRemark.
        if (remark.GetLength() > kMaxRemark) {
            m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            KV::MsgOk(GetSafeHwnd(), L"备注字符数不能超过 64 个!");
            return false;
        }
        m_points.Add(ZDM::CRfdData(m_brokenChain.GetRealStake(stake, false), value, remark));
        ++row;
    }
    // Reached when every row was incomplete and has been deleted above.
    if (m_points.GetSize() == 0) {
        ::MessageBox(GetSafeHwnd(), L"没有数据需要保存，请输入数据。", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CFileDialog dialog(FALSE, L"rfd", m_strFilePath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       kRfdFilter, this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    m_strFilePath = dialog.GetPathName();
    if (IsLeftOutFile(m_strFilePath)) {
        CString question;
        question.Format(L"参考点文件%s的第%s行有错，未读入表中。\n存入该文件，这些行将被删除。\n\n是否仍然存入？",
                        m_strFilePath.GetString(), m_strLeftOutLines.GetString());
        if (::MessageBox(GetSafeHwnd(), question, L"Tarvel提示", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    // Asked before the write: a file on the road's default path is recorded too.
    const bool recorded = CProjManager::FileExist(CProjManager::eRfd, m_strStakeCode);
    // A failed write returns before anything is recorded, and the left-out lines stay remembered
    // for the next attempt.
    if (!ZDM::ZdmSaveRfd(m_strFilePath, m_points, &m_brokenChain)) {
        KV::MsgOk(GetSafeHwnd(), L"创建文件失败!");
        return false;
    }
    // The file now holds just the rows of the list, so the next save over it need not ask again.
    // Saving to another file keeps the record, since the loaded file still has those lines.
    if (IsLeftOutFile(m_strFilePath)) {
        m_strLeftOutFile.Empty();
        m_strLeftOutLines.Empty();
    }
    if (!recorded) CProjManager::SetFilePath(CProjManager::eRfd, m_strStakeCode, m_strFilePath);
    AddSavedFileToProject(m_strFilePath);
    return true;
}
