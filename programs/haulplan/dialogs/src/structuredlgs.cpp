/*
 * Runs two modal dialogs that edit a vector of records as rows of text. While a dialog is open the
 * list control holds the working state: OnInitDialog formats the member vector into cells, and the
 * edit and menu handlers change only those cells. OnOK ends any open editor, checks the rows, then
 * rebuilds the vector from the cell texts before closing, so Cancel or a refused OK leaves the
 * vector as it was. Numbers make the trip as text with three decimals, so a record comes back
 * rounded to that precision.
 */
#include "haulplan/dialogs/structuredlgs.h"

#include "tablerows.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "roadstore/roadtol.h"

#include <cmath>

namespace {

using namespace platform::dialogstyle;
using haulplan::CellNumber;
using haulplan::CellOf;
using haulplan::EditedCell;
using haulplan::Fixed3;

using haulplan::kTableList;

// Each template is registered under the IDD that its dialog's constructor passes to CDialog. The
// list's id must stay the IDC_LIST that DDX_Control and the message map use, otherwise m_list gets
// no window and the edit notifications reach no handler.
const platform::ResourceRegistration kStructureResources({
    .dialogs = {{.id = CEaBuildingDataInputDlg::IDD,
                 .caption = L"构造物数据录入",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 374, 228},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CEaBuildingDataInputDlg::IDC_LIST, L"SysListView32", L"", kTableList, {7, 7, 359, 196}},
                              {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {259, 207, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kButton, {317, 207, 50, 14}}}},
                {.id = CEaPerStakeDataInputDlg::IDD,
                 .caption = L"逐桩数据录入",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 270, 229},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CEaPerStakeDataInputDlg::IDC_LIST, L"SysListView32", L"", kTableList, {7, 7, 255, 196}},
                              {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {158, 209, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kButton, {213, 209, 50, 14}}}}},
});

constexpr int kColumnWidth = 120;
// These four texts are data as well as display: the building dialog's OnOK turns them back into
// type and canCross by comparing cell texts, so the list, the combo box and OnOK must share the
// same constants.
constexpr const wchar_t* kBridge = L"桥梁";
constexpr const wchar_t* kCulvert = L"涵洞";
constexpr const wchar_t* kCrossable = L"能";
constexpr const wchar_t* kNotCrossable = L"不能";
// A row added after the last one lies this far past it (metres).
constexpr double kAddedRowStep = 10;

