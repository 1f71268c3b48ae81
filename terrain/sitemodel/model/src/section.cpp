// Sections and their style.
#include "sitemodel/model/section.h"

#include "sitemodel/base/filing.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/surface.h"

#include "dbframe/messages.h"
#include "dbframe/objrefs.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/services.h"

#include "db/dbfiler.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

namespace {

// Slack of InsertVertex at the line's ends.
constexpr double kLineSlack = 1e-9;
// Slack of a vertex offset's check, and the least gap between vertices.
constexpr double kVertexGap = 0.001;
// A vertex this near an offset gives its elevation.
constexpr double kAtVertex = 1e-6;
// Two offsets nearer than this span no segment.
constexpr double kSameOffset = 0.00001;
// The vertices ReplaceRange keeps just outside its range.
constexpr double kOutside = 1e-6;

// Compares without regard to case, so "ERASE" equals "erase". Both strings must be non-null, as
// they are read up to their terminator.
bool CommandIs(const wchar_t* a, const wchar_t* b) {
    std::wstring x, y;
    for (const wchar_t* c = a; *c != 0; ++c)
        x += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*c)));
    for (const wchar_t* c = b; *c != 0; ++c)
        y += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*c)));
    return x == y;
}

} // namespace

namespace sitemodel {

// Points carry the offset in x and the elevation in y. Between (0, 10) and (4, 12), offset 1 gives
// 10 + 2 * 1 / 4 = 10.5. The offset is not limited to the span: beyond it the line is extended.
double InterpolateElevation(const AcGePoint3d& first, const AcGePoint3d& second, double offset) {
    // A vertical step has no slope to follow, and dividing by its near-zero width would blow up,
    // so the first point's elevation stands for it.
    if (std::fabs(second.x - first.x) < kSameOffset) return first.y;
    return first.y + (second.y - first.y) * (offset - first.x) / (second.x - first.x);
}

// Uses the library's global point tolerance, so the result follows any change made to gTol.
bool SameReal(double a, double b) {
    return std::fabs(a - b) <= AcGeContext::gTol.equalPoint();
}

AcGePoint3d MidPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a + (b - a) * 0.5;
}

// Looks only at the first and last point, so the points must be sorted by offset. Both ends count
// as inside, and fewer than two points cover nothing.
bool OffsetWithin(const AcGePoint3dArray& points, double offset) {
    return points.length() >= 2 && offset >= points.first().x && offset <= points.last().x;
}

} // namespace sitemodel

CCivilDbSection::CCivilDbSection(const AcDbObjectId& surface, const AcDbObjectId& sampleLine)
    : m_surface(surface), m_sampleLine(sampleLine) {}

AcDbObjectId CCivilDbSection::GetSurfaceId() const {
    assertReadEnabled();
    return m_surface;
}
AcDbObjectId CCivilDbSection::GetSampleLineId() const {
    assertReadEnabled();
    return m_sampleLine;
}
const AcDbObjectIdArray& CCivilDbSection::GetSectionViewIds() const {
    assertReadEnabled();
    return m_views;
}
// Each vertex holds the offset from the alignment in x, the elevation in y and 0 in z. Lookups and
// areas rely on the offsets rising from first to last.
const AcGePoint3dArray& CCivilDbSection::GetVertices() const {
    assertReadEnabled();
    return m_vertices;
}
bool CCivilDbSection::IsDynamic() const {
    assertReadEnabled();
    return m_dynamic != 0;
}
// Sets the flag only. The profile stays as it is until Update runs, which samples the surface
// again when the flag is on.
Acad::ErrorStatus CCivilDbSection::SetDynamic(bool dynamic) {
    assertWriteEnabled();
    m_dynamic = dynamic ? 1 : 0;
    return Acad::eOk;
}
// A stored value worked out by UpdateExtents, as are the maximum and the two offsets that follow;
// it is not computed on each call.
double CCivilDbSection::GetMinElevation() const {
    assertReadEnabled();
    return m_minElevation;
}
double CCivilDbSection::GetMaxElevation() const {
    assertReadEnabled();
    return m_maxElevation;
}
// The offset of the first vertex, which can differ from GetLineStartOffset, the left end of the
// sample line: a surface may cover only part of the line.
double CCivilDbSection::GetStartOffset() const {
    assertReadEnabled();
    return m_startOffset;
}
double CCivilDbSection::GetEndOffset() const {
    assertReadEnabled();
    return m_endOffset;
}
double CCivilDbSection::GetLineStartOffset() const {
    assertReadEnabled();
    return m_lineStart;
}
double CCivilDbSection::GetLineEndOffset() const {
    assertReadEnabled();
    return m_lineEnd;
}
bool CCivilDbSection::GetIsDimenstionGradient() const {
    assertReadEnabled();
    return m_gradientLabels;
}
Acad::ErrorStatus CCivilDbSection::SetIsDimenstionGradient(bool draw) {
    assertWriteEnabled();
    m_gradientLabels = draw;
    return Acad::eOk;
}
bool CCivilDbSection::GetIsDimenstionElevation() const {
    assertReadEnabled();
    return m_elevationLabels;
}
Acad::ErrorStatus CCivilDbSection::SetIsDimenstionElevation(bool draw) {
    assertWriteEnabled();
    m_elevationLabels = draw;
    return Acad::eOk;
}

