// The application information of the road product: where it is installed,
// where its settings, galleries, slides, dialog pictures and blocks lie,
// which project is current, which release and optional modules are set up.
// Read once from the product's registry key (under HKEY_LOCAL_MACHINE) when
// the road library starts, kept in g_pVorlAppInfo.
//
// Every text accessor returns a pointer into the object, valid while it
// lives (CurPrj, CurPrjDir and CurPrjName until their next call); a text is
// empty until ReadAppInfo filled it, and a registry text longer than its
// field is cut to the field.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

class CKvAppInfo {
public:
    CKvAppInfo();
    virtual ~CKvAppInfo();

    const wchar_t* ProductName() const { return m_productName; }
    int ProductId() const { return m_productId; }
    const wchar_t* Release() const { return m_release; }
    // The installation folder, without a trailing backslash.
    const wchar_t* Location() const { return m_location; }
    const wchar_t* UserName() const { return m_userName; }
    const wchar_t* Organization() const { return m_organization; }
    const wchar_t* ProfileName() const { return m_profileName; }
    const wchar_t* RegPath() const { return m_regPath; }
    void SetRegPath(const wchar_t* path);
    HKEY RootKey() const { return m_rootKey; }
    const wchar_t* ProjRootDir() const { return m_projRootDir; }
    // Never filled in the base; the road product's is its installation's "User".
    const wchar_t* SysSettingsDir() const { return m_baseSysSettingsDir; }
    const wchar_t* UserSettingsDir() const { return m_userSettingsDir; }

    // False when the installation folder is unknown or the key cannot be
    // opened; what was read before stays.
    bool ReadAppInfo();

protected:
    static constexpr int kPathWidth = 260;
    static constexpr int kNameWidth = 512;
    static constexpr int kReleaseWidth = 32;
    // Copies the text into the field, cut to its width.
    template <int N> static void Put(wchar_t (&field)[N], const wchar_t* text);
    // Reads a string value of the open key into the field; false (the field
    // unchanged) when the value is missing.
    static bool ReadRelease(class CKey& key, const wchar_t* release, const wchar_t* servicePack,
                            wchar_t (&field)[kReleaseWidth]);

    wchar_t m_productName[kNameWidth];
    int m_productId = -1;
    wchar_t m_release[kReleaseWidth];
    wchar_t m_acadLocation[kPathWidth];
    wchar_t m_location[kPathWidth];
    wchar_t m_userName[64];
    wchar_t m_organization[kNameWidth];
    wchar_t m_profileName[kNameWidth];
    wchar_t m_regPath[kNameWidth];
    HKEY m_rootKey;
    wchar_t m_projRootDir[kPathWidth];
    wchar_t m_baseSysSettingsDir[kPathWidth];
    wchar_t m_userSettingsDir[kPathWidth];
};

class CVorlAppInfo : public CKvAppInfo {
public:
    CVorlAppInfo();
    ~CVorlAppInfo() override;

    // The installation's "User" folder: the system copies of the user
    // settings files.
    const wchar_t* SysSettingsDir() const { return m_sysSettingsDir; }
    const wchar_t* SysGalleryDir() const { return m_sysGalleryDir; }
    // The registry's "UserGalleryDir", else the user settings folder.
    const wchar_t* UserGalleryDir() const { return m_userGalleryDir; }
    const wchar_t* SlideFileDir() const { return m_slideFileDir; }
    const wchar_t* DlgShowDwgFileDir() const { return m_dlgShowDwgFileDir; }
    const wchar_t* BlockFileDir() const { return m_blockFileDir; }
    // Never filled: always empty.
    const wchar_t* DataFileDir() const { return m_dataFileDir; }
    // The current project, its folder and its name, asked anew at each call.
    const wchar_t* CurPrj();
    const wchar_t* CurPrjDir();
    const wchar_t* CurPrjName();

    // Optional modules: 0 (not installed) unless the key says otherwise.
    int InterchangeSetup() const { return m_interchangeSetup; }
    int VedUdedIzaduzoSetup() const { return m_vedUdedIzaduzoSetup; }
    int TrafficSetup() const { return m_trafficSetup; }
    // Write the registry first; false (the number kept) when that fails.
    bool SetInterchangeSetup(int value);
    bool SetVedUdedIzaduzoSetup(int value);
    bool SetTrafficSetup(int value);
    const wchar_t* InterchangeRelease() const { return m_interchangeRelease; }
    const wchar_t* VedUdedIzaduzoRelease() const { return m_vedUdedIzaduzoRelease; }
    const wchar_t* TrafficRelease() const { return m_trafficRelease; }
    const wchar_t* RuzidaRuruvarRelease() const { return m_ruzidaRuruvarRelease; }

    // Editions by product id.
    bool IsProductVORL90() const;
    bool IsProductVORL() const;
    bool IsProductQEL() const;

    bool ReadAppInfo();

private:
    bool WriteSetup(const wchar_t* valueName, int value, int& field);

    wchar_t m_sysSettingsDir[kPathWidth];
    wchar_t m_sysGalleryDir[kPathWidth];
    wchar_t m_userGalleryDir[kPathWidth];
    wchar_t m_slideFileDir[kPathWidth];
    wchar_t m_dlgShowDwgFileDir[kPathWidth];
    wchar_t m_blockFileDir[kPathWidth];
    wchar_t m_dataFileDir[kPathWidth];
    wchar_t m_curPrj[kPathWidth];
    wchar_t m_curPrjDir[kPathWidth];
    wchar_t m_curPrjName[kPathWidth];
    int m_interchangeSetup = 0;
    int m_vedUdedIzaduzoSetup = 0;
    int m_trafficSetup = 0;
    wchar_t m_interchangeRelease[kReleaseWidth];
    wchar_t m_vedUdedIzaduzoRelease[kReleaseWidth];
    wchar_t m_trafficRelease[kReleaseWidth];
    wchar_t m_ruzidaRuruvarRelease[kReleaseWidth];
};

// The one application information object while the road library is loaded
// (null before its start and after its unload).
extern CVorlAppInfo* g_pVorlAppInfo;

namespace DL {
// The north-arrow drawing kept in the road library's dialog data; by default
// "<installation>\Dwglib\指北针\b09031.dwg" (empty without an installation).
CString GetZhiBeiZhenPath();
void SetZhiBeiZhenPath(const wchar_t* path);
} // namespace DL

#pragma GCC visibility pop
