#include "makerlibs/corelib.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/colorindex.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "mfc/object.h"
#include "win/fileio.h"
#include "win/files.h"
#include "win/registry.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corelib {
namespace {

CString ProgramFolder() {
    wchar_t path[1024] = {};
    const DWORD n = GetModuleFileName(nullptr, path, 1024);
    if (n == 0 || n >= 1024) return CString();
    CString s(path);
    const int cut = std::max(s.ReverseFind(L'\\'), s.ReverseFind(L'/'));
    return cut < 0 ? CString() : s.Left(cut);
}

// The product the installation registered: the first entry among the
// installed applications of the maker's common key that names the product's
// key ("RegPath", its root as the first part) and its folder ("InstallDir").
struct InstalledProduct {
    CString key, folder;
};

InstalledProduct FindInstalledProduct() {
    constexpr const wchar_t* kApplications = L"Software\\Tarvel\\Common\\R17.0\\launchpad\\Applications";
    InstalledProduct found;
    HKEY apps = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kApplications, 0, KEY_READ, &apps) != ERROR_SUCCESS) return found;
    wchar_t name[256];
    for (DWORD i = 0; RegEnumKey(apps, i, name, 256) == ERROR_SUCCESS; ++i) {
        const CString entry = CString(kApplications) + L"\\" + name;
        CString path;
        if (!RegReadString(HKEY_LOCAL_MACHINE, entry, L"RegPath", path) || path.IsEmpty()) continue;
        const int root = path.Find(L'\\');
        found.key = root < 0 ? path : path.Mid(root + 1);
        RegReadString(HKEY_LOCAL_MACHINE, entry, L"InstallDir", found.folder);
        break;
    }
    RegCloseKey(apps);
    return found;
}

class CStoreServices : public CBaseServices {
public:
    int GetValue(const wchar_t* name, int fallback) const override {
        const auto it = m_values.find(name ? name : L"");
        return it == m_values.end() ? fallback : it->second;
    }
    void SetValue(const wchar_t* name, int value) override { m_values[name ? name : L""] = value; }

private:
    std::map<std::wstring, int> m_values;
};

CStoreServices& Services() {
    static CStoreServices services;
    return services;
}

} // namespace

CCoreApplication::~CCoreApplication() = default;
CString CCoreApplication::GetProductName() const {
    return m_productName;
}
CString CCoreApplication::GetProductVersion() const {
    return m_productVersion;
}
int CCoreApplication::GetLanguageId() const {
    return m_languageId;
}
int CCoreApplication::GetBuildNumber() const {
    return m_buildNumber;
}
CString CCoreApplication::GetInstallFolder() const {
    if (!m_installFolder.IsEmpty()) return m_installFolder;
    const CString installed = FindInstalledProduct().folder;
    return installed.IsEmpty() ? ProgramFolder() : installed;
}
CString CCoreApplication::GetUserFolder() const {
    return m_userFolder;
}
CString CCoreApplication::GetProductKey() const {
    return m_productKey.IsEmpty() ? FindInstalledProduct().key : m_productKey;
}
int CCoreApplication::GetProductId() const {
    return m_productId;
}
int CCoreApplication::GetFeatureFlags() const {
    return m_featureFlags;
}

void CCoreApplication::Reset() {
    *this = CCoreApplication();
}

CBaseServices::~CBaseServices() = default;
int CBaseServices::GetValue(const wchar_t*, int fallback) const {
    return fallback;
}
void CBaseServices::SetValue(const wchar_t*, int) {}
int CBaseServices::SetupDrawing() {
    return 0;
}
CString& CBaseServices::GetInstallDir(CString& dir) const {
    dir = GetCoreApplication()->GetInstallFolder();
    if (!dir.IsEmpty() && dir.Right(1) != L"\\" && dir.Right(1) != L"/") dir += L"\\";
    return dir;
}

CCoreApplication* GetCoreApplication() {
    static CCoreApplication app;
    return &app;
}

CBaseServices* GetBaseServices(CCoreApplication* app) {
    return app ? &Services() : nullptr;
}

int CallIntOperation(CCoreApplication* app, int value) {
    if (!app) return 0;
    return Services().GetValue((L"int." + std::to_wstring(value)).c_str(), 0);
}

bool RegReadDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int& value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(hive, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    const LSTATUS rc =
        RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(data)) return false;
    value = data;
    return true;
}

