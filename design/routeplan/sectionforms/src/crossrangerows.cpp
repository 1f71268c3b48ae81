/*
 * Checks the rows of junction ranges and runs the dialog that edits them. The dialog keeps two
 * sets, m_arrFile from a data file and m_arrHand from typing, and m_nType (0 file, 1 hand) tells
 * which one the table shows. Table cells become CrossRangeRow texts in TableRows, pass
 * CheckCrossRangeRows, and turn into ranges in RowsToRanges. OnOK puts the result of either source
 * into m_arrHand, which GetData hands back. The caller therefore runs SetData, DoModal and GetData
 * in that order.
 */
#include "routeplan/sectionforms/crossrangerows.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <iterator>

#include <algorithm>
#include <numeric>

namespace {

// Trims a copy, so a cell of spaces counts as blank while the caller's text stays as typed.
bool Blank(const CString& text) {
    CString t = text;
    t.Trim();
    return t.IsEmpty();
}

// A typed distance by the typed rule (a blank one is checked apart).
bool TypedDistance(const CString& text) {
    // A blank text passes here on purpose; the caller has to test for blanks first where a
    // distance is required.
    double value = 0;
    return Blank(text) || ui::ReadTypedNumber(text, value);
}

// A distance of a row (CheckCrossRangeRows read it); kUnset when blank.
double DistanceOf(const CString& text) {
    // kUnset stands for "no distance" and is the counterpart of Distance, which shows it as an
    // empty cell. A blank cell therefore survives the way to a range and back without turning into
    // 0.
    if (Blank(text)) return ZDM::kUnset;
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

} // namespace

// Two passes: first each row by itself, then the ranges against each other. It stops at the first
// fault, and `message` is written only when the result is false. The second pass relies on the
// first, since it adds and subtracts distances that must be present and readable. No rows at all
// is a valid table.
bool CheckCrossRangeRows(const std::vector<CrossRangeRow>& rows, int mode, const CBrokenChain& chains,
                         CString& message) {
    // The tests run from missing to unreadable to zero. Blanks must be caught first because
    // TypedDistance lets them through. The three sampling cells matter in mode 2 alone, so what
    // they hold in another mode is not looked at. One of the two distances may be 0: front 0 with
    // back 30 passes, 0 with 0 does not.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CrossRangeRow& r = rows[i];
        const int n = static_cast<int>(i) + 1;
        const wchar_t* fault = nullptr;
        if (Blank(r.front))
            fault = L"第%d行没有输入前点距离，请重新输入。";
        else if (Blank(r.back))
            fault = L"第%d行没有输入后点距离，请重新输入。";
        else if (mode == 2 && Blank(r.left))
            fault = L"第%d行没有输入左侧距离，请重新输入。";
        else if (mode == 2 && Blank(r.right))
            fault = L"第%d行没有输入右侧距离，请重新输入。";
        else if (mode == 2 && Blank(r.interval))
            fault = L"第%d行没有输入采样间距，请重新输入。";
        else if (!TypedDistance(r.front) || !TypedDistance(r.back) ||
                 (mode == 2 && (!TypedDistance(r.left) || !TypedDistance(r.right) || !TypedDistance(r.interval))))
            fault = L"第%d行的距离不是数，请重新输入。";
        else if (KV::IsDoubleEQ(DistanceOf(r.front), 0.0) && KV::IsDoubleEQ(DistanceOf(r.back), 0.0))
            fault = L"第%d行前、后点距离都为0，请重新输入。";
        else if (Blank(r.centre))
            fault = L"第%d行没有输入桩号，请重新输入。";
        if (fault == nullptr) continue;
        // The chosen text is used as the format, so each fault text needs exactly one %d, which
        // takes the row number counted from 1.
        message.Format(fault, n);
        return false;
    }
    // Stake texts are turned into continuous stakes, because numbers from different chains cannot
    // be compared directly.
    std::vector<double> centres(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        centres[i] = chains.GetRealStake(rows[i].centre, false);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting row indexes rather than rows keeps the original row numbers for the message. After
    // the sort it is enough to compare neighbours.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return centres[a] < centres[b]; });
    const double prec = DL::GetDoublePrec(-1);
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        const std::size_t a = order[k], b = order[k + 1];
        // A range runs from centre minus front distance to centre plus back distance. Centre 100
        // with back 50 ends at 150, and centre 200 with front 50 starts at 150; the gap of 0 is
        // less than a positive `prec`, so ranges that merely touch are reported too. With front 40
        // the gap is 10 and the pair passes.
        const double aEnd = centres[a] + DistanceOf(rows[a].back);
        const double bStart = centres[b] - DistanceOf(rows[b].front);
        if (bStart - aEnd >= prec) continue;
        // The sorted order may have the later row first, so min and max put the smaller row number
        // first: indexes 2 and 0 are reported as rows 1 and 3.
        message.Format(L"第%d行和第%d行桩号范围有重叠，请重新输入。", static_cast<int>(std::min(a, b)) + 1,
                       static_cast<int>(std::max(a, b)) + 1);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// CHdmXsCrossRangeDlg

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kDialogName = L"LinetypeDesign:CHdmXsCrossRangeDlg";
// The key under which the chosen source is stored between runs; OnInitDialog reads it and OnOK
// writes it.
constexpr const wchar_t* kSourceValue = L"m_nType";
using namespace platform::dialogstyle;
constexpr DWORD kCellClickEdits = 5;
// The distance cells' bounds (metres; a distance is positive) and decimals.
constexpr double kHuge = 1e30;
constexpr double kLeastDistance = 0.0001;
constexpr int kDistanceDecimals = 3;
using Dlg = CHdmXsCrossRangeDlg;

// WS_GROUP on the first radio button starts the group that DDX_Radio numbers, so 从文件提取 is 0 and
// 手工设置 is 1 in m_nType. Reordering the two buttons would swap the sources.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = Dlg::IDD,
          .caption = L"设置交叉口范围",
          .style = kModal,
          .rect = {0, 0, 330, 200},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{Dlg::IDC_FROM_FILE,
                L"Button",
                L"从文件提取",
                kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                {7, 7, 60, 10}},
               {Dlg::IDC_BY_HAND, L"Button", L"手工设置", kChild | BS_AUTORADIOBUTTON, {75, 7, 60, 10}},
               {Dlg::IDC_PATH,
                L"Edit",
                L"",
                kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP,
                {7, 21, 260, 14}},
               {Dlg::IDC_OPEN, L"Button", L"打开", kChild | WS_TABSTOP, {273, 21, 50, 14}},
               {Dlg::IDC_LIST,
                L"SysListView32",
                L"",
                kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                {7, 41, 316, 130}},
               {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {219, 179, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {273, 179, 50, 14}}}}},
    .menus = {{Dlg::IDR_MENU,
               {{L"表格",
                 0,
                 MF_POPUP,
                 {{L"新建", Dlg::ID_ROW_NEW},
                  {L"插入", Dlg::ID_ROW_INSERT},
                  {L"删除", Dlg::ID_ROW_DELETE},
                  {L"上移", Dlg::ID_ROW_UP},
                  {L"下移", Dlg::ID_ROW_DOWN},
                  {L"最上", Dlg::ID_ROW_TOP},
                  {L"最下", Dlg::ID_ROW_BOTTOM},
                  {L"清空", Dlg::ID_ROW_CLEAR},
                  {L"复制", Dlg::ID_ROW_COPY},
                  {L"粘贴", Dlg::ID_ROW_PASTE}}}}}},
});

