/*
 * Draws temporary graphics during a drag, can turn them into real entities, and reads a polygon
 * from the user with a rubber band. The container entity passes its drawing on to a jig or,
 * without one, to a list of members, and the same routine serves the screen and explode. A
 * custom-draw jig owns its container while the container points back at the jig, so neither may be
 * used after the jig is gone. Appending a jig to a database explodes its container and adds the
 * resulting pieces to the current space. The polygon input runs one point jig for each further
 * vertex on a shared polyline.
 */
#include "editorkit/jigs.h"

#include "db/dbents.h"
#include "dbframe/dbutil.h"
#include "dbframe/explodestream.h"
#include "dbframe/geometry.h"
#include "dbframe/stream.h"
#include "dbframe/wrapper.h"
#include "ed/aced.h"
#include "editorkit/prompts.h"
#include "ge/getol.h"

#include <memory>

namespace Tarvel {

// --- container entity --------------------------------------------------------------------

CAcDbContainerEntity::CAcDbContainerEntity(CAcEdCustomDrawJig* jig, bool explodeAsBlock, bool viewportDraw)
    : m_jig(jig), m_members(0, 8), m_viewportDraw(viewportDraw), m_explodeAsBlock(explodeAsBlock) {}

CAcDbContainerEntity::CAcDbContainerEntity(bool explodeAsBlock, bool viewportDraw)
    : CAcDbContainerEntity(nullptr, explodeAsBlock, viewportDraw) {}

CAcDbContainerEntity::~CAcDbContainerEntity() = default;

// Null and repeated members are ignored. The container only refers to its members and deletes none
// of them, so they must outlive their stay in the list.
void CAcDbContainerEntity::addMember(CCivilEntity* member) {
    if (!member || m_members.contains(member)) return;
    m_members.append(member);
}

bool CAcDbContainerEntity::removeMember(CCivilEntity* member) {
    return m_members.remove(member);
}

void CAcDbContainerEntity::clearMembers() {
    m_members.setLogicalLength(0);
}

// A container that is not in a database has no drawing of its own, so the current one stands in.
AcDbDatabase* CAcDbContainerEntity::drawingDatabase() const {
    return database() ? database() : acdbCurDwg();
}

// The container's own traits go onto the stream first, as the starting state for whatever is drawn
// next. With a jig the member list is not looked at; memberTraits lets members push their own
// traits on top.
Acad::ErrorStatus CAcDbContainerEntity::drawInto(CStreamAcad& stream, int fillType, bool memberTraits) const {
    AcDbObjectId plotStyle;
    const AcDb::PlotStyleNameType plotType = getPlotStyleNameId(plotStyle);
    stream.PushPlotStyle(plotType, plotStyle);
    stream.PushLayer(layerId());
    stream.PushColor(color());
    stream.PushLinetype(linetypeId());
    stream.PushFillType(fillType);
    stream.PushLineWeight(lineWeight());
    stream.PushLinetypeScale(linetypeScale());
    stream.PushThickness(0.0);
    if (m_jig) return m_jig->draw(&stream);
    for (int i = 0; i < m_members.length(); ++i) {
        CCivilEntity* member = m_members[i];
        if (memberTraits) member->PushTraits(&stream);
        member->Draw(&stream);
    }
    return Acad::eOk;
}

bool CAcDbContainerEntity::worldDraw(AcGiWorldDraw* mode) {
    // False tells the graphics system that the drawing depends on the viewport, so it calls
    // viewportDraw instead.
    if (m_viewportDraw) return false;
    if (!mode || mode->regenAbort()) return true;
    CStreamAcGi stream(drawingDatabase(), mode);
    drawInto(stream, mode->subEntityTraits().fillType(), false);
    stream.FlushTraits();
    return true;
}

void CAcDbContainerEntity::viewportDraw(AcGiViewportDraw* mode) {
    if (!mode || mode->regenAbort()) return;
    CStreamAcGi stream(drawingDatabase(), mode);
    drawInto(stream, mode->subEntityTraits().fillType(), true);
    stream.FlushTraits();
}

// Runs the same drawing through a stream that collects entities in entitySet. They belong to the
// caller, even when an error is returned.
Acad::ErrorStatus CAcDbContainerEntity::explode(AcDbVoidPtrArray& entitySet) const {
    CStreamExplode stream(drawingDatabase(), entitySet);
    const Acad::ErrorStatus drawn = drawInto(stream, kAcGiFillNever, false);
    if (m_explodeAsBlock) {
        if (Acad::ErrorStatus es = stream.WrapInBlock(m_basePoint); es != Acad::eOk) return es;
    }
    // Only a jig can report a drawing error; it is returned after the wrapping, so entitySet may
    // hold entities by then.
    return m_jig ? drawn : Acad::eOk;
}

Acad::ErrorStatus CAcDbContainerEntity::getPlane(AcGePlane&, AcDb::Planarity&) const {
    return Acad::eNotApplicable;
}

// --- custom-draw jig ----------------------------------------------------------------------

CAcEdCustomDrawJig::CAcEdCustomDrawJig() : CAcEdCustomDrawJig(true, false) {}

CAcEdCustomDrawJig::CAcEdCustomDrawJig(bool explodeAsBlock, bool viewportDraw)
    : m_container(new CAcDbContainerEntity(this, explodeAsBlock, viewportDraw)) {}

CAcEdCustomDrawJig::~CAcEdCustomDrawJig() {
    delete m_container;
}

AcDbEntity* CAcEdCustomDrawJig::entity() const {
    return m_container;
}

Acad::ErrorStatus CAcEdCustomDrawJig::appendToDatabase(AcDbDatabase* db) {
    if (!db) db = acdbCurDwg();
    AcDbVoidPtrArray entities;
    if (Acad::ErrorStatus es = m_container->explode(entities); es != Acad::eOk) {
        // A failed explode may have left some entities behind. They are in no database yet, so
        // they are freed here.
        for (int i = 0; i < entities.length(); ++i)
            delete static_cast<AcDbEntity*>(entities[i]);
        return es;
    }
    return addEntities(entities, db);
}

// Takes over the entities and empties the array, so that the caller does not free or add them
// again.
Acad::ErrorStatus CAcEdCustomDrawJig::addEntities(AcDbVoidPtrArray& entities, AcDbDatabase* db) {
    for (int i = 0; i < entities.length(); ++i) {
        auto* entity = static_cast<AcDbEntity*>(entities[i]);
        AcDbObjectId id;
        // An entity the space refused is not the drawing's: free it.
        if (addToCurrentSpaceAndClose(entity, id, db) != Acad::eOk && entity->objectId().isNull())
            delete entity;
    }
    entities.setLogicalLength(0);
    return Acad::eOk;
}

void CAcEdCustomDrawJig::setBasePoint(const AcGePoint3d& point) {
    m_container->m_basePoint = point;
}

// --- polygon input ------------------------------------------------------------------------

namespace {

constexpr const wchar_t* kFirstPointPrompt = L"指定第一点";
constexpr const wchar_t* kNextPointPrompt = L"\n指定下一点或 [放弃(U)]: ";
constexpr const wchar_t* kSelfCrossing = L"\n无效点，多边形不能自相交。";

// Polyline vertices are two-dimensional, so z is dropped here; the picked points keep theirs.
AcGePoint2d flat(const AcGePoint3d& point) {
    return AcGePoint2d(point.x, point.y);
}

AcGePoint3d toWorld(const AcGePoint3d& ucs) {
    ads_point from = {ucs.x, ucs.y, ucs.z};
    ads_point to = {ucs.x, ucs.y, ucs.z};
    acdbUcs2Wcs(from, to, false);
    return AcGePoint3d(to[0], to[1], to[2]);
}

} // namespace

CAcEdJigPointArray::CAcEdJigPointArray(AcDbPolyline* polyline) : m_polyline(polyline) {}

AcEdJig::DragStatus CAcEdJigPointArray::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kGovernedByOrthoMode | kNullResponseAccepted |
                                                        kDontEchoCancelForCtrlC));
    AcGePoint3d point = m_point;
    const DragStatus status = acquirePoint(point);
    // A keyword, Enter or cancel is passed on before m_point changes, so the last good point
    // stays.
    if (status != kNormal) return status;
    // Reporting no change for a cursor at rest spares the jig a needless redraw.
    if (point.isEqualTo(m_point, AcGeContext::gTol)) return kNoChange;
    m_point = point;
    return kNormal;
}