void CCivilDbSection::UpdateExtents() {
    // With no vertices there is nothing to measure, so the previous extents stay. GetMinElevation
    // and its companions then still return the old values.
    if (m_vertices.isEmpty()) return;
    m_minElevation = m_vertices[0].y;
    m_maxElevation = m_vertices[0].y;
    for (const AcGePoint3d& v : m_vertices) {
        m_minElevation = std::min(m_minElevation, v.y);
        m_maxElevation = std::max(m_maxElevation, v.y);
    }
    // The offsets come from the end vertices without a search, which holds only while the vertices
    // are sorted. Elevations have no order, hence the loop above.
    m_startOffset = m_vertices.first().x;
    m_endOffset = m_vertices.last().x;
}

void CCivilDbSection::RecordReferences() {
    AcDbDatabase* db = database();
    // A section outside a database has no relation graph to tell.
    if (db == nullptr) return;
    Tarvel::CObjReferenceMap references(Tarvel::CObjReferenceMap::kRelations);
    CollectReferences(references);
    if (Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(db)) graph->AddReferences(this, references);
}

// The views are part of what CollectReferences reports, so the graph is refreshed after each
// change of the list. A view already listed changes nothing and does not need write access.
Acad::ErrorStatus CCivilDbSection::AddSectionView(const AcDbObjectId& id) {
    if (m_views.contains(id)) return Acad::eOk;
    if (m_views.length() >= kMaxViews) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_views.append(id);
    RecordReferences();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSection::RemoveSectionView(const AcDbObjectId& id) {
    const int at = m_views.findFrom(id);
    if (at < 0) return Acad::eOk;
    assertWriteEnabled();
    m_views.removeAt(at);
    RecordReferences();
    return Acad::eOk;
}

// --- static editing ---------------------------------------------------------------

Acad::ErrorStatus CCivilDbSection::SetFlat(double elevation) {
    assertWriteEnabled();
    // Without this the next Update would sample the surface and overwrite the flat profile.
    m_dynamic = 0;
    m_vertices.setLogicalLength(0);
    // The profile spans the whole sample line: with 20 to the left and 15 to the right, the
    // vertices lie at offsets -20 and 15.
    m_vertices.append(AcGePoint3d(m_lineStart, elevation, 0.0));
    m_vertices.append(AcGePoint3d(m_lineEnd, elevation, 0.0));
    Changed();
    return Acad::eOk;
}

// Returns the index of the new vertex, or -1 when the offset lies beyond the line's ends by more
// than kLineSlack or the profile is full.
int CCivilDbSection::InsertVertex(double offset, double elevation) {
    if (offset < m_lineStart - kLineSlack || offset > m_lineEnd + kLineSlack) return -1;
    if (m_vertices.length() >= kMaxVertices) return -1;
    assertWriteEnabled();
    int at = m_vertices.length();
    // Stops at the first vertex with a larger offset, which keeps the order. An equal offset goes
    // after the existing one: inserting 0 into -5, 0, 5 gives index 2.
    for (int i = 0; i < m_vertices.length(); ++i)
        if (m_vertices[i].x > offset) {
            at = i;
            break;
        }
    m_vertices.insertAt(at, AcGePoint3d(offset, elevation, 0.0));
    Changed();
    return at;
}

bool CCivilDbSection::DeleteVertex(int index) {
    if (index < 0 || index >= m_vertices.length()) return false;
    assertWriteEnabled();
    m_vertices.removeAt(index);
    Changed();
    return true;
}

bool CCivilDbSection::ClearVertices() {
    assertWriteEnabled();
    m_vertices.setLogicalLength(0);
    return true;
}

// Plain distance in offset and elevation together, not along the offset alone. On a tie the lower
// index wins, and an empty profile gives -1.
int CCivilDbSection::NearestVertex(double offset, double elevation) const {
    int best = -1;
    double nearest = 0.0;
    for (int i = 0; i < m_vertices.length(); ++i) {
        const double d = std::hypot(m_vertices[i].x - offset, m_vertices[i].y - elevation);
        if (best < 0 || d < nearest) {
            best = i;
            nearest = d;
        }
    }
    return best;
}

// The first and last vertex are never deleted, which keeps the profile's reach. The index of the
// nearest vertex is returned either way, so it does not tell whether one was removed.
int CCivilDbSection::DeleteVertexNear(double offset, double elevation) {
    const int index = NearestVertex(offset, elevation);
    if (index > 0 && index < m_vertices.length() - 1) DeleteVertex(index);
    return index;
}

// Checks the index but not the offset. A caller that moves a vertex sideways must ask
// IsValidVertexOffset first, or the order of the vertices can break.
bool CCivilDbSection::SetVertex(int index, double offset, double elevation) {
    if (index < 0 || index >= m_vertices.length()) return false;
    assertWriteEnabled();
    m_vertices[index] = AcGePoint3d(offset, elevation, 0.0);
    Changed();
    return true;
}

// An inner vertex must keep kVertexGap from its neighbours: between vertices at 2 and 6 it may lie
// from 2.001 to 5.999. The end vertices may pass the line's ends by the same 0.001.
bool CCivilDbSection::IsValidVertexOffset(int index, double offset) const {
    const int count = m_vertices.length();
    if (index < 0 || index >= count) return false;
    if (index == 0 && offset < m_lineStart - kVertexGap) return false;
    if (index == count - 1 && offset > m_lineEnd + kVertexGap) return false;
    if (index > 0 && offset < m_vertices[index - 1].x + kVertexGap) return false;
    if (index < count - 1 && offset > m_vertices[index + 1].x - kVertexGap) return false;
    return true;
}

// Both limits are included, and a negative difference lowers. Only elevations change, so the order
// of the vertices is kept.
void CCivilDbSection::RaiseVertices(double difference, double from, double to) {
    assertWriteEnabled();
    for (AcGePoint3d& v : m_vertices)
        if (v.x >= from && v.x <= to) v.y += difference;
    Changed();
}

void CCivilDbSection::RaiseAll(double difference) {
    assertWriteEnabled();
    for (AcGePoint3d& v : m_vertices)
        v.y += difference;
    Changed();
}

// Returns false, with elevation untouched, for an offset outside the profile or a profile of fewer
// than two vertices.
bool CCivilDbSection::ElevationAtOffset(double offset, double& elevation) const {
    if (!sitemodel::OffsetWithin(m_vertices, offset)) return false;
    for (int i = 0; i < m_vertices.length(); ++i) {
        // Tested before the segment, so an offset on a vertex gives its exact elevation. Where two
        // vertices share an offset, the one with the lower index answers.
        if (std::fabs(m_vertices[i].x - offset) < kAtVertex) {
            elevation = m_vertices[i].y;
            return true;
        }
        if (i > 0 && m_vertices[i - 1].x <= offset && offset <= m_vertices[i].x) {
            elevation = sitemodel::InterpolateElevation(m_vertices[i - 1], m_vertices[i], offset);
            return true;
        }
    }
    return false;
}

// Puts the profile of other in place of this one between from and to. With this one flat at 10
// from -20 to 20 and other flat at 12 from -5 to 5, the result is 10 up to -5.000001, 12 from -5
// to 5, and 10 again from 5.000001. The two must be different sections, as other is read after
// vertices are removed here.
void CCivilDbSection::ReplaceRange(const CCivilDbSection& other, double from, double to, bool replaceAll) {
    assertWriteEnabled();
    from = std::clamp(from, m_lineStart, m_lineEnd);
    to = std::clamp(to, m_lineStart, m_lineEnd);
    double z = 0.0;
    // Fixes the old elevation just outside the range before anything is removed, so the kept part
    // does not slope towards the new one. At the line's own end InsertVertex refuses the point,
    // being 1e-6 out with a slack of 1e-9, and none is needed there.
    if (ElevationAtOffset(from, z)) InsertVertex(from - kOutside, z);
    if (ElevationAtOffset(to, z)) InsertVertex(to + kOutside, z);
    if (replaceAll) {
        m_vertices.setLogicalLength(0);
    } else {
        const double tol = AcGeContext::gTol.equalPoint();
        // Runs backwards because removeAt shifts the later vertices down; going forwards would
        // skip the one after each removal.
        for (int i = m_vertices.length() - 1; i >= 0; --i)
            if (m_vertices[i].x >= from - tol && m_vertices[i].x <= to + tol) m_vertices.removeAt(i);
    }
    for (const AcGePoint3d& v : other.m_vertices)
        if (v.x > from && v.x < to) InsertVertex(v.x, v.y);
    if (other.ElevationAtOffset(from, z)) InsertVertex(from, z);
    if (other.ElevationAtOffset(to, z)) InsertVertex(to, z);
    Changed();
}

void CCivilDbSection::ReplaceFrom(const CCivilDbSection& other, bool replaceAll) {
    // The range is the extent of the other profile, taken from its stored offsets, so those must
    // be up to date.
    ReplaceRange(other, other.m_startOffset, other.m_endOffset, replaceAll);
}

// Adds up the area where other lies over this section in above, and where it lies under it in
// below. Only the offsets that both profiles cover count.
void CCivilDbSection::CutFillAreas(const CCivilDbSection& other, double& above, double& below) const {
    above = 0.0;
    below = 0.0;
    for (int s = 0; s + 1 < other.m_vertices.length(); ++s) {
        const AcGePoint3d& p1 = other.m_vertices[s];
        const AcGePoint3d& p2 = other.m_vertices[s + 1];
        const double lo = std::max(p1.x, m_vertices.isEmpty() ? p1.x : m_vertices.first().x);
        // An empty profile makes hi equal to p1.x and so equal to lo. Every segment is then
        // skipped and both areas stay zero.
        const double hi = std::min(p2.x, m_vertices.isEmpty() ? p1.x : m_vertices.last().x);
        if (!(hi > lo)) continue;
        std::vector<double> breaks{lo};
        // Splitting at this section's own vertices makes both profiles straight within each slice,
        // so the height difference is linear there and the simple area formulas are exact.
        for (const AcGePoint3d& v : m_vertices)
            if (v.x > lo && v.x < hi) breaks.push_back(v.x);
        breaks.push_back(hi);
        auto difference = [&](double x, double& d) {
            double mine = 0.0;
            if (!ElevationAtOffset(x, mine)) return false;
            // Positive where other is the higher one.
            d = sitemodel::InterpolateElevation(p1, p2, x) - mine;
            return true;
        };
        for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
            const double u = breaks[k], w = breaks[k + 1];
            double du = 0.0, dw = 0.0;
            if (!difference(u, du) || !difference(w, dw)) continue;
            auto add = [&](double area, double sign) {
                if (sign > 0.0) above += area;
                if (sign < 0.0) below += area;
            };
            if (du * dw > 0.0) {
                // The same sign at both ends gives a trapezoid: width 4 with differences 1 and 3
                // gives 4 * (1 + 3) / 2 = 8.
                add(std::fabs(w - u) * (std::fabs(du) + std::fabs(dw)) / 2.0, du);
            } else if (du == 0.0 || dw == 0.0) {
                // The profiles touch at one end, leaving a triangle whose sign comes from the
                // other end. If they touch at both, d is 0 and nothing is added.
                const double d = du == 0.0 ? dw : du;
                add(std::fabs(w - u) * std::fabs(d) / 2.0, d);
            } else {
                // The profiles cross inside the slice. With width 3 and differences 2 and -1 the
                // crossing lies 2 from u, so above gains 2 * 2 / 2 = 2 and below gains 1 * 1 / 2 =
                // 0.5.
                const double x = u + (w - u) * std::fabs(du) / (std::fabs(du) + std::fabs(dw));
                add(std::fabs(x - u) * std::fabs(du) / 2.0, du);
                add(std::fabs(w - x) * std::fabs(dw) / 2.0, dw);
            }
        }
    }
}

