// The line labels and the stake notes of a segment.
#include "gradeworks/profilelines/linelabels.h"

#include "gradeworks/profilelines/gradenotes.h"

#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "drafting/layerinfo.h"

#include "db/dbents.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <memory>

namespace gradeworks {
namespace {

// Paper units (times k) of the line labels' first leg and text gap, and of
// the stake notes' leader.
constexpr double kLineLabelLeg = 10;
// Distance between the text and the leader's second leg, measured square to that leg.
constexpr double kLineLabelGap = 0.5;
// Added to the text's width, so the second leg runs a little past the last character.
constexpr double kLineLabelTail = 1;
constexpr double kNoteRise = 15;
constexpr double kNoteGap = 0.5;
// Lifts the stake text's start off the design line, since that text runs upward from the noted
// point.
constexpr double kNoteStakeRise = 2.5;
// The vertical the label point is taken on is this long.
constexpr double kLabelProbe = 100;

// Where the line crosses the vertical through the middle of its ends; the
// drawing's origin when it cannot be had.
AcGePoint3d LabelPoint(AcDbObjectId id) {
    // Stays at the origin on each failing path below, so callers get a usable point and no error.
    AcGePoint3d point;
    AcDbCurve* curve = nullptr;
    if (id.isNull() || acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk || curve == nullptr) return point;
    AcGePoint3d start;
    AcGePoint3d end;
    if (curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk) {
        const double xm = (start.x + end.x) / 2;
        // For ends at x 0 and 300 the probe stands at x 150. It is only a local object for the
        // intersection and is never added to the drawing.
        AcDbLine probe(AcGePoint3d(xm, 0, 0), AcGePoint3d(xm, kLabelProbe, 0));
        AcGePoint3dArray crossings;
        // Only the probe is extended, so its length merely gives the direction, and a hit lies on
        // the curve itself. With several crossings the first one reported is taken.
        if (curve->intersectWith(&probe, AcDb::kExtendArg, crossings) == Acad::eOk && crossings.length() > 0)
            point = crossings[0];
    }
    curve->close();
    return point;
}

// Draws a leader of two legs, the first along `lean` (radians) and the second along the text's own
// angle (degrees), with the text over the second. Leader and text get the same tag and become one
// group, so they can be handled together.
void DrawLineLabel(CZdmDraw& job, const AcGePoint3d& at, double lean, const CString& text, double height,
                   const CString& style, double angleDeg, short tag) {
    const double k = job.m_dScale;
    double width = 0;
    // An unmeasured text still gets its label; the second leg is then only the tail long.
    if (!DL::GetTextWidth(text.GetString(), height, width, nullptr, style.GetString())) width = 0;
    const double angle = angleDeg * ge::kPi / 180;
    const AcGePoint3d knee = ge::polar(at, lean, kLineLabelLeg * k);
    // The width was measured at the unscaled height, so it is in paper units and is multiplied by
    // k once, here. Width 12 with k = 2 gives (12 + 1) * 2 = 26.
    const AcGePoint3d end = ge::polar(knee, angle, (width + kLineLabelTail) * k);
    auto* leader = new AcDbPolyline();
    leader->addVertexAt(0, AcGePoint2d(at.x, at.y));
    leader->addVertexAt(1, AcGePoint2d(knee.x, knee.y));
    leader->addVertexAt(2, AcGePoint2d(end.x, end.y));
    leader->setLayer(kProfileRemarkLayer);
    AcArray<AcDbEntity*> entities;
    entities.append(leader);
    AcDbObjectIdArray ids;
    DL::AddToModelSpace(entities, ids);
    const AcDbObjectId label =
        DL::Text(text.GetString(), ge::polar(knee, angle + ge::kPi / 2, kLineLabelGap * k), height * k,
                 DL::kBottomLeft, angle, kProfileRemarkLayer, CadStyle::GetTextStyleID(style.GetString()));
    // When the text could not be made, the leader is still tagged and grouped alone.
    if (!label.isNull()) ids.append(label);
    AcDbObjectIdArray group;
    for (int i = 0; i < ids.length(); ++i)
        if (!ids[i].isNull()) group.append(ids[i]);
    job.TagEntities(group, tag);
    AcDbObjectId groupId;
    DL::CreateGroup(group, nullptr, groupId);
}

} // namespace

// Labels the two lines so that their leaders lean apart: the higher label point gets the upward
// leader, the lower one the downward. At equal heights the design line's leader goes down and the
// ground line's up.
void DrawLineLabels(CZdmDraw& job, AcDbObjectId groundLine, AcDbObjectId designLine) {
    const AcGePoint3d ground = LabelPoint(groundLine);
    const AcGePoint3d design = LabelPoint(designLine);
    const double up = ge::kPi / 4;
    const bool designAbove = ground.y < design.y;
    const DimFontStyle& style = job.m_LabelStyle;
    if (!job.m_strDesignPath.IsEmpty())
        DrawLineLabel(job, design, designAbove ? up : -up, style.m_strDesignLine, style.m_dTextHightD,
                      style.m_strFontStyleD, style.m_dAngleD, kTagDesignLine);
    if (!job.m_strGroundPath.IsEmpty())
        DrawLineLabel(job, ground, designAbove ? -up : up, style.m_strNatureLine, style.m_dTextHightN,
                      style.m_strFontStyleN, style.m_dAngleN, kTagGroundLine);
}

// Returns 1 once the segment has been gone through, even if no note fell in it, and 0 when there
// is no stake range or no design file path.
int DrawStakeNotes(CZdmDraw& job, const std::vector<ZDM::ZHInfo>& notes, const AcGePoint3d& origin,
                   const std::vector<double>& stakes, double rulerBase) {
    // Done before the early return, so the current layer changes even when nothing is drawn. The
    // two texts below are made without naming a layer.
    layerInfo(kProfileRemarkLayer).SetCurLayer();
    if (stakes.size() < 2 || job.m_strDesignPath.IsEmpty()) return 0;
    const double eps = DL::GetDoublePrec(-1);
    const double s0 = stakes.front();
    const double sn = stakes.back();
    const double k = job.m_dScale;
    for (const ZDM::ZHInfo& note : notes) {
        const double s = note.m_stake;
        // Both ends are inclusive: a note on a stake shared by two segments is drawn in each of
        // them.
        if (s < s0 - eps || s > sn + eps) continue;
        double elevation = 0;
        // A stake without a design elevation does not drop the note; it is placed from elevation 0
        // plus the delta.
        if (!job.m_DesignFile.ZdmCalSjElev(s, elevation, false)) elevation = 0;
        elevation += job.m_DesignFile.ZdmCalDeltaY(s);
        const AcGePoint3d p =
            origin + AcGeVector3d((s - s0) * job.m_dHFactor, (elevation - rulerBase) * job.m_dVFactor, 0);
        // The leader rises 15k from the design point, then runs 15k to the right. The stake is
        // written upright beside the rise and the remark flat above the run.
        const AcGePoint3d q = p + AcGeVector3d(0, kNoteRise * k, 0);
        const AcGePoint3d r = q + AcGeVector3d(kNoteRise * k, 0, 0);
        AcDbObjectId leader;
        if (job.AddWidthPolyline({p, q, r}, 0, leader)) job.TagEntity(leader, kTagDesignLine);
        job.TagEntity(DL::Text(job.StakeLabel(s).GetString(), p + AcGeVector3d(-kNoteGap * k, kNoteStakeRise * k, 0),
                               job.m_dTextHeight, DL::kBottomLeft, ge::kPi / 2),
                      kTagDesignLine);
        job.TagEntity(DL::Text(note.m_remark.GetString(), q + AcGeVector3d(kNoteGap * k, kNoteGap * k, 0),
                               job.m_dTextHeight, DL::kBottomLeft, 0),
                      kTagDesignLine);
    }
    return 1;
}

} // namespace gradeworks
