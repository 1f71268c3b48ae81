// Control point labels along the junction boundary and the commands that
// draw, refresh and re-elevate them.
#include "junctionwork/boundary/ctrlptlabels.h"

#include "junctionwork/boundary/designlines.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/numbertext.h"

#include "commonkit/debugtrace.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "editorkit/promptfuncs.h"

#include "base/format.h"
#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/circarc2d.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace junctionwork {
namespace {

// Two control points this near along the boundary get no label.
constexpr double kLeastLabelLength = 0.001;
// The boundary between the points is straight when its length and the
// chord agree within this.
constexpr double kStraightBoundary = 0.01;
// The lower point: the first is lower when it lies this much below.
constexpr double kLowerBy = 0.001;
// Divisor that turns the drawing scale into a size factor: a scale of 500 gives 0.5, a scale of
// 1000 gives 1.
constexpr double kScaleUnit = 1000.0;
// Used as it stands, without the scale factor, when the junction's attribute cannot be read.
constexpr double kDefaultTextHeight = 0.8;

// Takes the handle from the id alone, so the object need not be open.
CString Handle(AcDbObjectId id) {
    wchar_t text[32] = {0};
    id.handle().getIntoAsciiBuffer(text, 32);
    return text;
}

// The label's two handles of the entity, false when it has not both.
bool LabelHandles(const AcDbEntity* entity, CString& first, CString& second) {
    // xData hands over a chain that the caller must release. It is null for an entity without data
    // of this application; the loop then does not run and the result is false.
    resbuf* data = entity->xData(kControlLabelApp);
    int n = 0;
    for (resbuf* rb = data; rb != nullptr; rb = rb->rbnext) {
        // Group 1005 holds a handle. The leading 1001 group with the application name is passed
        // over.
        if (rb->restype != 1005) continue;
        (n == 0 ? first : second) = rb->resval.rstring;
        // The handles come back in the order in which LabelWriter::Add stored them: first point,
        // then second point.
        if (++n == 2) break;
    }
    acutRelRb(data);
    return n == 2;
}

// Writes the parts of one label. Each part carries the same layer and the same pair of control
// point handles, and this pair is what ties the loose lines, arc and texts together: EraseLabel
// and UpdateControlPointLabels find a label by nothing else.
class LabelWriter {
public:
    LabelWriter(const CString& h1, const CString& h2) : m_h1(h1), m_h2(h2) {}
    // Takes over the entity: the drawing owns it after a successful append, otherwise it is
    // deleted here. Callers must not touch the pointer afterwards. The label layer has to exist
    // before this runs, because setLayer looks it up by name.
    void Add(AcDbEntity* entity) {
        entity->setLayer(kControlLabelLayer);
        // An application name must be registered in a drawing before extended data under it is
        // accepted. An entity just created belongs to no database yet, so the current drawing is
        // used for it.
        Tarvel::CAppXdata registration(kControlLabelApp, entity->database() != nullptr ? entity->database()
                                                                                       : acdbCurDwg());
        // The 1001 group must come first, since the groups after it belong to the application it
        // names.
        resbuf* data = acutBuildList(1001, kControlLabelApp, 1005, m_h1.GetString(), 1005, m_h2.GetString(), 0);
        entity->setXData(data);
        acutRelRb(data);
        AcDbObjectId id;
        if (Tarvel::addToModelSpaceAndClose(entity, id) != Acad::eOk) delete entity;
    }
    // Both ends are flattened to zero elevation, so the label stays a plan drawing whatever the
    // heights of the points are.
    void Line(const AcGePoint3d& a, const AcGePoint3d& b) { Add(new AcDbLine(ge::withZ(a, 0), ge::withZ(b, 0))); }
    void Text(const CString& text, const AcGePoint3d& at, double height, DL::Justify justify, double rotation) {
        if (AcDbText* t = DL::CreateText(text, ge::withZ(at, 0), height, justify, rotation, kControlLabelLayer)) Add(t);
    }

private:
    CString m_h1, m_h2;
};

// Removes the parts of the label between two control points, in whichever order the handles are
// given. Picking the same pair the other way round therefore replaces the label instead of adding
// a second one on top of it.
void EraseLabel(const CString& h1, const CString& h2) {
    resbuf* filter = acutBuildList(8, kControlLabelLayer, 0);
    ArxDbgSelSet set;
    // The search goes by layer alone and so returns the parts of all labels; the handle pair then
    // singles out the wanted one.
    const bool found = set.filterOnlySelect(filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    if (!found) return;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    for (AcDbObjectId id : ids) {
        AcDbEntity* entity = nullptr;
        // Erasing needs the entity open for write. One that cannot be opened so is skipped and
        // stays.
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        CString a, b;
        if (LabelHandles(entity, a, b) && ((a.CompareNoCase(h1) == 0 && b.CompareNoCase(h2) == 0) ||
                                           (a.CompareNoCase(h2) == 0 && b.CompareNoCase(h1) == 0)))
            entity->erase();
        // An erased entity still has to be closed, so this runs on both paths.
        entity->close();
    }
}

// Size factor for the gaps and offsets of a label; 1 when the drawing has no usable scale. The
// divisor is a double, so a scale of 500 gives 0.5 and is not cut to 0.
double DrawingFactor() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) return 1.0;
    return scale / kScaleUnit;
}