// --- the entity protocol --------------------------------------------------------

Acad::ErrorStatus CCivilDbSection::subErase(bool erasing) {
    const Acad::ErrorStatus es = CCivilDbEntity::subErase(erasing);
    Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
    // While an erase or explode command is active, erasing a section reports eNotApplicable.
    // Restoring it, or erasing it from other commands, gives the base class's status.
    if (erasing && editor->IsCommandActive()) {
        CString names;
        if (editor->GetCommandNames(names) == Acad::eOk &&
            (CommandIs(names, L"erase") || CommandIs(names, L"explode")))
            return Acad::eNotApplicable;
    }
    return es;
}

// Reads the line's reach anew and, for a dynamic section, the profile as well. The int returned is
// an Acad::ErrorStatus value. The line is closed on every path after it has been opened.
int CCivilDbSection::Update() {
    CCivilDbSampleLine* line = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(line, m_sampleLine, AcDb::kForRead); es != Acad::eOk) return es;
    assertWriteEnabled();
    // Offsets to the left are negative, so a left length of 20 starts the section at -20.
    m_lineStart = -line->GetLeftLength();
    m_lineEnd = line->GetRightLength();
    // A dynamic section that has lost its surface turns static and keeps its last profile, since
    // there is nothing left to sample.
    if (m_dynamic != 0 && (m_surface.isNull() || m_surface.isErased())) {
        m_dynamic = 0;
        line->close();
        return Acad::eOk;
    }
    if (m_dynamic != 0) {
        AcGePoint3dArray path, profile;
        line->GetVertices(path);
        CCivilDbSurfaceTin* surface = nullptr;
        if (Acad::ErrorStatus es = acdbOpenObject(surface, m_surface, AcDb::kForRead); es != Acad::eOk) {
            line->close();
            return es;
        }
        // The line's path is draped on the surface, giving points in the drawing. The loop below
        // turns them into offset and elevation pairs and drops those for which the line gives no
        // offset.
        surface->DrapePoints(path, profile);
        surface->close();
        AcGePoint3dArray vertices;
        for (const AcGePoint3d& p : profile) {
            double offset = 0.0;
            if (line->GetOffsetAtPoint(p, offset)) vertices.append(AcGePoint3d(offset, p.z, 0.0));
        }
        // Vertices beyond the limit are cut from the end of the profile. The list is built in a
        // local array, so a surface that fails to open leaves the old profile in place.
        if (vertices.length() > kMaxVertices) vertices.setLogicalLength(kMaxVertices);
        m_vertices = vertices;
    }
    line->close();
    Changed();
    return Acad::eOk;
}

