// The editor and document reactors of the user-interface services, the
// selection filter and the input point monitor of every open drawing.
//
// CBaseEditorReactor ties the host's command events to dbframe's association
// manager: a command's start empties the queue of object changes, its end
// (or cancel) delivers what was queued. It proposes a module for an
// unknown command (editorkit/cmdloader.h), and it names the copies of civil
// entities made inside one drawing: a copy of "name" becomes "name (1)",
// the next "name (2)" (the first name free among the entities of the class);
// copies into another drawing keep their names.
//
// CBaseDocumentReactor gives every open drawing a CBaseSSGetFilter and a
// CBaseInputPointMonitor, made when the drawing opens (or when the reactor is
// made) and deleted when it closes (or when the reactor goes). Both are
// hooks without behaviour.
#pragma once
#pragma GCC visibility push(default)

#include "ed/acedinpt.h"
#include "ed/aceditor.h"

#include <map>

class AcDbIdMapping;
class AcDbObjectId;

namespace Tarvel {

class CBaseEditorReactor : public AcEditorReactor {
public:
    ACRX_DECLARE_MEMBERS(CBaseEditorReactor);
    // Added to the host editor (and to the database events for copies).
    CBaseEditorReactor();
    ~CBaseEditorReactor() override;
    CBaseEditorReactor(const CBaseEditorReactor&) = delete;
    CBaseEditorReactor& operator=(const CBaseEditorReactor&) = delete;

    void commandWillStart(const wchar_t* cmdStr) override;
    void commandEnded(const wchar_t* cmdStr) override;
    void commandCancelled(const wchar_t* cmdStr) override;
    void unknownCommand(const wchar_t* cmdStr, void* al) override;
    // Renames the clones of a copy inside one drawing.
    void endDeepClone(AcDbIdMapping& idMap);

    // Gives the civil entity the first name "<its name> (n)" that no other
    // entity of its class has; the open error when it is no civil entity.
    static Acad::ErrorStatus RenameClone(const AcDbObjectId& id);

private:
    class CloneWatcher;
    CloneWatcher* m_cloneWatcher;
};

class CBaseSSGetFilter : public AcEdSSGetFilter {
public:
    // Hooked into the document's input point manager while it lives.
    explicit CBaseSSGetFilter(AcApDocument* doc);
    ~CBaseSSGetFilter() override;
    CBaseSSGetFilter(const CBaseSSGetFilter&) = delete;
    CBaseSSGetFilter& operator=(const CBaseSSGetFilter&) = delete;
    AcApDocument* document() const { return m_doc; }

private:
    friend class CBaseDocumentReactor;
    AcApDocument* m_doc;
};

class CBaseInputPointMonitor : public AcEdInputPointMonitor {
public:
    ACRX_DECLARE_MEMBERS(CBaseInputPointMonitor);
    // A monitor of the document (none: a monitor of no document).
    explicit CBaseInputPointMonitor(AcApDocument* doc = nullptr);
    ~CBaseInputPointMonitor() override;
    CBaseInputPointMonitor(const CBaseInputPointMonitor&) = delete;
    CBaseInputPointMonitor& operator=(const CBaseInputPointMonitor&) = delete;

    // Adds no tooltip text.
    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input,
                                        AcEdInputPointMonitorResult& output) override;
    bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity,
                                     Adesk::GsMarker gsSelectionMark) override;
    AcApDocument* document() const { return m_doc; }

private:
    friend class CBaseDocumentReactor;
    AcApDocument* m_doc;
};

class CBaseDocumentReactor : public AcApDocManagerReactor {
public:
    ACRX_DECLARE_MEMBERS(CBaseDocumentReactor);
    // Registered with the document manager; every open document attached.
    CBaseDocumentReactor();
    ~CBaseDocumentReactor() override;
    CBaseDocumentReactor(const CBaseDocumentReactor&) = delete;
    CBaseDocumentReactor& operator=(const CBaseDocumentReactor&) = delete;

    void documentCreated(AcApDocument* doc) override;
    void documentToBeDestroyed(AcApDocument* doc) override;

    CBaseSSGetFilter* filterOf(AcApDocument* doc) const;
    CBaseInputPointMonitor* monitorOf(AcApDocument* doc) const;

private:
    void attach(AcApDocument* doc);
    void detach(AcApDocument* doc);

    std::map<AcApDocument*, CBaseSSGetFilter*> m_filters;
    std::map<AcApDocument*, CBaseInputPointMonitor*> m_monitors;
};

} // namespace Tarvel

#pragma GCC visibility pop
