// The product configuration and editorkit's user-interface services.
//
// One CApplicationUiServices object lives while editorkit is loaded,
// registered with the host as the service "KvApplicationUiServices". It reads
// "ProductConfig.xml" from the installation folder (compact XML: every value
// an attribute):
//
//   <ProductConfig>
//     <Properties><Property Name="Bin" Value="$(InstallDir)bin\" AcadVer="R17"/></Properties>
//     <Applications>
//       <Application Name="..." Description="..." ModuleFileName="$(Bin)roadcore.arx">
//         <CommandGroups><CommandGroup Name="..."/></CommandGroups>
//         <Commands><Command GlobalName="..." LocalName="..."/></Commands>
//       </Application>
//     </Applications>
//     <CommandAliases><Alias Name="..." AcadCmd="..."/></CommandAliases>
//     <GalleryCenter CatalogFileName="..."/>
//   </ProductConfig>
//
// Properties expand references "$(Name)" in later values (one pass, in the
// map's order; a reference to a name not yet defined stays as it is). A
// Property with AcadVer applies only when AcadVer, compared without regard
// to case, begins the host's release text (acdbHostReleaseText, "R17.0").
// An Application without a name or module file is dropped; aliases are
// trimmed and upper case, and one with an empty target is ignored. A
// missing or unreadable file leaves everything empty. The services also own
// the editor and document reactors (editorkit/reactors.h).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "rx/rxdict.h"

#include <vector>

class CXTPPropExchange;

namespace Tarvel {

class CBaseEditorReactor;
class CBaseDocumentReactor;

inline constexpr const wchar_t* kApplicationUiServicesName = L"KvApplicationUiServices";
inline constexpr const wchar_t* kProductConfigFileName = L"ProductConfig.xml";

// One module of the suite with the host commands it defines.
class CApplicationInfo {
public:
    // Reads one Application element (values trimmed; a command without a
    // local name has its global name as local name).
    void Read(CXTPPropExchange* px);
    // Whether the name is one of the global (local) names, case ignored.
    bool HasGlobalCommand(const wchar_t* name) const;
    bool HasLocalCommand(const wchar_t* name) const;
    CString GetModuleFileName() const { return m_moduleFileName; }

    CString m_name;
    CString m_description;
    CString m_moduleFileName;
    CStringArray m_commandGroups;
    CStringArray m_globalNames;
    CStringArray m_localNames; // index-aligned with m_globalNames
};

class CApplicationUiServices : public AcRxService {
public:
    ACRX_DECLARE_MEMBERS(CApplicationUiServices);
    // Makes the reactors and reads the product configuration.
    CApplicationUiServices();
    ~CApplicationUiServices() override;
    CApplicationUiServices(const CApplicationUiServices&) = delete;
    CApplicationUiServices& operator=(const CApplicationUiServices&) = delete;

    // Reads the installation folder's ProductConfig.xml; false (nothing
    // read) when it is missing or unreadable.
    bool LoadProductConfig();

    CMapStringToString* GetProperties() const { return m_properties; }
    CMapStringToString* GetCommandAliases() const { return m_aliases; }
    const std::vector<CApplicationInfo*>& GetApplications() const { return m_applications; }
    CString GetCatalogFileName() const { return m_catalogFileName; }
    CBaseEditorReactor* GetEditorReactor() const { return m_editorReactor; }
    CBaseDocumentReactor* GetDocumentReactor() const { return m_documentReactor; }

private:
    void Clear();

    CBaseEditorReactor* m_editorReactor = nullptr;
    CBaseDocumentReactor* m_documentReactor = nullptr;
    CMapStringToString* m_properties = nullptr;
    CMapStringToString* m_aliases = nullptr;
    std::vector<CApplicationInfo*> m_applications;
    CString m_catalogFileName;
};

// Makes the services, registers them as "KvApplicationUiServices" and the
// alias commands; 0. A second call changes nothing.
int createApplicationUiServices();
// Removes the alias commands; deletes the services (and their service
// entry) unless another module still depends on them.
void destroyApplicationUiServices();
CApplicationUiServices* getApplicationUiServices();
// The gallery catalogue's file name ("" without services).
const wchar_t* getCatalogFileName(CString& name);

// Every "$(name)" of the map replaced by its value, one pass.
CString expandProperties(const CMapStringToString& properties, const wchar_t* text);
// The property becomes the value expanded with the map as it is now.
void setProperty(CMapStringToString& properties, const wchar_t* name, const wchar_t* value);
// Reads the Property elements of a Properties section.
void readProperties(CMapStringToString& properties, CXTPPropExchange* section);
// The host's release text ("R17.0").
CString hostReleaseString();

} // namespace Tarvel

#pragma GCC visibility pop