void CCivilDbSection::list() const {
    CCivilDbEntity::list();
    const AcDbDatabase* db = database();
    // Without a database there are no drawing units to ask for, so fixed values stand in.
    const int units = db != nullptr ? db->lunits() : 2, precision = db != nullptr ? db->luprec() : 3;
    acutPrintf(L"\n");
    acutPrintf(L"\n          顶点数: %d", m_vertices.length());
    acutPrintf(L"\n");
    acutPrintf(L"\n     顶点   偏移        高程");
    acutPrintf(L"\n");
    for (int i = 0; i < m_vertices.length(); ++i) {
        CString offset, elevation;
        Tarvel::getEditorServices()->DistanceToString(m_vertices[i].x, offset, units, precision);
        Tarvel::getEditorServices()->DistanceToString(m_vertices[i].y, elevation, units, precision);
        acutPrintf(L"\n      %3d   %9s   %9s", i + 1, offset.GetString(), elevation.GetString());
    }
    acutPrintf(L"\n");
}

// Built on each call from the line's number and the surface's name, so it follows both. If the
// line cannot be opened the name is empty.
CString CCivilDbSection::GetName() const {
    CString name;
    CCivilDbSampleLine* line = nullptr;
    if (acdbOpenObject(line, m_sampleLine, AcDb::kForRead) != Acad::eOk) return name;
    const int number = line->GetNumber();
    line->close();
    CString surfaceName;
    CCivilDbSurfaceTin* surface = nullptr;
    if (acdbOpenObject(surface, m_surface, AcDb::kForRead) == Acad::eOk) {
        surfaceName = surface->GetName();
        surface->close();
    } else {
        // Without a surface to name, the section's own handle keeps the names apart.
        surfaceName = Tarvel::objIdToHandleStr(objectId());
    }
    name.Format(L"断面%d - %s", number, surfaceName.GetString());
    return name;
}

