// Sections drawn in their section views: the profile, the gradient and
// elevation labels of design-surface sections, and the vertex and label
// grips of static sections.
#include "sitemodel/model/graph.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/varsland.h"

#include "dbframe/stream.h"
#include "dbframe/textunits.h"

#include "db/dbdim.h"
#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// A ratio of rise to run, not a percentage: 0.001 is a fall of 0.1%, and flatter segments get no
// gradient label.
double CCivilDbSection::m_MinGradient = 0.001;

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
// Label sizes in drawing units.
constexpr double kLabelTextHeight = 0.8;
constexpr double kLabelWidthFactor = 0.8;
constexpr double kLabelLift = 2.0;
// Unit of the gradient arrow: its shaft, head and barb are multiples of this length, so changing
// it scales the whole arrow and the distance from the arrow to its text.
constexpr double kArrowStep = 0.5;
// Two offsets closer than this make a vertical step: no gradient.
constexpr double kVerticalStep = 1e-9;

// A null id stands for no working database; DrawText tests for it and then leaves the text's style
// alone.
AcDbObjectId CurrentTextStyle() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? db->textstyle() : AcDbObjectId();
}

// Must measure with the same height, width factor and style that DrawText sets, or labels centred
// by this width would sit off their middle.
double TextWidth(const CString& text) {
    double width = 0.0;
    Tarvel::getTextWidth(text.GetString(), kLabelTextHeight, width, CurrentTextStyle(), kLabelWidthFactor);
    return width;
}

// The text lives on the stack and belongs to no database; it exists just long enough to be handed
// to the stream. The rotation is in radians.
void DrawText(Tarvel::CStreamAcad* stream, const AcGePoint3d& at, const CString& text, double rotation) {
    AcDbText label;
    label.setPosition(at);
    label.setHeight(kLabelTextHeight);
    label.setWidthFactor(kLabelWidthFactor);
    label.setRotation(rotation);
    label.setTextString(text.GetString());
    const AcDbObjectId style = CurrentTextStyle();
    if (!style.isNull()) label.setTextStyle(style);
    stream->Entity(&label);
}

// The labelled segments of a profile shown in a view: each segment's
// gradient (at least `minGradient`), its label's direction (the segment in
// the drawing turned a quarter left) and its label's position (lifted off
// the segment's middle, in the view's offset and elevation).
void LabelSegments(const AcGePoint3dArray& vertices, const CCivilDbGraphCrossSection& view, double minGradient,
                   std::vector<double>& gradients, std::vector<AcGeVector3d>& directions,
                   std::vector<AcGePoint3d>& positions) {
    // A skipped segment adds to none of the three lists, so entry k of each list describes the
    // same segment, though k is not the segment's own index.
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        const AcGePoint3d& a = vertices[i];
        const AcGePoint3d& b = vertices[i + 1];
        const double run = std::fabs(a.x - b.x);
        if (run < kVerticalStep) continue; // a vertical step has no gradient
        // Taken from offsets and elevations, not from drawn points, so it doesn't depend on how
        // the view places them. From (0, 100) to (10, 99.5) the run is 10 and the gradient 0.05,
        // labelled as 5.000%.
        const double g = std::fabs(a.y - b.y) / run;
        if (g < minGradient) continue;
        gradients.push_back(g);
        const AcGePoint3d P1 = view.ToDrawingPoint(a.x, a.y), P2 = view.ToDrawingPoint(b.x, b.y);
        AcGeVector3d n = (P2 - P1).normal();
        n.rotateBy(kHalfPi, AcGeVector3d::kZAxis);
        const AcGePoint3d L = P1 + (P2 - P1) * 0.5 + n * kLabelLift;
        // Storing the position as offset and elevation lets a label follow its view: it is turned
        // back into a drawing point each time it is drawn or offered as a grip.
        double o = 0.0, e = 0.0;
        view.FromDrawingPoint(L, o, e);
        positions.push_back(AcGePoint3d(o, e, 0.0));
        directions.push_back(n);
    }
}