CString Number(double value) {
    return DL::FormatString(value, DL::DrawingDecimals(), true);
}

void MakeLabelLayer() {
    KV::CreateLayer(kControlLabelLayer, L"CONTINUOUS", 7, false);
}

} // namespace

// Draws one label: two extension lines, a dimension line or arc, the grade and length texts, and a
// single barb at the lower end. The heights come from the control points found at p1 and p2, not
// from the arguments, so callers may pass flattened points. placing is read only when placed is
// true. False means that nothing was drawn.
bool CCrosswayEntitySet::LabelControlPointPair(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                               const AcGePoint3d& placing, bool placed) {
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
    // Works on a copy, so the boundary is already closed again while other entities are opened,
    // erased and added below.
    std::unique_ptr<AcDbCurve> curve(AcDbCurve::cast(boundary->clone()));
    boundary->close();
    if (curve == nullptr) return false;
    CCrosswayAttribute attribute;
    const double textHeight = ReadAttribute(attribute) ? attribute.m_dTextHeight : kDefaultTextHeight;
    const double s = DrawingFactor();
    // f is the gap next to the boundary and around the texts, g the overhang of the extension
    // lines, and h the default offset. At scale 500, f is 0.25 and g and h are 2: the extension
    // lines run from 0.25 to 4.25 off the boundary and the dimension line lies at 2.25.
    const double f = 0.5 * s, g = 4 * s;
    double h = 4 * s;
    // The picked place sets only how far out the dimension line lies. The side is settled later by
    // the inside test, so a pick on the inner side gives the same label as one equally far
    // outside.
    if (placed) {
        AcGePoint3d on;
        curve->getClosestPointTo(ge::withZ(placing, 0), on);
        h = ge::withZ(on, 0).distanceTo(ge::withZ(placing, 0));
    }
    AcGePoint3d on1, on2;
    // getDistAtPoint accepts only points on the curve, so the control points are projected first.
    curve->getClosestPointTo(ge::withZ(p1, 0), on1);
    curve->getClosestPointTo(ge::withZ(p2, 0), on2);
    double d1 = 0, d2 = 0, endParam = 0, length = 0;
    curve->getDistAtPoint(on1, d1);
    curve->getDistAtPoint(on2, d2);
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, length);
    double u = std::fabs(d1 - d2);
    double middle = (d1 + d2) / 2;
    // On the closed boundary the direct stretch may be the longer way round. With length 100 and
    // distances 20 and 90, u is 70 and becomes 30; the middle is 90 + 15 = 105, which fmod brings
    // back to 5.
    if (u > length / 2) {
        u = length - u;
        // The shorter way round passes the boundary's start.
        middle = std::fmod(std::max(d1, d2) + u / 2, length);
    }
    // Also drops a point paired with itself, and keeps u away from zero for the grade division
    // below.
    if (u <= kLeastLabelLength) return false;
    AcGePoint3d m;
    curve->getPointAtDist(middle, m);
    m = ge::withZ(m, 0);
    const AcGePoint3d a = ge::withZ(p1, 0), b = ge::withZ(p2, 0);
    // With a chord of 10 on an arc of radius 50, u is about 10.017. The difference of 0.017 is
    // over the limit, so the label is drawn curved.
    const bool straight = std::fabs(a.distanceTo(b) - u) < kStraightBoundary;

    double e1 = 0, e2 = 0;
    AcDbObjectId id1, id2;
    // The lookup is by plan position and yields both the elevation and the id, whose handle later
    // marks the label.
    if (!FindControlPointAt(a, e1, id1)) {
        DebugPrintf(L"\n找不到控制点1");
        return false;
    }
    if (!FindControlPointAt(b, e2, id2)) {
        DebugPrintf(L"\n找不到控制点2");
        return false;
    }
    const CString h1 = Handle(id1), h2 = Handle(id2);
    if (h1.IsEmpty() || h2.IsEmpty()) {
        DebugPrintf(L"\n句柄为空:%s %s", h1.GetString(), h2.GetString());
        return false;
    }
    // The old label goes only after every check has passed, so a pair that fails above keeps the
    // label it had.
    EraseLabel(h1, h2);
    // Must come before the first Add, which puts its entity on this layer.
    MakeLabelLayer();
    LabelWriter out(h1, h2);
    // The grade is taken along the boundary, not along the chord, and has no sign; the barb shows
    // the direction. Heights 10.00 and 10.40 over a length of 20 give 2 percent.
    const CString gradeText = L"i=" + Number(std::fabs(e1 - e2) * 100 / u) + L"%";
    const CString lengthText = Number(u);
    // The lower end of the dimension: at the second point when it is lower.
    const bool secondLower = e1 - e2 > kLowerBy;
    if (straight) {
        // n is the direction from the first to the second point turned a quarter left. Everything
        // below is placed by offsets along n.
        const AcGeVector3d c = ge::planUnit(b - a);
        AcGeVector3d n(-c.y, c.x, 0);
        // Probes a point just off the middle. When it lies inside the boundary the normal is
        // reversed, so the label stands outside the junction whichever way the pair was ordered.
        if (CurvePub::IsInsideCurve(curve.get(), m + n * f) == 1) n = -n;
        out.Line(a + n * f, a + n * (f + h + g));
        out.Line(b + n * f, b + n * (f + h + g));
        const AcGePoint3d da = a + n * (f + h), db = b + n * (f + h);
        out.Line(db, da);
        // Turns the text so that its upward direction is n, with its foot towards the boundary. An
        // n pointing straight up the drawing gives rotation 0.
        const double rotation = std::atan2(n.y, n.x) - std::numbers::pi / 2;
        // The dimension line lies at f + h. The grade text stands with its foot one gap f beyond
        // it, and the length text hangs with its top one gap f before it.
        out.Text(gradeText, m + n * (2 * f + h), textHeight, DL::kBottomCenter, rotation);
        out.Text(lengthText, m + n * h, textHeight, DL::kTopCenter, rotation);
        // The barb sits at the lower end and so points downhill. When the heights differ by no
        // more than kLowerBy it sits at the first point.
        const AcGePoint3d tip = secondLower ? db : da;
        const AcGeVector3d towardOther = ge::planUnit(secondLower ? a - b : b - a);
        // A single slanting stroke: it starts 2f along the dimension line and f/2 outwards, and
        // ends at the tip.
        out.Line(tip + towardOther * (2 * f) + n * (f / 2), tip);
    } else {
        // Takes the boundary between the points as one circular arc through both ends and the
        // middle found along the curve.
        AcGeCircArc2d through(AcGePoint2d(a.x, a.y), AcGePoint2d(m.x, m.y), AcGePoint2d(b.x, b.y));
        const AcGePoint3d centre(through.center().x, through.center().y, 0);
        double side = 1;
        // Here n starts out pointing to the arc's centre. The inside test is made once at the
        // middle, and its sign is then applied to both end normals, so all three offsets go to the
        // same side.
        AcGeVector3d n = ge::planUnit(centre - m);
        if (CurvePub::IsInsideCurve(curve.get(), m + n * f) == 1) side = -1;
        n = n * side;
        // Each end has its own radial direction, so the extension lines stand square to the arc
        // and the dimension arc runs concentric with the boundary.
        const AcGeVector3d r1 = ge::planUnit(centre - a) * side, r2 = ge::planUnit(centre - b) * side;
        out.Line(a + r1 * f, a + r1 * (f + h + g));
        out.Line(b + r2 * f, b + r2 * (f + h + g));
        const AcGePoint3d da = a + r1 * (f + h), dm = m + n * (f + h), db = b + r2 * (f + h);
        AcGeCircArc2d dim(AcGePoint2d(da.x, da.y), AcGePoint2d(dm.x, dm.y), AcGePoint2d(db.x, db.y));
        const AcGePoint2d dc = dim.center();
        // AcDbArc runs anticlockwise from start to end. A clockwise arc left with its angles as
        // they are would be drawn as the remainder of the circle.
        double start = std::atan2(da.y - dc.y, da.x - dc.x), end = std::atan2(db.y - dc.y, db.x - dc.x);
        if (dim.isClockWise()) std::swap(start, end); // stored anticlockwise
        out.Add(new AcDbArc(AcGePoint3d(dc.x, dc.y, 0), dim.radius(), start, end));
        const double rotation = std::atan2(n.y, n.x) - std::numbers::pi / 2;
        out.Text(gradeText, m + n * (2 * f + h), textHeight, DL::kBottomCenter, rotation);
        out.Text(lengthText, m + n * h, textHeight, DL::kTopCenter, rotation);
        const AcGePoint3d tip = secondLower ? db : da;
        const AcGeVector3d towardOther = ge::planUnit(secondLower ? a - b : b - a);
        out.Line(tip + towardOther * (2 * f), tip);
    }
    return true;
}

