// The elevation ruler of a segment, the scale symbol of a sheet, the grid
// behind a segment's lines, and the polylines the segment drawers share.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"

#include "base/hostconst.h"
#include "db/dbents.h"

#include <memory>
#include <numbers>

namespace gradeworks {

namespace {

// Paper millimetres: the ruler's width, its labels' distance from it, the
// base label's lift, the scale symbol's lift and arrowhead width.
constexpr double kRulerWidthMm = 1;
constexpr double kRulerLabelGapMm = 0.5;
constexpr double kRulerBaseLabelLiftMm = 2;
constexpr double kScaleSymbolLiftMm = 4;
constexpr double kScaleArrowWidthMm = 2;
// Between each scale text and the leg of the symbol it belongs to.
constexpr double kScaleTextGapMm = 1;
// A division left over by less than this is no division.
constexpr double kDivisionTol = 0.001;
// Paper text height used when DL::GetTextHeight gives none.
constexpr double kDefaultLabelTextHeight = 2.5;

// A ruler number: "%.3f", trailing zeros and then the point removed.
CString RulerNumber(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return DL::TrimRight0(text);
}

// DrawRuler makes its outline, bars and labels without naming a layer, so the layer has to be
// current before they are created.
void MakeCurrentLayer(const wchar_t* name) { layerInfo(name).SetCurLayer(); }

} // namespace

// Two-point case of AddWidthPolyline, which drops the z of both points.
bool CZdmDraw::AddWidthSegment(const AcGePoint3d& a, const AcGePoint3d& b, double width, AcDbObjectId& id) const {
    return AddWidthPolyline({a, b}, width, id);
}

// Needs at least two points. id is written after the append has succeeded, so a false return
// leaves the caller's id as it was.
bool CZdmDraw::AddWidthPolyline(const std::vector<AcGePoint3d>& points, double width, AcDbObjectId& id) const {
    if (points.size() < 2) return false;
    auto line = std::make_unique<AcDbPolyline>();
    for (unsigned int i = 0; i < points.size(); ++i)
        line->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
    line->setConstantWidth(width);
    AcDbObjectId added;
    // Until the append succeeds the unique_ptr owns the line and deletes it on the way out. Once
    // appended, the database owns it, so the pointer is released and closed, not deleted.
    if (KV::Append(line.get(), added) != Acad::eOk) return false;
    line.release()->close();
    id = added;
    return true;
}

// The symbol is one L-shaped polyline to the left of r. Its parts a, b and c add up to 0.8 of the
// header width: with h = 30 they are 6, 5 and 13, so q1 lies 6 mm left of r, q2 11 and q3 24,
// while q4 and q5 stand 13 and 18 mm above q3.
void CZdmDraw::DrawScaleSymbol(const AcGePoint3d& r) const {
    const double k = m_dScale;
    const double h = m_Table.m_dHeaderWidth;
    const double a = h / 5;
    const double b = h / 6;
    const double c = 13 * h / 30;
    const AcGePoint2d q1(r.x - a * k, r.y + kScaleSymbolLiftMm * k);
    const AcGePoint2d q2(q1.x - b * k, q1.y);
    const AcGePoint2d q3(q2.x - c * k, q2.y);
    const AcGePoint2d q4(q3.x, q3.y + c * k);
    const AcGePoint2d q5(q4.x, q4.y + b * k);
    auto symbol = std::make_unique<AcDbPolyline>();
    const double arrow = kScaleArrowWidthMm * k;
    // A vertex carries the widths of the segment that starts at it: q1 to q2 grows from zero,
    // which puts an arrow tip at q1, and q4 to q5 narrows to zero, which puts the other tip at q5.
    symbol->addVertexAt(0, q1, 0, 0, arrow);
    symbol->addVertexAt(1, q2, 0, 0, 0);
    symbol->addVertexAt(2, q3, 0, 0, 0);
    symbol->addVertexAt(3, q4, 0, arrow, 0);
    symbol->addVertexAt(4, q5);
    symbol->setLayer(kHeaderLayer);
    TagObject(symbol.get(), kTagScaleSymbol);
    AcDbObjectId id;
    if (KV::Append(symbol.get(), id) == Acad::eOk) symbol.release()->close();

    double height = kDefaultLabelTextHeight;
    // Set again on failure, so that nothing the call left in height is used.
    if (!DL::GetTextHeight(height)) height = kDefaultLabelTextHeight;
    const double t = height * k;
    CString text;
    text.Format(L"1 : %d", m_Set.m_nHScale);
    TagEntity(DL::Text(text, AcGePoint3d(q3.x + c * k / 2, q3.y + kScaleTextGapMm * k, 0), t, DL::kBottomCenter, 0,
                       kHeaderLayer),
              kTagScaleSymbol);
    text.Format(L"1 : %d", m_Set.m_nVScale);
    TagEntity(DL::Text(text, AcGePoint3d(q3.x - kScaleTextGapMm * k, q3.y + c * k / 2, 0), t, DL::kBottomCenter,
                       std::numbers::pi / 2, kHeaderLayer),
              kTagScaleSymbol);
}

// r is the ruler's lower right corner and e0 the elevation there. top receives the upper end of
// the right-hand column, from which DrawProfile measures how high the sheet was drawn.
void CZdmDraw::DrawRuler(const AcGePoint3d& r, double e0, AcGePoint3d& top) const {
    const double k = m_dScale;
    const double ky = m_dVFactor;
    const double w = kRulerWidthMm * k;
    const double hr = RulerHeight();
    const double d = RulerDivision();
    MakeCurrentLayer(kHeaderLayer);

    AcGePoint2dArray outline;
    outline.append(AcGePoint2d(r.x, r.y));
    outline.append(AcGePoint2d(r.x - w, r.y));
    outline.append(AcGePoint2d(r.x - w, r.y + hr * ky));
    outline.append(AcGePoint2d(r.x, r.y + hr * ky));
    outline.append(AcGePoint2d(r.x, r.y));
    AcDbObjectId id;
    if (KV::CreatePline(outline, id)) TagEntity(id, kTagRuler);

    const double labelX = r.x - w - kRulerLabelGapMm * k;
    TagEntity(DL::Text(RulerNumber(e0), AcGePoint3d(labelX, r.y + kRulerBaseLabelLiftMm * k, 0), DL::kMidRight),
              kTagRuler);

    // Odd bars fill the right half of the ruler's width and even bars the left half, so
    // neighbouring divisions alternate.
    auto bar = [&](int i, double from, double to) {
        const double x = i % 2 == 0 ? r.x - 0.75 * w : r.x - 0.25 * w;
        AcDbObjectId segment;
        if (AddWidthSegment(AcGePoint3d(x, from, 0), AcGePoint3d(x, to, 0), w / 2, segment))
            TagEntity(segment, kTagRuler);
    };
    double y = r.y;
    double e = d;
    int i = 1;
    // With a height of 10 and a division of 4 this draws 0 to 4 and 4 to 8 and labels 4 and 8; the
    // bar from 8 to 10 is left for after the loop. With a height of 8 it stops after the first
    // bar, so the top is not labelled twice.
    while (hr - kDivisionTol > e) {
        bar(i, y, y + d * ky);
        y += d * ky;
        TagEntity(DL::Text(RulerNumber(e0 + e), AcGePoint3d(labelX, y, 0), DL::kMidRight), kTagRuler);
        e += d;
        ++i;
    }
    const double topY = r.y + hr * ky;
    bar(i, y, topY);
    TagEntity(DL::Text(RulerNumber(e0 + hr), AcGePoint3d(r.x - 1.5 * w, topY, 0), DL::kMidRight), kTagRuler);
    top.set(r.x - 0.25 * w, topY, 0);
}

void CZdmDraw::DrawElevationGrid(const AcGePoint3d& p, double stakeLength) const {
    layerInfo layer(kElevationGridLayer);
    const bool made = layer.SetCurLayer();
    DebugPrintf(L"\n bRet = %d, ERROR data =%s", made ? 1 : 0, acadErrorStatusText(layer.GetErrorStatus()));
    const double width = stakeLength * m_dHFactor;
    const double height = RulerHeight() * m_dVFactor;
    // The vertical factor sets the step in both directions, so the cells are square whatever the
    // horizontal scale is.
    const double step = GridDivision() * m_dVFactor;
    auto line = [&](double x0, double y0, double x1, double y1) {
        AcDbObjectId id;
        if (KV::CreateLine(AcGePoint3d(p.x + x0, p.y + y0, 0), AcGePoint3d(p.x + x1, p.y + y1, 0), id))
            TagEntity(id, kTagGrid);
    };
    // A step of zero would never advance the loops; in that case just the top and right lines are
    // drawn.
    if (step > 0) {
        for (double y = 0; height - kDivisionTol > y; y += step)
            line(0, y, width, y);
    }
    // The closing line stands at the full height even when the last cell is a partial one: height
    // 100 and step 30 give lines at 0, 30, 60, 90 and 100.
    line(0, height, width, height);
    if (step > 0) {
        for (double x = 0; width - kDivisionTol > x; x += step)
            line(x, 0, x, height);
    }
    line(width, 0, width, height);
}

} // namespace gradeworks
