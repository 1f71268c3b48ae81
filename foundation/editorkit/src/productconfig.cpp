// The product configuration and the user-interface services object.
#include "editorkit/productconfig.h"

#include "editorkit/cmdloader.h"
#include "editorkit/reactors.h"

#include "dbframe/services.h"

#include "db/hostrelease.h"
#include "makerlibs/corelib.h"
#include "xml/propexchange.h"

namespace Tarvel {

ACRX_NO_CONS_DEFINE_MEMBERS(CApplicationUiServices, AcRxService)

namespace {

CApplicationUiServices* g_uiServices = nullptr;

constexpr INT_PTR kMapBlockSize = 10;

CString ReadTrimmed(CXTPPropExchange* px, const wchar_t* name) {
    CString value;
    PX_String(px, name, value, L"");
    value.Trim();
    return value;
}

// The installation folder, ending in a backslash ("" when unknown).
CString InstallDir() {
    CApplicationServices* services = getApplicationServices();
    CString folder =
        services ? services->GetInstallFolder() : corelib::GetCoreApplication()->GetInstallFolder();
    if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
    return folder;
}

bool Contains(const CStringArray& names, const wchar_t* name) {
    if (!name) return false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Properties

CString expandProperties(const CMapStringToString& properties, const wchar_t* text) {
    CString result = text ? text : L"";
    POSITION pos = properties.GetStartPosition();
    while (pos) {
        CString name, value;
        properties.GetNextAssoc(pos, name, value);
        CString reference;
        reference.Format(L"$(%s)", name.GetString());
        result.Replace(reference, value);
    }
    return result;
}

void setProperty(CMapStringToString& properties, const wchar_t* name, const wchar_t* value) {
    if (!name) return;
    properties.SetAt(name, expandProperties(properties, value));
}

CString hostReleaseString() {
    return acdbHostReleaseText();
}

void readProperties(CMapStringToString& properties, CXTPPropExchange* section) {
    if (!section) return;
    const CString release = hostReleaseString();
    CXTPPropExchangeEnumeratorPtr items(section->GetEnumerator(L"Property"));
    if (!items) return;
    POSITION pos = items->GetPosition();
    while (pos) {
        CXTPPropExchangeSection item(items->GetNext(pos));
        const CString version = ReadTrimmed(&item, L"AcadVer");
        if (!version.IsEmpty() && version.CompareNoCase(release.Left(version.GetLength())) != 0) continue;
        const CString name = ReadTrimmed(&item, L"Name");
        const CString value = ReadTrimmed(&item, L"Value");
        if (!name.IsEmpty() && !value.IsEmpty()) setProperty(properties, name, value);
    }
}

// ---------------------------------------------------------------------------
// Applications

void CApplicationInfo::Read(CXTPPropExchange* px) {
    m_name = ReadTrimmed(px, L"Name");
    m_description = ReadTrimmed(px, L"Description");
    m_moduleFileName = ReadTrimmed(px, L"ModuleFileName");
    {
        CXTPPropExchangeSection groups(px->GetSection(L"CommandGroups"));
        CXTPPropExchangeEnumeratorPtr items(groups->GetEnumerator(L"CommandGroup"));
        POSITION pos = items ? items->GetPosition() : nullptr;
        while (pos) {
            CXTPPropExchangeSection item(items->GetNext(pos));
            const CString name = ReadTrimmed(&item, L"Name");
            if (!name.IsEmpty()) m_commandGroups.Add(name);
        }
    }
    CXTPPropExchangeSection commands(px->GetSection(L"Commands"));
    CXTPPropExchangeEnumeratorPtr items(commands->GetEnumerator(L"Command"));
    POSITION pos = items ? items->GetPosition() : nullptr;
    while (pos) {
        CXTPPropExchangeSection item(items->GetNext(pos));
        const CString global = ReadTrimmed(&item, L"GlobalName");
        CString local = ReadTrimmed(&item, L"LocalName");
        if (local.IsEmpty()) local = global;
        m_globalNames.Add(global);
        m_localNames.Add(local);
    }
}

bool CApplicationInfo::HasGlobalCommand(const wchar_t* name) const {
    return Contains(m_globalNames, name);
}

bool CApplicationInfo::HasLocalCommand(const wchar_t* name) const {
    return Contains(m_localNames, name);
}

// ---------------------------------------------------------------------------
// The services object

CApplicationUiServices::CApplicationUiServices()
    : m_properties(new CMapStringToString(kMapBlockSize)), m_aliases(new CMapStringToString(kMapBlockSize)) {
    m_editorReactor = new CBaseEditorReactor;
    m_documentReactor = new CBaseDocumentReactor;
    LoadProductConfig();
}

CApplicationUiServices::~CApplicationUiServices() {
    delete m_documentReactor;
    delete m_editorReactor;
    Clear();
    delete m_properties;
    delete m_aliases;
}

void CApplicationUiServices::Clear() {
    for (CApplicationInfo* app : m_applications)
        delete app;
    m_applications.clear();
    m_properties->RemoveAll();
    m_aliases->RemoveAll();
    m_catalogFileName.Empty();
}

bool CApplicationUiServices::LoadProductConfig() {
    const CString folder = InstallDir();
    const CString path = folder + kProductConfigFileName;
    if (!corelib::FileExists(path)) return false;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, L"ProductConfig");
    if (!px.LoadFromFile(path) || !px.OnBeforeExchange()) return false;
    px.SetCompactMode(TRUE);

    setProperty(*m_properties, L"InstallDir", folder);
    {
        CXTPPropExchangeSection properties(px.GetSection(L"Properties"));
        readProperties(*m_properties, properties);
    }
    {
        CXTPPropExchangeSection applications(px.GetSection(L"Applications"));
        CXTPPropExchangeEnumeratorPtr items(applications->GetEnumerator(L"Application"));
        POSITION pos = items ? items->GetPosition() : nullptr;
        while (pos) {
            CXTPPropExchangeSection item(items->GetNext(pos));
            auto* app = new CApplicationInfo;
            app->Read(&item);
            if (app->m_name.IsEmpty() || app->m_moduleFileName.IsEmpty()) {
                delete app;
                continue;
            }
            app->m_moduleFileName = expandProperties(*m_properties, app->m_moduleFileName);
            m_applications.push_back(app);
        }
    }
    {
        CXTPPropExchangeSection aliases(px.GetSection(L"CommandAliases"));
        readCommandAliases(*m_aliases, aliases);
    }
    CXTPPropExchangeSection gallery(px.GetSection(L"GalleryCenter"));
    m_catalogFileName = expandProperties(*m_properties, ReadTrimmed(&gallery, L"CatalogFileName"));
    return true;
}

int createApplicationUiServices() {
    if (g_uiServices) return 0;
    g_uiServices = new CApplicationUiServices;
    if (AcRxDictionary* services = acrxServiceDictionary())
        services->atPut(kApplicationUiServicesName, g_uiServices);
    registerCommandAliases(*g_uiServices->GetCommandAliases());
    return 0;
}

void destroyApplicationUiServices() {
    if (!g_uiServices) return;
    removeCommandAliases();
    if (!g_uiServices->unloadable()) return;
    AcRxDictionary* services = acrxServiceDictionary();
    if (services && services->at(kApplicationUiServicesName) == g_uiServices)
        services->remove(kApplicationUiServicesName);
    delete g_uiServices;
    g_uiServices = nullptr;
}

CApplicationUiServices* getApplicationUiServices() {
    return g_uiServices;
}

const wchar_t* getCatalogFileName(CString& name) {
    name = g_uiServices ? g_uiServices->GetCatalogFileName() : CString();
    return name.GetString();
}

} // namespace Tarvel
