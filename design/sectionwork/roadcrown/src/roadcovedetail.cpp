// The detail around the drawn crown curve: axes, base line, ordinates,
// dimensions by shape, the centre-line mark, the crown height and the title.
// The fixed sizes are drawing units; only the factors and the drawing's
// text height follow the drawing.
#include "sectionwork/roadcrown/roadcovedraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/dims.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"

#include <algorithm>
#include <cmath>

namespace {

// The text height of a drawing without one.
constexpr double kCoveFallbackTextHeight = 2.5;
// Ninety degrees in radians, for vertical dimensions and for the text written along the ordinates.
constexpr double kCoveQuarterTurn = ge::kPi / 2;

void CoveLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    auto* line = new AcDbLine(from, to);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        // An entity that was not appended still belongs to the caller and has to be deleted. After
        // a successful append the drawing owns it, and it is just closed.
        delete line;
        return;
    }
    line->close();
}

// A two-vertex polyline with the widths at its first vertex.
void CoveWideSegment(const AcGePoint3d& from, const AcGePoint3d& to, double startWidth, double endWidth) {
    auto* line = new AcDbPolyline();
    // The widths at the first vertex shape the whole segment: 0 to 1.5 gives an arrowhead with its
    // tip at `from`, two equal widths give a bar.
    line->addVertexAt(0, AcGePoint2d(from.x, from.y), 0, startWidth, endWidth);
    line->addVertexAt(1, AcGePoint2d(to.x, to.y));
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return;
    }
    line->close();
}

// The text replaces the measured value, which would be in enlarged drawing units: at a factor of
// 10 a half width of 15 m measures 150 but has to read 15.0.
void CoveDim(double rotation, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& line,
             const CString& text) {
    AcDbObjectId id;
    KV::CreateRotatedDim(rotation, a, b, line, id, text.GetString());
}

CString CoveFormat(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// The label of offset x under the base line and its ordinate with its height.
void CoveOrdinate(const CRoadCoveDraw& draw, double x, const CString& label, const AcGePoint3d& c1,
                  double th) {
    const AcGePoint3d& a = draw.m_ptBase;
    const double fx = draw.m_nXFactor, fy = draw.m_nYFactor;
    DL::Text(label.GetString(), c1 + AcGeVector3d(fx * x, -th - 2, 0), DL::kBottomCenter);
    // At the centre line the y axis already stands where the ordinate would be, so x = 0 gets just
    // its label.
    if (x <= 0) return;
    const double y = draw.GetHeight(x);
    CoveLine(a + AcGeVector3d(fx * x, 0, 0), a + AcGeVector3d(fx * x, fy * y, 0));
    DL::Text(CoveFormat(L"y=%.3f", std::fabs(y)).GetString(), a + AcGeVector3d(fx * x, 6, 0), th,
             DL::kBottomCenter, kCoveQuarterTurn);
}

} // namespace

