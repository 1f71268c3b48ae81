/*
 * Translates Windows-style paths to native ones and back. Map picks a base folder from the prefix
 * (drive, UNC, root or none), resolves the dots by name, then looks up the components on disk
 * without regard to case. MapPathChecked adds the optional confinement check and a reason for
 * refusal, and MapPath is the same without the reason. UnmapPath goes the other way by matching
 * the drive roots. An empty native path means failure or empty input, so callers must test for it
 * before use.
 */
#include "base/pathmap.h"

#include "base/codepage.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// Decodes one UTF-8 sequence at `i`; a malformed byte comes out as itself
// (as U+DC80.. so that it never folds together with a real letter).
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    std::size_t start = i;
    char32_t c = NextUtf8(s, i);
    if (c != kUtf8Invalid) return c;
    // Only one byte is consumed, wherever NextUtf8 stopped, so decoding resumes at the next byte.
    // A stray 0xFF becomes U+DCFF.
    i = start + 1;
    return 0xDC00 + static_cast<unsigned char>(s[start]);
}

// A native name as wide text, malformed bytes kept as U+DC80..U+DCFF.
std::wstring FromNativeName(std::string_view s) {
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out += static_cast<wchar_t>(NextCodePoint(s, i));
    return out;
}

// Simple one-to-one folding for ASCII, Latin-1, basic Greek and Cyrillic; other characters compare
// exactly. Each pair has the same UTF-8 length, and the length check in Map relies on that, so a
// pair of unequal lengths must not be added here alone.
char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;    // Latin-1
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32; // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;               // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string DrivesFolder() {
    if (const char* root = std::getenv("SUITE_DRIVES"); root && *root) {
        std::string r = root;
        while (r.size() > 1 && r.back() == '/')
            r.pop_back();
        return r;
    }
    return HomeFolder() + "/.local/share/roadsuite/drives";
}

bool IsLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool Exists(const std::string& path) {
    struct stat st;
    // lstat doesn't follow links, so a link with a missing target still counts as existing. An
    // empty path means the current folder.
    return ::lstat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The entry of folder `dir` whose name equals `name` but for case; empty when none.
std::string FindByCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::vector<std::string> hits;
    while (const dirent* e = ::readdir(d)) {
        if (SameFileName(e->d_name, name)) hits.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (hits.empty()) return {};
    // readdir has no fixed order. Taking the smallest name in byte order makes the choice
    // repeatable: "README" wins over "Readme".
    return *std::min_element(hits.begin(), hits.end());
}

// Appends a component to a path in place (a copy per component would make
// mapping a path of many parts quadratic).
void Append(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

std::string Joined(const std::string& base, std::string_view name) {
    std::string out = base;
    Append(out, name);
    return out;
}

std::atomic<PathConfinement> gConfinement{nullptr};

const wchar_t kTooLong[] = L"path too long (more than 4095 bytes)";

} // namespace

wchar_t FoldNameChar(wchar_t c) {
    return static_cast<wchar_t>(FoldCase(static_cast<char32_t>(c)));
}

bool SameFileName(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
    }
    // Both must end together, otherwise a name would equal any longer name it begins.
    return i == a.size() && j == b.size();
}

bool SameFileName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldNameChar(a[i]) != FoldNameChar(b[i])) return false;
    return true;
}

bool SameWindowsPath(std::wstring_view a, std::wstring_view b) {
    std::string x = MapPath(a);
    std::string y = MapPath(b);
    // A path that is refused or too long equals nothing, not even itself.
    if (x.empty() || y.empty()) return false;
    while (x.size() > 1 && x.back() == '/')
        x.pop_back();
    while (y.size() > 1 && y.back() == '/')
        y.pop_back();
    // The folded comparison still matters after mapping, because names missing on disk keep the
    // case they were written in.
    return x == y || SameFileName(x, y);
}

// The environment variable named after the upper-case letter wins; otherwise the root is the
// lower-case letter under the drives folder, so C gives ".../c". The letter must be an ASCII one,
// as the + 32 below assumes.
std::string DriveRoot(wchar_t letter) {
    wchar_t upper = (letter >= L'a' && letter <= L'z') ? static_cast<wchar_t>(letter - 32) : letter;
    std::string var = "SUITE_DRIVE_";
    var += static_cast<char>(upper);
    if (const char* v = std::getenv(var.c_str()); v && *v) {
        std::string r = v;
        while (r.size() > 1 && r.back() == '/')
            r.pop_back();
        return r;
    }
    return DrivesFolder() + "/" + static_cast<char>(upper + 32);
}

