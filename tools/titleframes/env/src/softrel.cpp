// The module environment and the helpers of its text files.
#include "titleframes/env/softrel.h"

#include "commonkit/folders.h"
#include "drafting/cadvar.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/curprj.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "win/fileio.h"
#include "win/files.h"

#include <string>
#include <vector>

namespace titleframes {

// The drawing scale that counts as a factor of 1.
constexpr double kUnitScale = 1000.0;

// Holds the values a CSoftRel gathers once, in its constructor, and hands out as copies. The free
// getters build a temporary CSoftRel per call and so see a project or scale changed since the last
// call, while a CSoftRel that is kept goes on giving its first values. QuoteEscaped and
// FirstQuoted are the two directions of one line format and must change together. ProjectFile
// answers an empty path without a project, and WriteProjectLines refuses such a path.
struct CSoftRel::Record {
    CString usingDir;
    CString imageDir;
    CString projectDir;
    double scaleFactor = 1.0;
};

CSoftRel::CSoftRel() : m_record(std::make_unique<Record>()) {
    CString install;
    if (!KV::GetInstallDir(install)) install.Empty();
    // The subfolders are appended without a separator, so the install folder has to end in a
    // backslash here.
    m_record->usingDir = install;
    m_record->imageDir = install;
    int scale = 0;
    // kUnitScale is a double, so 500 gives 0.5; an integer division would give 0. Without a
    // drawing scale the record keeps its 1.0.
    if (DL::GetDrawingScale(scale)) m_record->scaleFactor = scale / kUnitScale;
    m_record->usingDir += L"using\\";
    m_record->imageDir += L"commres\\image\\";
    CString project;
    // An empty folder must not get the backslash: "\" would no longer count as empty, and
    // ProjectFile would build a path for a project that is not set.
    if (DL::GetCurPrjDir(project) && !project.IsEmpty()) m_record->projectDir = project + L"\\";
    m_valid = true;
}

CSoftRel::~CSoftRel() = default;

bool CSoftRel::UsingDir(CString& out) const {
    if (m_valid) out = m_record->usingDir;
    return m_valid;
}

bool CSoftRel::ImageDir(CString& out) const {
    if (m_valid) out = m_record->imageDir;
    return m_valid;
}

bool CSoftRel::ProjectDir(CString& out) const {
    if (m_valid) out = m_record->projectDir;
    return m_valid;
}

bool CSoftRel::ScaleFactor(double& out) const {
    if (m_valid) out = m_record->scaleFactor;
    return m_valid;
}

double GetScaleFactor() {
    double factor = 1.0;
    CSoftRel().ScaleFactor(factor);
    return factor;
}

CString GetProjectDir() {
    CString folder;
    CSoftRel().ProjectDir(folder);
    return folder;
}

CString GetUsingDir() {
    CString folder;
    CSoftRel().UsingDir(folder);
    return folder;
}

CString GetImageDir() {
    CString folder;
    CSoftRel().ImageDir(folder);
    return folder;
}

CString QuoteString(const CString& text) {
    return L"\"" + text + L"\"";
}

CString QuoteEscaped(const CString& text) {
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L'"' || c == L'\\') escaped += L'\\';
        escaped += c;
    }
    return QuoteString(escaped);
}

namespace {

// The line's quoted and bare items in order, escapes undone.
std::vector<CString> LineItems(const CString& line) {
    // Blanks, tabs and parentheses only separate items outside quotes: ("A 1" 20) gives the two
    // items A 1 and 20.
    std::vector<CString> items;
    const int n = line.GetLength();
    int i = 0;
    while (i < n) {
        const wchar_t c = line[i];
        if (c == L' ' || c == L'\t' || c == L'(' || c == L')') {
            ++i;
            continue;
        }
        CString item;
        if (c == L'"') {
            for (++i; i < n && line[i] != L'"'; ++i) {
                // A backslash makes the next character literal, so \" does not end the item. A
                // backslash at the very end of the line has nothing to escape and is kept itself.
                if (line[i] == L'\\' && i + 1 < n) ++i;
                item += line[i];
            }
            // Steps over the closing quote. If it is absent, i ends at n + 1, which also stops the
            // outer loop.
            ++i;
        } else {
            for (; i < n && line[i] != L' ' && line[i] != L'\t' && line[i] != L'(' && line[i] != L')'; ++i)
                item += line[i];
        }
        items.push_back(item);
    }
    return items;
}

} // namespace

CString FirstQuoted(const CString& line) {
    const int open = line.Find(L'"');
    if (open < 0) return CString();
    // Cutting the line at its first quote makes the quoted item the first one, so x ("A2") gives
    // A2 and not x.
    const std::vector<CString> items = LineItems(line.Mid(open));
    return items.empty() ? CString() : items.front();
}

CString ProjectFile(const wchar_t* name) {
    const CString folder = GetProjectDir();
    return folder.IsEmpty() ? CString() : folder + name;
}

bool WriteProjectLines(const CString& path, const wchar_t* const* lines, int count) {
    if (path.IsEmpty()) return false;
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        text += lines[i];
        text += L"\r\n";
    }
    bool lost = false;
    const std::string bytes = platform::FromWide(text, 0, &lost);
    // A character the code page cannot hold ends the call before the file is touched, so no
    // substitute character gets written.
    if (lost) return false;
    const std::string native = platform::MapPath(path.GetString());
    return !native.empty() && platform::ReplaceFileContents(native, bytes);
}

CmdEchoOff::CmdEchoOff() {
    // Read before it is overwritten. In nested scopes the inner object saves and restores 0, and
    // the outermost one brings back the user's value.
    KV::GetCADVar(L"CMDECHO", m_saved);
    KV::SetCADVar(L"CMDECHO", 0);
}

CmdEchoOff::~CmdEchoOff() {
    KV::SetCADVar(L"CMDECHO", m_saved);
}

void TestTkEnvironment() {
    // One object supplies all three values, so the printed line describes a single moment.
    const CSoftRel env;
    double factor = 1.0;
    CString usingDir;
    CString projectDir;
    env.ScaleFactor(factor);
    env.UsingDir(usingDir);
    env.ProjectDir(projectDir);
    acutPrintf(L"\nCTBL=%.2f, USER=%s, GCM=%s", factor, static_cast<const wchar_t*>(usingDir),
               static_cast<const wchar_t*>(projectDir));
}

} // namespace titleframes
