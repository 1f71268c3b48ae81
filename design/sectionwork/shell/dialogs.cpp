// The module's dialog frame and the dialogs run by name.
#include "dialogs.h"
#include "shell.h"
#include "walls.h"

#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "ed/acdocman.h"

namespace sectionwork::shell {
namespace {

// While these hooks are null, the dialogs and choosers go to the built walls.
SectionDialogRunner g_sectionDialogRunner = nullptr;
SectionChooserRunner g_sectionChooserRunner = nullptr;

} // namespace

// Pushes and pops work as a stack, so each scope must end in reverse order of its start; as a
// local object it does, early returns included.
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

// The old value is read in the initialiser list, before the body overwrites it: with CMDECHO at 1,
// a scope set to 0 puts 1 back at its end.
IntVarScope::IntVarScope(const wchar_t* name, int value) : m_name(name), m_kept(KV::GetCADIntVar(name)) {
    KV::SetCADVar(name, value);
}
IntVarScope::~IntVarScope() {
    KV::SetCADVar(m_name, m_kept);
}

int RunSectionDialog(const wchar_t* name, const std::vector<std::wstring>& values) {
    if (g_sectionDialogRunner != nullptr) return g_sectionDialogRunner(name, values);
    // Counts as cancelled unless RunBuiltWallDialog writes another answer, so callers that act or
    // loop on IDOK stop.
    int answer = IDCANCEL;
    RunBuiltWallDialog(name, values, answer);
    return answer;
}

SectionDialogRunner SetSectionDialogRunner(SectionDialogRunner runner) {
    const SectionDialogRunner previous = g_sectionDialogRunner;
    g_sectionDialogRunner = runner;
    return previous;
}

// Lets functions with their own dialog class decide whether to use it or the runner.
bool SectionDialogRunnerSet() {
    return g_sectionDialogRunner != nullptr;
}

// Works like RunSectionDialog, but also hands `choice` and `text` on to be filled.
int RunSectionChooser(const wchar_t* name, const std::vector<std::wstring>& values, int& choice,
                      std::wstring& text) {
    if (g_sectionChooserRunner != nullptr) return g_sectionChooserRunner(name, values, choice, text);
    int answer = IDCANCEL;
    RunBuiltWallChooser(name, values, choice, text, answer);
    return answer;
}

SectionChooserRunner SetSectionChooserRunner(SectionChooserRunner runner) {
    const SectionChooserRunner previous = g_sectionChooserRunner;
    g_sectionChooserRunner = runner;
    return previous;
}

} // namespace sectionwork::shell
