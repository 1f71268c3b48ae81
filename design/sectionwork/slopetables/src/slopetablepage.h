// What the slope quantity tables draw with: a page's lines and texts placed
// from its top-left corner in column widths and row heights (x right, y
// down), the tables' text height and the corner prompt.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/protectiontypes.h"

#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace sectionwork {

class SlopeTablePage {
public:
    SlopeTablePage(const AcGePoint3d& corner, double r, double g, double h)
        : m_corner(corner), m_r(r), m_g(g), m_h(h) {}

    void Line(double x1, double y1, double x2, double y2) const;
    // Centred on its point, rotation 0, the suite's text style.
    void Text(const CString& text, double x, double y, double height) const;
    void Text(const CString& text, double x, double y) const { Text(text, x, y, m_h); }
    // Bottom-left aligned on its point.
    void LeftText(const CString& text, double x, double y, double height) const;
    // The value as given, or nothing when it is 0 within `zero`.
    void Text(double value, const CString& text, double x, double y, double zero) const;
    double TextHeight() const { return m_h; }
    // A protection table's page of `columns` columns and n rows: the header
    // of two rows, the stake column's lines between the stakes, the other
    // columns' between the intervals, the subtotal row.
    void PageGrid(int columns, int n) const;
    // The section total row under a page, without a top line, "本段合计" in
    // its first column.
    void TotalGrid(int columns) const;
    // The headings: the stake and the protected length in the first two
    // columns, the first `count` materials' names and units from column
    // `firstMaterial`, the remark in the last column.
    void Headings(const HuPoCaiLiaoArray& materials, int count, int firstMaterial, int columns) const;

private:
    AcGePoint3d m_corner;
    double m_r, m_g, m_h;
};

// The drawing's text height (2.5 when it has none) at its scale (1:1000
// when it has none).
double SlopeTableTextHeight();
// The drawing's dimension decimals, 3 when it has none.
int SlopeTableDecimals();
// True with the picked point; any other answer leaves the table out.
bool PickSlopeTableCorner(const wchar_t* prompt, AcGePoint3d& corner);

} // namespace sectionwork

#pragma GCC visibility pop
