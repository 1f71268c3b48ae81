/*
 * Turns default boards into table cells and back, writes them to the settings file, and runs the
 * dialog that edits them. The dialog fills its table from m_arrBlk through FillWhenEmpty and
 * BoardToRow, and its label-edit handlers then change cell texts alone. OnOK checks the numbers,
 * reads the rows back through RowToBoard, saves them and replaces m_arrBlk last, so the caller
 * sees new values only when they reached the file.
 */
#include "routeplan/sectionforms/boarddefaults.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/sectiondata/boardtypes.h"

#include "roadstore/superedit.h"

#include "commonkit/inisetting.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <iterator>

namespace BoardDefaults {

namespace {

constexpr const wchar_t* kSection = L"默认板块形式";

CString Three(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// An index past the end gives an empty text, so a row with fewer than seven cells still converts:
// its missing numbers become 0 and its missing switches read as 单坡 and 否.
CString Cell(const CStringArray& cells, INT_PTR i) {
    return i < cells.GetSize() ? cells[i] : CString();
}

} // namespace

// An array that holds even one board is left as it is; kinds missing from it are not added. The
// loop needs the kinds from kFastLane to kShoulder to be consecutive numbers.
void FillWhenEmpty(HDM::CBlkDataArray& boards) {
    if (boards.GetSize() != 0) return;
    for (int kind = HDM::kFastLane; kind <= HDM::kShoulder; ++kind) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.m_dCrossSlope = -1.5;
        board.m_dThick = 0.5;
        board.m_dCurbHeight = 0.18;
        boards.Add(board);
    }
}

// The cell order is that of kColumns and of the indexes in RowToBoard. Moving a column means
// changing all three, and the column numbers in the edit handlers and OnOK as well.
void BoardToRow(const HDM::CBlkData& board, CStringArray& cells) {
    cells.RemoveAll();
    cells.Add(board.GetStrBkType());
    cells.Add(Three(board.m_dCrossSlope));
    cells.Add(board.m_bTwoWay ? L"双坡" : L"单坡");
    cells.Add(Three(board.m_dThick));
    cells.Add(Three(board.m_dCurbWidth));
    cells.Add(Three(board.m_dCurbHeight));
    cells.Add(board.m_nWiden != 0 ? L"是" : L"否");
}

// Numbers pass through the table with three decimals, so a thickness of 0.1234 comes back as
// 0.123. A switch cell that is neither 双坡 nor 是 counts as one-way or not widened. The table has no
// width column, so the width comes back as 0.
HDM::CBlkData RowToBoard(const CStringArray& cells) {
    // The cells' numbers by the typed rule (OnOK has read them); 0 for none.
    const auto number = [&cells](int index) {
        double value = 0;
        ui::ReadTypedNumber(Cell(cells, index), value);
        return value;
    };
    HDM::CBlkData board;
    board.m_nType = RoadPub::GetBkLx(Cell(cells, 0));
    board.m_dCrossSlope = number(1);
    board.m_bTwoWay = Cell(cells, 2).CompareNoCase(L"双坡") == 0;
    board.m_dThick = number(3);
    board.m_dCurbWidth = number(4);
    board.m_dCurbHeight = number(5);
    board.m_nWiden = Cell(cells, 6).CompareNoCase(L"是") == 0 ? 1 : 0;
    board.m_dWidth = 0;
    return board;
}

// The order differs from the table's: here kerb height stands before kerb width. A one-way board
// with slope -1.5, thickness 0.5, kerb height 0.18, kerb width 0 and no widening gives "-1.500 0
// 0.500 0.180 0.000 0".
CString ValueText(const HDM::CBlkData& board) {
    CString text;
    text.Format(L"%.3f %d %.3f %.3f %.3f %d", board.m_dCrossSlope, board.m_bTwoWay ? 1 : 0, board.m_dThick,
                board.m_dCurbHeight, board.m_dCurbWidth, board.m_nWiden);
    return text;
}

bool Save(const HDM::CBlkDataArray& boards) {
    CString path;
    if (!DL::CheckKvvrcfgIni(path) || path.IsEmpty()) return false;
    INISetting ini;
    ini.SetFilePath(path.GetString());
    bool written = true;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const CString name = RoadPub::GetBkName(boards[i].m_nType);
        // A kind without a name has no key to write under; it is passed over and does not count as
        // a failure.
        if (name.IsEmpty()) continue;
        // The write stands left of && so that it runs even after an earlier one failed. With the
        // operands swapped, the first failure would skip the boards behind it.
        written = ini.SetSetting(name.GetString(), ValueText(boards[i]).GetString(), kSection) && written;
    }
    return written;
}

} // namespace BoardDefaults

