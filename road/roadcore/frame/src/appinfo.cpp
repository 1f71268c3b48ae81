// The application information read from the product's registry key.
#include "roadcore/frame/appinfo.h"
#include "commonkit/inisetting.h"

#include "roadcore/frame/project.h"

#include "commonkit/folders.h"
#include "commonkit/regkey.h"
#include "hostui/acui.h"

#include "base/winconst.h"

#include <cwchar>

CVorlAppInfo* g_pVorlAppInfo = nullptr;

namespace {

// Edition ranges of the product ids.
struct IdRange {
    int first, last;
};
constexpr IdRange kVorl90[] = {{210, 213}};
constexpr IdRange kVorl[] = {{80, 85}, {152, 154}, {170, 170}, {210, 213}};
constexpr IdRange kQel[] = {{173, 176}};

template <size_t N> bool InRanges(int id, const IdRange (&ranges)[N]) {
    for (const IdRange& r : ranges)
        if (id >= r.first && id <= r.last) return true;
    return false;
}

// A registry value's number (no number: 0, named).
int ToInt(const CString& text, const wchar_t* value) {
    return KV::SettingInteger(text, 0, value);
}

CString Folder(const wchar_t* base, const wchar_t* sub) {
    CString path;
    path.Format(L"%s\\%s", base, sub);
    return path;
}

} // namespace

template <int N> void CKvAppInfo::Put(wchar_t (&field)[N], const wchar_t* text) {
    if (text == nullptr) text = L"";
    std::wcsncpy(field, text, N - 1);
    field[N - 1] = L'\0';
}

CKvAppInfo::CKvAppInfo() : m_rootKey(HKEY_LOCAL_MACHINE) {
    for (wchar_t* field : {m_productName, m_release, m_acadLocation, m_location, m_userName, m_organization,
                           m_profileName, m_regPath, m_projRootDir, m_baseSysSettingsDir, m_userSettingsDir})
        field[0] = L'\0';
}

CKvAppInfo::~CKvAppInfo() = default;

void CKvAppInfo::SetRegPath(const wchar_t* path) {
    Put(m_regPath, path);
}

bool CKvAppInfo::ReadRelease(CKey& key, const wchar_t* release, const wchar_t* servicePack,
                             wchar_t (&field)[kReleaseWidth]) {
    CString text, pack;
    if (!key.GetStringValue(text, release)) return false;
    if (servicePack != nullptr && key.GetStringValue(pack, servicePack) && !pack.IsEmpty()) {
        CString both;
        both.Format(L"%s(SP%s)", text.GetString(), pack.GetString());
        text = both;
    }
    Put(field, text);
    return true;
}

bool CKvAppInfo::ReadAppInfo() {
    CString install;
    if (!KV::GetInstallDir(install)) return false;
    install.TrimRight(L'\\');
    Put(m_location, install);

    CKey key;
    if (!key.Open(m_rootKey, m_regPath, KEY_READ)) return false;
    CString text;
    struct Field {
        const wchar_t* value;
        wchar_t* field;
        int width;
    } texts[] = {
        {L"AcadLocation", m_acadLocation, kPathWidth},
        {L"ProductName", m_productName, kNameWidth},
        {L"UserName", m_userName, 64},
        {L"Organization", m_organization, kNameWidth},
        {L"ProfileName", m_profileName, kNameWidth},
        {L"ProjRootDir", m_projRootDir, kPathWidth},
        {L"UserSettingsDir", m_userSettingsDir, kPathWidth},
    };
    for (const Field& f : texts) {
        if (!key.GetStringValue(text, f.value)) continue;
        std::wcsncpy(f.field, text.GetString(), static_cast<size_t>(f.width - 1));
        f.field[f.width - 1] = L'\0';
    }
    if (key.GetStringValue(text, L"ProductId")) m_productId = ToInt(text, L"ProductId");
    ReadRelease(key, L"Release", L"ServicePack", m_release);
    key.Close();
    return true;
}

CVorlAppInfo::CVorlAppInfo() {
    for (wchar_t* field :
         {m_sysSettingsDir, m_sysGalleryDir, m_userGalleryDir, m_slideFileDir, m_dlgShowDwgFileDir,
          m_blockFileDir, m_dataFileDir, m_curPrj, m_curPrjDir, m_curPrjName, m_interchangeRelease,
          m_vedUdedIzaduzoRelease, m_trafficRelease, m_ruzidaRuruvarRelease})
        field[0] = L'\0';
}

CVorlAppInfo::~CVorlAppInfo() = default;