// Enter labels each pair of neighbouring control points around the boundary; S lets the user pick
// pairs and places until a prompt is left. Cancel returns false.
bool CCrosswayEntitySet::LabelControlPoints() {
    acedInitGet(0, L"S");
    wchar_t keyword[16] = {0};
    const int rc = acedGetKword(L"选择标注 S / <边界控制点自动标注>", keyword, sizeof(keyword) / sizeof(keyword[0]));
    if (rc == RTCAN || (rc != RTNORM && rc != RTNONE)) return false;
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
    std::unique_ptr<AcDbCurve> curve(AcDbCurve::cast(boundary->clone()));
    boundary->close();
    if (curve == nullptr) return false;
    // Measures in plan only, so the height of a control point does not count against it.
    auto onBoundary = [&](const AcGePoint3d& p) {
        AcGePoint3d on;
        curve->getClosestPointTo(ge::withZ(p, 0), on);
        return ge::withZ(on, 0).distanceTo(ge::withZ(p, 0)) < kOnCurveDistance;
    };
    if (rc == RTNONE) {
        AcGePoint3dArray points;
        for (AcDbObjectId id : m_controlPoints) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d p;
            const bool read = GetControlPoint(entity, p);
            entity->close();
            // Points lying on one another in plan are taken once; a repeated one would only form a
            // pair without length.
            if (read && onBoundary(p) && FindPointIndex(points, ge::withZ(p, 0)) < 0) points.append(ge::withZ(p, 0));
        }
        if (points.isEmpty()) {
            acutPrintf(L"\n图面上没有控制点!");
            return false;
        }
        // Puts the points in order along the boundary, because neighbours there, and not in the
        // set, are to be labelled.
        std::vector<std::pair<double, AcGePoint3d>> along;
        for (const AcGePoint3d& p : points) {
            AcGePoint3d on;
            double d = 0;
            curve->getClosestPointTo(p, on);
            curve->getDistAtPoint(on, d);
            along.emplace_back(d, p);
        }
        std::stable_sort(along.begin(), along.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // The index wraps, so the last point is paired with the first: three points give 0-1, 1-2
        // and 2-0. With two points the second call replaces the label of the first, since
        // EraseLabel accepts either order. A single point meets itself and is dropped by the
        // length check.
        for (size_t i = 0; i < along.size(); ++i)
            LabelControlPointPair(along[i].second, along[(i + 1) % along.size()].second, AcGePoint3d::kOrigin, false);
        return true;
    }
    for (;;) {
        AcGePoint3d picked[2];
        AcDbObjectId ids[2];
        const wchar_t* prompts[2] = {L"\n请选择第一个控制点:", L"\n请选择第二个控制点:"};
        for (int k = 0; k < 2; ++k) {
            for (;;) {
                resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
                AcGePoint3d pick;
                const Tarvel::CAcUiPrBase::Status status = Tarvel::selectEntity(prompts[k], filter, ids[k], pick);
                acutRelRb(filter);
                // Leaving either pick ends the command normally. At the second one the first point
                // is still highlighted and has to be reset here.
                if (status != Tarvel::CAcUiPrBase::kNormal) {
                    if (k == 1) KV::Unhighlight(ids[0], AcDbFullSubentPath(), 0);
                    return true;
                }
                AcDbEntity* entity = nullptr;
                bool read = false;
                if (acdbOpenObject(entity, ids[k], AcDb::kForRead) == Acad::eOk) {
                    read = GetControlPoint(entity, picked[k]);
                    entity->close();
                }
                // An invalid choice repeats only the current pick; a first point already accepted
                // is kept.
                if (!read) {
                    acutPrintf(L"\n选择的标高控制点无效,请重新选择!");
                    continue;
                }
                if (!onBoundary(picked[k])) {
                    acutPrintf(L"\n请选择边界线上的标高控制点!");
                    continue;
                }
                KV::Highlight(ids[k], AcDbFullSubentPath(), 0);
                break;
            }
        }
        ads_point at;
        const int placedRc = acedGetPoint(nullptr, L"\n请选择标注位置:", at);
        // Both highlights are removed before the result is looked at, so leaving the place prompt
        // clears them too.
        KV::Unhighlight(ids[0], AcDbFullSubentPath(), 0);
        KV::Unhighlight(ids[1], AcDbFullSubentPath(), 0);
        if (placedRc != RTNORM) return true;
        LabelControlPointPair(ge::withZ(picked[0], 0), ge::withZ(picked[1], 0), AcGePoint3d(at[0], at[1], 0), true);
    }
}

