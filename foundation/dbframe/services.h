// The framework's module-wide services: one CApplicationServices object
// while dbframe is loaded, registered as the host service
// "KvApplicationServices", and the exchangeable editor services through
// which the framework reaches the editor.
//
// dbframe runs in hosts without an editor too, so its built-in editor
// services answer every request with "not available" (status 1, false,
// null or -1) and format numbers by themselves. An editor module derives
// its own from CAppEditorServices and installs it with SetEditorServices
// (null reinstalls the built-in one); the installed object stays its
// owner's.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "mfc/cstring.h"
#include "rx/rxdict.h"

class AcDbDatabase;
class AcDbObjectId;
class AcGePoint2d;
class AcGePoint3d;
class CPoint;
class CView;

namespace corelib {
class CBaseServices;
}

namespace Tarvel {

class CGripManager;
class CAssocManager;
class CListenerManager;

// The service names: dbframe registers its services object under the
// first; the second is reserved for editor services.
extern const wchar_t* const kApplicationServicesName; // "KvApplicationServices"
extern const wchar_t* const kAppEditorServicesName;   // "KvAppEditorServices"

class CAppEditorServices : public AcRxService {
public:
    ACRX_DECLARE_MEMBERS(CAppEditorServices);
    CAppEditorServices() = default;
    CAppEditorServices(const CAppEditorServices&) = default;
    CAppEditorServices& operator=(const CAppEditorServices&) = default;
    ~CAppEditorServices() override = default;

    // System variables: 0 with the value, else a status (built-in: 1).
    virtual Acad::ErrorStatus GetVarPoint2d(const wchar_t* name, AcGePoint2d& value);
    virtual Acad::ErrorStatus GetVarPoint3d(const wchar_t* name, AcGePoint3d& value);
    virtual Acad::ErrorStatus GetVarString(const wchar_t* name, CString& value);
    virtual Acad::ErrorStatus GetVarReal(const wchar_t* name, double& value);
    virtual Acad::ErrorStatus GetVarInt(const wchar_t* name, int& value);
    virtual Acad::ErrorStatus SetVarPoint2d(const wchar_t* name, const AcGePoint2d& value);
    virtual Acad::ErrorStatus SetVarPoint3d(const wchar_t* name, const AcGePoint3d& value);
    virtual Acad::ErrorStatus SetVarString(const wchar_t* name, const wchar_t* value);
    virtual Acad::ErrorStatus SetVarReal(const wchar_t* name, double value);
    virtual Acad::ErrorStatus SetVarInt(const wchar_t* name, int value);
    // The pixel of a world point in a viewport (built-in: false).
    virtual bool WorldToPixel(int viewport, const AcGePoint3d& point, CPoint& pixel);
    virtual CView* GetDrawingView();
    // The viewport number at a screen point (built-in: -1).
    virtual int GetWindowNumber(int x, int y);
    virtual AcDbDatabase* GetCurrentDatabase();
    virtual void StartProgress(const wchar_t* text, int minimum, int maximum);
    virtual void SetProgress(int position);
    virtual void EndProgress();
    virtual bool IsCommandActive();
    virtual Acad::ErrorStatus GetCommandNames(CString& names);
    // The value as text in the unit mode and precision (LUNITS / LUPREC);
    // the text is stored in `out` and its characters returned.
    virtual const wchar_t* DistanceToString(double value, CString& out, int unitMode, int precision);
    // The angle (radians) as text in the unit mode and precision (AUNITS /
    // AUPREC).
    virtual const wchar_t* AngleToString(double value, CString& out, int unitMode, int precision);
    virtual Acad::ErrorStatus WblockDatabase(AcDbDatabase* source, AcDbDatabase*& created,
                                             const AcDbObjectId& blockId);
};

class CApplicationServices : public AcRxService {
public:
    ACRX_DECLARE_MEMBERS(CApplicationServices);
    CApplicationServices();
    ~CApplicationServices() override;
    CApplicationServices(const CApplicationServices&) = delete;
    CApplicationServices& operator=(const CApplicationServices&) = delete;

    // The installed editor services; never null.
    CAppEditorServices* GetEditorServices() const;
    // Installs the object (null: the built-in one); always 0.
    int SetEditorServices(CAppEditorServices* services);
    // The grip manager (dbframe/grips.h), owned by the services.
    CGripManager* GetGripManager() const { return m_gripManager; }
    // The listener manager (dbframe/listeners.h), owned by the services.
    CListenerManager* GetListenerManager() const { return m_listenerManager; }
    // The association manager (dbframe/assoc.h), owned by the services.
    CAssocManager* GetAssocManager() const { return m_assocManager; }

    // The base library's application object, one call each, passed on.
    virtual CString GetProductName() const;
    virtual CString GetProductVersion() const;
    virtual int GetLanguageId() const;
    virtual int GetBuildNumber() const;
    // The installation folder.
    virtual CString GetInstallFolder() const;
    virtual CString GetUserFolder() const;
    // The product's registry key path ("" when none is known).
    virtual CString GetProductKey() const;
    virtual int GetProductId() const;
    virtual int GetFeatureFlags() const;

    corelib::CBaseServices* GetBaseServices() const;
    int CallIntOperation(int value) const;

private:
    CAppEditorServices* m_editorServices = nullptr;
    CGripManager* m_gripManager = nullptr;
    CListenerManager* m_listenerManager = nullptr;
    CAssocManager* m_assocManager = nullptr;
};

// The services object while dbframe is loaded, else null.
CApplicationServices* getApplicationServices();
// The installed editor services, or the built-in ones while dbframe is not
// loaded; never null.
CAppEditorServices* getEditorServices();

} // namespace Tarvel

#pragma GCC visibility pop