bool RegWriteDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int value) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(hive, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD data = value;
    const LSTATUS rc =
        RegSetValueEx(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool RegReadString(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, CString& value) {
    value.Empty();
    HKEY key = nullptr;
    if (RegOpenKeyEx(hive, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS rc = RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        RegCloseKey(key);
        return false;
    }
    // String sizes count two bytes a character (registry.h).
    std::vector<wchar_t> text(size / 2 + 1, 0);
    size = RegStringBytes(text.size());
    rc = RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return false;
    text.back() = 0;
    value = text.data();
    return true;
}

bool RegWriteString(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, const wchar_t* text) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(hive, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring data = text ? text : L"";
    const LSTATUS rc =
        RegSetValueEx(key, valueName && *valueName ? valueName : nullptr, 0, REG_SZ,
                      reinterpret_cast<const BYTE*>(data.c_str()), RegStringBytes(data.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

namespace {
bool gDebugMode = false;
} // namespace

bool GetDebugMode() {
    return gDebugMode;
}
void SetDebugMode(bool on) {
    gDebugMode = on;
}

CByteBuffer::CByteBuffer() = default;
CByteBuffer::~CByteBuffer() = default;

bool LoadFileIntoBuffer(CByteBuffer& buffer, const wchar_t* path) {
    buffer.m_bytes.clear();
    if (!path || !*path) return false;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    unsigned char chunk[65536];
    DWORD got = 0;
    bool ok = true;
    for (;;) {
        if (!ReadFile(file, chunk, sizeof(chunk), &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        buffer.m_bytes.insert(buffer.m_bytes.end(), chunk, chunk + got);
    }
    CloseHandle(file);
    if (!ok) buffer.m_bytes.clear();
    return ok;
}

std::uint64_t BufferAccess(const CByteBuffer& buffer) {
    return buffer.IsEmpty() ? 0 : reinterpret_cast<std::uint64_t>(buffer.Bytes().data());
}

CRuntimeClass* FindRuntimeClass(const wchar_t* className) {
    if (!className || !*className) return nullptr;
    return CRuntimeClass::FromName(className);
}

bool FileExists(const wchar_t* path) {
    if (!path || !*path) return false;
    return PathFileExists(path) && !PathIsDirectory(path);
}

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

} // namespace

bool IsRealNumber(const wchar_t* text) {
    if (!text) return false;
    const wchar_t* p = text;
    if (*p == L'+' || *p == L'-') ++p;
    int digits = 0;
    while (IsDigit(*p)) {
        ++p;
        ++digits;
    }
    if (*p == L'.') {
        ++p;
        while (IsDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (*p == L'e' || *p == L'E') {
        ++p;
        if (*p == L'+' || *p == L'-') ++p;
        if (!IsDigit(*p)) return false;
        while (IsDigit(*p))
            ++p;
    }
    return *p == 0;
}

bool ReadTextLines(const wchar_t* path, CStringArray& lines, wchar_t commentMark) {
    lines.RemoveAll();
    if (!path || !*path) return false;
    std::vector<platform::TextLine> read;
    if (!platform::ReadTextFileLines(platform::MapPath(path), read)) return false;
    for (platform::TextLine& raw : read) {
        CString line(std::move(raw.text));
        line.Trim(platform::kBlankCharacters);
        if (line.IsEmpty() || (commentMark != 0 && line[0] == commentMark)) continue;
        lines.Add(line);
    }
    return true;
}

bool WriteTextLines(const wchar_t* path, const CStringArray& lines, bool replace) {
    if (!path || !*path) return false;
    const DWORD attributes = GetFileAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (!replace || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    }
    std::string text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.TrimRight(platform::kBlankCharacters);
        text += platform::WideToAnsi(line.str());
        text += "\r\n";
    }
    return platform::ReplaceFileContents(platform::MapPath(path), text);
}

int SplitText(const wchar_t* text, wchar_t separator, CStringArray& pieces) {
    pieces.RemoveAll();
    if (!text) return 0;
    const wchar_t* start = text;
    for (const wchar_t* p = text;; ++p) {
        if (*p == separator || *p == 0) {
            if (p > start) pieces.Add(CString(std::wstring(start, p)));
            if (*p == 0) break;
            start = p + 1;
        }
    }
    return static_cast<int>(pieces.GetSize());
}

COLORREF ColorIndexToRgb(int colorIndex) {
    if (colorIndex < 0 || colorIndex > 255) return kNoColor;
    const std::uint32_t rgb = platform::ColorIndexRgb(colorIndex);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace corelib
