// The pavement structure detail: layer lines with their thicknesses in
// centimetres, the total, break lines, the label column and the name. Sizes
// are drawing units at 1:1000, times the drawing's scale factor.
#include "sectionwork/structures/structfile.h"

#include "structdraw.h"

#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/texts.h"

#include "drafting/dims.h"

namespace {

// The width of the layer lines.
constexpr double kLmHeavyWidth = 0.5;
// The base line's length and the gap under it, at 1:1000.
constexpr double kLmBaseLength = 100;
constexpr double kLmBaseGap = 5;
// A metre of thickness is drawn this long at 1:1000.
constexpr double kLmMetre = 100;

// Centimetres of a thickness in metres: two decimals without trailing zeros
// (0.18 "18", 0.045 "4.5", 1.0 "100").
CString LmCentimetres(double metres) {
    return structdraw::StrippedNumber(metres * kLmMetre, 2);
}

void LmDimension(const AcGePoint3d& from, const AcGePoint3d& to, double offset, const CString& text) {
    const AcGePoint3d through = from + (to - from) / 2 + AcGeVector3d(offset, 0, 0);
    AcDbObjectId id;
    KV::CreateAlignedDim(from, to, through, id, text.GetString(), CadStyle::GetDimStyle());
}

// A break line from `from` up to `to` with its zigzag at the middle.
void LmBreakLine(const AcGePoint3d& from, const AcGePoint3d& to, double f, int color) {
    const AcGePoint3d m = from + (to - from) / 2;
    structdraw::Polyline({from, m + AcGeVector3d(0, -1.5 * f, 0), m + AcGeVector3d(3 * f, -0.75 * f, 0),
                m + AcGeVector3d(-3 * f, 0.75 * f, 0), m + AcGeVector3d(0, 1.5 * f, 0), to},
               0, color);
}

} // namespace

double CLMStructView::DrawLabelColumn(const AcGePoint3d& at, double startHeight, double textHeight) const {
    const int n = static_cast<int>(m_arrData.GetSize());
    const double pitch = 1.5 * textHeight;
    if (n == 0) return at.y + startHeight;
    structdraw::Line(at, at + AcGeVector3d(0, startHeight + (n - 1) * pitch, 0), m_nTextColor);
    double y = at.y + startHeight;
    for (int k = n - 1; k >= 0; --k) {
        const CString& label = m_arrData[k].strText;
        double width = 0;
        if (!DL::GetTextWidth(label.GetString(), textHeight, width)) width = 0;
        structdraw::Line(AcGePoint3d(at.x, y, at.z), AcGePoint3d(at.x + width, y, at.z), m_nTextColor);
        structdraw::Text(label, AcGePoint3d(at.x, y + 0.2 * textHeight, at.z), textHeight, DL::kBottomLeft, m_nTextColor);
        y += pitch;
    }
    return y;
}

void CLMStructView::Draw(const AcGePoint3d& base) const {
    const double f = structdraw::ScaleFactor();
    const double px = base.x, py = base.y;
    const double right = px + m_dWidth * f;

    double y = py + kLmBaseGap * f;
    structdraw::Polyline({AcGePoint3d(px, y, 0), AcGePoint3d(px + kLmBaseLength * f, y, 0)}, kLmHeavyWidth, m_nLineColor);
    const AcGePoint3d firstEnd(px + kLmBaseLength * f, y, 0);
    AcGePoint3d previousEnd = firstEnd;
    double total = 0;
    for (int k = static_cast<int>(m_arrData.GetSize()) - 1; k >= 0; --k) {
        const double t = m_arrData[k].dThickness;
        total += t;
        // A layer without thickness only has its label.
        if (t <= 0) continue;
        y += kLmMetre * t * f;
        const AcGePoint3d end(right, y, 0);
        structdraw::Polyline({AcGePoint3d(px, y, 0), end}, kLmHeavyWidth, m_nLineColor);
        LmDimension(previousEnd, end, 10 * f, LmCentimetres(t));
        previousEnd = end;
    }
    LmDimension(firstEnd, previousEnd, 20 * f, LmCentimetres(total));

    const double top = y + kLmBaseGap * f;
    LmBreakLine(AcGePoint3d(px, py, 0), AcGePoint3d(px, top, 0), f, m_nTextColor);
    LmBreakLine(AcGePoint3d(right, py, 0), AcGePoint3d(right, top, 0), f, m_nTextColor);

    const double h = structdraw::TextHeight() * f;
    const double rowAfter = DrawLabelColumn(AcGePoint3d(px, py, 0), (kLmMetre * total + 20 * f) * f, h);
    const AcGePoint3d title(px + m_dWidth * f / 2, rowAfter + 3 * h * f, 0);
    structdraw::Text(m_strName, title, 2 * h, DL::kMidCenter, m_nTextColor);
    double width = 0;
    if (!DL::GetTextWidth(m_strName.GetString(), h, width)) return;
    structdraw::TitleUnderline(title.x, title.y - h, width, f, m_nTextColor);
}
