// The slope protection tables by slope height: band lengths and areas, the
// rows of a segment and each side's pages of eleven columns (stake,
// protected length, eight materials, remark) of width r and rows of height g
// from the page's top-left corner; an interval's values sit on the line
// between its two stakes.
#include "sectionwork/slopetables/tongjihupotable.h"
#include "sectionwork/slopetables/hpstatisticsdlg.h"
#include "sectionwork/slopetables/slopeunits.h"

#include "slopetablepage.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"

#include "ed/aced.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Areas, quantities and sums counted and written when they differ from 0 by
// this; a component's height below it is no height.
constexpr double kTjhpZero = 0.001;
// The seventh material column counts whole units.
constexpr int kTjhpWholeUnitColumn = 6;
constexpr int kTjhpPageColumns = 11;
// The protected length and the eight materials.
using TjhpSums = std::array<double, 1 + sectionwork::CTongJiHuPoTable::kMaterialColumns>;

// The index of the column of a material; -1 when none.
int TjhpColumnOf(const sectionwork::HuPoCaiLiaoArray& columns, const sectionwork::HuPoCaiLiao& material) {
    for (INT_PTR k = 0; k < columns.GetSize(); ++k)
        if (columns[k].name == material.name && columns[k].unit == material.unit) return static_cast<int>(k);
    return -1;
}

void DrawTjhpSums(const sectionwork::SlopeTablePage& page, const TjhpSums& sums, double y, int decimals) {
    for (std::size_t m = 0; m < sums.size(); ++m)
        page.Text(sums[m], DL::ConvertDoubleToString(sums[m], decimals), m + 1.5, y, kTjhpZero);
}

} // namespace

namespace sectionwork {

FHType& FHType::operator=(const FHType& other) {
    if (this == &other) return *this;
    type = other.type;
    lower = other.lower;
    upper = other.upper;
    materials.Copy(other.materials);
    return *this;
}

fhDlgData& fhDlgData::operator=(const fhDlgData& other) {
    if (this == &other) return *this;
    start = other.start;
    end = other.end;
    bands.Copy(other.bands);
    return *this;
}

TableUnit& TableUnit::operator=(const TableUnit& other) {
    if (this == &other) return *this;
    description = other.description;
    start = other.start;
    end = other.end;
    quantities.Copy(other.quantities);
    return *this;
}

bool BandLength(const HDM::CEwkDMDataArray& components, double lower, double upper, double& length) {
    const double l = std::min(lower, upper), u = std::max(lower, upper);
    if (components.IsEmpty()) return false;
    double c = 0;
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
        const HDM::CEwkDMData& component = components[i];
        if (IsSlopeLess(component.m_nType)) continue;
        if (c >= u) break;
        const double a = std::fabs(component.m_dRise);
        const double s = component.m_dFillLength + component.m_dCutLength;
        if (a < kTjhpZero) {
            if (c >= l) length += s;
            continue;
        }
        const double inside = std::min(c + a, u) - std::max(c, l);
        if (inside > 0) length += s * inside / a;
        c += a;
    }
    return true;
}

bool BandArea(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second, double lower, double upper,
              double distance, double& area) {
    double l1 = 0, l2 = 0;
    if (!BandLength(first, lower, upper, l1) || !BandLength(second, lower, upper, l2)) return false;
    area = (l1 + l2) * distance * 0.5;
    return true;
}

HuPoCaiLiaoArray CTongJiHuPoTable::SegmentColumns(const fhDlgData& segment, int& dropped) {
    HuPoCaiLiaoArray columns;
    dropped = 0;
    for (INT_PTR b = 0; b < segment.bands.GetSize(); ++b) {
        const HuPoCaiLiaoArray& materials = segment.bands[b].materials;
        for (INT_PTR k = 0; k < materials.GetSize(); ++k) {
            if (TjhpColumnOf(columns, materials[k]) >= 0) continue;
            if (columns.GetSize() == kMaterialColumns) {
                ++dropped;
                continue;
            }
            HuPoCaiLiao column = materials[k];
            column.usage = 0;
            columns.Add(column);
        }
    }
    return columns;
}

CString CTongJiHuPoTable::Describe(const fhDlgData& segment) const {
    CString text = L"防护类型: ";
    for (INT_PTR b = 0; b < segment.bands.GetSize(); ++b) {
        const FHType& band = segment.bands[b];
        text += DL::ConvertDoubleToString(std::fabs(band.lower), m_nDecimals) + L"~" +
                DL::ConvertDoubleToString(std::fabs(band.upper), m_nDecimals) + L" " + band.type + L" ";
    }
    return text;
}

void CTongJiHuPoTable::StartRow(const fhDlgData& segment, double s1, double s2, TableUnit& row) const {
    row.start = s1;
    row.end = s2;
    row.description = Describe(segment);
    row.quantities.Copy(m_columns);
    for (INT_PTR k = 0; k < row.quantities.GetSize(); ++k)
        row.quantities[k].usage = 0;
}

