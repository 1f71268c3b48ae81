// Where a drawn section leaves room for its labels: how low and how high
// what it drew reaches over a stretch of x, and its labels moved clear of
// it (the centre ground's elevation beside the centre line, the text block
// below the section's lowest line).
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/texts.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/line2d.h"
#include "ge/matrix3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Paper millimetres between a label and the lines it stands clear of.
constexpr double kHdmLabelGap = 1;

// How low and how high the segment runs over x0..x1.
void HdmSegmentOver(const AcGeLineSeg2d& segment, double x0, double x1, double& low, double& high,
                    bool& any) {
    const AcGePoint2d a = segment.startPoint(), b = segment.endPoint();
    const double from = std::min(a.x, b.x), to = std::max(a.x, b.x);
    if (to < x0 || from > x1) return;
    auto take = [&](double y) {
        low = any ? std::min(low, y) : y;
        high = any ? std::max(high, y) : y;
        any = true;
    };
    for (const AcGePoint2d& end : {a, b})
        if (end.x >= x0 && end.x <= x1) take(end.y);
    for (double x : {x0, x1}) {
        if (x <= from || x >= to) continue;
        AcGePoint2d meet;
        if (segment.intersectWith(AcGeLine2d(AcGePoint2d(x, a.y), AcGeVector2d::kYAxis), meet)) take(meet.y);
    }
}

// What an entity covers as the sheet shows it: a text by the width its
// characters take in the sheets' fonts (DL::SheetTextWidth, wider than the
// host's measure), from its alignment as a reader places it; anything else
// by its extents. Added to `extents`.
bool HdmSheetExtents(const AcDbEntity& entity, AcDbExtents& extents) {
    const AcDbText* text = AcDbText::cast(&entity);
    if (text == nullptr) {
        AcDbExtents own;
        if (entity.getGeomExtents(own) != Acad::eOk) return false;
        extents.addExt(own);
        return true;
    }
    const AcDb::TextHorzMode horizontal = text->horizontalMode();
    const AcDb::TextVertMode vertical = text->verticalMode();
    const double h = text->height();
    AcGePoint3d at = text->alignmentPoint();
    double width = DL::SheetTextWidth(text->textStringConst(), h, text->widthFactor());
    double rotation = text->rotation(), share = 0, rise = 0;
    if (horizontal == AcDb::kTextAlign || horizontal == AcDb::kTextFit) {
        // From the insertion point to the alignment point whatever the
        // characters.
        const AcGeVector3d along = text->alignmentPoint() - text->position();
        at = text->position();
        width = along.length();
        if (width > 0) rotation = std::atan2(along.y, along.x);
    } else {
        if (horizontal == AcDb::kTextLeft && vertical == AcDb::kTextBase) at = text->position();
        share = horizontal == AcDb::kTextCenter || horizontal == AcDb::kTextMid ? 0.5
                : horizontal == AcDb::kTextRight                               ? 1.0
                                                                               : 0.0;
        rise = horizontal == AcDb::kTextMid || vertical == AcDb::kTextVertMid ? 0.5
               : vertical == AcDb::kTextTop                                   ? 1.0
                                                                              : 0.0;
    }
    const AcGeVector3d dir(std::cos(rotation), std::sin(rotation), 0), up(-dir.y, dir.x, 0);
    for (const double u : {-share * width, (1 - share) * width})
        for (const double v : {-rise * h, (1 - rise) * h})
            extents.addPoint(at + dir * u + up * v);
    return true;
}

} // namespace

bool CHdmDraw::DrawnOver(double x0, double x1, int end, double& low, double& high) const {
    bool any = false;
    auto reach = [&](AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
        if (const AcDbLine* line = AcDbLine::cast(entity)) {
            const AcGePoint3d s = line->startPoint(), e = line->endPoint();
            HdmSegmentOver(AcGeLineSeg2d(AcGePoint2d(s.x, s.y), AcGePoint2d(e.x, e.y)), x0, x1, low, high,
                           any);
        } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity);
                   polyline && polyline->isOnlyLines()) {
            const unsigned count = polyline->numVerts();
            const unsigned segments = polyline->isClosed() ? count : (count > 0 ? count - 1 : 0);
            for (unsigned i = 0; i < segments; ++i) {
                AcGeLineSeg2d segment;
                if (polyline->getLineSegAt(i, segment) == Acad::eOk)
                    HdmSegmentOver(segment, x0, x1, low, high, any);
            }
        } else {
            // Texts, sign blocks and curved outlines by what they cover.
            AcDbExtents extents;
            if (HdmSheetExtents(*entity, extents) && extents.maxPoint().x >= x0 && extents.minPoint().x <= x1) {
                low = any ? std::min(low, extents.minPoint().y) : extents.minPoint().y;
                high = any ? std::max(high, extents.maxPoint().y) : extents.maxPoint().y;
                any = true;
            }
        }
        entity->close();
    };
    if (!m_key.isNull()) reach(m_key);
    for (int i = 0; i < std::min(end, m_sectionMembers.length()); ++i)
        reach(m_sectionMembers[i]);
    return any;
}

bool CHdmDraw::MemberExtents(int begin, AcDbExtents& extents) const {
    bool any = false;
    for (int i = std::max(begin, 0); i < m_sectionMembers.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, m_sectionMembers[i], AcDb::kForRead) != Acad::eOk) continue;
        any = HdmSheetExtents(*entity, extents) || any;
        entity->close();
    }
    return any;
}

void CHdmDraw::LowerBelowSection(int begin, double anchorY) {
    AcDbExtents block;
    if (!MemberExtents(begin, block)) return;
    double low = 0, high = 0;
    if (!DrawnOver(block.minPoint().x, block.maxPoint().x, begin, low, high)) return;
    const double down = anchorY - (low - m_set.labelSpacing);
    if (down <= 0) return;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0, -down, 0));
    for (int i = begin; i < m_sectionMembers.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, m_sectionMembers[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->transformBy(move);
        entity->close();
    }
}

void CHdmDraw::ClearCentreLabel(AcDbObjectId label, double centreX, bool below) {
    const int at = m_sectionMembers.findFrom(label);
    if (at < 0) return;
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, label, AcDb::kForWrite) != Acad::eOk) return;
    AcDbExtents box;
    if (!HdmSheetExtents(*text, box)) {
        text->close();
        return;
    }
    const double gap = kHdmLabelGap * m_set.drawingScale / 1000.0;
    // The shift that takes the label, over x0..x1, above (or below) what
    // the section drew before it.
    auto shift = [&](double x0, double x1) {
        double low = 0, high = 0;
        if (!DrawnOver(x0, x1, at, low, high)) return 0.0;
        return below ? std::min(0.0, low - gap - box.maxPoint().y)
                     : std::max(0.0, high + gap - box.minPoint().y);
    };
    // A gap right of the centre line, or as far left of it where it moves
    // less.
    const double x0 = box.minPoint().x + gap, x1 = box.maxPoint().x + gap;
    const double right = shift(x0, x1);
    const double left = shift(2 * centreX - x1, 2 * centreX - x0);
    const bool toLeft = std::fabs(left) < std::fabs(right);
    const AcGePoint3d point = text->alignmentPoint();
    const AcGePoint3d moved(toLeft ? 2 * centreX - point.x - gap : point.x + gap,
                            point.y + (toLeft ? left : right), point.z);
    if (toLeft) text->setHorizontalMode(AcDb::kTextRight);
    text->setPosition(moved);
    text->setAlignmentPoint(moved);
    text->close();
}
