#include "ed/aceditor.h"

#include "base/guard.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<AcEditorReactor*>& editorReactors() {
    static std::vector<AcEditorReactor*> r;
    return r;
}
std::vector<AcApDocManagerReactor*>& docReactors() {
    static std::vector<AcApDocManagerReactor*> r;
    return r;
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
} // namespace ed::detail
