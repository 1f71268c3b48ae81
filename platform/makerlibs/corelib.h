// corelib: the maker's foundation base library, as far as the suite's
// database framework calls it.
//
// The application object answers nine questions through its virtual
// operations, in this order: the product name, the product version, the
// language id, the build number, the installation folder, the user folder,
// the product's registry key path ("" when none is known), the product id
// and the feature flags. Its values are set by the host program (and the
// tests) through the setters; the installation folder defaults to the
// program's folder.
#pragma once

#include "base/wintypes.h"
#include "mfc/cstring.h"

struct CRuntimeClass;

namespace corelib {

class CBaseServices;

class CCoreApplication {
public:
    virtual ~CCoreApplication();
    virtual CString GetProductName() const;    // operation 2
    virtual CString GetProductVersion() const; // operation 3
    virtual int GetLanguageId() const;         // operation 4
    virtual int GetBuildNumber() const;        // operation 5
    virtual CString GetInstallFolder() const;  // operation 6
    virtual CString GetUserFolder() const;     // operation 7
    virtual CString GetProductKey() const;     // operation 8
    virtual int GetProductId() const;          // operation 9
    virtual int GetFeatureFlags() const;       // operation 10

    void SetProductName(const CString& s) { m_productName = s; }
    void SetProductVersion(const CString& s) { m_productVersion = s; }
    void SetLanguageId(int v) { m_languageId = v; }
    void SetBuildNumber(int v) { m_buildNumber = v; }
    void SetInstallFolder(const CString& s) { m_installFolder = s; }
    void SetUserFolder(const CString& s) { m_userFolder = s; }
    void SetProductKey(const CString& s) { m_productKey = s; }
    void SetProductId(int v) { m_productId = v; }
    void SetFeatureFlags(int v) { m_featureFlags = v; }
    // Back to the defaults (for the tests).
    void Reset();

private:
    CString m_productName;
    CString m_productVersion;
    int m_languageId = 2052;
    int m_buildNumber = 0;
    CString m_installFolder;
    CString m_userFolder;
    CString m_productKey;
    int m_productId = 0;
    int m_featureFlags = 0;
};

// The base services the application object hands out: a named integer
// store the suite's modules share.
class CBaseServices {
public:
    virtual ~CBaseServices();
    virtual int GetValue(const wchar_t* name, int fallback) const;
    virtual void SetValue(const wchar_t* name, int value);
};

// The application object; never null.
CCoreApplication* GetCoreApplication();
// The base services of an application object (null for null).
CBaseServices* GetBaseServices(CCoreApplication* app);
// The application's integer operation: the value stored under the number
// ("int.<n>" in the base services), 0 when none.
int CallIntOperation(CCoreApplication* app, int value);

// A REG_DWORD value: true with `value` written when it exists.
bool RegReadDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int& value);
// Creates the key when needed and sets the value; true on success.
bool RegWriteDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int value);

// The MFC run-time class of that name among the loaded modules; null when
// no loaded module registered it.
CRuntimeClass* FindRuntimeClass(const wchar_t* className);

// True when a file (not a folder) exists at the path.
bool FileExists(const wchar_t* path);

} // namespace corelib
