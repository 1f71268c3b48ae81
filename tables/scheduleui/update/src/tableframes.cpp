// The frame refresh of drawn tables, one pass per table entity class.
#include "scheduleui/update/tableframes.h"

#include "scheduleui/update/tableupdater.h"

#include "schedules/kinds/bcstaketable.h"
#include "schedules/kinds/ctrlpnttable.h"
#include "schedules/kinds/ewktable.h"
#include "schedules/kinds/hcurvetable.h"
#include "schedules/kinds/intercurvetable.h"
#include "schedules/kinds/landstktable.h"
#include "schedules/kinds/slopeareatable.h"
#include "schedules/kinds/slopeworkstable.h"
#include "schedules/kinds/stkcoordtable.h"
#include "schedules/kinds/subgradeewktable.h"
#include "schedules/kinds/subgradetable.h"
#include "schedules/kinds/vcurvetable.h"
#include "schedules/kinds/widentable.h"

#include "roadcore/frame/bordermanager.h"

#include "dbframe/wrapperstore.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

#include <memory>

namespace scheduleui {
namespace {

// The position of the table's frame reference: the first block reference
// among its entities, when it is one of the frame's.
bool FramePosition(const Tarvel::CCivilEntity& table, const AcDbObjectIdArray& references, AcGePoint3d& position) {
    AcDbObjectIdArray entities;
    table.GetEntityIds(entities);
    // The first entity that turns out to be a block reference settles the answer. If it belongs to
    // another block, the loop ends with false and later entities are not looked at.
    for (const AcDbObjectId& id : entities) {
        AcDbEntity* entity = nullptr;
        // An entity that does not open is passed over and the search goes on, so one bad id does
        // not end it.
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbBlockReference* reference = AcDbBlockReference::cast(entity);
        // The point is copied while the entity is still open. After the close below, the pointer
        // is only compared with null and no longer followed.
        const AcGePoint3d at = reference != nullptr ? reference->position() : AcGePoint3d();
        entity->close();
        if (reference == nullptr) continue;
        if (!references.contains(id)) return false;
        position = at;
        return true;
    }
    return false;
}

// Entity supplies the application name for the selection, and entityClass the runtime class for
// opening, so both must name the same class. A class without tables gives true; only an empty
// reference list gives false.
template <class Entity>
bool RefreshTableFrames(CRuntimeClass* entityClass, const CBorderManager& frames, const AcDbObjectIdArray& references) {
    if (references.isEmpty()) return false;
    AcDbObjectIdArray ids;
    if (!SelectTableEntities(Entity::GetFullAppName(), ids)) return true;
    // Built after the selection, so a class without tables causes no layout switch. Its destructor
    // puts the user's layout back once the loop is done.
    CLayoutGuard guard(true);
    for (const AcDbObjectId& id : ids) {
        // Each table is opened from the model layout, whatever layout the table before it left
        // current.
        guard.SwitchTo(CLayoutGuard::ModelLayoutName());
        Tarvel::CCivilEntity* opened = nullptr;
        if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead, entityClass, false) != Acad::eOk ||
            opened == nullptr)
            continue;
        // Frees the wrapper object on each way out of the iteration. Closing the entity is a
        // separate step, so both paths below call Close themselves.
        std::unique_ptr<Tarvel::CCivilEntity> held(opened);
        auto* table = dynamic_cast<Entity*>(opened);
        if (table == nullptr) {
            opened->Close();
            continue;
        }
        guard.SwitchTo(table->GetOwnerName());
        AcGePoint3d position;
        if (FramePosition(*opened, references, position)) {
            CBorderData data = table->GetBorderData();
            // Must be read before insertPt is overwritten below, as it is the way from the old
            // insertion point to the new one. With insertPt (100, 50) and the frame at (130, 40),
            // the offset is (30, -10), and a pageIndexPt of (110, 55) becomes (140, 45).
            const AcGeVector3d offset = position - data.insertPt;
            data.drawArea = frames.GetDrawArea(position);
            data.centerPt = frames.GetCenterPt(position);
            data.insertPt = position;
            data.totalPagePt += offset;
            data.pageIndexPt += offset;
            data.stkRangePt += offset;
            // The table was opened for read and is raised to write only here, once there is
            // something to store. If that fails, the computed data is dropped and the table keeps
            // its old frame.
            if (opened->UpgradeOpen() == Acad::eOk) table->SetBorderData(data);
        }
        opened->Close();
    }
    return true;
}

} // namespace