// Moves only the last vertex, so the caller must have added the rubber-band vertex before the drag
// begins.
bool CAcEdJigPointArray::update() {
    if (!m_polyline || m_polyline->numVerts() == 0) return false;
    m_polyline->setPointAt(m_polyline->numVerts() - 1, flat(m_point));
    return true;
}

AcDbEntity* CAcEdJigPointArray::entity() const {
    return m_polyline;
}

// The points are world coordinates and reach the caller's array only when the user presses Enter;
// a cancel leaves that array as it was. At the top of the loop the polyline has as many vertices
// as there are picked points.
bool inputPolygon(AcGePoint3dArray& points) {
    auto polyline = std::make_unique<AcDbPolyline>();
    AcGePoint3dArray picked;
    for (;;) {
        // Also reached when Undo has taken back the first point: input then starts over with a new
        // polyline.
        if (picked.isEmpty()) {
            CAcUiPrPoint first(kFirstPointPrompt, nullptr);
            first.setAllowNone(true);
            if (first.go() != CAcUiPrBase::kNormal) return false;
            // Only this point needs converting, as the prompt answers in user coordinates while
            // the jig already delivers world coordinates.
            const AcGePoint3d start = toWorld(first.value());
            polyline = std::make_unique<AcDbPolyline>();
            polyline->addVertexAt(0, flat(start));
            picked.append(start);
        }
        // The rubber band: a vertex where the last one is.
        const unsigned last = polyline->numVerts() - 1;
        AcGePoint2d end;
        polyline->getPointAt(last, end);
        // With two points picked, vertices 0 and 1 exist and the band becomes vertex 2. That makes
        // three, so the outline is shown closed from here on.
        polyline->addVertexAt(last + 1, end);
        if (polyline->numVerts() > 2) polyline->setClosed(true);
        CAcEdJigPointArray jig(polyline.get());
        jig.setDispPromptText(kNextPointPrompt);
        jig.setKeywordList(L"Undo");
        const AcEdJig::DragStatus status = jig.drag();
        const unsigned band = polyline->numVerts() - 1;
        switch (status) {
        case AcEdJig::kNormal:
            picked.append(jig.currentPoint());
            polyline->setPointAt(band, flat(jig.currentPoint()));
            // Three points cannot cross themselves, so the test starts with the fourth, which is
            // already in both lists at this point.
            if (picked.length() > 3 && !isSimplePolyline(polyline.get())) {
                acutPrintf(kSelfCrossing);
                // The point leaves both lists, so that they stay equally long for the next round.
                picked.removeLast();
                polyline->removeVertexAt(band);
            }
            break;
        case AcEdJig::kKW1:
            // The rubber band and the vertex of the point taken back.
            polyline->removeVertexAt(band);
            // With three points picked the band is vertex 3: vertex 3 goes, then vertex 2. Two
            // remain, so the outline is opened again below. The higher index must go first.
            polyline->removeVertexAt(band - 1);
            picked.removeLast();
            if (polyline->numVerts() < 3) polyline->setClosed(false);
            break;
        case AcEdJig::kNull:
            points.append(picked);
            return true;
        case AcEdJig::kCancel:
        case AcEdJig::kModeless:
            return false;
        default:
            polyline->removeVertexAt(band);
            break;
        }
    }
}

} // namespace Tarvel
