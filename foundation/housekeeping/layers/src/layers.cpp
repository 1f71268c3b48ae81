// The layer commands over the working drawing's layer table. Layer records
// are opened for read and upgraded for the change; records and entities
// that do not open are skipped.
#include "housekeeping/layers/layers.h"

#include "editorkit/edutil.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

namespace housekeeping {
namespace {

using Tarvel::CAcSelSet;
using Tarvel::CAcUiPrBase;

// Can be null when there is no working database; the callers test for that.
AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// An empty result means that the layer did not open or has no name, and the commands below use it
// as their sign to stop. The text is copied into the CString before the record closes, because
// getName points into the record.
CString LayerName(const AcDbObjectId& layerId) {
    CString name;
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return name;
    const wchar_t* text = nullptr;
    if (layer->getName(text) == Acad::eOk && text != nullptr) name = text;
    layer->close();
    return name;
}

bool IsCurrentLayer(const AcDbObjectId& layerId) {
    AcDbDatabase* db = WorkingDb();
    return db != nullptr && db->clayer() == layerId;
}

void MakeCurrent(const AcDbObjectId& layerId) {
    if (AcDbDatabase* db = WorkingDb()) db->setClayer(layerId);
}

// The layer of an entity, open for read for the time of the call.
bool EntityLayer(const AcDbObjectId& id, AcDbObjectId& layerId, CString& layerName) {
    // The outputs are set on success alone. The entity is closed again before returning, which
    // lets the caller open the same one for write straight afterwards.
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    layerId = entity->layerId();
    layerName = entity->layer().kwszPtr();
    entity->close();
    return true;
}

// The entity open for write, or null when it does not open (the host
// refuses one on a locked layer): such entities stay as they are.
AcDbEntity* OpenForLayerChange(const AcDbObjectId& id) {
    AcDbEntity* entity = nullptr;
    return acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk ? entity : nullptr;
}

// Asks for objects until no object is picked; calls fn(layer record open
// for read, the entity's layer name) for each one's layer. The record is
// closed after the call unless fn closed it (it answers true then).
template <class Fn> void EachPickedLayer(const wchar_t* message, Fn&& fn) {
    Tarvel::CAcUiPrEntity prompt(message, nullptr);
    // Any status other than a picked object, such as Enter or Esc, ends the loop. An entity or
    // layer that does not open just leads to the next prompt.
    while (prompt.go() == CAcUiPrBase::kNormal) {
        AcDbObjectId layerId;
        CString layerName;
        if (!EntityLayer(prompt.objectId(), layerId, layerName)) continue;
        AcDbLayerTableRecord* layer = nullptr;
        if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) continue;
        // Closing here unless fn answers true keeps the record from being closed twice. The answer
        // says nothing about success and does not stop the loop.
        if (!fn(layer, layerName)) layer->close();
    }
}

// The layers of the objects the user selects, unique, in the order first
// met; false when the selection did not select anything.
bool SelectedLayers(const wchar_t* addPrompt, AcDbObjectIdArray& layers) {
    // A true result guarantees at least one layer, and AllButSelected relies on that for kept[0].
    // Objects on A, B and A again give A, B. Objects were selected but none opened: the answer is
    // false as well.
    CAcSelSet selection;
    if (selection.userSelect(addPrompt) != CAcSelSet::kSelected) return false;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    for (const AcDbObjectId& id : ids) {
        AcDbObjectId layerId;
        CString layerName;
        if (EntityLayer(id, layerId, layerName) && !layers.contains(layerId)) layers.append(layerId);
    }
    return !layers.isEmpty();
}

// Calls fn(record open for read) for every layer not erased; the record is
// closed after the call.
template <class Fn> void EachLayer(Fn&& fn) {
    AcDbDatabase* db = WorkingDb();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbLayerTableIterator* it = nullptr;
    if (table->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
        // Erased layers are skipped both when the iterator is made and when it steps. The continue
        // below still reaches the step, so a record that does not open cannot hold up the loop.
        for (; !it->done(); it->step(true, true)) {
            AcDbLayerTableRecord* layer = nullptr;
            if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk) continue;
            fn(layer);
            // fn may have upgraded the record to write; closing it is what commits the change. fn
            // itself must not close it, unlike the one passed to EachPickedLayer.
            layer->close();
        }
    }
    // The iterator works on the table, so it goes before the table is closed. Deleting null is
    // allowed when it could not be made.
    delete it;
    table->close();
}

