// The legacy start: profile, Acad.rx modules and the start-up LISP.
#include "launchpad/starts/starts.h"

#include "launchpad/support/support.h"

#include "base/hostconst.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/profile.h"
#include "rx/rxregsvc.h"
#include "win/registry.h"

#include <vector>

namespace launchpad {
namespace {

// The longest Acad.rx line read; a longer one ends the list.
constexpr int kAcadRxLineChars = 259;
constexpr DWORD kFoundPathChars = 260;

// Set by each legacy start and kept after the LISP is queued, until the next start replaces it or
// ForgetLegacyStartupLisp empties it.
CString g_legacyLisp;

// A module's name without folder and extension, for comparing.
CString ModuleStem(const CString& path) {
    // "T:\found\lpstart.arx" and "lpstart" both give "lpstart", which lets a bare name match a
    // module listed with folder and extension.
    CString name = path;
    // The later of the two separators counts; one that is absent gives -1 and loses to the other.
    const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
    if (slash >= 0) name = name.Mid(slash + 1);
    const int dot = name.ReverseFind(L'.');
    // A dot at the very start is part of the name, so the stem is not cut down to nothing.
    if (dot > 0) name = name.Left(dot);
    return name;
}

// Whether the host lists a module of this name as loaded.
bool AppIsLoaded(const CString& module) {
    const CString wanted = ModuleStem(module);
    // The list belongs to this function. The loop below stops through `found` and not by
    // returning, so that the release is reached in every case.
    resbuf* loaded = acedArxLoaded();
    bool found = false;
    for (const resbuf* rb = loaded; rb != nullptr && !found; rb = rb->rbnext)
        if (rb->restype == RTSTR && rb->resval.rstring != nullptr)
            found = ModuleStem(rb->resval.rstring).CompareNoCase(wanted) == 0;
    acutRelRb(loaded);
    return found;
}

CString ProfilesKey() {
    return CString(acrxProductKey()) + L"\\Profiles";
}

void UseProductProfile(const SOFTWARE& product) {
    // Read before the change of profile, which alters this same registry value; it is written back
    // at the end.
    CString saved;
    ReadRegString(HKEY_CURRENT_USER, ProfilesKey(), L"", saved);
    DebugTrace(L"KV::Current Profile %s", saved.GetString());
    AcApProfileManager* manager = acProfileManager;
    if (manager == nullptr) return;
    CStringArray names;
    manager->ProfileListNames(names);
    bool present = false;
    // Letter case is ignored: "DEMO" finds an existing "Demo" and nothing is imported.
    for (INT_PTR i = 0; i < names.GetSize() && !present; ++i)
        present = names[i].CompareNoCase(product.ProfileName) == 0;
    if (!present) {
        DebugTrace(L"KV::Import Profile:%s", product.ProfileName.GetString());
        if (product.ProfileFile.IsEmpty()) {
            DebugTrace(L"KV::Import Profile:%s no profile file", product.ProfileName.GetString());
        } else {
            const Acad::ErrorStatus es =
                manager->ProfileImport(product.ProfileName, product.ProfileFile, product.ProfileName, true);
            if (es != Acad::eOk)
                DebugTrace(L"KV::Import Profile:%s %s", product.ProfileName.GetString(), acadErrorStatusText(es));
        }
    }
    DebugTrace(L"KV::Set Current Profile:%s", product.ProfileName.GetString());
    // Tried even when the import above was left out or failed; an error is only traced, and the
    // saved name is written back either way.
    const Acad::ErrorStatus es = manager->ProfileSetCurrent(product.ProfileName);
    if (es != Acad::eOk)
        DebugTrace(L"KV::Set Current Profile:%s %s", product.ProfileName.GetString(), acadErrorStatusText(es));
    // The host's next run starts with the profile that was current before.
    WriteRegString(HKEY_CURRENT_USER, ProfilesKey(), L"", saved);
    DebugTrace(L"KV::Set Current Profile:%s", saved.GetString());
}

void LoadAcadRxModule(const CString& line) {
    DebugTrace(L"KV::Load Arx \"%s\"", line.GetString());
    // A module already loaded counts as success and is not loaded again. As only stems are
    // compared, the line "lpstart" succeeds once lpstart.arx is loaded.
    if (AppIsLoaded(line) || acedArxLoad(line) == RTNORM) {
        DebugTrace(L"KV::Load Arx \"%s\" Success!", line.GetString());
        return;
    }
    wchar_t found[kFoundPathChars] = {};
    // A module runs as code: never one found beside a drawing.
    if (acedFindTrustedFile(line, found, kFoundPathChars) == RTNORM) {
        // The second attempt uses the full path that the search returned, and the message on
        // failure names that path and not the line.
        if (acedArxLoad(found) != RTNORM) acutPrintf(L"加载“%s”失败", found);
        return;
    }
    acutPrintf(L"ACAD.RX 错误: 无法找到文件“%s”", line.GetString());
}

void LoadAcadRx(const CString& acadRx) {
    std::vector<platform::TextLine> lines;
    // An empty path or an unreadable file means no modules; the start goes on to its LISP.
    if (acadRx.IsEmpty() || !platform::ReadTextFileLines(platform::MapPath(acadRx.GetString()), lines)) return;
    for (const platform::TextLine& read : lines) {
        // Measured before trimming, so blanks count: a line of 259 characters is still read, while
        // one of 260 stops the reading there and the lines after it are not loaded.
        if (read.text.size() > static_cast<std::size_t>(kAcadRxLineChars)) break;
        CString line(read.text.c_str());
        line.Trim(platform::kBlankCharacters);
        if (!line.IsEmpty()) LoadAcadRxModule(line);
    }
}

} // namespace

void StartLegacyProduct(const SOFTWARE& product) {
    // None of the steps reports a result, so each runs whatever became of the one before.
    UseProductProfile(product);
    LoadAcadRx(product.AcadRxPath);
    g_legacyLisp = product.StartupLispPath;
    QueueBootLisp(g_legacyLisp);
}

void QueueBootLisp(const CString& lispPath) {
    CString slashed = lispPath;
    // This copy is for the trace alone; LoadExpression turns the slashes of the path itself.
    slashed.Replace(L'\\', L'/');
    DebugTrace(L"KV::Load Lisp \"%s\"", slashed.GetString());
    ads_queueexpr(LoadExpression(lispPath));
    // Queued behind the load, because the file just loaded may be what defines S::STARTUP.
    ads_queueexpr(L"(S::STARTUP)");
}

// Hands out the variable itself and not a copy: a reference that is held on to changes with the
// next legacy start or ForgetLegacyStartupLisp.
const CString& LegacyStartupLisp() {
    return g_legacyLisp;
}

void ForgetLegacyStartupLisp() {
    g_legacyLisp.Empty();
}

} // namespace launchpad
