// The block clean-up actions, their driver and the BlockCleanUp command.
#include "housekeeping/blocks/cleanup.h"

#include "dbframe/resbuflist.h"
#include "editorkit/selset.h"

#include "db/dbblockunits.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <memory>

namespace housekeeping {
namespace {

// The id starts out null and goes back that way when there is no database, no name or no readable
// layer table. The by-name callers test isNull and skip such a layer.
AcDbObjectId LayerByName(AcDbDatabase* db, const wchar_t* name) {
    AcDbObjectId id;
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || name == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

} // namespace

// Both base methods do nothing, so an action overrides just the level it works on: the units
// action the definition, the others the entities.
int CBlockCleanUpAction::ApplyToBlock(AcDbBlockTableRecord*) {
    return 0;
}

int CBlockCleanUpAction::ApplyToEntity(AcDbEntity*) {
    return 0;
}

CBlockCleanUpAction::~CBlockCleanUpAction() = default;

CBlockInsertUnitsAction::CBlockInsertUnitsAction() = default;

CBlockInsertUnitsAction::CBlockInsertUnitsAction(int units) : m_units(units) {}

// The number is cast to the units enumeration without a range check, so the caller must pass a
// valid value.
int CBlockInsertUnitsAction::ApplyToBlock(AcDbBlockTableRecord* block) {
    acdbSetBlockInsertUnits(block, static_cast<AcDb::UnitsValue>(m_units));
    return 0;
}

// The linetype id has to come from the same database as the entities, because ApplyToEntity
// compares it with that database's ByBlock and ByLayer ids.
CBlockEntityPropAction::CBlockEntityPropAction(const AcCmColor& color, const AcDbObjectId& linetypeId,
                                               AcDb::LineWeight lineWeight)
    : m_color(color), m_linetypeId(linetypeId), m_lineWeight(lineWeight) {}

// Entities on other layers are left alone, so an action that moves entities to layer "0" must come
// earlier in the array for them to be handled here.
int CBlockEntityPropAction::ApplyToEntity(AcDbEntity* entity) {
    AcDbDatabase* db = entity->database();
    if (db == nullptr || entity->layerId() != db->layerZero()) return 0;
    AcDbLayerTableRecord* zero = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(zero, db->layerZero(), AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // The layer's values are copied so that its record can be closed before the entity is changed.
    const AcCmColor zeroColor = zero->color();
    const AcDbObjectId zeroLinetype = zero->linetypeObjectId();
    const AcDb::LineWeight zeroWeight = zero->lineWeight();
    zero->close();

    // The target decides which colours give way. With a ByBlock target a ByLayer entity changes,
    // while one with an explicit red stays red. With a ByLayer target, ByBlock gives way, and so
    // does an explicit colour equal to layer "0"'s own. An explicit target replaces whatever is
    // there.
    const AcCmColor color = entity->color();
    if (m_color.isByBlock() ? color.isByLayer()
        : m_color.isByLayer() ? color.isByBlock() || color == zeroColor
                              : true)
        entity->setColor(m_color, true);

    // Same three cases as for the colour, decided by comparing linetype ids instead of asking for
    // a colour method.
    const AcDbObjectId linetype = entity->linetypeId();
    if (m_linetypeId == db->byBlockLinetype() ? linetype == db->byLayerLinetype()
        : m_linetypeId == db->byLayerLinetype() ? linetype == db->byBlockLinetype() || linetype == zeroLinetype
                                                 : true)
        entity->setLinetype(m_linetypeId, true);

    const AcDb::LineWeight weight = entity->lineWeight();
    if (m_lineWeight == AcDb::kLnWtByBlock ? weight == AcDb::kLnWtByLayer
        : m_lineWeight == AcDb::kLnWtByLayer ? weight == AcDb::kLnWtByBlock || weight == zeroWeight
                                              : true)
        entity->setLineWeight(m_lineWeight, true);
    return 0;
}

CBlockTextEntityAction::CBlockTextEntityAction(const AcDbObjectId& styleId, const AcDbObjectId& layerId)
    : m_styleId(styleId), m_layerId(layerId) {}

// The style id stays null when the style is not found or is a shape file; ApplyToEntity then
// changes only the layer.
CBlockTextEntityAction::CBlockTextEntityAction(const wchar_t* styleName, const wchar_t* layerName,
                                               AcDbDatabase* db)
    : m_layerId(LayerByName(db, layerName)) {
    AcDbTextStyleTable* styles = nullptr;
    if (db == nullptr || styleName == nullptr || db->getTextStyleTable(styles, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbTextStyleTableRecord* style = nullptr;
    if (styles->getAt(styleName, style, AcDb::kForRead) == Acad::eOk) {
        // Shape files are kept in the same table as text styles but cannot draw text.
        if (!style->isShapeFile()) m_styleId = style->objectId();
        style->close();
    }
    styles->close();
}

// Attribute definitions derive from AcDbText, so the first cast takes them as well.
int CBlockTextEntityAction::ApplyToEntity(AcDbEntity* entity) {
    if (AcDbText* text = AcDbText::cast(entity)) {
        if (!m_styleId.isNull()) text->setTextStyle(m_styleId);
    } else if (AcDbMText* mtext = AcDbMText::cast(entity)) {
        if (!m_styleId.isNull()) mtext->setTextStyle(m_styleId);
    } else {
        return 1;
    }
    // Nothing is copied from the old layer here. A ByLayer text keeps its look only if
    // CBlockEntityLayerAction has handled it earlier in the array.
    entity->setLayer(m_layerId, true, false);
    return 0;
}

CBlockEntityLayerAction::CBlockEntityLayerAction(const wchar_t* layerName, AcDbDatabase* db)
    : m_db(db), m_target(LayerByName(db, layerName)) {}

// Without a database the by-name methods and AddAllLayers do nothing, so sources have to be added
// by id.
CBlockEntityLayerAction::CBlockEntityLayerAction(const AcDbObjectId& layerId) : m_target(layerId) {}

// Erased layers are skipped. The target layer gets into the list too, which does no harm because
// ApplyToEntity passes over entities already on it.
void CBlockEntityLayerAction::AddAllLayers() {
    AcDbLayerTable* table = nullptr;
    if (m_db == nullptr || m_db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableIterator* it = nullptr;
    if (table->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
        for (; !it->done(); it->step(true, true)) {
            AcDbObjectId id;
            if (it->getRecordId(id) == Acad::eOk) m_sources.append(id);
        }
    }
    delete it;
    table->close();
}

void CBlockEntityLayerAction::AddLayer(const wchar_t* layerName) {
    const AcDbObjectId id = LayerByName(m_db, layerName);
    if (!id.isNull()) AddLayer(id);
}

void CBlockEntityLayerAction::AddLayer(const AcDbObjectId& layerId) {
    m_sources.append(layerId);
}

void CBlockEntityLayerAction::RemoveLayer(const wchar_t* layerName) {
    const AcDbObjectId id = LayerByName(m_db, layerName);
    if (!id.isNull()) RemoveLayer(id);
}

// Removes the first match only: a layer added twice is still a source after one call.
void CBlockEntityLayerAction::RemoveLayer(const AcDbObjectId& layerId) {
    const int at = m_sources.findFrom(layerId);
    if (at >= 0) m_sources.removeAt(at);
}

int CBlockEntityLayerAction::ApplyToEntity(AcDbEntity* entity) {
    const AcDbObjectId layerId = entity->layerId();
    if (layerId == m_target || !m_sources.contains(layerId)) return 0;
    AcDbLayerTableRecord* source = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(source, layerId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbLayerTableRecord* target = nullptr;
    es = acdbOpenObject(target, m_target, AcDb::kForRead);
    // The source record is already open and must be closed on this way out too. The entity has not
    // been touched yet.
    if (es != Acad::eOk) {
        source->close();
        return es;
    }
    AcDbDatabase* db = entity->database();
    // Only what would look different is made explicit. A ByLayer line on a red layer becomes
    // explicitly red if the target layer is white, but stays ByLayer if the target is red too.
    // Linetype and lineweight follow the same rule.
    if (entity->color().isByLayer() && !(source->color() == target->color())) entity->setColor(source->color(), true);
    if (db != nullptr && entity->linetypeId() == db->byLayerLinetype() &&
        source->linetypeObjectId() != target->linetypeObjectId())
        entity->setLinetype(source->linetypeObjectId(), true);
    if (entity->lineWeight() == AcDb::kLnWtByLayer && source->lineWeight() != target->lineWeight())
        entity->setLineWeight(source->lineWeight(), true);
    source->close();
    target->close();
    entity->setLayer(m_target, true, false);
    return 0;
}

// Definitions are gathered first, so ten references of one block lead to a single pass over it. A
// dynamic reference can add two: the definition it shows and the dynamic block's own.
void ApplyBlockCleanUpActions(AcArray<CBlockCleanUpAction*>& actions, const AcDbObjectIdArray& references) {
    AcDbObjectIdArray definitions;
    for (const AcDbObjectId& id : references) {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbObjectId used = reference->blockTableRecord();
        if (!definitions.contains(used)) definitions.append(used);
        const AcDbDynBlockReference dynamic(reference);
        if (dynamic.isDynamicBlock()) {
            const AcDbObjectId own = dynamic.dynamicBlockTableRecord();
            if (!definitions.contains(own)) definitions.append(own);
        }
        reference->close();
    }
    for (const AcDbObjectId& id : definitions) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk) continue;
        // Write access is held just for the definition-level step. If it is refused, that step is
        // skipped but the entities are still visited.
        if (block->upgradeOpen() == Acad::eOk) {
            for (CBlockCleanUpAction* action : actions)
                action->ApplyToBlock(block);
            block->downgradeOpen();
        }
        AcDbBlockTableRecordIterator* it = nullptr;
        if (block->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
            for (; !it->done(); it->step(true, true)) {
                AcDbEntity* entity = nullptr;
                // An entity that does not open for write, for example on a locked layer, is left
                // out of all actions.
                if (it->getEntity(entity, AcDb::kForWrite) != Acad::eOk) continue;
                // Each action sees what the earlier ones did to the entity. Return codes are not
                // looked at, so a failure in one does not stop the next.
                for (CBlockCleanUpAction* action : actions)
                    action->ApplyToEntity(entity);
                entity->close();
            }
        }
        delete it;
        block->close();
    }
}

void BlockCleanUp() {
    Tarvel::CResbufList filter(acutBuildList(RTDXF0, L"INSERT", RTNONE));
    Tarvel::CAcSelSet selection;
    if (selection.userSelect(L"选择图块:", nullptr, filter.data()) != Tarvel::CAcSelSet::kSelected) return;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return;

    AcCmColor byBlock;
    byBlock.setColorMethod(AcCmEntityColor::kByBlock);
    auto units = std::make_unique<CBlockInsertUnitsAction>(0);
    auto layer = std::make_unique<CBlockEntityLayerAction>(L"0", db);
    auto text = std::make_unique<CBlockTextEntityAction>(L"KvStandard", L"0", db);
    auto props = std::make_unique<CBlockEntityPropAction>(byBlock, db->byBlockLinetype(), AcDb::kLnWtByBlock);
    layer->AddAllLayers();
    // Must follow AddAllLayers, which would otherwise put this layer back among the sources.
    layer->RemoveLayer(L"设备-标注");
    // The order matters: props works only on layer "0", so layer has to bring the entities there
    // first. A ByLayer line from a layer that matches layer "0" arrives still ByLayer and then
    // becomes ByBlock; with props first it would be skipped. The array holds plain pointers, and
    // the unique_ptrs keep the actions alive until the call returns.
    AcArray<CBlockCleanUpAction*> actions;
    actions.append(units.get());
    actions.append(layer.get());
    actions.append(text.get());
    actions.append(props.get());
    ApplyBlockCleanUpActions(actions, ids);
}

} // namespace housekeeping
