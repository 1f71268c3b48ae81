#include "db/linetypefile.h"

#include "db/dbsymtb.h"
#include "dbimpl.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <cmath>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The GBK code page of the file's text.
constexpr UINT kLinetypeFileCodePage = 936;

struct FileLinetype {
    std::wstring name;
    std::wstring description;
    std::vector<double> dashes;
};

std::wstring TrimmedLine(std::wstring line) {
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ' || line.back() == L'\t')) line.pop_back();
    size_t start = 0;
    while (start < line.size() && (line[start] == L' ' || line[start] == L'\t')) ++start;
    return line.substr(start);
}

// The plain dashes of a pattern line "A,1.0,-0.5,[...],0"; nullopt when it
// is no pattern line.
std::optional<std::vector<double>> PatternOf(const std::wstring& line) {
    if (line.empty() || (line[0] != L'A' && line[0] != L'a')) return std::nullopt;
    std::vector<double> dashes;
    int depth = 0;
    std::wstring field;
    const auto take = [&] {
        const std::wstring value = TrimmedLine(field);
        field.clear();
        if (value.empty()) return;
        wchar_t* end = nullptr;
        const double dash = std::wcstod(value.c_str(), &end);
        if (end != nullptr && *end == L'\0' && std::isfinite(dash)) dashes.push_back(dash);
    };
    for (size_t i = line.find(L','); i != std::wstring::npos && i < line.size(); ++i) {
        const wchar_t ch = line[i];
        if (ch == L'[') ++depth;
        if (ch == L']') {
            if (depth > 0) --depth;
            field.clear();
            continue;
        }
        if (depth > 0) continue;
        if (ch == L',') {
            take();
            continue;
        }
        field += ch;
    }
    take();
    return dashes;
}

// The definition of the name in the file's text.
std::optional<FileLinetype> FindInFile(const std::wstring& text, const wchar_t* name) {
    std::wistringstream lines(text);
    std::wstring line;
    std::optional<FileLinetype> found;
    while (std::getline(lines, line)) {
        line = TrimmedLine(line);
        if (line.empty() || line.rfind(L";;", 0) == 0) continue;
        if (line[0] == L'*') {
            if (found) return std::nullopt; // a header without its pattern
            const size_t comma = line.find(L',');
            const std::wstring header = TrimmedLine(line.substr(1, comma == std::wstring::npos ? comma : comma - 1));
            if (dbimpl::fold(header.c_str()) != dbimpl::fold(name)) continue;
            found = FileLinetype{header, comma == std::wstring::npos ? L"" : line.substr(comma + 1), {}};
            continue;
        }
        if (!found) continue;
        const std::optional<std::vector<double>> dashes = PatternOf(line);
        if (!dashes || dashes->empty()) return std::nullopt;
        found->dashes = *dashes;
        return found;
    }
    return std::nullopt;
}

} // namespace

Acad::ErrorStatus acdbLoadLinetypeFromFile(AcDbDatabase* db, const wchar_t* name, const wchar_t* file,
                                           AcDbObjectId* id) {
    if (db == nullptr || name == nullptr || *name == L'\0' || file == nullptr) return Acad::eInvalidInput;
    AcDbLinetypeTable* table = nullptr;
    Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbObjectId existing;
    if (table->getAt(name, existing) == Acad::eOk) {
        table->close();
        if (id) *id = existing;
        return Acad::eOk;
    }
    const std::string native = platform::MapPath(file);
    std::ifstream in(native, std::ios::binary);
    if (native.empty() || !in) {
        table->close();
        return Acad::eFileNotFound;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<FileLinetype> def = FindInFile(platform::ToWide(bytes, kLinetypeFileCodePage), name);
    if (!def) {
        table->close();
        return Acad::eKeyNotFound;
    }
    auto* record = new AcDbLinetypeTableRecord;
    record->setName(def->name.c_str());
    record->setComments(def->description.c_str());
    record->setNumDashes(static_cast<int>(def->dashes.size()));
    double length = 0;
    for (size_t i = 0; i < def->dashes.size(); ++i) {
        record->setDashLengthAt(static_cast<int>(i), def->dashes[i]);
        length += std::fabs(def->dashes[i]);
    }
    record->setPatternLength(length);
    AcDbObjectId added;
    es = table->add(added, record);
    if (es != Acad::eOk)
        delete record;
    else
        record->close();
    table->close();
    if (id != nullptr && es == Acad::eOk) *id = added;
    return es;
}
