// The frame of the module's dialogs: the module's resources on the host's
// stack and the drafting variables neutral while one runs, and the dialogs
// of the module's shares run by name (a runner put in place, as the tests
// put their doubles, takes them all).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <string>
#include <vector>

namespace sectionwork::shell {

// The module's resources current on the host's document manager for the
// scope.
class ModuleResourceScope {
public:
    ModuleResourceScope();
    ~ModuleResourceScope();
    ModuleResourceScope(const ModuleResourceScope&) = delete;
    ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
};

// The drafting variables saved and neutral for the scope, written back on
// every way out.
class NeutralDraftingScope {
public:
    NeutralDraftingScope();
    ~NeutralDraftingScope();
    NeutralDraftingScope(const NeutralDraftingScope&) = delete;
    NeutralDraftingScope& operator=(const NeutralDraftingScope&) = delete;
};

// An integer host variable set for the scope (CMDECHO, OSMODE), its value
// written back on every way out.
class IntVarScope {
public:
    IntVarScope(const wchar_t* name, int value);
    ~IntVarScope();
    IntVarScope(const IntVarScope&) = delete;
    IntVarScope& operator=(const IntVarScope&) = delete;

private:
    const wchar_t* m_name;
    int m_kept = 0;
};

// Puts `with` in a hook's slot and gives back what was there (the setters
// of the module's hooks).
template <class F> F ReplaceHook(F& slot, F with) {
    const F previous = slot;
    slot = with;
    return previous;
}

// Runs a modal dialog of another share by its name with the values it is
// given ("key=value" each): IDOK or IDCANCEL (also for a name no dialog
// has).
using SectionDialogRunner = int (*)(const wchar_t* name, const std::vector<std::wstring>& values);
int RunSectionDialog(const wchar_t* name, const std::vector<std::wstring>& values = {});
// Puts a runner in place (null: the module's own dialogs) and gives back
// the one that was there.
SectionDialogRunner SetSectionDialogRunner(SectionDialogRunner runner);
// Whether a runner is in place (the built dialogs then run through it).
bool SectionDialogRunnerSet();

// Runs a chooser of another share by its name: IDOK with the index chosen
// in `choice` (and a text chosen with it, such as a file, in `text`), or
// IDCANCEL (also for a name no chooser has).
using SectionChooserRunner = int (*)(const wchar_t* name, const std::vector<std::wstring>& values,
                                     int& choice, std::wstring& text);
int RunSectionChooser(const wchar_t* name, const std::vector<std::wstring>& values, int& choice,
                      std::wstring& text);
SectionChooserRunner SetSectionChooserRunner(SectionChooserRunner runner);

} // namespace sectionwork::shell

#pragma GCC visibility pop
