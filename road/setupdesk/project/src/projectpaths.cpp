// Project-relative paths of data files.
#include "setupdesk/project/registry.h"

#include "base/pathmap.h"

#include <vector>

namespace {

// The forms of a base folder, as the path mapper reads them: a drive
// ("D:\Roads"), a network share (two separators first), a folder from the
// native root (one separator first: "/srv/roads", or "\srv\roads" as the
// suite writes a native folder on this host). "\" and "/" separate
// alike in every form.
enum class BaseForm { kNone, kDrive, kShare, kRooted };

using platform::IsPathSeparator;

BaseForm FormOf(const CString& base) {
    if (base.GetLength() >= 2 && IsPathSeparator(base[0]) && IsPathSeparator(base[1])) return BaseForm::kShare;
    if (base.GetLength() >= 2 && !IsPathSeparator(base[0]) && base[1] == L':') return BaseForm::kDrive;
    if (!base.IsEmpty() && IsPathSeparator(base[0])) return BaseForm::kRooted;
    return BaseForm::kNone;
}

// The root of a path of the form ("D:", "\\server", "") and its folder
// names after it, the steps "." and ".." walked (".." at the root stays
// there, as the file system takes it), so that a detour compares as the
// folder it leads to.
struct SplitPath {
    CString root;
    std::vector<CString> names;
};

SplitPath Split(const CString& path, BaseForm form) {
    SplitPath out;
    int at = 0;
    if (form == BaseForm::kDrive) {
        out.root = path.Left(2);
        at = 2;
    } else if (form == BaseForm::kShare) {
        int end = 2;
        while (end < path.GetLength() && !IsPathSeparator(path[end]))
            ++end;
        out.root = L"\\\\" + path.Mid(2, end - 2);
        at = end;
    }
    CString name;
    const auto step = [&out](const CString& folder) {
        if (folder.IsEmpty() || folder == L".") return;
        if (folder == L"..") {
            if (!out.names.empty()) out.names.pop_back();
            return;
        }
        out.names.push_back(folder);
    };
    for (int i = at; i < path.GetLength(); ++i) {
        if (IsPathSeparator(path[i])) {
            step(name);
            name.Empty();
        } else {
            name += path[i];
        }
    }
    step(name);
    return out;
}

// Folder names and roots compare by the file system's case rule.
bool SameName(const CString& a, const CString& b) {
    return platform::SameFileName(std::wstring_view(a.str()), std::wstring_view(b.str()));
}

CString Trimmed(const wchar_t* text) {
    CString out = text ? text : L"";
    out.Trim(L" ");
    return out;
}

} // namespace

bool MakeRelativePath(const wchar_t* baseDir, const wchar_t* path, CString& out) {
    out.Empty();
    const CString base = Trimmed(baseDir);
    const CString target = Trimmed(path);
    if (base.IsEmpty() || target.IsEmpty()) return false;
    const BaseForm form = FormOf(base);
    if (form == BaseForm::kNone) return false;

    int slash = target.GetLength() - 1;
    while (slash >= 0 && !IsPathSeparator(target[slash]))
        --slash;
    // Another drive, server or root, or no folder at all: kept whole.
    if (slash < 0 || FormOf(target) != form) {
        out = target;
        return true;
    }
    const SplitPath from = Split(base, form);
    const SplitPath to = Split(target.Left(slash + 1), form);
    if (!SameName(from.root, to.root)) {
        out = target;
        return true;
    }
    std::size_t common = 0;
    while (common < from.names.size() && common < to.names.size() && SameName(from.names[common], to.names[common]))
        ++common;
    if (common == from.names.size()) out = L".\\";
    for (std::size_t i = common; i < from.names.size(); ++i)
        out += L"..\\";
    for (std::size_t i = common; i < to.names.size(); ++i)
        out += to.names[i] + L"\\";
    out += target.Mid(slash + 1);
    return true;
}

bool MakeAbsolutePath(const wchar_t* baseDir, const wchar_t* relativePath, CString& out) {
    out.Empty();
    CString stored = relativePath ? relativePath : L"";
    stored.TrimLeft(L" ");
    if (stored.GetLength() >= 2 && stored[1] == L':') {
        out = stored;
        return true;
    }
    stored.TrimRight(L" ");
    const CString base = Trimmed(baseDir);
    if (base.IsEmpty() || stored.IsEmpty()) return false;
    if (stored[0] != L'.') {
        out = stored;
        return true;
    }
    const BaseForm form = FormOf(base);
    SplitPath resolved = Split(base, form);
    // The stored steps, "\" or "/" apart.
    CString name;
    std::vector<CString> steps;
    for (int i = 0; i <= stored.GetLength(); ++i) {
        const wchar_t c = i < stored.GetLength() ? stored[i] : L'\\';
        if (c == L'\\' || c == L'/') {
            if (!name.IsEmpty()) steps.push_back(name);
            name.Empty();
        } else {
            name += c;
        }
    }
    for (const CString& step : steps) {
        if (step == L".") continue;
        if (step == L"..") {
            if (resolved.names.empty()) return false; // above the root
            resolved.names.pop_back();
            continue;
        }
        resolved.names.push_back(step);
    }
    // A folder from the native root keeps the separator it is written with.
    const wchar_t separator = form == BaseForm::kRooted ? base[0] : L'\\';
    out = resolved.root;
    if (form == BaseForm::kRooted) out += separator;
    for (std::size_t i = 0; i < resolved.names.size(); ++i) {
        if (i || form == BaseForm::kDrive || form == BaseForm::kShare) out += separator;
        out += resolved.names[i];
    }
    return true;
}
