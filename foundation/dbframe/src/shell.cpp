// The module shell: dbframe's entry point and the table of its run-time
// classes, registered at load and removed, children before parents, at
// unload.
#include "classtable.h"
#include "databasedata.h"
#include "servicesmodule.h"
#include "wrapperdata.h"

#include "dbframe/assoc.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilvars.h"
#include "dbframe/dbentity.h"
#include "dbframe/dbobject.h"
#include "dbframe/explodestream.h"
#include "dbframe/filers.h"
#include "dbframe/geomstreams.h"
#include "dbframe/grips.h"
#include "dbframe/listeners.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/resbuflist.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"
#include "dbframe/viewframe.h"

#include "db/dbents3.h"
#include "modulekit/entry.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <iterator>

namespace Tarvel {
namespace {

// Each class the module registers, in registration order; the hierarchy
// is built once after all of them, so a parent needs only its name here.
ClassRow g_classes[] = {
    {L"CApplicationServices", &CApplicationServices::gpDesc, [] { CApplicationServices::rxInit(); }},
    {L"CAppEditorServices", &CAppEditorServices::gpDesc, [] { CAppEditorServices::rxInit(); }},
    {L"CResbufFiler", &CResbufFiler::gpDesc, [] { CResbufFiler::rxInit(); }},
    {L"CXdataFiler", &CXdataFiler::gpDesc, [] { CXdataFiler::rxInit(); }},
    {L"CXrecordFiler", &CXrecordFiler::gpDesc, [] { CXrecordFiler::rxInit(); }},
    {L"CHashFiler", &CHashFiler::gpDesc, [] { CHashFiler::rxInit(); }},
    {L"CGripFactory", &CGripFactory::gpDesc, [] { CGripFactory::rxInit(); }},
    {L"CStreamAcad", &CStreamAcad::gpDesc, [] { CStreamAcad::rxInit(); }},
    {L"CStreamAcGi", &CStreamAcGi::gpDesc, [] { CStreamAcGi::rxInit(); }},
    {L"CStreamExplode", &CStreamExplode::gpDesc, [] { CStreamExplode::rxInit(); }},
    {L"CStreamSaveAsProxy", &CStreamSaveAsProxy::gpDesc, [] { CStreamSaveAsProxy::rxInit(); }},
    {L"CStreamExtent", &CStreamExtent::gpDesc, [] { CStreamExtent::rxInit(); }},
    {L"CStreamIntersect", &CStreamIntersect::gpDesc, [] { CStreamIntersect::rxInit(); }},
    {L"CStreamOSnap", &CStreamOSnap::gpDesc, [] { CStreamOSnap::rxInit(); }},
    {L"CObjectConstraint", &CObjectConstraint::gpDesc, [] { CObjectConstraint::rxInit(); }},
    {L"CObjectListener", &CObjectListener::gpDesc, [] { CObjectListener::rxInit(); }},
    {L"CDbObjectAssoc", &CDbObjectAssoc::gpDesc, [] { CDbObjectAssoc::rxInit(); }},
    {L"CObjRelGraph", &CObjRelGraph::gpDesc, [] { CObjRelGraph::rxInit(); }},
    {L"CObjRelGraphDatabaseReactor", &CObjRelGraphDatabaseReactor::gpDesc,
     [] { CObjRelGraphDatabaseReactor::rxInit(); }},
    {L"CDbEntity", &CDbEntity::gpDesc, [] { CDbEntity::rxInit(); }},
    {L"CDbObject", &CDbObject::gpDesc, [] { CDbObject::rxInit(); }},
    {L"CDbVars", &CDbVars::gpDesc, [] { CDbVars::rxInit(); }},
    {L"CCivilDbObject", &CCivilDbObject::gpDesc, [] { CCivilDbObject::rxInit(); }},
    {L"CCivilDbStyle", &CCivilDbStyle::gpDesc, [] { CCivilDbStyle::rxInit(); }},
    {L"CCivilDbVars", &CCivilDbVars::gpDesc, [] { CCivilDbVars::rxInit(); }},
    {L"CCivilDbVarsDwgSetup", &CCivilDbVarsDwgSetup::gpDesc, [] { CCivilDbVarsDwgSetup::rxInit(); }},
    {L"CCivilDbVarsObjectLayer", &CCivilDbVarsObjectLayer::gpDesc, [] { CCivilDbVarsObjectLayer::rxInit(); }},
    {L"CCivilDbEntity", &CCivilDbEntity::gpDesc, [] { CCivilDbEntity::rxInit(); }},
    {L"CCivilDbViewFrame", &CCivilDbViewFrame::gpDesc, [] { CCivilDbViewFrame::rxInit(); }},
    {L"CDatabaseData", &CDatabaseData::gpDesc, [] { CDatabaseData::rxInit(); }},
    {L"CDatabaseDataZEBBase", &CDatabaseDataZEBBase::gpDesc, [] { CDatabaseDataZEBBase::rxInit(); }},
    {L"CBaseEventReactor", &CBaseEventReactor::gpDesc, [] { CBaseEventReactor::rxInit(); }},
};

void Init(void*) {
    // The host's wipeout classes are built into this host: nothing to load,
    // only make sure they are registered.
    AcDbWipeout::desc();
    registerClasses(g_classes, std::size(g_classes));
    initApplicationServices();
    resetDynUpdate();
}

void Unload() {
    // While another module uses the services they stay; the classes go.
    unloadApplicationServices();
    removeClasses(g_classes, std::size(g_classes));
}

const modulekit::Module kModule{.name = L"dbframe", .init = Init, .unload = Unload};

} // namespace

// A class whose name another class already holds ends the host.
void registerClasses(ClassRow* rows, size_t count) {
    size_t registered = 0;
    for (size_t i = 0; i < count; ++i) {
        ClassRow& row = rows[i];
        AcRxClass* existing = acrxFindAcRxClass(row.name);
        if (existing != nullptr && existing != *row.desc) acrx_abort(L"Class mismatch");
        row.init();
        row.registered = true;
        ++registered;
    }
    if (registered > 0) acrxBuildClassHierarchy();
}

namespace {
void RemoveRow(ClassRow* rows, size_t count, ClassRow& row) {
    if (!row.registered) return;
    row.registered = false; // before the children, so a cycle cannot recurse forever
    AcRxClass* cls = *row.desc;
    for (size_t i = 0; i < count; ++i) {
        ClassRow& other = rows[i];
        if (other.registered && *other.desc && cls && (*other.desc)->myParent() == cls)
            RemoveRow(rows, count, other);
    }
    if (cls) deleteAcRxClass(cls);
    *row.desc = nullptr;
}
} // namespace

void removeClasses(ClassRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i)
        RemoveRow(rows, count, rows[i]);
}

} // namespace Tarvel

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(Tarvel::kModule, msg, appId);
}