void DrawPolyline(Tarvel::CStreamAcad* stream, std::initializer_list<AcGePoint3d> points, bool closed) {
    AcDbPolyline pline;
    unsigned i = 0;
    for (const AcGePoint3d& p : points)
        pline.addVertexAt(i++, AcGePoint2d(p.x, p.y));
    pline.setClosed(closed);
    stream->Entity(&pline);
}

} // namespace

// False when the section is in no database, when the database has no land settings, or when no
// design surface is set. The null test matters because a null design id would otherwise equal a
// null m_surface. The settings object comes back open and is closed here before the ids are
// compared.
bool CCivilDbSection::IsDesignSection() const {
    AcDbDatabase* db = database();
    if (db == nullptr) return false;
    CCivilDbVarsLand* vars = CCivilDbVarsLand::FindVars(db);
    if (vars == nullptr) return false;
    const AcDbObjectId design = vars->GetDesignSurfaceId();
    vars->close();
    return !design.isNull() && design == m_surface;
}

// Rebuilds what is derived from the vertices, label positions included; UpdateData leaves them as
// they are while the labels are frozen.
void CCivilDbSection::Changed() {
    UpdateExtents();
    UpdateData(false);
}

// Rebuilds the per-view label lists. With keep set, label positions already stored survive and the
// gradients, directions and counts are computed anew; if none were stored, the positions are
// computed too. Frozen labels, meaning ones the user has dragged, stop the rebuild before anything
// is cleared.
void CCivilDbSection::UpdateData(bool keep) {
    if (!IsDesignSection()) return;
    if (m_labelsFrozen) return;
    // Read before the lists are cleared, since it decides whether there are positions to keep.
    const bool stored = !m_labelPositions.empty();
    m_gradients.clear();
    m_labelDirections.clear();
    m_labelCounts.clear();
    if (!keep) m_labelPositions.clear();
    const bool appendPositions = !keep || !stored;
    if (appendPositions) m_labelPositions.clear();
    for (const AcDbObjectId& id : m_views) {
        std::vector<double> gradients;
        std::vector<AcGeVector3d> directions;
        std::vector<AcGePoint3d> positions;
        CCivilDbGraphCrossSection* view = nullptr;
        if (acdbOpenObject(view, id, AcDb::kForRead) == Acad::eOk) {
            LabelSegments(m_vertices, *view, m_MinGradient, gradients, directions, positions);
            view->close();
        }
        // Pushed even when the view could not be opened, with empty lists and a count of 0, so
        // that entry i of each list keeps matching m_views[i].
        m_gradients.push_back(gradients);
        m_labelDirections.push_back(directions);
        m_labelCounts.push_back(static_cast<Adesk::Int32>(gradients.size()));
        if (appendPositions) m_labelPositions.push_back(positions);
    }
}

// Appends to the caller's arrays without emptying them; a view index out of range adds nothing.
// The two lists are checked separately because positions can be present while gradients are not.
void CCivilDbSection::GetLabelData(int view, AcGeDoubleArray& gradients, AcGePoint3dArray& positions) const {
    assertReadEnabled();
    if (view >= 0 && view < static_cast<int>(m_gradients.size()))
        for (double g : m_gradients[view])
            gradients.append(g);
    if (view >= 0 && view < static_cast<int>(m_labelPositions.size()))
        for (const AcGePoint3d& p : m_labelPositions[view])
            positions.append(p);
}

Acad::ErrorStatus CCivilDbSection::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    if (stream == nullptr) return Acad::eNullObjectPointer;
    CCivilDbSectionStyle* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    // Copied out so that the style can be closed at once. The stream is given the address of this
    // copy, which therefore has to live until PopAll.
    const Tarvel::CDisplayComponent component = style->GetComponent();
    style->close();
    stream->PushComponent(&component, this);
    for (int i = 0; i < m_views.length(); ++i) {
        CCivilDbGraphCrossSection* view = nullptr;
        // A view that cannot be opened is passed over and the others are still drawn.
        if (acdbOpenObject(view, m_views[i], AcDb::kForRead) != Acad::eOk) continue;
        SectionViewDraw(stream, view, i);
        view->close();
    }
    stream->PopAll();
    return Acad::eOk;
}