namespace {

std::string Map(std::wstring_view in, std::wstring& why) {
    if (in.empty()) return {};
    std::wstring_view p = in;
    bool unc = false;
    // "\\?\C:\x" and "\\?\UNC\server\share" long-path forms.
    if (p.size() >= 4 && IsPathSeparator(p[0]) && IsPathSeparator(p[1]) && (p[2] == L'?' || p[2] == L'.') &&
        IsPathSeparator(p[3])) {
        p.remove_prefix(4);
        if (p.size() >= 4 && (p[0] == L'U' || p[0] == L'u') && (p[1] == L'N' || p[1] == L'n') &&
            (p[2] == L'C' || p[2] == L'c') && IsPathSeparator(p[3])) {
            p.remove_prefix(4);
            // The leading separators are gone with the prefix, so the flag has to remember that
            // "server\share" is a UNC path.
            unc = true;
        }
        if (p.empty() && !unc) return {};
    }

    std::string base; // the part that is not looked up by case
    bool absolute = false;
    if (unc || (p.size() >= 2 && IsPathSeparator(p[0]) && IsPathSeparator(p[1]))) {
        base = DrivesFolder() + "/unc";
        absolute = true;
    } else if (p.size() >= 2 && IsLetter(p[0]) && p[1] == L':') {
        base = DriveRoot(p[0]);
        absolute = true;
        // Separators are skipped when splitting, so "C:x" maps like "C:\x", from the root of the
        // drive.
        p.remove_prefix(2);
    } else if (IsPathSeparator(p[0])) {
        base = "/";
        absolute = true;
    }

    // Split into components (views of the path: nothing is copied before
    // the length is known to fit).
    std::vector<std::wstring_view> parts;
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && IsPathSeparator(p[i]))
            ++i;
        std::size_t start = i;
        while (i < p.size() && !IsPathSeparator(p[i]))
            ++i;
        if (i == start) continue;
        std::wstring_view part = p.substr(start, i - start);
        // "." and ".." are resolved by name, as Windows does, before any lookup.
        if (part == L".") continue;
        // "a\..\b" becomes "b". In a relative path, leading ".." parts have nothing to cancel and
        // are kept.
        if (part == L".." && !parts.empty() && parts.back() != L"..") {
            parts.pop_back();
            continue;
        }
        if (part == L".." && absolute) continue; // nothing above the root
        parts.push_back(part);
    }
    bool trailing = !p.empty() && IsPathSeparator(p.back()) && !parts.empty();
    // Looking a name up by case keeps its length in bytes, so the length is
    // known before any lookup.
    std::vector<std::string> names;
    std::string whole = base;
    for (const auto& part : parts) {
        names.push_back(WideToUtf8(part));
        Append(whole, names.back());
        // Counts the slash added at the end, so the returned path as a whole stays within the
        // limit.
        if (whole.size() + (trailing ? 1 : 0) > kMaxNativePath) {
            why = kTooLong;
            return {};
        }
    }
    // Reached when the parts cancel out, as in "a\..", which is the current folder.
    if (!absolute && whole.empty()) return ".";
    // When the path exists as spelled, no folder has to be read.
    if (Exists(whole)) return trailing ? whole + "/" : whole;

    // Resolve component by component; once one is missing, keep the rest.
    std::string out = base;
    // After the first miss nothing below can exist, so the rest is appended as written. With
    // "data" on disk, "Data\New.txt" gives "data/New.txt", and a new file lands in the existing
    // folder.
    bool found = true;
    for (const auto& part : names) {
        if (found && part != "." && part != "..") {
            std::string exact = Joined(out, part);
            if (Exists(exact)) {
                out = std::move(exact);
                continue;
            }
            std::string hit = FindByCase(out, part);
            if (!hit.empty()) {
                Append(out, hit);
                continue;
            }
            found = false;
        }
        Append(out, part);
    }
    if (out.empty()) out = ".";
    return trailing ? out + "/" : out;
}

} // namespace

std::string MapPathChecked(std::wstring_view in, std::wstring& why) {
    why.clear();
    std::string native = Map(in, why);
    // Here why is set if the path was too long and stays empty if the input mapped to nothing.
    if (native.empty()) return native;
    if (PathConfinement confine = gConfinement.load()) {
        if (!confine(native) || native.empty()) {
            why = L"path refused: outside the folder this program may use";
            return {};
        }
        // The length is tested again after the call, so a confinement function that changes native
        // is held to the same limit.
        if (native.size() > kMaxNativePath) {
            why = kTooLong;
            return {};
        }
    }
    return native;
}

std::string MapPath(std::wstring_view in) {
    std::wstring why;
    return MapPathChecked(in, why);
}

// Returns the previous function, so a caller can put it back later; null turns confinement off.
PathConfinement SetPathConfinement(PathConfinement confine) {
    return gConfinement.exchange(confine);
}

std::wstring UnmapPath(std::string_view native) {
    std::string n(native);
    auto under = [&](const std::string& root) -> std::size_t {
        // A root of "/" would claim every native path, so it is never matched.
        if (root.empty() || root == "/") return std::string::npos;
        // The root must end at a component boundary: "/d/c" covers "/d/c/x" but not "/d/cad".
        if (n.size() >= root.size() && n.compare(0, root.size(), root) == 0 &&
            (n.size() == root.size() || n[root.size()] == '/'))
            return root.size();
        return std::string::npos;
    };
    std::wstring prefix;
    std::size_t cut = std::string::npos;
    std::size_t best = 0;
    for (wchar_t l = L'A'; l <= L'Z'; ++l) {
        std::size_t c = under(DriveRoot(l));
        // The longest root wins, so with C at "/d" and D at "/d/sub", "/d/sub/x" becomes "D:\x".
        // For equal roots the earlier letter stays.
        if (c != std::string::npos && c > best) {
            best = c;
            cut = c;
            prefix = std::wstring(1, l) + L":";
        }
    }
    if (cut == std::string::npos) {
        std::size_t c = under(DrivesFolder() + "/unc");
        if (c != std::string::npos) {
            cut = c;
            // One backslash is enough, because the rest starts with its own and together they make
            // "\\server\share".
            prefix = L"\\";
        }
    }
    std::wstring rest =
        FromNativeName(cut == std::string::npos ? std::string_view(n) : std::string_view(n).substr(cut));
    std::replace(rest.begin(), rest.end(), L'/', L'\\');
    // A bare drive root gets its backslash: "C:\" rather than "C:".
    if (cut != std::string::npos && rest.empty()) rest = L"\\";
    return prefix + rest;
}

} // namespace platform