// Indexed by the mode given to SetData; OnInitDialog keeps the template's caption for a mode
// outside 0-2.
const wchar_t* const kCaptions[] = {L"设置交叉口范围", L"扣除交叉口范围", L"交叉口采样"};

void Inform(HWND owner, const wchar_t* text) {
    ::MessageBox(owner, text, kCaption, MB_OK | MB_ICONINFORMATION);
}

// Values at or below kUnset give an empty cell, the reverse of DistanceOf.
CString Distance(double value) {
    return value <= ZDM::kUnset ? CString() : DL::FormatString(value, kDistanceDecimals, true);
}

} // namespace

BEGIN_MESSAGE_MAP(CHdmXsCrossRangeDlg, CAcUiDialog)
ON_WM_CONTEXTMENU()
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_LIST, &CHdmXsCrossRangeDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CHdmXsCrossRangeDlg::OnEndLabelEdit)
ON_BN_CLICKED(IDC_FROM_FILE, &CHdmXsCrossRangeDlg::OnFromFile)
ON_BN_CLICKED(IDC_BY_HAND, &CHdmXsCrossRangeDlg::OnByHand)
ON_BN_CLICKED(IDC_OPEN, &CHdmXsCrossRangeDlg::OnOpen)
END_MESSAGE_MAP()