// Draws into a view the caller already holds open, and leaves it open.
Acad::ErrorStatus CCivilDbSection::DrawInView(Tarvel::CStreamAcad* stream, const CCivilDbGraphCrossSection* view) const {
    assertReadEnabled();
    if (stream == nullptr || view == nullptr) return Acad::eNullObjectPointer;
    CCivilDbSectionStyle* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    const Tarvel::CDisplayComponent component = style->GetComponent();
    style->close();
    stream->PushComponent(&component, this);
    // A view that is not in m_views keeps index -1: the profile and elevation labels are still
    // drawn, but there are no stored gradient labels to draw for it.
    int index = -1;
    if (!m_views.find(view->objectId(), index)) index = -1;
    SectionViewDraw(stream, view, index);
    stream->PopAll();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSection::SectionViewDraw(Tarvel::CStreamAcad* stream, const CCivilDbGraphCrossSection* view,
                                                   int index) const {
    // Holds one drawing point per vertex in the same order; DimensionElevation relies on that
    // pairing to place each elevation at its vertex.
    AcGePoint3dArray points;
    for (const AcGePoint3d& v : m_vertices)
        points.append(view->ToDrawingPoint(v.x, v.y));
    stream->Polyline(points, false, 1, 0.0);
    DimensionGradient(stream, view, index);
    DimensionElevation(stream, points);
    return Acad::eOk;
}

// Draws an arrow and a percentage at each stored label position. The index picks the view's entry
// in the label lists, and a negative one draws nothing.
void CCivilDbSection::DimensionGradient(Tarvel::CStreamAcad* stream, const CCivilDbGraphCrossSection* view,
                                        int index) const {
    if (index < 0 || !m_gradientLabels || !IsDesignSection()) return;
    if (index >= static_cast<int>(m_labelPositions.size())) return;
    const std::vector<AcGePoint3d>& positions = m_labelPositions[index];
    // A section read from a drawing files only its label positions, and its
    // drawing's land settings may be read after it, too late for the label
    // data: the gradients and directions then come from the view at hand.
    std::vector<double> ownGradients;
    std::vector<AcGeVector3d> ownDirections;
    const bool computed = index < static_cast<int>(m_gradients.size()) &&
                          index < static_cast<int>(m_labelDirections.size());
    if (!computed) {
        std::vector<AcGePoint3d> unused;
        LabelSegments(m_vertices, *view, m_MinGradient, ownGradients, ownDirections, unused);
    }
    const std::vector<double>& gradients = computed ? m_gradients[index] : ownGradients;
    const std::vector<AcGeVector3d>& directions = computed ? m_labelDirections[index] : ownDirections;
    // Positions may come from an earlier state than the gradients and directions, so the lists can
    // differ in length; the loop stops at the shortest.
    for (size_t k = 0; k < gradients.size() && k < positions.size() && k < directions.size(); ++k) {
        const double g = gradients[k];
        // The minimum is a static shared by the sections and may have risen since the stored
        // gradients were computed.
        if (g < m_MinGradient) continue;
        // v points away from the segment on its left, and u, a quarter turn to the right of v,
        // runs along the segment from its first vertex to its second. Both are 0.5 long.
        const AcGeVector3d v = directions[k].normal() * kArrowStep;
        AcGeVector3d u = v;
        u.rotateBy(-kHalfPi, AcGeVector3d::kZAxis);
        u = u.normal() * kArrowStep;
        const AcGePoint3d L = view->ToDrawingPoint(positions[k].x, positions[k].y);
        // The arrow points downhill. A left normal leaning to positive x means that the segment
        // falls along u, so the head goes to the +u end; otherwise it goes to the -u end. In
        // multiples of u the shaft starts 5 behind the label point, the head begins 3 ahead and
        // the tip is 5 ahead, which makes the arrow 5 drawing units long.
        if (v.x > 0.0)
            DrawPolyline(stream, {L - u * 5.0, L + u * 3.0, L + u * 5.0, L + u * 3.0 + v, L + u * 3.0}, false);
        else
            DrawPolyline(stream, {L + u * 5.0, L - u * 3.0, L - u * 5.0, L - u * 3.0 + v, L - u * 3.0}, false);
        CString text;
        text.Format(L"%.3f%%", g * 100.0);
        const double w = TextWidth(text);
        AcGePoint3d T = L + v;
        const double toX = u.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
        double angle = 0.0;
        // For a segment running to the right the text takes the segment's own angle. Climbing at
        // 30 degrees, toX is 330 and the result 30; falling at 30 degrees, toX is 30 and the
        // result 330, the same as -30. Because u is half a unit long, u * w is half the text's
        // width, and moving back by it centres the text on the arrow.
        if (u.dotProduct(AcGeVector3d::kXAxis) > 0.0) {
            angle = std::fabs(toX - kTwoPi);
            T = T - u * w;
        } else {
            angle = -std::fabs(toX - kTwoPi / 2.0);
        }
        DrawText(stream, T, text, angle);
    }
}

// Marks a vertex with a small triangle and its elevation when the elevation differs from the last
// one labelled, so a level run is labelled once. The comparison starts from 0: elevations 0, 0,
// 2.5, 2.5, 1 give labels at the third and fifth vertices.
void CCivilDbSection::DimensionElevation(Tarvel::CStreamAcad* stream, const AcGePoint3dArray& points) const {
    if (!m_elevationLabels || !IsDesignSection()) return;
    double last = 0.0;
    const double tol = AcGeContext::gTol.equalPoint();
    for (int i = 0; i < m_vertices.length() && i < points.length(); ++i) {
        const double e = m_vertices[i].y;
        if (std::fabs(e - last) <= tol) continue;
        last = e;
        const AcGePoint3d& P = points[i];
        // An equilateral triangle with sides of 1 unit, standing on its tip at the vertex.
        DrawPolyline(stream, {P, P + AcGeVector3d(0.5, std::sqrt(0.75), 0), P + AcGeVector3d(-0.5, std::sqrt(0.75), 0)},
                     true);
        CString text;
        text.Format(L"%.3f", e);
        DrawText(stream, P + AcGeVector3d(-TextWidth(text) / 2.0, 1.0, 0.0), text, 0.0);
    }
}

// The order here defines the grip numbers: view by view, first the vertices, then the gradient
// labels if they are shown. MoveViewGrip, the grip data and GripDimensions split an index by the
// same scheme, so a change of order has to be made in all of them.
Acad::ErrorStatus CCivilDbSection::GetViewGripPoints(AcGePoint3dArray& points) const {
    assertReadEnabled();
    for (int i = 0; i < m_views.length(); ++i) {
        CCivilDbGraphCrossSection* view = nullptr;
        if (acdbOpenObject(view, m_views[i], AcDb::kForRead) != Acad::eOk) continue;
        for (const AcGePoint3d& v : m_vertices)
            points.append(view->ToDrawingPoint(v.x, v.y));
        if (m_gradientLabels && i < static_cast<int>(m_labelPositions.size()))
            for (const AcGePoint3d& p : m_labelPositions[i])
                points.append(view->ToDrawingPoint(p.x, p.y));
        view->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSection::getGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    if (m_dynamic != 0) return static_cast<Acad::ErrorStatus>(2);
    return GetViewGripPoints(points);
}

// Moves one vertex or one label by a drawing offset. dimensionData is null or points to the vector
// of dimension data belonging to the grip, which is then moved along with it.
Acad::ErrorStatus CCivilDbSection::MoveViewGrip(int index, const AcGeVector3d& offset, void* dimensionData) {
    if (index < 0 || m_views.isEmpty()) return Acad::eInvalidIndex;
    const int labels = m_gradientLabels && !m_labelCounts.empty() ? m_labelCounts.front() : 0;
    // Grips per view. With 4 vertices and 3 labels a block is 7, so index 12 is item 5 of view 1,
    // its second label, and index 8 is vertex 1 of the same view.
    const int block = m_vertices.length() + labels;
    if (block <= 0) return Acad::eInvalidIndex;
    const int viewIndex = index / block, item = index % block;
    if (viewIndex >= m_views.length()) return Acad::eInvalidIndex;
    CCivilDbGraphCrossSection* view = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(view, m_views[viewIndex], AcDb::kForRead); es != Acad::eOk) return es;
    // Closes the view on every return from here on.
    std::unique_ptr<CCivilDbGraphCrossSection, void (*)(CCivilDbGraphCrossSection*)> closer(
        view, [](CCivilDbGraphCrossSection* o) { o->close(); });
    assertWriteEnabled();
    if (item >= m_vertices.length()) {
        const int k = item - m_vertices.length();
        // The block size comes from the first view's label count, so the label is checked against
        // the lists of the view actually hit.
        if (viewIndex >= static_cast<int>(m_labelPositions.size()) ||
            k >= static_cast<int>(m_labelPositions[viewIndex].size()))
            return Acad::eInvalidIndex;
        AcGePoint3d& label = m_labelPositions[viewIndex][k];
        double o = 0.0, e = 0.0;
        view->FromDrawingPoint(view->ToDrawingPoint(label.x, label.y) + offset, o, e);
        label = AcGePoint3d(o, e, 0.0);
        // Keeps the dragged label where it was put: UpdateData returns early while this is set.
        m_labelsFrozen = true;
        return Acad::eOk;
    }
    const AcGePoint3d& vertex = m_vertices[item];
    double o = 0.0, e = 0.0;
    view->FromDrawingPoint(view->ToDrawingPoint(vertex.x, vertex.y) + offset, o, e);
    auto* dimensions = static_cast<std::vector<AcDbDimData*>*>(dimensionData);
    // A vertex dragged to an offset that is not allowed stays where it is. Its dimensions are
    // hidden until a later move is valid, and the result is still eOk.
    if (!IsValidVertexOffset(item, o)) {
        if (dimensions != nullptr)
            for (AcDbDimData* d : *dimensions)
                d->setBitFlags(d->bitFlags() | AcDbDimData::kDimInvisible);
        return Acad::eOk;
    }
    if (dimensions != nullptr)
        for (AcDbDimData* d : *dimensions) {
            PlaceDimension(d, view->GetOrigin(), view->ToDrawingPoint(o, e), AcGePoint3d(o, e, 0.0));
            d->setBitFlags(d->bitFlags() & ~static_cast<unsigned>(AcDbDimData::kDimInvisible));
        }
    // Moving a vertex gives up dragged label places. The flag has to be cleared before SetVertex,
    // or a label update that follows would be turned away.
    if (m_gradientLabels) m_labelsFrozen = false;
    // Closed before the vertex changes, so that this method holds no view open during SetVertex.
    // The view is not used after this.
    closer.reset();
    SetVertex(item, o, e);
    return Acad::eOk;
}

// Moves the grip of the first index and ignores the rest. A zero offset returns before the section
// is touched.
Acad::ErrorStatus CCivilDbSection::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (indices.isEmpty() || offset.isZeroLength()) return Acad::eOk;
    if (MoveViewGrip(indices[0], offset, nullptr) == Acad::eOk) Update();
    return Acad::eOk;
}