void CTongJiHuPoTable::AddBandQuantities(const FHType& band, double area, TableUnit& row) const {
    if (std::fabs(area) < kTjhpZero) return;
    for (INT_PTR k = 0; k < band.materials.GetSize(); ++k) {
        const int column = TjhpColumnOf(row.quantities, band.materials[k]);
        if (column >= 0) row.quantities[column].usage += band.materials[k].usage * area;
    }
}

bool CTongJiHuPoTable::BuildIntervalRow(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second,
                                        const fhDlgData& segment, double s1, double s2, TableUnit& row) const {
    if (segment.bands.IsEmpty()) return false;
    StartRow(segment, s1, s2, row);
    for (INT_PTR b = 0; b < segment.bands.GetSize(); ++b) {
        const FHType& band = segment.bands[b];
        double area = 0;
        if (BandArea(first, second, std::fabs(band.lower), std::fabs(band.upper), s2 - s1, area))
            AddBandQuantities(band, area, row);
    }
    return true;
}

bool CTongJiHuPoTable::SubIntervalRow(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second,
                                      const fhDlgData& segment, double s1, double s2, double x1, double x2,
                                      TableUnit& row) const {
    if (segment.bands.IsEmpty()) return false;
    StartRow(segment, x1, x2, row);
    for (INT_PTR b = 0; b < segment.bands.GetSize(); ++b) {
        const FHType& band = segment.bands[b];
        double l1 = 0, l2 = 0;
        if (!BandLength(first, std::fabs(band.lower), std::fabs(band.upper), l1) ||
            !BandLength(second, std::fabs(band.lower), std::fabs(band.upper), l2))
            return false;
        const double at1 = KV::Interpolation(s1, l1, s2, l2, x1);
        const double at2 = KV::Interpolation(s1, l1, s2, l2, x2);
        AddBandQuantities(band, (at1 + at2) * (x2 - x1) * 0.5, row);
    }
    return true;
}

bool CTongJiHuPoTable::BuildPartialRow(const HDM::CEwkDMDataArray& first, const HDM::CEwkDMDataArray& second,
                                       const fhDlgData& segment, double stake, double s1, double s2, TableUnit& row,
                                       bool startFlag) const {
    return startFlag ? SubIntervalRow(first, second, segment, s1, s2, stake, s2, row)
                     : SubIntervalRow(first, second, segment, s1, s2, s1, stake, row);
}

bool CTongJiHuPoTable::BuildPartialRows(const HDM::CEwkDataArray& stations, double stake, const fhDlgData& segment,
                                        TableUnit& left, TableUnit& right, bool startFlag) const {
    const double t = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < stations.GetSize(); ++i)
        if (KV::IsDoubleEQ(stake, stations[i].m_dStake, t)) return false;
    for (INT_PTR i = 0; i < stations.GetSize(); ++i) {
        if (stations[i].m_dStake < stake) continue;
        if (i == 0) return false;
        const HDM::CEwkData& a = stations[i - 1];
        const HDM::CEwkData& b = stations[i];
        return BuildPartialRow(a.m_leftDM, b.m_leftDM, segment, stake, a.m_dStake, b.m_dStake, left, startFlag) &&
               BuildPartialRow(a.m_rightDM, b.m_rightDM, segment, stake, a.m_dStake, b.m_dStake, right, startFlag);
    }
    return false;
}

bool CTongJiHuPoTable::BuildSegmentRows(const fhDlgData& segment, double start, double end, TableUnitArray& left,
                                        TableUnitArray& right) {
    if (m_stations.IsEmpty()) return false;
    // A start and an end between the same two stations make one row.
    for (INT_PTR i = 1; i < m_stations.GetSize(); ++i) {
        const HDM::CEwkData& a = m_stations[i - 1];
        const HDM::CEwkData& b = m_stations[i];
        if (!(a.m_dStake < start && end < b.m_dStake)) continue;
        TableUnit l, r;
        if (SubIntervalRow(a.m_leftDM, b.m_leftDM, segment, a.m_dStake, b.m_dStake, start, end, l) &&
            SubIntervalRow(a.m_rightDM, b.m_rightDM, segment, a.m_dStake, b.m_dStake, start, end, r)) {
            left.Add(l);
            right.Add(r);
        }
        return true;
    }
    TableUnit l, r;
    if (BuildPartialRows(m_stations, start, segment, l, r, true)) {
        left.Add(l);
        right.Add(r);
    }
    for (INT_PTR i = 1; i < m_stations.GetSize(); ++i) {
        const HDM::CEwkData& a = m_stations[i - 1];
        const HDM::CEwkData& b = m_stations[i];
        if (a.m_dStake < start || b.m_dStake > end) continue;
        if (BuildIntervalRow(a.m_leftDM, b.m_leftDM, segment, a.m_dStake, b.m_dStake, l)) left.Add(l);
        if (BuildIntervalRow(a.m_rightDM, b.m_rightDM, segment, a.m_dStake, b.m_dStake, r)) right.Add(r);
    }
    if (BuildPartialRows(m_stations, end, segment, l, r, false)) {
        left.Add(l);
        right.Add(r);
    }
    return true;
}