// The first text creates the row and the others fill its further columns, in the order of the
// headings. The row has to exist before SetItemText can reach it, hence the special case for
// column 0.
void InsertRow(CListCtrl& list, int row, std::initializer_list<CString> texts) {
    int column = 0;
    for (const CString& text : texts) {
        if (column == 0)
            list.InsertItem(row, text);
        else
            list.SetItemText(row, column, text);
        ++column;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CEaBuildingDataInputDlg

BEGIN_MESSAGE_MAP(CEaBuildingDataInputDlg, CDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CEaBuildingDataInputDlg::IDC_LIST, &CEaBuildingDataInputDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CEaBuildingDataInputDlg::IDC_LIST, &CEaBuildingDataInputDlg::OnEndEdit)
ON_NOTIFY(NM_RCLICK, CEaBuildingDataInputDlg::IDC_LIST, &CEaBuildingDataInputDlg::OnRightClick)
ON_COMMAND(haulplan::kAddRowCommand, &CEaBuildingDataInputDlg::OnAddRow)
ON_COMMAND(haulplan::kDeleteRowCommand, &CEaBuildingDataInputDlg::OnDeleteRow)
END_MESSAGE_MAP()

CEaBuildingDataInputDlg::CEaBuildingDataInputDlg(const std::vector<BuildingRecord>& buildings, CWnd* parent)
    : CDialog(IDD, parent), m_buildings(buildings) {}

// Ties m_list to the list control of the template. CDialog::OnInitDialog triggers this through
// UpdateData, which is why the base call comes first there.
void CEaBuildingDataInputDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CEaBuildingDataInputDlg::OnInitDialog() {
    // Must run before anything touches m_list, which has no window until the data exchange has
    // attached it.
    CDialog::OnInitDialog();
    haulplan::SetUpTableList(m_list);
    int column = 0;
    for (const wchar_t* heading : {L"开始桩号", L"结束桩号", L"类型", L"能否跨越"})
        m_list.InsertColumn(column++, heading, LVCFMT_LEFT, kColumnWidth);
    int row = 0;
    // Any type other than 0 is shown as a culvert, so a record with type 2 would come back from
    // OnOK as 1.
    for (const BuildingRecord& b : m_buildings)
        InsertRow(m_list, row++,
                  {Fixed3(b.start), Fixed3(b.end), b.type != 0 ? kCulvert : kBridge,
                   b.canCross ? kCrossable : kNotCrossable});
    return TRUE;
}

void CEaBuildingDataInputDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const EditedCell cell = CellOf(header);
    // Columns 0 and 1 are stakes and get a free text editor; columns 2 and 3 allow just two values
    // each and get a combo box.
    if (cell.column < 2) {
        m_list.ShowInPlaceEdit(cell.row, cell.column, cell.text);
        return;
    }
    // CBS_DROPDOWNLIST permits no typing, so the cell can only receive one of the texts that OnOK
    // compares against.
    CComboBox* combo = m_list.ShowInPlaceComboBox(cell.row, cell.column, CBS_DROPDOWNLIST, 0);
    if (combo == nullptr) return;
    const bool type = cell.column == 2;
    combo->AddString(type ? kBridge : kCrossable);
    combo->AddString(type ? kCulvert : kNotCrossable);
    combo->SetCurSel(0);
}

void CEaBuildingDataInputDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    const EditedCell cell = CellOf(header);
    // The text is stored as the editor hands it over; whether the stakes make sense is judged for
    // the whole table on OK.
    m_list.SetItemText(cell.row, cell.column, cell.text);
    *result = 0;
}

void CEaBuildingDataInputDlg::OnRightClick(NMHDR*, LRESULT* result) {
    haulplan::ShowTableMenu(*this);
    *result = 0;
}

void CEaBuildingDataInputDlg::OnAddRow() {
    // The new row is only a starting point: a range from 0 to 0 does not end after it starts, so
    // OK refuses it until its stakes are filled in.
    InsertRow(m_list, m_list.GetItemCount(), {L"0", L"0", kBridge, kCrossable});
}

void CEaBuildingDataInputDlg::OnDeleteRow() {
    // Searching from -1 finds the first selected row, or gives -1 when none is selected; then
    // nothing is deleted. One command removes one row.
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) m_list.DelItem(row);
}

void CEaBuildingDataInputDlg::OnOK() {
    m_list.EndEdit(); // what is typed into an open editor counts
    if (!haulplan::ValidateStakeRanges(*this, m_list)) return;
    // Emptied only once the check has passed, so a refused OK keeps the earlier records.
    m_buildings.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        BuildingRecord b;
        b.start = CellNumber(m_list, row, 0);
        b.end = CellNumber(m_list, row, 1);
        // Anything but the culvert text counts as a bridge (0), while in the next column anything
        // but the crossable text counts as not crossable.
        b.type = m_list.GetItemText(row, 2).CompareNoCase(kCulvert) == 0 ? 1 : 0;
        b.canCross = m_list.GetItemText(row, 3).CompareNoCase(kCrossable) == 0;
        // No column shows this field, so it comes back false whatever the caller's record held.
        b.spare = false;
        m_buildings.push_back(b);
    }
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------
// CEaPerStakeDataInputDlg

BEGIN_MESSAGE_MAP(CEaPerStakeDataInputDlg, CDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CEaPerStakeDataInputDlg::IDC_LIST, &CEaPerStakeDataInputDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CEaPerStakeDataInputDlg::IDC_LIST, &CEaPerStakeDataInputDlg::OnEndEdit)
ON_NOTIFY(NM_RCLICK, CEaPerStakeDataInputDlg::IDC_LIST, &CEaPerStakeDataInputDlg::OnRightClick)
ON_NOTIFY(NM_CLICK, CEaPerStakeDataInputDlg::IDC_LIST, &CEaPerStakeDataInputDlg::OnLeftClick)
ON_COMMAND(haulplan::kAddRowCommand, &CEaPerStakeDataInputDlg::OnAddRow)
ON_COMMAND(haulplan::kDeleteRowCommand, &CEaPerStakeDataInputDlg::OnDeleteRow)
END_MESSAGE_MAP()

