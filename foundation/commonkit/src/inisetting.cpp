// INISetting and the INI helpers over the platform's profile functions.
#include "commonkit/inisetting.h"

#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "internal.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/files.h"
#include "win/profile.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <mutex>
#include <set>
#include <new>
#include <vector>

namespace {

constexpr DWORD kSectionListChars = 40959; // names, their zeros and the final zero
constexpr DWORD kIniBufferChars = 40960;

CString Upper(const wchar_t* text) {
    CString s(text ? text : L"");
    s.MakeUpper();
    return s;
}

} // namespace

struct INISetting::Sections {
    using Section = std::map<CString, CString>;
    std::map<CString, std::unique_ptr<Section>> map;
};

INISetting::INISetting() : m_sections(std::make_unique<Sections>()) {}

INISetting::INISetting(const wchar_t* filePath) : INISetting() {
    SetFilePath(filePath);
}

INISetting::~INISetting() {
    ClearMap();
}

bool INISetting::SetFilePath(const wchar_t* filePath) {
    m_filePath = filePath ? filePath : L"";
    return ReadFile();
}

CString INISetting::GetFilePath() const {
    return m_filePath;
}

bool INISetting::ReadFile() {
    if (m_filePath.IsEmpty() || GetFileAttributes(m_filePath) == INVALID_FILE_ATTRIBUTES) return false;

    std::vector<wchar_t> names;
    try {
        names.assign(kSectionListChars + 1, L'\0');
    } catch (const std::bad_alloc&) {
        CString text;
        text.Format(L"ini文件分配内存错！\n[%d]字节", static_cast<int>(kSectionListChars * 2 * 1.2));
        KV::ShowMessage(nullptr, text, L"X");
        return !m_sections->map.empty();
    }
    GetPrivateProfileSectionNames(names.data(), kSectionListChars, m_filePath);
    if (names[0] == L'\0') return !m_sections->map.empty();

    ClearMap();
    for (const wchar_t* name = names.data(); *name; name += wcslen(name) + 1) {
        CMapStringToString keys;
        if (!KV::ReadIni(name, keys, m_filePath, true)) continue;
        auto table = std::make_unique<Sections::Section>();
        CString key, value;
        for (POSITION pos = keys.GetStartPosition(); pos;) {
            keys.GetNextAssoc(pos, key, value);
            (*table)[key] = value;
        }
        m_sections->map[Upper(name)] = std::move(table);
    }
    return !m_sections->map.empty();
}

void INISetting::ClearMap() {
    m_sections->map.clear();
}

CString INISetting::GetSetting(const wchar_t* key, const wchar_t* defaultValue,
                               const wchar_t* section) const {
    auto s = m_sections->map.find(Upper(section));
    if (s != m_sections->map.end()) {
        auto k = s->second->find(Upper(key));
        if (k != s->second->end()) return k->second;
    }
    return CString(defaultValue ? defaultValue : L"");
}

bool INISetting::SetSetting(const wchar_t* key, const wchar_t* value, const wchar_t* section) {
    CString upperSection = Upper(section);
    auto& table = m_sections->map[upperSection];
    if (!table) table = std::make_unique<Sections::Section>();
    (*table)[Upper(key)] = value ? value : L"";

    CStringArray keys, values;
    keys.Add(CString(key ? key : L""));
    values.Add(CString(value ? value : L""));
    return KV::WriteIni(section, keys, values, m_filePath);
}

int INISetting::GetAllKeysAndValues(const wchar_t* section, CStringArray& keys, CStringArray& values) const {
    keys.RemoveAll();
    values.RemoveAll();
    auto s = m_sections->map.find(Upper(section));
    if (s == m_sections->map.end()) return 0;
    for (const auto& [key, value] : *s->second) {
        keys.Add(key);
        values.Add(value);
    }
    return static_cast<int>(keys.GetSize());
}

namespace KV {

bool ReadIni(const wchar_t* section, CStringArray& keys, CStringArray& values, const wchar_t* file) {
    values.RemoveAll();
    std::vector<wchar_t> buffer(kIniBufferChars + 1, L'\0');
    if (keys.GetSize() == 0) {
        GetPrivateProfileString(section, nullptr, L"", buffer.data(), kIniBufferChars, file);
        Get00Strings(buffer.data(), keys);
    }
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        buffer[0] = L'\0';
        GetPrivateProfileString(section, keys[i], L"", buffer.data(), kIniBufferChars, file);
        values.Add(CString(buffer.data()));
    }
    return true;
}

bool ReadIni(const wchar_t* section, CMapStringToString& map, const wchar_t* file, bool upperCase) {
    map.RemoveAll();
    CStringArray keys, values;
    ReadIni(section, keys, values, file);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CString key = keys[i];
        if (upperCase) key.MakeUpper();
        map.SetAt(key, values[i]);
    }
    return map.GetCount() > 0;
}

