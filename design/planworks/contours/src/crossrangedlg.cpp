// The junction range dialog of the design-road contours (crossrangedlg.h).
#include "planworks/contours/crossrangedlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commctrl.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <algorithm>
#include <cwchar>

namespace planworks {
namespace {

using platform::dialogstyle::kChild;
using RangeDlg = CCrossRangeDlg;

// Lets the user choose the junction stretches either from a data file or by typing them into a
// table. Two lists stand behind the one table: m_fromFile holds what the file gave, m_result the
// hand-typed rows and finally the answer; changing the mode refills the table from the matching
// list. While rows are being typed the table's text is their only store, until StoreTable turns it
// into m_result. Stake texts pass through m_chains in both directions, so the stake code has to be
// set before the dialog opens.
constexpr UINT kRangeMenuNew = 32771;
constexpr UINT kRangeMenuDelete = 32772;
constexpr UINT kRangeMenuInsert = 32773;
constexpr UINT kRangeMenuUp = 32774;
constexpr UINT kRangeMenuDown = 32775;
constexpr UINT kRangeMenuTop = 32776;
constexpr UINT kRangeMenuBottom = 32777;
constexpr UINT kRangeMenuClear = 32778;
constexpr UINT kRangeMenuImport = 32780;

// A namespace-scope object, so the template is registered during static initialisation, before a
// dialog can ask for its IDD. WS_GROUP stands on the first radio button only: the second thereby
// joins its group, and checking one clears the other.
const platform::ResourceRegistration kCrossRangeResources({
    .dialogs = {{.id = RangeDlg::IDD,
                 .caption = L"交叉口范围设置",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 300, 200},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {RangeDlg::IDC_FROM_FILE, L"Button", L"从文件提取",
                      kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {8, 8, 60, 10}},
                     {RangeDlg::IDC_BY_HAND, L"Button", L"手工设置", kChild | BS_AUTORADIOBUTTON, {76, 8, 60, 10}},
                     {RangeDlg::IDC_PATH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {8, 24, 230, 12}},
                     {RangeDlg::IDC_OPEN, L"Button", L"打开", kChild | WS_TABSTOP, {242, 23, 50, 14}},
                     {RangeDlg::IDC_TABLE, L"SysListView32", L"", kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                      {8, 42, 284, 128}},
                     {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {180, 178, 52, 14}},
                     {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {240, 178, 52, 14}}}}},
});

void ShowRangeMessage(CWnd* owner, const CString& text) {
    KV::MsgBox(owner != nullptr ? owner->GetSafeHwnd() : nullptr, text, MB_OK | MB_ICONINFORMATION);
}

// Used by both CheckCrossRangeRows and StoreTable, so a length that passes the check is also one
// that can be stored. Change the two uses together.
bool RangeLengthOf(const CString& text, double& value) {
    CString trimmed = text;
    trimmed.Trim();
    return ui::ReadTypedNumber(trimmed, value);
}

} // namespace

// Stops at the first fault, row by row, and looks at the lengths before the stake: a row left
// blank is therefore reported for its missing length before. Without rows there is no fault, so an
// empty table can be confirmed.
CString CheckCrossRangeRows(const std::vector<CrossRangeTableRow>& rows, const CBrokenChain& chains) {
    struct Stretch {
        int row;
        double stake, from, to;
    };
    std::vector<Stretch> stretches;
    CString message;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        double before = 0, after = 0, stake = 0;
        if (!RangeLengthOf(rows[i].before, before)) {
            message.Format(L"第%d行没有输入前点距离，请重新输入。", number);
            return message;
        }
        if (!RangeLengthOf(rows[i].after, after)) {
            message.Format(L"第%d行没有输入后点距离，请重新输入。", number);
            return message;
        }
        // One length may be 0: stake 100 with 0 before and 20 after gives the stretch 100 to 120.
        if (KV::IsDoubleEQ(before, 0) && KV::IsDoubleEQ(after, 0)) {
            message.Format(L"第%d行前、后点距离都为0，请重新输入。", number);
            return message;
        }
        CString text = rows[i].stake;
        text.Trim();
        if (text.IsEmpty() || !chains.GetRealStake(text, stake, true)) {
            message.Format(L"第%d行没有输入桩号，请重新输入。", number);
            return message;
        }
        // The row number travels with the stretch because the sort below loses the table order
        // that the message refers to.
        stretches.push_back({number, stake, stake - before, stake + after});
    }
    // Neighbours in stake order: a gap below the precision is an overlap.
    std::stable_sort(stretches.begin(), stretches.end(),
                     [](const Stretch& a, const Stretch& b) { return a.stake < b.stake; });
    const double precision = DL::GetDoublePrec(-1);
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list. Stake 100
    // with 25 after ends at 125, stake 150 with 30 before starts at 120: the gap is -5 and the
    // pair is refused. With lengths not below 0 neighbours are enough, since a stretch that
    // reaches a third one also overlaps the one between.
    for (size_t i = 0; i + 1 < stretches.size(); ++i) {
        if (stretches[i + 1].from - stretches[i].to < precision) {
            // Stake order may reverse table order, so the smaller row number is put first: row 1
            // at stake 200 and row 2 at stake 100 are still named as 1 and 2.
            message.Format(L"第%d行和第%d行桩号范围有重叠，请重新输入。", std::min(stretches[i].row, stretches[i + 1].row),
                           std::max(stretches[i].row, stretches[i + 1].row));
            return message;
        }
    }
    return message;
}

