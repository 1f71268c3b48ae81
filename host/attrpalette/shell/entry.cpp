// The module's entry point: at initialisation the palette (made hidden over
// the host's frame; its initialisation loads the configuration and turns the
// display off), the commands of group "OZM", the document reactor and the
// current drawing's monitor; at unload all of it goes again. The LISP
// functions are defined in every drawing as it loads.
#include "exports.h"
#include "shell.h"

#include "attrpalette/palette/propertydlg.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "rx/dynlinker.h"

#include <map>
#include <memory>

namespace inspector::shell {
namespace {

// One document's data: its monitor, deleted with the record.
struct CDocData {
    std::unique_ptr<AsdkDynViewInputPoint> monitor;
};

// One record a document, made on first use; a document about to be
// destroyed takes its record along.
template <class T> class AsdkDataManager : public AcApDocManagerReactor {
public:
    AsdkDataManager() { acedEditor->addDocManagerReactor(this); }
    ~AsdkDataManager() override { acedEditor->removeDocManagerReactor(this); }
    AsdkDataManager(const AsdkDataManager&) = delete;
    AsdkDataManager& operator=(const AsdkDataManager&) = delete;

    T& docData(AcApDocument* doc) { return m_data[doc]; }
    T* find(AcApDocument* doc) {
        auto it = m_data.find(doc);
        return it == m_data.end() ? nullptr : &it->second;
    }
    void documentToBeDestroyed(AcApDocument* doc) override { m_data.erase(doc); }

private:
    std::map<AcApDocument*, T> m_data;
};

std::unique_ptr<AsdkDataManager<CDocData>> g_docVars;

// Gives the document a monitor when it has none.
void GiveMonitor(AcApDocument* doc) {
    if (doc == nullptr || g_docVars == nullptr) return;
    CDocData& data = g_docVars->docData(doc);
    if (data.monitor == nullptr) data.monitor = std::make_unique<AsdkDynViewInputPoint>(doc);
}

// Gives every drawing made or activated its monitor.
class OZMDocManaReactor : public AcApDocManagerReactor {
public:
    explicit OZMDocManaReactor(bool attach) {
        if (attach) Attach();
    }
    ~OZMDocManaReactor() override { Detach(); }
    OZMDocManaReactor(const OZMDocManaReactor&) = delete;
    OZMDocManaReactor& operator=(const OZMDocManaReactor&) = delete;

    void documentCreated(AcApDocument* doc) override { GiveMonitor(doc); }
    void documentActivated(AcApDocument* doc) override { GiveMonitor(doc); }

    void Attach() {
        Detach();
        acedEditor->addDocManagerReactor(this);
        m_attached = true;
    }
    void Detach() {
        if (!m_attached) return;
        acedEditor->removeDocManagerReactor(this);
        m_attached = false;
    }
    AcApDocManager* DocManager() const { return acDocManager; }
    bool IsAttached() const { return m_attached; }

private:
    bool m_attached = false;
};

OZMDocManaReactor* g_pOZMDocManaReactor = nullptr;

void Init(void*) {
    OZMCreatePropertyDlg();
    void (*const actions[])() = {OZMAttrShowOn, OZMAttrShowOff, OZMATTRReload};
    for (size_t i = 0; i < std::size(kCommands); ++i)
        acedRegCmds->addCommand(kCommandGroup, kCommands[i].global, kCommands[i].local,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, actions[i]);
    g_docVars = std::make_unique<AsdkDataManager<CDocData>>();
    g_pOZMDocManaReactor = new OZMDocManaReactor(true);
    GiveMonitor(acDocManager->curDocument());
}

// Also after a partial Init.
void Unload() {
    acedRegCmds->removeGroup(kCommandGroup);
    delete g_pOZMDocManaReactor;
    g_pOZMDocManaReactor = nullptr;
    g_docVars.reset();
    OZMDestroyPropertyDlg();
}

const modulekit::Module kModule{.name = L"inspector", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

AsdkDynViewInputPoint* MonitorOf(AcApDocument* document) {
    if (g_docVars == nullptr) return nullptr;
    CDocData* data = g_docVars->find(document);
    return data != nullptr ? data->monitor.get() : nullptr;
}

bool ReactorAttached() {
    return g_pOZMDocManaReactor != nullptr && g_pOZMDocManaReactor->IsAttached();
}

} // namespace inspector::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(inspector::shell::ModuleDescription(), msg, appId);
}
