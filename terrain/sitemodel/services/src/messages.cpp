// The relation messages of new section views and of new numbered objects.
#include "sitemodel/services/messages.h"

#include "sitemodel/model/graph.h"
#include "sitemodel/model/varsland.h"

#include "db/dbsort.h"
#include "db/dbsymtb.h"

using Tarvel::CObjRelMsgObject;

IMPLEMENT_DYNAMIC(CCivilMsgNewSectionView, CObjRelMsgObject)
IMPLEMENT_DYNAMIC(CCivilMsgNewObjectNumber, CObjRelMsgObject)

namespace {

// The block lists an appended entity only after the append, and the view's
// sections are added to it after the append: they are moved once the view
// is closed. One reactor a view; it
// leaves the view and deletes itself then.
class SectionOrderOnClose : public AcDbObjectReactor {
public:
    void objectClosed(const AcDbObjectId id) override {
        AcDbObject* view = nullptr;
        if (acdbOpenObject(view, id, AcDb::kForNotify) == Acad::eOk) {
            view->removeReactor(this);
            view->close();
        }
        MoveSectionsAboveView(id);
        delete this;
    }
};

} // namespace

void MoveSectionsAboveView(const AcDbObjectId& viewId) {
    CCivilDbGraphCrossSection* view = nullptr;
    if (acdbOpenObject(view, viewId, AcDb::kForRead) != Acad::eOk) return;
    const AcDbObjectIdArray sections = view->GetSectionIds();
    const AcDbObjectId blockId = view->ownerId();
    view->close();
    if (sections.isEmpty()) return;
    // The block may still be open for write by whoever appended the view:
    // its table is then reached through that opening.
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    if (es == Acad::eWasOpenForWrite) es = acdbOpenObject(block, blockId, AcDb::kForNotify);
    if (es != Acad::eOk) return;
    AcDbSortentsTable* table = nullptr;
    es = acdbGetSortentsTable(block, table, AcDb::kForWrite, true);
    block->close();
    if (es != Acad::eOk) return;
    table->moveAbove(sections, viewId);
    table->close();
}

void CCivilMsgNewSectionView::OnMessage(AcDbObject* changed, int) {
    auto* view = CCivilDbGraphCrossSection::cast(changed);
    // Its sections are usually added after the append, before the view is
    // closed.
    if (view == nullptr || view->objectId().isNull()) return;
    view->addReactor(new SectionOrderOnClose);
}

void CCivilMsgNewObjectNumber::OnMessage(AcDbObject* changed, int) {
    auto* entity = AcDbEntity::cast(changed);
    AcDbDatabase* db = entity != nullptr ? entity->database() : nullptr;
    if (db == nullptr || entity->ownerId() != db->modelSpaceId()) return;
    CCivilDbVarsLand* vars = CCivilDbVarsLand::GetVars(AcDb::kForWrite, db);
    if (vars == nullptr) return;
    vars->IncrementObjectNumber(entity->isA());
    vars->close();
}
