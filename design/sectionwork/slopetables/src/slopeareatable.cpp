// The slope area statistics table of one side, drawn as lines and texts from
// its top-left corner: positions are (x right, y down) in column widths r
// and row heights g; the interval columns stand half a row lower, so that
// an interval's values sit on the line between its two stakes.
#include "sectionwork/slopetables/bpstatisticsdlg.h"

#include "slopetablepage.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

namespace {

// A page of the slope area table and its numbers.
class SlopeAreaPage : public sectionwork::SlopeTablePage {
public:
    SlopeAreaPage(const AcGePoint3d& corner, double r, double g, double h, int decimals)
        : SlopeTablePage(corner, r, g, h), m_decimals(decimals) {}
    using SlopeTablePage::Text;
    void Number(double value, double x, double y) const {
        Text(DL::ConvertDoubleToString(value, m_decimals), x, y);
    }
    // A value left out when it is 0 within the tolerance.
    void Number(double value, double x, double y, double zero) const {
        Text(value, DL::ConvertDoubleToString(value, m_decimals), x, y, zero);
    }

private:
    int m_decimals;
};

// Values written when they differ from 0 by this much.
constexpr double kSlopeAreaZero = 0.001;
constexpr double kSlopeAverageZero = 0.0001;

// The frame and headings of a page of n rows.
void DrawSlopeAreaFrame(const SlopeAreaPage& p, int n) {
    p.Line(0, 0, 8, 0);
    p.Line(0, 0, 0, n + 3);
    p.Line(0, n + 2, 8, n + 2);
    p.Line(0, n + 3, 8, n + 3);
    for (double x : {1.0, 6.0, 7.0, 8.0})
        p.Line(x, 0, x, n + 3);
    for (double x : {2.0, 4.0})
        p.Line(x, 0, x, n + 2);
    for (double x : {3.0, 5.0})
        p.Line(x, 1, x, n + 2);
    p.Line(2, 1, 4, 1);
    p.Line(4, 1, 6, 1);
    for (int i = 0; i < n; ++i) {
        p.Line(0, 2 + i, 1, 2 + i);
        p.Line(2, 2 + i, 4, 2 + i);
    }
    for (int i = 0; i + 1 < n; ++i) {
        p.Line(1, 2.5 + i, 2, 2.5 + i);
        p.Line(4, 2.5 + i, 8, 2.5 + i);
    }
    p.Text(L"桩号", 0.5, 1);
    p.Text(L"距离(m)", 1.5, 1.25);
    p.Text(L"断面坡长(m)", 3, 0.5);
    p.Text(L"填方", 2.5, 1.5);
    p.Text(L"挖方", 3.5, 1.5);
    p.Text(L"平均断面坡长(m)", 5, 0.5);
    p.Text(L"填方", 4.5, 1.75);
    p.Text(L"挖方", 5.5, 1.75);
    p.Text(L"填方(m^2)", 6.5, 1.25);
    p.Text(L"挖方(m^2)", 7.5, 1.25);
    p.Text(L"小计", 0.5, n + 2.5);
}

} // namespace

namespace sectionwork {

void DrawSlopeAreaTable(const BPTableDataArray& rows, bool left, const AcGePoint3d& corner, int rowsPerPage,
                        double h, int decimals) {
    const int n = rowsPerPage;
    const INT_PTR count = rows.GetSize();
    const double r = 7 * h, g = 3 * h;
    double fillTotal = 0, cutTotal = 0;
    AcGePoint3d last = corner;
    for (int k = 0;; ++k) {
        const INT_PTR s = static_cast<INT_PTR>(k) * (n - 1);
        if (k > 0 && s >= count - 1) break;
        last = AcGePoint3d(corner.x + 10 * r * k, corner.y, corner.z);
        const SlopeAreaPage page(last, r, g, h, decimals);
        DrawSlopeAreaFrame(page, n);
        CString title;
        title.Format(L"%s ( %d )", left ? L"左侧边坡工程量统计表" : L"右侧边坡工程量统计表", k + 1);
        page.Text(title, 4, -2, 1.5 * h);
        for (int i = 0; i < n && s + i < count; ++i) {
            const BPTableData& row = rows[s + i];
            page.Text(DL::StakeToFullDimStr(row.stake), 0.5, 2.5 + i);
            page.Number(row.fill, 2.5, 2.5 + i, kSlopeAreaZero);
            page.Number(row.cut, 3.5, 2.5 + i, kSlopeAreaZero);
        }
        double fillSum = 0, cutSum = 0;
        for (int i = 0; i + 1 < n && s + i + 1 < count; ++i) {
            const BPTableData& row = rows[s + i + 1];
            page.Number(row.distance, 1.5, 3 + i);
            page.Number(row.averageFill, 4.5, 3 + i, kSlopeAverageZero);
            page.Number(row.averageCut, 5.5, 3 + i, kSlopeAverageZero);
            page.Number(row.fillArea, 6.5, 3 + i, kSlopeAreaZero);
            page.Number(row.cutArea, 7.5, 3 + i, kSlopeAreaZero);
            fillSum += row.fillArea;
            cutSum += row.cutArea;
        }
        page.Number(fillSum, 6.5, n + 2.5);
        page.Number(cutSum, 7.5, n + 2.5);
        fillTotal += fillSum;
        cutTotal += cutSum;
    }
    const SlopeAreaPage total(AcGePoint3d(last.x, last.y - (n + 3) * g, last.z), r, g, h, decimals);
    total.Line(0, 1, 8, 1);
    for (double x : {0.0, 1.0, 6.0, 7.0, 8.0})
        total.Line(x, 0, x, 1);
    total.Text(L"本段合计", 0.5, 0.5);
    total.Number(fillTotal, 6.5, 0.5, kSlopeAreaZero);
    total.Number(cutTotal, 7.5, 0.5, kSlopeAreaZero);
}

} // namespace sectionwork

void CDrawBPStatisticsDlg::DrawSideTable(bool left) {
    AcGePoint3d corner;
    if (!sectionwork::PickSlopeTableCorner(left ? L"\n 请点取左侧边坡工程量统计表左上角/<回车不绘制>:"
                                                : L"\n 请点取右侧边坡工程量统计表左上角/<回车不绘制>:",
                                           corner))
        return;
    sectionwork::DrawSlopeAreaTable(left ? m_leftRows : m_rightRows, left, corner, m_nRowsPerPage,
                                    sectionwork::SlopeTableTextHeight(), sectionwork::SlopeTableDecimals());
}
