// The services object: its creation with the reactors, its entry in the
// service list and its removal; the Civil 3D question.
#include "sitemodel/services/services.h"
#include "sitemodel/services/reactors.h"

#include "db/dbmain.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

// Holds the one services object of the process, which owns both reactors; the static calls go
// through g_services and do nothing, or answer false, while it is null.
ACRX_NO_CONS_DEFINE_MEMBERS(CSitemodelServices, AcRxService)

const wchar_t* const CSitemodelServices::kServiceName = L"KvSitemodelServices";

namespace {
CSitemodelServices* g_services = nullptr;
} // namespace

CSitemodelServices::CSitemodelServices()
    : m_databaseReactor(new CSitemodelDatabaseReactor()), m_eventReactor(new CSitemodelEventReactor()) {}

CSitemodelServices::~CSitemodelServices() {
    delete m_eventReactor;
    m_eventReactor = nullptr;
    delete m_databaseReactor;
    m_databaseReactor = nullptr;
}

void CSitemodelServices::InitializeDatabase(AcDbDatabase* db) {
    if (g_services == nullptr || db == nullptr) return;
    g_services->m_eventReactor->InitDatabase(db);
}

bool CSitemodelServices::IsInited(AcDbDatabase* db) {
    return g_services != nullptr && db != nullptr && g_services->m_eventReactor->IsDatabaseInited(db);
}

int CreateSitemodelServices() {
    // A second call keeps the existing object and also reports 0.
    if (g_services != nullptr) return 0;
    g_services = new CSitemodelServices();
    if (AcRxDictionary* services = acrxServiceDictionary())
        services->atPut(CSitemodelServices::kServiceName, g_services);
    // Needs g_services set already: InitWorkingDatabase fetches the database reactor through
    // GetSitemodelServices.
    g_services->GetEventReactor()->InitWorkingDatabase();
    return 0;
}

void DeleteSitemodelServices() {
    if (g_services == nullptr || !g_services->unloadable()) return;
    if (AcRxDictionary* services = acrxServiceDictionary()) {
        // The entry is removed only while it is still this object, so another one under the same
        // name stays.
        if (services->at(CSitemodelServices::kServiceName) == g_services)
            services->remove(CSitemodelServices::kServiceName);
    }
    CSitemodelServices* services = g_services;
    // Cleared before the delete, so that code running during the destructors gets null from
    // GetSitemodelServices instead of a half-destroyed object.
    g_services = nullptr;
    delete services;
}

CSitemodelServices* GetSitemodelServices() {
    return g_services;
}