// --- grips with dynamic dimensions ----------------------------------------------------------------

namespace {

// A dimension line stands this far from what it measures (drawing units).
constexpr double kDimensionGap = 5.0;
// A typed offset must stay this far from its neighbours'.
constexpr double kNeighbourGap = 1e-3;

} // namespace

// Kind 0 measures the offset from the view's origin to the grip, its line
// above the higher of the two at their middle; kind 1 the elevation from the
// grip down (or up) to the origin's level, its line beside the grip on the
// side of its offset, halfway.
void CCivilDbSection::PlaceDimension(AcDbDimData* data, const AcGePoint3d& origin, const AcGePoint3d& at,
                                     const AcGePoint3d& vertex) {
    auto* dimension = AcDbRotatedDimension::cast(data != nullptr ? data->dimension() : nullptr);
    if (dimension == nullptr || data->appData() == nullptr) return;
    // The code is vertex * 10 + kind, as GripDimensions stores it: 31 is the elevation of vertex
    // 3.
    const int kind = *static_cast<const int*>(data->appData()) % 10;
    CString text;
    if (kind == 0) {
        dimension->setRotation(0.0);
        dimension->setXLine1Point(origin);
        dimension->setXLine2Point(at);
        // With the origin at (0, 0) and the grip at (20, 8), the line passes through (10, 13).
        dimension->setDimLinePoint(
            AcGePoint3d((origin.x + at.x) / 2.0, std::max(origin.y, at.y) + kDimensionGap, at.z));
        text.Format(L"%.3f", vertex.x);
    } else {
        const double side = vertex.x > 0.0 ? kDimensionGap : -kDimensionGap;
        dimension->setRotation(kHalfPi);
        dimension->setXLine1Point(at);
        dimension->setXLine2Point(AcGePoint3d(at.x, origin.y, at.z));
        dimension->setDimLinePoint(AcGePoint3d(at.x + side, (at.y + origin.y) / 2.0, at.z));
        text.Format(L"%.3f", vertex.y);
    }
    // The text shows the vertex's own offset or elevation in place of the distance measured
    // between the drawn points.
    dimension->setDimensionText(text.GetString());
}

