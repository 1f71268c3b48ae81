// The slope protection quantity table of one side: twelve columns (stake,
// protected length, type, seven materials, an empty one, remark) of width r
// and rows of height g from the page's top-left corner; an interval's values
// sit on the line between its two stakes.
#include "sectionwork/slopetables/hpstatisticsdlg.h"

#include "slopetablepage.h"

#include "roadcore/frame/drawsettings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Lengths, quantities and sums written when they differ from 0 by this.
constexpr double kHpsZeroQuantity = 0.001;
constexpr int kHpsWholeUnitMaterial = 6;
// The protected length and the seven materials.
using HpsSums = std::array<double, 1 + CDrawHPStatisticsDlg::kMaterialColumns>;

void DrawHpsSums(const sectionwork::SlopeTablePage& page, const HpsSums& sums, double y) {
    page.Text(sums[0], sectionwork::SlopeProtectionTable::FormatQuantity(sums[0]), 1.5, y, kHpsZeroQuantity);
    for (std::size_t p = 1; p < sums.size(); ++p)
        page.Text(sums[p], sectionwork::SlopeProtectionTable::FormatQuantity(sums[p]), p + 2.5, y, kHpsZeroQuantity);
}

} // namespace

namespace sectionwork {

CString SlopeProtectionTable::FormatQuantity(double value) {
    CString text;
    DL::SetDblPrec(value, text, 3);
    return text;
}

double SlopeProtectionTable::Quantity(double area, double usage, int index) {
    const double quantity = area * usage;
    return index == kHpsWholeUnitMaterial ? WholeUnits(quantity) : quantity;
}

double SlopeProtectionTable::WholeUnits(double quantity) {
    const double whole = std::round(quantity);
    return std::fabs(quantity - whole) < kHpsZeroQuantity ? whole : std::ceil(quantity);
}

bool SlopeProtectionTable::Compute(const HDM::CEwkDataArray& records, double start, double end) {
    BPUnitArray left, right;
    m_leftRows.RemoveAll();
    m_rightRows.RemoveAll();
    return CollectBPUnits(records, start, end, false, left, right) &&
           BuildBPTableData(left, right, m_leftRows, m_rightRows);
}

void SlopeProtectionTable::DrawSideTable(bool left) {
    AcGePoint3d corner;
    if (!PickSlopeTableCorner(left ? L"\n 请点取左侧边坡护坡工程量表左上角/<回车不绘制>:"
                                   : L"\n 请点取右侧边坡护坡工程量表左上角/<回车不绘制>:",
                              corner))
        return;
    m_dTextHeight = SlopeTableTextHeight();
    DrawSideTableAt(left, corner);
}

void SlopeProtectionTable::DrawSideTableAt(bool left, const AcGePoint3d& corner) {
    const BPTableDataArray& rows = left ? m_leftRows : m_rightRows;
    const int n = std::max(m_nRowsPerPage, 2);
    const INT_PTR count = rows.GetSize();
    const int materials = static_cast<int>(std::min<INT_PTR>(m_materials.GetSize(), CDrawHPStatisticsDlg::kMaterialColumns));
    const double h = m_dTextHeight, r = 7 * h, g = 3 * h;
    HpsSums sideSums{};
    AcGePoint3d last = corner;
    for (int k = 0;; ++k) {
        const INT_PTR s = static_cast<INT_PTR>(k) * (n - 1);
        if (k > 0 && s >= count - 1) break;
        last = AcGePoint3d(corner.x + 14 * r * k, corner.y, corner.z);
        const SlopeTablePage page(last, r, g, h);
        page.PageGrid(12, n);
        CString title;
        title.Format(L"%s ( %d )", left ? L"左侧边坡防护工程量表" : L"右侧边坡防护工程量表", k + 1);
        page.Text(title, 6, -2, 1.5 * h);
        page.Headings(m_materials, materials, 3, 12);
        page.Text(L"护坡类型", 2.5, 1.25, 1.5 * h);
        if (s < count) page.Text(DL::StakeToFullDimStr(rows[s].stake), 0.5, 2.5);
        HpsSums pageSums{};
        for (int j = 1; j < n && s + j < count; ++j) {
            const BPTableData& row = rows[s + j];
            page.Text(DL::StakeToFullDimStr(row.stake), 0.5, j + 2.5);
            page.Text(FormatQuantity(row.distance), 1.5, j + 2);
            page.Text(m_strType, 2.5, j + 2);
            pageSums[0] += row.distance;
            sideSums[0] += row.distance;
            for (int m = 0; m < materials; ++m) {
                const double quantity = Quantity(row.fillArea + row.cutArea, m_materials[m].usage, m);
                page.Text(quantity, FormatQuantity(quantity), m + 3.5, j + 2, kHpsZeroQuantity);
                pageSums[m + 1] += quantity;
                sideSums[m + 1] += quantity;
            }
        }
        page.Text(L"小计", 0.5, n + 2.5, 1.5 * h);
        DrawHpsSums(page, pageSums, n + 2.5);
    }
    const SlopeTablePage total(AcGePoint3d(last.x, last.y - (n + 3) * g, last.z), r, g, h);
    total.TotalGrid(12);
    DrawHpsSums(total, sideSums, 0.5);
}

} // namespace sectionwork
