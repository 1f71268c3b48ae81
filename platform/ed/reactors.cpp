#include "ed/aceditor.h"

#include "base/guard.h"

#include <algorithm>
#include <vector>

namespace {
// The registries outlive every reactor: a module's reactor held in a static
// removes itself while the process ends, possibly after this file's statics
// would have been destroyed, so they are never destroyed.
std::vector<AcEditorReactor*>& editorReactors() {
    static auto* r = new std::vector<AcEditorReactor*>();
    return *r;
}
std::vector<AcApDocManagerReactor*>& docReactors() {
    static auto* r = new std::vector<AcApDocManagerReactor*>();
    return *r;
}
template <class T> void addOnce(std::vector<T*>& v, T* r) {
    if (r && std::find(v.begin(), v.end(), r) == v.end()) v.push_back(r);
}
template <class T> void remove(std::vector<T*>& v, T* r) {
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}
} // namespace

void AcEditor::addReactor(AcEditorReactor* r) {
    addOnce(editorReactors(), r);
}
void AcEditor::removeReactor(AcEditorReactor* r) {
    remove(editorReactors(), r);
}
void AcEditor::addDocManagerReactor(AcApDocManagerReactor* r) {
    addOnce(docReactors(), r);
}
void AcEditor::removeDocManagerReactor(AcApDocManagerReactor* r) {
    remove(docReactors(), r);
}

AcEditor* acedEditorPtr() {
    static AcEditor editor;
    return &editor;
}

namespace ed::detail {
// A reactor that throws is reported; the others are still told.
void NotifyEditor(void (*call)(AcEditorReactor*, const wchar_t*), const wchar_t* text) {
    auto copy = editorReactors();
    for (auto* r : copy)
        if (std::find(editorReactors().begin(), editorReactors().end(), r) != editorReactors().end())
            platform::GuardedCall(L"editor reactor", [&] { call(r, text); });
}
void NotifyDocs(void (*call)(AcApDocManagerReactor*, AcApDocument*), AcApDocument* doc) {
    auto copy = docReactors();
    for (auto* r : copy)
        if (std::find(docReactors().begin(), docReactors().end(), r) != docReactors().end())
            platform::GuardedCall(L"document reactor", [&] { call(r, doc); });
}
void NotifyDocsDestroyed(const wchar_t* fileName) {
    auto copy = docReactors();
    for (auto* r : copy)
        if (std::find(docReactors().begin(), docReactors().end(), r) != docReactors().end())
            platform::GuardedCall(L"document reactor", [&] { r->documentDestroyed(fileName); });
}
} // namespace ed::detail
