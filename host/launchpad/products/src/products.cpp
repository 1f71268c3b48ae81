// The product list: the registry entries, Product.Config, the button images
// and the profile copies.
#include "launchpad/products/products.h"

#include "launchpad/images/buttonimage.h"
#include "launchpad/support/support.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/winconst.h"
#include "base/wholenumber.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "hostui/automation.h"
#include "mfc/file.h"
#include "office/automation.h"
#include "win/env.h"
#include "win/fileio.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/registry.h"
#include "xml/msxml.h"

#include <climits>
#include <cwctype>
#include <string>

namespace launchpad {
namespace {

constexpr const wchar_t* kEntriesKey = L"Software\\Tarvel\\Common\\R17.0\\launchpad\\Applications";
constexpr const wchar_t* kDefaultProductName = L"Tarvel软件";
// In characters, with the ending null. Registry key names stop at 255 characters, so the buffer
// does not cut one short.
constexpr DWORD kSubKeyChars = 1024;
constexpr std::size_t kProfileLineBytes = 4095;
// Serves twice: as the buffer for one environment value, which can thus have 4095 characters, and
// as the cap on an expanded line.
constexpr int kExpandedChars = 4096;
constexpr DWORD kModulePathChars = 260;

// LoaderModulePath also uses the address of this variable to find the module, so it has to stay a
// static object of this module.
int g_profileCounter = 0;
// Set by BuildApplicationList before it reads the entries; ReadLegacyEntry forms StartupLispPath
// from it.
CString g_startupLispName;

// Each begins with the comma because the module's path is put in front of it. The order matters:
// BuildApplicationList takes element 0 as the fallback for small icons and element 1 for large
// ones.
const wchar_t* const kLoaderImageSettings[4] = {L",ICON_16_KVAPP", L",ICON_32_KVAPP", L",ICON_16_KVAPPCFG",
                                                L",ICON_32_KVAPPCFG"};

// Makes one image; the loader's own when it cannot be made.
void MakeImage(CString& image, bool& temporary, const CString& fallback) {
    // Resolved into a local, so the setting in image is replaced only once there is a file for it.
    CString path;
    bool made = false;
    if (ResolveButtonImage(image, path, made)) {
        image = path;
        temporary = made;
    } else {
        image = fallback;
        // The fallback file is shared by the records that need it. DeleteTempFiles removes it with
        // the loader's images and then tries it again for each such record; those later deletes
        // find no file and their result is ignored.
        temporary = true;
    }
}

// Only ever clears found and never sets it, so one flag can gather the result of several lookups.
// An element that is present but empty gives "" and leaves the flag alone.
CString NodeText(MSXML2::IXMLDOMDocument* doc, const CString& query, bool& found) {
    MSXML2::IXMLDOMNodePtr node = doc->selectSingleNode(_bstr_t(query.GetString()));
    if (node == nullptr) {
        found = false;
        return CString();
    }
    return CString(static_cast<const wchar_t*>(node->Gettext()));
}

// The host's program folder; "" when the automation object gives none.
CString HostProgramFolder() {
    CString folder;
    try {
        IDispatch* app = hostui::AcadApplicationObject();
        if (app == nullptr) return folder;
        const _variant_t path = platform::office::Invoke(app, L"Path", DISPATCH_PROPERTYGET);
        app->Release();
        if (path.vt == VT_BSTR && path.bstrVal) folder = path.bstrVal;
    } catch (const _com_error&) {
        folder.Empty();
    }
    return folder;
}

bool ReadConfiguredEntry(const CString& entryKey, const CString& installDir, SOFTWARE& record) {
    CString id;
    if (!ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"ProductId", id)) return false;
    CString folder = installDir;
    TrimTrailingBackslashes(folder);
    long long number = 0;
    // The range is checked before the cast to int, so a ProductId of 2147483648 leaves the entry
    // out instead of turning into another number.
    if (!platform::ReadDecimalWhole(id, number) || number < INT_MIN || number > INT_MAX) return false;
    return ReadProductConfig(folder, static_cast<int>(number), record);
}

// Values come from two keys: the entry under the Applications key, and the product's own key,
// which RegPath names. A missing product name, profile name or install folder drops the entry,
// with a trace naming the product's key.
bool ReadLegacyEntry(const CString& entryKey, SOFTWARE& record) {
    CString regPath, installValue, bootDir;
    ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"RegPath", regPath);
    ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"InstallDirRegKeyName", installValue);
    ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"Command", record.Command);
    ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"BootDir", bootDir);
    ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"SmallIcon", record.SmallIcon);
    ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"LargeIcon", record.LargeIcon);
    // RegPath has to begin with the name of a root key. That first part is dropped whatever it
    // says, and the rest is read under HKEY_LOCAL_MACHINE: "\HKEY_LOCAL_MACHINE\Software\Demo"
    // becomes "Software\Demo".
    CString ownKey = regPath;
    ownKey.TrimLeft(L'\\');
    const int slash = ownKey.Find(L'\\');
    if (slash >= 0) ownKey = ownKey.Mid(slash + 1);

    if (!ReadRegString(HKEY_LOCAL_MACHINE, ownKey, L"ProductName", record.ProductName)) {
        DebugTrace(L"KV::Error:GetProductName SubKey=%s", ownKey.GetString());
        return false;
    }
    // The value in the entry wins; the product's own key is asked only when the entry has none.
    if (!ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"ProfileName", record.ProfileName) &&
        !ReadRegString(HKEY_LOCAL_MACHINE, ownKey, L"ProfileName", record.ProfileName)) {
        DebugTrace(L"KV::Error:GetProfileName SubKey=%s", ownKey.GetString());
        return false;
    }
    CString profilePath;
    if (!ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"ProfileFilePath", profilePath) &&
        !ReadRegString(HKEY_LOCAL_MACHINE, ownKey, L"ProfileFilePath", profilePath)) {
        DebugTrace(L"KV::Error:GetProfileFilePath SubKey=%s", ownKey.GetString());
        // Not a reason to drop the product. ProfileFile then becomes the install folder with a
        // backslash, which does not open as a file, so PrepareProfileFile empties it.
        profilePath.Empty();
    }
    // The value's name is itself data: InstallDirRegKeyName in the entry tells which value of the
    // product's key holds the folder.
    if (!ReadRegString(HKEY_LOCAL_MACHINE, ownKey, installValue, record.InstallDir)) {
        DebugTrace(L"KV::Error:GetInstallDirRegKeyName SubKey=%s", ownKey.GetString());
        return false;
    }
    // Backslashes are trimmed where the parts meet, because the joins below put in their own:
    // "C:\Demo\" and "\boot\" give "C:\Demo\boot\Acad.rx".
    TrimTrailingBackslashes(record.InstallDir);
    profilePath.TrimLeft(L'\\');
    record.SmallIcon.TrimLeft(L'\\');
    record.LargeIcon.TrimLeft(L'\\');
    bootDir.Trim(L'\\');
    const CString& dir = record.InstallDir;
    record.SmallIcon = dir + L"\\" + record.SmallIcon;
    record.LargeIcon = dir + L"\\" + record.LargeIcon;
    record.ProfileFile = dir + L"\\" + profilePath;
    record.AcadRxPath.Format(L"%s\\%s\\Acad.rx", dir.GetString(), bootDir.GetString());
    record.StartupLispPath.Format(L"%s\\%s\\%s", dir.GetString(), bootDir.GetString(),
                                  g_startupLispName.GetString());
    // ProductId keeps its 0, as a legacy entry has no number.
    record.bLegacy = true;
    return true;
}

} // namespace

