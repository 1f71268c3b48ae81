// The horizontal curve table's sheets: one frame of the paper size, the
// template of the paper size at its centre and up to a sheet's rows.
#include "reporttables/curvetable/pqxbtable.h"

#include "reporttables/sheets/reportsheet.h"

#include "roadcore/frame/bordermanager.h"

#include "commonkit/strtools.h"

#include <algorithm>

namespace {

constexpr double kPqxbSheetGap = 20;
constexpr int kPqxbColumns = 25;

bool IsPqxbAngleColumn(int column) {
    return column == 4 || column == 5 || column == 23;
}

} // namespace

AcGePoint3d CPqxbTable::GetTableOrigin(const AcGePoint3d& centre) const {
    double width = 0;
    for (INT_PTR i = 0; i < m_arrColWidth.GetSize(); ++i)
        width += m_arrColWidth[i];
    const double height = m_nRowsPerSheet * m_dRowHeight + m_dHeaderHeight;
    return AcGePoint3d(centre.x - width / 2 * m_dScale, centre.y + (height / 2 - m_dHeaderHeight) * m_dScale, 0);
}

void CPqxbTable::DrawCellText(const CString& text, const AcGePoint3d& at, bool angleColumn) {
    if (text.IsEmpty()) return;
    CStringArray parts;
    KV::SeparateString(text, L':', parts, false);
    const auto degrees = [angleColumn](CString part) {
        if (angleColumn) part.Replace(L"°", L"%%d");
        return part;
    };
    const double h = m_dTextHeight;
    if (parts.GetSize() == 2) {
        reporttables::CellText(degrees(parts[0]), at, h, DL::kBottomCenter);
        reporttables::CellText(degrees(parts[1]), at, h, DL::kTopCenter);
    } else if (parts.GetSize() == 3) {
        reporttables::CellText(L"(" + parts[1] + L")", at, h, DL::kMidCenter);
        reporttables::CellText(parts[0], AcGePoint3d(at.x, at.y + 0.7 * h, 0), h, DL::kBottomCenter);
        reporttables::CellText(parts[2], AcGePoint3d(at.x, at.y - 0.7 * h, 0), h, DL::kTopCenter);
    } else {
        CString whole = text;
        if (angleColumn) {
            const int colon = whole.Find(L':');
            if (colon >= 0) whole = whole.Left(colon);
        }
        reporttables::CellText(degrees(whole), at, h, DL::kMidCenter);
    }
}

void CPqxbTable::DrawPageRows(const AcGePoint3d& origin, int first) {
    const double s = m_dScale;
    double columnX[kPqxbColumns] = {};
    columnX[0] = origin.x + m_arrColWidth[0] / 2 * s;
    for (int q = 1; q < kPqxbColumns; ++q)
        columnX[q] = columnX[q - 1] + (m_arrColWidth[q - 1] + m_arrColWidth[q]) / 2 * s;
    const int last = std::min(static_cast<int>(m_rows.GetSize()), first + m_nRowsPerSheet);
    for (int index = first; index < last; ++index) {
        const double y = origin.y - (index - first + 0.5) * m_dRowHeight * s;
        for (int q = 0; q < kPqxbColumns; ++q)
            DrawCellText(m_rows[index].GetColumnText(static_cast<unsigned>(q)), AcGePoint3d(columnX[q], y, 0),
                         IsPqxbAngleColumn(q));
    }
}

bool CPqxbTable::DrawSheets() {
    const int paper = m_nPaperSize >= 0 && m_nPaperSize <= 4 ? m_nPaperSize : 3;
    CString path;
    AcGePoint3d base;
    CBorderManager border;
    if (!reporttables::BeginPaperSheets(L"bl_pqxb", paper, path, base, border)) return false;
    reporttables::CSysVarHold osmode(L"OSMODE");
    const int rows = static_cast<int>(m_rows.GetSize());
    const int sheets = (rows + m_nRowsPerSheet - 1) / m_nRowsPerSheet;
    // A0 to A2 frames are wider than the A3 step: their sheets step by the frame.
    const double step = (paper <= 2 ? border.GetWidth() + kPqxbSheetGap : reporttables::kFixedSheetStep) * m_dScale;
    for (int k = 1; k <= sheets; ++k) {
        const AcDbObjectId frame = border.DrawBorder(base);
        const AcGePoint3d centre = border.GetCenterPt(base);
        reporttables::InsertTemplate(path, centre, m_dScale, true);
        DrawPageRows(GetTableOrigin(centre), (k - 1) * m_nRowsPerSheet);
        reporttables::RecordSheetFrame(border, base, frame, k, sheets, 0.0, 0.0, m_strStakeCode, m_strRoadName,
                                       centre);
        base.x += step;
    }
    return true;
}
