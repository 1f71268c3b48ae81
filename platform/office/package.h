// Office Open XML packages: the parts of a zip file held in memory.
//
// A package read from outside is untrusted: at most kMaxParts parts, each at
// most kMaxPartSize bytes once inflated and kMaxTotalSize in all; a part name
// that is absolute, holds "..", a backslash, a drive colon or a control
// character is refused. Saving writes a temporary file beside the target and
// renames it over the target, so a failed save leaves the old file whole.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::office {

class Package {
public:
    static constexpr std::size_t kMaxParts = 10000;
    static constexpr std::size_t kMaxPartSize = 64u << 20;
    static constexpr std::size_t kMaxTotalSize = 256u << 20;

    // Reads every part of the zip file at the native path; false with a
    // message in *error when the file is missing, no zip, or breaks a limit.
    bool Load(const std::string& nativePath, std::wstring* error);
    // Writes the package to the native path (temporary file and rename).
    bool Save(const std::string& nativePath, std::wstring* error) const;

    bool Has(std::string_view name) const;
    const std::string* Find(std::string_view name) const;
    void Set(const std::string& name, std::string data) { m_parts[name] = std::move(data); }
    void Remove(const std::string& name) { m_parts.erase(name); }
    std::vector<std::string> Names() const;

    // A part name is safe when relative, without "..", "\", ":" or controls.
    static bool SafeName(std::string_view name);
    // Resolves a relationship target against the part that holds the
    // relationship ("xl/workbook.xml" + "worksheets/sheet1.xml"); "" when the
    // result leaves the package.
    static std::string Resolve(std::string_view sourcePart, std::string_view target);
    // The relationships part of a part: "xl/_rels/workbook.xml.rels".
    static std::string RelsOf(std::string_view part);

private:
    std::map<std::string, std::string, std::less<>> m_parts;
};

} // namespace platform::office

#pragma GCC visibility pop
