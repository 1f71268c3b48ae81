// The old-site upgrade of the drawing initialisation.
#include "siteupgrade.h"

#include "sitemodel/model/alignment.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/site.h"

#include "dbframe/civildb.h"
#include "dbframe/objrefs.h"
#include "dbframe/objrelgraph.h"

#include "db/dbsymtb.h"

namespace {

// Gives a site without an alignment a straight one between its start and end stations and moves
// its sample line groups there. The site is read and closed first, the alignment is built and
// appended to the site's block, then the groups and their lines are pointed at it, and the site
// itself is changed last. An open or append error up to the append ends the upgrade with the site
// unchanged.
constexpr const wchar_t* kAlignmentLayer = L"路线";
// A site named "A" gives the alignment name "A-路线".
constexpr const wchar_t* kAlignmentName = L"%s-路线";

// Enters what the entity refers to in its drawing's relation graph.
void AddToGraph(Tarvel::CCivilDbEntity* entity) {
    Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(entity->database());
    if (graph == nullptr) return;
    Tarvel::CObjReferenceMap references(Tarvel::CObjReferenceMap::kRelations);
    entity->CollectReferences(references);
    graph->AddReferences(entity, references);
}

AcDbObjectId LayerId(AcDbDatabase* db, const wchar_t* name) {
    // Stays null when the table cannot be opened or has no such layer; UpgradeSite then leaves the
    // alignment on its default layer.
    AcDbObjectId id;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

// The group and its sample lines refer to the alignment.
void HandOver(const AcDbObjectId& groupId, const AcDbObjectId& alignment) {
    CCivilDbSampleLineGroup* group = nullptr;
    if (acdbOpenObject(group, groupId, AcDb::kForWrite) != Acad::eOk) return;
    for (const AcDbObjectId& lineId : group->GetSampleLines()) {
        CCivilDbSampleLine* line = nullptr;
        // A line that cannot be opened is passed over, and the rest of the group is still handed
        // over.
        if (acdbOpenObject(line, lineId, AcDb::kForWrite) != Acad::eOk) continue;
        line->SetAlignmentId(alignment);
        line->Update();
        // Entered after SetAlignmentId, so that the references collected include the new
        // alignment.
        AddToGraph(line);
        line->close();
    }
    group->SetAlignmentId(alignment);
    AddToGraph(group);
    group->close();
}

} // namespace

Acad::ErrorStatus sitemodel::UpgradeSite(const AcDbObjectId& id) {
    CCivilDbSite* site = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(site, id, AcDb::kForRead); es != Acad::eOk) return es;
    // Makes a repeated call harmless: the last step below sets this id, and the next call ends
    // here.
    if (!site->GetAlignmentId().isNull()) {
        site->close();
        return Acad::eOk;
    }
    AcDbDatabase* db = site->database();
    const double startStation = site->GetStartStation(), endStation = site->GetEndStation();
    AcGePoint3d start, end;
    site->GetPointAtStation(startStation, start);
    site->GetPointAtStation(endStation, end);
    const AcDbObjectIdArray groups = site->GetSampleLineGroups();
    const AcDbObjectId blockId = site->ownerId();
    CString name;
    name.Format(kAlignmentName, site->GetName().GetString());
    // What is needed later has been copied by now. The site must not stay open for read, or the
    // open for write at the end would be refused.
    site->close();

    auto* alignment = new CCivilDbAlignment();
    alignment->setDatabaseDefaults(db);
    alignment->SetStartStation(startStation);
    alignment->SetName(name);
    const AcDbObjectId layer = LayerId(db, kAlignmentLayer);
    if (!layer.isNull()) alignment->setLayer(layer);
    alignment->SetStyleId(Tarvel::getDefaultStyleId(CCivilDbAlignmentStyle::desc(), db));
    for (const AcDbObjectId& group : groups)
        alignment->AddSampleLineGroup(group);
    alignment->AddLine(start, end);

    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    AcDbObjectId alignmentId;
    if (es == Acad::eOk) {
        es = block->appendAcDbEntity(alignmentId, alignment);
        block->close();
    }
    if (es != Acad::eOk) {
        // Until the append succeeds the alignment belongs to this function; afterwards the
        // database owns it and it may only be closed.
        delete alignment;
        return es;
    }
    alignment->close();

    for (const AcDbObjectId& group : groups)
        HandOver(group, alignmentId);
    if (acdbOpenObject(site, id, AcDb::kForWrite) == Acad::eOk) {
        site->ClearSampleLineGroups();
        site->SetAlignmentId(alignmentId);
        site->close();
    }
    return Acad::eOk;
}
