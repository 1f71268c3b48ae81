// The plan-curve band handed to a drawing stream.
#include "schedules/kinds/curvemapstream.h"

#include "schedules/tablepub/tablepub.h"

#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ge/point2d.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>

namespace HhQx {

namespace {

// The band's layer and its texts' share of the text height.
const wchar_t kCurveBandLayer[] = L"PP-COM";
constexpr double kCurveBandText = 0.8;

// The current text style and its width factor (1 when it cannot be read).
AcDbObjectId CurveBandTextStyle(double& widthFactor) {
    widthFactor = 1.0;
    const AcDbObjectId style = TablePub::GetTextStyleId(L"");
    AcDbTextStyleTableRecord* record = nullptr;
    if (!style.isNull() && acdbOpenObject(record, style, AcDb::kForRead) == Acad::eOk) {
        widthFactor = record->xScale();
        record->close();
    }
    return style;
}

} // namespace

CDrawCurveMapStream::~CDrawCurveMapStream() = default;

void CDrawCurveMapStream::Emit(AcDbEntity* entity, AcArray<AcDbObjectId>& ids) const {
    if (m_toStream) {
        if (m_stream != nullptr) m_stream->Entity(entity, true);
        delete entity;
        return;
    }
    if (KV::addToCurrentSpace(entity) != Acad::eOk) {
        delete entity;
        return;
    }
    ids.append(entity->objectId());
    entity->close();
}

std::vector<std::pair<int, CString>> CDrawCurveMapStream::RowTexts(const DoubleArray& stakes) {
    std::vector<std::pair<int, CString>> out;
    const int n = static_cast<int>(stakes.GetSize());
    if (n < 1) return out;
    // Rows one unit high from the first row's middle at the origin: a
    // text's point lies the rows it runs down below it.
    SetLJSJBDrawStkArr(stakes);
    SetLJSJBDrawData(1.0, 1.0, n);
    TextArray texts;
    AcArray<AcGePoint2d> points;
    GetPt_LJSJB_QLT(AcGePoint2d(0, 0), texts, points);
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        const int row = static_cast<int>(std::floor(0.5 - texts[i].point.y));
        out.emplace_back(std::clamp(row, 0, n - 1), texts[i].text);
    }
    return out;
}

bool CDrawCurveMapStream::DrawLJSJBCurvaMap(AcArray<AcDbObjectId>& ids) {
    const int n = static_cast<int>(m_stakeArr.GetSize());
    double widthFactor = 1.0;
    const AcDbObjectId style = CurveBandTextStyle(widthFactor);
    const double h = m_dBandHeight;
    const AcGePoint2d base(m_basePt.x, m_basePt.y);
    AcArray<AcGePoint2d> vertices;
    vertices.append(base);
    vertices.append(base - AcGeVector2d(0, 0.5 * h));
    m_dColumnWidth /= 2;
    TextArray texts;
    AcArray<AcGePoint2d> points;
    GetPt_LJSJB_QLT(vertices[1], texts, points);
    for (int i = 0; i < points.length(); ++i) vertices.append(points[i]);
    vertices.append(vertices.last() - AcGeVector2d(0, 0.5 * h));
    if (points.length() > 0) vertices[0].x = vertices[1].x = points[0].x;
    if (m_nRowsPerPage > n) vertices.append(base - AcGeVector2d(0, m_nRowsPerPage * h));

    auto* band = new AcDbPolyline;
    unsigned count = 0;
    for (int i = 0; i < vertices.length(); ++i) {
        if (i > 0 && KV::IsPointEQ(vertices[i], vertices[i - 1], road::kSamePoint)) continue;
        band->addVertexAt(count++, vertices[i]);
    }
    band->setLayer(kCurveBandLayer);
    Emit(band, ids);

    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        const pt_text& t = texts[i];
        auto* text = new AcDbText;
        text->setPosition(t.point);
        text->setTextString(t.text);
        if (!style.isNull()) text->setTextStyle(style);
        text->setHeight(kCurveBandText * m_dTextHeight);
        text->setRotation(t.angle);
        text->setVerticalMode(static_cast<AcDb::TextVertMode>(t.verticalMode));
        text->setHorizontalMode(static_cast<AcDb::TextHorzMode>(t.horizontalMode));
        text->setAlignmentPoint(t.point);
        text->setWidthFactor(widthFactor);
        Emit(text, ids);
    }
    return true;
}

} // namespace HhQx