// Redraws labels from the present positions and heights of their control points: the one whose
// text is picked, or all of them on Enter. Either text of a label will do, as both carry the
// handle pair.
bool CCrosswayEntitySet::UpdateControlPointLabels() {
    resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 8, kControlLabelLayer, 0);
    AcDbObjectId picked;
    AcGePoint3d at;
    const Tarvel::CAcUiPrBase::Status status =
        Tarvel::selectEntity(L"\n请选择要更新的控制点标注或<全部更新>:", filter, picked, at);
    AcDbObjectIdArray texts;
    if (status == Tarvel::CAcUiPrBase::kNormal) {
        texts.append(picked);
    } else if (status == Tarvel::CAcUiPrBase::kNone) {
        // The filter built for the pick serves again for selecting all texts, which is why it is
        // released only after this branch.
        ArxDbgSelSet set;
        if (set.filterOnlySelect(filter) == ArxDbgSelSet::kSelected) set.asArray(texts);
    } else {
        acutRelRb(filter);
        return false;
    }
    acutRelRb(filter);
    AcDbCurve* boundary = nullptr;
    if (acdbOpenObject(boundary, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
    std::unique_ptr<AcDbCurve> curve(AcDbCurve::cast(boundary->clone()));
    boundary->close();
    if (curve == nullptr) return false;
    // A label has two texts with the same handles. Redrawing for the first erases both, so opening
    // the second fails and it is passed over. The new texts are not in this list, which was filled
    // beforehand.
    for (AcDbObjectId id : texts) {
        AcDbEntity* text = nullptr;
        if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) continue; // already redrawn
        CString h1, h2;
        const bool handles = LabelHandles(text, h1, h2);
        AcDbDatabase* db = text->database();
        // Has to be closed before the redraw, which opens the same text for write to erase it.
        text->close();
        if (!handles || db == nullptr) continue;
        AcGePoint3d points[2];
        bool ok = true;
        for (int k = 0; k < 2 && ok; ++k) {
            AcDbObjectId point;
            // The handle is looked up in the text's own database. A control point that was erased
            // since fails here or at the open, and its label stays as it is.
            ok = db->getAcDbObjectId(point, false, AcDbHandle(k == 0 ? h1.GetString() : h2.GetString())) ==
                 Acad::eOk;
            AcDbEntity* entity = nullptr;
            ok = ok && acdbOpenObject(entity, point, AcDb::kForRead) == Acad::eOk;
            if (!ok) break;
            ok = GetControlPoint(entity, points[k]);
            entity->close();
            if (!ok) break;
            AcGePoint3d on;
            curve->getClosestPointTo(ge::withZ(points[k], 0), on);
            // Leaves alone the labels whose points do not lie on this junction's boundary, as the
            // texts come from the whole drawing.
            ok = ge::withZ(on, 0).distanceTo(ge::withZ(points[k], 0)) < kOnCurveDistance;
        }
        // placed is false, so the dimension line goes to the default offset, also for a label
        // first placed by hand.
        if (ok) LabelControlPointPair(ge::withZ(points[0], 0), ge::withZ(points[1], 0), AcGePoint3d::kOrigin, false);
    }
    return true;
}

