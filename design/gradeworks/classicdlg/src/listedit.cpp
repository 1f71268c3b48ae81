// The classic dialog's list of grade change points, filled and edited as a
// table: the rows refreshed with their radii limited, the value range of a
// cell, the checks at the end of a cell edit with the column updates they
// lead to, adding a point, and the reference point combo.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "gradeworks/designdlg/gcprows.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ui/commctrl.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>

namespace gradeworks::classicdlg {

namespace {

// The text carries three decimals, and GcpCell reads cells back from it, so a number taken from
// the table is rounded: 12.34567 comes back as 12.346.
CString SqxCellNumber(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// "%f" without trailing zeros and point: the old value put back.
CString SqxRestoredText(double value) {
    CString text;
    text.Format(L"%f", value);
    // Zeros go before the point, so the trimming stops at the point and whole numbers keep their
    // own zeros: 100.000000 becomes "100." and then "100".
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// The point's radius dropped when the largest curve that fits is smaller
// (or there is none).
void DropRadiusThatDoesNotFit(ZDM::CZdmSjgFile& data, int index) {
    // An index outside the array is ignored, so callers may pass a point's neighbours without
    // checking that they exist.
    if (index < 0 || index >= data.gradePoints.GetSize()) return;
    double r = 0, e = 0, t = 0;
    if (!data.ZdmGetMaxRET(index, r, e, t) || std::fabs(r) < std::fabs(data.gradePoints[index].radius))
        data.gradePoints[index].radius = 0;
}

} // namespace

// Rebuilds the table from the design. A design with fewer than two points leaves it empty. The two
// end rows get a stake and an elevation alone; the interior rows are completed in a second pass,
// because RefreshGcpRow refuses a row the list does not hold yet.
void CSqxDlg::FillGcpList() {
    m_listGcp.DeleteAllItems();
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int count = static_cast<int>(points.GetSize());
    if (count < 2) return;
    for (int i = 0; i < count; ++i) {
        m_listGcp.InsertItem(i, SqxCellNumber(points[i].stake));
        m_listGcp.SetItemText(i, 1, SqxCellNumber(points[i].elevation));
    }
    // The interior rows completed with their curve elements.
    for (int i = 1; i + 1 < count; ++i)
        RefreshGcpRow(i);
}

// The entries follow the order of m_arrRfd, because OnDynamicPull hands the combo's selection on
// as an index into that array. Sorting the combo would break the match.
void CSqxDlg::FillRefPointCombo() {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REFPOINT));
    if (combo == nullptr) return;
    combo->ResetContent();
    for (int i = 0; i < static_cast<int>(m_arrRfd.GetSize()); ++i)
        combo->AddString(SqxCellNumber(m_arrRfd[i].stake));
    // With no reference points there is nothing to select, and the combo stays at CB_ERR, which
    // OnDynamicPull checks for.
    combo->SetCurSel(0);
}

bool CSqxDlg::GetVCurveElevAt(int index, double stake, double& low, double& high) const {
    return designdlg::CalcCurveElevAtGcp(m_sjgFile, index, stake, low, high);
}

// Writes one interior row from the design and returns false for the ends or a row that does not
// exist. It is more than a display step: the point's radius in the design is limited here too.
bool CSqxDlg::RefreshGcpRow(int index) {
    ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    if (index <= 0 || index + 1 >= points.GetSize() || index >= m_listGcp.GetItemCount()) return false;
    double rMax = 0, eMax = 0, tMax = 0;
    // No curve fits: the radius becomes 0. A smaller one fits: the radius is cut to it, so 1000
    // with a largest of 800 becomes 800. DropRadiusThatDoesNotFit would make it 0 instead.
    if (!m_sjgFile.ZdmGetMaxRET(index, rMax, eMax, tMax))
        points[index].radius = 0;
    else if (std::fabs(rMax) < std::fabs(points[index].radius))
        points[index].radius = std::fabs(rMax);
    // Copied after the limiting above, so that the cells show the radius the design now holds.
    const ZDM::CBgsData point = points[index];
    double surface = point.elevation;
    double low = 0, high = 0;
    // A radius under 0.1 counts as no curve, and column 2 repeats the point's elevation. Otherwise
    // it takes whichever curve elevation lies farther from the point: for a point at 100 with 99.4
    // and 100 it shows 99.4.
    if (std::fabs(point.radius) >= 0.1 && GetVCurveElevAt(index, point.stake, low, high))
        surface = std::fabs(low - point.elevation) > std::fabs(high - point.elevation) ? low : high;
    m_listGcp.SetItemText(index, 0, SqxCellNumber(point.stake));
    m_listGcp.SetItemText(index, 1, SqxCellNumber(point.elevation));
    m_listGcp.SetItemText(index, 2, SqxCellNumber(surface));
    m_listGcp.SetItemText(index, 3, SqxCellNumber(std::fabs(point.radius)));
    double before = 0, after = 0;
    m_sjgFile.BgsGetPreSuccLen(index, before, after);
    m_listGcp.SetItemText(index, 4, SqxCellNumber(before));
    m_listGcp.SetItemText(index, 6, SqxCellNumber(after));
    double grade = 0;
    // Grades are held as ratios and shown in percent, 0.025 as 2.500. The cell is emptied when the
    // point has no such grade.
    m_listGcp.SetItemText(index, 5, m_sjgFile.BgsGetPreSlp(index, grade) ? SqxCellNumber(grade * 100) : CString());
    m_listGcp.SetItemText(index, 7, m_sjgFile.BgsGetSuccSlp(index, grade) ? SqxCellNumber(grade * 100) : CString());
    double r = 0, e = 0, t = 0;
    if (m_sjgFile.ZdmGetRET(index, r, e, t)) {
        m_listGcp.SetItemText(index, 8, KV::FloatToStr(std::fabs(e), 3));
        m_listGcp.SetItemText(index, 9, KV::FloatToStr(std::fabs(t), 3));
    }
    return true;
}

// Refreshes a changed point together with its interior neighbours, since their lengths, grades and
// largest radii depend on it, and then marks it on the sketch. With two rows or fewer there is no
// interior row, and it returns false without marking anything.
bool CSqxDlg::RefreshGcpRows(int index) {
    const int rows = m_listGcp.GetItemCount();
    if (rows <= 2 || index < 0 || index >= rows) return false;
    if (index == 0) {
        RefreshGcpRow(1);
    } else if (index == rows - 1) {
        RefreshGcpRow(rows - 2);
    } else {
        // The two tests keep the first and last rows out, as those have no curve columns. In a
        // table of five rows, index 1 refreshes rows 2 and 1, and index 3 refreshes rows 2 and 3.
        if (index > 1) RefreshGcpRow(index - 1);
        if (index + 2 < rows) RefreshGcpRow(index + 1);
        RefreshGcpRow(index);
    }
    // The row count checked above is the list's, so the index is checked against the design's own
    // array before it is used there.
    if (index >= m_sjgFile.gradePoints.GetSize()) return false;
    const ZDM::CBgsData& point = m_sjgFile.gradePoints[index];
    if (!MarkGcp(SketchPoint(point.stake, point.elevation))) return false;
    acedUpdateDisplay();
    return true;
}

// Gives the value as shown in the table, to three decimals, not the design's full precision. The
// setters below that work from neighbouring cells compute with these rounded numbers.
double CSqxDlg::GcpCell(int row, int column) const {
    double value = 0;
    ui::ReadTypedNumber(m_listGcp.GetItemText(row, column), value);
    return value;
}

// Builds the hint shown while a cell is edited. It enforces nothing: EndCellEdit makes its own
// checks with its own limits. Cells that cannot be edited get an empty text.
CString CSqxDlg::CellRangeText(int row, int column) const {
    const int rows = m_listGcp.GetItemCount();
    const bool end = row == 0 || row == rows - 1;
    // This must come before the switch: the end rows lack a neighbour on one side, and the cases
    // below read the rows before and after.
    if (row < 0 || row >= rows || column == 2 || (end && column != 1)) return CString();
    auto cell = [this](int r, int c) { return GcpCell(r, c); };
    double rMax = 0, eMax = 0, tMax = 0;
    // When no curve fits, the limits become zero and the hint for radius, external distance or
    // tangent reads 0 ~ 0.000.
    if (!m_sjgFile.ZdmGetMaxRET(row, rMax, eMax, tMax)) rMax = eMax = tMax = 0;
    CString range;
    switch (column) {
    case 0:
        // The hint names the neighbours' stakes, though EndCellEdit also takes a stake beyond them
        // and moves the point to its new place in the order.
        range.Format(L"%.3f ~ %.3f", cell(row - 1, 0), cell(row + 1, 0));
        break;
    case 3:
        range.Format(L"0 ~ %.3f", std::fabs(rMax));
        break;
    case 4:
        // A straight can be as long as the distance between the two neighbours: with neighbours at
        // 100 and 180 the limit is 80.
        range.Format(L"0 ~ %f", cell(row + 1, 0) - cell(row - 1, 0));
        break;
    case 6:
        range.Format(L"0 ~ %3f", cell(row + 1, 0) - cell(row - 1, 0));
        break;
    case 5:
    case 7:
        range = L"-10 ~ 10";
        break;
    case 8:
        range.Format(L"0 ~ %.3f", std::fabs(eMax));
        break;
    case 9:
        range.Format(L"0 ~ %.3f", std::fabs(tMax));
        break;
    default:
        break;
    }
    if (!m_strFillCutTip.IsEmpty()) range += L"  " + m_strFillCutTip;
    return range;
}

// Parses and checks a typed value, passes it to the setter for its column, then brings the sketch
// up to date. It returns true when the design was changed through a setter or a reordering, and
// false when the text was empty, refused or unchanged.
bool CSqxDlg::EndCellEdit(int row, int column, const CString& text, double oldValue) {
    CString typed = text;
    typed.Trim();
    typed.TrimRight(L'.');
    // An emptied cell keeps its old value; a typed value that is no number
    // is refused.
    if (typed.IsEmpty()) return false;
    double v = 0;
    if (!ui::TypedNumber(&m_listGcp, typed, v)) return false;
    // A value typed within this of the cell's (its shown millimetre) changes nothing.
    constexpr double kUnchangedCell = 0.001;
    if (std::fabs(v - oldValue) < kUnchangedCell) return false;
    auto cell = [this](int r, int c) { return GcpCell(r, c); };
    const int rows = m_listGcp.GetItemCount();
    double rMax = 0, eMax = 0, tMax = 0;
    // With no curve possible the three limits are 0, so 0 is the one value accepted for radius,
    // external distance or tangent.
    if (!m_sjgFile.ZdmGetMaxRET(row, rMax, eMax, tMax)) rMax = eMax = tMax = 0;
    // End rows get a span of 0, as one of their neighbours is missing.
    const double span = row > 0 && row + 1 < rows ? cell(row + 1, 0) - cell(row - 1, 0) : 0;
    bool accepted = false;
    switch (column) {
    case 0:
        // The bounds are strict, so an interior point cannot be put on the start or end stake
        // itself.
        accepted = m_dStartStake < v && v < m_dEndStake;
        break;
    case 1:
        accepted = true;
        break;
    case 3:
        accepted = 0 <= v && v <= std::fabs(rMax);
        break;
    case 4:
    case 6:
        accepted = 0 <= v && v <= span;
        break;
    case 5:
    case 7:
        accepted = -100 <= v && v <= 100;
        break;
    case 8:
        accepted = 0 <= v && v <= std::fabs(eMax);
        break;
    case 9:
        accepted = 0 <= v && v <= std::fabs(tMax);
        break;
    default:
        break;
    }
    if (!accepted) {
        // The cell may already hold the refused text, because OnEndLabelEditList writes it before
        // calling here, so the old value has to be written back.
        m_listGcp.SetItemText(row, column, SqxRestoredText(oldValue));
        return false;
    }
    const double precision = DL::GetDoublePrec(-1);
    // The labels are handled before the setter runs, while the other rows still show the stakes
    // they had during the edit.
    if (column == 0 && m_bSketchDrawn) {
        // The old stake's band label goes unless another row keeps it (a
        // copy just added keeps its original's).
        bool kept = false;
        // The edited row is skipped because its cell may already hold the new stake.
        for (int r = 0; r < rows && !kept; ++r)
            kept = r != row && std::fabs(cell(r, 0) - oldValue) < precision;
        if (!kept) RemoveStakeLabel(oldValue);
        AddStakeLabel(v);
    }
    switch (column) {
    case 0: {
        ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
        const int n = static_cast<int>(points.GetSize());
        int at = -1;
        // Looks for the point's new place in the stake order. With three points there is a single
        // interior one whose order cannot change, so it goes straight to SetGcpStake, as does a
        // stake for which no place is found.
        if (n != 3) {
            if (v < cell(row - 1, 0)) {
                // Moving towards the start leaves the slots before the row in place, so the index
                // found is used as it is.
                for (int k = 1; k <= row - 1 && at < 0; ++k)
                    if (points[k - 1].stake < v && v < points[k].stake) at = k;
            } else {
                // Moving towards the end has to allow for the removal, which shifts later points
                // down by one. With stakes 0, 100, 200, 300 and row 1 set to 250, k is 3 and at is
                // 2: removal leaves 0, 200, 300 and insertion gives 0, 200, 250, 300.
                for (int k = row + 1; k <= n - 1 && at < 0; ++k)
                    if (points[k - 1].stake < v && v < points[k].stake) at = k - 1;
            }
        }
        if (at < 0) {
            SetGcpStake(row, v);
            break;
        }
        // Copied first, since RemoveAt takes the element out of the array.
        ZDM::CBgsData moved = points[row];
        moved.stake = v;
        points.RemoveAt(row);
        points.InsertAt(at, moved);
        // The moved point and its new neighbours now have other straights, so their radii are
        // tested again before the table is rebuilt in the new order.
        for (int j = at - 1; j <= at + 1; ++j)
            DropRadiusThatDoesNotFit(m_sjgFile, j);
        FillGcpList();
        break;
    }
    case 1:
        SetGcpElev(row, v);
        break;
    case 3:
        SetGcpRadius(row, v);
        break;
    case 4:
        SetGcpPreLength(row, v);
        break;
    case 5:
        SetGcpPreGrade(row, v);
        break;
    case 6:
        SetGcpSuccLength(row, v);
        break;
    case 7:
        SetGcpSuccGrade(row, v);
        break;
    case 8:
        SetGcpExternal(row, v);
        break;
    case 9:
        SetGcpTangent(row, v);
        break;
    default:
        break;
    }
    m_bModified = true;
    if (m_bSketchDrawn) {
        DrawCurveElementLabels();
        RedrawDesignLine();
        // The band labels from the point's neighbour before to the one after
        // (the point at its new stake when a straight moved it).
        const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
        const int n = static_cast<int>(points.GetSize());
        // After a reordering, row may name a different point, so the typed stake identifies the
        // moved one. For the other columns the stake is read from the design, because a length
        // edit changes it.
        const double stake = column == 0 ? v : (row < n ? points[row].stake : v);
        for (int k = 0; k < n; ++k) {
            if (std::fabs(points[k].stake - stake) >= precision) continue;
            // An end point stands in for the neighbour it lacks, so the range never runs outside
            // the array.
            UpdateStakeLabels(points[k > 0 ? k - 1 : k].stake, points[k + 1 < n ? k + 1 : k].stake);
            break;
        }
        acedUpdateDisplay();
        UpdateRefPointLabels(m_sjgFile);
    }
    SetDlgItemText(IDC_HINT, L"");
    return true;
}

void CSqxDlg::OnBeginLabelEditList(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    SetDlgItemText(IDC_TITLE, L"取值范围:");
    const int rows = m_listGcp.GetItemCount();
    if (row < 0 || row >= rows) return;
    const bool end = row == 0 || row == rows - 1;
    // Column 2 is computed from the curve, and an end point has nothing but its elevation to edit.
    if ((end && column != 1) || column == 2) return;
    const CString text = m_listGcp.GetItemText(row, column);
    m_pInPlaceEdit = m_listGcp.ShowInPlaceEdit(row, column, text);
    if (m_pInPlaceEdit == nullptr) return;
    // The ends' elevations may not be empty; an emptied interior cell keeps
    // its old value.
    m_pInPlaceEdit->SetInputFloat(0, -1e30, 1e30, end ? FALSE : TRUE, end ? TRUE : FALSE, L"");
    m_pInPlaceEdit->SetWindowText(text);
    m_pInPlaceEdit->SetSel(0, -1);
    m_pInPlaceEdit->SendMessage(EM_SCROLLCARET);
    // Taken from the shown text, so EndCellEdit compares the typed value with what the user saw in
    // the cell.
    m_dEditOldValue = GcpCell(row, column);
    const CString range = CellRangeText(row, column);
    SetDlgItemText(IDC_HINT, range);
    if (m_tipCtrl.GetSafeHwnd() != nullptr) {
        m_tipCtrl.Activate(TRUE);
        m_tipCtrl.UpdateTipText(range, &m_listGcp);
    }
}

void CSqxDlg::OnEndLabelEditList(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    SetDlgItemText(IDC_TITLE, L"");
    SetDlgItemText(IDC_HINT, L"");
    if (row < 0 || row >= m_listGcp.GetItemCount()) return;
    // The text is null when the edit was cancelled; the cell then keeps its old text, and
    // EndCellEdit finds the value unchanged.
    if (info->item.pszText != nullptr) m_listGcp.SetItemText(row, column, info->item.pszText);
    if (m_tipCtrl.GetSafeHwnd() != nullptr) m_tipCtrl.Activate(FALSE);
    // The list retires its editor: the pointer is not kept past the edit.
    if (m_pInPlaceEdit == nullptr) return;
    m_pInPlaceEdit = nullptr;
    EndCellEdit(row, column, m_listGcp.GetItemText(row, column), m_dEditOldValue);
}

void CSqxDlg::SetGcpStake(int index, double value) {
    ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    if (index < 0 || index >= points.GetSize()) return;
    points[index].stake = value;
    // Radii that have become too large are set to 0 before the refresh, which by itself would cut
    // them to the largest that fits.
    if (index - 1 > 0) DropRadiusThatDoesNotFit(m_sjgFile, index - 1);
    DropRadiusThatDoesNotFit(m_sjgFile, index);
    DropRadiusThatDoesNotFit(m_sjgFile, index + 1);
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpElev(int index, double value) {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    // A new elevation changes the grades on both sides, so the curve designed for the old ones is
    // removed. The length and grade setters do the same.
    m_sjgFile.gradePoints[index].radius = 0;
    m_sjgFile.gradePoints[index].elevation = value;
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpPreLength(int index, double value) {
    if (index <= 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    // The point moves and the one before it stays: a neighbour at 100 and a length of 50 give
    // stake 150. The straight after the point changes by the opposite amount.
    m_sjgFile.gradePoints[index].stake = GcpCell(index - 1, 0) + value;
    m_sjgFile.gradePoints[index].radius = 0;
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpSuccLength(int index, double value) {
    if (index < 0 || index + 1 >= m_sjgFile.gradePoints.GetSize()) return;
    // Measured back from the following point, which stays: 200 with a length of 50 gives stake
    // 150.
    m_sjgFile.gradePoints[index].stake = GcpCell(index + 1, 0) - value;
    m_sjgFile.gradePoints[index].radius = 0;
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpPreGrade(int index, double value) {
    if (index <= 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    const double stake = GcpCell(index, 0);
    const double before = GcpCell(index - 1, 0);
    const double elevation = GcpCell(index - 1, 1);
    // The grade is in percent and the stake is kept. From 10 at stake 100, a grade of 2 to stake
    // 150 gives 10 + 50 * 2 * 0.01 = 11.
    m_sjgFile.gradePoints[index].elevation = elevation + (stake - before) * value * 0.01;
    m_sjgFile.gradePoints[index].radius = 0;
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpSuccGrade(int index, double value) {
    if (index < 0 || index + 1 >= m_sjgFile.gradePoints.GetSize()) return;
    const double stake = GcpCell(index, 0);
    const double after = GcpCell(index + 1, 0);
    const double elevation = GcpCell(index + 1, 1);
    // Worked back from the following point, hence the minus: 12 at stake 200 with a grade of 2
    // from stake 150 gives 11.
    m_sjgFile.gradePoints[index].elevation = elevation - (after - stake) * value * 0.01;
    m_sjgFile.gradePoints[index].radius = 0;
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpRadius(int index, double value) {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    // The typed radius is stored as it is; RefreshGcpRows then limits it for an interior point.
    m_sjgFile.gradePoints[index].radius = value;
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpExternal(int index, double value) {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    double r = 0, t = 0;
    // Radii are kept as magnitudes: a negative one is never drawn.
    m_sjgFile.gradePoints[index].radius = m_sjgFile.ZdmGetRTFromE(index, r, value, t) ? std::fabs(r) : 0;
    RefreshGcpRows(index);
}

void CSqxDlg::SetGcpTangent(int index, double value) {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    double r = 0, e = 0;
    if (m_sjgFile.ZdmGetREFromT(index, r, e, value)) {
        DebugPrintf(L"\n dR, dE, dT = [%f,%f,%f]", r, e, value);
        m_sjgFile.gradePoints[index].radius = std::fabs(r);
    } else {
        m_sjgFile.gradePoints[index].radius = 0;
    }
    RefreshGcpRows(index);
}

// Inserts a copy of a point and opens its stake cell for editing. It returns the new row, or -1
// when nothing was added.
int CSqxDlg::OnAddGcp() {
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active != 0) {
        acutPrintf(L"\n 请结束当前命令再增加变坡点!");
        return -1;
    }
    ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int n = static_cast<int>(points.GetSize());
    // Row numbers are used as indexes into the design, so the list and the array must have the
    // same length.
    if (n < 2 || m_listGcp.GetItemCount() != n) return -1;
    const int selected = m_listGcp.GetNextItem(-1, LVNI_SELECTED);
    // The copy goes after the selected point, but before the last one when that is selected or
    // nothing is, so the ends stay the ends. With four points, selecting row 1 gives 2, and
    // selecting row 3 or none gives 3.
    const int at = selected < 0 ? n - 1 : (selected == n - 1 ? selected : selected + 1);
    // Held by value, because the insertion changes the array it comes from.
    const ZDM::CBgsData copy = points[at - 1];
    points.InsertAt(at, copy);
    m_bModified = true;
    m_listGcp.InsertItem(at, SqxCellNumber(copy.stake));
    // The copy's own radius until the first refresh, its grades in percent.
    const double radius = copy.radius;
    // The copy still stands on its original's stake, so this refresh may cut its radius to what
    // fits there. The radius is therefore put back afterwards, in the design and in the cell.
    RefreshGcpRow(at);
    points[at].radius = radius;
    m_listGcp.SetItemText(at, 3, SqxCellNumber(std::fabs(radius)));
    // The user's stake for the copy, inside the ground line's range.
    CString text;
    text.Format(L"%.3f", copy.stake);
    // OnEndLabelEditList finishes this edit like any other. It needs the editor pointer and the
    // old value set here, or the typed stake would not reach EndCellEdit.
    m_pInPlaceEdit = m_listGcp.ShowInPlaceEdit(at, 0, text);
    if (m_pInPlaceEdit != nullptr) {
        m_pInPlaceEdit->SetInputFloat(copy.stake, m_dStartStake, m_dEndStake, FALSE, TRUE, L"");
        m_pInPlaceEdit->SetWindowText(text);
        m_pInPlaceEdit->SetSel(0, -1);
        m_dEditOldValue = copy.stake;
    }
    return at;
}

} // namespace gradeworks::classicdlg
