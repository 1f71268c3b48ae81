/*
 * Turns drawing primitives into database entities. Each primitive builds an entity and passes it
 * to AddEntity, which sets the current traits and thickness, applies the transform, and puts it
 * into the caller's array or into the current owner block. When built from an earlier conversion,
 * the stream first reuses that conversion's entities, references, blocks and groups. The
 * destructor erases what was left over, unless KeepEarlier has emptied the lists. Groups and
 * owners are stacks, so pushes and pops must pair up.
 */
#include "dbframe/explodestream.h"

#include "thickness.h"

#include "dbframe/dbutil.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/elliparc2d.h"
#include "ge/elliparc3d.h"
#include "ge/getol.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/scale3d.h"
#include "ge/vector2d.h"
#include "gi/textstyle.h"

#include <cmath>

namespace Tarvel {

// Registers the class under CStreamAcad in the runtime class tree. The macro lets the runtime
// create instances, which needs the default constructor.
ACRX_CONS_DEFINE_MEMBERS(CStreamExplode, CStreamAcad, 1);

namespace {

using ge::kTwoPi;

bool FullTurn(double sweep) {
    // The tolerance lets a sweep that rounding left slightly below a full turn still count as a
    // circle.
    return sweep >= kTwoPi - ge::kFullTurnTol;
}

// The angle of a vector in the object coordinate system of the normal.
double OcsAngle(const AcGeVector3d& v, const AcGeVector3d& normal) {
    AcGeVector3d xAxis;
    ecsXAxis(normal, xAxis);
    // With the normal as reference, the angle runs counter-clockwise about it over the full turn.
    // Without it, angleTo would give at most pi and lose the side.
    return xAxis.angleTo(v, normal);
}

// An arc about the normal from the start vector through the sweep: a circle
// for a full turn.
AcDbCurve* ArcOrCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                       const AcGeVector3d& startVector, double sweep) {
    if (FullTurn(sweep)) return new AcDbCircle(center, normal, radius);
    // AcDbArc stores its angles from the object X axis of its normal, not from the start vector,
    // so the start has to be converted. A start at pi/2 with a sweep of pi ends at 3pi/2.
    const double start = OcsAngle(startVector, normal);
    return new AcDbArc(center, normal, radius, start, start + sweep);
}

void EraseObjects(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObject* object = nullptr;
        // Null ids are expected: the block list holds them as placeholders and for blocks already
        // taken. Objects that cannot be opened are passed over.
        if (ids[i].isNull() || acdbOpenObject(object, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        object->erase();
        object->close();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and the end of a conversion

CStreamExplode::CStreamExplode() = default;

// Entities are collected in the caller's array and not added to the drawing, so the caller owns
// them.
CStreamExplode::CStreamExplode(AcDbDatabase* db, AcDbVoidPtrArray& entities)
    : CStreamAcad(db), m_entities(&entities) {}

// The markers array runs parallel to entities: AddEntity appends one marker with each entity.
CStreamExplode::CStreamExplode(AcDbDatabase* db, AcDbVoidPtrArray& entities, AcArray<int>& markers)
    : CStreamAcad(db), m_markers(&markers), m_entities(&entities) {}

CStreamExplode::CStreamExplode(AcDbDatabase* db, const AcDbObjectIdArray& earlierEntities,
                               const AcDbObjectIdArray& earlierGroups)
    : CStreamAcad(db), m_groupQueue(earlierGroups) {
    // Holds contents of shared anonymous blocks, which must not be offered for replacement.
    AcDbObjectIdArray skip;
    for (int i = 0; i < earlierEntities.length(); ++i) {
        const AcDbObjectId id = earlierEntities[i];
        if (skip.contains(id)) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        // Compares the exact class. Derived classes such as tables also are block references for
        // the cast, but must not be reused as plain ones.
        const AcDbBlockReference* reference =
            entity->isA() == AcDbBlockReference::desc() ? AcDbBlockReference::cast(entity) : nullptr;
        AcDbBlockTableRecord* block = nullptr;
        if (reference && acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk &&
            block->isAnonymous()) {
            AcDbObjectIdArray references;
            block->getBlockReferenceIds(references);
            // A block used by this reference alone can be refilled without changing anything else.
            if (references.length() <= 1) {
                m_reusableBlocks.append(block->objectId());
            } else {
                // Other references still show this block, so it must stay as it is. The null id
                // keeps m_reusableBlocks in step with m_reusableReferences, one block entry per
                // reference.
                m_reusableBlocks.append(AcDbObjectId());
                AcDbBlockTableRecordIterator* it = nullptr;
                if (block->newIterator(it) == Acad::eOk) {
                    for (; !it->done(); it->step()) {
                        AcDbObjectId inner;
                        // Entities inside the shared block are skipped when the outer loop reaches
                        // them, otherwise replacing them would alter the other references.
                        if (it->getEntityId(inner) == Acad::eOk && earlierEntities.contains(inner))
                            skip.append(inner);
                    }
                    delete it;
                }
            }
            m_reusableReferences.append(id);
        } else {
            // The two arrays are parallel: entry i of one is the owner block of entry i in the
            // other.
            m_sourceOwners.append(entity->blockId());
            m_sourceEntities.append(id);
        }
        // The block may have been opened and then found not to be anonymous, so it is closed here
        // for both branches.
        if (block) block->close();
        entity->close();
    }
    AcDbBlockTable* table = nullptr;
    if (Db() && Db()->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableIterator* it = nullptr;
        if (table->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbBlockTableRecord* record = nullptr;
                if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
                // Remembers model space and the paper spaces. AddEntity puts an entity into the
                // current group only if its owner is one of them.
                if (record->isLayout()) m_layoutBlocks.append(record->objectId());
                record->close();
            }
            delete it;
        }
        table->close();
    }
}

CStreamExplode::~CStreamExplode() {
    // Whatever is still listed was not reused. References are erased before their blocks, so the
    // blocks are no longer in use when their turn comes.
    if (!m_sourceEntities.isEmpty()) eraseEntities(m_sourceEntities);
    if (!m_reusableReferences.isEmpty()) eraseEntities(m_reusableReferences);
    // Groups and anonymous blocks of the earlier conversion that nothing
    // took over go with it.
    EraseObjects(m_groupQueue);
    EraseObjects(m_reusableBlocks);
}

void CStreamExplode::KeepEarlier() {
    // With all five lists empty the destructor finds nothing to erase. The earlier objects also
    // stop being available for reuse.
    m_sourceEntities.setLogicalLength(0);
    m_sourceOwners.setLogicalLength(0);
    m_reusableReferences.setLogicalLength(0);
    m_groupQueue.setLogicalLength(0);
    m_reusableBlocks.setLogicalLength(0);
}

AcDbDatabase* CStreamExplode::Db() const {
    // A stream without its own database works on the host's working database.
    return GetDatabase() ? GetDatabase() : acdbHostApplicationServices()->workingDatabase();
}

// ---------------------------------------------------------------------------
// Placing entities

void CStreamExplode::FlattenEntity(AcDbEntity* entity) {
    // Only the defining points move to z = 0; entities of classes not listed below pass through
    // unchanged.
    auto flat = [](AcGePoint3d p) {
        p.z = 0;
        return p;
    };
    if (auto* line = AcDbLine::cast(entity)) {
        line->setStartPoint(flat(line->startPoint()));
        line->setEndPoint(flat(line->endPoint()));
    } else if (auto* circle = AcDbCircle::cast(entity)) {
        circle->setCenter(flat(circle->center()));
    } else if (auto* reference = AcDbBlockReference::cast(entity)) {
        reference->setPosition(flat(reference->position()));
    } else if (auto* text = AcDbText::cast(entity)) {
        text->setPosition(flat(text->position()));
    } else if (auto* mtext = AcDbMText::cast(entity)) {
        mtext->setLocation(flat(mtext->location()));
    }
}

void CStreamExplode::ApplyThickness(AcDbEntity* entity) {
    SetThickness(entity, GetThickness());
}

void CStreamExplode::ApplyBlockTraits(AcDbEntity* entity) {
    // Block references get the same traits as other entities but no thickness and no transform.
    AcDbObjectId plotStyle;
    const AcDb::PlotStyleNameType plotType = GetPlotStyle(plotStyle);
    entity->setLayer(GetLayer(), true, false);
    entity->setColor(GetColor(), true);
    entity->setLinetype(GetLinetype(), true);
    entity->setLineWeight(GetLineWeight(), true);
    entity->setLinetypeScale(GetLinetypeScale(), true);
    entity->setPlotStyleName(plotType, plotStyle, true);
}

void CStreamExplode::AddEntity(AcDbEntity* entity) {
    // From here on this function owns the entity: it ends up in the caller's array, in the
    // drawing, or deleted.
    if (entity == nullptr) return;
    // Flattening comes before the transform, so it works on the coordinates the primitive was
    // given.
    if (m_flatten) FlattenEntity(entity);
    AcDbObjectId plotStyle;
    const AcDb::PlotStyleNameType plotType = GetPlotStyle(plotStyle);
    entity->setLayer(GetLayer(), true, false);
    entity->setColor(GetColor(), true);
    entity->setLinetype(GetLinetype(), true);
    entity->setLineWeight(GetLineWeight(), true);
    entity->setLinetypeScale(GetLinetypeScale(), true);
    ApplyThickness(entity);
    entity->setPlotStyleName(plotType, plotStyle, true);
    // Applied after the thickness has been set, so the transform acts on the finished entity.
    if (const AcGeMatrix3d* transform = GetTransform()) entity->transformBy(*transform);

    if (m_entities) {
        m_entities->append(entity);
        if (m_markers) m_markers->append(GetSelectionMarker());
        // In collecting mode nothing touches the drawing, so owners, groups and reuse do not
        // apply.
        return;
    }

    AcDbObjectId owner;
    GetCurrentOwner(owner);
    // Looks for an earlier entity in the same block, because a replaced entity stays in the block
    // it was in. With none left, the new entity is appended.
    const int source = FindSourceOwner(owner);
    AcDbObjectId placed;
    if (source < 0) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, owner, AcDb::kForWrite) != Acad::eOk) {
            delete entity;
            return;
        }
        const Acad::ErrorStatus es = block->appendAcDbEntity(placed, entity);
        block->close();
        if (es != Acad::eOk) {
            delete entity;
            return;
        }
        entity->close();
    } else {
        placed = m_sourceEntities[source];
        AcDbObject* earlier = nullptr;
        if (acdbOpenObject(earlier, placed, AcDb::kForWrite) != Acad::eOk) {
            delete entity;
            return;
        }
        // On a handover the new entity takes the id of the earlier one, so what refers to that id
        // now finds the new entity. The two flags keep extended data and the extension dictionary.
        // With eObjectToBeDeleted the old object is no longer in the database and must be deleted
        // here.
        if (earlier->handOverTo(entity, true, true) == Acad::eObjectToBeDeleted) {
            entity->close();
            delete earlier;
        } else {
            earlier->close();
            delete entity;
        }
        // Both arrays lose the same index to stay parallel. This also keeps the destructor from
        // erasing the id now in use.
        m_sourceOwners.removeAt(source);
        m_sourceEntities.removeAt(source);
    }
    m_createdEntities.append(placed);