// ---------------------------------------------------------------------------
// CSetBlickValueDlg

namespace {

using namespace platform::dialogstyle;
constexpr DWORD kCellClickEdits = 5; // a click on a cell asks the owner for an editor
constexpr int kColumnWidth = 66;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CSetBlickValueDlg::IDD,
          .caption = L"板块默认值",
          .style = kModal,
          .rect = {0, 0, 331, 157},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CSetBlickValueDlg::IDC_LIST,
                        L"SysListView32",
                        L"",
                        kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                        {7, 7, 317, 121}},
                       {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {220, 136, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {274, 136, 50, 14}}}}},
});

const wchar_t* const kColumns[] = {L"板块类型", L"坡度%", L"坡型", L"层厚m", L"道牙宽m", L"道牙高m", L"加宽"};

} // namespace

BEGIN_MESSAGE_MAP(CSetBlickValueDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_LIST, &CSetBlickValueDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CSetBlickValueDlg::OnEndLabelEdit)
END_MESSAGE_MAP()

CSetBlickValueDlg::CSetBlickValueDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

void CSetBlickValueDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CSetBlickValueDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SetKVListCtrlStyle(kCellClickEdits);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i], LVCFMT_LEFT, kColumnWidth);
    BoardDefaults::FillWhenEmpty(m_arrBlk);
    CStringArray cells;
    for (INT_PTR i = 0; i < m_arrBlk.GetSize(); ++i) {
        BoardDefaults::BoardToRow(m_arrBlk[i], cells);
        const int row = m_list.InsertItem(m_list.GetItemCount(), cells[0]);
        for (int c = 1; c < cells.GetSize(); ++c)
            m_list.SetItemText(row, c, cells[c]);
    }
    return TRUE;
}

void CSetBlickValueDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // Column 0, the board kind, cannot be edited: it is the key the values are saved under.
    if (row < 0 || row >= m_list.GetItemCount() || column <= 0) return;
    const CString text = m_list.GetItemText(row, column);
    const CString kind = m_list.GetItemText(row, 0);
    if (column == 2 || column == 6) {
        CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
        if (combo == nullptr) return;
        if (column == 2) {
            combo->AddString(L"单坡");
            // The choices depend on the kind in column 0: a sidewalk, a shoulder or a row without
            // a kind gets no 双坡, and 是 below is offered for the two lane kinds alone.
            if (kind != L"人行道" && kind != L"路肩" && !kind.IsEmpty()) combo->AddString(L"双坡");
        } else {
            if (kind == L"快车道" || kind == L"慢车道") combo->AddString(L"是");
            combo->AddString(L"否");
        }
        const int at = combo->FindStringExact(-1, text);
        // A text that is not among the choices falls back to the first one; a sidewalk row that
        // held 双坡 opens with 单坡 selected.
        combo->SetCurSel(at >= 0 ? at : 0);
        return;
    }
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
    if (edit != nullptr) edit->SetSel(0, -1);
}

void CSetBlickValueDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || column <= 0) return;
    m_list.SetItemText(row, column, info->item.pszText != nullptr ? info->item.pszText : L"");
}

void CSetBlickValueDlg::OnOK() {
    HDM::CBlkDataArray boards;
    CStringArray cells;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // A number column that is no number keeps the dialog open.
        double value = 0;
        // Columns 2 and 6 are left out because they hold words.
        for (int c : {1, 3, 4, 5})
            if (!ui::CellNumber(m_list, row, c, value)) return;
        cells.RemoveAll();
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
            cells.Add(m_list.GetItemText(row, c));
        boards.Add(BoardDefaults::RowToBoard(cells));
    }
    if (!BoardDefaults::Save(boards)) {
        ::MessageBox(GetSafeHwnd(), L"板块默认值保存失败!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Comes after the save, so a failed write leaves both the dialog open and the array unchanged.
    m_arrBlk.Copy(boards);
    EndDialog(IDOK);
}