CEaPerStakeDataInputDlg::CEaPerStakeDataInputDlg(const std::vector<SectionAreaRow>& rows, CWnd* parent)
    : CDialog(IDD, parent), m_rows(rows) {}

void CEaPerStakeDataInputDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CEaPerStakeDataInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    haulplan::SetUpTableList(m_list);
    int column = 0;
    for (const wchar_t* heading : {L"断面桩号", L"填方面积", L"挖方面积"})
        m_list.InsertColumn(column++, heading, LVCFMT_LEFT, kColumnWidth);
    int row = 0;
    // Rows appear in the caller's order; SortByStake first runs after a stake is edited or a row
    // is added.
    for (const SectionAreaRow& r : m_rows)
        InsertRow(m_list, row++, {Fixed3(r.stake), Fixed3(r.fillArea), Fixed3(r.cutArea)});
    return TRUE;
}

// ValidateStakes compares only neighbouring rows, so equal stakes are sure to be found only while
// the rows are in stake order.
void CEaPerStakeDataInputDlg::SortByStake() {
    m_list.SortColumn(0, 1, 1);
}

void CEaPerStakeDataInputDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    const EditedCell cell = CellOf(header);
    m_list.ShowInPlaceEdit(cell.row, cell.column, cell.text);
    *result = 0;
}

void CEaPerStakeDataInputDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    const EditedCell cell = CellOf(header);
    m_list.SetItemText(cell.row, cell.column, cell.text);
    // Only a changed stake can upset the order. Sorting may move the row, so cell.row must not be
    // used after this call.
    if (cell.column == 0) SortByStake();
    *result = 0;
}

void CEaPerStakeDataInputDlg::OnRightClick(NMHDR*, LRESULT* result) {
    haulplan::ShowTableMenu(*this);
    *result = 0;
}

void CEaPerStakeDataInputDlg::OnLeftClick(NMHDR*, LRESULT* result) {
    *result = 0;
}

void CEaPerStakeDataInputDlg::OnAddRow() {
    const int count = m_list.GetItemCount();
    // Continues from the last row: after 12060 the new row gets "12070.000". An empty table has no
    // last row to read and starts at "0.000".
    const double stake = count == 0 ? 0 : CellNumber(m_list, count - 1, 0) + kAddedRowStep;
    InsertRow(m_list, count, {Fixed3(stake), L"0", L"0"});
    SortByStake();
}

void CEaPerStakeDataInputDlg::OnDeleteRow() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) m_list.DelItem(row);
}

// Looks for equal neighbouring stakes first and counts the rows afterwards; with no row or one row
// the loop does not run and the count alone refuses the table. The message numbers rows from 1,
// hence i + 1 and i + 2.
bool CEaPerStakeDataInputDlg::ValidateStakes() {
    const int rows = m_list.GetItemCount();
    for (int i = 0; i + 1 < rows; ++i) {
        if (std::fabs(CellNumber(m_list, i, 0) - CellNumber(m_list, i + 1, 0)) < road::kSameStake) {
            CString text;
            text.Format(L"第%d行数据与第%d行数据桩号范围有重叠!", i + 1, i + 2);
            haulplan::Tell(*this, text, MB_ICONINFORMATION);
            return false;
        }
    }
    if (rows < 2) {
        haulplan::Tell(*this, L"数据个数不足", MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CEaPerStakeDataInputDlg::OnOK() {
    m_list.EndEdit(); // what is typed into an open editor counts
    if (!ValidateStakes()) return;
    m_rows.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        SectionAreaRow r;
        r.stake = CellNumber(m_list, row, 0);
        // The table shows fill in column 1 and cut in column 2; these indices must follow the
        // headings and the row order used in OnInitDialog.
        r.cutArea = CellNumber(m_list, row, 2);
        r.fillArea = CellNumber(m_list, row, 1);
        m_rows.push_back(r);
    }
    CDialog::OnOK();
}