    AcDbObjectId group;
    GetCurrentGroup(group);
    // Entities inside a block are left out of the group; it is the reference to the block that
    // BeginBlock adds.
    if (!group.isNull() && m_layoutBlocks.contains(owner)) {
        AcDbGroup* pGroup = nullptr;
        if (acdbOpenObject(pGroup, group, AcDb::kForWrite) == Acad::eOk) {
            pGroup->append(placed);
            pGroup->close();
        }
    }
}

Acad::ErrorStatus CStreamExplode::WrapInBlock(const AcGePoint3d& basePoint) {
    // Works only in collecting mode, since it moves the collected entities into the block.
    if (m_entities == nullptr) return Acad::eInvalidInput;
    AcDbBlockTableRecord* block = nullptr;
    AcDbObjectId blockId;
    const Acad::ErrorStatus es = createAnonymousBlock(block, blockId, Db());
    if (es != Acad::eOk) return es;
    // The block origin and the insertion point are the same, so nothing moves. With the base
    // (100,50,0), an entity at x = 110 is shown at 110 - 100 + 100 = 110.
    block->setOrigin(basePoint);
    for (int i = 0; i < m_entities->length(); ++i) {
        auto* entity = static_cast<AcDbEntity*>((*m_entities)[i]);
        if (block->appendAcDbEntity(entity) == Acad::eOk) {
            entity->close();
        } else {
            delete entity;
        }
    }
    block->close();
    // The block now owns the entities, so the pointers are dropped without deleting. The array
    // then holds only the new reference, which is not yet in a database.
    m_entities->setLogicalLength(0);
    m_entities->append(new AcDbBlockReference(basePoint, blockId));
    return Acad::eOk;
}