namespace {

// The chosen junction's entity set with its boundary in view while the
// label step runs.
template <class Step> void RunOnJunction(Step step) {
    acedRetVoid();
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return;
    MakeLabelLayer();
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, boundaryId, AcDb::kForRead) != Acad::eOk) return;
    AcDbExtents extents;
    // The extents are read while the polyline is open; the view is set up from them after it is
    // closed.
    const bool sized = pline->getGeomExtents(extents) == Acad::eOk;
    pline->close();
    // Declared outside the condition so that the view object lives until the step has ended.
    std::unique_ptr<CadView::CCadView> view;
    if (sized) view = std::make_unique<CadView::CCadView>(extents, 1, 1);
    CCrosswayEntitySet set(boundaryId);
    // The step runs only on a set that loaded completely; otherwise the command ends without it.
    if (set.Load(boundaryId, AcGePoint3dArray()) == Acad::eOk) step(set);
}

} // namespace

int DimControlPointsFn() {
    RunOnJunction([](CCrosswayEntitySet& set) { set.LabelControlPoints(); });
    return RTNORM;
}

int RefreshControlPointDimsFn() {
    RunOnJunction([](CCrosswayEntitySet& set) { set.UpdateControlPointLabels(); });
    return RTNORM;
}

// Asks for control points and new heights until the selection is left by Enter or cancel. A failed
// height input changes nothing and goes back to the selection.
int ModifyControlPointElevationFn() {
    acedRetVoid();
    ControlPointPrecision();
    for (;;) {
        resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
        AcDbObjectId id;
        AcGePoint3d pick;
        const Tarvel::CAcUiPrBase::Status status =
            Tarvel::selectEntity(L"\n选择要修改标高的控制点<回车退出>:", filter, id, pick);
        acutRelRb(filter);
        if (status != Tarvel::CAcUiPrBase::kNormal) return RTNORM;
        AcDbEntity* entity = nullptr;
        // Opening for write before asking shows at once whether the point can be changed, so no
        // height is typed in vain.
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcGePoint3d point;
        if (!GetControlPoint(entity, point)) {
            entity->close();
            acutPrintf(L"\n选择的标高控制点无效,请重新选择!");
            continue;
        }
        // Closed while the user answers the prompt, then opened again for the change.
        entity->close();
        if (!InputPointElevation(point)) continue;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        // InputPointElevation alters only z, so the block is written back with the plan position
        // just read.
        SetControlPoint(entity, point);
        entity->close();
    }
}

} // namespace junctionwork