CHdmXsCrossRangeDlg::CHdmXsCrossRangeDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

// Must run before DoModal, because OnInitDialog uses the mode for the columns and the stake code
// for the chains and the file path. The ranges become the hand-typed set, whichever source is
// shown first.
void CHdmXsCrossRangeDlg::SetData(const CString& stakeCode, double minStake, double maxStake,
                                  const CJckArray& ranges, int mode) {
    m_strStakeCode = stakeCode;
    m_dMinStake = minStake;
    m_dMaxStake = maxStake;
    m_arrHand.Copy(ranges);
    m_nMode = mode;
}

// After OK this is the accepted set, also when it was read from a file. After a cancel the array
// may hold edits that OnFromFile took over, so the caller should look at the result of DoModal
// first.
void CHdmXsCrossRangeDlg::GetData(CJckArray& ranges) const {
    ranges.Copy(m_arrHand);
}

void CHdmXsCrossRangeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Radio(dx, IDC_FROM_FILE, m_nType);
    DDX_Text(dx, IDC_PATH, m_strPath);
}

// The edit handlers use this as the column limit; it has to match the columns that OnInitDialog
// inserts.
int CHdmXsCrossRangeDlg::ColumnCount() const {
    return m_nMode == ZDM::eSampling ? 6 : 3;
}

BOOL CHdmXsCrossRangeDlg::OnInitDialog() {
    // The name is set before the base call and before GetDialogData, which looks up values stored
    // for this dialog.
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    if (m_nMode >= 0 && m_nMode < static_cast<int>(std::size(kCaptions))) SetWindowText(kCaptions[m_nMode]);
    m_list.SetKVListCtrlStyle(kCellClickEdits);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    if (m_nMode == ZDM::eSampling) {
        m_list.InsertColumn(0, L"中心点桩号", LVCFMT_LEFT, 75);
        const wchar_t* const names[] = {L"前点距离", L"后点距离", L"左侧距离", L"右侧距离", L"采样间距"};
        for (int i = 0; i < 5; ++i)
            m_list.InsertColumn(i + 1, names[i], LVCFMT_LEFT, 65);
    } else {
        m_list.InsertColumn(0, L"中心点桩号", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, L"前点距离", LVCFMT_LEFT, 90);
        m_list.InsertColumn(2, L"后点距离", LVCFMT_LEFT, 90);
    }
    if (!m_strStakeCode.IsEmpty()) m_brokenChain.SetStakeCode(m_strStakeCode);
    DWORD stored = 0;
    // Anything other than a stored 1, a missing value included, selects the file source.
    m_nType = GetDialogData(kSourceValue, stored) && stored == 1 ? 1 : 0;
    CString path;
    if (CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, path, true) && !path.IsEmpty()) {
        m_strPath = path;
        // The result is not tested here: when the file cannot be read, m_arrFile stays empty and
        // the table opens without rows.
        ReadFileRanges(m_strPath);
    } else {
        DebugPrintf(L"\n path.err:%s, %s", m_strStakeCode, path);
    }
    // The source and the path have to be set before this call, which carries them to the radio
    // buttons and the path box.
    UpdateData(FALSE);
    EnableFileControls();
    FillTable(m_nType == 0 ? m_arrFile : m_arrHand);
    return TRUE;
}

void CHdmXsCrossRangeDlg::EnableFileControls() {
    const BOOL on = m_nType == 0;
    if (CWnd* w = GetDlgItem(IDC_PATH)) w->EnableWindow(on);
    if (CWnd* w = GetDlgItem(IDC_OPEN)) w->EnableWindow(on);
}

// The text of the centre is the chain stake, not the continuous number held in the range;
// RowsToRanges converts it back with the same chains. A range without a centre gets an empty cell.
void CHdmXsCrossRangeDlg::FillTable(const CJckArray& ranges) {
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < ranges.GetSize(); ++i) {
        const ZDM::JckData& r = ranges[i];
        const CString centre =
            r.m_centerStake <= ZDM::kUnset
                ? CString()
                : DL::SetBCStakePrec(m_brokenChain.GetBCStake(r.m_centerStake, false), -1, false);
        const int row = m_list.InsertItem(m_list.GetItemCount(), centre);
        m_list.SetItemText(row, 1, Distance(r.m_frontDist));
        m_list.SetItemText(row, 2, Distance(r.m_backDist));
        if (m_nMode != ZDM::eSampling) continue;
        m_list.SetItemText(row, 3, Distance(r.m_leftDist));
        m_list.SetItemText(row, 4, Distance(r.m_rightDist));
        m_list.SetItemText(row, 5, Distance(r.m_sampleStep));
    }
}