void CStreamExplode::GetCurrentGroup(AcDbObjectId& id) const {
    id = m_groups.isEmpty() ? AcDbObjectId() : m_groups.last();
}

void CStreamExplode::GetCurrentOwner(AcDbObjectId& id) const {
    // Without an open block, entities go to the current space of the drawing.
    id = !m_owners.isEmpty() ? m_owners.last() : (Db() ? Db()->currentSpaceId() : AcDbObjectId());
}

int CStreamExplode::FindSourceOwner(const AcDbObjectId& blockId) const {
    // Gives the first match, so earlier entities of a block are used up in their original order.
    for (int i = 0; i < m_sourceOwners.length(); ++i)
        if (m_sourceOwners[i] == blockId) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Groups and blocks

Acad::ErrorStatus CStreamExplode::BeginGroup() {
    AcDbObjectId id;
    if (m_groupQueue.isEmpty()) {
        AcDbDatabase* db = Db();
        AcDbDictionary* groups = nullptr;
        const Acad::ErrorStatus es = db ? db->getGroupDictionary(groups, AcDb::kForWrite) : Acad::eNoDatabase;
        if (es != Acad::eOk) return es;
        // The name *A makes the host assign a numbered anonymous name, and true makes the group
        // selectable.
        auto* group = new AcDbGroup(L"*A", true);
        if (groups->setAt(L"*A", group, id) != Acad::eOk) {
            delete group;
            groups->close();
            return Acad::eInvalidInput;
        }
        group->close();
        groups->close();
    } else {
        id = m_groupQueue.first();
        m_groupQueue.removeAt(0);
        AcDbGroup* group = nullptr;
        if (acdbOpenObject(group, id, AcDb::kForWrite) == Acad::eOk) {
            // An earlier group keeps its id but loses its members, so only the new entities end up
            // in it.
            group->clear();
            group->close();
        }
    }
    m_groups.append(id);
    m_createdGroups.append(id);
    return Acad::eOk;
}

void CStreamExplode::PushGroup(const AcDbObjectId& groupId) {
    m_groups.append(groupId);
}

void CStreamExplode::PopGroup() {
    if (!m_groups.isEmpty()) m_groups.removeLast();
}

void CStreamExplode::BeginBlock(const AcGePoint3d& origin) {
    // The reference and the block origin both use this point, so a flattened block stays
    // consistent with its insertion.
    const AcGePoint3d at = m_flatten ? AcGePoint3d(origin.x, origin.y, 0) : origin;
    AcDbObjectId blockId;
    AcDbBlockTableRecord* block = nullptr;
    // A null first entry marks a shared block, in which case a new anonymous block is created
    // instead.
    if (!m_reusableBlocks.isEmpty() && !m_reusableBlocks.first().isNull() &&
        acdbOpenObject(block, m_reusableBlocks.first(), AcDb::kForWrite) == Acad::eOk) {
        blockId = m_reusableBlocks.first();
        m_reusableBlocks.first() = AcDbObjectId(); // taken: not erased at the end
    } else if (createAnonymousBlock(block, blockId, Db()) != Acad::eOk) {
        return;
    }
    block->setOrigin(at);
    block->close();

    AcDbObjectId referenceId;
    AcDbObjectId owner;
    // Read before the new block is pushed, so that the reference goes into the enclosing owner and
    // not into the block it shows.
    GetCurrentOwner(owner);
    if (m_reusableReferences.isEmpty()) {
        auto* reference = new AcDbBlockReference(at, blockId);
        ApplyBlockTraits(reference);
        AcDbBlockTableRecord* ownerBlock = nullptr;
        if (acdbOpenObject(ownerBlock, owner, AcDb::kForWrite) != Acad::eOk) {
            delete reference;
        } else {
            if (ownerBlock->appendAcDbEntity(referenceId, reference) == Acad::eOk) {
                reference->close();
            } else {
                delete reference;
            }
            ownerBlock->close();
        }
    } else {
        referenceId = m_reusableReferences.first();
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, referenceId, AcDb::kForWrite) == Acad::eOk) {
            // Differs when the old block was shared and a new one had to be made.
            if (reference->blockTableRecord() != blockId) reference->setBlockTableRecord(blockId);
            // The earlier reference may have been scaled, turned or moved since, which would
            // distort the new contents.
            reference->setScaleFactors(AcGeScale3d(1, 1, 1));
            reference->setRotation(0);
            reference->setPosition(at);
            reference->close();
        }
        m_reusableReferences.removeAt(0);
        // Reference and block entries are dropped together, which keeps both lists aligned for the
        // next call.
        if (!m_reusableBlocks.isEmpty()) m_reusableBlocks.removeAt(0);
    }
    // Later entities go into this block until PopOwner. It is pushed even if no reference could be
    // placed, so the matching pop still has an entry.
    m_owners.append(blockId);
    if (referenceId.isNull()) return;
    m_createdEntities.append(referenceId);
    AcDbObjectId group;
    GetCurrentGroup(group);
    AcDbGroup* pGroup = nullptr;
    if (!group.isNull() && acdbOpenObject(pGroup, group, AcDb::kForWrite) == Acad::eOk) {
        pGroup->append(referenceId);
        pGroup->close();
    }
}

