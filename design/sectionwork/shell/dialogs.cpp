// The module's dialog frame and the stand-in of the dialogs of later shares.
#include "dialogs.h"
#include "shell.h"
#include "walls.h"

#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

namespace sectionwork::shell {
namespace {

int RecordingDialogRunner(const wchar_t* name, const std::vector<std::wstring>& values) {
    CString detail;
    for (const std::wstring& value : values) {
        if (!detail.IsEmpty()) detail += L" ";
        detail += value.c_str();
    }
    RecordStandIn(name, detail);
    return IDCANCEL;
}

SectionDialogRunner g_sectionDialogRunner = nullptr;

int RecordingChooserRunner(const wchar_t* name, const std::vector<std::wstring>& values, int&,
                           std::wstring&) {
    return RecordingDialogRunner(name, values);
}

SectionChooserRunner g_sectionChooserRunner = nullptr;

} // namespace

ModuleResourceScope::ModuleResourceScope() {
    acDocManager->pushResourceHandle(ModuleInstance());
}
ModuleResourceScope::~ModuleResourceScope() {
    acDocManager->popResourceHandle();
}

// Set0 saves the variables itself, so one RestoreCADVar writes them back.
NeutralDraftingScope::NeutralDraftingScope() {
    KV::Set0();
}
NeutralDraftingScope::~NeutralDraftingScope() {
    KV::RestoreCADVar();
}

IntVarScope::IntVarScope(const wchar_t* name, int value) : m_name(name), m_kept(KV::GetCADIntVar(name)) {
    KV::SetCADVar(name, value);
}
IntVarScope::~IntVarScope() {
    KV::SetCADVar(m_name, m_kept);
}

void RecordStandIn(const wchar_t* name, const CString& detail) {
    StandInCalls().push_back(detail.IsEmpty() ? std::wstring(name)
                                              : std::wstring(name) + L" " + detail.GetString());
    acutPrintf(L"\n%s：此功能尚未提供。", name);
}

std::vector<std::wstring>& StandInCalls() {
    static std::vector<std::wstring> calls;
    return calls;
}

int RunSectionDialog(const wchar_t* name, const std::vector<std::wstring>& values) {
    if (g_sectionDialogRunner != nullptr) return g_sectionDialogRunner(name, values);
    int answer = IDCANCEL;
    if (RunBuiltWallDialog(name, values, answer)) return answer;
    return RecordingDialogRunner(name, values);
}

SectionDialogRunner SetSectionDialogRunner(SectionDialogRunner runner) {
    const SectionDialogRunner previous = g_sectionDialogRunner;
    g_sectionDialogRunner = runner;
    return previous;
}

bool SectionDialogRunnerSet() {
    return g_sectionDialogRunner != nullptr;
}

int RunSectionChooser(const wchar_t* name, const std::vector<std::wstring>& values, int& choice,
                      std::wstring& text) {
    if (g_sectionChooserRunner != nullptr) return g_sectionChooserRunner(name, values, choice, text);
    int answer = IDCANCEL;
    if (RunBuiltWallChooser(name, values, choice, text, answer)) return answer;
    return RecordingChooserRunner(name, values, choice, text);
}

SectionChooserRunner SetSectionChooserRunner(SectionChooserRunner runner) {
    const SectionChooserRunner previous = g_sectionChooserRunner;
    g_sectionChooserRunner = runner;
    return previous;
}

} // namespace sectionwork::shell
