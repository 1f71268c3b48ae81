// The event reactor's callbacks and the database reactor.
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/services.h"

#include "dbframe/services.h"

#include <cwctype>
#include <string>

ACRX_NO_CONS_DEFINE_MEMBERS(CSitemodelEventReactor, AcRxEventReactor)
ACRX_NO_CONS_DEFINE_MEMBERS(CSitemodelDatabaseReactor, AcDbDatabaseReactor)

namespace {

// The commands during which the host opens drawings only to paste from them.
bool IsPasteCommand(const wchar_t* names) {
    std::wstring lower;
    for (const wchar_t* c = names; c != nullptr && *c != 0; ++c)
        lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*c)));
    return lower == L"pasteorig" || lower == L"pasteclip";
}

const std::vector<AcDbObjectId>& NoPending() {
    static const std::vector<AcDbObjectId> none;
    return none;
}

} // namespace

CSitemodelEventReactor::CSitemodelEventReactor() {
    if (AcRxEvent* events = acrxEvent) {
        events->addReactor(this);
        m_registered = true;
    }
}

CSitemodelEventReactor::~CSitemodelEventReactor() {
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
    if (db != nullptr && !id.isNull()) m_pending[db].push_back(id);
}

const std::vector<AcDbObjectId>& CSitemodelEventReactor::PendingUpgrades(const AcDbDatabase* db) const {
    const auto found = m_pending.find(db);
    return found == m_pending.end() ? NoPending() : found->second;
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
    m_pending.erase(db);
    AcRxEventReactor::databaseConstructed(db);
}

void CSitemodelEventReactor::databaseToBeDestroyed(AcDbDatabase* db) {
    AcRxEventReactor::databaseToBeDestroyed(db);
    // A later drawing at the same address is a new one.
    m_inited.erase(db);
    m_pending.erase(db);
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
    if (CSitemodelServices* services = GetSitemodelServices())
        services->GetEventReactor()->InitDatabase(const_cast<AcDbDatabase*>(db));
    DetachFrom(db);
}