void CCivilDbSection::OnRelationNotify(AcDbObject* changed, int type, int, bool& handled) {
    // The profile already sampled stays, but the section stops following a surface.
    if (type == 2 && CCivilDbSurfaceTin::cast(changed) != nullptr) {
        assertWriteEnabled();
        m_dynamic = 0;
        return;
    }
    if (type == 2 && CCivilDbGraphCrossSection::cast(changed) != nullptr) {
        RemoveSectionView(changed->objectId());
        return;
    }
    if (type == 5) {
        // A view of this section's line joins the relation graph.
        if (const auto* view = CCivilDbGraphCrossSection::cast(changed); view != nullptr && view->GetSampleLineId() == m_sampleLine)
            AddSectionView(view->objectId());
        return;
    }
    // The remaining objects sent with type 2 need no action. Only types other than 2 and 5 reach
    // the line below and set handled.
    if (type == 2) return;
    handled = true;
}

Acad::ErrorStatus CCivilDbSection::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbEntity::CollectReferences(references);
    // For relations the sample line is both owner and display source, while the surface and the
    // views are display sources only. In any other mode just the views are listed.
    if (references.GetMode() == Tarvel::CObjReferenceMap::kRelations) {
        if (!m_sampleLine.isNull()) {
            references.AddOwnerReference(m_sampleLine);
            references.AddDisplayReference(m_sampleLine);
        }
        if (!m_surface.isNull()) references.AddDisplayReference(m_surface);
        for (const AcDbObjectId& id : m_views)
            references.AddDisplayReference(id);
        return es;
    }
    for (const AcDbObjectId& id : m_views)
        references.AddReferenceInfo(new Tarvel::CObjReferenceInfo(id, 2, 2));
    return es;
}