void CStreamExplode::PushOwner(const AcDbObjectId& blockId) {
    m_owners.append(blockId);
}

void CStreamExplode::PopOwner() {
    // Popping an empty stack does nothing, and the current space stays the owner.
    if (!m_owners.isEmpty()) m_owners.removeLast();
}

// ---------------------------------------------------------------------------
// Primitives

void CStreamExplode::Line(const AcGePoint3d& start, const AcGePoint3d& end) {
    AddEntity(new AcDbLine(start, end));
}

void CStreamExplode::CircArc2d(const AcGeCircArc2d& arc) {
    const AcGePoint3d center(arc.center().x, arc.center().y, 0);
    if (FullTurn(arc.endAng() - arc.startAng())) {
        AddEntity(new AcDbCircle(center, AcGeVector3d::kZAxis, arc.radius()));
        return;
    }
    // Angles are taken from the points because the arc's own angles count from its reference
    // vector and not from the X axis.
    const double start = (arc.startPoint() - arc.center()).angle();
    const double end = (arc.endPoint() - arc.center()).angle();
    // Counter-clockwise about +Z: a clockwise arc runs from its end.
    if (arc.isClockWise()) {
        AddEntity(new AcDbArc(center, AcGeVector3d::kZAxis, arc.radius(), end, start));
    } else {
        AddEntity(new AcDbArc(center, AcGeVector3d::kZAxis, arc.radius(), start, end));
    }
}