bool GetFrameReferences(const wchar_t* frameName, int frameType, AcDbObjectIdArray& references) {
    CString block;
    // The name and number are joined without a separator: "A" and 3 give "A3", and a null name
    // gives just "3".
    block.Format(L"%s%d", frameName != nullptr ? frameName : L"", frameType);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(block, record, AcDb::kForRead, false);
    // Closed before the result is checked, so the block table does not stay open when the block is
    // missing.
    table->close();
    if (es != Acad::eOk || record == nullptr) return false;
    // The first flag limits the list to direct references, the second leaves unloaded parts of the
    // drawing alone. FramePosition compares a table's own entities with these ids.
    record->getBlockReferenceIds(references, true, false);
    record->close();
    return !references.isEmpty();
}

bool UpdateTableFrames(int frameType, const wchar_t* frameName) {
    // The whole refresh under the lock, not only the look-up of the block.
    AcAxDocLock lock;
    AcDbObjectIdArray references;
    // No block or no reference means there is nothing to refresh, which counts as success.
    if (!GetFrameReferences(frameName, frameType, references)) return true;
    CBorderManager frames;
    // Has to come before the passes, which ask this object for the drawing area and centre. The
    // number is cast as it is, so the caller must pass a BorderType value.
    frames.SetBorderType(static_cast<BorderType>(frameType), false, frameName != nullptr ? frameName : L"");
    // Every table entity class, one pass each.
    RefreshTableFrames<CRDHCurveTblEnt>(RUNTIME_CLASS(CRDHCurveTblEnt), frames, references);
    // The result of a pass is dropped, so a class without tables does not hold up the next one. A
    // new table class needs its own line in this list.
    RefreshTableFrames<CEwkTblEnt>(RUNTIME_CLASS(CEwkTblEnt), frames, references);
    RefreshTableFrames<CRDInterCurveTblEnt>(RUNTIME_CLASS(CRDInterCurveTblEnt), frames, references);
    RefreshTableFrames<CRDLandStkTblEnt>(RUNTIME_CLASS(CRDLandStkTblEnt), frames, references);
    RefreshTableFrames<CRDStkCoordTblEnt>(RUNTIME_CLASS(CRDStkCoordTblEnt), frames, references);
    RefreshTableFrames<CRDVCurveTblEnt>(RUNTIME_CLASS(CRDVCurveTblEnt), frames, references);
    RefreshTableFrames<CRDWidenTblEnt>(RUNTIME_CLASS(CRDWidenTblEnt), frames, references);
    RefreshTableFrames<CSlopeAreaTblEnt>(RUNTIME_CLASS(CSlopeAreaTblEnt), frames, references);
    RefreshTableFrames<CSubgradeEwkTblEnt>(RUNTIME_CLASS(CSubgradeEwkTblEnt), frames, references);
    RefreshTableFrames<CRDCtrlPntTblEnt>(RUNTIME_CLASS(CRDCtrlPntTblEnt), frames, references);
    RefreshTableFrames<CSubgradeTblEnt>(RUNTIME_CLASS(CSubgradeTblEnt), frames, references);
    RefreshTableFrames<CSlopeWorksTblEnt>(RUNTIME_CLASS(CSlopeWorksTblEnt), frames, references);
    RefreshTableFrames<CBCStakeTblEnt>(RUNTIME_CLASS(CBCStakeTblEnt), frames, references);
    return true;
}

} // namespace scheduleui
