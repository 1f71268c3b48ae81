/*
 * Turns two solved curves and their three elements into the final drawing. The curves are redrawn
 * on the axis layer first, because clipping looks up the entities of their end pieces. The picked
 * originals go only after both curves have been drawn and their extended data written.
 */
#include "rampwork/curvemethod/combinationaccept.h"

#include "dialoghelpers.h"
#include "rampwork/curvemethod/workingcopies.h"

#include "rampwork/curvemethod/axislayer.h"

#include "drafting/entcreate.h"
#include "roadcore/curves/centreline.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/line3d.h"
#include "ge/getol.h"

#include <cmath>
#include <limits>

namespace rampwork::curvemethod {
namespace {

// How far the point lies from the element (a circle's rim, a line
// unbounded); infinite when it cannot be read.
double Gap(AcDbObjectId element, char kind, const AcGePoint3d& point) {
    AcDbEntity* entity = nullptr;
    if (element.isNull() || acdbOpenObject(entity, element, AcDb::kForRead) != Acad::eOk)
        return std::numeric_limits<double>::infinity();
    // Stays infinite when the entity is not of the class that the kind calls for.
    double gap = std::numeric_limits<double>::infinity();
    if (kind == 'Z') {
        if (auto* line = AcDbLine::cast(entity))
            gap = AcGeLine3d(line->startPoint(), line->endPoint()).distanceTo(point, ge::kCurveTol);
    } else if (auto* circle = AcDbCircle::cast(entity)) {
        // A point 97 from the centre of a circle of radius 100 gives a gap of 3, inside or outside
        // alike.
        gap = std::fabs(circle->center().distanceTo(point) - circle->radius());
    } else if (auto* arc = AcDbArc::cast(entity)) {
        gap = std::fabs(arc->center().distanceTo(point) - arc->radius());
    }
    entity->close();
    return gap;
}

// The piece of the curve that touches the element: the first at the
// curve's start, the last at its end, whichever end lies nearer.
AcDbObjectId TouchingPiece(const HhQx::CQxData& curve, AcDbObjectId element, char kind) {
    const INT_PTR count = curve.m_qxdyArr.GetSize();
    if (count == 0) return AcDbObjectId();
    // A tie, two infinite gaps included, goes to the start.
    const bool atStart = Gap(element, kind, curve.m_spt) <= Gap(element, kind, curve.m_ept);
    return curve.m_qxdyArr[atStart ? 0 : count - 1].entId;
}

// The element goes by reference, so a later clip works on the id an earlier one left. A curve
// without pieces leaves it unclipped.
void Clip(AcDbObjectId& element, char kind, const HhQx::CQxData& curve) {
    const AcDbObjectId piece = TouchingPiece(curve, element, kind);
    if (piece.isNull()) return;
    if (kind == 'Z')
        HhqxGlobe::ClipLine(element, piece);
    else
        TrimWorkingCircle(element, piece);
}

} // namespace

bool AcceptCombination(HhQx::CQxData& first, HhQx::CQxData& second, CombinationElements& elements,
                       bool firstReversed, bool secondReversed) {
    EraseCurvePieces(first);
    EraseCurvePieces(second);
    MakeAxisLayer();
    for (HhQx::CQxData* curve : {&first, &second}) {
        curve->Draw(kAxisLayer, true);
        if (!curve->WriteExtendData(true, L"")) return false;
    }
    if (elements.trim[0]) Clip(elements.working[0], elements.kinds[0], first);
    // The middle element touches both curves, so it is cut once by each.
    if (elements.trim[1]) {
        Clip(elements.working[1], elements.kinds[1], first);
        Clip(elements.working[1], elements.kinds[1], second);
    }
    if (elements.trim[2]) Clip(elements.working[2], elements.kinds[2], second);
    for (const AcDbObjectId& picked : elements.picked)
        if (!picked.isNull()) KV::Erase(picked);
    first.DrawArrow(!firstReversed);
    second.DrawArrow(!secondReversed);
    return true;
}

} // namespace rampwork::curvemethod
