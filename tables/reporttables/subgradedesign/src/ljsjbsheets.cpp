// The subgrade design table's sheets: one frame of the paper size a page,
// its template, the title, the three bands beside the stake column and the
// row texts.
#include "reporttables/subgradedesign/ljsjbtable.h"

#include "reporttables/sheets/reportsheet.h"

#include "roadcore/curvetools/curvaturemap.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"

#include "drafting/entcreate.h"

#include <cmath>
#include <numbers>

namespace {

// Draws the computed rows onto paper sheets, one page after another. DrawSheets places the frame,
// template and title of a page, then DrawSheetRows passes that page's stakes to the curvature,
// grade point and vertical curve bands and writes the row texts. The rows, the listed stakes and
// the curve and grade records must be filled before, with row i belonging to listed stake i.
// Widths and the row height are unscaled and are multiplied by m_dScale on use, while
// m_dTextHeight already holds the scale.
constexpr double kLjsjbTableWidth = 369;
// Columns 5 to 33 (texts 1 to 29); columns 0 to 4 (stake, curvature, grade
// points, two vertical curve columns) take 67.
constexpr double kLjsjbValueWidths[29] = {12, 12, 8, 8, 12, 10, 10, 10, 10, 12, 12, 12, 10, 10, 10,
                                          10, 8,  8, 8, 8,  8,  8,  10, 10, 10, 10, 8,  8,  30};
// The value widths add up to 302, and 67 + 302 gives the table width of 369. The bands fill the
// 67: 20 + 16 = 36, + 15 = 51, + 2 * 8 = 67. Changing one width means changing those that follow
// from it.
constexpr double kLjsjbValueLeft = 67;
constexpr double kLjsjbStakeWidth = 20;
constexpr double kLjsjbCurvatureWidth = 16;
constexpr double kLjsjbGradeLeft = 36;
constexpr double kLjsjbGradeWidth = 15;
constexpr double kLjsjbCurveLeft = 51;
constexpr double kLjsjbCurveWidth = 8;
constexpr double kLjsjbSheetGap = 100;

void LjsjbLine(double x1, double y1, double x2, double y2) {
    AcDbObjectId id;
    KV::CreateLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), id);
}

void LjsjbText(const CString& text, double x, double y, double height, DL::Justify justify, double rotation) {
    DL::Text(text, AcGePoint3d(x, y, 0), height, justify, rotation);
}

} // namespace

// Answers false only when the paper sheets cannot be begun. With no rows the loop is skipped and
// the answer is true.
bool CLjsjbTable::DrawSheets() {
    CString path;
    AcGePoint3d base;
    CBorderManager border;
    if (!reporttables::BeginPaperSheets(L"bl_ljsjb", m_nPaperSize, path, base, border)) return false;
    reporttables::CSysVarHold osmode(L"OSMODE");

    const double s = m_dScale;
    const int r = m_nRowsPerSheet;
    const int rows = static_cast<int>(reporttables::SubgradeDesignTableRows().GetSize());
    // Rounds up, so 45 rows at 20 a sheet give (45 + 19) / 20 = 3 sheets. The rows per sheet must
    // not be zero.
    const int sheets = (rows + r - 1) / r;
    int h = 0;
    for (int n = 1; h < rows; ++n) {
        const AcDbObjectId frame = border.DrawBorder(base);
        border.SetPageIndex(n);
        border.SetRoadName(m_strRoadName);
        const AcGePoint3d centre = border.GetCenterPt(base);
        const AcGePoint3d p = centre - AcGeVector3d(0, m_dRowHeight * s, 0);
        reporttables::InsertTemplate(path, p, s, true);
        const double tableHeight = r * m_dRowHeight + m_dHeaderHeight;
        // With 20 rows of 8 and a header of 40 the table is 200 high, so the title's centre lies
        // 112 above p, which is 12 above the table's top edge.
        LjsjbText(L" 路 基 设 计 表", p.x, p.y + (tableHeight + 3 * m_dRowHeight) / 2 * s, 3 * m_dTextHeight,
                  DL::kMidCenter, 0);
        // The top left corner of the first data row, below the header: 200 / 2 - 40 = 60 above p
        // in the same example. The bands and texts measure from here.
        const AcGePoint3d origin(p.x - kLjsjbTableWidth / 2 * s, p.y + (tableHeight / 2 - m_dHeaderHeight) * s, 0);
        // The last sheet may be partly filled: 45 rows go out as 20, 20 and 5.
        const int m = std::min(r, rows - h);
        CString letter;
        // The frame's record gets stakes adjusted by the broken chain, as the stake texts are. The
        // bands work with the unadjusted ones.
        const double first = m_brokenChain.AdjustStake(m_listedStakes[h], letter);
        const double last = m_brokenChain.AdjustStake(m_listedStakes[h + m - 1], letter);
        reporttables::RecordSheetFrame(border, base, frame, n, sheets, first, last, m_strStakeCode, m_strRoadName, p);
        DrawSheetRows(origin, h, h + m - 1);
        h += m;
        base.x += (border.GetWidth() + kLjsjbSheetGap) * s;
    }
    return true;
}

