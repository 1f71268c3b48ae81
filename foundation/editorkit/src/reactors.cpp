// The editor and document reactors, the selection filter and the input
// point monitor.
#include "editorkit/reactors.h"

#include "dbframe/assoc.h"
#include "dbframe/civilentity.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/services.h"

#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/rxevent.h"
#include "ed/acdocman.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Tarvel {

ACRX_CONS_DEFINE_MEMBERS(CBaseEditorReactor, AcEditorReactor, 1)
ACRX_CONS_DEFINE_MEMBERS(CBaseDocumentReactor, AcApDocManagerReactor, 1)
ACRX_CONS_DEFINE_MEMBERS(CBaseInputPointMonitor, AcEdInputPointMonitor, 1)

namespace {

CAssocManager* AssocManager() {
    CApplicationServices* services = getApplicationServices();
    return services ? services->GetAssocManager() : nullptr;
}

} // namespace

// The database events of a copy reach the editor reactor through this.
class CBaseEditorReactor::CloneWatcher : public AcRxEventReactor {
public:
    explicit CloneWatcher(CBaseEditorReactor* owner) : m_owner(owner) {}
    void endDeepClone(AcDbIdMapping& idMap) override { m_owner->endDeepClone(idMap); }

private:
    CBaseEditorReactor* m_owner;
};

// ---------------------------------------------------------------------------
// Editor reactor

CBaseEditorReactor::CBaseEditorReactor() : m_cloneWatcher(new CloneWatcher(this)) {
    if (AcEditor* editor = acedEditor) editor->addReactor(this);
    acrxEvent->addReactor(m_cloneWatcher);
}

CBaseEditorReactor::~CBaseEditorReactor() {
    acrxEvent->removeReactor(m_cloneWatcher);
    delete m_cloneWatcher;
    if (AcEditor* editor = acedEditor) editor->removeReactor(this);
}

void CBaseEditorReactor::commandWillStart(const wchar_t*) {
    if (CAssocManager* manager = AssocManager()) manager->Reset();
}

void CBaseEditorReactor::commandEnded(const wchar_t* cmdStr) {
    CAssocManager* manager = AssocManager();
    if (!manager) return;
    manager->SetCommandName(cmdStr);
    manager->Process();
}

void CBaseEditorReactor::commandCancelled(const wchar_t*) {
    if (CAssocManager* manager = AssocManager()) manager->Process();
}

void CBaseEditorReactor::endDeepClone(AcDbIdMapping& idMap) {
    AcDbDatabase* from = nullptr;
    AcDbDatabase* to = nullptr;
    if (idMap.origDb(from) != Acad::eOk || idMap.destDb(to) != Acad::eOk || !from || from != to) return;
    AcDbIdMappingIter it(idMap);
    for (it.start(); !it.done(); it.next()) {
        AcDbIdPair pair;
        if (!it.getMap(pair) || !pair.isCloned()) continue;
        RenameClone(pair.value());
    }
}

Acad::ErrorStatus CBaseEditorReactor::RenameClone(const AcDbObjectId& id) {
    CCivilDbEntity* clone = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(clone, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;

    AcDbObjectIdArray ids;
    if (CObjRelGraph* graph = getObjRelGraph(clone->database())) graph->GetObjects(ids, clone->isA(), false);
    std::vector<CString> names;
    for (int i = 0; i < ids.length(); ++i) {
        if (ids[i] == id) continue;
        CCivilDbEntity* other = nullptr;
        if (acdbOpenObject(other, ids[i], AcDb::kForRead) != Acad::eOk) {
            names.emplace_back();
            continue;
        }
        names.push_back(other->GetName());
        other->close();
    }

    const CString base = clone->GetName();
    CString candidate;
    for (int n = 1;; ++n) {
        candidate.Format(L"%s (%d)", base.GetString(), n);
        if (std::find(names.begin(), names.end(), candidate) == names.end()) break;
    }
    es = clone->upgradeOpen();
    if (es == Acad::eOk) clone->SetName(candidate);
    clone->close();
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Selection filter and input point monitor

CBaseSSGetFilter::CBaseSSGetFilter(AcApDocument* doc) : m_doc(doc) {
    if (m_doc) m_doc->inputPointManager()->addSSgetFilterInputContextReactor(this);
}

CBaseSSGetFilter::~CBaseSSGetFilter() {
    if (m_doc) m_doc->inputPointManager()->removeSSgetFilterInputContextReactor(this);
}

CBaseInputPointMonitor::CBaseInputPointMonitor(AcApDocument* doc) : m_doc(doc) {
    if (m_doc) m_doc->inputPointManager()->addPointMonitor(this);
}

CBaseInputPointMonitor::~CBaseInputPointMonitor() {
    if (m_doc) m_doc->inputPointManager()->removePointMonitor(this);
}

Acad::ErrorStatus CBaseInputPointMonitor::monitorInputPoint(const AcEdInputPoint&,
                                                            AcEdInputPointMonitorResult& output) {
    output.setAppendToTooltipStr(false);
    return Acad::eOk;
}

bool CBaseInputPointMonitor::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&, Adesk::GsMarker) {
    return false;
}

// ---------------------------------------------------------------------------
// Document reactor

CBaseDocumentReactor::CBaseDocumentReactor() {
    if (AcEditor* editor = acedEditor) editor->addDocManagerReactor(this);
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; !it->done(); it->step())
        attach(it->document());
}

CBaseDocumentReactor::~CBaseDocumentReactor() {
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; !it->done(); it->step())
        detach(it->document());
    if (AcEditor* editor = acedEditor) editor->removeDocManagerReactor(this);
    // Documents the manager no longer lists: their hooks went with them.
    for (auto& [doc, filter] : m_filters) {
        filter->m_doc = nullptr;
        delete filter;
    }
    for (auto& [doc, monitor] : m_monitors) {
        monitor->m_doc = nullptr;
        delete monitor;
    }
    m_filters.clear();
    m_monitors.clear();
}

void CBaseDocumentReactor::documentCreated(AcApDocument* doc) {
    attach(doc);
}

void CBaseDocumentReactor::documentToBeDestroyed(AcApDocument* doc) {
    detach(doc);
}

CBaseSSGetFilter* CBaseDocumentReactor::filterOf(AcApDocument* doc) const {
    auto it = m_filters.find(doc);
    return it == m_filters.end() ? nullptr : it->second;
}

CBaseInputPointMonitor* CBaseDocumentReactor::monitorOf(AcApDocument* doc) const {
    auto it = m_monitors.find(doc);
    return it == m_monitors.end() ? nullptr : it->second;
}

void CBaseDocumentReactor::attach(AcApDocument* doc) {
    if (!doc) return;
    if (!m_filters.count(doc)) m_filters[doc] = new CBaseSSGetFilter(doc);
    if (!m_monitors.count(doc)) m_monitors[doc] = new CBaseInputPointMonitor(doc);
}

void CBaseDocumentReactor::detach(AcApDocument* doc) {
    if (!doc) return;
    if (auto it = m_filters.find(doc); it != m_filters.end()) {
        delete it->second;
        m_filters.erase(it);
    }
    if (auto it = m_monitors.find(doc); it != m_monitors.end()) {
        delete it->second;
        m_monitors.erase(it);
    }
}

} // namespace Tarvel