// Regenerates for the layers given; an empty list, as when no layer changed, costs nothing.
void Regenerate(const AcDbObjectIdArray& layers) {
    if (!layers.isEmpty()) Tarvel::regenLayers(layers, 1);
}

// The three "all but these" commands: which state they set.
enum class LayerState { kFrozen, kOff, kLocked };

// Locked is the default case here and in SetState, so a value added to LayerState would be treated
// as locked until both get a case of their own.
bool HasState(const AcDbLayerTableRecord* layer, LayerState state) {
    switch (state) {
    case LayerState::kFrozen:
        return layer->isFrozen();
    case LayerState::kOff:
        return layer->isOff();
    default:
        return layer->isLocked();
    }
}

// The record must already be open for write, which is why callers upgrade it first.
void SetState(AcDbLayerTableRecord* layer, LayerState state, bool on) {
    switch (state) {
    case LayerState::kFrozen:
        layer->setIsFrozen(on);
        break;
    case LayerState::kOff:
        layer->setIsOff(on);
        break;
    default:
        layer->setIsLocked(on);
        break;
    }
}

// Collects the layers to keep, puts the state on the others, reports the count and makes sure that
// a kept layer is current. Example: with layers 0, A, B and C, A kept and B already off, turning
// off the others changes 0 and C and reports 2; if 0 was current, A becomes current.
void AllButSelected(const wchar_t* addPrompt, LayerState state) {
    AcDbObjectIdArray kept;
    if (!SelectedLayers(addPrompt, kept)) return;
    // A frozen layer cannot be current: the first kept one becomes current
    // before any layer freezes.
    bool currentChanged = false;
    AcDbDatabase* db = WorkingDb();
    if (state == LayerState::kFrozen && db != nullptr && !kept.contains(db->clayer())) {
        MakeCurrent(kept[0]);
        currentChanged = true;
    }
    int count = 0;
    AcDbObjectIdArray locked;
    EachLayer([&](AcDbLayerTableRecord* layer) {
        // Layers already in the state are passed over, so count holds real changes and no record
        // is upgraded needlessly.
        if (kept.contains(layer->objectId()) || HasState(layer, state)) return;
        if (layer->upgradeOpen() != Acad::eOk) return;
        SetState(layer, state, true);
        ++count;
        // Ids are gathered for locking alone, so Regenerate does nothing for the other two states.
        // It runs after EachLayer, when the records and the table are closed again.
        if (state == LayerState::kLocked) locked.append(layer->objectId());
    });
    Regenerate(locked);
    switch (state) {
    case LayerState::kFrozen:
        acutPrintf(L"\n已冻结 %d 个图层。", count);
        if (currentChanged) acutPrintf(L"\n图层 %s 为当前图层", LayerName(kept[0]).GetString());
        // Freezing is finished here: its change of current layer was made before the loop, so the
        // check after the switch serves the other two states.
        return;
    case LayerState::kOff:
        acutPrintf(L"\n已关闭 %d 个图层。", count);
        break;
    default:
        acutPrintf(L"\n已锁定 %d 个图层。", count);
        break;
    }
    // A current layer may be off or locked, so for these states the change can wait until the loop
    // is done. For locking the message has no line break in front and continues the line with the
    // count.
    if (db != nullptr && !kept.contains(db->clayer())) {
        MakeCurrent(kept[0]);
        acutPrintf(state == LayerState::kOff ? L"\n图层 %s 为当前图层" : L"图层 %s 为当前图层",
                   LayerName(kept[0]).GetString());
    }
}

