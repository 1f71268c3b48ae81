// The event reactor's callbacks and the database reactor.
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/messages.h"
#include "sitemodel/services/services.h"

#include "sitemodel/model/alignment.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/site.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/upgrades.h"

#include "dbframe/services.h"

#include <array>
#include <cwctype>
#include <string>

// Ties the site model's per-drawing state to the host's events: a drawing is initialised when its
// file has been opened, when it is the working drawing as the services start, and again after its
// proxies are resurrected. That state is keyed by the database's address, so it has to go when the
// database does. The two reactors reach each other through GetSitemodelServices, which gives null
// while no services object is set. m_messages owns the relation messages and the graphs get plain
// pointers to them, which fixes the order of steps when messages are replaced or removed.
ACRX_NO_CONS_DEFINE_MEMBERS(CSitemodelEventReactor, AcRxEventReactor)
ACRX_NO_CONS_DEFINE_MEMBERS(CSitemodelDatabaseReactor, AcDbDatabaseReactor)

namespace {

// The commands during which the host opens drawings only to paste from them.
bool IsPasteCommand(const wchar_t* names) {
    // The whole text is compared, not a part of it: "PasteClip" becomes "pasteclip" and matches,
    // while a longer text that merely contains it does not. Null gives no match.
    std::wstring lower;
    for (const wchar_t* c = names; c != nullptr && *c != 0; ++c)
        lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*c)));
    return lower == L"pasteorig" || lower == L"pasteclip";
}

// The classes whose appended objects the relation messages hear of: the
// section view's message, then the three of the object number's.
std::array<AcRxClass*, 4> MessageClasses() {
    // Position decides the handler: RegisterMessages gives entry 0 the first message and entries 1
    // to 3 the second, so a reordering here changes what a class triggers.
    return {CCivilDbGraphCrossSection::desc(), CCivilDbSurfaceTin::desc(), CCivilDbAlignment::desc(),
            CCivilDbSite::desc()};
}

} // namespace

CSitemodelEventReactor::CSitemodelEventReactor() {
    // Without an event source nothing is registered, and m_registered keeps the destructor from
    // removing a reactor that was never added.
    if (AcRxEvent* events = acrxEvent) {
        events->addReactor(this);
        m_registered = true;
    }
}

CSitemodelEventReactor::~CSitemodelEventReactor() {
    // The drawings still alive keep their graphs: the messages leave them.
    for (auto& [db, messages] : m_messages)
        if (Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(db))
            for (AcRxClass* cls : MessageClasses())
                graph->RemoveMsgObject(cls);
    // Freed after the loop above, since the graphs hold plain pointers to these messages until
    // RemoveMsgObject.
    m_messages.clear();
    if (m_registered) {
        if (AcRxEvent* events = acrxEvent) events->removeReactor(this);
    }
}

bool CSitemodelEventReactor::IsDatabaseInited(const AcDbDatabase* db) const {
    return db != nullptr && m_inited.count(db) > 0;
}

void CSitemodelEventReactor::InitWorkingDatabase() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return;
    InitDatabase(db);
    if (CSitemodelServices* services = GetSitemodelServices())
        if (CSitemodelDatabaseReactor* reactor = services->GetDatabaseReactor()) reactor->AttachTo(db);
}

void CSitemodelEventReactor::AddPendingUpgrade(const AcDbDatabase* db, const AcDbObjectId& id) {
    sitemodel::AddPendingUpgrade(db, id);
}

const std::vector<AcDbObjectId>& CSitemodelEventReactor::PendingUpgrades(const AcDbDatabase* db) const {
    return sitemodel::PendingUpgrades(db);
}

int CSitemodelEventReactor::MessageCount(const AcDbDatabase* db) const {
    // The cast serves the lookup alone, as the map's key is a pointer to non-const; the database
    // is not touched.
    const auto found = m_messages.find(const_cast<AcDbDatabase*>(db));
    return found == m_messages.end() ? 0 : static_cast<int>(found->second.size());
}

void CSitemodelEventReactor::RegisterMessages(AcDbDatabase* db) {
    Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(db);
    if (graph == nullptr) return;
    Messages messages;
    messages.emplace_back(new CCivilMsgNewSectionView);
    messages.emplace_back(new CCivilMsgNewObjectNumber);
    const std::array<AcRxClass*, 4> classes = MessageClasses();
    // Moving the vector below leaves the messages where they are on the heap, so the pointers
    // handed out here stay valid. The old messages are freed by that assignment, after the graph
    // has the new ones.
    for (size_t i = 0; i < classes.size(); ++i)
        graph->SetMsgObject(classes[i], messages[i == 0 ? 0 : 1].get());
    // What the graph held before is replaced now.
    m_messages[db] = std::move(messages);
}

void CSitemodelEventReactor::initialDwgFileOpenComplete(AcDbDatabase* db) {
    AcRxEventReactor::initialDwgFileOpenComplete(db);
    Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
    if (editor->IsCommandActive()) {
        CString names;
        if (editor->GetCommandNames(names) == Acad::eOk && IsPasteCommand(names)) return;
    }
    InitDatabase(db);
}

void CSitemodelEventReactor::databaseConstructed(AcDbDatabase* db) {
    // A drawing being read starts without objects awaiting upgrade; the
    // other drawings keep theirs.
    sitemodel::ClearPendingUpgrades(db);
    AcRxEventReactor::databaseConstructed(db);
}

void CSitemodelEventReactor::databaseToBeDestroyed(AcDbDatabase* db) {
    // Four records go by this address: the initialised mark, the pending upgrades, the messages
    // and the database reactor's entry. The last matters because that reactor's destructor calls
    // through the pointers left in m_attached.
    AcRxEventReactor::databaseToBeDestroyed(db);
    // A later drawing at the same address is a new one.
    m_inited.erase(db);
    sitemodel::ClearPendingUpgrades(db);
    m_messages.erase(db);
    if (CSitemodelServices* services = GetSitemodelServices())
        if (CSitemodelDatabaseReactor* reactor = services->GetDatabaseReactor()) reactor->Forget(db);
}

// --- the database reactor -------------------------------------------------------

CSitemodelDatabaseReactor::~CSitemodelDatabaseReactor() {
    for (const AcDbDatabase* db : m_attached)
        db->removeReactor(this);
    m_attached.clear();
}

void CSitemodelDatabaseReactor::AttachTo(AcDbDatabase* db) {
    if (db == nullptr) return;
    db->addReactor(this);
    m_attached.insert(db);
}

void CSitemodelDatabaseReactor::DetachFrom(const AcDbDatabase* db) {
    if (db == nullptr) return;
    db->removeReactor(this);
    m_attached.erase(db);
}

void CSitemodelDatabaseReactor::proxyResurrectionCompleted(const AcDbDatabase* db, const wchar_t* appname,
                                                           AcDbObjectIdArray& objects) {
    AcDbDatabaseReactor::proxyResurrectionCompleted(db, appname, objects);
    // Initialises the drawing again now that its proxies have become real objects, then leaves it:
    // a further call needs a new AttachTo.
    if (CSitemodelServices* services = GetSitemodelServices())
        services->GetEventReactor()->InitDatabase(const_cast<AcDbDatabase*>(db));
    DetachFrom(db);
}