// Reads the base point and parameters the object already holds, so SetParam and CalcCurvePoints
// come first. With B = 30, 2 percent and factors 10 and 100, the half width draws as 150, `hh` is
// 30, the x axis ends at 165 and the y axis at -60. `c1` and `c2` are the centre and edge ends of
// the base line at crown depth.
void CRoadCoveDraw::DrawDetail(const AcGePoint3dArray& points) {
    const AcGePoint3d a = m_ptBase;
    const double fx = m_nXFactor, fy = m_nYFactor;
    const double s = Slope();
    const double half = m_dRoadWidth / 2;
    const double h = GetCrownHeight();
    const double w = fx * half;
    const double hh = fy * s * half;
    const AcGePoint3d c1 = a + AcGeVector3d(0, -fy * h, 0);
    const AcGePoint3d c2 = c1 + AcGeVector3d(w, 0, 0);
    double th = 0;
    if (!DL::GetTextHeight(th) || th <= 0) th = kCoveFallbackTextHeight;

    // The axes with their arrows.
    const AcGePoint3d xEnd = a + AcGeVector3d(1.1 * w, 0, 0);
    CoveLine(a, xEnd);
    CoveWideSegment(xEnd, xEnd + AcGeVector3d(-3, 0, 0), 0, 1.5);
    DL::Text(L"x", xEnd + AcGeVector3d(3, 0, 0), DL::kBottomCenter);
    const AcGePoint3d yEnd = a + AcGeVector3d(0, -2 * hh, 0);
    CoveLine(a, yEnd);
    CoveWideSegment(yEnd, yEnd + AcGeVector3d(0, 3, 0), 0, 1.5);
    DL::Text(L"y", yEnd + AcGeVector3d(3, 0, 0), DL::kBottomCenter);
    CoveLine(c1, c2);

    // The whole metres, and the road edge when it is none.
    const int whole = static_cast<int>(half);
    for (int k = 0; k <= whole; ++k) {
        CString label;
        label.Format(L"%d", k);
        CoveOrdinate(*this, k, label, c1, th);
    }
    // For B = 25 the loop labels 0 to 12 and this adds the edge at 12.5; for B = 30 the loop has
    // already reached the edge at 15.
    if (!KV::IsInt(DL::TrimRight0(half).GetString())) CoveOrdinate(*this, half, CoveFormat(L"%.1f", half), c1, th);

    // The dimensions of the shape; the title hangs under R.
    const CString halfText = CoveFormat(L"B/2=%.1fm", half);
    AcGePoint3d r = c1;
    AcGePoint3d top = a; // the top of the crown height dimension
    switch (m_nCoveType) {
    case kStraightArc:
    case kStraightParabolaN: {
        // This shape has a second dimension row at -20, so the title's reference point moves down
        // by 10 to stay clear of it.
        r = c1 + AcGeVector3d(0, -10, 0);
        const AcGePoint3d d = c1 + AcGeVector3d(fx * m_dCurveWidth, -10, 0);
        if (m_nCoveType == kStraightArc) {
            // The arc passes below the apex, so GetHeight(0) is not 0 for this shape. E measures
            // that gap, and the crown height dimension then starts at the curve instead of the
            // apex.
            top = a + AcGeVector3d(0, fy * GetHeight(0), 0);
            CoveDim(kCoveQuarterTurn, top, a, a + AcGeVector3d(-10, 10, 0),
                    CoveFormat(L"E=%.3f", std::fabs(GetHeight(0))));
        }
        CoveLine(d + AcGeVector3d(0, -1, 0), d + AcGeVector3d(0, 4, 0));
        DL::Text(m_nCoveType == kStraightArc ? L"圆弧段" : L"抛物线段",
                 c1 + AcGeVector3d((d.x - c1.x) / 2, -8 - th, 0), 5, DL::kTopCenter, 0);
        const AcGePoint3d lineAt = c1 + AcGeVector3d(0, -10, 0);
        CoveDim(0, c1, d, lineAt, CoveFormat(L"XT=%.1f", m_dCurveWidth));
        // When the curve takes the whole half width there is no straight part to mark, and B/2
        // would repeat the XT dimension.
        if (half > m_dCurveWidth) {
            // A single space keeps the measured number from showing; the caption below names this
            // part.
            CoveDim(0, d, c2, lineAt, L" ");
            DL::Text(L"直线段", c1 + AcGeVector3d((d.x + c2.x) / 2 - c1.x, -8 - th, 0), 5, DL::kTopCenter, 0);
            CoveDim(0, c1, c2, c1 + AcGeVector3d(0, -20, 0), halfText);
        }
        break;
    }
    case kPolyline: {
        r = c1 + AcGeVector3d(0, -10, 0);
        double kept = 0;
        // DIMEXO is a setting of the drawing, the gap between a measured point and its extension
        // line. It is 0 while the segment dimensions are made and is put back after the loop.
        KV::GetCADVar(L"DIMEXO", kept);
        KV::SetCADVar(L"DIMEXO", 0.0);
        // The limit by the array size keeps the index below in range. With fewer than three points
        // the loop does not run.
        const int segments = std::min<int>(points.length() - 2, static_cast<int>(m_arrPLPt.GetSize()));
        AcGePoint3d from = c2;
        double passed = 0;
        for (int v = 1; v <= segments; ++v) {
            // The array runs from the centre outwards while the numbering starts at the edge: with
            // three segments XT1 reads index 2 and XT3 would read index 0.
            const double width = m_arrPLPt[m_arrPLPt.GetSize() - v].dSegWidth;
            passed += width;
            // Measured from the edge by the sum of the widths so far, so each dimension starts
            // where the last one ended.
            const AcGePoint3d to = c2 + AcGeVector3d(-fx * passed, -6, 0);
            CString text;
            text.Format(L"XT%d=%.1f", v, width);
            CoveDim(0, from, to, c1 + AcGeVector3d(0, -10, 0), text);
            from = to;
        }
        KV::SetCADVar(L"DIMEXO", kept);
        CoveDim(0, c1, c2, c1 + AcGeVector3d(0, -20, 0), halfText);
        break;
    }
    default:
        CoveDim(0, c1, c2, c1 + AcGeVector3d(0, -10, 0), halfText);
        break;
    }

    // The centre line.
    DL::Text(L"路", a + AcGeVector3d(-3, -6, 0), 4.5, DL::kTopCenter, 0);
    DL::Text(L"中", a + AcGeVector3d(-3, -15, 0), 4.5, DL::kTopCenter, 0);

    // The crown height.
    const double edgeDrop = std::fabs(GetHeight(half));
    // Matches the dimension's upper end, which for the arc lies on the curve: a drop of 0.300 at
    // the edge and 0.050 at the centre gives h=0.250m.
    const double crown = m_nCoveType == kStraightArc ? edgeDrop - std::fabs(GetHeight(0)) : edgeDrop;
    CoveDim(kCoveQuarterTurn, top, c1, top + AcGeVector3d(-10, -10, 0), CoveFormat(L"h=%.3fm", crown));

    // The title under the drawn half width.
    const double m = w / 2;
    // A heavy rule 70 units long, centred under the half width, with a thin one 1.2 below it. For
    // a drawn width of 150 it runs from 40 to 110.
    CoveWideSegment(r + AcGeVector3d(m - 35, -30, 0), r + AcGeVector3d(m + 35, -30, 0), 0.6, 0.6);
    CoveLine(r + AcGeVector3d(m - 35, -31.2, 0), r + AcGeVector3d(m + 35, -31.2, 0));
    DL::Text(L"机动车道路拱大样图", r + AcGeVector3d(m - 33, th - 30, 0), 5, DL::kBottomLeft, 0);
    CString scale;
    scale.Format(L"横 1:%d", m_nHorzScale);
    DL::Text(scale.GetString(), r + AcGeVector3d(m + 15, th - 30, 0), 5, DL::kBottomLeft, 0);
    scale.Format(L"竖 1:%d", m_nVertScale);
    // Placed 7 units above the horizontal scale, so the two scales stand one over the other to the
    // right of the title.
    DL::Text(scale.GetString(), r + AcGeVector3d(m + 15, th - 23, 0), 5, DL::kBottomLeft, 0);
}