// Clears the state on every layer that has it; the layers changed.
AcDbObjectIdArray ClearEverywhere(LayerState state) {
    // Returns the ids so that thawing and unlocking can regenerate just the layers they changed;
    // the command that turns layers on ignores them.
    AcDbObjectIdArray changed;
    EachLayer([&](AcDbLayerTableRecord* layer) {
        // The order of the test matters: a record is upgraded for write only if it has the state.
        // One that cannot be upgraded keeps its state and is left out of the list.
        if (!HasState(layer, state) || layer->upgradeOpen() != Acad::eOk) return;
        SetState(layer, state, false);
        changed.append(layer->objectId());
    });
    return changed;
}

} // namespace

void LayerFreeze() {
    EachPickedLayer(L"\n选择要冻结图层上的对象", [](AcDbLayerTableRecord* layer, const CString& name) {
        // The current layer cannot be frozen, so it is refused with a message and the prompt comes
        // again. Returning false leaves the closing of the record to EachPickedLayer.
        if (IsCurrentLayer(layer->objectId())) {
            acutPrintf(L"\n无法冻结图层 %s。它是当前图层。", name.GetString());
        } else if (layer->upgradeOpen() == Acad::eOk) {
            layer->setIsFrozen(true);
            acutPrintf(L"\n图层 %s 已冻结", name.GetString());
        }
        return false;
    });
}

void LayerOff() {
    EachPickedLayer(L"\n选择要关闭图层上的对象", [](AcDbLayerTableRecord* layer, const CString& name) {
        // Unlike freezing, turning off the current layer is possible, but it takes a confirmation.
        // With "no" or a cancelled question the layer stays on and the command goes on to the next
        // pick.
        if (IsCurrentLayer(layer->objectId())) {
            CString question;
            question.Format(L"图层 %s 为当前图层。是否关闭它？", name.GetString());
            bool yes = false;
            if (Tarvel::yesNoPrompt(question, yes, false) != CAcUiPrBase::kNormal || !yes) return false;
        }
        if (layer->upgradeOpen() != Acad::eOk) return false;
        layer->setIsOff(true);
        acutPrintf(L"\n已关闭图层 %s。", name.GetString());
        return false;
    });
}

void LayerLock() {
    EachPickedLayer(L"\n选择要锁定的图层上的对象", [](AcDbLayerTableRecord* layer, const CString&) {
        // A layer that is already locked is not upgraded, but it is still reported as locked and
        // regenerated.
        if (!layer->isLocked() && layer->upgradeOpen() == Acad::eOk) layer->setIsLocked(true);
        const wchar_t* text = nullptr;
        layer->getName(text);
        acutPrintf(L"\n图层 %s 已锁定", text != nullptr ? text : L"");
        AcDbObjectIdArray regen;
        regen.append(layer->objectId());
        // text points into the record, so the message is printed and the id noted before closing.
        // The record is closed before the regeneration, so that this does not meet a layer still
        // open for write, and true tells EachPickedLayer not to close it again.
        layer->close();
        Regenerate(regen);
        return true;
    });
}

void LayerUnlock() {
    EachPickedLayer(L"\n选择要解锁的图层上的对象", [](AcDbLayerTableRecord* layer, const CString&) {
        // The counterpart of LayerLock with the same order: change, print, note the id, close,
        // regenerate. A layer that was not locked is just reported.
        if (layer->isLocked() && layer->upgradeOpen() == Acad::eOk) layer->setIsLocked(false);
        const wchar_t* text = nullptr;
        layer->getName(text);
        acutPrintf(L"\n已解锁图层 %s。", text != nullptr ? text : L"");
        AcDbObjectIdArray regen;
        regen.append(layer->objectId());
        layer->close();
        Regenerate(regen);
        return true;
    });
}

void LayerFreezeOthers() {
    AllButSelected(L"\n选择不需要冻结的图层上的对象:", LayerState::kFrozen);
}

void LayerOffOthers() {
    AllButSelected(L"\n选择不需要关闭的图层上的对象:", LayerState::kOff);
}

void LayerLockOthers() {
    AllButSelected(L"\n选择不需要锁定的图层上的对象:", LayerState::kLocked);
}

void LayerThawAll() {
    // Objects on a frozen layer are left out of regeneration, so they need one after thawing in
    // order to show again.
    Regenerate(ClearEverywhere(LayerState::kFrozen));
    acutPrintf(L"\n所有图层均已解冻。");
}

