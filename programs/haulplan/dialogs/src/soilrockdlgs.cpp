/*
 * Runs two dialogs, one for the soil and rock composition by stake range and one for the
 * conversion factors and loss rates. In the first the list cells are the working copy: OnOK reads
 * them back, checks them, and only then replaces the ranges and updates the stake records. In the
 * second the edits exchange with m_shown, and OnOK copies that into m_factors. Until an OK
 * succeeds, the getters of both return what the constructor was given.
 */
#include "haulplan/dialogs/soilrockdlgs.h"

#include "tablerows.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "roadstore/roadtol.h"

#include <cmath>

namespace {

using namespace platform::dialogstyle;
using haulplan::CellNumber;
using haulplan::Fixed3;
using Factors = CEaSoilRockFactorInputDlg;

using haulplan::kTableList;

// The label and the edit of each factor: left column I to III, right IV to VI.
std::vector<platform::DialogControlTemplate> FactorControls() {
    std::vector<platform::DialogControlTemplate> c;
    c.push_back({0xFFFF, L"Button", L"天然方与压实方的换算系数", kGroup, {7, 7, 237, 70}});
    const wchar_t* labels[] = {L"I类土(松土):",  L"II类土(普通土):", L"III类土(硬土):",
                               L"IV类土(软石):", L"V类土(次坚石):",  L"VI类土(坚石):"};
    // Class V (i = 4) goes to the right column, x = 128, second row, y = 22 + 18 = 40, with its
    // edit at x = 184 and the id 1009. The ids must stay consecutive, as DoDataExchange counts up
    // from IDC_FACTOR_I.
    for (int i = 0; i < 6; ++i) {
        const short x = i < 3 ? 14 : 128;
        const short y = static_cast<short>(22 + 18 * (i % 3));
        c.push_back({0xFFFF, L"Static", labels[i], kChild, {x, static_cast<short>(y + 2), 56, 10}});
        c.push_back({static_cast<UINT>(Factors::IDC_FACTOR_I + i), L"Edit", L"", kEdit,
                     {static_cast<short>(x + 56), y, 50, 14}});
    }
    c.push_back({0xFFFF, L"Button", L"运输损耗率(%)", kGroup, {7, 80, 237, 30}});
    c.push_back({0xFFFF, L"Static", L"土方损耗率:", kChild, {14, 94, 56, 10}});
    c.push_back({Factors::IDC_SOIL_LOSS, L"Edit", L"", kEdit, {70, 92, 50, 14}});
    c.push_back({0xFFFF, L"Static", L"石方损耗率:", kChild, {128, 94, 56, 10}});
    c.push_back({Factors::IDC_ROCK_LOSS, L"Edit", L"", kEdit, {184, 92, 50, 14}});
    c.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {65, 114, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消", kButton, {142, 114, 50, 14}});
    return c;
}

const platform::ResourceRegistration kSoilRockResources({
    .dialogs = {{.id = CEaSoilRockCompInputDlg::IDD,
                 .caption = L"土石成分录入",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 491, 225},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CEaSoilRockCompInputDlg::IDC_LIST, L"SysListView32", L"", kTableList, {7, 7, 477, 192}},
                              {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {377, 204, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kButton, {434, 204, 50, 14}}}},
                {.id = Factors::IDD,
                 .caption = L"转换系数录入",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 251, 135},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = FactorControls()}},
});

// Two stake columns and six pairs: class k (from 0) has its share in column 2 + 2k and its usable
// percentage in 3 + 2k, so class IV uses columns 8 and 9. Filling and reading the table both rely
// on this layout.
constexpr int kColumnCount = 14;
// Column headers and widths: the range, then each class's share and its
// usable percentage.
constexpr struct {
    const wchar_t* heading;
    int width;
} kColumns[kColumnCount] = {
    {L"开始桩号", 80},  {L"结束桩号", 80},         {L"松土(%)", 80},   {L"松土利用率(%)", 100},
    {L"普通土(%)", 80}, {L"普通土利用率(%)", 110}, {L"硬土(%)", 80},   {L"硬土利用率(%)", 100},
    {L"软石(%)", 80},   {L"软石利用率(%)", 100},   {L"次坚石(%)", 80}, {L"次坚石利用率(%)", 110},
    {L"坚石(%)", 80},   {L"坚石利用率(%)", 100},
};
// The shares and usable percentages of a new row, classes I to VI.
constexpr const wchar_t* kDefaultPairs[12] = {L"10", L"100", L"10", L"100", L"15", L"100",
                                              L"15", L"100", L"20", L"100", L"30", L"100"};
// The highest stake and the highest percentage a cell takes.
constexpr double kMostStake = 1e30;
constexpr double kMostPercent = 100;
// The six shares add up to 100 within this (percent): below the thousandth
// the shares are typed with, so that shares such as 39.0, 0.2, 18.6, 1.7,
// 27.1 and 13.4, whose binary sum misses 100 by a rounding, pass.
constexpr double kShareSumTolerance = 0.0005;
constexpr double kWholeCut = 100;

