/*
 * Keeps three registry hives as trees in memory, each stored as a UTF-8 text file in the registry
 * folder. An open handle stands for a hive index and a key path, not a Key pointer, so it survives
 * a reload of the tree. A call takes the state's mutex, finds the Key through Resolve or Locate,
 * and on the way EnsureLoaded rereads the hive if its file has changed. Calls that change a hive
 * also take a WriterLock, after the mutex and before that check, and then write the whole hive
 * with SaveHive.
 */
#include "win/registry.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/winconst.h"
#include "services_internal.h"
#include "win/handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace {

using namespace platform::svc;

// The type decides which member holds the data. Text is kept without its closing zero, which
// CopyData adds when it hands the value out. A dword is kept as its four bytes in memory order.
struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::wstring text;       // string types: the characters, each string of a multi_sz ended by a zero
    std::vector<BYTE> bytes; // other types

    bool IsText() const { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }
    // Counts two bytes per character plus a closing zero, whatever the width of wchar_t. "abc"
    // gives 8; a multi_sz of "a" and "b" holds 4 characters with their zeros and gives 10.
    DWORD Size() const {
        return IsText() ? static_cast<DWORD>((text.size() + 1) * 2) : static_cast<DWORD>(bytes.size());
    }
};

// A key owns its children. The folded map key makes lookups ignore case and fixes the order of
// enumeration, while name keeps the spelling of creation. Values stay in the order they were
// added.
struct Key {
    std::wstring name;
    std::map<std::wstring, std::unique_ptr<Key>> children; // by folded name
    std::vector<Value> values;

    // The empty name is the key's default value. The pointer goes stale when values is changed.
    Value* FindValue(std::wstring_view n) {
        for (auto& v : values)
            if (EqualNoCase(v.name, n)) return &v;
        return nullptr;
    }
    Key* Child(std::wstring_view n) {
        auto it = children.find(Fold(n));
        return it == children.end() ? nullptr : it->second.get();
    }
    // An existing child is returned with its first spelling: adding "SOFT" after "Soft" gives the
    // same Key. ParseHive relies on this when a path appears more than once in a file.
    Key* AddChild(const std::wstring& n) {
        auto& slot = children[Fold(n)];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->name = n;
        }
        return slot.get();
    }
};

// The tree together with the state of the file it reflects. root is null until EnsureLoaded has
// run and after ResetRegistry. A size below 0 records that there was no file, and corrupt that the
// file could not be read or parsed.
struct Hive {
    Hive(const char* f, const wchar_t* l) : fileName(f), label(l) {}
    const char* fileName;
    const wchar_t* label;
    std::string file; // native path it was read from
    std::unique_ptr<Key> root;
    bool loaded = false;
    bool corrupt = false;
    std::wstring error;
    struct timespec mtime {};
    off_t size = -1;
    ino_t inode = 0;
};

// path runs from the hive's root, and an empty path is the root itself. If a key is deleted and
// created again under the same path, an older handle reaches the new one.
struct Handle {
    int hive;
    std::vector<std::wstring> path;
};

// The mutex guards all other members. The order of hives must match the indexes given by
// HiveIndex.
struct State {
    std::mutex mutex;
    Hive hives[3] = {{"HKCR.reg", L"HKEY_CLASSES_ROOT"},
                     {"HKCU.reg", L"HKEY_CURRENT_USER"},
                     {"HKLM.reg", L"HKEY_LOCAL_MACHINE"}};
    std::map<DWORD, Handle> handles;
    // Handle values start well below the predefined keys at 0x80000000 and go up in steps of 4:
    // 0x1000, 0x1004 and so on.
    DWORD next = 0x1000;
    std::wstring lastError;
    // The damaged files already named on stderr, by path and modification time.
    std::set<std::string> reported;
    std::uint64_t generation = 0;
};

State& state() {
    // The object is not deleted at exit, so calls made while other static objects are being
    // destroyed still find it.
    static State* s = new State;
    return *s;
}

std::string RegistryFolder() {
    if (const char* dir = std::getenv("SUITE_REGISTRY_DIR"); dir && *dir) return dir;
    return ConfigFolder() + "/roadsuite/registry";
}

// How deep keys may nest, as in the Windows registry. Deeper paths are
// refused when created and when read from a hive file.
constexpr std::size_t kMaxKeyDepth = 512;