void LayerOnAll() {
    // No regeneration follows, as objects on a layer that is off are still regenerated with the
    // drawing and just not shown.
    ClearEverywhere(LayerState::kOff);
    acutPrintf(L"\n所有图层均已打开。");
}

void LayerUnlockAll() {
    Regenerate(ClearEverywhere(LayerState::kLocked));
    acutPrintf(L"\n所有图层均已解锁。");
}

void LayerMakeCurrent() {
    Tarvel::CAcUiPrEntity prompt(L"\n选择其图层将成为当前图层的对象", nullptr);
    if (prompt.go() != CAcUiPrBase::kNormal) return;
    AcDbObjectId layerId;
    CString layerName;
    if (!EntityLayer(prompt.objectId(), layerId, layerName)) return;
    // Looks the name up through the layer record rather than taking the entity's, so a layer that
    // does not open is found out before it is made current.
    const CString name = LayerName(layerId);
    if (name.IsEmpty()) return;
    MakeCurrent(layerId);
    acutPrintf(L"\n当前图层为 %s。", name.GetString());
}

void LayerToCurrent() {
    AcDbDatabase* db = WorkingDb();
    if (db == nullptr) return;
    // Read once before the user selects, so all objects go to one layer, and the message names
    // that same layer.
    const AcDbObjectId current = db->clayer();
    const CString currentName = LayerName(current);
    if (currentName.IsEmpty()) return;
    CAcSelSet selection;
    if (selection.userSelect(L"\n选择要更改到当前图层的对象:") != CAcSelSet::kSelected) return;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    int count = 0;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectId layerId;
        CString layerName;
        // Objects already on the current layer are skipped and not counted. Of five selected, with
        // two already there and one on a locked layer, two are moved and the message says 2.
        if (!EntityLayer(id, layerId, layerName) || layerId == current) continue;
        AcDbEntity* entity = OpenForLayerChange(id);
        if (entity == nullptr) continue;
        // Sets the layer by id; true carries the change to the entity's subentities. The count
        // rises only when the host accepts it.
        if (entity->setLayer(current, true) == Acad::eOk) ++count;
        entity->close();
    }
    acutPrintf(L"\n已将 %d 个对象更改到图层 %s。", count, currentName.GetString());
}

// Takes the objects first and the target second. The target comes either from a picked object's
// layer or, after the keyword Name, from a typed layer name. A cancelled step returns before
// anything has been changed.
void MoveToLayer() {
    CAcSelSet selection;
    if (selection.userSelect(L"\n选择要移动的对象:") != CAcSelSet::kSelected) return;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    Tarvel::CAcUiPrEntity target(L"选择目标图层上的对象或 [名称(N)] <名称>", L"Name");
    target.setAllowNone(false);
    const CAcUiPrBase::Status status = target.go();
    AcDbObjectId layerId;
    if (status == CAcUiPrBase::kKeyWord) {
        Tarvel::CAcUiPrString name(L"\n输入图层名称", true);
        if (name.go() != CAcUiPrBase::kNormal) return;
        AcDbDatabase* db = WorkingDb();
        AcDbLayerTable* table = nullptr;
        if (db != nullptr && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
            // The result is not tested here: for an unknown name layerId stays null, and so it
            // does when the table did not open. The one check below covers both.
            table->getAt(name.value(), layerId);
            table->close();
        }
        if (layerId.isNull()) {
            acutPrintf(L"\n输入的图层名称有误。");
            return;
        }
    } else if (status == CAcUiPrBase::kNormal) {
        CString layerName;
        if (!EntityLayer(target.objectId(), layerId, layerName)) return;
    } else {
        return;
    }
    for (const AcDbObjectId& id : ids) {
        // Objects on locked layers do not open and stay where they are. Unlike LayerToCurrent,
        // this command neither skips objects already on the target nor prints a count.
        AcDbEntity* entity = OpenForLayerChange(id);
        if (entity == nullptr) continue;
        entity->setLayer(layerId, true, false);
        entity->close();
    }
}

} // namespace housekeeping