// The edit rules of the factor dialog, in the order of its values: a factor
// from the least one up, a loss rate a percentage; the initial value is the
// default.
constexpr double kMostFactor = 1e30;
constexpr struct {
    double least, most;
} kFactorRules[earthalloc::kFactorValues] = {
    {earthalloc::kLeastFactor, kMostFactor}, {earthalloc::kLeastFactor, kMostFactor},
    {earthalloc::kLeastFactor, kMostFactor}, {earthalloc::kLeastFactor, kMostFactor},
    {earthalloc::kLeastFactor, kMostFactor}, {earthalloc::kLeastFactor, kMostFactor},
    {0, kMostPercent},                       {0, kMostPercent},
};

// Strictly inside the range, a middle on one of its ends (within a
// millimetre) belonging to neither side.
bool StrictlyInside(double middle, double start, double end) {
    // The tests are on differences, so a range whose end lies before its start contains nothing.
    return middle - start >= road::kSameStake && end - middle >= road::kSameStake;
}

} // namespace

// ---------------------------------------------------------------------------
// CEaSoilRockCompInputDlg

BEGIN_MESSAGE_MAP(CEaSoilRockCompInputDlg, CDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CEaSoilRockCompInputDlg::IDC_LIST, &CEaSoilRockCompInputDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CEaSoilRockCompInputDlg::IDC_LIST, &CEaSoilRockCompInputDlg::OnEndEdit)
ON_NOTIFY(NM_RCLICK, CEaSoilRockCompInputDlg::IDC_LIST, &CEaSoilRockCompInputDlg::OnRightClick)
ON_COMMAND(haulplan::kAddRowCommand, &CEaSoilRockCompInputDlg::OnAddRow)
ON_COMMAND(haulplan::kDeleteRowCommand, &CEaSoilRockCompInputDlg::OnDeleteRow)
END_MESSAGE_MAP()

CEaSoilRockCompInputDlg::CEaSoilRockCompInputDlg(const std::vector<StakeAllocationRecord>& records,
                                                 const std::vector<CompositionRange>& ranges, bool editable,
                                                 CWnd* parent)
    : CDialog(IDD, parent), m_records(records), m_ranges(ranges), m_editable(editable) {}

void CEaSoilRockCompInputDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CEaSoilRockCompInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    haulplan::SetUpTableList(m_list);
    for (int c = 0; c < kColumnCount; ++c)
        m_list.InsertColumn(c, kColumns[c].heading, LVCFMT_LEFT, kColumns[c].width);
    // Takes the records to be in stake order, since the default range runs from the first one's
    // start to the last one's end.
    if (!m_records.empty()) {
        m_defaultStart = m_records.front().start;
        m_defaultEnd = m_records.back().end;
    }
    int row = 0;
    for (const CompositionRange& range : m_ranges) {
        m_list.InsertItem(row, Fixed3(range.start));
        m_list.SetItemText(row, 1, Fixed3(range.end));
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < 2; ++j)
                m_list.SetItemText(row, 2 + 2 * k + j, Fixed3(range.pair[k][j]));
        ++row;
    }
    // Gives the user a row to start from when no ranges were handed in.
    if (m_ranges.empty()) AddDefaultRow();
    return TRUE;
}

// Appends the row at the end. Its default shares, 10 + 10 + 15 + 15 + 20 + 30, make 100, so an
// untouched row passes the share check; its range may still overlap rows already there.
void CEaSoilRockCompInputDlg::AddDefaultRow() {
    const int row = m_list.GetItemCount();
    m_list.InsertItem(row, Fixed3(m_defaultStart));
    m_list.SetItemText(row, 1, Fixed3(m_defaultEnd));
    for (int c = 0; c < 12; ++c)
        m_list.SetItemText(row, 2 + c, kDefaultPairs[c]);
}

void CEaSoilRockCompInputDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const haulplan::EditedCell cell = haulplan::CellOf(header);
    const int row = cell.row, column = cell.column;
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, nullptr);
    // Without an editor for the cell there is nothing to set up.
    if (edit == nullptr) return;
    const double current = CellNumber(m_list, row, column);
    // The cell's present number is handed over as the editor's default. The lower limit is 0 in
    // every column, so unlike the stake of a pit, a stake here cannot be entered as negative.
    edit->SetInputFloat(current, 0, column < 2 ? kMostStake : kMostPercent, FALSE, TRUE, nullptr);
    // Selects the whole text, so that typing replaces the old number.
    edit->SetSel(0, -1);
    edit->SendMessage(EM_SCROLLCARET);
}

void CEaSoilRockCompInputDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    const haulplan::EditedCell cell = haulplan::CellOf(header);
    // The handler stores the text itself, because a list view's own label editing covers column 0
    // only and this table is edited in all of its columns.
    m_list.SetItemText(cell.row, cell.column, cell.text);
    *result = 0;
}