bool CVorlAppInfo::ReadAppInfo() {
    if (!CKvAppInfo::ReadAppInfo()) return false;
    Put(m_sysSettingsDir, Folder(m_location, L"User"));
    Put(m_sysGalleryDir, Folder(m_location, L"Dwglib"));
    Put(m_slideFileDir, Folder(m_location, L"Commres\\Image"));
    Put(m_dlgShowDwgFileDir, Folder(m_location, L"Commres\\DlgShow"));
    Put(m_blockFileDir, Folder(m_location, L"Commres\\Block"));

    CKey key;
    if (!key.Open(m_rootKey, m_regPath, KEY_READ)) return false;
    CString text;
    if (key.GetStringValue(text, L"SysGalleryDir")) Put(m_sysGalleryDir, text);
    Put(m_userGalleryDir, key.GetStringValue(text, L"UserGalleryDir") ? text.GetString() : m_userSettingsDir);
    struct Setup {
        const wchar_t* value;
        int& field;
    } setups[] = {{L"InterchangeSetup", m_interchangeSetup},
                  {L"VedUdedIzaduzoSetup", m_vedUdedIzaduzoSetup},
                  {L"JTRebuildSetup", m_trafficSetup}};
    for (const Setup& s : setups)
        if (key.GetStringValue(text, s.value)) s.field = ToInt(text, s.value);
    ReadRelease(key, L"InterchangeRelease", L"InterchangeServicePack", m_interchangeRelease);
    ReadRelease(key, L"VedUdedIzaduzoRelease", L"VedUdedIzaduzoServicePack", m_vedUdedIzaduzoRelease);
    ReadRelease(key, L"JTRelease", L"JTServicePack", m_trafficRelease);
    ReadRelease(key, L"RuzidaRuruvarRelease", nullptr, m_ruzidaRuruvarRelease);
    key.Close();
    return true;
}

const wchar_t* CVorlAppInfo::CurPrj() {
    CString text;
    roadframe::ProjectFile(text);
    Put(m_curPrj, text);
    return m_curPrj;
}

const wchar_t* CVorlAppInfo::CurPrjDir() {
    CString text;
    roadframe::ProjectDir(text);
    Put(m_curPrjDir, text);
    return m_curPrjDir;
}

const wchar_t* CVorlAppInfo::CurPrjName() {
    CString text;
    roadframe::ProjectName(text);
    Put(m_curPrjName, text);
    return m_curPrjName;
}

bool CVorlAppInfo::WriteSetup(const wchar_t* valueName, int value, int& field) {
    CKey key;
    if (!key.Open(m_rootKey, m_regPath, KEY_WRITE)) return false;
    CString text;
    text.Format(L"%d", value);
    const bool written = key.SetStringValue(text, valueName) != 0;
    key.Close();
    if (written) field = value;
    return written;
}

bool CVorlAppInfo::SetInterchangeSetup(int value) {
    return WriteSetup(L"InterchangeSetup", value, m_interchangeSetup);
}
bool CVorlAppInfo::SetVedUdedIzaduzoSetup(int value) {
    return WriteSetup(L"VedUdedIzaduzoSetup", value, m_vedUdedIzaduzoSetup);
}
bool CVorlAppInfo::SetTrafficSetup(int value) {
    return WriteSetup(L"JTRebuildSetup", value, m_trafficSetup);
}

bool CVorlAppInfo::IsProductVORL90() const {
    return InRanges(m_productId, kVorl90);
}
bool CVorlAppInfo::IsProductVORL() const {
    return InRanges(m_productId, kVorl);
}
bool CVorlAppInfo::IsProductQEL() const {
    return InRanges(m_productId, kQel);
}

// The north-arrow drawing is kept as dialog data of the road library's
// settings dialog, which is never shown: the data needs no window.
namespace {

constexpr const wchar_t* kSysDataName = L"roadcore:CSysData";
constexpr const wchar_t* kNorthArrowValue = L"ZhiBeiZhenPath";

class CSysData : public CAcUiDialog {
public:
    CSysData() { SetDialogName(kSysDataName); }

    CString GetNorthArrowPath() const {
        CString path;
        if (GetDialogData(kNorthArrowValue, path) && !path.IsEmpty()) return path;
        CString install;
        if (!KV::GetInstallDir(install)) return CString();
        return install + L"Dwglib\\指北针\\b09031.dwg";
    }
    void SetNorthArrowPath(const wchar_t* path) {
        SetDialogData(kNorthArrowValue, path != nullptr ? path : L"");
    }
};

} // namespace

namespace DL {

CString GetZhiBeiZhenPath() {
    return CSysData().GetNorthArrowPath();
}

void SetZhiBeiZhenPath(const wchar_t* path) {
    CSysData().SetNorthArrowPath(path);
}

} // namespace DL
