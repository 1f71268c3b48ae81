// The grading chart: the table of sieve sizes and passing limits and above
// it the 0 to 100 % grid with the lower and the upper limit curves. Sizes are
// drawing units at 1:1000, times the drawing's scale factor.
#include "sectionwork/structures/structfile.h"

#include "structdraw.h"

#include "roadcore/frame/texts.h"

#include "db/dbents.h"
#include "ge/point2d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <vector>

namespace {

// The curve width is handed to the polylines as it stands, without the scale factor, so it stays
// 0.5 drawing units when grid and texts grow.
constexpr double kJpCurveWidth = 0.5;
// One grid row stands for 10 %, so the gridHeight given to Draw is the height of ten per cent, not
// of the whole chart.
constexpr int kJpGridRows = 10;
// The axis texts' distance from the chart at 1:1000.
constexpr double kJpAxisTextGap = 10;

CString JpValueText(double value, int decimals) {
    return structdraw::StrippedNumber(value, decimals);
}

} // namespace

// The table starts at base and grows right and up, and the chart stands above it. Both grids take
// their sizes multiplied by the scale factor, while base is used as given.
void CJPQXView::Draw(const AcGePoint3d& base, double gridWidth, double gridHeight) {
    m_ptBase = base;
    // The rows are sorted in a copy by sieve size; rows of equal size keep their entered order.
    // The curves need this order because their vertices follow the row index.
    std::vector<JPData> rows(m_arrData.GetData(), m_arrData.GetData() + m_arrData.GetSize());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const JPData& a, const JPData& b) { return a.dSieveSize < b.dSieveSize; });
    // The sorted order goes back into the view, so drawing also reorders its data.
    for (size_t k = 0; k < rows.size(); ++k)
        m_arrData[static_cast<INT_PTR>(k)] = rows[k];
    const double f = structdraw::ScaleFactor();
    m_dScale = f;
    m_dTextHeight = structdraw::TextHeight() * f;
    const double h = m_dTextHeight;
    const double w = gridWidth * f, gh = gridHeight * f;
    const int n = static_cast<int>(rows.size());
    // n sizes span n - 1 intervals: five sizes at a scaled width of 20 give a chart 80 wide. A
    // single size, or none, leaves the chart without width.
    const double chartWidth = n > 1 ? (n - 1) * w : 0;
    const double r = m_dRowHeight * f, hw = m_dHeaderWidth * f, gap = m_dChartGap * f, labelGap = m_dLabelGap * f;
    const double ox = base.x, oy = base.y;

    // The value columns: (L - hw) / n, never narrower than their widest text
    // and a label gap on each side.
    std::vector<CString> lower, upper, sieve;
    double widest = 0;
    for (const JPData& row : rows) {
        lower.push_back(JpValueText(row.dLowerPass, 2));
        upper.push_back(JpValueText(row.dUpperPass, 3));
        sieve.push_back(JpValueText(row.dSieveSize, 3));
        // The pointers into the vectors are used up before the next row's push_back, which may
        // move the strings.
        for (const CString* text : {&lower.back(), &upper.back(), &sieve.back()}) {
            double width = 0;
            // A text that cannot be measured is left out and does not widen the columns.
            if (DL::GetTextWidth(text->GetString(), h, width)) widest = std::max(widest, width);
        }
    }
    double column = n > 0 ? (chartWidth - hw) / n : 0;
    // With a chart 80 wide, a header of 30 and five rows the even share is 10. If the widest text
    // is 12 and the label gap 1, the column becomes 14 and the table 30 + 5 * 14 = 100, wider than
    // its chart.
    column = std::max(column, widest + 2 * labelGap);
    const double tableWidth = std::max(chartWidth, hw + n * column);

    // The table.
    const auto at = [&](double x, double y) { return AcGePoint3d(ox + x, oy + y, 0); };
    structdraw::Line(at(0, 0), at(0, 3 * r), m_nLineColor);
    structdraw::Line(at(0, 0), at(tableWidth, 0), m_nLineColor);
    structdraw::Line(at(tableWidth, 0), at(tableWidth, 3 * r), m_nLineColor);
    structdraw::Line(at(0, 3 * r), at(tableWidth, 3 * r), m_nLineColor);
    structdraw::Line(at(0, r), at(tableWidth, r), m_nLineColor);
    structdraw::Line(at(0, 2 * r), at(tableWidth, 2 * r), m_nLineColor);
    structdraw::Text(L"通过率下限(%)", at(hw / 2, 0.5 * r), h, DL::kMidCenter, m_nTextColor);
    structdraw::Text(L"通过率上限(%)", at(hw / 2, 1.5 * r), h, DL::kMidCenter, m_nTextColor);
    structdraw::Text(L"筛孔尺寸(mm)", at(hw / 2, 2.5 * r), h, DL::kMidCenter, m_nTextColor);
    structdraw::Line(at(hw, 0), at(hw, 3 * r), m_nLineColor);
    // The table's rows count from the bottom: lower limit at 0.5 r, upper limit at 1.5 r and sieve
    // size at 2.5 r, in line with the header cells.
    for (int i = 0; i < n; ++i) {
        const double right = hw + (i + 1) * column;
        const double middle = right - column / 2;
        structdraw::Text(lower[i], at(middle, 0.5 * r), h, DL::kMidCenter, m_nTextColor);
        structdraw::Text(upper[i], at(middle, 1.5 * r), h, DL::kMidCenter, m_nTextColor);
        structdraw::Text(sieve[i], at(middle, 2.5 * r), h, DL::kMidCenter, m_nTextColor);
        structdraw::Line(at(right, 0), at(right, 3 * r), m_nLineColor);
    }

    // The chart over the table.
    const AcGePoint3d c(ox, oy + 3 * r + gap, 0);
    const auto chart = [&](double x, double y) { return AcGePoint3d(c.x + x, c.y + y, 0); };
    structdraw::Text(L"筛孔尺寸(mm)", chart(chartWidth / 2, -kJpAxisTextGap * f), h, DL::kMidCenter, m_nTextColor);
    for (int k = 0; k <= kJpGridRows; ++k) {
        structdraw::Line(chart(0, k * gh), chart(chartWidth, k * gh), m_nLineColor);
        CString passing, retained;
        passing.Format(L"%d", 10 * k);
        // The right axis is the complement of the left: the line at k = 3 reads 30 passing and 70
        // retained.
        retained.Format(L"%d", 100 - 10 * k);
        structdraw::Text(passing, chart(-labelGap, k * gh), h, DL::kMidRight, m_nTextColor);
        structdraw::Text(retained, chart(chartWidth + labelGap, k * gh), h, DL::kMidLeft, m_nTextColor);
    }
    const AcGePoint3d title = chart(chartWidth / 2, kJpAxisTextGap * f + kJpGridRows * gh);
    structdraw::Text(m_strName, title, h, DL::kMidCenter, m_nTextColor);
    double titleWidth = 0;
    if (DL::GetTextWidth(m_strName.GetString(), h, titleWidth))
        structdraw::TitleUnderline(title.x, title.y - h, titleWidth, f, m_nTextColor);
    structdraw::Text(L"通过百分率(%)", chart(-kJpAxisTextGap * f, 5 * gh), h, DL::kMidCenter, m_nTextColor,
                     ge::kPi / 2);

    auto* upperCurve = new AcDbPolyline();
    auto* lowerCurve = new AcDbPolyline();
    for (int i = 0; i < n; ++i) {
        // The sizes stand at even steps by index, not in proportion to their value.
        const double x = i * w;
        const unsigned int vertex = static_cast<unsigned int>(i);
        // A pass of 45 with a row height of 10 lies 45 * 10 / 10 = 45 above the chart's origin,
        // halfway between the lines for 40 and 50.
        upperCurve->addVertexAt(vertex, AcGePoint2d(c.x + x, c.y + rows[i].dUpperPass * gh / 10), 0,
                                kJpCurveWidth, kJpCurveWidth);
        lowerCurve->addVertexAt(vertex, AcGePoint2d(c.x + x, c.y + rows[i].dLowerPass * gh / 10), 0,
                                kJpCurveWidth, kJpCurveWidth);
        structdraw::Line(chart(x, 0), chart(x, kJpGridRows * gh), m_nLineColor);
        // Turned by 90 degrees and aligned right, the size text ends one label gap under the axis
        // and hangs down from there, however long it is.
        structdraw::Text(sieve[i], chart(x, -labelGap), h, DL::kMidRight, m_nTextColor, ge::kPi / 2);
    }
    structdraw::Append(upperCurve, m_nCurveColor);
    structdraw::Append(lowerCurve, m_nCurveColor);
    structdraw::Text(L"累计筛余(%)", chart(chartWidth + kJpAxisTextGap * f, 5 * gh), h, DL::kMidCenter,
                     m_nTextColor, ge::kPi / 2);
}