AcRxClass* CCivilDbSection::GetStyleClass() const {
    return CCivilDbSectionStyle::desc();
}

Acad::ErrorStatus CCivilDbSection::dxfOutFields(AcDbDxfFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeItem(100, L"CCivilDbSection");
    filer->writeItem(90, static_cast<Adesk::Int32>(kCurrentVersionNumber));
    filer->writeItem(331, m_surface);
    filer->writeItem(340, m_sampleLine);
    filer->writeItem(70, static_cast<Adesk::Int16>(m_views.length()));
    // Each view gets its own group code, counting up from 332: three views use 332, 333 and 334.
    // The vertices and label data are not written to DXF.
    for (int i = 0; i < m_views.length(); ++i)
        filer->writeItem(332 + i, m_views[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSection::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // The soft pointer lets the surface go while the section lives on as a static one. The sample
    // line is held by a hard pointer.
    filer->writeSoftPointerId(AcDbSoftPointerId(m_surface));
    filer->writeHardPointerId(AcDbHardPointerId(m_sampleLine));
    filer->writeUInt16(m_dynamic);
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_vertices.length()));
    for (const AcGePoint3d& v : m_vertices)
        filer->writePoint3d(v);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_views.length()));
    for (const AcDbObjectId& id : m_views)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
    filer->writeDouble(m_lineStart);
    filer->writeDouble(m_lineEnd);
    filer->writeBool(m_gradientLabels);
    filer->writeBool(m_elevationLabels);
    // Label positions are nested, so the outer count is followed by a count and its points for
    // each inner list. The extents are not filed, as they can be worked out from the vertices.
    filer->writeInt32(static_cast<Adesk::Int32>(m_labelPositions.size()));
    for (const auto& view : m_labelPositions) {
        filer->writeInt32(static_cast<Adesk::Int32>(view.size()));
        for (const AcGePoint3d& p : view)
            filer->writePoint3d(p);
    }
    filer->writeInt32(static_cast<Adesk::Int32>(m_labelCounts.size()));
    for (Adesk::Int32 count : m_labelCounts)
        filer->writeInt32(count);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSection::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Emptied first because the object may already hold data, as when undo reads into it; the
    // loops below only append.
    m_vertices.setLogicalLength(0);
    m_views.setLogicalLength(0);
    m_labelPositions.clear();
    m_labelCounts.clear();
    AcDbSoftPointerId surface;
    AcDbHardPointerId line;
    Adesk::UInt16 dynamic = 1, count = 0;
    if (Acad::ErrorStatus es = filer->readSoftPointerId(&surface); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&line); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readUInt16(&dynamic); es != Acad::eOk) return es;
    m_surface = surface;
    m_sampleLine = line;
    m_dynamic = dynamic;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    // A point is three doubles of 8 bytes, hence 24 for each vertex.
    if (!sitemodel::CountFits(filer, count, 24)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        AcGePoint3d v;
        if (Acad::ErrorStatus es = filer->readPoint3d(&v); es != Acad::eOk) return es;
        m_vertices.append(v);
    }
    Adesk::UInt8 views = 0;
    if (Acad::ErrorStatus es = filer->readUInt8(&views); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, views, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt8 i = 0; i < views; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        // Null view ids are dropped, so the list can end up shorter than the stored count.
        if (!id.isNull()) m_views.append(id);
    }
    double start = 0.0, end = 0.0;
    if (Acad::ErrorStatus es = filer->readDouble(&start); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&end); es != Acad::eOk) return es;
    m_lineStart = start;
    m_lineEnd = end;
    // Records before version 2 end at the line offsets. For them the label lists stay empty and
    // the two label flags keep the values they had.
    if (version >= 2) {
        bool gradient = false, elevation = false;
        if (Acad::ErrorStatus es = filer->readBool(&gradient); es != Acad::eOk) return es;
        if (Acad::ErrorStatus es = filer->readBool(&elevation); es != Acad::eOk) return es;
        m_gradientLabels = gradient;
        m_elevationLabels = elevation;
        Adesk::Int32 n = 0;
        if (Acad::ErrorStatus es = filer->readInt32(&n); es != Acad::eOk) return es;
        // The sign is tested before the cast, because a negative count would turn into a huge
        // unsigned one. The smallest inner list is just its own 4-byte count.
        if (n < 0 || !sitemodel::CountFits(filer, static_cast<unsigned long long>(n), 4)) return Acad::eInvalidInput;
        for (Adesk::Int32 i = 0; i < n; ++i) {
            Adesk::Int32 m = 0;
            if (Acad::ErrorStatus es = filer->readInt32(&m); es != Acad::eOk) return es;
            if (m < 0 || !sitemodel::CountFits(filer, static_cast<unsigned long long>(m), 24))
                return Acad::eInvalidInput;
            std::vector<AcGePoint3d> positions;
            for (Adesk::Int32 j = 0; j < m; ++j) {
                AcGePoint3d p;
                if (Acad::ErrorStatus es = filer->readPoint3d(&p); es != Acad::eOk) return es;
                positions.push_back(p);
            }
            m_labelPositions.push_back(std::move(positions));
        }
        Adesk::Int32 k = 0;
        if (Acad::ErrorStatus es = filer->readInt32(&k); es != Acad::eOk) return es;
        if (k < 0 || !sitemodel::CountFits(filer, static_cast<unsigned long long>(k), 4)) return Acad::eInvalidInput;
        for (Adesk::Int32 i = 0; i < k; ++i) {
            Adesk::Int32 c = 0;
            if (Acad::ErrorStatus es = filer->readInt32(&c); es != Acad::eOk) return es;
            m_labelCounts.push_back(c);
        }
    }
    // Has to wait until the vertices are in, since the extents are not part of the record.
    UpdateExtents();
    UpdateData(true);
    return filer->filerStatus();
}

// --- the style ------------------------------------------------------------------

const Tarvel::CDisplayComponent& CCivilDbSectionStyle::GetComponent() const {
    assertReadEnabled();
    return m_component;
}

Acad::ErrorStatus CCivilDbSectionStyle::SetComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_component = component;
    return Acad::eOk;
}

// Appends the name and the component at the same position, after those of the base class, so the
// two arrays stay matched. The pointer leads to the style's own member: changes through it change
// the style, and it must not outlive the style.
void CCivilDbSectionStyle::GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components,
                                                int kind) {
    CCivilDbStyle::GetDisplayComponents(names, components, kind);
    names.Add(L"段");
    components.append(&m_component);
}

Acad::ErrorStatus CCivilDbSectionStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    return m_component.DwgOutFields(filer);
}

Acad::ErrorStatus CCivilDbSectionStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Styles before version 2 stored the component without a version of its own, so it needs the
    // other reader; the usual one would take its first data for a version number.
    return version < 2 ? m_component.DwgInFieldsNoVersion(filer) : m_component.DwgInFields(filer);
}