BEGIN_MESSAGE_MAP(CCrossRangeDlg, CAcUiDialog)
ON_BN_CLICKED(CCrossRangeDlg::IDC_FROM_FILE, &CCrossRangeDlg::OnFromFile)
ON_BN_CLICKED(CCrossRangeDlg::IDC_BY_HAND, &CCrossRangeDlg::OnByHand)
ON_BN_CLICKED(CCrossRangeDlg::IDC_OPEN, &CCrossRangeDlg::OnOpen)
ON_NOTIFY(LVN_BEGINLABELEDIT, CCrossRangeDlg::IDC_TABLE, &CCrossRangeDlg::OnTableBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CCrossRangeDlg::IDC_TABLE, &CCrossRangeDlg::OnTableEndEdit)
ON_NOTIFY(NM_RCLICK, CCrossRangeDlg::IDC_TABLE, &CCrossRangeDlg::OnTableMenu)
END_MESSAGE_MAP()

CCrossRangeDlg::CCrossRangeDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

void CCrossRangeDlg::SetJunctions(const JunctionList& junctions) {
    m_result.Copy(junctions);
}

void CCrossRangeDlg::SetStakeCode(const CString& stakeCode) {
    if (stakeCode.IsEmpty()) return;
    m_strStakeCode = stakeCode;
    m_chains.SetStakeCode(stakeCode);
}

// Needed before stakes are typed: OnTableEndEdit takes only stakes within these bounds, and both
// are 0 until set.
void CCrossRangeDlg::SetStakeRange(double start, double end) {
    m_dStart = start;
    m_dEnd = end;
}

// To be called after the dialog returned IDOK. OnFromFile already writes m_result while the dialog
// is open, so after a cancel the list may differ from the one passed to SetJunctions.
void CCrossRangeDlg::GetJunctions(JunctionList& junctions) const {
    junctions.Copy(m_result);
}

BOOL CCrossRangeDlg::OnInitDialog() {
    SetDialogName(L"planworks:CrossRangeDlg");
    CAcUiDialog::OnInitDialog();
    m_table.SubclassDlgItem(IDC_TABLE, this);
    m_table.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_table.InsertColumn(0, L"中心点桩号", LVCFMT_CENTER, 100);
    m_table.InsertColumn(1, L"前点距离", LVCFMT_CENTER, 90);
    m_table.InsertColumn(2, L"后点距离", LVCFMT_CENTER, 90);
    // With a stake code the road's own data file replaces a path set by the caller; without one
    // the caller's path stays.
    if (!m_strStakeCode.IsEmpty() && !CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, m_strPath, false))
        m_strPath.Empty();
    DWORD type = kFromFile;
    // The mode stored at the last OK wins over the caller's m_nType, provided it is one of the two
    // known values.
    if (GetDialogData(L"m_nType", type) && type <= kByHand) m_nType = static_cast<int>(type);
    CheckRadioButton(IDC_FROM_FILE, IDC_BY_HAND, m_nType == kByHand ? IDC_BY_HAND : IDC_FROM_FILE);
    SetDlgItemText(IDC_PATH, m_strPath);
    EnableFileControls();
    if (m_nType == kFromFile) {
        // The result is ignored on purpose of opening quietly: a missing or unreadable file leaves
        // m_fromFile empty and the table without rows, and no message appears.
        ReadFileJunctions(m_strPath);
        FillTable(m_fromFile);
    } else {
        FillTable(m_result);
    }
    return TRUE;
}

