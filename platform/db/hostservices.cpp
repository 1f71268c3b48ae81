// The host's application services: finding support files.
#include "base/pathmap.h"
#include "db/dbmain.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {
bool IsFile(const std::wstring& path) {
    struct stat st {};
    const std::string native = platform::MapPath(path);
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder part of a path (up to its last separator), or "".
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
} // namespace

Acad::ErrorStatus AcDbHostApplicationServices::findFile(wchar_t* fullPathOut, int bufferLength,
                                                        const wchar_t* fileName, AcDbDatabase* db,
                                                        FindFileHint) const {
    if (fileName == nullptr || *fileName == 0 || fullPathOut == nullptr || bufferLength <= 0)
        return Acad::eInvalidInput;
    const std::wstring name = fileName;
    std::vector<std::wstring> candidates{name};
    const bool absolute = name[0] == L'\\' || name[0] == L'/' || (name.size() > 1 && name[1] == L':');
    if (!absolute) {
        std::vector<std::wstring> folders;
        if (db == nullptr) db = mWorking;
        if (db && db->filename() && *db->filename()) folders.push_back(FolderOf(db->filename()));
        if (const char* env = std::getenv("ACAD")) {
            const std::string all = env;
            size_t start = 0;
            while (start <= all.size()) {
                size_t end = all.find(';', start);
                if (end == std::string::npos) end = all.size();
                if (end > start) folders.emplace_back(all.begin() + start, all.begin() + end);
                start = end + 1;
            }
        }
        for (const std::wstring& folder : folders)
            if (!folder.empty()) candidates.push_back(folder + L"\\" + name);
    }
    for (const std::wstring& candidate : candidates) {
        if (!IsFile(candidate)) continue;
        if (candidate.size() + 1 > static_cast<size_t>(bufferLength)) return Acad::eBufferTooSmall;
        std::wcsncpy(fullPathOut, candidate.c_str(), static_cast<size_t>(bufferLength));
        return Acad::eOk;
    }
    return Acad::eFileNotFound;
}
