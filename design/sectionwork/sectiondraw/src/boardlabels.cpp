// The boards of a drawn section annotated: a cross-slope label over each
// lane and sidewalk (a percentage over a downhill arrow), and the board width
// dimensions with the overall width above them.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "drafting/settings.h"

#include "commonkit/strtools.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "roadstore/roadtol.h"

#include <cmath>

namespace {

// Paper millimetres of the label: the anchor over the midpoint, the text
// over the anchor, the barb's length and rise, the overall dimension's rise.
constexpr double kHdmLabelLift = 0.5;
constexpr double kHdmBarbLength = 1;
constexpr double kHdmBarbRise = 0.2;
constexpr double kHdmOverallDimRise = 12;

} // namespace

// Walks outward from start on each side, with p at the inner edge of the current board. Boards
// without a label still move p, or the labels further out would be misplaced.
void CHdmDraw::DrawBoardSlopeLabels(AcGePoint2d start, const HDM::CSesData& section) {
    for (bool left : {true, false}) {
        const HDM::CBlkDataArray& boards = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
        const double outward = left ? -1.0 : 1.0;
        AcGePoint2d p = start;
        for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
            const HDM::CBlkData& board = boards[i];
            const double w = board.m_dWidth, s = board.m_dCrossSlope;
            const bool labelled = board.m_nType == HDM::kFastLane || board.m_nType == HDM::kSlowLane ||
                                  board.m_nType == HDM::kSidewalk;
            // A two-way board peaks in the middle and gets a label on each half. A width of 8 at 2
            // percent rises 0.08 over the first 4, before yFactor, and falls back to its starting
            // height at r.
            if (labelled && board.m_bTwoWay) {
                const double half = w / 2;
                const AcGeVector2d run(outward * half * m_set.xFactor,
                                       std::fabs(s) / 100 * half * m_set.yFactor);
                const AcGePoint2d q = p + run;
                DrawBoardSlopeLabel(q, p, s);
                const AcGePoint2d r(q.x + run.x, q.y - run.y);
                DrawBoardSlopeLabel(q, r, s);
                p = r;
                continue;
            }
            // The slope is signed going outward: a width of 3.5 at -2 percent ends 0.07 lower,
            // before yFactor.
            const AcGePoint2d r(p.x + outward * w * m_set.xFactor, p.y + s / 100 * w * m_set.yFactor);
            if (labelled) DrawBoardSlopeLabel(p, r, s);
            p = r;
        }
    }
}

// Draws the arrow and percentage over the middle of a to b. The ends may come in either order.
void CHdmDraw::DrawBoardSlopeLabel(AcGePoint2d a, AcGePoint2d b, double slope) {
    // Coincident ends have no direction, and v.length() would be a zero divisor below.
    if (KV::IsPointEQ(a, b, -1.0)) return;
    // Makes a the upper end, so the arrow points downhill. Ends level within the tolerance keep
    // the caller's order.
    if (b.y - a.y > road::kSameElevation) std::swap(a, b);
    const double mm = m_set.drawingScale / 1000.0;
    const AcGeVector2d v = b - a;
    const AcGeVector2d u = v / v.length();
    const AcGeVector2d up(0, kHdmLabelLift * mm);
    const AcGePoint2d c = a + v / 2 + up;
    CString number;
    // The sign is dropped because the arrow shows the direction.
    number.Format(L"%.3f", std::fabs(slope));
    const CString text = DL::TrimRight0(number) + L"%";
    double width = 0;
    DL::GetTextWidth(text.GetString(), m_set.textHeight, width);
    // The arrow is made as long as its text, centred on c.
    const double half = width / 2;
    auto* arrow = new AcDbPolyline();
    const AcGePoint2d tip = c + u * half;
    arrow->addVertexAt(0, c - u * half);
    arrow->addVertexAt(1, tip);
    // The barb goes back from the tip and up, then down onto the shaft, giving a one-sided
    // arrowhead.
    arrow->addVertexAt(2, tip - u * (kHdmBarbLength * mm) + AcGeVector2d(0, kHdmBarbRise * mm));
    arrow->addVertexAt(3, tip - u * (kHdmBarbLength * mm));
    arrow->setLayer(hdmlayer::kCentre);
    AddEntity(arrow);
    // A second lift sets the text 1 mm on paper above the midpoint, clear of the shaft.
    Mark(DL::Text(text.GetString(), c + up, m_set.textHeight, DL::kBottomCenter, 0, hdmlayer::kCentre));
}

// Draws each board's dimension, then the overall one from the first board's start to the last
// one's end.
void CHdmDraw::DrawBoardDims(const HDM::CSesData& section, AcGePoint3d base) {
    CArray<HDM::CTfDmDim, const HDM::CTfDmDim&> dims;
    section.GetTfDmDim(dims, base, m_set.xFactor);
    // The overall dimension reads the first and last entries, so an empty list must stop here.
    if (dims.IsEmpty()) return;
    const AcDbObjectId style = HDM::CTfDmDim::GetTfDmDimStyleID();
    double total = 0;
    for (INT_PTR i = 0; i < dims.GetSize(); ++i) {
        total += dims[i].m_dWidth;
        dims[i].Dim(style, stakeCode.GetString(), m_key);
    }
    // The sum of the widths is passed as fixed text, because the distance between points laid out
    // with xFactor need not equal it.
    const CString text = DL::TrimRight0(KV::FloatToStr(total, DimDecimals()));
    const AcGePoint3d first = dims[0].m_ptFirst;
    const AcGePoint3d last = dims[dims.GetSize() - 1].m_ptSecond;
    // At a drawingScale of 500 the line lies 12 * 0.5 = 6 units above the first point.
    const AcGePoint3d line(first.x, first.y + kHdmOverallDimRise * m_set.drawingScale / 1000.0, first.z);
    AddEntity(new AcDbAlignedDimension(first, last, line, text.GetString(), style));
}