Acad::ErrorStatus CCivilDbSection::getGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                 const AcGeVector3d&, const int) const {
    assertReadEnabled();
    if (m_dynamic != 0) return static_cast<Acad::ErrorStatus>(2);
    AcGePoint3dArray points;
    GetViewGripPoints(points);
    const int labels = m_gradientLabels && !m_labelCounts.empty() ? m_labelCounts.front() : 0;
    const int block = m_vertices.length() + labels;
    for (int i = 0; i < points.length(); ++i) {
        // The grip keeps a raw pointer to its record. Each record is allocated on its own, so the
        // pointer stays valid as the vector grows, until gripStatus clears the records.
        m_gripRecords.push_back(std::make_unique<GripRecord>(GripRecord{i, 1.0, {}, {}}));
        auto* grip = new AcDbGripData(points[i], m_gripRecords.back().get());
        // Dimensions belong to vertex grips; a label grip falls in the last part of its block and
        // gets none.
        if (block > 0 && i % block < m_vertices.length()) {
            grip->setHoverDimensionFunc(&CCivilDbSection::GripDimensions);
            grip->setHotGripDimensionFunc(&CCivilDbSection::GripDimensions);
        }
        grips.append(grip);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSection::moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int) {
    if (gripAppData.isEmpty()) return Acad::eInvalidInput;
    auto* record = static_cast<GripRecord*>(gripAppData[0]);
    // A grip without a record gets index -1, which MoveViewGrip rejects without changing anything.
    const int index = record != nullptr ? record->index : -1;
    if (MoveViewGrip(index, offset, record != nullptr ? &record->dimensions : nullptr) == Acad::eOk) Update();
    return Acad::eOk;
}

void CCivilDbSection::gripStatus(const AcDb::GripStat status) {
    if (status == AcDb::kGripsToBeDeleted) {
        m_gripRecords.clear();
    } else if (status == AcDb::kDimDataToBeDeleted) {
        // The host frees the dimension data; the dimensions are ours.
        for (auto& record : m_gripRecords) {
            for (AcDbDimData* d : record->dimensions) {
                // The pointer is cleared right after the delete so that the data, which the host
                // still has to free, does not refer to a dead dimension.
                delete d->dimension();
                d->setDimension(nullptr);
            }
            // The dimension data points into these values, so they are kept until the data is
            // being discarded. The records themselves stay, and their grips can be given new
            // dimensions.
            record->values.clear();
            record->dimensions.clear();
        }
    }
}

// Called for a grip under the cursor or being dragged. Creates two dimensions for a vertex grip,
// one for its offset and one for its elevation, and adds nothing for a label grip or when the
// section or view cannot be opened.
void CCivilDbSection::GripDimensions(AcDbGripData* grip, const AcDbObjectId& sectionId, double,
                                     AcDbDimDataPtrArray& dimensions) {
    if (grip == nullptr) return;
    auto* record = static_cast<GripRecord*>(grip->appData());
    CCivilDbSection* section = nullptr;
    if (record == nullptr || acdbOpenObject(section, sectionId, AcDb::kForRead) != Acad::eOk) return;
    std::unique_ptr<CCivilDbSection, void (*)(CCivilDbSection*)> closer(section,
                                                                       [](CCivilDbSection* o) { o->close(); });
    const int labels = section->m_gradientLabels && !section->m_labelCounts.empty() ? section->m_labelCounts.front() : 0;
    const int block = section->m_vertices.length() + labels;
    if (block <= 0) return;
    const int viewIndex = record->index / block, k = record->index % block;
    if (k >= section->m_vertices.length() || viewIndex >= section->m_views.length()) return;
    CCivilDbGraphCrossSection* view = nullptr;
    if (acdbOpenObject(view, section->m_views[viewIndex], AcDb::kForRead) != Acad::eOk) return;
    // Origin and grip point are taken as values, so the view can be closed before the dimensions
    // are built.
    const AcGePoint3d origin = view->GetOrigin();
    const AcGePoint3d& vertex = section->m_vertices[k];
    const AcGePoint3d at = view->ToDrawingPoint(vertex.x, vertex.y);
    view->close();
    for (int kind = 0; kind < 2; ++kind) {
        auto* dimension = new AcDbRotatedDimension;
        dimension->setDatabaseDefaults(section->database());
        // Vertex 3 gets the codes 30 and 31. Each code has its own allocation because the
        // dimension data keeps its address while the vector goes on growing.
        record->values.push_back(std::make_unique<int>(k * 10 + kind));
        auto* data = new AcDbDimData(dimension, &CCivilDbSection::DimensionValueChanged,
                                     AcDbDimData::kDimEditable | AcDbDimData::kDimFocal |
                                         AcDbDimData::kDimHideIfValueIsZero,
                                     record->values.back().get());
        data->setOwnerId(sectionId);
        PlaceDimension(data, origin, at, vertex);
        // The same pointer goes to the record and to the host: through the record MoveViewGrip can
        // move or hide the dimension, and gripStatus can delete it.
        record->dimensions.push_back(data);
        dimensions.append(data);
    }
}

// Applies a value typed into a dimension. A refused value changes nothing and returns the zero
// vector; an accepted one returns the offset it was given.
AcGeVector3d CCivilDbSection::DimensionValueChanged(AcDbDimData* dimension, AcDbEntity* entity, double value,
                                                    const AcGeVector3d& offset) {
    auto* section = CCivilDbSection::cast(entity);
    if (dimension == nullptr || section == nullptr || dimension->appData() == nullptr) return AcGeVector3d::kIdentity;
    const int code = *static_cast<const int*>(dimension->appData());
    const int k = code / 10, kind = code % 10;
    if (k < 0 || k >= section->m_vertices.length()) return AcGeVector3d::kIdentity;
    // Taken by value, so the coordinate that is not being edited is passed on unchanged while
    // SetVertex alters the array.
    const AcGePoint3d vertex = section->m_vertices[k];
    if (kind == 0) {
        // Keeps the offsets in ascending order. Between neighbours at 2 and 5, values from about
        // 2.001 to 4.999 are accepted; an end vertex is checked on one side only. The negated
        // comparisons also refuse a value that is not a number. Elevations have no such limit.
        if (k > 0 && !(value >= section->m_vertices[k - 1].x + kNeighbourGap)) return AcGeVector3d::kIdentity;
        if (k + 1 < section->m_vertices.length() && !(value <= section->m_vertices[k + 1].x - kNeighbourGap))
            return AcGeVector3d::kIdentity;
        section->SetVertex(k, value, vertex.y);
    } else {
        section->SetVertex(k, vertex.x, value);
    }
    return offset;
}

// Gives the index in m_views of the first view that contains the point, or -1. The offset and
// elevation are meaningful only when a view was found.
int CCivilDbSection::FindSectionView(const AcGePoint3d& point, double& offset, double& elevation) const {
    assertReadEnabled();
    for (int i = 0; i < m_views.length(); ++i) {
        CCivilDbGraphCrossSection* view = nullptr;
        if (acdbOpenObject(view, m_views[i], AcDb::kForRead) != Acad::eOk) continue;
        const bool inside = view->HitTest(point, offset, elevation);
        view->close();
        if (inside) return i;
    }
    return -1;
}

// Replaces the vertices by a polyline drawn in the view, cut to the width of its grid. Everything
// that can fail is checked first, so a false result leaves the section as it was.
bool CCivilDbSection::SetFromPolyline(const AcDbPolyline* polyline, const CCivilDbGraphCrossSection* view) {
    if (polyline == nullptr || view == nullptr) return false;
    std::vector<AcGePoint2d> points;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        double bulge = 0.0;
        polyline->getBulgeAt(i, bulge);
        // Arcs are refused. The last vertex of an open polyline starts no segment, so a bulge
        // there is ignored.
        if (bulge != 0.0 && (i + 1 < polyline->numVerts() || polyline->isClosed())) return false;
        AcGePoint2d p;
        polyline->getPointAt(i, p);
        points.push_back(p);
    }
    if (points.size() < 2) return false;
    // A function of x: the offsets run one way only.
    if (points.back().x < points.front().x) std::reverse(points.begin(), points.end());
    // Strict, so vertical steps and repeated points are refused. It also keeps the divisor in the
    // interpolation below above zero.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (!(points[i + 1].x > points[i].x)) return false;
    const double left = view->GetGridCorner().x, right = left + view->GetGridWidth();
    // The point at x on the line from a to b: from (0, 10) to (10, 20), x = 4 gives y = 14.
    auto at = [&](const AcGePoint2d& a, const AcGePoint2d& b, double x) {
        return AcGePoint2d(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    };
    std::vector<AcGePoint2d> used;
    for (size_t i = 0; i < points.size(); ++i) {
        const AcGePoint2d& p = points[i];
        if (i > 0) {
            const AcGePoint2d& q = points[i - 1];
            // Adds a point where the line crosses a grid edge. With edges at 0 and 100, vertices
            // at x = -20, 50 and 120 become 0, 50 and 100. The comparisons are strict because a
            // vertex exactly on an edge is taken by the range test below and would otherwise be
            // added twice.
            if (q.x < left && p.x > left) used.push_back(at(q, p, left));
            if (q.x < right && p.x > right) {
                used.push_back(at(q, p, right));
                break;
            }
        }
        if (p.x >= left && p.x <= right) used.push_back(p);
    }
    if (used.size() < 2) return false;
    assertWriteEnabled();
    // Turns the section static; getGripPoints offers grips only while this is 0.
    m_dynamic = 0;
    m_vertices.setLogicalLength(0);
    for (const AcGePoint2d& p : used) {
        double o = 0.0, e = 0.0;
        view->FromDrawingPoint(AcGePoint3d(p.x, p.y, 0.0), o, e);
        InsertVertex(o, e);
    }
    // Follows the last insertion, so that the extents and labels are worked out from the complete
    // profile.
    Changed();
    return true;
}
