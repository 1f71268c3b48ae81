// The land model's services object ("KvSitemodelServices"): it owns the
// module's event and database reactors and brings drawings up to what the
// land model needs (layers, object layers, style dictionaries and default
// styles, the grading group dictionary, the default surfaces).
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/base/hostapp.h"

#include "rx/rxdict.h"

class AcDbDatabase;
class CSitemodelDatabaseReactor;
class CSitemodelEventReactor;

class CSitemodelServices : public AcRxService {
public:
    ACRX_DECLARE_MEMBERS(CSitemodelServices);
    static const wchar_t* const kServiceName; // "KvSitemodelServices"

    CSitemodelServices();
    ~CSitemodelServices() override;
    CSitemodelServices(const CSitemodelServices&) = delete;
    CSitemodelServices& operator=(const CSitemodelServices&) = delete;

    CSitemodelEventReactor* GetEventReactor() const { return m_eventReactor; }
    CSitemodelDatabaseReactor* GetDatabaseReactor() const { return m_databaseReactor; }

    // Initialises the drawing (nothing for null or without the services).
    static void InitializeDatabase(AcDbDatabase* db);
    // Whether the drawing was initialised and is still alive.
    static bool IsInited(AcDbDatabase* db);

private:
    CSitemodelDatabaseReactor* m_databaseReactor = nullptr;
    CSitemodelEventReactor* m_eventReactor = nullptr;
};

// Makes the single services object, enters it in the service list and
// initialises the working drawing; 0.
int CreateSitemodelServices();
// Removes and deletes it (nothing when there is none or it may not unload).
void DeleteSitemodelServices();
// The single services object; null while there is none.
CSitemodelServices* GetSitemodelServices();

#pragma GCC visibility pop