// Empty parts are dropped, so "\a\\b\" gives "a" and "b". Null or empty text gives no parts, which
// the callers take as the key itself.
std::vector<std::wstring> SplitPath(LPCWSTR subKey) {
    std::vector<std::wstring> parts;
    if (!subKey) return parts;
    std::wstring_view s(subKey);
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(L'\\', start);
        if (end == std::wstring_view::npos) end = s.size();
        if (end > start) parts.emplace_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// ---------------------------------------------------------------------------
// The text form.

std::wstring Quote(std::wstring_view s) {
    // Line feeds must be escaped because ParseHive cuts the text into lines before it looks at
    // quotes. Parser::String undoes each escape made here, so a new one has to be added in both
    // places.
    std::wstring out = L"\"";
    for (wchar_t c : s) {
        switch (c) {
        case L'\\':
            out += L"\\\\";
            break;
        case L'"':
            out += L"\\\"";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        case L'\t':
            out += L"\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                wchar_t buf[8];
                std::swprintf(buf, 8, L"\\u%04X", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + L"\"";
}

// Bytes 1 and 255 give "01,ff". No bytes give empty text, which Parser::Hex accepts.
std::wstring HexBytes(const std::vector<BYTE>& bytes) {
    std::wstring out;
    wchar_t buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::swprintf(buf, 4, L"%02x", bytes[i]);
        if (i) out += L',';
        out += buf;
    }
    return out;
}

// Appends one key line and its values. A key without values still gets its line, since otherwise
// it would be gone after the next load. The default value has no name and is written as @.
void WriteValues(const Key& key, const std::wstring& path, std::wstring& out) {
    out += L"\n[" + path + L"]\n";
    for (auto& v : key.values) {
        out += v.name.empty() ? std::wstring(L"@") : Quote(v.name);
        out += L'=';
        if (v.type == REG_SZ) {
            out += L"sz:" + Quote(v.text);
        } else if (v.type == REG_EXPAND_SZ) {
            out += L"expand_sz:" + Quote(v.text);
        } else if (v.type == REG_MULTI_SZ) {
            out += L"multi_sz:";
            std::size_t start = 0;
            bool first = true;
            // Each string is quoted on its own, so "a" and "b" are written as "a","b". The zero
            // after the last string ends it and does not start another, because start is then at
            // the end of the text.
            while (start < v.text.size()) {
                std::size_t end = v.text.find(L'\0', start);
                if (end == std::wstring::npos) end = v.text.size();
                if (!first) out += L',';
                out += Quote(std::wstring_view(v.text).substr(start, end - start));
                first = false;
                start = end + 1;
            }
        } else if (v.type == REG_DWORD && v.bytes.size() == 4) {
            // A dword whose data is not four bytes long does not come here; the hex(type) form
            // below keeps its bytes as they were given.
            DWORD d;
            std::memcpy(&d, v.bytes.data(), 4);
            wchar_t buf[16];
            std::swprintf(buf, 16, L"dword:%08x", d);
            out += buf;
        } else if (v.type == REG_BINARY) {
            out += L"hex:" + HexBytes(v.bytes);
        } else {
            wchar_t buf[24];
            // Other types are kept by number, in hex: type 11 with the bytes 1 and 0 becomes
            // hex(b):01,00.
            std::swprintf(buf, 24, L"hex(%x):", v.type);
            out += buf + HexBytes(v.bytes);
        }
        out += L'\n';
    }
}

// Every key below the root in name order, each after its parent; an explicit
// stack, so that the depth of the tree never becomes the depth of the calls.
void WriteKeys(const Key& root, std::wstring& out) {
    // The root has no name, so its values go under "[]", which ParseHive reads as an empty path
    // and so as the root.
    if (!root.values.empty()) WriteValues(root, L"", out);
    std::vector<std::pair<const Key*, std::wstring>> pending;
    auto pushChildren = [&](const Key& key, const std::wstring& path) {
        // Pushed in reverse because entries are taken from the back: of the children a and b, a
        // comes out first, and everything below a is written before b.
        for (auto it = key.children.rbegin(); it != key.children.rend(); ++it) {
            const Key& child = *it->second;
            pending.emplace_back(&child, path.empty() ? child.name : path + L"\\" + child.name);
        }
    };
    pushChildren(root, L"");
    while (!pending.empty()) {
        // The entry is moved out before pop_back destroys it; pushChildren may also reallocate the
        // list.
        auto [key, path] = std::move(pending.back());
        pending.pop_back();
        WriteValues(*key, path, out);
        pushChildren(*key, path);
    }
}

std::string Serialize(const Hive& hive) {
    // The heading begins with a semicolon, so ParseHive skips it as a comment.
    std::wstring out = L"; Registry hive ";
    out += hive.label;
    out += L" of the road suite. Text form: [key path], then name=type:data lines.\n";
    WriteKeys(*hive.root, out);
    return platform::WideToUtf8(out);
}

// A cursor over one line. Eat takes a whole token or leaves the cursor where it was, so ParseValue
// can try one form after another. The other readers can stop midway when they fail, and ParseValue
// then gives up the line.
class Parser {
public:
    explicit Parser(std::wstring_view line) : m_s(line) {}
    bool AtEnd() const { return m_i >= m_s.size(); }
    bool Eat(std::wstring_view token) {
        // The cursor does not pass the end of the line, so substr does not throw. Near the end it
        // gives a shorter piece, which fails to match.
        if (m_s.substr(m_i, token.size()) != token) return false;
        m_i += token.size();
        return true;
    }
    void SkipBlanks() {
        while (m_i < m_s.size() && (m_s[m_i] == L' ' || m_s[m_i] == L'\t'))
            ++m_i;
    }
    // Succeeds at the closing quote and leaves the cursor behind it. A missing quote, a backslash
    // at the end of the line or an unknown escape makes it fail.
    bool String(std::wstring& out) {
        if (!Eat(L"\"")) return false;
        out.clear();
        while (m_i < m_s.size()) {
            wchar_t c = m_s[m_i++];
            if (c == L'"') return true;
            if (c != L'\\') {
                out += c;
                continue;
            }
            if (m_i >= m_s.size()) return false;
            wchar_t e = m_s[m_i++];
            switch (e) {
            case L'\\':
                out += L'\\';
                break;
            case L'"':
                out += L'"';
                break;
            case L'n':
                out += L'\n';
                break;
            case L'r':
                out += L'\r';
                break;
            case L't':
                out += L'\t';
                break;
            case L'u': {
                if (m_i + 4 > m_s.size()) return false;
                unsigned v = 0;
                for (int k = 0; k < 4; ++k) {
                    int d = HexDigit(m_s[m_i++]);
                    if (d < 0) return false;
                    v = v * 16 + static_cast<unsigned>(d);
                }
                out += static_cast<wchar_t>(v);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
    // Succeeds only at the end of the line, so ParseValue needs no further check after it. An
    // empty list is valid. A comma at the end fails, because two more digits must follow it.
    bool Hex(std::vector<BYTE>& out) {
        out.clear();
        SkipBlanks();
        if (AtEnd()) return true;
        for (;;) {
            SkipBlanks();
            if (m_i + 2 > m_s.size()) return false;
            int hi = HexDigit(m_s[m_i]), lo = HexDigit(m_s[m_i + 1]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<BYTE>(hi * 16 + lo));
            m_i += 2;
            SkipBlanks();
            if (AtEnd()) return true;
            if (!Eat(L",")) return false;
        }
    }
    // Leaves digits beyond maxDigits unread. In "dword:123456789" eight are taken and the ninth is
    // then refused as unexpected text. Eight hex digits fit in 32 bits, so the casts to DWORD lose
    // nothing.
    bool Number(unsigned long long& out, std::size_t maxDigits) {
        out = 0;
        std::size_t n = 0;
        while (m_i < m_s.size() && HexDigit(m_s[m_i]) >= 0 && n < maxDigits) {
            out = out * 16 + static_cast<unsigned>(HexDigit(m_s[m_i++]));
            ++n;
        }
        return n > 0;
    }
    static int HexDigit(wchar_t c) {
        if (c >= L'0' && c <= L'9') return c - L'0';
        if (c >= L'a' && c <= L'f') return c - L'a' + 10;
        if (c >= L'A' && c <= L'F') return c - L'A' + 10;
        return -1;
    }

private:
    std::wstring_view m_s;
    std::size_t m_i = 0;
};

// Parses a value line ("name"=type:data); false with `why` on a bad line.
bool ParseValue(std::wstring_view line, Value& v, std::wstring& why) {
    Parser p(line);
    if (p.Eat(L"@")) {
        v.name.clear();
    } else if (!p.String(v.name)) {
        why = L"expected a quoted value name or @";
        return false;
    }
    if (!p.Eat(L"=")) {
        why = L"expected '=' after the value name";
        return false;
    }
    bool expand = p.Eat(L"expand_sz:");
    if (expand || p.Eat(L"sz:")) {
        v.type = expand ? REG_EXPAND_SZ : REG_SZ;
        if (!p.String(v.text)) {
            why = L"bad string";
            return false;
        }
    } else if (p.Eat(L"multi_sz:")) {
        v.type = REG_MULTI_SZ;
        v.text.clear();
        p.SkipBlanks();
        // Nothing after the prefix is a valid list without strings. A comma at the end of the line
        // is accepted too, as the loop stops when no text follows.
        while (!p.AtEnd()) {
            std::wstring item;
            if (!p.String(item)) {
                why = L"bad string in multi_sz";
                return false;
            }
            v.text += item;
            // Each string gets its zero, as Value expects; the zero that closes the list is not
            // stored.
            v.text += L'\0';
            p.SkipBlanks();
            if (p.AtEnd()) break;
            if (!p.Eat(L",")) {
                why = L"expected ',' between multi_sz strings";
                return false;
            }
            p.SkipBlanks();
        }
    } else if (p.Eat(L"dword:")) {
        v.type = REG_DWORD;
        unsigned long long n;
        if (!p.Number(n, 8)) {
            why = L"bad dword";
            return false;
        }
        DWORD d = static_cast<DWORD>(n);
        v.bytes.resize(4);
        // Kept in the machine's byte order, which is how CopyData passes it to a caller.
        std::memcpy(v.bytes.data(), &d, 4);
    } else if (p.Eat(L"hex:")) {
        v.type = REG_BINARY;
        if (!p.Hex(v.bytes)) {
            why = L"bad hex bytes";
            return false;
        }
        return true;
    } else if (p.Eat(L"hex(")) {
        unsigned long long t;
        if (!p.Number(t, 8) || !p.Eat(L"):")) {
            why = L"bad hex(type)";
            return false;
        }
        v.type = static_cast<DWORD>(t);
        if (!p.Hex(v.bytes)) {
            why = L"bad hex bytes";
            return false;
        }
        return true;
    } else {
        why = L"unknown value type";
        return false;
    }
    // The string and dword forms can stop before the end of the line, so what is left is checked
    // here.
    p.SkipBlanks();
    if (!p.AtEnd()) {
        why = L"unexpected text after the value";
        return false;
    }
    return true;
}

// Adds the keys and values of the text to root, with current as the key of the last header. After
// a failure root may hold part of the file, and EnsureLoaded then replaces it. Skipped lines count
// in lineNo, so messages give the line as an editor shows it.
bool ParseHive(const std::string& bytes, Key& root, std::wstring& why) {
    std::wstring text = platform::Utf8ToWide(bytes);
    Key* current = nullptr;
    std::size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Lines are cut at LF, so a file with CR LF ends leaves a CR here.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        std::wstring t = TrimBlanks(line);
        if (t.empty() || t[0] == L';') continue;
        if (t[0] == L'[') {
            if (t.back() != L']') {
                why = L"line " + std::to_wstring(lineNo) + L": a key line must end with ']'";
                return false;
            }
            auto parts = SplitPath(t.substr(1, t.size() - 2).c_str());
            // A key destroys its children in nested calls, and this limit bounds how deep they go.
            // RegCreateKeyEx applies the same limit.
            if (parts.size() > kMaxKeyDepth) {
                why = L"line " + std::to_wstring(lineNo) + L": a key path deeper than " +
                      std::to_wstring(kMaxKeyDepth) + L" levels";
                return false;
            }
            // Each header gives a full path from the root, so parents that have no line of their
            // own are created on the way.
            current = &root;
            for (auto& part : parts)
                current = current->AddChild(part);
            continue;
        }
        if (!current) {
            why = L"line " + std::to_wstring(lineNo) + L": a value before the first [key] line";
            return false;
        }
        Value v;
        std::wstring reason;
        if (!ParseValue(t, v, reason)) {
            why = L"line " + std::to_wstring(lineNo) + L": " + reason;
            return false;
        }
        // The later of two values with the same name wins but takes the earlier one's place in the
        // order.
        if (Value* old = current->FindValue(v.name)) {
            *old = std::move(v);
        } else {
            current->values.push_back(std::move(v));
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Hives and handles.

int HiveIndex(DWORD predefined) {
    // Gives the predefined keys their place in State::hives. For other values Resolve takes the -1
    // as a sign to look among the open handles.
    switch (predefined) {
    case 0x80000000u:
        return 0;
    case 0x80000001u:
        return 1;
    case 0x80000002u:
        return 2;
    default:
        return -1;
    }
}

// Makes the hive current with its file; under the lock.
LONG EnsureLoaded(State& s, Hive& hive) {
    // The path is worked out on each call, so a changed registry folder leads to a load from the
    // new place.
    std::string file = RegistryFolder() + "/" + hive.fileName;
    struct stat st {};
    bool exists = ::stat(file.c_str(), &st) == 0;
    if (hive.loaded && hive.file == file) {
        // A hive loaded without a file stays current while there is still none. A damaged file is
        // not parsed again until it changes; the error is simply returned.
        bool same = exists
                        ? (hive.size == st.st_size && hive.inode == st.st_ino &&
                           hive.mtime.tv_sec == st.st_mtim.tv_sec && hive.mtime.tv_nsec == st.st_mtim.tv_nsec)
                        : hive.size < 0;
        if (same) return hive.corrupt ? ERROR_REGISTRY_CORRUPT : ERROR_SUCCESS;
    }
    hive.file = file;
    hive.loaded = true;
    hive.corrupt = false;
    hive.error.clear();
    // Key pointers into the old tree are stale from here on.
    hive.root = std::make_unique<Key>();
    hive.size = -1;
    // A missing file is an empty hive, not an error. The first change that is saved creates it.
    if (!exists) return ERROR_SUCCESS;
    // This state was taken before the file is read, so a change during the read shows as a
    // difference on the next call and causes a reload.
    hive.mtime = st.st_mtim;
    hive.size = st.st_size;
    hive.inode = st.st_ino;
    auto bytes = ReadWholeFile(file);
    std::wstring why;
    if (!bytes) {
        why = L"cannot be read";
    } else if (!ParseHive(*bytes, *hive.root, why)) {
        // Throws away the keys read before the bad line, so that no part of a damaged file is
        // seen.
        hive.root = std::make_unique<Key>();
    } else {
        return ERROR_SUCCESS;
    }
    hive.corrupt = true;
    hive.error = L"registry file " + platform::Utf8ToWide(file) + L" is damaged (" + why +
                 L"); it is kept unchanged and the hive is not available until it is repaired or removed";
    s.lastError = hive.error;
    std::string key =
        file + "@" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    // The set lets each state of a damaged file be reported once. If the file is edited and still
    // damaged, its new time gives a new entry and a new message.
    if (s.reported.insert(key).second) std::fprintf(stderr, "%s\n", platform::WideToUtf8(hive.error).c_str());
    return ERROR_REGISTRY_CORRUPT;
}

// Writes the whole hive to hive.file, so EnsureLoaded must have made it current under the same
// locks. Callers leave on an error from Resolve or Locate, so a damaged file is not overwritten
// from here.
LONG SaveHive(Hive& hive) {
    std::error_code ec;
    std::filesystem::create_directories(RegistryFolder(), ec);
    if (!platform::ReplaceFileContents(hive.file, Serialize(hive))) return ERROR_CANTWRITE;
    struct stat st {};
    // Records the new file's state, so that the next EnsureLoaded does not read back what was just
    // written.
    if (::stat(hive.file.c_str(), &st) == 0) {
        hive.mtime = st.st_mtim;
        hive.size = st.st_size;
        hive.inode = st.st_ino;
    }
    return ERROR_SUCCESS;
}

// Serialises read-modify-write cycles of the hive files between processes
// (an advisory lock on a file beside the hives), taken after the in-process
// lock; the hive is then checked for changes by the other process.
class WriterLock {
public:
    WriterLock() {
        std::string folder = RegistryFolder();
        std::error_code ec;
        // The lock is taken before the first hive file is saved, so the folder may not exist yet.
        std::filesystem::create_directories(folder, ec);
        // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and holding
        // the lock after this object is gone.
        m_fd = ::open((folder + "/registry.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        // Waits until other writers are done. The state's mutex is already held, so other registry
        // calls of this process wait as well.
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~WriterLock() {
        // Closing releases the lock. The file stays in place: if it were removed, one process
        // could hold a lock on the old file while another locks a new one.
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    int m_fd = -1;
};

// The hive and path an open handle stands for.
LONG Resolve(State& s, HKEY key, int& hive, std::vector<std::wstring>& path) {
    DWORD value = HandleToValue(key);
    // A predefined key stands for the root of its hive and needs no entry in handles.
    int index = HiveIndex(value);
    if (index >= 0) {
        hive = index;
        path.clear();
    } else {
        auto it = s.handles.find(value);
        if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
        hive = it->second.hive;
        path = it->second.path;
    }
    // Handles are checked against the file on every use, so changes made by another process are
    // picked up here.
    return EnsureLoaded(s, s.hives[hive]);
}

// Gives null as soon as a part is missing, and the key itself for an empty path.
Key* Walk(Key* key, const std::vector<std::wstring>& path) {
    for (auto& part : path) {
        if (!key) return nullptr;
        key = key->Child(part);
    }
    return key;
}

// The key of an open handle (and its sub key when given); null when deleted.
LONG Locate(State& s, HKEY key, LPCWSTR subKey, Key*& out, int* hiveOut = nullptr,
            std::vector<std::wstring>* pathOut = nullptr) {
    int hive;
    std::vector<std::wstring> path;
    LONG rc = Resolve(s, key, hive, path);
    if (rc != ERROR_SUCCESS) return rc;
    Key* base = Walk(s.hives[hive].root.get(), path);
    // The path existed when the handle was made, so a miss here means that the key has been
    // deleted since, by this process or another.
    if (!base) return ERROR_KEY_DELETED;
    auto rest = SplitPath(subKey);
    // null when the sub key is missing, and left unset by the earlier error returns, so callers
    // must look at the result code first.
    out = Walk(base, rest);
    if (hiveOut) *hiveOut = hive;
    if (pathOut) {
        *pathOut = path;
        // The added parts keep the caller's spelling, which does no harm because lookups fold
        // case.
        pathOut->insert(pathOut->end(), rest.begin(), rest.end());
    }
    return out ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

HKEY NewHandle(State& s, int hive, std::vector<std::wstring> path) {
    DWORD value = s.next;
    s.next += 4;
    s.handles[value] = Handle{hive, std::move(path)};
    return ValueToHandle<HKEY>(value);
}

// Reads string data of `size` UTF-16 bytes from a caller's wchar_t buffer.
std::wstring ReadText(DWORD type, const BYTE* data, DWORD size) {
    std::wstring out;
    if (!data) return out;
    // size counts two bytes per character while the loop steps by whole wchar_t elements. A size
    // of 8 means four elements; an odd last byte is ignored.
    std::size_t cap = size / 2;
    for (std::size_t i = 0; i < cap; ++i) {
        wchar_t c;
        std::memcpy(&c, data + i * sizeof(wchar_t), sizeof c);
        if (c == 0) {
            // The first zero ends a plain string. In a multi_sz it ends one string, and an empty
            // string ends the list: a, 0, b, 0, 0 with size 10 is kept as a, 0, b, 0.
            if (type != REG_MULTI_SZ || out.empty() || out.back() == L'\0') break;
        }
        out += c;
    }
    // A last string that ran to the end of the data gets its missing zero.
    if (type == REG_MULTI_SZ && !out.empty() && out.back() != L'\0') out += L'\0';
    return out;
}

// Copies a value's data out with the size rules; `data` may be null.
LONG CopyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    // Set before the size checks, so a caller learns the type even when the data does not fit.
    if (type) *type = v.type;
    DWORD needed = v.Size();
    // Without a size a buffer cannot be checked and is refused, but asking for the type alone is
    // fine.
    if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (!data) {
        *dataSize = needed;
        return ERROR_SUCCESS;
    }
    if (*dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    if (v.IsText()) {
        // Whole wchar_t elements are copied although sizes count two bytes for each. "abc" reports
        // 8 and fills four elements, so the buffer must be a wchar_t array with dataSize / 2
        // elements.
        std::memcpy(data, v.text.data(), v.text.size() * sizeof(wchar_t));
        wchar_t zero = 0;
        std::memcpy(data + v.text.size() * sizeof(wchar_t), &zero, sizeof zero);
    } else if (!v.bytes.empty()) {
        std::memcpy(data, v.bytes.data(), v.bytes.size());
    }
    *dataSize = needed;
    return ERROR_SUCCESS;
}

} // namespace

// Opens an existing key. The new handle holds the full path from the hive's root, so it does not
// depend on the handle it was opened through. The access rights asked for are not looked at.
LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Key* found;
    int hive;
    std::vector<std::wstring> path;
    LONG rc = Locate(s, key, subKey, found, &hive, &path);
    if (rc != ERROR_SUCCESS) return rc;
    *result = NewHandle(s, hive, std::move(path));
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKey(HKEY key, LPCWSTR subKey, PHKEY result) {
    return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

// Walks down the path and adds the keys that are missing. It uses Resolve, not Locate, because a
// missing sub key is no error here. The file is written only if a key was added.
LSTATUS RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, SECURITY_ATTRIBUTES*,
                       PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    WriterLock writer;
    int hive;
    std::vector<std::wstring> path;
    LONG rc = Resolve(s, key, hive, path);
    if (rc != ERROR_SUCCESS) return rc;
    Key* k = Walk(s.hives[hive].root.get(), path);
    if (!k) return ERROR_KEY_DELETED;
    bool created = false;
    auto parts = SplitPath(subKey);
    // Checked before a key is added, so a refused path leaves nothing behind. The depth counts
    // from the hive's root: below a handle at level 500, at most 12 more levels fit.
    if (path.size() + parts.size() > kMaxKeyDepth) return ERROR_BADKEY;
    for (auto& part : parts) {
        Key* child = k->Child(part);
        if (!child) {
            child = k->AddChild(part);
            created = true;
        }
        // The handle takes the stored spelling, not the caller's.
        path.push_back(child->name);
        k = child;
    }
    if (created) {
        rc = SaveHive(s.hives[hive]);
        if (rc != ERROR_SUCCESS) return rc;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(s, hive, std::move(path));
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKey(HKEY key, LPCWSTR subKey, PHKEY result) {
    return RegCreateKeyEx(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key) {
    DWORD value = HandleToValue(key);
    // Predefined keys are not in handles. Closing one does nothing and succeeds, also for the two
    // values that HiveIndex does not know.
    if (HiveIndex(value) >= 0 || value == 0x80000003u || value == 0x80000005u) return ERROR_SUCCESS;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.handles.erase(value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueEx(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Key* k;
    LONG rc = Locate(s, key, nullptr, k);
    if (rc != ERROR_SUCCESS) return rc;
    // A null name and an empty name both mean the default value.
    Value* v = k->FindValue(valueName ? valueName : L"");
    if (!v) return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, type, data, dataSize);
}

// Builds the value before the locks are taken, then replaces an old one as a whole, type and data.
// For the string types dataSize counts two bytes per character, as ReadText expects.
LSTATUS RegSetValueEx(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    Value v;
    v.name = valueName ? valueName : L"";
    v.type = type;
    if (v.IsText()) {
        v.text = ReadText(type, data, dataSize);
    } else if (data && dataSize) {
        v.bytes.assign(data, data + dataSize);
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    WriterLock writer;
    Key* k;
    int hive;
    LONG rc = Locate(s, key, nullptr, k, &hive);
    if (rc != ERROR_SUCCESS) return rc;
    if (Value* old = k->FindValue(v.name)) {
        v.name = old->name; // the name keeps the case it was created with
        *old = std::move(v);
    } else {
        k->values.push_back(std::move(v));
    }
    return SaveHive(s.hives[hive]);
}

LSTATUS RegDeleteValue(HKEY key, LPCWSTR valueName) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    WriterLock writer;
    Key* k;
    int hive;
    LONG rc = Locate(s, key, nullptr, k, &hive);
    if (rc != ERROR_SUCCESS) return rc;
    std::wstring name = valueName ? valueName : L"";
    auto before = k->values.size();
    std::erase_if(k->values, [&](const Value& v) { return EqualNoCase(v.name, name); });
    // Nothing was removed, so the file is not written.
    if (k->values.size() == before) return ERROR_FILE_NOT_FOUND;
    return SaveHive(s.hives[hive]);
}

// Serves RegDeleteKey and RegDeleteTree. With tree set, sub keys go too; with tree set and no sub
// key, the key is emptied but stays, which also works for a hive's root.
static LSTATUS DeleteKey(HKEY key, LPCWSTR subKey, bool tree) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    WriterLock writer;
    Key* k;
    int hive;
    std::vector<std::wstring> path;
    LONG rc = Locate(s, key, subKey, k, &hive, &path);
    if (rc != ERROR_SUCCESS) return rc;
    if (tree && (!subKey || !*subKey)) {
        // Everything below the key, the key itself stays.
        k->children.clear();
        k->values.clear();
        return SaveHive(s.hives[hive]);
    }
    if (path.empty()) return ERROR_ACCESS_DENIED; // a hive's root
    // Sub keys block the plain form; values do not, and go with the key.
    if (!tree && !k->children.empty()) return ERROR_ACCESS_DENIED;
    std::wstring last = path.back();
    path.pop_back();
    // The parent is there, since Locate has just walked through it under the same locks.
    Key* parent = Walk(s.hives[hive].root.get(), path);
    // Children are stored by folded name. This frees the key and everything below it, so k must
    // not be used afterwards.
    parent->children.erase(Fold(last));
    return SaveHive(s.hives[hive]);
}

LSTATUS RegDeleteKey(HKEY key, LPCWSTR subKey) {
    if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
    return DeleteKey(key, subKey, false);
}

LSTATUS RegDeleteTree(HKEY key, LPCWSTR subKey) {
    return DeleteKey(key, subKey, true);
}

// Creates the sub key if needed and sets its default value. It takes no lock itself: the calls
// below lock one after the other, and the mutex is not recursive.
LSTATUS RegSetValue(HKEY key, LPCWSTR subKey, DWORD type, LPCWSTR data, DWORD) {
    if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
    HKEY sub;
    LONG rc = RegCreateKey(key, subKey, &sub);
    if (rc != ERROR_SUCCESS) return rc;
    // The size passed follows the two-bytes-per-character rule and includes the zero: "abc" gives
    // 8.
    rc = RegSetValueEx(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                       static_cast<DWORD>((std::wcslen(data) + 1) * 2));
    RegCloseKey(sub);
    return rc;
}

LSTATUS RegQueryValue(HKEY key, LPCWSTR subKey, LPWSTR data, PLONG dataSize) {
    HKEY sub;
    LONG rc = RegOpenKey(key, subKey, &sub);
    if (rc != ERROR_SUCCESS) return rc;
    DWORD type = 0;
    DWORD size = dataSize ? static_cast<DWORD>(*dataSize) : 0;
    rc = RegQueryValueEx(sub, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data),
                         dataSize ? &size : nullptr);
    RegCloseKey(sub);
    // The key was opened above, so this error can only mean that it has no default value.
    if (rc == ERROR_FILE_NOT_FOUND) {
        // A key without a default value reads as an empty string.
        if (dataSize) {
            if (data && *dataSize >= 2)
                data[0] = 0;
            else if (data)
                rc = ERROR_MORE_DATA;
            *dataSize = 2;
        }
        return rc == ERROR_MORE_DATA ? rc : ERROR_SUCCESS;
    }
    if (dataSize) *dataSize = static_cast<LONG>(size);
    return rc;
}

// Sub keys come in the order of their folded names, so adding or deleting one can shift the
// indexes of others. On input nameSize includes room for the terminator; on success it is the
// length without it. If the name does not fit, nameSize is left as it was.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR keyClass,
                     LPDWORD classSize, FILETIME* lastWriteTime) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Key* k;
    LONG rc = Locate(s, key, nullptr, k);
    if (rc != ERROR_SUCCESS) return rc;
    if (index >= k->children.size()) return ERROR_NO_MORE_ITEMS;
    auto it = k->children.begin();
    std::advance(it, index);
    const std::wstring& n = it->second->name;
    if (*nameSize < n.size() + 1) return ERROR_MORE_DATA;
    n.copy(name, n.size());
    name[n.size()] = 0;
    *nameSize = static_cast<DWORD>(n.size());
    // Classes are not stored, so the class reads as empty and the write time as zero.
    if (keyClass && classSize && *classSize) keyClass[0] = 0;
    if (classSize) *classSize = 0;
    if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LSTATUS RegEnumKey(HKEY key, DWORD index, LPWSTR name, DWORD nameSize) {
    // nameSize is this function's own copy, so the length is not passed back.
    return RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

// Values come in the order they were added. Deleting one moves the later ones down by one index.
LSTATUS RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Key* k;
    LONG rc = Locate(s, key, nullptr, k);
    if (rc != ERROR_SUCCESS) return rc;
    if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = k->values[index];
    if (*nameSize < v.name.size() + 1) return ERROR_MORE_DATA;
    v.name.copy(name, v.name.size());
    name[v.name.size()] = 0;
    *nameSize = static_cast<DWORD>(v.name.size());
    // The name has been written by now, even if this reports that the data does not fit.
    return CopyData(v, type, data, dataSize);
}

// The lengths let a caller size its buffers for enumeration. Name lengths are in characters
// without the terminator, so one has to be added; the largest data size is in bytes, and for
// strings includes the closing zero.
LSTATUS RegQueryInfoKey(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                        LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                        LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptor,
                        FILETIME* lastWriteTime) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Key* k;
    LONG rc = Locate(s, key, nullptr, k);
    if (rc != ERROR_SUCCESS) return rc;
    DWORD maxSub = 0, maxName = 0, maxData = 0;
    for (auto& [folded, child] : k->children)
        maxSub = std::max(maxSub, static_cast<DWORD>(child->name.size()));
    for (auto& v : k->values) {
        maxName = std::max(maxName, static_cast<DWORD>(v.name.size()));
        maxData = std::max(maxData, v.Size());
    }
    if (keyClass && classSize && *classSize) keyClass[0] = 0;
    if (classSize) *classSize = 0;
    if (subKeys) *subKeys = static_cast<DWORD>(k->children.size());
    if (maxSubKeyLength) *maxSubKeyLength = maxSub;
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(k->values.size());
    if (maxValueNameLength) *maxValueNameLength = maxName;
    if (maxValueLength) *maxValueLength = maxData;
    if (securityDescriptor) *securityDescriptor = 0;
    if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

// Each change is written by SaveHive before its call returns, so nothing waits to be flushed. What
// is left is to check the handle and bring the hive up to date with its file.
LSTATUS RegFlushKey(HKEY key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int hive;
    std::vector<std::wstring> path;
    return Resolve(s, key, hive, path);
}

namespace platform {

// Forgets the trees, the open handles and the last error; the files stay as they are and are read
// again on the next use. next is not set back, so handles opened later do not take the values of
// those dropped here.
void ResetRegistry() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& hive : s.hives) {
        hive.loaded = false;
        hive.corrupt = false;
        hive.root.reset();
        hive.file.clear();
    }
    s.handles.clear();
    s.lastError.clear();
    // Lets a holder of handles notice, by comparing RegistryGeneration with an earlier result,
    // that they are no longer valid.
    ++s.generation;
}

std::uint64_t RegistryGeneration() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

// The message of the last hive that failed to load, or empty. It stays until another failure
// replaces it or ResetRegistry clears it.
std::wstring RegistryLoadError() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.lastError;
}

} // namespace platform
