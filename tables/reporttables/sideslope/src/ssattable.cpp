// The side slope area table: the units of both sides and their pages.
#include "reporttables/sideslope/ssattable.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/moduleinstance.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"

#include <algorithm>

namespace {

// Rows of a page by paper size A0 to A4.
constexpr int kSsatRowsPerPage[] = {67, 48, 34, 22, 22};

// The slope component kinds that are no slope: shoulder, rectangular and
// trapezoidal side ditch, retaining wall.
bool IsSsatCounted(int kind) {
    return kind != 0 && kind != 1 && kind != 2 && kind != 12;
}

} // namespace

CSideSlopeAreaTable::CSideSlopeAreaTable() {
    m_stakeFormat.GetSet();
}

void CSideSlopeAreaTable::SetPaperSize(int paper) {
    m_nPaperSize = paper >= reporttables::kPaperA0 && paper <= reporttables::kPaperA4 ? paper : reporttables::kPaperA3;
}

void CSideSlopeAreaTable::SetEwkData(const HDM::CEwkDataArray& records) {
    m_records.Copy(records);
}

void CSideSlopeAreaTable::SetRange(double start, double end) {
    m_dStart = start;
    m_dEnd = end;
}

void CSideSlopeAreaTable::SetKindAndOutput(int kind, int output) {
    m_nKind = kind;
    m_nOutput = output;
}

bool CSideSlopeAreaTable::ReadBrokenChain(const CString& path) {
    return m_brokenChain.ReadBCFile(path);
}

int CSideSlopeAreaTable::RowsPerPage(int paper) {
    return kSsatRowsPerPage[paper >= 0 && paper <= 4 ? paper : 3];
}

int CSideSlopeAreaTable::UsedRows(const SSATData& page) {
    return page.m_nUsed;
}

BPUnit CSideSlopeAreaTable::SideSum(const HDM::CEwkData& record, bool left) const {
    BPUnit unit;
    unit.m_dStake = record.m_dStake;
    if (!record.m_bValid) return unit; // a record without section elements
    const HDM::CEwkDMDataArray& elements = left ? record.m_leftDM : record.m_rightDM;
    for (INT_PTR e = 0; e < elements.GetSize(); ++e) {
        const HDM::CEwkDMData& element = elements[e];
        if (!IsSsatCounted(element.m_nType)) continue;
        unit.m_dFill += m_nKind == 0 ? element.m_dFillLength : element.m_dFillWidth;
        unit.m_dCut += m_nKind == 0 ? element.m_dCutLength : element.m_dCutWidth;
    }
    return unit;
}

int CSideSlopeAreaTable::RecordAt(double stake, bool& between, BPUnit& left, BPUnit& right) const {
    between = false;
    const double tol = DL::GetDoublePrec(-1);
    const INT_PTR n = m_records.GetSize();
    if (n == 0) return 0;
    if (KV::IsDoubleEQ(stake, m_records[0].m_dStake, tol)) return 0;
    for (INT_PTR k = 1; k < n; ++k) {
        const double s0 = m_records[k - 1].m_dStake;
        const double s1 = m_records[k].m_dStake;
        if (KV::IsDoubleEQ(stake, s0, tol)) return static_cast<int>(k - 1);
        if (KV::IsDoubleEQ(stake, s1, tol)) return static_cast<int>(k);
        if (s0 < stake && stake < s1) {
            between = true;
            const BPUnit units[2][2] = {{SideSum(m_records[k - 1], true), SideSum(m_records[k], true)},
                                        {SideSum(m_records[k - 1], false), SideSum(m_records[k], false)}};
            BPUnit* out[2] = {&left, &right};
            for (int side = 0; side < 2; ++side) {
                out[side]->m_dStake = stake;
                out[side]->m_dFill =
                    KV::Interpolation(0, units[side][0].m_dFill, s1 - s0, units[side][1].m_dFill, stake - s0);
                out[side]->m_dCut =
                    KV::Interpolation(0, units[side][0].m_dCut, s1 - s0, units[side][1].m_dCut, stake - s0);
            }
            return static_cast<int>(k - 1);
        }
    }
    return static_cast<int>(n - 1);
}