void CLjsjbTable::DrawSheetRows(const AcGePoint3d& origin, int first, int last) {
    const double s = m_dScale;
    const double th = m_dTextHeight;
    // Holds this sheet's stakes alone, so an index in it is also the row on the sheet.
    CArray<double, double> stakes;
    for (int i = first; i <= last; ++i)
        stakes.Add(m_listedStakes[i]);

    HhQx::CDrawCurvatureMap curvature;
    curvature.SetQxData(m_curves);
    curvature.SetBasePoint(origin + AcGeVector3d((kLjsjbStakeWidth + kLjsjbCurvatureWidth / 2) * s, 0, 0));
    curvature.SetTextHeigt(th);
    curvature.SetLJSJBDrawStkArr(stakes);
    curvature.SetLJSJBDrawData(kLjsjbCurvatureWidth * s, m_dRowHeight * s, m_nRowsPerSheet);
    AcArray<AcDbObjectId> drawn;
    curvature.DrawCurvatureMap(drawn);

    DrawGradePoints(origin + AcGeVector3d(kLjsjbGradeLeft * s, 0, 0), stakes);
    DrawVerticalCurves(origin + AcGeVector3d(kLjsjbCurveLeft * s, 0, 0), stakes);

    const CArray<LJSJB_STRUCT, const LJSJB_STRUCT&>& rows = reporttables::SubgradeDesignTableRows();
    for (int i = first; i <= last; ++i) {
        // The middle of the row: with rows of 8 the first text sits 4 below the origin, the second
        // 12.
        const double y = origin.y - (i - first + 0.5) * m_dRowHeight * s;
        double left = kLjsjbValueLeft;
        for (unsigned k = 0; k < 30; ++k) {
            // The left edge moves on only after it is used, so text 1 starts at 67 and text 2 at
            // 67 + 12 = 79. An empty text is not drawn but still takes its width.
            const double x = k == 0 ? origin.x + 0.5 * th : origin.x + 0.5 * th + left * s;
            if (k > 0) left += kLjsjbValueWidths[k - 1];
            const CString text = rows[i].GetColumnText(k);
            if (!text.IsEmpty()) LjsjbText(text, x, y, th, DL::kMidLeft, 0);
        }
    }
}

// Finds the sheet row of a stake, or -1 when it is off the sheet or matches no listed stake within
// the tolerance. The first and last entries serve as the bounds, so the stakes must ascend.
int CLjsjbTable::SheetRow(const CArray<double, double>& stakes, double stake) const {
    if (stakes.IsEmpty()) return -1;
    const double tol = DL::GetDoublePrec(-1);
    if (stake < stakes[0] - tol || stake > stakes[stakes.GetSize() - 1] + tol) return -1;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        if (std::fabs(stakes[i] - stake) <= tol) return static_cast<int>(i);
    return -1;
}

