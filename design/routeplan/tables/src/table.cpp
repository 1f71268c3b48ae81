// The ruled table builder of the plan alignment module.
#include "routeplan/tables/table.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "base/hostconst.h"
#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point3d.h"

namespace {

// What a drawing without these settings gets.
constexpr double kDefaultTextHeight = 2.5;
constexpr int kDefaultScale = 1000;

double Sum(const CArray<double, double>& values, INT_PTR count) {
    double sum = 0;
    for (INT_PTR i = 0; i < count && i < values.GetSize(); ++i)
        sum += values[i];
    return sum;
}

} // namespace

CTable::CTable() {
    ReadTextSettings();
}

CTable::CTable(AcGePoint3d base) : m_ptBase(base) {
    ReadTextSettings();
}

void CTable::ReadTextSettings() {
    m_textStyleId = DL::GetTextStyleID();
    m_dWidthFactor = 1;
    AcDbTextStyleTableRecord* style = nullptr;
    if (m_textStyleId.isValid() && acdbOpenObject(style, m_textStyleId, AcDb::kForRead) == Acad::eOk) {
        m_dWidthFactor = style->xScale();
        style->close();
    }
    double height = kDefaultTextHeight;
    DL::GetTextHeight(height);
    int scale = kDefaultScale;
    DL::GetDrawingScale(scale);
    m_dTextHeight = height * scale / 1000.0;
    m_nDimPrec = road::kDefaultDecimals;
    DL::GetDimPrec(m_nDimPrec);
}

int CTable::CheckCell(int row, int col) const {
    const bool badRow = row < 0 || row >= m_arrRowHeight.GetSize();
    const bool badCol = col < 0 || col >= m_arrColWidth.GetSize();
    if (badRow && badCol) {
        acutPrintf(L"\n指定行和列大于表格行和列");
        return -3;
    }
    if (badRow) {
        acutPrintf(L"\n指定行大于表格行");
        return -2;
    }
    if (badCol) {
        acutPrintf(L"\n指定列大于表格列");
        return -1;
    }
    return RTNORM;
}

int CTable::GetCellCenter(int& row, int& col, AcGePoint3d& pt) {
    const int status = CheckCell(row, col);
    if (status != RTNORM) return status;
    pt.x = m_ptBase.x + Sum(m_arrColWidth, col) + m_arrColWidth[col] / 2;
    pt.y = m_ptBase.y - Sum(m_arrRowHeight, row) - m_arrRowHeight[row] / 2;
    pt.z = m_ptBase.z;
    return RTNORM;
}

int CTable::SetCellText(int& row, int& col, CString text, bool cutNumber) {
    AcGePoint3d centre;
    const int status = GetCellCenter(row, col, centre);
    if (status != RTNORM) return status;
    AddText(centre, text, cutNumber, false, m_arrColWidth[col]);
    return RTNORM;
}

Acad::ErrorStatus CTable::DrawText(const AcGePoint3d& pt, const wchar_t* text, bool cutNumber) {
    return AddText(pt, text, cutNumber, true, 0);
}

double CTable::FittingWidthFactor(const CString& text, double room) const {
    // A quarter of the text height stays clear of each rule.
    const double free = room - m_dTextHeight / 2;
    if (free <= 0) return m_dWidthFactor;
    const double width = DL::SheetTextWidth(text, m_dTextHeight, m_dWidthFactor);
    return width <= free ? m_dWidthFactor : m_dWidthFactor * free / width;
}

Acad::ErrorStatus CTable::AddText(const AcGePoint3d& pt, const wchar_t* text, bool cutNumber, bool middle,
                                  double room) {
    CString value = text != nullptr ? text : L"";
    if (cutNumber) value = TrimNumberText(value, m_nDimPrec);
    auto* entity = new AcDbText(pt, value, m_textStyleId, m_dTextHeight, 0);
    entity->setWidthFactor(FittingWidthFactor(value, room));
    if (middle) {
        entity->setHorizontalMode(AcDb::kTextCenter);
        entity->setVerticalMode(AcDb::kTextVertMid);
    } else {
        entity->setHorizontalMode(AcDb::kTextMid);
    }
    entity->setAlignmentPoint(pt);
    // Into the drawing the rules go to, so that one table never spreads over
    // two drawings when the working drawing is not the current document's.
    const Acad::ErrorStatus status = AppendToModelSpace(entity);
    if (status != Acad::eOk) {
        delete entity;
        return status;
    }
    entity->draw();
    entity->close();
    return status;
}

int CTable::DrawLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    AppendAndClose(new AcDbLine(from, to));
    return RTNORM;
}

int CTable::DrawTable() {
    const INT_PTR rows = m_arrRowHeight.GetSize();
    const INT_PTR cols = m_arrColWidth.GetSize();
    if (rows == 0 && cols == 0) {
        acutPrintf(L"\n请先指定行和列宽度");
        return -3;
    }
    if (rows == 0) {
        acutPrintf(L"\n请先指定行宽度");
        return -2;
    }
    if (cols == 0) {
        acutPrintf(L"\n请先指定列宽度");
        return -1;
    }
    const double width = Sum(m_arrColWidth, cols);
    const double height = Sum(m_arrRowHeight, rows);
    const double x0 = m_ptBase.x, y0 = m_ptBase.y;

    AcGePoint3dArray outline;
    outline.append(AcGePoint3d(x0, y0, 0));
    outline.append(AcGePoint3d(x0 + width, y0, 0));
    outline.append(AcGePoint3d(x0 + width, y0 - height, 0));
    outline.append(AcGePoint3d(x0, y0 - height, 0));
    outline.append(AcGePoint3d(x0, y0, 0));
    AppendAndClose(new AcDb3dPolyline(AcDb::k3dSimplePoly, outline, false));

    const double top = m_bVertLineFirstRow == 0 ? y0 - m_arrRowHeight[0] : y0;
    const double bottom = m_bVertLineLastRow ? y0 - height : y0 - height + m_arrRowHeight[rows - 1];
    for (INT_PTR c = 1; c < cols; ++c) {
        const double x = x0 + Sum(m_arrColWidth, c);
        DrawLine(AcGePoint3d(x, top, 0), AcGePoint3d(x, bottom, 0));
    }
    for (INT_PTR r = 1; r < rows; ++r) {
        const double y = y0 - Sum(m_arrRowHeight, r);
        DrawLine(AcGePoint3d(x0, y, 0), AcGePoint3d(x0 + width, y, 0));
    }
    return RTNORM;
}

CString TrimNumberText(CString text, int decimals) {
    if (decimals == -1) {
        decimals = road::kDefaultDecimals;
        DL::GetDimPrec(decimals);
    }
    if (decimals < 0 || !KV::IsNum(text)) return text;
    const int point = text.Find(L'.');
    if (point < 0 || point + decimals >= text.GetLength()) return text;
    CString cut = text.Left(point + decimals + 1);
    cut.TrimRight(L'.');
    return cut;
}

Acad::ErrorStatus AppendToModelSpace(AcDbEntity* ent) {
    if (ent == nullptr) return Acad::eNullEntityPointer;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus status = db->getBlockTable(table, AcDb::kForRead);
    if (status != Acad::eOk) return status;
    AcDbBlockTableRecord* space = nullptr;
    status = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (status != Acad::eOk) return status;
    status = space->appendAcDbEntity(ent);
    space->close();
    return status;
}

Acad::ErrorStatus AppendAndClose(AcDbEntity* ent) {
    const Acad::ErrorStatus status = AppendToModelSpace(ent);
    if (status != Acad::eOk) {
        delete ent;
        return status;
    }
    ent->close();
    return status;
}
