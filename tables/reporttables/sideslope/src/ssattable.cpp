// The side slope area table: the units of both sides and their pages.
#include "reporttables/sideslope/ssattable.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/moduleinstance.h"

#include "schedules/generators/slopeunits.h"

namespace {

// Rows of a page by paper size A0 to A4.
constexpr int kSsatRowsPerPage[] = {67, 48, 34, 22, 22};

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

void CSideSlopeAreaTable::GetBPUnitArr(CArray<BPUnit, const BPUnit&>& left,
                                       CArray<BPUnit, const BPUnit&>& right) const {
    left.RemoveAll();
    right.RemoveAll();
    // The units are the table module's slope units of both sides.
    schedules::SlopeUnitArray units[2];
    if (!schedules::SlopeUnits(m_records, m_dStart, m_dEnd, m_nKind != 0, units[0], units[1])) return;
    CArray<BPUnit, const BPUnit&>* sides[2] = {&left, &right};
    for (int side = 0; side < 2; ++side)
        for (INT_PTR i = 0; i < units[side].GetSize(); ++i)
            sides[side]->Add(BPUnit{units[side][i].m_stake, units[side][i].m_fill, units[side][i].m_cut});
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