// The menu's work is done by OnAddRow and OnDeleteRow, which the message map ties to the two table
// commands.
void CEaSoilRockCompInputDlg::OnRightClick(NMHDR*, LRESULT* result) {
    haulplan::ShowTableMenu(*this);
    *result = 0;
}

void CEaSoilRockCompInputDlg::OnAddRow() {
    AddDefaultRow();
}

void CEaSoilRockCompInputDlg::OnDeleteRow() {
    // Does nothing unless a row is selected.
    if (m_list.GetNextItem(-1, LVNI_SELECTED) >= 0) m_list.DelItem(-1);
}

// On failure the vector already holds the rows up to and including the bad one, so the caller must
// discard it. OnOK passes a local vector for this reason.
bool CEaSoilRockCompInputDlg::ReadRanges(std::vector<CompositionRange>& ranges) {
    ranges.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CompositionRange range;
        range.start = CellNumber(m_list, row, 0);
        range.end = CellNumber(m_list, row, 1);
        double sum = 0;
        for (int k = 0; k < 6; ++k) {
            range.pair[k][0] = CellNumber(m_list, row, 2 + 2 * k);
            range.pair[k][1] = CellNumber(m_list, row, 3 + 2 * k);
            sum += range.pair[k][0];
        }
        ranges.push_back(range);
        // A sum of 99.9996 misses by 0.0004 and passes; 99.999 misses by 0.001 and is refused.
        if (std::fabs(sum - kWholeCut) < kShareSumTolerance) continue;
        CString text;
        // Rows count from 0 here but from 1 in the message, so a bad first row is reported as row
        // 1.
        text.Format(sum < kWholeCut ? L"第%d行总的土石比例小于100，请重新输入。" : L"第%d行总的土石比例大于100，请重新输入。",
                    row + 1);
        haulplan::Tell(*this, text, MB_ICONWARNING);
        return false;
    }
    return true;
}

void CEaSoilRockCompInputDlg::OnOK() {
    // Has to come first, since the checks and ReadRanges below see only the text in the cells.
    m_list.EndEdit(); // what is typed into an open editor counts
    // The cells can still be edited in this state; it is OK that refuses, leaving the dialog open
    // so that only leaving without OK remains.
    if (!m_editable) {
        haulplan::Tell(*this, L"调配之后不能修改土石成分。", MB_ICONINFORMATION);
        return;
    }
    // Both checks run before any member changes. When either fails the dialog stays open with the
    // user's rows, and m_ranges and m_records are as before.
    if (!haulplan::ValidateStakeRanges(*this, m_list)) return;
    std::vector<CompositionRange> ranges;
    if (!ReadRanges(ranges)) return;
    m_ranges = ranges;
    for (StakeAllocationRecord& record : m_records) {
        const double middle = record.Middle();
        // The first range that holds the record's middle decides. With ranges 0 to 100 and 100 to
        // 200, a record from 100 to 120 has its middle at 110 and takes the second; one from 90 to
        // 110 has it at 100, matches neither and keeps its old composition.
        for (const CompositionRange& range : m_ranges) {
            if (!StrictlyInside(middle, range.start, range.end)) continue;
            for (int k = 0; k < 6; ++k) {
                record.composition[k] = range.pair[k][0];
                record.utilisation[k] = range.pair[k][1];
            }
            break;
        }
        // Follows the loop because the split depends on the composition just set. It also runs for
        // records that no range matched.
        record.SplitTotalCut();
    }
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------
// CEaSoilRockFactorInputDlg

CEaSoilRockFactorInputDlg::CEaSoilRockFactorInputDlg(const Values& values, CWnd* parent)
    : CDialog(IDD, parent), m_shown(values), m_factors(values) {}

// Indexes 0 to 5 are the factors, 6 and 7 the soil and rock loss rates with the ids 1011 and 1012.
// The exchange touches m_shown alone, so a cancelled dialog leaves m_factors as constructed.
void CEaSoilRockFactorInputDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (int i = 0; i < 8; ++i) {
        DDX_Control(dx, IDC_FACTOR_I + i, m_edits[static_cast<std::size_t>(i)]);
        DDX_Text(dx, IDC_FACTOR_I + i, m_shown[static_cast<std::size_t>(i)]);
    }
}

BOOL CEaSoilRockFactorInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The rules can be set only now, as the base call above attaches the edits to their controls.
    // The defaults given here are the fixed ones, not the values passed to the constructor.
    for (std::size_t i = 0; i < 8; ++i)
        m_edits[i].SetInputFloat(earthalloc::kDefaultFactors[i], kFactorRules[i].least, kFactorRules[i].most, FALSE, TRUE,
                                 nullptr);
    return TRUE;
}

void CEaSoilRockFactorInputDlg::OnOK() {
    // A failed exchange keeps the dialog open and m_factors unchanged.
    if (!UpdateData(TRUE)) return;
    m_factors = m_shown;
    // Ends the dialog directly, since the base OnOK would run the data exchange a second time.
    EndDialog(IDOK);
}