// Each point found on the sheet gets a level line at its row, with the stake above and the
// elevation below. A vertical line joins the points, broken around these texts, and carries the
// length and grade leading to the point.
void CLjsjbTable::DrawGradePoints(const AcGePoint3d& origin, const CArray<double, double>& stakes) {
    const double s = m_dScale;
    const double th = m_dTextHeight;
    const double xc = origin.x + kLjsjbGradeWidth / 2 * s;
    const double bottom = origin.y - m_nRowsPerSheet * m_dRowHeight * s;
    double top = origin.y;
    for (INT_PTR i = 0; i < m_gradePoints.GetSize(); ++i) {
        const bpdData& point = m_gradePoints[i];
        const int k = SheetRow(stakes, point.m_stake);
        // A point without a row here leaves top as it is. A grade that begins on an earlier sheet
        // is therefore drawn from the top of this one.
        if (k < 0) continue;
        const double y = origin.y - (k + 0.5) * m_dRowHeight * s;
        LjsjbLine(origin.x, y, origin.x + kLjsjbGradeWidth * s, y);
        // The texts the office documents' strip shows too.
        LjsjbText(point.m_stakeText, xc, y + th, th, DL::kMidCenter, 0);
        LjsjbText(CSubgradeTblEnt::GradePointElevation(point, m_nPrecision), xc, y - th, th, DL::kMidCenter, 0);
        // The line stops two text heights above the row and resumes two below it, which clears the
        // texts centred one text height away.
        const double end = y + 2 * th;
        LjsjbLine(xc, top, xc, end);
        const double middle = end + (top - end) / 2;
        LjsjbText(CSubgradeTblEnt::GradeLengthText(point, m_nPrecision), xc - th, middle, th, DL::kMidCenter,
                  std::numbers::pi / 2);
        LjsjbText(CSubgradeTblEnt::GradeText(point, m_nPrecision), xc + th, middle, th, DL::kMidCenter,
                  std::numbers::pi / 2);
        top = y - 2 * th;
    }
    // Runs on to the foot of a full sheet, even if the last sheet has fewer rows. A sheet without
    // points gets one unbroken line.
    if (top > bottom) LjsjbLine(xc, top, xc, bottom);
}

void CLjsjbTable::DrawVerticalCurves(const AcGePoint3d& origin, const CArray<double, double>& stakes) {
    const double s = m_dScale;
    const double th = m_dTextHeight;
    for (INT_PTR i = 0; i < m_verticalCurves.GetSize(); ++i) {
        const sqxData& curve = m_verticalCurves[i];
        // Curves with m_k of zero or more take the left of the two columns, the others the right
        // one, 8 further on.
        const double x0 = curve.m_k >= 0 ? origin.x : origin.x + kLjsjbCurveWidth * s;
        // Stays at the sheet's top when the start has no row here, as for a curve that began on an
        // earlier sheet.
        double startY = origin.y;
        const int k = SheetRow(stakes, curve.m_startStake);
        if (k >= 0) {
            startY = origin.y - (k + 0.5) * m_dRowHeight * s;
            LjsjbLine(x0, startY, x0 + kLjsjbCurveWidth * s, startY);
        }
        const int kEnd = SheetRow(stakes, curve.m_endStake);
        // The text goes only on the sheet where the end has a row. A sheet holding just the start
        // shows its start line and nothing more.
        if (kEnd < 0) continue;
        const double endY = origin.y - (kEnd + 0.5) * m_dRowHeight * s;
        LjsjbLine(x0, endY, x0 + kLjsjbCurveWidth * s, endY);
        // E and T as lengths: a sag curve's column tells it.
        LjsjbText(CSubgradeTblEnt::VCurveText(curve, m_nPrecision), x0 + kLjsjbCurveWidth / 2 * s,
                  endY + (startY - endY) / 2, th, DL::kMidCenter, std::numbers::pi / 2);
    }
}