void CStreamExplode::CircArc3d(const AcGeCircArc3d& arc) {
    const AcGePoint3d center = arc.center();
    const double sweep = arc.endAng() - arc.startAng();
    if (FullTurn(sweep)) {
        AddEntity(new AcDbCircle(center, arc.normal(), arc.radius()));
        return;
    }
    // An arc turning clockwise seen from above is kept about the upward
    // normal, from its end point to its start point.
    const bool upward = arc.normal().z > 0;
    // Reversing the normal reverses the sense of rotation, so the ends are swapped below. An arc
    // with normal -Z from (0,1,0) to (1,0,0) has a = pi/2 and b = 0, and becomes an arc about +Z
    // from 0 to pi/2. A normal with z = 0 is reversed too, with the same curve as result.
    const AcGeVector3d normal = upward ? arc.normal() : -arc.normal();
    const double a = OcsAngle(arc.startPoint() - center, normal);
    const double b = OcsAngle(arc.endPoint() - center, normal);
    AddEntity(new AcDbArc(center, normal, arc.radius(), upward ? a : b, upward ? b : a));
}

void CStreamExplode::EllipArc2d(const AcGeEllipArc2d& arc) {
    // The radius is the divisor of the ratio below, so a zero one has to be turned away.
    if (arc.majorRadius() <= 0) return;
    // AcDbEllipse wants a major axis vector as long as the radius, plus a ratio. Radii of 4 and 2
    // along X give (4,0,0) and 0.5.
    const AcGeVector2d major = arc.majorAxis() * arc.majorRadius();
    AddEntity(new AcDbEllipse(AcGePoint3d(arc.center().x, arc.center().y, 0), AcGeVector3d::kZAxis,
                              AcGeVector3d(major.x, major.y, 0), arc.minorRadius() / arc.majorRadius(),
                              arc.startAng(), arc.endAng()));
}

