#include "drafting/editorreactor.h"

#include "drafting/cadvar.h"
#include "drafting/settings.h"

#include "commonkit/inisetting.h"

#include "ed/aced.h"
#include "ed/aceditor.h"

#include <memory>

namespace {
bool g_enabled = false;
CString g_commands;
std::unique_ptr<KVEditorReactor> g_reactor;
} // namespace

KVEditorReactor::KVEditorReactor(bool attach) {
    if (attach && acedEditor != nullptr) {
        acedEditor->addReactor(this);
        m_attached = true;
    }
    g_commands = KV::SysINI().GetSetting(L"cmd", L"LINE,PLINE,INSERT,TEXT", L"cmdreactor");
    g_commands.MakeUpper();
}

KVEditorReactor::~KVEditorReactor() {
    if (m_attached && acedEditor != nullptr) acedEditor->removeReactor(this);
}

void KVEditorReactor::SetEnabled(bool on) {
    g_enabled = on;
}
bool KVEditorReactor::IsEnabled() {
    return g_enabled;
}
CString KVEditorReactor::CommandList() {
    return g_commands;
}

bool KVEditorReactor::IsListed(const wchar_t* cmdStr) {
    CString name(cmdStr ? cmdStr : L"");
    name.Trim();
    name.MakeUpper();
    if (name.IsEmpty()) return false;
    int start = 0;
    for (;;) {
        CString item = g_commands.Tokenize(L",", start);
        if (start < 0) break;
        item.Trim();
        if (item == name) return true;
    }
    return false;
}

void KVEditorReactor::commandWillStart(const wchar_t* cmdStr) {
    CString name(cmdStr ? cmdStr : L"");
    name.MakeUpper();
    if (name == L"U") {
        m_restorePending = false;
        return;
    }
    if (!g_enabled || !IsListed(name)) return;
    int osmode = 0;
    if (KV::GetCADVar(L"OSMODE", osmode) != RTNORM) return;
    m_savedOsmode = osmode;
    m_restorePending = true;
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(osmode);
    acedPutSym(L"kv_pub_osmode_value", &value);
    KV::SetCADVar(L"OSMODE", 0);
}

void KVEditorReactor::RestoreSnaps() {
    if (!m_restorePending) return;
    m_restorePending = false;
    KV::SetCADVar(L"OSMODE", m_savedOsmode);
}

void KVEditorReactor::commandEnded(const wchar_t*) {
    RestoreSnaps();
}
void KVEditorReactor::commandCancelled(const wchar_t*) {
    RestoreSnaps();
}
void KVEditorReactor::commandFailed(const wchar_t*) {
    RestoreSnaps();
}

namespace KV {
KVEditorReactor* EditorReactor() {
    return g_reactor.get();
}
void CreateEditorReactor() {
    g_reactor = std::make_unique<KVEditorReactor>(true);
}
void DestroyEditorReactor() {
    g_reactor.reset();
}
} // namespace KV