void CSideSlopeAreaTable::GetBPUnitArr(CArray<BPUnit, const BPUnit&>& left,
                                       CArray<BPUnit, const BPUnit&>& right) const {
    left.RemoveAll();
    right.RemoveAll();
    if (m_records.IsEmpty()) return;
    bool between = false;
    BPUnit l, r;
    int first = RecordAt(m_dStart, between, l, r);
    if (between) {
        left.Add(l);
        right.Add(r);
        ++first;
    }
    BPUnit endLeft, endRight;
    bool endBetween = false;
    const int last = RecordAt(m_dEnd, endBetween, endLeft, endRight);
    for (int k = first; k <= last && k < m_records.GetSize(); ++k) {
        const HDM::CEwkData& record = m_records[k];
        left.Add(SideSum(record, true));
        right.Add(SideSum(record, false));
    }
    if (endBetween) {
        left.Add(endLeft);
        right.Add(endRight);
    }
}

bool CSideSlopeAreaTable::BuildPages(const CArray<BPUnit, const BPUnit&>& units, int rows,
                                     CArray<SSATData, const SSATData&>& pages) {
    const int n = static_cast<int>(units.GetSize());
    if (n == 0) return false;
    SSATData page;
    page.Init(rows);
    const int r = page.m_nRows;
    double fillSum = 0;
    double cutSum = 0;
    const auto takeRow = [&](int j, const BPUnit& unit) {
        page.m_stakes[j] = unit.m_dStake;
        page.m_fillLengths[j] = unit.m_dFill;
        page.m_cutLengths[j] = unit.m_dCut;
        page.m_nUsed = j + 1;
    };
    int j = 0;
    int i = 0;
    while (i < n) {
        if (j < r && i + 1 < n) {
            takeRow(j, units[i]);
            if (j < r - 1) {
                const BPUnit& a = units[i];
                const BPUnit& b = units[i + 1];
                page.m_spacings[j] = b.m_dStake - a.m_dStake;
                page.m_averageFill[j] = (a.m_dFill + b.m_dFill) / 2;
                page.m_averageCut[j] = (a.m_dCut + b.m_dCut) / 2;
                page.m_fillAreas[j] = page.m_averageFill[j] * page.m_spacings[j];
                page.m_cutAreas[j] = page.m_averageCut[j] * page.m_spacings[j];
                fillSum += page.m_fillAreas[j];
                cutSum += page.m_cutAreas[j];
                ++i;
            }
            ++j;
            continue;
        }
        if (i == n - 1 && j < r) {
            takeRow(j, units[i]);
            ++i;
        }
        page.m_fillAreas[r - 1] = fillSum;
        page.m_cutAreas[r - 1] = cutSum;
        pages.Add(page);
        page.Init(rows);
        j = 0;
        fillSum = 0;
        cutSum = 0;
    }
    return true;
}

void CSideSlopeAreaTable::Run() {
    reporttables::g_ssatRows.RemoveAll();
    reporttables::g_ssatRightRows.RemoveAll();
    CArray<BPUnit, const BPUnit&> left;
    CArray<BPUnit, const BPUnit&> right;
    GetBPUnitArr(left, right);
    // The office writers read pages of the A3 rows whatever the paper size.
    const int rows = m_nOutput == 0 ? RowsPerPage(m_nPaperSize) : RowsPerPage(reporttables::kPaperA3);
    if (!BuildPages(left, rows, reporttables::g_ssatRows)) return;
    if (!BuildPages(right, rows, reporttables::g_ssatRightRows)) return;
    if (m_nOutput == 0)
        DrawSheets();
    else
        reporttables::RunOfficeExport(L"", reporttables::kExportSideSlopes, m_nOutput == 1);
}