double CTongJiHuPoTable::SnapToStation(double stake) const {
    const double t = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < m_stations.GetSize(); ++i)
        if (KV::IsDoubleEQ(stake, m_stations[i].m_dStake, t)) return m_stations[i].m_dStake;
    return stake;
}

CString CTongJiHuPoTable::BCText(double stake) const {
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(stake, false), -1, false);
}

CString CTongJiHuPoTable::StakeText(double stake) const {
    CString letter;
    return DL::StakeToFullDimStr(m_brokenChain.AdjustStake(stake, letter));
}

void CTongJiHuPoTable::DrawSegments(double start, double end) {
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
        const fhDlgData& segment = m_segments[i];
        if (end < segment.start || start > segment.end) continue;
        // A segment without bands has nothing to tabulate.
        if (segment.bands.IsEmpty()) continue;
        const double s = SnapToStation(std::max(segment.start, start));
        const double e = SnapToStation(std::min(segment.end, end));
        int dropped = 0;
        m_columns.Copy(SegmentColumns(segment, dropped));
        if (dropped > 0) {
            CString text;
            text.Format(L"\n 桩号段%s~%s的护坡材料多于%d种，表中只列出前%d种材料。", BCText(s).GetString(),
                        BCText(e).GetString(), kMaterialColumns, kMaterialColumns);
            acutPrintf(L"%ls", text.GetString());
        }
        TableUnitArray left, right;
        if (BuildSegmentRows(segment, s, e, left, right)) {
            for (const bool leftSide : {true, false}) {
                AcGePoint3d corner;
                const CString prompt = L"\n 请点取桩号段" + BCText(s) + L"~" + BCText(e) +
                                       (leftSide ? L"左侧边坡护坡工程量表左上角/<回车不绘制>:"
                                                 : L"右侧边坡护坡工程量表左上角/<回车不绘制>:");
                if (!PickSlopeTableCorner(prompt, corner)) continue;
                m_dTextHeight = SlopeTableTextHeight();
                DrawSideTablesAt(leftSide ? left : right, s, e, leftSide, corner);
            }
        }
        m_columns.RemoveAll();
    }
}

void CTongJiHuPoTable::DrawSideTablesAt(const TableUnitArray& rows, double start, double end, bool left,
                                        const AcGePoint3d& corner) {
    const int n = std::max(m_nRowsPerPage, 2);
    const INT_PTR count = rows.GetSize();
    const double h = m_dTextHeight, r = 7 * h, g = 3 * h;
    const int columns = static_cast<int>(std::min<INT_PTR>(m_columns.GetSize(), kMaterialColumns));
    const CString range = L"桩号段(" + BCText(start) + L"~" + BCText(end) + L")";
    TjhpSums sideSums{};
    AcGePoint3d last = corner;
    int pages = 0;
    for (INT_PTR first = 0; first < count; first += n - 1, ++pages) {
        last = AcGePoint3d(corner.x + 14 * r * pages, corner.y, corner.z);
        const SlopeTablePage page(last, r, g, h);
        page.PageGrid(kTjhpPageColumns, n);
        CString title;
        title.Format(L"%s%s ( %d )", range.GetString(), left ? L" 左侧边坡防护工程量表" : L" 右侧边坡防护工程量表",
                     pages + 1);
        page.Text(title, 6, -2, 1.5 * h);
        page.LeftText(rows[0].description, 0, 0, 1.5 * h);
        page.Headings(m_columns, columns, 2, kTjhpPageColumns);
        page.Text(StakeText(rows[first].start), 0.5, 2.5);
        TjhpSums pageSums{};
        for (int j = 1; j < n && first + j - 1 < count; ++j) {
            const TableUnit& row = rows[first + j - 1];
            page.Text(StakeText(row.end), 0.5, j + 2.5);
            const double length = std::fabs(row.end - row.start);
            page.Text(DL::ConvertDoubleToString(length, m_nDecimals), 1.5, j + 2);
            pageSums[0] += length;
            sideSums[0] += length;
            for (int k = 0; k < columns && k < row.quantities.GetSize(); ++k) {
                double quantity = row.quantities[k].usage;
                if (k == kTjhpWholeUnitColumn) quantity = SlopeProtectionTable::WholeUnits(quantity);
                page.Text(quantity, DL::ConvertDoubleToString(quantity, m_nDecimals), k + 2.5, j + 2, kTjhpZero);
                pageSums[k + 1] += quantity;
                sideSums[k + 1] += quantity;
            }
        }
        page.Text(L"小计", 0.5, n + 2.5, 1.5 * h);
        DrawTjhpSums(page, pageSums, n + 2.5, m_nDecimals);
    }
    if (pages < 2) return;
    const SlopeTablePage total(AcGePoint3d(last.x, last.y - (n + 3) * g, last.z), r, g, h);
    total.TotalGrid(kTjhpPageColumns);
    DrawTjhpSums(total, sideSums, 0.5, m_nDecimals);
}

} // namespace sectionwork