ProductList& Products() {
    static ProductList list;
    return list;
}

// Four paths in the order of kLoaderImageSettings; an empty one means that the image could not be
// made.
CString* LoaderImages() {
    static CString images[4];
    return images;
}

int& ProfileCounter() {
    return g_profileCounter;
}

CString LoaderModulePath() {
    // Looking up by an address inside this module gives the module that holds this code, not the
    // host's executable. The reference count is left unchanged, so the handle must not be freed.
    HMODULE self = nullptr;
    wchar_t path[kModulePathChars] = {};
    if (::GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&g_profileCounter), &self) &&
        ::GetModuleFileName(self, path, kModulePathChars) > 0)
        return CString(path);
    return CString();
}

const wchar_t* StartupLispFileName(const wchar_t* acadver) {
    const CString version(acadver ? acadver : L"");
    // Two characters are compared, so each 15.x version takes this file without a row of its own.
    if (version.Left(2).CompareNoCase(L"15") == 0) return L"Acad2000.lsp";
    struct Row {
        const wchar_t* prefix;
        const wchar_t* file;
    };
    static constexpr Row kRows[] = {
        {L"16.0", L"Acad2004.lsp"}, {L"16.1", L"Acad2005.lsp"}, {L"16.2", L"Acad2006.lsp"},
        {L"17.0", L"Acad2007.lsp"}, {L"17.1", L"Acad2008.lsp"}, {L"17.2", L"Acad2009.lsp"},
        {L"18.0", L"Acad2010.lsp"}, {L"18.1", L"Acad2011.lsp"}, {L"18.2", L"Acad2012.lsp"},
    };
    // "17.0s" is cut to "17.0" and gives Acad2007.lsp. A version with no row, such as "19.0", and
    // a null text both end at Acad2000.lsp.
    const CString head = version.Left(4);
    for (const Row& row : kRows)
        if (head.CompareNoCase(row.prefix) == 0) return row.file;
    return L"Acad2000.lsp";
}