std::vector<CrossRangeRow> CHdmXsCrossRangeDlg::TableRows() const {
    std::vector<CrossRangeRow> rows;
    // The list's read functions are not const, hence the cast; nothing in the list is changed.
    auto& list = const_cast<CKVListCtrl&>(m_list);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        CrossRangeRow row;
        row.centre = list.GetItemText(i, 0);
        row.front = list.GetItemText(i, 1);
        row.back = list.GetItemText(i, 2);
        if (m_nMode == ZDM::eSampling) {
            row.left = list.GetItemText(i, 3);
            row.right = list.GetItemText(i, 4);
            row.interval = list.GetItemText(i, 5);
        }
        rows.push_back(row);
    }
    return rows;
}

// Makes no check of its own. A row with a blank centre keeps the centre that a new JckData has,
// and blank distances become kUnset, so a half-typed table can be put aside and shown again. Each
// range gets the dialog's mode.
void CHdmXsCrossRangeDlg::RowsToRanges(CJckArray& ranges) const {
    ranges.RemoveAll();
    for (const CrossRangeRow& row : TableRows()) {
        ZDM::JckData range;
        if (!Blank(row.centre)) range.m_centerStake = m_brokenChain.GetRealStake(row.centre, false);
        range.m_frontDist = DistanceOf(row.front);
        range.m_backDist = DistanceOf(row.back);
        if (m_nMode == ZDM::eSampling) {
            range.m_leftDist = DistanceOf(row.left);
            range.m_rightDist = DistanceOf(row.right);
            range.m_sampleStep = DistanceOf(row.interval);
        }
        range.m_mode = m_nMode;
        ranges.Add(range);
    }
}

// Reads into a local object first, so a file that fails leaves m_arrFile and the table as they
// were.
bool CHdmXsCrossRangeDlg::ReadFileRanges(const CString& path) {
    ZDM::CXMLReadDZGZ data;
    if (!data.ReadFile(path, nullptr)) return false;
    m_arrFile.Copy(data.m_junctions);
    return true;
}

void CHdmXsCrossRangeDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Rows that came from a file are read only; cells open for editing in the hand-typed set
    // alone.
    if (m_nType != 1) return;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= ColumnCount()) return;
    const CString text = m_list.GetItemText(row, column);
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
    if (edit == nullptr) return;
    // The centre takes chain texts ("b950"); it is checked when the edit ends.
    if (column != 0) edit->SetInputFloat(0, kLeastDistance, kHuge, 1, 1, nullptr);
    if (!text.IsEmpty()) edit->SetWindowText(text);
    edit->SetSel(0, -1);
}

// A refused text leaves the cell with its former content and shows no message. Distances are
// stored as typed and are checked when OK is pressed. A centre must exist on the chains and lie in
// the road's range, widened by the precision at both ends; it is then written back in the normal
// stake form.
void CHdmXsCrossRangeDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= ColumnCount()) return;
    CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    text.Trim();
    // An emptied edit is ignored too, so a cell that has a value cannot be blanked by editing it.
    if (text.IsEmpty()) return;
    if (column != 0) {
        m_list.SetItemText(row, column, text);
        return;
    }
    if (!m_brokenChain.IsHaveStake(text)) {
        DebugPrintf(L"\nUnexpect stake not exist");
        return;
    }
    double stake = 0;
    if (!m_brokenChain.GetRealStake(text, stake, false)) return;
    const double prec = DL::GetDoublePrec(-1);
    if (stake < m_dMinStake - prec || stake > m_dMaxStake + prec) return;
    m_list.SetItemText(row, 0, DL::SetBCStakePrec(m_brokenChain.GetBCStake(stake, false), -1, false));
}

void CHdmXsCrossRangeDlg::OnFromFile() {
    // Saves the typed rows before the file's rows replace them in the table; OnByHand shows them
    // again. It has to come before m_nType changes, because the old value says whose rows the
    // table holds.
    if (m_nType == 1) RowsToRanges(m_arrHand);
    m_nType = 0;
    UpdateData(TRUE);
    m_nType = 0;
    EnableFileControls();
    m_strPath.Trim();
    if (m_strPath.IsEmpty()) {
        m_arrFile.RemoveAll();
        m_list.DeleteAllItems();
        return;
    }
    if (!ReadFileRanges(m_strPath)) {
        // The table keeps its former rows in this case, although the source is already the file.
        Inform(GetSafeHwnd(), L"读取文件错误!");
        return;
    }
    FillTable(m_arrFile);
}

