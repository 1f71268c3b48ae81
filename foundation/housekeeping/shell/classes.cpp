// The runtime classes and their registration.
#include "classes.h"
#include "shell.h"

#include "ed/acdocman.h"

#include <stdexcept>
#include <string>

ACRX_DEFINE_MEMBERS(CLayerStateEditorReactor)
ACRX_DEFINE_MEMBERS(CLayerStateObjectReactor)
ACRX_DEFINE_MEMBERS(CSelectionPreviewInputPointMonitor)

CLayerStateEditorReactor::CLayerStateEditorReactor(bool autoAttach) {
    if (autoAttach) Attach();
}

CLayerStateEditorReactor::~CLayerStateEditorReactor() {
    Detach();
}

void CLayerStateEditorReactor::Attach() {
    if (m_attached) return;
    AcEditor* editor = GetEditor();
    if (editor == nullptr) return;
    editor->addReactor(this);
    m_attached = true;
}

void CLayerStateEditorReactor::Detach() {
    if (!m_attached) return;
    if (AcEditor* editor = GetEditor()) editor->removeReactor(this);
    m_attached = false;
}

AcEditor* CLayerStateEditorReactor::GetEditor() {
    return acedEditor;
}

bool CLayerStateEditorReactor::IsAttached() const {
    return m_attached;
}

void CLayerStateEditorReactor::commandWillStart(const wchar_t* cmdStr) {
    AcEditorReactor::commandWillStart(cmdStr);
}
void CLayerStateEditorReactor::commandEnded(const wchar_t* cmdStr) {
    AcEditorReactor::commandEnded(cmdStr);
}
void CLayerStateEditorReactor::commandCancelled(const wchar_t* cmdStr) {
    AcEditorReactor::commandCancelled(cmdStr);
}
void CLayerStateEditorReactor::commandFailed(const wchar_t* cmdStr) {
    AcEditorReactor::commandFailed(cmdStr);
}
void CLayerStateEditorReactor::sysVarChanged(const wchar_t* varName, bool success) {
    AcEditorReactor::sysVarChanged(varName, success);
}

CSelectionPreviewInputPointMonitor::CSelectionPreviewInputPointMonitor(AcApDocument* document) {
    Attach(document);
}

CSelectionPreviewInputPointMonitor::~CSelectionPreviewInputPointMonitor() {
    Detach();
}

bool CSelectionPreviewInputPointMonitor::Attach(AcApDocument* document) {
    if (document == nullptr) return false;
    Detach();
    if (m_document != nullptr) return false;
    AcEdInputPointManager* manager = document->inputPointManager();
    if (manager == nullptr) return false;
    m_document = document;
    manager->addPointMonitor(this);
    return true;
}

bool CSelectionPreviewInputPointMonitor::Detach() {
    if (m_document == nullptr) return false;
    if (AcEdInputPointManager* manager = m_document->inputPointManager()) manager->removePointMonitor(this);
    m_document = nullptr;
    return true;
}

AcApDocument* CSelectionPreviewInputPointMonitor::GetDocument() {
    return m_document;
}

bool CSelectionPreviewInputPointMonitor::IsAttached() const {
    return m_document != nullptr;
}

Acad::ErrorStatus CSelectionPreviewInputPointMonitor::monitorInputPoint(const AcEdInputPoint&,
                                                                      AcEdInputPointMonitorResult& output) {
    output.setAppendToTooltipStr(false);
    return Acad::eOk;
}

bool CSelectionPreviewInputPointMonitor::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&,
                                                                     Adesk::GsMarker) {
    return false;
}

namespace housekeeping::shell {
namespace {

AcRxObject* MakeEditorReactor() {
    return new CLayerStateEditorReactor(true);
}
AcRxObject* MakeObjectReactor() {
    return new CLayerStateObjectReactor();
}
AcRxObject* MakeInputPointMonitor() {
    return new CSelectionPreviewInputPointMonitor();
}

struct ClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    AcRxPseudoConstructor make;
    AcRxClass** cache;
};

const ClassRow kClasses[] = {
    {L"CLayerStateEditorReactor", L"AcEditorReactor", MakeEditorReactor, &CLayerStateEditorReactor::gpDesc},
    {L"CLayerStateObjectReactor", L"AcDbObjectReactor", MakeObjectReactor, &CLayerStateObjectReactor::gpDesc},
    {L"CSelectionPreviewInputPointMonitor", L"AcEdInputPointMonitor", MakeInputPointMonitor,
     &CSelectionPreviewInputPointMonitor::gpDesc},
};
constexpr int kClassCount = static_cast<int>(sizeof(kClasses) / sizeof(kClasses[0]));
const wchar_t* const kClassNames[] = {kClasses[0].name, kClasses[1].name, kClasses[2].name};

// Which classes this module's initialisation registered.
bool g_registered[kClassCount] = {};

// The proxy flags argument every class is registered with.
constexpr int kClassProxyFlags = 1;

} // namespace

std::span<const wchar_t* const> ClassNames() {
    return kClassNames;
}

void RegisterClasses() {
    // Check them all before registering any: a conflict leaves nothing behind.
    for (const ClassRow& row : kClasses) {
        AcRxClass* found = acrxFindAcRxClass(row.name);
        if (found != nullptr && found != *row.cache) {
            std::string name;
            for (const wchar_t* c = row.name; *c != 0; ++c)
                name += static_cast<char>(*c);
            throw std::runtime_error("Class mismatch: " + name + " is registered with another description");
        }
    }
    bool any = false;
    for (int i = 0; i < kClassCount; ++i) {
        const ClassRow& row = kClasses[i];
        if (acrxFindAcRxClass(row.name) != nullptr) continue;
        *row.cache = newAcRxClass(row.name, row.parent, kClassProxyFlags, row.make, nullptr, nullptr);
        g_registered[i] = true;
        any = true;
    }
    if (any) acrxBuildClassHierarchy();
}

void UnregisterClasses() {
    for (int i = 0; i < kClassCount; ++i) {
        if (!g_registered[i]) continue;
        if (*kClasses[i].cache != nullptr) deleteAcRxClass(*kClasses[i].cache);
        *kClasses[i].cache = nullptr;
        g_registered[i] = false;
    }
}

} // namespace housekeeping::shell