bool CCrossRangeDlg::ReadFileJunctions(const CString& path) {
    // Emptied before the checks, so that after a failed read no junctions of an earlier file
    // remain. OnOK relies on the return value to tell a failure from a file without junctions.
    m_fromFile.RemoveAll();
    ZDM::CXMLReadDZGZ file;
    if (path.IsEmpty() || !KV::IsExist(path) || !file.ReadFile(path, &m_chains)) return false;
    m_fromFile.Copy(file.m_junctions);
    return true;
}

void CCrossRangeDlg::FillTable(const JunctionList& junctions) {
    m_table.DeleteAllItems();
    for (INT_PTR i = 0; i < junctions.GetSize(); ++i) {
        const int row = m_table.InsertItem(static_cast<int>(i),
                                           m_chains.GetBCStake(junctions[i].m_centerStake, true).GetString());
        m_table.SetItemText(row, 1, DL::FormatString(junctions[i].m_frontDist, 3, true));
        m_table.SetItemText(row, 2, DL::FormatString(junctions[i].m_backDist, 3, true));
    }
}

std::vector<CrossRangeTableRow> CCrossRangeDlg::TableRows() const {
    std::vector<CrossRangeTableRow> rows;
    for (int row = 0; row < m_table.GetItemCount(); ++row)
        rows.push_back({m_table.GetItemText(row, 0), m_table.GetItemText(row, 1), m_table.GetItemText(row, 2)});
    return rows;
}

// Rebuilds m_result from the table's text. Rows whose stake or lengths do not read are dropped
// silently, which matters in OnFromFile, where no check ran before; in OnOK CheckCrossRangeRows
// has already refused such rows.
void CCrossRangeDlg::StoreTable() {
    m_result.RemoveAll();
    for (const CrossRangeTableRow& row : TableRows()) {
        ZDM::JckData junction;
        double before = 0, after = 0;
        if (!m_chains.GetRealStake(row.stake, junction.m_centerStake, true) || !RangeLengthOf(row.before, before) ||
            !RangeLengthOf(row.after, after))
            continue;
        junction.m_frontDist = before;
        junction.m_backDist = after;
        m_result.Add(junction);
    }
}

void CCrossRangeDlg::EnableFileControls() {
    for (const int id : {static_cast<int>(IDC_PATH), static_cast<int>(IDC_OPEN)})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_nType == kFromFile);
}

void CCrossRangeDlg::OnFromFile() {
    // Must come before the table is refilled or cleared: this is what lets OnByHand show the typed
    // rows again.
    StoreTable();
    m_nType = kFromFile;
    EnableFileControls();
    GetDlgItemText(IDC_PATH, m_strPath);
    m_strPath.Trim();
    if (m_strPath.IsEmpty()) {
        m_fromFile.RemoveAll();
        m_table.DeleteAllItems();
        return;
    }
    if (ReadFileJunctions(m_strPath))
        FillTable(m_fromFile);
    else
        ShowRangeMessage(this, L"读取文件错误!");
}

void CCrossRangeDlg::OnByHand() {
    m_nType = kByHand;
    EnableFileControls();
    FillTable(m_result);
}

void CCrossRangeDlg::OnOpen() {
    CString project;
    DL::GetCurPrjDir(project);
    CFileDialog browse(TRUE, L"ZdData", m_strStakeCode, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       L"纵断综合数据文件(*.ZdData)|*.ZdData|", this);
    // lpstrInitialDir only points at the text of project, so that string has to live until DoModal
    // returns.
    browse.m_ofn.lpstrInitialDir = project;
    if (browse.DoModal() != IDOK) return;
    m_strPath = browse.GetPathName();
    SetDlgItemText(IDC_PATH, m_strPath);
    if (ReadFileJunctions(m_strPath))
        FillTable(m_fromFile);
    else
        ShowRangeMessage(this, L"读取文件错误!");
}

void CCrossRangeDlg::OnTableBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (m_nType != kByHand) return;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_table.GetItemCount() || column < 0 || column > 2) return;
    if (CSuperEdit* edit = m_table.ShowInPlaceEdit(row, column, m_table.GetItemText(row, column)))
        edit->SetSel(0, -1);
}