bool IsPlainCommandName(const CString& command) {
    if (command.IsEmpty()) return false;
    for (int i = 0; i < command.GetLength(); ++i) {
        const wchar_t c = command[i];
        // Plain ranges are used instead of the locale's idea of a letter, so accented and
        // full-width letters are refused. "KV_RUN-2" passes and "KV RUN" does not.
        const bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                           c == L'_' || c == L'-';
        if (!plain) return false;
    }
    return true;
}

// A file in the folder itself wins over one in a subfolder. Among subfolders the first that the
// search returns is taken, and deeper levels are not searched. path is left as it was when nothing
// is found.
bool FindProductConfig(const wchar_t* folder, CString& path) {
    const CString base(folder ? folder : L"");
    const CString direct = base + L"\\Product.Config";
    if (FileExists(direct)) {
        path = direct;
        return true;
    }
    WIN32_FIND_DATA data{};
    const HANDLE find = ::FindFirstFile(base + L"\\*.*", &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    do {
        const CString name(data.cFileName);
        // In a do loop, continue goes on to the condition, so FindNextFile still moves to the next
        // name.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..") continue;
        const CString candidate = base + L"\\" + name + L"\\Product.Config";
        if (FileExists(candidate)) {
            path = candidate;
            found = true;
        }
    } while (!found && ::FindNextFile(find, &data));
    ::FindClose(find);
    return found;
}

bool OpenProductConfig(const CString& file, MSXML2::IXMLDOMDocumentPtr& doc, bool tellNoDocument) {
    if (FAILED(doc.CreateInstance(__uuidof(MSXML2::DOMDocument40))) || doc == nullptr) {
        DebugTrace(L"KV::Error:CreateDOMDocument %s", file.GetString());
        if (tellNoDocument) {
            CString text;
            text.Format(L"无法读取配置文件：%s", file.GetString());
            ::AfxMessageBox(text, MB_OK);
        }
        return false;
    }
    // With loading synchronous, load returns after parsing and its result can be tested. The next
    // two settings keep the parser from fetching external files and from checking against a
    // schema; the file only has to be well formed.
    doc->async = VARIANT_FALSE;
    doc->resolveExternals = VARIANT_FALSE;
    doc->validateOnParse = VARIANT_FALSE;
    if (doc->load(_variant_t(file.GetString())) == VARIANT_TRUE) return true;
    MSXML2::IXMLDOMParseErrorPtr error = doc->GetparseError();
    CString text;
    text.Format(L"配置文件错误：%s\nURL：%s\n第 %d 行，位置：%d\n信息：%s",
                static_cast<const wchar_t*>(error->Getreason()), static_cast<const wchar_t*>(error->Geturl()),
                static_cast<int>(error->Getline()), static_cast<int>(error->Getlinepos()),
                static_cast<const wchar_t*>(error->GetsrcText()));
    ::AfxMessageBox(text, MB_OK);
    // Released so that the caller does not go on with a document that holds nothing.
    doc = nullptr;
    return false;
}

// Finds the config file, opens it and reads the element of one product. AcadRxPath and
// StartupLispPath stay empty here; only legacy entries fill them.
bool ReadProductConfig(const wchar_t* installDir, int productId, SOFTWARE& record) {
    CString folder(installDir ? installDir : L"");
    TrimTrailingBackslashes(folder);
    CString file;
    if (!FindProductConfig(folder, file)) return false;
    try {
        MSXML2::IXMLDOMDocumentPtr doc;
        if (!OpenProductConfig(file, doc)) return false;
        CString product;
        // For product 12 the query is /Tarvel/Product[@ID=12], and the six settings are looked up
        // below that path.
        product.Format(L"/Tarvel/Product[@ID=%d]", productId);
        MSXML2::IXMLDOMNodePtr element = doc->selectSingleNode(_bstr_t(product.GetString()));
        // Filled apart from record, which therefore stays untouched on each path that returns
        // false.
        SOFTWARE read;
        bool found = element != nullptr;
        // Stands when the element has no Name attribute; the attribute is optional, unlike the six
        // settings below.
        read.ProductName = kDefaultProductName;
        if (found) {
            MSXML2::IXMLDOMElementPtr asElement = element;
            if (asElement != nullptr) {
                const _variant_t name = asElement->getAttribute(L"Name");
                if (name.vt == VT_BSTR && name.bstrVal) read.ProductName = name.bstrVal;
            }
        }
        const CString settings = product + L"/AppSettings/launchpad/";
        // The lookups go on after a miss, and found is tested once after the last, so a product
        // lacking several elements still gives one trace.
        read.Command = NodeText(doc, settings + L"Command", found);
        const CString smallIcon = NodeText(doc, settings + L"SmallIcon", found);
        const CString largeIcon = NodeText(doc, settings + L"LargeIcon", found);
        read.ToolbarButtonName = NodeText(doc, settings + L"ToolbarButtonName", found);
        read.ProfileName = NodeText(doc, settings + L"ProfileName", found);
        const CString profileFile = NodeText(doc, settings + L"ProfileFile", found);
        if (!found) {
            DebugTrace(L"KV::Error:ReadProductConfig ID=%d %s", productId, file.GetString());
            return false;
        }
        read.ProductId = productId;
        read.bLegacy = false;
        read.InstallDir = folder;
        read.SmallIcon = folder + L"\\" + smallIcon;
        read.LargeIcon = folder + L"\\" + largeIcon;
        // Still the product's own file at this point; PrepareProfileFile later puts the path of
        // the expanded copy in its place.
        read.ProfileFile = folder + L"\\" + profileFile;
        record = read;
        return true;
    } catch (const _com_error&) {
        DebugTrace(L"KV::Error:ReadProductConfig ID=%d %s", productId, file.GetString());
        return false;
    }
}

// Walks the line from one pair of percent signs to the next. Inserted values are not scanned
// again, so a percent sign inside a value stays as it is.
CString ExpandProfileLine(const CString& line, const SOFTWARE& record, const CString& acadDir) {
    struct Own {
        const wchar_t* name;
        const CString* value;
    };
    const Own own[] = {{L"InstallDir", &record.InstallDir}, {L"ACADDir", &acadDir}, {L"ProfileName", &record.ProfileName}};
    std::wstring out;
    const std::wstring text(line.GetString());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(L'%', at);
        const std::size_t close = open == std::wstring::npos ? std::wstring::npos : text.find(L'%', open + 1);
        // Without a second percent sign there can be no variable, and the rest of the line is
        // copied unchanged.
        if (close == std::wstring::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::wstring name = text.substr(open + 1, close - open - 1);
        bool replaced = false;
        for (const Own& o : own)
            if (!name.empty() && CString(name.c_str()).CompareNoCase(o.name) == 0) {
                out += o.value->GetString();
                replaced = true;
                break;
            }
        if (!replaced && !name.empty()) {
            wchar_t value[kExpandedChars] = {};
            const DWORD length = ::GetEnvironmentVariable(name.c_str(), value, kExpandedChars);
            // The call gives 0 for a variable that is not set or is empty, and the size needed
            // when the buffer is too small. In each of these cases the text between the percent
            // signs stays unexpanded.
            if (length > 0 && length < static_cast<DWORD>(kExpandedChars)) {
                out += value;
                replaced = true;
            }
        }
        if (replaced) {
            at = close + 1;
        } else {
            // Not a variable: the first percent sign stays and the scan goes on from the second.
            out += L'%';
            // In "50% of %ACADDir%" the first pair encloses " of ", which is no variable. Going on
            // just after the first sign lets the second one open ACADDir.
            at = open + 1;
        }
    }
    // The cap comes before the backslashes are doubled, so a quoted line can still come out longer
    // than this.
    if (out.size() > static_cast<std::size_t>(kExpandedChars)) out.resize(kExpandedChars);
    std::size_t start = 0;
    while (start < out.size() && std::iswspace(out[start])) ++start;
    out.erase(0, start);
    // Done after expansion, so that backslashes from inserted values are doubled too: with
    // InstallDir C:\Demo, a line "%InstallDir%\x" in quotes becomes "C:\\Demo\\x", still in
    // quotes.
    if (!out.empty() && out.front() == L'"') {
        std::wstring doubled;
        for (wchar_t c : out) {
            doubled += c;
            if (c == L'\\') doubled += L'\\';
        }
        out.swap(doubled);
    }
    return CString(out.c_str());
}

// On return ProfileFile names either a new copy or nothing, never the product's own file.
// DeleteTempFiles depends on this, because it deletes whatever the field names.
bool PrepareProfileFile(SOFTWARE& record) {
    const HANDLE input =
        ::CreateFileW(record.ProfileFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (record.ProfileFile.IsEmpty() || input == INVALID_HANDLE_VALUE) {
        if (input != INVALID_HANDLE_VALUE) ::CloseHandle(input);
        record.ProfileFile.Empty();
        return false;
    }
    CString copy;
    const HANDLE output = CreateNumberedFile(L"KvApp", L".arg", g_profileCounter, copy);
    if (output == INVALID_HANDLE_VALUE) {
        ::CloseHandle(input);
        record.ProfileFile.Empty();
        return false;
    }
    // Set as soon as the copy exists, so the file is deleted later even if the copying stops part
    // way.
    record.ProfileFile = copy;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(input, buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
    ::CloseHandle(input);

    // Asked once for the whole file, as each request goes through the host's automation object.
    const CString acadDir = HostProgramFolder();
    std::size_t at = 0;
    bool ok = true;
    while (at < bytes.size() && ok) {
        std::size_t end = bytes.find('\n', at);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        // The last line may lack a line feed; it then runs to the end of the data.
        if (end == std::string::npos) end = bytes.size();
        std::string raw = bytes.substr(at, end - at);
        // Lines ending in CR LF and in LF alone are both accepted, and each is written with CR LF.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.size() > kProfileLineBytes) break; // a longer line ends the copying
        const CString line(platform::AnsiToWide(raw).c_str());
        const std::string written = platform::WideToAnsi(ExpandProfileLine(line, record, acadDir).GetString()) + "\r\n";
        DWORD count = 0;
        // A short write counts as a failure and ends the loop.
        ok = ::WriteFile(output, written.data(), static_cast<DWORD>(written.size()), &count, nullptr) &&
             count == written.size();
        at = next;
    }
    ::CloseHandle(output);
    return true;
}

void BuildApplicationList() {
    ProductList& list = Products();
    // Drops the records but not their files. DeleteTempFiles has to run before a second build if
    // the files of the first are to go.
    list.RemoveAll();
    // Zeroed, so that after a failed call restype is not taken for a string.
    resbuf version{};
    g_startupLispName = StartupLispFileName(
        acedGetVar(L"ACADVER", &version) == RTNORM && version.restype == RTSTR ? version.resval.rstring : L"");
    // The host hands over the string for the caller to release. By now the chosen name is a copy
    // in g_startupLispName and does not point into it.
    if (version.restype == RTSTR) delete[] version.resval.rstring;

    const CString module = LoaderModulePath();
    CString* images = LoaderImages();
    // Made ahead of the products, since the first two are the fallbacks for their icons.
    for (int i = 0; i < 4; ++i) {
        CString path;
        bool temporary = false;
        images[i].Empty();
        if (ResolveButtonImage(module + kLoaderImageSettings[i], path, temporary)) images[i] = path;
    }

    HKEY key = nullptr;
    if (::RegOpenKeyEx(HKEY_LOCAL_MACHINE, kEntriesKey, 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &key) ==
        ERROR_SUCCESS) {
        for (DWORD index = 0;; ++index) {
            wchar_t name[kSubKeyChars] = {};
            // Set again for each key, because the call overwrites it with the length of the name
            // it returned.
            DWORD nameSize = kSubKeyChars;
            if (::RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            const CString entryKey = CString(kEntriesKey) + L"\\" + name;
            SOFTWARE record;
            CString installDir;
            bool kept = false;
            // The presence of the value alone decides. An entry that has it and then fails to read
            // is left out, not tried again as a legacy one.
            if (ReadRegString(HKEY_LOCAL_MACHINE, entryKey, L"InstallDir", installDir))
                kept = ReadConfiguredEntry(entryKey, installDir, record);
            else
                kept = ReadLegacyEntry(entryKey, record);
            if (!kept) continue;
            if (!IsPlainCommandName(record.Command)) {
                DebugTrace(L"KV::Error:Command SubKey=%s Command=%s", name, record.Command.GetString());
                continue;
            }
            list.Add(record);
        }
        ::RegCloseKey(key);
    }

    // A separate pass over the finished list: adding to the array can move its elements, which
    // would break the reference held here.
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        SOFTWARE& record = list[i];
        MakeImage(record.SmallIcon, record.bSmallIconTemp, images[0]);
        MakeImage(record.LargeIcon, record.bLargeIconTemp, images[1]);
        // The result is not needed: a product without a profile copy stays in the list with an
        // empty ProfileFile.
        PrepareProfileFile(record);
    }
}

void DeleteTempFiles() {
    CString* images = LoaderImages();
    for (int i = 0; i < 4; ++i)
        if (!images[i].IsEmpty()) {
            ::DeleteFileW(images[i]);
            images[i].Empty();
        }
    ProductList& list = Products();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const SOFTWARE& record = list[i];
        // No flag is needed here, unlike for the icons: after the build this field holds a copy or
        // is empty.
        if (!record.ProfileFile.IsEmpty()) ::DeleteFileW(record.ProfileFile);
        // The flag protects a bitmap that belongs to the product itself, which was resolved in
        // place and not written by the loader.
        if (record.bSmallIconTemp) ::DeleteFileW(record.SmallIcon);
        if (record.bLargeIconTemp) ::DeleteFileW(record.LargeIcon);
    }
    // With the list and the image names cleared, a second call finds nothing to delete.
    list.RemoveAll();
}

} // namespace launchpad