bool WriteIni(const wchar_t* section, const CStringArray& keys, const CStringArray& values,
              const wchar_t* file) {
    if (!file || !*file) return false;
    bool written = true;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const wchar_t* value = i < values.GetSize() ? values[i].GetString() : L"";
        if (!WritePrivateProfileString(section, keys[i], value, file)) written = false;
    }
    // The flush: the profile functions write through, so this only confirms it.
    return WritePrivateProfileString(nullptr, nullptr, nullptr, file) && written;
}

int Get00Strings(const wchar_t* list, CStringArray& texts) {
    texts.RemoveAll();
    if (!list) return 0;
    for (const wchar_t* p = list; *p; p += wcslen(p) + 1)
        texts.Add(CString(p));
    return static_cast<int>(texts.GetSize());
}

wchar_t* Get00Buffer(const CStringArray& texts, wchar_t* buffer, int bufferBytes) {
    std::size_t needed = 1;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        needed += static_cast<std::size_t>(texts[i].GetLength()) + 1;
    wchar_t* out = buffer;
    if (buffer) {
        std::size_t chars = bufferBytes > 0 ? static_cast<std::size_t>(bufferBytes) / sizeof(wchar_t) : 0;
        if (chars) std::fill_n(buffer, chars, L'\0');
        if (needed > chars) return nullptr;
    } else {
        out = new wchar_t[needed]();
    }
    wchar_t* p = out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        const CString& t = texts[i];
        std::copy_n(t.GetString(), t.GetLength(), p);
        p += t.GetLength();
        *p++ = L'\0';
    }
    *p = L'\0';
    return out;
}

namespace {
struct SettingsState {
    std::unique_ptr<INISetting> init = std::make_unique<INISetting>();
    std::unique_ptr<INISetting> gc = std::make_unique<INISetting>();
    std::unique_ptr<INISetting> cadMenu = std::make_unique<INISetting>();
    CString sysPath;
    CString userPath;
    CString gcPath;
};
SettingsState& State() {
    static SettingsState state;
    return state;
}
} // namespace

INISetting& CInitSetting() {
    return *State().init;
}
INISetting& CGCSetting() {
    return *State().gc;
}
INISetting& CADMenuSetting() {
    return *State().cadMenu;
}
CString SysINIFilePath() {
    return State().sysPath;
}
CString UserINIFilePath() {
    return State().userPath;
}
CString GCINIFilePath() {
    return State().gcPath;
}

void detail::SetSettingsPaths(const CString& sysPath, const CString& userPath) {
    State().sysPath = sysPath;
    State().userPath = userPath;
}
void detail::ResetSettings() {
    State() = SettingsState{};
}
void detail::SetGCINIFilePath(const CString& path) {
    State().gcPath = path;
}

// ---------------------------------------------------------------------------
// Settings' numbers

namespace {

CString Trimmed(const wchar_t* value) {
    CString text(value ? value : L"");
    text.Trim();
    return text;
}

} // namespace

void NameSettingFault(const wchar_t* where, const wchar_t* value, const wchar_t* defaultText) {
    static std::mutex guard;
    static std::set<std::wstring> named;
    const std::wstring key = std::wstring(where ? where : L"") + L"\n" + (value ? value : L"");
    {
        std::lock_guard<std::mutex> lock(guard);
        if (!named.insert(key).second) return;
    }
    CString text;
    text.Format(L"设置%s的值%s不是数,用默认值%s", where ? where : L"", value ? value : L"",
                defaultText ? defaultText : L"");
    ShowMessage(nullptr, text, L"!");
}

namespace {

// The one rule of both: empty gives the default silently, a value `read`
// refuses is named once and gives the default.
template <class T, class Read>
T SettingValue(const wchar_t* value, T defaultValue, const wchar_t* where, Read read, const wchar_t* format) {
    const CString text = Trimmed(value);
    if (text.IsEmpty()) return defaultValue;
    T got{};
    if (read(text, got)) return got;
    CString shown;
    shown.Format(format, defaultValue);
    NameSettingFault(where, text, shown);
    return defaultValue;
}

} // namespace

double SettingNumber(const wchar_t* value, double defaultValue, const wchar_t* where) {
    return SettingValue(value, defaultValue, where,
                        [](const CString& text, double& got) { return ReadPlainNumber(text, got); }, L"%.15g");
}

int SettingInteger(const wchar_t* value, int defaultValue, const wchar_t* where) {
    return SettingValue(value, defaultValue, where,
                        [](const CString& text, int& got) { return ReadWholeInt(text, got); }, L"%d");
}

CString SettingPlace(const wchar_t* file, const wchar_t* section, const wchar_t* key) {
    CString place;
    place.Format(L"%s[%s]%s", file ? file : L"", section ? section : L"", key ? key : L"");
    return place;
}

double GetSettingNumber(const INISetting& file, const wchar_t* key, double defaultValue, const wchar_t* section) {
    return SettingNumber(file.GetSetting(key, L"", section), defaultValue,
                         SettingPlace(file.GetFilePath(), section, key));
}

int GetSettingInteger(const INISetting& file, const wchar_t* key, int defaultValue, const wchar_t* section) {
    return SettingInteger(file.GetSetting(key, L"", section), defaultValue,
                          SettingPlace(file.GetFilePath(), section, key));
}

} // namespace KV
