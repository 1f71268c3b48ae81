// The three runtime classes the module registers with the host's class
// dictionary so that it knows them; nothing of the suite makes one.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ed/acedinpt.h"
#include "ed/aceditor.h"

class AcApDocument;

// An editor reactor with an attached flag; it hears five notifications and
// leaves them to the host's default handling.
class CLayerStateEditorReactor : public AcEditorReactor {
public:
    ACRX_DECLARE_MEMBERS(CLayerStateEditorReactor);

    // With `autoAttach` it attaches at once (the flag stays clear without
    // an editor).
    explicit CLayerStateEditorReactor(bool autoAttach = false);
    ~CLayerStateEditorReactor() override;
    CLayerStateEditorReactor(const CLayerStateEditorReactor&) = delete;
    CLayerStateEditorReactor& operator=(const CLayerStateEditorReactor&) = delete;

    virtual void Attach();
    virtual void Detach();
    virtual AcEditor* GetEditor();
    virtual bool IsAttached() const;

    void commandWillStart(const wchar_t* cmdStr) override;
    void commandEnded(const wchar_t* cmdStr) override;
    void commandCancelled(const wchar_t* cmdStr) override;
    void commandFailed(const wchar_t* cmdStr) override;
    void sysVarChanged(const wchar_t* varName, bool success) override;

private:
    bool m_attached = false;
};

// A database object reactor that overrides no notification.
class CLayerStateObjectReactor : public AcDbObjectReactor {
public:
    ACRX_DECLARE_MEMBERS(CLayerStateObjectReactor);
};

// An input point monitor bound to at most one document; it adds no tooltip
// text and excludes nothing from object snap.
class CSelectionPreviewInputPointMonitor : public AcEdInputPointMonitor {
public:
    ACRX_DECLARE_MEMBERS(CSelectionPreviewInputPointMonitor);

    CSelectionPreviewInputPointMonitor() = default;
    explicit CSelectionPreviewInputPointMonitor(AcApDocument* document);
    ~CSelectionPreviewInputPointMonitor() override;
    CSelectionPreviewInputPointMonitor(const CSelectionPreviewInputPointMonitor&) = delete;
    CSelectionPreviewInputPointMonitor& operator=(const CSelectionPreviewInputPointMonitor&) = delete;

    virtual bool Attach(AcApDocument* document);
    virtual bool Detach();
    virtual AcApDocument* GetDocument();
    virtual bool IsAttached() const;

    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input, AcEdInputPointMonitorResult& output) override;
    bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity,
                                     Adesk::GsMarker gsSelectionMark) override;

private:
    AcApDocument* m_document = nullptr;
};

namespace housekeeping::shell {

// Registers each class not registered yet; a name the dictionary holds with
// another description throws (nothing of this call is left registered).
void RegisterClasses();
// Takes out the classes RegisterClasses registered.
void UnregisterClasses();

} // namespace housekeeping::shell

#pragma GCC visibility pop