void CStreamExplode::EllipArc3d(const AcGeEllipArc3d& arc) {
    if (arc.majorRadius() <= 0) return;
    // The inner call gets the arc's normal vector and the outer one scales it to unit length.
    AddEntity(new AcDbEllipse(arc.center(), arc.normal().normal(), arc.majorAxis() * arc.majorRadius(),
                              arc.minorRadius() / arc.majorRadius(), arc.startAng(), arc.endAng()));
}

void CStreamExplode::MakePolyline(const AcGePoint3d* points, int count, bool closed, int kind, double width) {
    if (points == nullptr || count <= 0) return;
    // The kind selects the result: 0 one lightweight polyline from x and y, 1 a 3D polyline, 2
    // separate lines. Other kinds add nothing, and the width matters only for kind 0.
    switch (kind) {
    case 0: {
        auto* pline = new AcDbPolyline;
        for (int i = 0; i < count; ++i)
            pline->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y), 0, -1, -1);
        pline->setClosed(closed);
        if (width != 0) pline->setConstantWidth(width);
        AddEntity(pline);
        break;
    }
    case 1: {
        AcGePoint3dArray vertices;
        for (int i = 0; i < count; ++i)
            vertices.append(points[i]);
        AddEntity(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices, closed));
        break;
    }
    case 2:
        // A closed chain keeps its closing segment, as the display draws it.
        for (int i = 0; i + 1 < count; ++i)
            AddEntity(new AcDbLine(points[i], points[i + 1]));
        // With two points the closing segment would only repeat the first one. Four closed points
        // give three lines plus this one.
        if (closed && count > 2) AddEntity(new AcDbLine(points[count - 1], points[0]));
        break;
    default:
        break;
    }
}

void CStreamExplode::PolylinePoints(const AcGePoint3d* points, int count, bool closed, int kind, int) {
    MakePolyline(points, count, closed, kind, 0.0);
}

void CStreamExplode::Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width) {
    MakePolyline(points.asArrayPtr(), points.length(), closed, kind, width);
}