void CCrossRangeDlg::OnTableEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (m_nType != kByHand) return;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_table.GetItemCount() || column < 0 || column > 2 || info->item.pszText == nullptr)
        return;
    CString text = info->item.pszText;
    text.Trim();
    if (column > 0) {
        // Lengths go in as typed, even when they are not numbers; CheckCrossRangeRows reports them
        // at OK.
        m_table.SetItemText(row, column, text);
        return;
    }
    // A stake of the road within its range, shown in its own notation.
    double stake = 0;
    const double precision = DL::GetDoublePrec(-1);
    // A refused stake leaves the cell's former text. On a road from 0 to 500, typing 600 changes
    // nothing, while a stake beyond an end by no more than the precision is still taken.
    if (text.IsEmpty() || !m_chains.GetRealStake(text, stake, true) || stake < m_dStart - precision ||
        stake > m_dEnd + precision)
        return;
    m_table.SetItemText(row, 0, m_chains.GetBCStake(stake, true));
}

void CCrossRangeDlg::OnTableMenu(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const int count = m_table.GetItemCount();
    const int selected = m_table.GetNextItem(-1, LVNI_SELECTED);
    const bool valid = selected >= 0 && selected < count;
    // Greying is what protects the row commands below, which use selected without testing it
    // again. With three rows and the first selected, up and top are grey, down and bottom are
    // active.
    const auto flag = [](bool enabled) { return MF_STRING | (enabled ? 0u : static_cast<UINT>(MF_GRAYED)); };
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kRangeMenuNew, L"新建");
    menu.AppendMenu(MF_STRING, kRangeMenuImport, L"导入");
    menu.AppendMenu(MF_SEPARATOR, 0, L"");
    menu.AppendMenu(flag(valid), kRangeMenuInsert, L"插入");
    menu.AppendMenu(flag(valid), kRangeMenuDelete, L"删除");
    menu.AppendMenu(MF_SEPARATOR, 0, L"");
    menu.AppendMenu(flag(valid && selected > 0), kRangeMenuUp, L"上移");
    menu.AppendMenu(flag(valid && selected + 1 < count), kRangeMenuDown, L"下移");
    menu.AppendMenu(flag(valid && selected > 0), kRangeMenuTop, L"最上");
    menu.AppendMenu(flag(valid && selected + 1 < count), kRangeMenuBottom, L"最下");
    menu.AppendMenu(MF_SEPARATOR, 0, L"");
    menu.AppendMenu(MF_STRING, kRangeMenuClear, L"清空");
    CPoint at;
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message;
    // closing the menu without a choice returns 0 and ends in default.
    switch (menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this)) {
    case kRangeMenuNew: {
        const int row = m_table.InsertItem(count, L"");
        m_table.EnsureVisible(row, FALSE);
        m_table.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_table.SetSelectionMark(row);
        break;
    }
    case kRangeMenuInsert: m_table.InsItem(selected); break;
    case kRangeMenuDelete: m_table.DelItem(selected); break;
    case kRangeMenuUp: m_table.UpItem(selected); break;
    case kRangeMenuDown: m_table.DownItem(selected); break;
    case kRangeMenuTop: m_table.TopItem(selected); break;
    case kRangeMenuBottom: m_table.EndItem(selected); break;
    case kRangeMenuClear: m_table.DeleteAllItems(); break;
    default: break;
    }
}

void CCrossRangeDlg::OnOK() {
    if (m_nType == kFromFile) {
        // The path is taken from the edit box and the file read again, because the user may have
        // typed another path since the table was filled. The file's junctions are accepted as
        // read; the row checks apply to typed rows only.
        GetDlgItemText(IDC_PATH, m_strPath);
        m_strPath.Trim();
        if (m_strPath.IsEmpty()) return ShowRangeMessage(this, L"请选择文件!");
        if (!ReadFileJunctions(m_strPath)) return ShowRangeMessage(this, L"读取文件错误!");
        m_result.Copy(m_fromFile);
    } else {
        const CString fault = CheckCrossRangeRows(TableRows(), m_chains);
        if (!fault.IsEmpty()) return ShowRangeMessage(this, fault);
        StoreTable();
    }
    // Reached only when the list was accepted, so a cancelled or refused dialog does not change
    // the remembered mode.
    SetDialogData(L"m_nType", static_cast<DWORD>(m_nType));
    CAcUiDialog::OnOK();
}

} // namespace planworks