void CHdmXsCrossRangeDlg::OnByHand() {
    // Takes over the path box first, so a path typed there is kept while the box is disabled.
    UpdateData(TRUE);
    m_nType = 1;
    EnableFileControls();
    FillTable(m_arrHand);
}

void CHdmXsCrossRangeDlg::OnOpen() {
    UpdateData(TRUE);
    CString folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    CFileDialog dlg(TRUE, L"ZdData", m_strStakeCode, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    L"纵断综合数据文件(*.ZdData)|*.ZdData|", this);
    // lpstrInitialDir points into `folder`, which must therefore live until DoModal has returned.
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    m_strPath = dlg.GetPathName();
    UpdateData(FALSE);
    if (!ReadFileRanges(m_strPath)) {
        Inform(GetSafeHwnd(), L"读取文件错误!");
        return;
    }
    FillTable(m_arrFile);
}

// Each early return keeps the dialog open with m_arrHand unchanged. The file source reads the file
// again instead of using m_arrFile, so a path typed into the box without pressing 打开 is honoured.
void CHdmXsCrossRangeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_nType == 0) {
        m_strPath.Trim();
        if (m_strPath.IsEmpty()) {
            AfxMessageBox(L"请选择文件!", MB_OK | MB_ICONINFORMATION);
            return;
        }
        ZDM::CXMLReadDZGZ data;
        if (!data.ReadFile(m_strPath, nullptr)) {
            Inform(GetSafeHwnd(), L"读取文件错误!");
            return;
        }
        m_arrHand.Copy(data.m_junctions);
    } else {
        CString message;
        // The check comes before RowsToRanges, which would take blank or unreadable cells without
        // complaint.
        if (!CheckCrossRangeRows(TableRows(), m_nMode, m_brokenChain, message)) {
            Inform(GetSafeHwnd(), message);
            return;
        }
        RowsToRanges(m_arrHand);
    }
    SetDialogData(kSourceValue, static_cast<DWORD>(m_nType));
    EndDialog(IDOK);
}

void CHdmXsCrossRangeDlg::OnContextMenu(CWnd* wnd, CPoint) {
    // The row menu would change the table, so it opens for the hand-typed set alone and only over
    // the list.
    if (m_nType != 1 || wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    const int last = m_list.GetItemCount() - 1;
    auto grey = [popup](UINT id, bool off) {
        popup->EnableMenuItem(id, MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED));
    };
    grey(ID_ROW_INSERT, selected < 0);
    grey(ID_ROW_DELETE, selected < 0);
    // "At most 0" covers two cases: -1 for no selection and 0 for the top row, which cannot move
    // up.
    grey(ID_ROW_UP, selected <= 0);
    grey(ID_ROW_TOP, selected <= 0);
    grey(ID_ROW_DOWN, selected < 0 || selected == last);
    grey(ID_ROW_BOTTOM, selected < 0 || selected == last);
    CPoint cursor;
    GetCursorPos(&cursor);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Takes the row commands by their id range, so the ids from ID_ROW_NEW to ID_ROW_PASTE must stay
// consecutive and free of other commands.
BOOL CHdmXsCrossRangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (command < ID_ROW_NEW || command > ID_ROW_PASTE) return CAcUiDialog::OnCommand(wParam, lParam);
    switch (command) {
    case ID_ROW_NEW: {
        const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
        // Index -1 addresses all rows: the old selection is cleared before the new row is
        // selected, so that later commands act on that row alone.
        m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        break;
    }
    case ID_ROW_INSERT:
        m_list.InsItem(-1);
        break;
    case ID_ROW_DELETE:
        m_list.DelItem(-1);
        break;
    case ID_ROW_UP:
        m_list.UpItem(-1);
        break;
    case ID_ROW_DOWN:
        m_list.DownItem(-1);
        break;
    case ID_ROW_TOP:
        m_list.TopItem(-1);
        break;
    case ID_ROW_BOTTOM:
        m_list.EndItem(-1);
        break;
    case ID_ROW_CLEAR:
        m_list.DeleteAllItems();
        break;
    default:
        break; // copy and paste do nothing here
    }
    return TRUE;
}