void CStreamExplode::BrokenPolyline(const AcGePoint3d* points, const AcArray<int>& flags, int count) {
    if (points == nullptr || count <= 0) return;
    bool flat = true;
    for (int i = 1; i < count && flat; ++i)
        flat = points[i].z == points[i - 1].z;
    AcGePoint3dArray run;
    auto finish = [&] {
        // A run of one point has no segment and is dropped.
        if (run.length() >= 2) {
            if (flat) {
                auto* pline = new AcDbPolyline;
                for (int i = 0; i < run.length(); ++i)
                    pline->addVertexAt(i, AcGePoint2d(run[i].x, run[i].y), 0, -1, -1);
                pline->setElevation(points[0].z);
                AddEntity(pline);
            } else {
                AddEntity(new AcDb3dPolyline(AcDb::k3dSimplePoly, run, false));
            }
        }
        run.setLogicalLength(0);
    };
    for (int i = 0; i < count; ++i) {
        run.append(points[i]);
        // A flag of 0 ends the run after this point, leaving a gap before the next. Five points
        // with flags 1,0,1,1,1 give the runs 0-1 and 2-4. Points beyond the end of flags are
        // joined.
        if (i < flags.length() && flags[i] == 0) finish();
    }
    // Writes the last run. If the last point had the flag 0, the run is already empty and nothing
    // happens.
    finish();
}

void CStreamExplode::Entity(AcDbEntity* entity, bool) {
    if (entity == nullptr) return;
    // AddEntity takes ownership and changes the entity, so it gets a copy and the caller's object
    // stays untouched.
    AcRxObject* copy = entity->clone();
    if (auto* copied = AcDbEntity::cast(copy)) {
        AddEntity(copied);
    } else {
        delete copy;
    }
}

void CStreamExplode::shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices, Adesk::UInt32,
                           const Adesk::Int32*, const AcGiEdgeData*, const AcGiFaceData*,
                           const AcGiVertexData*, const resbuf*, bool) {
    if (vertices == nullptr) return;
    // AcDbFace has four corners, so a triangle repeats its third one. Other vertex counts add
    // nothing, and the face list is not consulted.
    if (nbVertex == 3) AddEntity(new AcDbFace(vertices[0], vertices[1], vertices[2], vertices[2]));
    if (nbVertex == 4) AddEntity(new AcDbFace(vertices[0], vertices[1], vertices[2], vertices[3]));
}

void CStreamExplode::text(const AcGePoint3d& position, const AcGeVector3d&, const AcGeVector3d& direction,
                          const wchar_t* string, Adesk::Int32, Adesk::Boolean, const AcGiTextStyle& style) {
    if (string == nullptr) return;
    AcDbObjectId styleId;
    if (*style.styleName() != 0)
        SymbolTableGetAt(AcDbTextStyleTableRecord::desc(), style.styleName(), styleId, Db());
    auto* text =
        new AcDbText(position, string, styleId, style.textSize(), std::atan2(direction.y, direction.x));
    text->setWidthFactor(style.xScale());
    AddEntity(text);
}

void CStreamExplode::pline(const AcDbPolyline& polyline, Adesk::UInt32, Adesk::UInt32) {
    // The whole polyline is copied; the two numbers passed along with it are not used.
    AcRxObject* copy = polyline.clone();
    if (auto* copied = AcDbEntity::cast(copy)) {
        AddEntity(copied);
    } else {
        delete copy;
    }
}

void CStreamExplode::circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                 AcGiArcType) {
    // The arc runs from start through the middle point to end, which fixes its normal and
    // direction; CircArc3d then handles the orientation.
    CircArc3d(AcGeCircArc3d(start, point, end));
}

void CStreamExplode::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                 const AcGeVector3d& startVector, double sweepAngle, AcGiArcType) {
    // A zero vector has no direction to normalise, so there is no plane to draw the arc in.
    if (normal.isZeroLength()) return;
    AddEntity(ArcOrCircle(center, normal.normal(), radius, startVector, sweepAngle));
}

} // namespace Tarvel
