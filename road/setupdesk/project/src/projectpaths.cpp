// Project-relative paths of data files.
#include "setupdesk/project/registry.h"

#include <vector>

namespace {

enum class BaseForm { kNone, kDrive, kShare, kPosix };

BaseForm FormOf(const CString& base) {
    if (base.GetLength() >= 2 && base[0] == L'\\' && base[1] == L'\\') return BaseForm::kShare;
    if (base.GetLength() >= 2 && base[0] != L'\\' && base[1] == L':') return BaseForm::kDrive;
    if (!base.IsEmpty() && base[0] == L'/') return BaseForm::kPosix;
    return BaseForm::kNone;
}

bool IsSeparator(wchar_t c, BaseForm form) {
    return c == L'\\' || (form == BaseForm::kPosix && c == L'/');
}

// The root of a path of the form ("D:", "\\server", "") and its folder
// names after it.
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
        while (end < path.GetLength() && path[end] != L'\\')
            ++end;
        out.root = path.Left(end);
        at = end;
    }
    CString name;
    for (int i = at; i < path.GetLength(); ++i) {
        if (IsSeparator(path[i], form)) {
            if (!name.IsEmpty()) out.names.push_back(name);
            name.Empty();
        } else {
            name += path[i];
        }
    }
    if (!name.IsEmpty()) out.names.push_back(name);
    return out;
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
    while (slash >= 0 && !IsSeparator(target[slash], form))
        --slash;
    // Another drive, server or root, or no folder at all: kept whole.
    if (slash < 0 || FormOf(target) != form) {
        out = target;
        return true;
    }
    const SplitPath from = Split(base, form);
    const SplitPath to = Split(target.Left(slash + 1), form);
    if (from.root.CompareNoCase(to.root) != 0) {
        out = target;
        return true;
    }
    std::size_t common = 0;
    while (common < from.names.size() && common < to.names.size() &&
           from.names[common].CompareNoCase(to.names[common]) == 0)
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
    const wchar_t separator = form == BaseForm::kPosix ? L'/' : L'\\';
    out = resolved.root;
    if (form == BaseForm::kNone && !base.IsEmpty() && base[0] == L'\\') out += separator;
    for (std::size_t i = 0; i < resolved.names.size(); ++i) {
        if (i || form != BaseForm::kNone) out += separator;
        out += resolved.names[i];
    }
    return true;
}
